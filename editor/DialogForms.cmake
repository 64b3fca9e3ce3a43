# The kit's own dialogs: each form file gets the translations of its translator
# text file into its LanguagesData at build time, by glotter-formtexts, and the
# form file it writes is embedded into the kit library.
add_executable(glotter-formtexts ${PROJECT_SOURCE_DIR}/editor/tools/FormTranslations.cpp
  $<TARGET_OBJECTS:glotter-runtime>)
target_link_libraries(glotter-formtexts PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,glotter-design>")

# glotter_dialog_form(NAME [FOLDER]): FOLDER holds NAME.dfm and NAME.txt
# (default editor/forms).
function(glotter_dialog_form name)
  set(folder editor/forms)
  if(ARGC GREATER 1)
    set(folder ${ARGV1})
  endif()
  set(form ${PROJECT_SOURCE_DIR}/${folder}/${name}.dfm)
  set(texts ${PROJECT_SOURCE_DIR}/${folder}/${name}.txt)
  set(output ${PROJECT_BINARY_DIR}/dialogs/${name}.dfm)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/dialogs
    COMMAND glotter-formtexts ${form} ${texts} ${output}
    DEPENDS glotter-formtexts ${form} ${texts}
    COMMENT "Translating ${folder}/${name}.dfm"
    VERBATIM)
  glotter_embed_file(glotter ${output} ${name}.dfm)
endfunction()

glotter_dialog_form(LangEditorForm)
glotter_dialog_form(SaveTo)
glotter_dialog_form(LoadFrom)
glotter_dialog_form(CopyFromForm)
glotter_dialog_form(AddPropertiesForm picker/forms)
