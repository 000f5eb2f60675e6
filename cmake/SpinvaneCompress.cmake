# spinvane_compress(TARGET NAME...)
#
# Compresses each file NAME of the calling folder's build folder into NAME.gz beside it, as Debian
# installs manual pages and changelogs: at -9, and with -n, which leaves the name and the time out
# of the header so that the same file always gives the same bytes. TARGET, built by default, makes
# them all.
find_program(GZIP gzip REQUIRED)
function(spinvane_compress target)
  set(outputs)
  foreach(name ${ARGN})
    add_custom_command(OUTPUT ${name}.gz
      COMMAND ${GZIP} -9 -n -f -k ${name}
      DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name} VERBATIM)
    list(APPEND outputs ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
