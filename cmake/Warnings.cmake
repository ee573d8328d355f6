# casesim_warnings(target): the warning set every target of ours builds with.
function(casesim_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  # A unity build includes each source into a bigger one, and GCC then reports every file-local type used by a
  # test fixture or a coroutine frame as if a header shared it. Each such type still lives in one source only.
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
