# The browser build's page: glintbox.js, glintbox.wasm, the asset root as glintbox.data, and the
# page itself (web/index.html).
# SDL's audio resumes the page's audio context on the first gesture through these two; their
# names start with '$', so they go through a file rather than the shell.
file(WRITE ${PROJECT_BINARY_DIR}/library_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(glintbox PRIVATE
  -fexceptions
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_BINARY_DIR}/library_functions.json"
  "-sEXPORTED_RUNTIME_METHODS=ccall"
  # What the page's tests read (app/browser/page_probe.cpp); naming them also links them in.
  "-sEXPORTED_FUNCTIONS=_main,_glint_state,_glint_start_button,_glint_window_button,_glint_ui_button,_glint_host_close,_glint_element_point,_glint_bar,_glint_frame_times"
  -lidbfs.js
  --preload-file "${GLINT_WEB_ASSETS}@/assets")
set_target_properties(glintbox PROPERTIES SUFFIX ".js")
set_property(TARGET glintbox APPEND PROPERTY LINK_DEPENDS "${GLINT_WEB_ASSETS}/module")
add_custom_command(TARGET glintbox POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_BINARY_DIR}/index.html)
