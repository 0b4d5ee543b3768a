# Compiler settings shared by every target of the project.
add_library(zundo_options INTERFACE)
target_compile_options(zundo_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror
  # GCC 12 reports std::string concatenations as overlapping copies at -O2, and inlined std::vector
  # copies as buffer overflows at -O3 (known false alarms): shown, but not fatal.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
  $<$<CXX_COMPILER_ID:GNU>:-Wno-error=stringop-overflow>
  $<$<CXX_COMPILER_ID:GNU>:-Wno-error=stringop-overread>
  $<$<CXX_COMPILER_ID:GNU>:-Wno-error=array-bounds>
  # Simulation results must not depend on how the compiler fuses floating-point operations.
  -ffp-contract=off)
target_include_directories(zundo_options INTERFACE ${PROJECT_SOURCE_DIR})

if(ZUNDO_SANITIZE)
  target_compile_options(zundo_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(zundo_options INTERFACE -fsanitize=address,undefined)
endif()

# Under the sanitizers, the code the tests drive (the game, its framework, the tools) is optimised a
# little: the end-to-end tests run the game and the generator many times faster at -O1, while the test
# sources, which take most of the compile time and little of the run time, stay at -O0.
function(zundo_code_under_test)
  if(ZUNDO_SANITIZE)
    foreach(target ${ARGN})
      target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O1>)
    endforeach()
  endif()
endfunction()

# The cursor and loading threads meet the main thread only under the display's lock or through atomics.
if(ZUNDO_TSAN)
  if(ZUNDO_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer: choose ZUNDO_TSAN or ZUNDO_SANITIZE")
  endif()
  target_compile_options(zundo_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(zundo_options INTERFACE -fsanitize=thread)
endif()

# Collects the sources of one module; new files are picked up without editing CMake.
function(zundo_sources out)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARGN})
  set(${out} ${found} PARENT_SCOPE)
endfunction()
