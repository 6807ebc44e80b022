# tavrel_include_root(<target> [FOLDERS <folders...>] [FILES <files...>])
# An interface target whose include folder holds links to the named folders
# and files of the current source folder, each under its own relative path:
# linking it makes exactly those headers reachable as "<folder>/<file>.h".
function(tavrel_include_root target)
  cmake_parse_arguments(ARG "" "" "FOLDERS;FILES" ${ARGN})
  if(ARG_FOLDERS AND ARG_FILES)
    message(FATAL_ERROR "tavrel_include_root(${target}): folders or files, not both")
  endif()
  set(root ${CMAKE_CURRENT_BINARY_DIR}/include/${target})
  if(ARG_FILES)
    # Only links to files and real folders live here; start afresh so that a
    # header taken off the list is no longer reachable.
    file(REMOVE_RECURSE ${root})
  endif()
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARG_FOLDERS)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(dir ${file} DIRECTORY)
    file(MAKE_DIRECTORY ${root}/${dir})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${root}/${file} SYMBOLIC)
  endforeach()
  add_library(${target} INTERFACE)
  target_include_directories(${target} INTERFACE ${root})
endfunction()
