# The demo cartridge: assets/demo/demo.s assembled with ca65 and linked with
# ld65 into ${CMAKE_BINARY_DIR}/demo/demo.sfc, then given its header checksum.
#
# Included from the top-level CMakeLists.txt it adds the target `demo_cart`.
# Run as a script (cmake -DCA65=.. -DLD65=.. -DSRC=.. -DCFG=.. -DOUT=.. -P
# DemoCart.cmake) it builds the image twice: once to sum its bytes, once more
# with that sum as the header checksum (ca65 symbol CHECKSUM).

if(CMAKE_SCRIPT_MODE_FILE)
  # ---- Script mode: assemble, link, sum, assemble again with the sum ----------
  foreach(v CA65 LD65 SRC CFG OUT)
    if(NOT ${v})
      message(FATAL_ERROR "DemoCart.cmake: ${v} is not set")
    endif()
  endforeach()
  get_filename_component(work "${OUT}" DIRECTORY)
  file(MAKE_DIRECTORY "${work}")
  function(demo_build checksum)
    execute_process(COMMAND "${CA65}" -D CHECKSUM=${checksum} -o "${work}/demo.o" "${SRC}"
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "ca65 failed on ${SRC}")
    endif()
    execute_process(COMMAND "${LD65}" -C "${CFG}" -o "${OUT}" "${work}/demo.o" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "ld65 failed")
    endif()
  endfunction()
  # First image with checksum 0 and complement $FFFF. The two fields' four
  # bytes add up to $1FE for any checksum, so the sum of this image is the
  # sum of the final one.
  demo_build(0)
  file(READ "${OUT}" hex HEX)
  string(LENGTH "${hex}" hex_len)
  if(NOT hex_len EQUAL 65536)
    message(FATAL_ERROR "DemoCart.cmake: ${OUT} is not a 32 KB image")
  endif()
  string(REGEX REPLACE "(..)" "\\1;" pairs "${hex}")
  set(sum 0)
  set(chunk "")
  set(n 0)
  foreach(p IN LISTS pairs)
    if(p STREQUAL "" OR p STREQUAL "00")
      continue()
    endif()
    string(APPEND chunk "+0x${p}")
    math(EXPR n "${n} + 1")
    if(n EQUAL 512)
      math(EXPR sum "${sum}${chunk}")
      set(chunk "")
      set(n 0)
    endif()
  endforeach()
  if(NOT chunk STREQUAL "")
    math(EXPR sum "${sum}${chunk}")
  endif()
  math(EXPR sum "${sum} & 0xFFFF")
  demo_build(${sum})
  return()
endif()

# ---- Build step -------------------------------------------------------------------
find_program(CA65_PROGRAM ca65)
find_program(LD65_PROGRAM ld65)
if(NOT CA65_PROGRAM OR NOT LD65_PROGRAM)
  message(WARNING "ca65/ld65 not found (Debian package cc65): the demo cartridge is not built")
  return()
endif()

# A 32 KB cartridge assembled from one ca65 source with this file's script
# mode; `target` builds it.
function(brelvar_ca65_cart target src cfg out comment)
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -DCA65=${CA65_PROGRAM} -DLD65=${LD65_PROGRAM} -DSRC=${src} -DCFG=${cfg}
            -DOUT=${out} -P "${CMAKE_SOURCE_DIR}/cmake/DemoCart.cmake"
    DEPENDS "${src}" "${cfg}" "${CMAKE_SOURCE_DIR}/cmake/DemoCart.cmake"
    COMMENT "${comment}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${out}")
endfunction()

set(DEMO_CART_ROM "${CMAKE_BINARY_DIR}/demo/demo.sfc")
brelvar_ca65_cart(demo_cart "${CMAKE_SOURCE_DIR}/assets/demo/demo.s" "${CMAKE_SOURCE_DIR}/assets/demo/demo.cfg"
                  "${DEMO_CART_ROM}" "Assembling the demo cartridge")

if(TARGET test_shell)
  add_dependencies(test_shell brelvar demo_cart)
endif()
