# Everything comes from the Debian packages in scripts/packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(date REQUIRED)
find_package(meshoptimizer REQUIRED)

pkg_check_modules(Runtime REQUIRED IMPORTED_TARGET
  bullet cpp-httplib egl fmt freetype2 glesv2 harfbuzz libcurl libpcre2-8 openssl pugixml sdl2 SDL2_image SDL2_mixer
  sqlite3 zlib)
pkg_check_modules(Baking REQUIRED IMPORTED_TARGET fluidsynth librsvg-2.0)

# Every target compiles with the same definitions, so that they can share a precompiled header.
add_library(common INTERFACE)
target_include_directories(common INTERFACE src tools tests)
target_compile_definitions(common INTERFACE GLM_ENABLE_EXPERIMENTAL TESSARY_VERSION="${PROJECT_VERSION}")
target_link_libraries(common INTERFACE PkgConfig::Runtime date::date Threads::Threads)

# The call stacks of error reports. libbacktrace comes with the toolchain (libgcc-12-dev) and keeps its header among
# the compiler's own headers, which only the one file that needs it may see, and after the system's.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libbacktrace.a
                OUTPUT_VARIABLE BACKTRACE_LIBRARY OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT IS_ABSOLUTE "${BACKTRACE_LIBRARY}")
  message(FATAL_ERROR "libbacktrace.a was not found beside the compiler's libraries (package libgcc-12-dev)")
endif()
get_filename_component(BACKTRACE_INCLUDE "${BACKTRACE_LIBRARY}" DIRECTORY)
set(BACKTRACE_INCLUDE "${BACKTRACE_INCLUDE}/include")
