# Installs the build into PREFIX, then runs the installed isdtool from an empty working folder on
# ISLAND: the GUID names in the exported tables show that it found its support files in the
# installed data folder (nothing lies beside the installed program), and a map picture that it
# found its picture helper. The manual pages and the user guide (English and German) must be
# installed too (the editor's page and its translations when GUI is on).
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f GuidListe.txt Texturen.txt EditorHelp.txt)
  if(EXISTS ${PREFIX}/bin/${f})
    message(FATAL_ERROR "${f} was installed beside the program")
  endif()
endforeach()
set(pages isdtool.1)
if(GUI)
  list(APPEND pages isdedit.1)
endif()
foreach(page ${pages})
  if(NOT EXISTS ${PREFIX}/share/man/man1/${page})
    message(FATAL_ERROR "the manual page ${page} was not installed in share/man/man1")
  endif()
endforeach()
foreach(guide index.html de/index.html)
  if(NOT EXISTS ${PREFIX}/share/doc/tidemark-isd/guide/${guide})
    message(FATAL_ERROR "the user guide ${guide} was not installed in share/doc/tidemark-isd/guide")
  endif()
endforeach()
# The editor's translations in the data folder, where it finds them from the installed program.
if(GUI)
  foreach(part app views document core)
    if(NOT EXISTS ${PREFIX}/share/tidemark-isd/translations/isdedit_${part}_de.qm)
      message(FATAL_ERROR "the translation isdedit_${part}_de.qm was not installed")
    endif()
  endforeach()
endif()
set(work ${PREFIX}/work)
file(MAKE_DIRECTORY ${work})
execute_process(COMMAND ${PREFIX}/bin/isdtool export ${ISLAND} ${work}/out
                WORKING_DIRECTORY ${work} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "installed isdtool failed: ${err}")
endif()
file(READ ${work}/out/SimpleGrid.csv table)
string(FIND "${table}" "=" named)
if(named EQUAL -1)
  message(FATAL_ERROR "the installed isdtool did not find GuidListe.txt")
endif()

# The installed isdtool finds its picture helper in the installed helper folder.
execute_process(COMMAND ${PREFIX}/bin/isdtool render ${ISLAND} ${work}/map.png --size 64
                WORKING_DIRECTORY ${work} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${work}/map.png)
  message(FATAL_ERROR "installed isdtool render failed: ${err}")
endif()
