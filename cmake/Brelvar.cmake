# The component libraries. Each component's sources compile once, into the
# object library NAME_objects; from those objects come two libraries:
#   NAME         shared (with BRELVAR_SHARED_LIBS, the default) or static:
#                what the test programs link, so that 147 of them hold one
#                copy of the game and the runtime between them;
#   NAME_static  a static archive that only names the objects (a thin
#                archive): what the program and the benchmarks link, so the
#                program's calls and data accesses are direct, as in a
#                program linked from static libraries.
# brelvar_link, brelvar_includes and brelvar_definitions give all three the
# same usage requirements (a component among the dependencies is taken in
# the variant of the same kind).
set(BRELVAR_COMPONENTS "" CACHE INTERNAL "the component libraries")

# brelvar_library(NAME DIRS dir... [EXCLUDE file...])
# A component from every source below the given folders.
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
  add_library(${name}_objects OBJECT ${sources})
  if(BRELVAR_SHARED_LIBS)
    add_library(${name} SHARED $<TARGET_OBJECTS:${name}_objects>)
  else()
    add_library(${name} STATIC $<TARGET_OBJECTS:${name}_objects>)
  endif()
  add_library(${name}_static STATIC $<TARGET_OBJECTS:${name}_objects>)
  set(all ${BRELVAR_COMPONENTS} ${name})
  list(REMOVE_DUPLICATES all)
  set(BRELVAR_COMPONENTS "${all}" CACHE INTERNAL "the component libraries")
  brelvar_includes(${name} "${CMAKE_SOURCE_DIR}")
endfunction()

# brelvar_umbrella(NAME deps...): an interface library naming components
# (and its NAME_static twin naming their static variants).
function(brelvar_umbrella name)
  add_library(${name} INTERFACE)
  add_library(${name}_static INTERFACE)
  set(all ${BRELVAR_COMPONENTS} ${name})
  list(REMOVE_DUPLICATES all)
  set(BRELVAR_COMPONENTS "${all}" CACHE INTERNAL "the component libraries")
  _brelvar_static_names(static_deps ${ARGN})
  target_link_libraries(${name} INTERFACE ${ARGN})
  target_link_libraries(${name}_static INTERFACE ${static_deps})
endfunction()

# The static variants of a list of libraries: NAME_static for a component or
# an umbrella, the name itself for anything else.
function(_brelvar_static_names out)
  set(result)
  foreach(d IN LISTS ARGN)
    if(d IN_LIST BRELVAR_COMPONENTS)
      list(APPEND result ${d}_static)
    else()
      list(APPEND result ${d})
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# brelvar_static_names(OUT libs...): for programs that link the static
# variants (the program, the benchmarks).
function(brelvar_static_names out)
  _brelvar_static_names(result ${ARGN})
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# brelvar_link(NAME deps...): NAME's public dependencies, on all its targets.
function(brelvar_link name)
  _brelvar_static_names(static_deps ${ARGN})
  target_link_libraries(${name}_objects PUBLIC ${ARGN})
  target_link_libraries(${name} PUBLIC ${ARGN})
  target_link_libraries(${name}_static PUBLIC ${static_deps})
endfunction()

# brelvar_includes(NAME dirs...) and brelvar_definitions(NAME defs...):
# public include folders and definitions of a component, on all its targets.
function(brelvar_includes name)
  foreach(t ${name}_objects ${name} ${name}_static)
    target_include_directories(${t} PUBLIC ${ARGN})
  endforeach()
endfunction()
function(brelvar_definitions name)
  foreach(t ${name}_objects ${name} ${name}_static)
    target_compile_definitions(${t} PUBLIC ${ARGN})
  endforeach()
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
