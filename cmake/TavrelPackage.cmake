# `cpack -G DEB` in the build folder makes a Debian package of the installed
# files; its dependencies are read from the programs by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VENDOR "The Tavrel developers")
set(CPACK_PACKAGE_CONTACT "The Tavrel developers <developers@tavrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "start programs in order at login and before shutdown")
set(CPACK_PACKAGE_DESCRIPTION
    "Tavrel keeps two lists of programs: the STARTUP list, run when you log in,
and the SHUTDOWN list, run before you leave the system. Each program waits
for the previous one to end, or starts a number of seconds after the
previous one started or ended. A small status panel shows the run; a list
editor, property dialogs and preferences complete it.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tavrel)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xterm")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "dosbox, wine")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
