# Layers: which folders a folder's code may include (docs/architecture.md).
#
#   platform  <  runtime  <  net  <  port  <  recomp  <  app
#
# A layer's sources may include their own layer and those below it, never
# one above it, nor tests/ or bench/; what must cross upward goes through a
# registered hook or table. Every include of a project file is written from
# the source root ("runtime/core/bus.h"), so the first folder of the path
# names the layer it reaches into.
#
# Included from the top CMakeLists.txt it gives brelvar_check_layer(layer
# LIBS lib... ), which fails the build of those libraries while a source of
# the layer includes upward. Run as a script (-DLAYER -DALLOWED -DLIST
# -DSTAMP -P) it checks the files named in LIST.

set(BRELVAR_LAYERS platform runtime net port recomp app)
# Project folders outside the layers that no layer may include.
set(BRELVAR_LAYER_OUTSIDERS tests bench assets)

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.20)
  foreach(v LAYER ALLOWED LIST STAMP)
    if(NOT DEFINED ${v})
      message(FATAL_ERROR "Layers.cmake: ${v} is not set")
    endif()
  endforeach()
  string(REPLACE "," ";" allowed "${ALLOWED}")
  set(project_dirs ${BRELVAR_LAYERS} ${BRELVAR_LAYER_OUTSIDERS})
  file(STRINGS "${LIST}" files)
  set(bad "")
  foreach(f IN LISTS files)
    file(STRINGS "${f}" incs REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(l IN LISTS incs)
      if(NOT l MATCHES "#[ \t]*include[ \t]*[\"<]([^\"<>/]+)/")
        continue()
      endif()
      set(top "${CMAKE_MATCH_1}")
      if(top IN_LIST project_dirs AND NOT top IN_LIST allowed)
        string(STRIP "${l}" l)
        string(APPEND bad "  ${f}: ${l}\n")
      endif()
    endforeach()
  endforeach()
  if(bad)
    file(REMOVE "${STAMP}")
    list(JOIN allowed ", " allowed_text)
    message(FATAL_ERROR "[Layers] ${LAYER}/ may include only ${allowed_text}; these includes reach above it:\n${bad}"
                        "Pass what the lower layer needs down through a registered hook or table instead.")
  endif()
  file(WRITE "${STAMP}" "")
  return()
endif()

# brelvar_check_layer(layer LIBS lib...): every .h/.cpp/.c file below the
# layer's folder is checked before the libraries build (again whenever one
# of them changes).
function(brelvar_check_layer layer)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  list(FIND BRELVAR_LAYERS "${layer}" rank)
  if(rank LESS 0)
    message(FATAL_ERROR "brelvar_check_layer: ${layer} is not a layer (${BRELVAR_LAYERS})")
  endif()
  list(SUBLIST BRELVAR_LAYERS 0 ${rank} allowed)
  list(APPEND allowed "${layer}")
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${layer}/*.h" "${CMAKE_SOURCE_DIR}/${layer}/*.cpp"
       "${CMAKE_SOURCE_DIR}/${layer}/*.c")
  set(dir "${CMAKE_BINARY_DIR}/layers")
  string(REPLACE ";" "\n" text "${files}")
  brelvar_write_if_changed("${dir}/${layer}.files" "${text}\n")
  string(REPLACE ";" "," allowed_arg "${allowed}")
  add_custom_command(
    OUTPUT "${dir}/${layer}.ok"
    COMMAND "${CMAKE_COMMAND}" -DLAYER=${layer} -DALLOWED=${allowed_arg} -DLIST=${dir}/${layer}.files
            -DSTAMP=${dir}/${layer}.ok -P "${CMAKE_SOURCE_DIR}/cmake/Layers.cmake"
    DEPENDS ${files} "${dir}/${layer}.files" "${CMAKE_SOURCE_DIR}/cmake/Layers.cmake"
    COMMENT "Checking the includes of ${layer}/"
    VERBATIM)
  add_custom_target(layer_check_${layer} DEPENDS "${dir}/${layer}.ok")
  foreach(lib IN LISTS ARG_LIBS)
    add_dependencies(${lib}_objects layer_check_${layer})
  endforeach()
endfunction()
