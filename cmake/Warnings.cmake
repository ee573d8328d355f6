# casesim_warnings(target): the warning set every target of ours builds with.
function(casesim_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  # A unity build includes each source into a bigger one, and GCC then reports every file-local type used by a
  # test fixture or a coroutine frame as if a header shared it. Each such type still lives in one source only.
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  # GCC 12 at -O3 sees an overlapping copy in libstdc++'s own `"text" + std::string` (a false report, mended in
  # GCC 13): the Release builds the benchmarks use would print it for every such line.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-restrict>)
  endif()
endfunction()
