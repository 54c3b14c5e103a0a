# Compiler settings shared by every target of the project.
add_library(oxlet_options INTERFACE)
target_compile_definitions(oxlet_options INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_URL_CAST_FROM_STRING
  QT_USE_QSTRINGBUILDER
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_KEYWORDS)
target_compile_options(oxlet_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(OXLET_WARNINGS_AS_ERRORS)
  target_compile_options(oxlet_options INTERFACE -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 reports false positives inside Qt's and the standard library's inline code.
  target_compile_options(oxlet_options INTERFACE -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow)
endif()

# Adds every source file of a folder to a library target, so that a new file needs no CMake edit.
function(oxlet_glob_sources target folder)
  file(GLOB _sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h")
  target_sources(${target} PRIVATE ${_sources})
endfunction()
