# The browser build's page: glintbox.js, glintbox.wasm and the asset root as glintbox.data,
# then the site a browser loads (web/package.py): content-hashed names, the page
# (web/index.html), its service worker (web/sw.js), the manifest, icons and gzipped copies.
# The asset root is carried lighter than the desktop's (web/web_assets.py: the font cut to the
# game's characters, pictures on a palette, sounds in Ogg); fontTools comes from Debian's
# package, so its scripts run on Debian's own python.
find_program(GLINT_DEBIAN_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(web_assets ${PROJECT_BINARY_DIR}/web-assets)
add_custom_target(glintbox_web_assets
  COMMAND ${GLINT_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/web/web_assets.py ${GLINT_WEB_ASSETS} ${PROJECT_SOURCE_DIR}
          ${web_assets}
  BYPRODUCTS ${web_assets}.stamp
  COMMENT "Making the page's asset root in ${web_assets}")
add_dependencies(glintbox glintbox_web_assets)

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
  "-sEXPORTED_FUNCTIONS=_main,_glint_state,_glint_start_button,_glint_window_button,_glint_ui_button,_glint_host_close,_glint_element_point,_glint_bar,_glint_frame_times,_glint_text_ink,_glint_font_arrived"
  -lidbfs.js
  --preload-file "${web_assets}@/assets")
set_target_properties(glintbox PROPERTIES SUFFIX ".js")
set_property(TARGET glintbox APPEND PROPERTY LINK_DEPENDS "${web_assets}.stamp")
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/site.json
  COMMAND ${GLINT_DEBIAN_PYTHON} ${PROJECT_SOURCE_DIR}/web/package.py ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/web
          ${GLINT_WEB_ASSETS}
  DEPENDS glintbox ${PROJECT_SOURCE_DIR}/web/package.py ${PROJECT_SOURCE_DIR}/web/index.html
          ${PROJECT_SOURCE_DIR}/web/sw.js ${GLINT_WEB_ASSETS}/font/main.ttc
  COMMENT "Packing the page")
add_custom_target(glintbox_page ALL DEPENDS ${PROJECT_BINARY_DIR}/site.json)
