# ka_sanitizer_defaults: linked into every program built with AddressSanitizer (the program, the
# fuzz targets, the test programs), so that each one, however it is started, knows the leaks of
# the system's libraries listed in tests/lsan.supp and keeps those libraries mapped until exit.
file(READ ${CMAKE_SOURCE_DIR}/tests/lsan.supp KA_LSAN_SUPPRESSIONS)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/lsan.supp)
string(REPLACE "\\" "\\\\" KA_LSAN_SUPPRESSIONS "${KA_LSAN_SUPPRESSIONS}")
string(REPLACE "\"" "\\\"" KA_LSAN_SUPPRESSIONS "${KA_LSAN_SUPPRESSIONS}")
string(REPLACE "\n" "\\n\"\n    \"" KA_LSAN_SUPPRESSIONS "${KA_LSAN_SUPPRESSIONS}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/SanitizerDefaults.cpp.in
  ${CMAKE_BINARY_DIR}/generated/SanitizerDefaults.cpp @ONLY)
add_library(ka_sanitizer_defaults OBJECT ${CMAKE_BINARY_DIR}/generated/SanitizerDefaults.cpp)
