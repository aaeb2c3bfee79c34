# `cpack -G DEB` in a build folder packs the install layout above for /usr. The Qt libraries
# come from dpkg-shlibdeps, so their names and versions are those the program was linked against;
# what the program needs without linking to it is listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR ${VARNEL_DEVELOPER})
set(CPACK_PACKAGE_CONTACT ${VARNEL_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese four-pillars (BaZi) readings")
# One line each: the package's description keeps its lines as they are here, and Debian wants
# them shorter than 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "\
Varnel works out the four pillars of a Chinese destiny reading from a lunar
birth date between 1900 and 2100 and one of the twelve two-hour periods of
the day, or from a Gregorian date and clock time at the birthplace, and gives
a long, printable reading of the chart: the NaYin element of each pillar, the
destiny star, verses on marriage, study and health, and the balance of the
five elements. Access can be guarded by a password.

排盘 opens the chart as practitioners take it from the solar terms, with
ten gods, hidden stems, void branches and luck pillars; 命例库 keeps charts
under a name with a note, finds them by name or pillar, and exports and
imports them as CSV. Without a window the command prints a
chart, its reading or both charts as JSON, and saves and lists cases.

The command is varnel and its Chinese name is ${VARNEL_CHINESE_NAME}; its main
window is titled Marenthe. All of its text is Simplified Chinese.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Debian's own permissions, whatever the umask of whoever packs it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VARNEL_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plugin comes with libqt6gui6, which dpkg-shlibdeps names. Beside it: the
# Chinese face the windows name after Arial, the Arial-compatible face their texts were measured
# with, the face of the paper document, and Qt's own Chinese texts (standard buttons, context
# menus, dialogs). Qt SQL's SQLite driver is a plugin, which dpkg-shlibdeps cannot see: the case
# library needs it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-noto-cjk, fonts-liberation, fonts-lxgw-wenkai, qt6-translations-l10n, libqt6sql6-sqlite")
# Qt's Wayland platform plugins are a package of their own; without them the windows run through
# XWayland. A case's name may hold an emoji, which a desktop without a colour emoji face shows as
# a box.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-noto-color-emoji")

include(CPack)
