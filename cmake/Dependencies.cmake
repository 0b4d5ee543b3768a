find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# The window system keeps an eye on its X11 window behind SDL's back (SDL's development package brings it).
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
# Tests and benchmarks make their own Ogg Vorbis sounds.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
find_package(JPEG REQUIRED)
find_library(TINYXML_LIBRARY tinyxml REQUIRED)
find_library(CHIPMUNK_LIBRARY chipmunk REQUIRED)
find_path(CHIPMUNK_INCLUDE_DIR chipmunk/chipmunk.h REQUIRED)
