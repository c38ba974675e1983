# Every text the window can show has a finished translation in every .ts file. The .ts files are
# first brought up to date with the sources in a scratch copy, so a text added to the code but not
# yet to the translations counts as untranslated too.
# Usage: cmake -DLUPDATE=... -DLRELEASE=... -DTS_FILES=a.ts;b.ts -DTEXT_FOLDERS=dir;dir
#              -DWORK_DIR=... -P check_translations.cmake
file(MAKE_DIRECTORY "${WORK_DIR}")
set(failed "")
foreach(ts ${TS_FILES})
  get_filename_component(name "${ts}" NAME)
  set(copy "${WORK_DIR}/${name}")
  configure_file("${ts}" "${copy}" COPYONLY)
  execute_process(
    COMMAND "${LUPDATE}" -silent -no-obsolete -locations none -extensions cpp,h ${TEXT_FOLDERS}
            -ts "${copy}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}:\n${out}")
  endif()
  execute_process(
    COMMAND "${LRELEASE}" -nounfinished "${copy}" -qm "${WORK_DIR}/${name}.qm"
    RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE report)
  message(STATUS "${name}: ${report}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lrelease failed on ${name}:\n${report}")
  endif()
  # "Generated n translation(s) (n finished and m unfinished)", "Ignored k untranslated source
  # text(s)": any unfinished or untranslated text is a failure.
  if(NOT report MATCHES "and 0 unfinished" OR report MATCHES "untranslated")
    list(APPEND failed "${name}")
    # Name the texts, so that the translator knows what to do.
    file(READ "${copy}" content)
    string(REGEX MATCHALL "<source>[^<]*</source>[ \n\r\t]*<translation type=\"unfinished\"" open
           "${content}")
    foreach(entry ${open})
      string(REGEX REPLACE "<source>([^<]*)</source>.*" "\\1" text "${entry}")
      message("${name}: not translated: ${text}")
    endforeach()
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "Texts without a finished translation in: ${failed}. Run the "
                      "update_translations target, translate them and mark them finished.")
endif()
