# Build rules shared by every folder of the project.
#
#   nomra_library(NAME SOURCES ... [LIBS ...] [PLATFORM])
#       A shared library. Deliverables are built with hidden visibility and export
#       through their own macro; PLATFORM libraries keep default visibility.
#   nomra_test(NAME SOURCES ... [LIBS ...] [GUI])
#       A GoogleTest program registered with CTest (GUI tests need a display).
#       Tests and fuzz targets link the leak checker's font rules
#       (platform/testsupport); GUI tests carry the toolkit's rules instead.
#   nomra_fuzzer(NAME SOURCES ... [LIBS ...] [CORPUS dir])
#       A libFuzzer target with NOMRA_FUZZ (clang); in the normal build the
#       same entry point replays its corpus as the test fuzz_corpus.NAME.
#   nomra_benchmark(NAME SOURCES ... [LIBS ...])
#       A Google Benchmark program, built only with NOMRA_BENCH, with the
#       shared ratio reporter (benchsupport, bench/RatioReporter.h).

find_package(PkgConfig REQUIRED)

set(NOMRA_WARNINGS -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Every text of the system is code page 1251; literals are stored as such.
  set(NOMRA_CHARSET -fexec-charset=CP1251)
else()
  # clang only knows UTF-8 literals; the fuzz build does not look at texts.
  set(NOMRA_CHARSET)
endif()

if(NOMRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(NOMRA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -gline-tables-only)
  add_link_options(-fsanitize=address,undefined)
  # Fuzzing keeps the fast unwinder: leak stacks stop at the first frame
  # without a frame pointer, and suppressions match libraries there.
  add_compile_definitions(NOMRA_FAST_UNWIND)
  set(NOMRA_TESTS OFF)
endif()

# Every program of the sanitizer build unwinds allocation stacks in full
# (cmake/SanitizerOptions.cpp), so that leak suppressions can name frames.
function(nomra_add_sanitizer_options dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${NOMRA_SANITIZER_OPTIONS})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    nomra_add_sanitizer_options(${sub})
  endforeach()
endfunction()
if(NOMRA_SANITIZE)
  set(NOMRA_SANITIZER_OPTIONS ${CMAKE_CURRENT_LIST_DIR}/SanitizerOptions.cpp)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL nomra_add_sanitizer_options ${CMAKE_SOURCE_DIR})
endif()

set_property(GLOBAL PROPERTY NOMRA_FUZZERS "")

function(nomra_apply_flags target)
  target_compile_options(${target} PRIVATE ${NOMRA_WARNINGS} ${NOMRA_CHARSET})
endfunction()

function(nomra_library name)
  cmake_parse_arguments(A "PLATFORM;STATIC" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
  if(A_STATIC)
    add_library(${name} STATIC ${A_SOURCES})
  else()
    add_library(${name} SHARED ${A_SOURCES})
  endif()
  nomra_apply_flags(${name})
  if(NOT A_PLATFORM)
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
  string(TOUPPER ${name} upper)
  target_compile_definitions(${name} PRIVATE ${upper}_BUILD)
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  endif()
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_LIBS})
endfunction()

function(nomra_test name)
  if(NOT NOMRA_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "GUI" "" "SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${name} ${A_SOURCES})
  nomra_apply_flags(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT A_GUI)
    # Programs on the display carry the toolkit's leak rules of their own.
    target_link_libraries(${name} PRIVATE platform_leak_rules)
  endif()
  target_compile_definitions(${name} PRIVATE
    NOMRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    NOMRA_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    NOMRA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  include(GoogleTest)
  if(A_GUI)
    # Tests on the display share its pointer, keyboard and stacking order: one at a time.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS gui RESOURCE_LOCK display
      ENVIRONMENT "NOMRA_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS headless
      ENVIRONMENT "NOMRA_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output")
  endif()
endfunction()

set(NOMRA_FUZZ_REPLAY ${CMAKE_CURRENT_LIST_DIR}/FuzzReplay.cpp)

function(nomra_fuzzer name)
  cmake_parse_arguments(A "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT A_CORPUS)
    set(A_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
  endif()
  if(NOT NOMRA_FUZZ)
    # The normal build replays the corpus (seeds and kept crash inputs) as a
    # test, with whatever sanitizers the build has.
    if(NOT NOMRA_TESTS)
      return()
    endif()
    add_executable(${name} ${A_SOURCES} ${NOMRA_FUZZ_REPLAY})
    nomra_apply_flags(${name})
    target_link_libraries(${name} PRIVATE ${A_LIBS} platform_leak_rules)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
    add_test(NAME fuzz_corpus.${name} COMMAND ${name} ${A_CORPUS})
    set_tests_properties(fuzz_corpus.${name} PROPERTIES LABELS "headless;fuzz-corpus"
      ENVIRONMENT "NOMRA_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output")
    return()
  endif()
  add_executable(${name} ${A_SOURCES})
  nomra_apply_flags(${name})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${A_LIBS} platform_leak_rules)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
  file(APPEND ${CMAKE_BINARY_DIR}/fuzzers.list "${name} ${A_CORPUS}\n")
endfunction()

function(nomra_benchmark name)
  if(NOT NOMRA_BENCH)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${A_SOURCES})
  nomra_apply_flags(${name})
  target_link_libraries(${name} PRIVATE ${A_LIBS} nomra_benchsupport benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
endfunction()

# fuzzers.list is rebuilt on every configure.
file(REMOVE ${CMAKE_BINARY_DIR}/fuzzers.list)
