# The libraries of the browser build, as the targets the native build gets from pkg-config.
# scripts/build-web compiles them from Debian's source packages into TANKER_WEB_PREFIX.
set(TANKER_WEB_PREFIX "" CACHE PATH "Where scripts/build-web installed the browser build's libraries")
if(NOT EXISTS "${TANKER_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in \"${TANKER_WEB_PREFIX}\": build with ./scripts/build-web")
endif()
set(_lib ${TANKER_WEB_PREFIX}/lib)
set(_inc ${TANKER_WEB_PREFIX}/include)

# Exceptions are part of the game's error handling (content and command-line parsing).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13 has coroutines only as std::experimental: a small header maps them into std.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/include)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_inc}/SDL2"
  INTERFACE_LINK_LIBRARIES "${_lib}/libSDL2_ttf.a;${_lib}/libfreetype.a;${_lib}/libSDL2_mixer.a;${_lib}/libSDL2_image.a;${_lib}/libSDL2.a")
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)  # WebGL 2 is OpenGL ES 3.0: nothing to load
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
set_target_properties(PkgConfig::BULLET PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_inc}/bullet" INTERFACE_LINK_LIBRARIES "${_lib}/libbullet.a")
add_library(PkgConfig::SQLITE INTERFACE IMPORTED)
set_target_properties(PkgConfig::SQLITE PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_inc}" INTERFACE_LINK_LIBRARIES "${_lib}/libsqlite3.a")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_inc}")

# The game links its two libraries whole (components register themselves); wasm-ld knows how.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
