# One GoogleTest program per subsystem folder under tests/, labelled with the
# subsystem. Every test runs through tests/support/isolated-run.sh, which gives
# it a fresh HOME, no screen, no sound card and the sanitizer settings.
find_package(GTest REQUIRED)
include(GoogleTest)

# Real-world media for the decoder tests (tests/corpus/MANIFEST.md says where each file
# comes from and under which licence).
set(KA_CORPUS_DIR "${CMAKE_SOURCE_DIR}/tests/corpus")
if(NOT EXISTS "${KA_CORPUS_DIR}/MANIFEST.md")
  message(WARNING "No media corpus at ${KA_CORPUS_DIR}: the decoder tests that read it will fail.")
endif()

# A locale whose numbers take a decimal comma, built with localedef into the build folder so
# that the tests of locale independence never depend on what the machine has installed. The
# tests point LOCPATH at this folder and fail when the locale is not there.
set(KA_TEST_LOCALE_DIR "${CMAKE_BINARY_DIR}/test-locales")
find_program(KA_LOCALEDEF localedef)
if(KA_LOCALEDEF)
  add_custom_command(OUTPUT ${KA_TEST_LOCALE_DIR}/de_DE.UTF-8/LC_NUMERIC
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KA_TEST_LOCALE_DIR}
    COMMAND ${KA_LOCALEDEF} -i de_DE -f UTF-8 ${KA_TEST_LOCALE_DIR}/de_DE.UTF-8
    COMMENT "Building the de_DE.UTF-8 locale for the tests")
  add_custom_target(ka_test_locales DEPENDS ${KA_TEST_LOCALE_DIR}/de_DE.UTF-8/LC_NUMERIC)
else()
  message(WARNING "localedef not found (Debian package libc-bin): the locale tests will fail.")
endif()

file(GLOB KA_SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
list(FILTER KA_SUPPORT_SOURCES EXCLUDE REGEX "/TestMain\\.cpp$")
add_library(ka_test_support STATIC ${KA_SUPPORT_SOURCES})
target_include_directories(ka_test_support PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(ka_test_support PUBLIC ka_media GTest::gtest GTest::gmock
  PNG::PNG ZLIB::ZLIB OpenGL::GL)
# Sound fixtures are encoded in the tests themselves.
target_link_libraries(ka_test_support PUBLIC PkgConfig::VORBISENC PkgConfig::THEORAENC PkgConfig::OGG)
target_compile_definitions(ka_test_support PUBLIC
  KA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  KA_CORPUS_DIR="${KA_CORPUS_DIR}"
  KA_BINARY_DIR="${CMAKE_BINARY_DIR}"
  KA_TEST_LOCALE_DIR="${KA_TEST_LOCALE_DIR}")
target_compile_options(ka_test_support PRIVATE ${KA_WARNINGS})
if(TARGET ka_test_locales)
  add_dependencies(ka_test_support ka_test_locales)
endif()

# The main of every test program: runs the tests, then closes the sound device and ends video
# as the program does at its end.
add_library(ka_test_main OBJECT ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
target_link_libraries(ka_test_main PUBLIC ka_test_support)
target_compile_options(ka_test_main PRIVATE ${KA_WARNINGS})

# ka_test_time_limit(OUT LABEL): the time limit, in seconds, of a test of LABEL. Every test,
# those added here and the fuzz replays of ka_add_fuzzer, takes its TIMEOUT from it, so that a
# hang fails instead of holding the run. A hang guard, not a speed target: about ten times the
# slowest test of a normal build on a busy machine (the widest sample-data tests take a minute;
# the play-through, the whole story in one test, three). The sanitizer build, a debug build whose
# tests run several times slower (the data tests up to fifteen times), has four times as long.
function(ka_test_time_limit out label)
  set(limit 600)
  if(label STREQUAL "playthrough")
    set(limit 1800)
  endif()
  if(SANITIZE)
    math(EXPR limit "${limit} * 4")
  endif()
  set(${out} ${limit} PARENT_SCOPE)
endfunction()

# ka_label_tests(LABEL TARGET): TARGET is needed by the tests of LABEL; building the target
# "tests_LABEL" builds every program those tests run and nothing else.
function(ka_label_tests label target)
  if(NOT TARGET tests_${label})
    add_custom_target(tests_${label})
  endif()
  add_dependencies(tests_${label} ${target})
endfunction()

# "selftest" checks the shared helpers of tests/support themselves.
foreach(layer platform foundation media ui warp script game screens puzzles data playthrough selftest)
  file(GLOB_RECURSE tsources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${layer}/*.cpp)
  if(NOT tsources)
    continue()
  endif()
  add_executable(test_${layer} ${tsources})
  target_link_libraries(test_${layer} PRIVATE ka_test_main ka_test_support)
  ka_use_sanitizer_defaults(test_${layer})
  if(TARGET ka_${layer})
    target_link_libraries(test_${layer} PRIVATE ka_${layer})
  endif()
  target_compile_options(test_${layer} PRIVATE ${KA_WARNINGS})
  set_target_properties(test_${layer} PROPERTIES
    CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tests/support/isolated-run.sh)
  ka_label_tests(${layer} test_${layer})
  ka_test_time_limit(timeout ${layer})
  gtest_discover_tests(test_${layer}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${layer} TIMEOUT ${timeout})
endforeach()

# The play-through runs the whole program on the sample, on a copy whose voices the generator
# makes short.
if(TARGET test_playthrough)
  target_link_libraries(test_playthrough PRIVATE ka_game)
endif()

# The data tests read the sample through the program's own readers, and the rooms' places from
# the generator's own description of them.
if(TARGET test_data)
  target_link_libraries(test_data PRIVATE ka_game)
  if(TARGET ka_sample_rooms)
    target_link_libraries(test_data PRIVATE ka_sample_rooms)
  endif()
  # The caption font's spacing is checked against its outline.
  if(FREETYPE_FOUND)
    target_link_libraries(test_data PRIVATE PkgConfig::FREETYPE)
  endif()
endif()

# The data tests regenerate the sample with the generator, comparing what the program reads from
# each file; the play-through has it write the short voices of its copy.
foreach(layer data playthrough)
  if(TARGET test_${layer} AND TARGET make-sample-data)
    add_dependencies(test_${layer} make-sample-data)
    target_compile_definitions(test_${layer} PRIVATE KA_MAKE_SAMPLE_DATA="$<TARGET_FILE:make-sample-data>")
  endif()
endforeach()

# A start without a display is tried on the program itself, in a process of its own.
if(TARGET test_game AND TARGET orvendel)
  add_dependencies(test_game orvendel)
  ka_label_tests(game orvendel)
  target_compile_definitions(test_game PRIVATE KA_PROGRAM="$<TARGET_FILE:orvendel>")
endif()

# The scene and game tests make their scene files with the scene writer of tools/make-scene; the
# data tests play the sample in the game tests' fixture, which can.
foreach(layer warp game puzzles data)
  if(TARGET test_${layer} AND TARGET ka_scene_writer)
    target_link_libraries(test_${layer} PRIVATE ka_scene_writer)
  endif()
endforeach()
