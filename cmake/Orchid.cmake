# Helpers that turn a list of folders into one static library and its test programs.

set(ORCHID_EMPTY_SOURCE ${CMAKE_BINARY_DIR}/orchid_empty.cpp)
file(WRITE ${ORCHID_EMPTY_SOURCE} "// Placeholder for a library without sources yet.\n")

function(orchid_glob out)
  cmake_parse_arguments(A "" "ROOT" "DIRS;EXCLUDE;PATTERNS" ${ARGN})
  set(files)
  foreach(d ${A_DIRS})
    foreach(p ${A_PATTERNS})
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${A_ROOT}/${d}/${p})
      list(APPEND files ${found})
    endforeach()
  endforeach()
  foreach(x ${A_EXCLUDE})
    list(FILTER files EXCLUDE REGEX "^${A_ROOT}/${x}/")
  endforeach()
  list(REMOVE_DUPLICATES files)
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# orchid_subsystem(<name> DIRS <folders> [EXCLUDE <folders>] [DEPS <targets>]
#                  [SHARED_CORE <library> STATIC_DIRS <folders>])
# With SHARED_CORE, only the sources below STATIC_DIRS form the static library; the others form
# the shared library named there, which takes DEPS and which the static library links.
# Sources are every .cpp/.c below DIRS; tests are every .cpp below tests/<DIRS> outside
# folders named "fixtures" (those hold test modules built by their own CMakeLists.txt).
# Test files ending in ConcurrencyTest.cpp form a second program labelled "concurrency",
# which the ThreadSanitizer pass runs; files ending in X11Test.cpp form a third, labelled "x11",
# which drives real windows on an X display (scripts/test runs it under Xvfb). Other .cpp files
# there that are not tests are helpers compiled into every program. The first two programs run
# headless even where a display exists; the X11 program shows its windows.
function(orchid_subsystem name)
  cmake_parse_arguments(A "" "SHARED_CORE" "DIRS;EXCLUDE;DEPS;TEST_DEPS;STATIC_DIRS" ${ARGN})
  orchid_glob(srcs ROOT ${PROJECT_SOURCE_DIR} DIRS ${A_DIRS} EXCLUDE ${A_EXCLUDE} PATTERNS *.cpp *.c)
  if(A_SHARED_CORE)
    orchid_glob(static_srcs ROOT ${PROJECT_SOURCE_DIR} DIRS ${A_STATIC_DIRS} PATTERNS *.cpp *.c)
    set(core_srcs ${srcs})
    list(REMOVE_ITEM core_srcs ${static_srcs})
    add_library(${A_SHARED_CORE} SHARED ${core_srcs})
    target_include_directories(${A_SHARED_CORE} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${A_SHARED_CORE} PUBLIC ${A_DEPS})
    # In the clang fuzz build the sanitizer runtime comes with the executable, so a shared
    # library leaves its symbols undefined.
    if(NOT ORCHID_FUZZ)
      target_link_options(${A_SHARED_CORE} PRIVATE -Wl,--no-undefined)
    endif()
    set(srcs ${static_srcs})
    set(A_DEPS ${A_SHARED_CORE})
  endif()
  if(NOT srcs)
    set(srcs ${ORCHID_EMPTY_SOURCE})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})

  if(NOT BUILD_TESTING)
    return()
  endif()
  orchid_glob(all ROOT ${PROJECT_SOURCE_DIR}/tests DIRS ${A_DIRS} EXCLUDE ${A_EXCLUDE} PATTERNS *.cpp)
  # Folders named "fixtures" hold test modules with their own CMakeLists.txt.
  list(FILTER all EXCLUDE REGEX "/fixtures/")
  set(plain ${all})
  list(FILTER plain INCLUDE REGEX "Test\\.cpp$")
  list(FILTER plain EXCLUDE REGEX "(Concurrency|X11)Test\\.cpp$")
  set(conc ${all})
  list(FILTER conc INCLUDE REGEX "ConcurrencyTest\\.cpp$")
  set(helpers ${all})
  list(FILTER helpers EXCLUDE REGEX "Test\\.cpp$")
  if(plain)
    orchid_test_program(${name}_tests "${plain};${helpers}" "${name};${A_TEST_DEPS}" "")
  endif()
  if(conc)
    orchid_test_program(${name}_concurrency_tests "${conc};${helpers}" "${name};${A_TEST_DEPS}" concurrency)
    add_dependencies(concurrency_tests ${name}_concurrency_tests)
  endif()
  set(x11 ${all})
  list(FILTER x11 INCLUDE REGEX "X11Test\\.cpp$")
  if(x11)
    orchid_test_program(${name}_x11_tests "${x11};${helpers}" "${name};${A_TEST_DEPS}" x11)
  endif()
endfunction()

function(orchid_test_program target sources deps label)
  add_executable(${target} ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${deps} GTest::gmock GTest::gtest_main Threads::Threads)
  if(label STREQUAL "x11")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS x11 TIMEOUT 300 RUN_SERIAL TRUE)
  elseif(label)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${label} TIMEOUT 300
                         ENVIRONMENT ORCHID_HEADLESS=1)
  else()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ENVIRONMENT ORCHID_HEADLESS=1)
  endif()
endfunction()
