include(${CMAKE_CURRENT_LIST_DIR}/TavrelIncludeRoot.cmake)

# tavrel_library(<name> [FOLDERS <folders...>] SOURCES <files...> USES <targets...>)
# One library of the program, target tavrel_<name>, built from the listed
# sources. Its headers are included as "<folder>/<file>.h" (FOLDERS defaults to
# <name>), and only by itself and the targets that link it: each library gets an
# include folder of its own holding links to its source folders, so a header of
# a library that is not used cannot be found. USES may name only libraries that
# are already defined, which keeps the order of definition the order of the
# layers; a library without sources yet is an interface library.
#
# At the end of the configure step every link between the program's libraries
# is walked, and a loop, however it was made, fails the configure step.

function(tavrel_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;SOURCES;USES" ${ARGN})
  if(NOT ARG_FOLDERS)
    set(ARG_FOLDERS ${name})
  endif()
  set(target tavrel_${name})
  foreach(dep IN LISTS ARG_USES)
    if(dep MATCHES "^tavrel_" AND NOT TARGET ${dep})
      message(FATAL_ERROR "${target} may not use ${dep}: only libraries defined before it, "
                          "the ones below it, can be used (tavrel/CMakeLists.txt)")
    endif()
  endforeach()

  if(ARG_SOURCES)
    add_library(${target} STATIC ${ARG_SOURCES})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()

  tavrel_include_root(${target}_headers FOLDERS ${ARG_FOLDERS})
  target_link_libraries(${target} ${scope} ${target}_headers ${ARG_USES})
  set_property(GLOBAL APPEND PROPERTY TAVREL_LIBRARIES ${target})
endfunction()

function(_tavrel_walk_links target path)
  get_property(libraries GLOBAL PROPERTY TAVREL_LIBRARIES)
  get_target_property(type ${target} TYPE)
  set(links "")
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(links ${target} LINK_LIBRARIES)
  endif()
  get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
  foreach(dep IN LISTS links interface_links)
    if(NOT dep IN_LIST libraries)
      continue()
    endif()
    if(dep IN_LIST path)
      string(REPLACE ";" " -> " shown "${path};${dep}")
      message(FATAL_ERROR "Dependency loop between the program's libraries: ${shown}")
    endif()
    _tavrel_walk_links(${dep} "${path};${dep}")
  endforeach()
endfunction()

function(tavrel_check_library_loops)
  get_property(libraries GLOBAL PROPERTY TAVREL_LIBRARIES)
  foreach(lib IN LISTS libraries)
    _tavrel_walk_links(${lib} ${lib})
  endforeach()
endfunction()

# Checked once everything is configured, so that no link made later escapes.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tavrel_check_library_loops)
