// A UTF-8 character type chosen before Qt starts: see character_type.h.
#include "shell/qt_faults/character_type.h"

#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <cstdlib>

namespace tessaloop::shell {
namespace {

bool isUtf8(const char* codeset) {
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

// The variable's value, empty where it is unset.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether the C library has this locale's character type, and it is UTF-8.
bool utf8CharacterType(const std::string& name) {
    locale_t locale = newlocale(LC_CTYPE_MASK, name.c_str(), locale_t{});
    if (!locale) return false;
    const bool utf8 = isUtf8(nl_langinfo_l(CODESET, locale));
    freelocale(locale);
    return utf8;
}

// The categories besides LC_CTYPE that LC_ALL sets (glibc's).
constexpr const char* kOtherCategories[] = {
    "LC_COLLATE", "LC_MESSAGES", "LC_MONETARY",  "LC_NUMERIC",     "LC_TIME",          "LC_PAPER",
    "LC_NAME",    "LC_ADDRESS",  "LC_TELEPHONE", "LC_MEASUREMENT", "LC_IDENTIFICATION"};

}  // namespace

std::string selectUtf8CharacterType() {
    // What Qt's setlocale(LC_ALL, "") will make of the environment: all of it, or, where a
    // category names a locale the C library lacks, nothing, the program staying in "C".
    std::string ctype = "C";
    locale_t environment = newlocale(LC_ALL_MASK, "", locale_t{});
    const bool applies = environment != locale_t{};
    if (applies) {
        const bool utf8 = isUtf8(nl_langinfo_l(CODESET, environment));
        freelocale(environment);
        if (utf8) return {};
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
            if (const std::string value = variable(name); !value.empty()) {
                ctype = value;
                break;
            }
        }
    }
    // As Qt chooses: the same locale without its encoding and variant, in UTF-8; else C's.
    std::string chosen = ctype.substr(0, ctype.find_first_of(".@")) + ".UTF-8";
    if (!utf8CharacterType(chosen)) chosen = "C.UTF-8";
    if (!utf8CharacterType(chosen)) chosen = "C.utf8";
    if (!utf8CharacterType(chosen)) return {};

    if (applies) {
        // Qt will apply the environment: it says the character type.
        if (const std::string all = variable("LC_ALL"); !all.empty()) {
            for (const char* category : kOtherCategories)
                setenv(category, all.c_str(), 1);
            unsetenv("LC_ALL");
        }
        setenv("LC_CTYPE", chosen.c_str(), 1);
    }
    // Where it will not, the program's own stays: that is the one Qt looks at then.
    std::setlocale(LC_CTYPE, chosen.c_str());
    return chosen;
}

}  // namespace tessaloop::shell
