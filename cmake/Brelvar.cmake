# brelvar_library(NAME DIRS dir... [EXCLUDE file...])
# Builds a library from every source below the given folders: shared when
# BRELVAR_SHARED_LIBS is on (one copy of each component on disk, however
# many programs link it), else static.
function(brelvar_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         "${CMAKE_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_SOURCE_DIR}/${dir}/*.c")
    list(APPEND sources ${found})
  endforeach()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_SOURCE_DIR}/${ex}")
  endforeach()
  if(NOT sources)
    set(stub "${CMAKE_BINARY_DIR}/stubs/${name}_empty.cpp")
    if(NOT EXISTS "${stub}")
      file(WRITE "${stub}" "// ${name}: no sources yet\nnamespace { [[maybe_unused]] int ${name}_empty_unit = 0; }\n")
    endif()
    set(sources "${stub}")
  endif()
  if(BRELVAR_SHARED_LIBS)
    add_library(${name} SHARED ${sources})
  else()
    add_library(${name} STATIC ${sources})
  endif()
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
endfunction()

# brelvar_write_if_changed(path text...): writes the texts, joined, into the
# file only when they differ from what it holds, so that what depends on it
# is not rebuilt (and no process is spawned for the comparison).
function(brelvar_write_if_changed path)
  # Each text by its own argument: a `;` in one would split the list ARGN.
  set(text "")
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE 1 ${last})
    string(APPEND text "${ARGV${i}}")
  endforeach()
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${text}")
endfunction()
