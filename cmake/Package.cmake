# The Debian package made by scripts/package: build-package/glotter_VERSION_amd64.deb
# with everything `cmake --install` puts under /usr. Its run-time dependencies are
# read from the programs by dpkg-shlibdeps; what a C++ application needs to build
# against the development files is recommended, which apt installs by default.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glotter)
set(CPACK_PACKAGE_VENDOR "Glotter developers")
set(CPACK_PACKAGE_CONTACT "Glotter developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "localisation kit for C++ applications built from RTTI components")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Glotter switches every form of an application from one language to another at run time. "
  "The package holds the command-line tool glotter, the demo glotter-demo, the design host "
  "glotter-designer, and the headers, "
  "static libraries and CMake package (find_package(glotter)) for building applications.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cmake (>= 3.24), g++, pkg-config, libicu-dev, libpng-dev, qt6-base-dev")
include(CPack)
