# Every dependency comes from the system, found by find_package or pkg-config.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
set(OpenGL_GL_PREFERENCE LEGACY)
find_package(OpenGL REQUIRED)

pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1)
# Lua is linked from its static archive (same package): the script API makes many small calls
# into Lua for each script call, and these are then direct calls, not calls through the shared
# library's indirection.
find_library(LUA51_STATIC_LIBRARY NAMES liblua5.1.a HINTS ${LUA51_LIBRARY_DIRS} REQUIRED)
set_target_properties(PkgConfig::LUA51 PROPERTIES
  INTERFACE_LINK_LIBRARIES "${LUA51_STATIC_LIBRARY};m;${CMAKE_DL_LIBS}")
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis vorbisfile)
pkg_check_modules(THEORADEC REQUIRED IMPORTED_TARGET theoradec)
pkg_check_modules(THEORAENC IMPORTED_TARGET theoraenc)
pkg_check_modules(VORBISENC IMPORTED_TARGET vorbisenc)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(FREETYPE IMPORTED_TARGET freetype2)

# tolua++ ships no pkg-config file in Debian.
find_path(TOLUAPP_INCLUDE_DIR tolua++.h REQUIRED)
find_library(TOLUAPP_LIBRARY NAMES tolua++5.1 toluapp tolua++ REQUIRED)
add_library(toluapp::toluapp UNKNOWN IMPORTED)
set_target_properties(toluapp::toluapp PROPERTIES
  IMPORTED_LOCATION ${TOLUAPP_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${TOLUAPP_INCLUDE_DIR}
  INTERFACE_LINK_LIBRARIES PkgConfig::LUA51)
# Its generator turns the game's script package into C++ at build time.
find_program(TOLUAPP_EXECUTABLE NAMES tolua++5.1 tolua++ REQUIRED)

# Debian builds TinyXML with its STL strings.
target_compile_definitions(PkgConfig::TINYXML INTERFACE TIXML_USE_STL)

# What each layer links on top of the layers to its left.
set(KA_DEPS_platform PkgConfig::SDL2 OpenGL::GL Threads::Threads)
set(KA_DEPS_foundation PkgConfig::TINYXML)
set(KA_DEPS_media ZLIB::ZLIB PNG::PNG JPEG::JPEG PkgConfig::OGG PkgConfig::VORBIS
    PkgConfig::THEORADEC PkgConfig::OPENAL OpenGL::GL)
set(KA_DEPS_ui PkgConfig::TINYXML)
set(KA_DEPS_script PkgConfig::LUA51 toluapp::toluapp PkgConfig::TINYXML)
