# The Debian package, made by CPack from the install rules (`cpack -G DEB` in a release build, or
# scripts/package.sh). The dependencies are read off the binaries by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME doughfactory)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Dough Factory Studio")
set(CPACK_PACKAGE_CONTACT "Dough Factory Studio <games@doughfactory.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle dough factory game (in Korean)")
set(CPACK_PACKAGE_DESCRIPTION
  "Run a dough factory: material rides a conveyor past your work tables, bakers turn it into dough and a
sale conveyor carries the dough to the counter, where it sells for gold. Grow the factory with upgrades,
investments, facilities, pets, skills and supply factories that earn while the game is closed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://doughfactory.example.com)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time (the first notification, the first sound device), so the libraries' scan cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libnotify4 (>= 0.7), libsdl2-mixer-2.0-0 (>= 2.6.0)")
# The texts need a Korean font and links open through xdg-open; the game still starts without either.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-nanum, xdg-utils")
include(CPack)
