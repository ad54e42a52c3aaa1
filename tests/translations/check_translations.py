#!/usr/bin/python3
"""Checks the translations as a translator hands them in and as the build uses them.

complete: every translations/tessaloop_<language>.ts and po/<language>.po is finished, keeps the
  English text's structure (%1 markers, one access key "&" where the English has one, the spaces
  at either end, a long run of spaces), and says something other than the English except where a
  word is the same in that language (ALLOWED below); .ts and .po cover the same languages.
current: refreshing them from the code adds, drops or changes nothing, so no English text can
  reach a player untranslated: lupdate run as the build runs it gives the .ts files byte for byte,
  and xgettext gives po/tessaloop.pot's texts, which every .po holds.

Usage: check_translations.py complete SOURCE_DIR
       check_translations.py current SOURCE_DIR LUPDATE SOURCES_LIST UNTRANSLATED_DIR
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# Translations that are the English word itself, because the language writes it so. Anything
# else equal to its English source is an entry left untranslated.
ALLOWED = {
    # The colour words and menu items: German, French and Spanish write magenta as English does,
    # and French writes cyan so too (German says Türkis, Spanish cian).
    "de": {"Magenta", "&Magenta"},
    "fr": {"Magenta", "&Magenta", "Cyan", "&Cyan"},
    "es": {"Magenta", "&Magenta"},
    # Italian writes magenta as English does, and names the File menu "File".
    "it": {"Magenta", "&Magenta", "&File"},
}
# In the desktop entry and metainfo: the game's name, which no language translates, and the
# keyword "puzzle", which French and Italian write as English does.
ALLOWED_PO = {"de": {"Tessaloop"}, "fr": {"Tessaloop", "puzzle"}, "es": {"Tessaloop"},
              "it": {"Tessaloop", "puzzle"}}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def structure(text):
    """What a translation must keep of its source."""
    keys = len(re.findall(r"&(?!&)\S", text.replace("&&", "")))
    return {
        "markers": sorted(re.findall(r"%\d", text)),
        "access keys": keys,
        "leading spaces": len(text) - len(text.lstrip(" ")),
        "trailing spaces": len(text) - len(text.rstrip(" ")),
        "long runs of spaces": [len(r) for r in re.findall(r" {8,}", text)],
        "line breaks": text.count("\n"),
    }


def ts_messages(path):
    """(context, source, disambiguation) -> (translation, type) of a .ts file."""
    root = ET.parse(path).getroot()
    messages = {}
    for context in root.iter("context"):
        name = context.findtext("name")
        for m in context.iter("message"):
            key = (name, m.findtext("source"), m.findtext("comment") or "")
            t = m.find("translation")
            messages[key] = (t.text or "", t.get("type", ""))
    return root.get("language", ""), messages


def po_messages(path):
    """msgid -> (msgstr, fuzzy) of a .po or .pot file, the header left out."""
    entries, msgid, msgstr, fuzzy, field = {}, None, None, False, None

    def close():
        if msgid:
            entries[msgid] = (msgstr or "", fuzzy)

    for line in open(path, encoding="utf-8").read().splitlines() + [""]:
        if not line.strip():
            close()
            msgid, msgstr, fuzzy, field = None, None, False, None
        elif line.startswith("#,") and "fuzzy" in line:
            fuzzy = True
        elif line.startswith("msgid "):
            msgid, field = line[6:], "id"
        elif line.startswith("msgstr "):
            msgstr, field = line[7:], "str"
        elif line.startswith('"'):
            if field == "id":
                msgid += line
            elif field == "str":
                msgstr += line
    unquote = lambda s: "".join(  # noqa: E731
        bytes(part, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
        for part in re.findall(r'"((?:[^"\\]|\\.)*)"', s))
    return {unquote(k): (unquote(v), f) for k, (v, f) in entries.items() if unquote(k)}


def languages_of(source_dir):
    ts = sorted(re.match(r"tessaloop_(.+)\.ts$", f).group(1)
                for f in os.listdir(os.path.join(source_dir, "translations")) if f.endswith(".ts"))
    linguas = open(os.path.join(source_dir, "po", "LINGUAS")).read()
    po = sorted(w for line in linguas.splitlines() if not line.startswith("#") for w in line.split())
    return ts, po


def complete(source_dir):
    ts_languages, po_languages = languages_of(source_dir)
    if not ts_languages:
        fail("no .ts file in translations/")
    if ts_languages != po_languages:
        fail(f"translations/ has {ts_languages}, po/LINGUAS {po_languages}")
    sources = None
    for language in ts_languages:
        path = os.path.join(source_dir, "translations", f"tessaloop_{language}.ts")
        declared, messages = ts_messages(path)
        if declared.split("_")[0] != language:
            fail(f"{path}: declares language {declared!r}")
        if sources is not None and set(messages) != sources:
            fail(f"{language}: not the same English texts as the other languages")
        sources = set(messages)
        for (context, source, disambiguation), (text, kind) in sorted(messages.items()):
            what = f"{language} {context} {source!r}" + (f" ({disambiguation})" if disambiguation else "")
            if kind:
                fail(f"{what}: {kind}")
            if not text.strip():
                fail(f"{what}: no translation")
                continue
            if text == source and text not in ALLOWED.get(language, set()):
                fail(f"{what}: the translation is the English text")
            want, got = structure(source), structure(text)
            # Shorter runs of spaces are the English wording's own (the move buttons have two
            # between their words), which a translation need not copy.
            for part in want:
                if want[part] != got[part]:
                    fail(f"{what}: {part} {got[part]} where the English has {want[part]}: {text!r}")
    print(f"complete: {len(sources or [])} texts in each of {', '.join(ts_languages)}")

    pot = po_messages(os.path.join(source_dir, "po", "tessaloop.pot"))
    for language in po_languages:
        path = os.path.join(source_dir, "po", f"{language}.po")
        entries = po_messages(path)
        if set(entries) != set(pot):
            fail(f"{path}: not the texts of tessaloop.pot")
        for msgid, (msgstr, fuzzy) in sorted(entries.items()):
            what = f"{language}.po {msgid[:50]!r}"
            if fuzzy:
                fail(f"{what}: fuzzy")
            if not msgstr:
                fail(f"{what}: no translation")
            elif msgstr == msgid and msgid not in ALLOWED_PO.get(language, set()):
                fail(f"{what}: the translation is the English text")
            elif msgid.endswith(";") and not msgstr.endswith(";"):
                fail(f"{what}: a list of keywords ends in ';'")
        check = subprocess.run(["msgfmt", "--check", "--statistics", "-o", os.devnull, path],
                               capture_output=True, text=True)
        if check.returncode != 0 or re.search(r"fuzzy|untranslated|warning", check.stderr):
            fail(f"msgfmt --check {path}: {check.stderr.strip()}")
    print(f"complete: {len(pot)} desktop and metainfo texts in each of {', '.join(po_languages)}")


def current(source_dir, lupdate, sources_list, untranslated):
    ts_languages, po_languages = languages_of(source_dir)
    sources = [s for s in open(sources_list).read().split(";") if s.strip()]
    with tempfile.TemporaryDirectory() as tmp:
        copies = []
        for language in ts_languages:
            original = os.path.join(source_dir, "translations", f"tessaloop_{language}.ts")
            copy = os.path.join(tmp, os.path.basename(original))
            shutil.copy(original, copy)
            copies.append((original, copy))
        run = subprocess.run(
            [lupdate, "-tr-function-alias", "QT_TRANSLATE_NOOP+=TESSALOOP_TEXT", "-locations",
             "none", "-no-obsolete", "-no-ui-lines", "-I", os.path.join(source_dir, "src")]
            + sources + ["-ts"] + [c for _, c in copies], capture_output=True, text=True)
        if run.returncode != 0:
            fail(f"lupdate: {run.stdout}{run.stderr}")
        for original, copy in copies:
            if open(original, "rb").read() != open(copy, "rb").read():
                diff = subprocess.run(["diff", "-u", original, copy], capture_output=True,
                                      text=True).stdout
                fail(f"{original} is not current (build the target update_translations):\n{diff}")
        print(f"current: lupdate leaves the {len(copies)} .ts files as they are")

        pots = []
        for name, extra in (("desktop", ["--language=Desktop"]), ("metainfo", [])):
            found = [f for f in os.listdir(untranslated) if f.endswith(".desktop" if name ==
                                                                          "desktop" else ".xml.tmpl")]
            if len(found) != 1:
                fail(f"{untranslated}: {found} for the {name} file")
                return
            out = os.path.join(tmp, name + ".pot")
            # The metainfo's translated texts: the rules of po/its/.
            subprocess.run(["xgettext", "--no-location", "--omit-header", "-o", out] + extra
                           + [os.path.join(untranslated, found[0])], check=True,
                           env=dict(os.environ, GETTEXTDATADIRS=os.path.join(source_dir, "po")))
            pots.append(out)
        fresh = {}
        for p in pots:
            fresh.update(po_messages(p))
        pot = po_messages(os.path.join(source_dir, "po", "tessaloop.pot"))
        if set(fresh) != set(pot):
            fail("po/tessaloop.pot is not current (build the target update_po): new "
                 f"{sorted(set(fresh) - set(pot))}, gone {sorted(set(pot) - set(fresh))}")
        print(f"current: xgettext finds the {len(pot)} texts of po/tessaloop.pot")


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "complete":
        complete(sys.argv[2])
    elif len(sys.argv) == 6 and sys.argv[1] == "current":
        current(*sys.argv[2:])
    else:
        print(__doc__)
        return 2
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
