# The label content, its document and its objects stand below the windows of
# the program: nothing in label/ or objects/ may include the canvas, the
# workspace, the print page or the application, or the content could no
# longer be built, read and written without them.
file(GLOB sources ${SOURCE_DIR}/label/*.h ${SOURCE_DIR}/label/*.cpp ${SOURCE_DIR}/objects/*.h
     ${SOURCE_DIR}/objects/*.cpp)
set(offending "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(app|canvas|workspace|printing)/")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    string(APPEND offending "\n  ${name}: ${line}")
  endforeach()
endforeach()
if(offending)
  message(FATAL_ERROR "label/ and objects/ include windowed code:${offending}")
endif()
