# tavrel_add_gtest(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable registered with CTest. Every test runs headless on
# Qt's offscreen platform and with a harmless shutdown command, so nothing a
# test does can reach a real display or power the machine off.
function(tavrel_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT TAVREL_TESTS)
    return()
  endif()
  find_package(GTest REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  include(GoogleTest)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TAVREL_SHUTDOWN_COMMAND=/bin/true;TAVREL_BIN_DIR=${CMAKE_BINARY_DIR}/bin;TAVREL_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
      LABELS "${ARG_LABELS}")
endfunction()
