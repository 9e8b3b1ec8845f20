# Formats each manual page of PAGES (a ;-list) with GROFF and every warning on, and fails on any
# warning or error, so that a page shows in man as it is written.
foreach(page ${PAGES})
  execute_process(COMMAND ${GROFF} -man -ww -z ${page} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "${page}: groff says:\n${err}")
  endif()
endforeach()
