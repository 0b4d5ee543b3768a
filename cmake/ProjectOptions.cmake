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
