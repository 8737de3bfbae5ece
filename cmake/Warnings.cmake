# Compiler warnings and sanitizers for all of the program's own code.
add_library(zd_options INTERFACE)
target_compile_options(zd_options INTERFACE -Wall -Wextra -Wnon-virtual-dtor -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(zd_options INTERFACE -Wshadow=local)
endif()
if(ZD_WERROR)
  target_compile_options(zd_options INTERFACE -Werror)
endif()
if(ZD_SANITIZE)
  set(ZD_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                         -fno-omit-frame-pointer)
  target_compile_options(zd_options INTERFACE ${ZD_SANITIZER_FLAGS})
  target_link_options(zd_options INTERFACE ${ZD_SANITIZER_FLAGS})
endif()
# Include paths are rooted at the source tree: #include "label/Label.h".
target_include_directories(zd_options INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
