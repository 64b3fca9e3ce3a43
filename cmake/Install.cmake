# What `cmake --install` puts under the prefix: the headers under include/glotter
# with the paths the sources include them by, the static libraries, the CMake
# package in lib/cmake/glotter, and the README and docs. The programs install
# themselves from their own folders.
include(CMakePackageConfigHelpers)
set(GLOTTER_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/glotter)

# The headers are globbed like the sources, so a new one is installed without an edit.
function(glotter_install_headers)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${dir}/*.h)
    foreach(header ${headers})
      get_filename_component(folder ${header} DIRECTORY)
      install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/glotter/${folder})
    endforeach()
  endforeach()
endfunction()

glotter_install_headers(platform ${kit_folders})
if(TARGET glotter-qt)
  glotter_install_headers(widgetset/qt)
endif()

get_property(export_sets GLOBAL PROPERTY GLOTTER_EXPORT_SETS)
list(REMOVE_DUPLICATES export_sets)
foreach(export_set ${export_sets})
  get_property(targets GLOBAL PROPERTY GLOTTER_EXPORT_${export_set})
  install(TARGETS ${targets} EXPORT ${export_set} ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(EXPORT ${export_set} NAMESPACE glotter:: DESTINATION ${GLOTTER_PACKAGE_DIR})
endforeach()

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/glotterConfig.cmake.in
  ${PROJECT_BINARY_DIR}/glotterConfig.cmake INSTALL_DESTINATION ${GLOTTER_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/glotterConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/glotterConfig.cmake ${PROJECT_BINARY_DIR}/glotterConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/Embed.cmake DESTINATION ${GLOTTER_PACKAGE_DIR})

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

if(PROJECT_IS_TOP_LEVEL)
  include(${PROJECT_SOURCE_DIR}/cmake/Package.cmake)
endif()
