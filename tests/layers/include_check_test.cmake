# The layer check (cmake/Layers.cmake) on planted sources: each case is one
# include line in a file of a layer, and whether the check lets it pass.
# Run by ctest: cmake -DSOURCE_DIR=<tree> -DWORK=<scratch folder> -P this file.
cmake_policy(VERSION 3.20)
foreach(v SOURCE_DIR WORK)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "include_check_test.cmake: ${v} is not set")
  endif()
endforeach()

# layer | allowed layers | include line | 1 = passes, 0 = refused
set(cases
  "port|platform,runtime,net,port|#include \"app/config/config.h\"|0"
  "port|platform,runtime,net,port|#include \"recomp/dispatch_table.h\"|0"
  "port|platform,runtime,net,port|#include <app/shell/shell.h>|0"
  "port|platform,runtime,net,port|  #  include \"app/config/config.h\"|0"
  "runtime|platform,runtime|#include \"net/lobby/netplay.h\"|0"
  "platform|platform|#include \"runtime/core/bus.h\"|0"
  "net|platform,runtime,net|#include \"port/bridge/bridge_services.h\"|0"
  "recomp|platform,runtime,net,port,recomp|#include \"tests/support/readings.h\"|0"
  "app|platform,runtime,net,port,recomp,app|#include \"bench/call_loops.h\"|0"
  "port|platform,runtime,net,port|#include \"port/settings/settings_record.h\"|1"
  "port|platform,runtime,net,port|#include \"net/lobby/netplay.h\"|1"
  "recomp|platform,runtime,net,port,recomp|#include \"port/bridge/fast_paths.h\"|1"
  "app|platform,runtime,net,port,recomp,app|#include \"recomp/dispatch_table.h\"|1"
  "port|platform,runtime,net,port|#include <SDL.h>|1"
  "port|platform,runtime,net,port|#include \"stb_image.h\"|1"
  "port|platform,runtime,net,port|// #include \"app/config/config.h\" in a comment|1"
)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(failures "")
set(i 0)
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" f "${c}")
  list(GET f 0 layer)
  list(GET f 1 allowed)
  list(GET f 2 line)
  list(GET f 3 want)
  set(src "${WORK}/case${i}.cpp")
  file(WRITE "${src}" "// planted\n${line}\nint planted_${i};\n")
  file(WRITE "${WORK}/case${i}.files" "${src}\n")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DLAYER=${layer} -DALLOWED=${allowed} -DLIST=${WORK}/case${i}.files
                          -DSTAMP=${WORK}/case${i}.ok -P "${SOURCE_DIR}/cmake/Layers.cmake"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(passed 0)
  if(rc EQUAL 0 AND EXISTS "${WORK}/case${i}.ok")
    set(passed 1)
  endif()
  if(NOT passed EQUAL want)
    string(APPEND failures "  ${layer}/: `${line}`: expected ${want}, got ${passed}\n${err}\n")
  elseif(NOT passed AND NOT err MATCHES "case${i}\\.cpp: .*include")
    string(APPEND failures "  ${layer}/: `${line}`: refused without naming the file and line:\n${err}\n")
  endif()
  math(EXPR i "${i} + 1")
endforeach()
if(failures)
  message(FATAL_ERROR "layer check:\n${failures}")
endif()
message(STATUS "layer check: every case as expected")
