# lld links a test program in a third of the time ld.bfd takes (0.3 s against
# 0.9 s, 0.4 s against 1.2 s under the sanitizers); the programs that ship
# keep the system's linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TAVREL_TESTS_LINK_WITH_LLD)

# tavrel_add_gtest(<name> [QT_DISPLAY] SOURCES <files...> LIBS <targets...> LABELS <labels...>)
# One GoogleTest executable registered with CTest. Every test program starts
# headless on Qt's offscreen platform and with a harmless shutdown command
# (tests/support/test_environment.cpp), so nothing a test does can reach a
# real display or power the machine off, whether CTest or a person runs it.
# With QT_DISPLAY its windows are made on the Qt display, as in the program.
function(tavrel_add_gtest name)
  cmake_parse_arguments(ARG "QT_DISPLAY" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT TAVREL_TESTS)
    return()
  endif()
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/test_environment.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(TAVREL_TESTS_LINK_WITH_LLD)
    target_link_options(${name} PRIVATE -fuse-ld=lld)
  endif()
  if(TAVREL_TEST_LINE_INFO)
    # Comes after the build type's -g, so it wins; the program's own
    # libraries keep their full debugging information.
    target_compile_options(${name} PRIVATE -g1)
  endif()
  # The folders differ from one checkout to the next. Only the file that
  # reads them is given them, so every test source compiles the same in any
  # checkout and the compiler cache serves them all.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/test_environment.cpp PROPERTIES
    COMPILE_DEFINITIONS "TAVREL_TEST_BIN_DIR=\"${CMAKE_BINARY_DIR}/bin\";TAVREL_TEST_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\"")
  if(ARG_QT_DISPLAY)
    target_link_libraries(${name} PRIVATE pm)
    target_compile_definitions(${name} PRIVATE TAVREL_TEST_QT_DISPLAY)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  include(GoogleTest)
  # A case of a table is named by its generator, else by its number: a
  # parameter printed into the name shows most tables as raw bytes.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS "${ARG_LABELS}")
endfunction()
