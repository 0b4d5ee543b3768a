# Compiles through ccache when it is installed. Paths below the source tree are hashed relative to the
# build folder and the folder itself is left out of the hash, so a fresh clone in another place (or a
# second work tree) reuses what an earlier build compiled.
find_program(ZUNDO_CCACHE ccache)
if(ZUNDO_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
    CCACHE_SLOPPINESS=pch_defines,time_macros ${ZUNDO_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()
