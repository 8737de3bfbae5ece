# wxWidgets 3.2 (GTK3) through wx-config, as two interface targets: zd::wxbase
# for the code that needs no display, zd::wx for everything with windows.
find_program(WX_CONFIG wx-config REQUIRED)
function(zd_wx_target name libs)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${libs} OUTPUT_VARIABLE cflags
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${WX_CONFIG} --libs ${libs} OUTPUT_VARIABLE ldflags
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(cflags UNIX_COMMAND "${cflags}")
  separate_arguments(ldflags UNIX_COMMAND "${ldflags}")
  set(incs)
  set(opts)
  foreach(f IN LISTS cflags)
    if(f MATCHES "^-I(.*)")
      list(APPEND incs ${CMAKE_MATCH_1})
    else()
      list(APPEND opts ${f})
    endif()
  endforeach()
  add_library(${name} INTERFACE)
  target_include_directories(${name} SYSTEM INTERFACE ${incs})
  target_compile_options(${name} INTERFACE ${opts})
  target_link_libraries(${name} INTERFACE ${ldflags})
endfunction()
zd_wx_target(zd_wxbase "base,xml")
zd_wx_target(zd_wx "xrc,html,xml,core,base")
add_library(zd::wxbase ALIAS zd_wxbase)
add_library(zd::wx ALIAS zd_wx)

# GTK and cairo for the few places where the toolkit's own drawing needs help
# (clipping on the printer context).
find_package(PkgConfig REQUIRED)
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
# A print job's paper: GTK's print dialog, and what the CUPS printer takes.
pkg_check_modules(GTK3_UNIX_PRINT REQUIRED IMPORTED_TARGET gtk+-unix-print-3.0)
find_package(Cups REQUIRED)
# Pictures are scaled by pixman, which cairo is drawn with.
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
# Printed photographs are handed to the printer as JPEG.
find_package(JPEG REQUIRED)
# TIFF pictures are read with libtiff a band of rows at a time.
find_package(TIFF REQUIRED)
# Large pictures are read and scaled on a few threads.
find_package(Threads REQUIRED)

# Debian's Python 3 with Pillow draws the embedded pictures at build time.
find_program(ZD_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
# The picture generator; what it draws depends on all of its sources.
set(ZD_GEN_DIR ${PROJECT_SOURCE_DIR}/tools/genpictures)
file(GLOB ZD_GEN_SOURCES CONFIGURE_DEPENDS ${ZD_GEN_DIR}/*.py)
find_program(WXRC wxrc REQUIRED)

if(ZD_BUILD_TESTS)
  find_package(GTest REQUIRED)
  # The tests write PNG pictures of every kind with libpng.
  find_package(PNG REQUIRED)
endif()
if(ZD_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
