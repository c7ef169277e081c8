# Our own targets build with these warnings; third-party headers come in as SYSTEM includes. Warnings fail the build
# only with GRIDGAMI_WERROR (the presets and CI): a packager's or player's newer compiler may warn about code that
# was clean here, and that must not stop the game from building.
function(gridgami_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
  if(GRIDGAMI_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
