# ka_sanitizer_defaults: compiled into every program built with AddressSanitizer (the program, the
# fuzz targets and their replays, the test programs), so that each one, however it is started,
# knows the leaks of the system's libraries listed in tests/lsan.supp and keeps those libraries
# mapped until exit.
#
# ka_use_sanitizer_defaults(TARGET): puts those definitions into the executable TARGET itself; does
# nothing in a build without AddressSanitizer. They must sit in the executable: its dlclose is the
# one the libraries' own dlclose calls reach, and an object library linked only through another
# object library (or a static library nobody asks for) never reaches the executable's link.
function(ka_use_sanitizer_defaults target)
  if(TARGET ka_sanitizer_defaults)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:ka_sanitizer_defaults>)
  endif()
endfunction()

if(NOT (SANITIZE OR FUZZ))
  return()
endif()
file(READ ${CMAKE_SOURCE_DIR}/tests/lsan.supp KA_LSAN_SUPPRESSIONS)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/lsan.supp)
string(REPLACE "\\" "\\\\" KA_LSAN_SUPPRESSIONS "${KA_LSAN_SUPPRESSIONS}")
string(REPLACE "\"" "\\\"" KA_LSAN_SUPPRESSIONS "${KA_LSAN_SUPPRESSIONS}")
string(REPLACE "\n" "\\n\"\n    \"" KA_LSAN_SUPPRESSIONS "${KA_LSAN_SUPPRESSIONS}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/SanitizerDefaults.cpp.in
  ${CMAKE_BINARY_DIR}/generated/SanitizerDefaults.cpp @ONLY)
add_library(ka_sanitizer_defaults OBJECT ${CMAKE_BINARY_DIR}/generated/SanitizerDefaults.cpp)
