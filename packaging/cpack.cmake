# `cpack -G DEB` in a build folder packs the install layout above for /usr. The Qt libraries
# come from dpkg-shlibdeps, so their names and versions are those the program was linked against;
# what the program needs without linking to it is listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varnel)
set(CPACK_PACKAGE_VENDOR "Varnel developers")
set(CPACK_PACKAGE_CONTACT "Varnel developers <varnel@example.org>"
    CACHE STRING "Maintainer named by the Debian package")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese four-pillars (BaZi) readings")
set(CPACK_PACKAGE_DESCRIPTION
    "Varnel works out the four pillars of a Chinese destiny reading from a lunar birth date \
between 1920 and 2019 and a two-hour period, and gives a long, printable reading of the chart. \
Its texts are in Simplified Chinese.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VARNEL_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 and Wayland platform plugins, the Chinese face the windows name after Arial, the
# Arial-compatible face their texts were measured with, and the face of the paper document.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-noto-cjk, fonts-liberation, fonts-lxgw-wenkai")

include(CPack)
