# Embeds files into a program as resources (platform/classes/Resources.h).
#
#   glotter_embed(<target> <folder>)
#
# compiles every file of <folder> (relative to the current source folder, or
# absolute) into <target>; each registers itself under its file name before main
# runs. The registration runs at file scope: a static library holding resources
# must be linked whole ($<LINK_LIBRARY:WHOLE_ARCHIVE,...>) so that none is dropped. A changed file is embedded again
# on the next build; a new file needs a configure run, which the build does by
# itself because the folder is globbed with CONFIGURE_DEPENDS.
#
# Run as a script (cmake -P Embed.cmake), this file turns one file into the
# source that holds it: -DINPUT=<file> -DOUTPUT=<source> -DNAME=<resource name>.

if(CMAKE_SCRIPT_MODE_FILE)
  file(READ "${INPUT}" hex HEX)
  string(REGEX REPLACE "(................................)" "\\1\n" hex "${hex}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REPLACE "\\" "\\\\" name "${NAME}")
  string(REPLACE "\"" "\\\"" name "${name}")
  file(WRITE "${OUTPUT}"
    "// Generated from ${NAME} at build time.\n"
    "#include \"platform/classes/Resources.h\"\n\n"
    "namespace {\n\n"
    "// One byte more than the file, so that an empty file still makes an array.\n"
    "const unsigned char data[] = {\n${bytes}0};\n\n"
    "const bool registered = (RegisterResource(\"${name}\",\n"
    "                             std::string(reinterpret_cast<const char*>(data), sizeof data - 1)),\n"
    "    true);\n\n"
    "} // namespace\n")
  return()
endif()

function(glotter_embed target folder)
  get_filename_component(folder_path ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT IS_DIRECTORY ${folder_path})
    message(FATAL_ERROR "glotter_embed: ${folder_path} is no folder")
  endif()
  file(GLOB files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${folder_path}/*)
  foreach(input ${files})
    get_filename_component(name ${input} NAME)
    glotter_embed_file(${target} ${input} ${name} "${folder}/")
  endforeach()
endfunction()

# Embeds one file, such as one made by the build, under the resource name <name>:
#
#   glotter_embed_file(<target> <file> <name> [<symbol prefix>])
function(glotter_embed_file target input name)
  # This file, wherever it was included from: the tree, a parent project or the package.
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
  set(prefix "")
  if(ARGC GREATER 3)
    set(prefix "${ARGV3}")
  endif()
  string(MAKE_C_IDENTIFIER "${target}_${prefix}${name}" symbol)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DNAME=${name} -P ${script}
    DEPENDS ${input} ${script}
    COMMENT "Embedding ${prefix}${name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
  # Each embedded file defines the same file-local names.
  set_source_files_properties(${output} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
