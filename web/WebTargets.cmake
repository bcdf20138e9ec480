# The browser build's outputs in build-web/:
#   tanker.html, tanker.js, tanker.wasm   the page and the game (WebGL 2, saves in IndexedDB)
#   tanker.data, tanker-data.js           the built content, preloaded into /content
#   tanker-node.js, tanker-node.wasm      the same game for node, reading the real file system
#                                         (scripted runs, as the native binary runs them)
target_sources(tanker PRIVATE ${CMAKE_SOURCE_DIR}/src/app/WebMain.cpp)

set(_common
  -O2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=4MB
  -sEXIT_RUNTIME=1
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # SDL2's audio and main loop call these from JavaScript.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js)

target_link_options(tanker PRIVATE ${_common}
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','ccall']"
  --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html -sMINIFY_HTML=0)
set_target_properties(tanker PROPERTIES SUFFIX ".html"
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/shell.html;${CMAKE_SOURCE_DIR}/web/pre.js")

# The node build compiles the app's few files again and links the same libraries.
get_target_property(_app_sources tanker SOURCES)
add_executable(tanker-node ${_app_sources})
target_include_directories(tanker-node PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(tanker-node PRIVATE ${TANKER_LIBS} PkgConfig::SDL2)
target_link_options(tanker-node PRIVATE ${_common} -sENVIRONMENT=node -sNODERAWFS=1)
set_target_properties(tanker-node PROPERTIES SUFFIX ".js" LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The content, packed for the page: one file fetched at load, mounted at /content.
add_custom_target(web_data ALL
  COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py tanker.data
          --preload content@/content --js-output=tanker-data.js > /dev/null
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  BYPRODUCTS ${CMAKE_BINARY_DIR}/tanker.data ${CMAKE_BINARY_DIR}/tanker-data.js
  COMMENT "Packing the content for the page")
add_dependencies(web_data content)
