# Run by cpack once it has staged the package's files: writes Debian's changelog beside the
# copyright file, its entries signed by the package's maintainer, compressed as Debian keeps it.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(TESSALOOP_MAINTAINER "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
if(TESSALOOP_MAINTAINER STREQUAL "")
  message(FATAL_ERROR
    "The package needs a maintainer, a name and a mail address that reaches you. Give it with\n"
    "  cmake -S <source dir> -B <build dir> -DTESSALOOP_MAINTAINER=\"Your Name <you@your.domain>\"\n"
    "(or set DEBFULLNAME and DEBEMAIL before a build tree is first configured), or for one run\n"
    "  cpack -G DEB -D CPACK_DEBIAN_PACKAGE_MAINTAINER=\"Your Name <you@your.domain>\"")
endif()

file(GLOB_RECURSE copyright "${CPACK_TEMPORARY_DIRECTORY}/*")
list(FILTER copyright INCLUDE REGEX "/share/doc/tessaloop/copyright$")
list(LENGTH copyright found)
if(NOT found EQUAL 1)
  message(FATAL_ERROR "The staged package holds ${found} copyright files, not 1: ${copyright}")
endif()
get_filename_component(doc "${copyright}" DIRECTORY)
# Debian's mode for a document, whatever the checkout's umask gave the source file.
configure_file("${CPACK_TESSALOOP_CHANGELOG}" "${doc}/changelog" @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND "${CPACK_TESSALOOP_GZIP}" -9 -n -f "${doc}/changelog"
                COMMAND_ERROR_IS_FATAL ANY)
