# Embeds files into a program as resources (platform/classes/Resources.h).
#
#   glotter_embed(<target> <folder>)
#
# compiles every file of <folder> (relative to the top of the source tree) into
# <target>; each registers itself under its file name before main runs. Call it
# in the CMakeLists.txt that defines <target>. A changed file is embedded again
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

set(GLOTTER_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(glotter_embed target folder)
  file(GLOB files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*)
  foreach(input ${files})
    get_filename_component(name ${input} NAME)
    glotter_embed_file(${target} ${input} ${name} "${folder}/")
  endforeach()
endfunction()

# Embeds one file, such as one made by the build, under the resource name <name>:
#
#   glotter_embed_file(<target> <file> <name> [<symbol prefix>])
function(glotter_embed_file target input name)
  string(MAKE_C_IDENTIFIER "${target}_${ARGV3}${name}" symbol)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${symbol}.cpp)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DNAME=${name} -P ${GLOTTER_EMBED_SCRIPT}
    DEPENDS ${input} ${GLOTTER_EMBED_SCRIPT}
    COMMENT "Embedding ${ARGV3}${name}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
