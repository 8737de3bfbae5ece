# The program is layered: the label content, its document and its objects
# stand below the windows of the program, and printing reaches the label and
# the rest of the program only through the host it owns. A rule names the
# folders it holds for and the folders they may not include from.
#
# label/ and objects/ may not include the canvas, the workspace, the print
# page or the application, or the content could no longer be built, read and
# written without them. printing/ may not include the canvas, the workspace or
# the application, or no sheet could be printed without the main frame.
set(rules "label objects:app canvas workspace printing" "printing:app canvas workspace")
set(offending "")
foreach(rule IN LISTS rules)
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 folders)
  list(GET parts 1 forbidden)
  string(REPLACE " " ";" folders "${folders}")
  string(REPLACE " " "|" forbidden "${forbidden}")
  foreach(folder IN LISTS folders)
    file(GLOB sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
      file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})/")
      foreach(line IN LISTS lines)
        file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
        string(APPEND offending "\n  ${name}: ${line}")
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(offending)
  message(FATAL_ERROR "an include crosses the program's layers:${offending}")
endif()
