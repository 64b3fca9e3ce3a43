# How the kit's libraries are made, found by the tree and exported to the package.
#
# Every library carries its own include path (the top of the tree in the build,
# include/glotter when installed), so the tree also works as a subproject. Static
# libraries whose classes register themselves at file scope are linked whole; the
# link names both the build target and its exported name, so that the installed
# package links them whole as well.

# Collects the sources of the given folders (relative to the top) into one list.
function(glotter_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Includes by path from the top: "platform/rtl/SysUtils.h", also once installed.
function(glotter_includes target)
  get_target_property(type ${target} TYPE)
  set(scope PUBLIC)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope}
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/glotter>)
  target_compile_features(${target} ${scope} cxx_std_20)
endfunction()

# Marks a target for the package as glotter::<name> (default: its own name), in the
# export set glotterTargets or the one given.
function(glotter_export target)
  set(name ${target})
  set(set glotterTargets)
  if(ARGC GREATER 1)
    set(name ${ARGV1})
  endif()
  if(ARGC GREATER 2)
    set(set ${ARGV2})
  endif()
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  set_property(GLOBAL APPEND PROPERTY GLOTTER_EXPORT_SETS ${set})
  set_property(GLOBAL APPEND PROPERTY GLOTTER_EXPORT_${set} ${target})
endfunction()

# The link item that links the static library <target> whole, in the tree and in
# the installed package.
function(glotter_whole out target)
  get_target_property(name ${target} EXPORT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(${out} "$<LINK_LIBRARY:WHOLE_ARCHIVE,$<BUILD_INTERFACE:${target}>$<INSTALL_INTERFACE:glotter::${name}>>"
    PARENT_SCOPE)
endfunction()

# A static library of one source folder. Folders without sources yet give an empty
# interface library, so the dependency chain stays whole while the tree grows.
function(glotter_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    set(deps)
    foreach(dep ${ARGN})
      set(type "")
      if(TARGET ${dep})
        get_target_property(type ${dep} TYPE)
      endif()
      if(type STREQUAL "STATIC_LIBRARY" AND dep MATCHES "^glotter-")
        glotter_whole(dep ${dep})
      endif()
      list(APPEND deps ${dep})
    endforeach()
    target_link_libraries(${name} PUBLIC ${deps})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
  glotter_includes(${name})
  glotter_export(${name})
endfunction()

# The test framework's headers, which every test file includes, compiled once for
# each test program: most of a test file's build went into them.
function(glotter_test_headers target)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <functional> <memory>
    <string> <vector>)
endfunction()
