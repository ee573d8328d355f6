# casesim_warnings(target): the warning set every target of ours builds with.
function(casesim_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
endfunction()
