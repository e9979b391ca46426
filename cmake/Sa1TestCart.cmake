# The SA-1 test cartridge: tests/sa1/cart/sa1_test.s assembled and linked
# into ${CMAKE_BINARY_DIR}/sa1cart/sa1_test.sfc by DemoCart.cmake's script
# mode (32 KB image, header checksum filled in). test_sa1 depends on it.
find_program(CA65_PROGRAM ca65)
find_program(LD65_PROGRAM ld65)
if(NOT CA65_PROGRAM OR NOT LD65_PROGRAM)
  message(WARNING "ca65/ld65 not found (Debian package cc65): the SA-1 test cartridge is not built")
  return()
endif()

set(SA1_CART_ROM "${CMAKE_BINARY_DIR}/sa1cart/sa1_test.sfc")
set(SA1_CART_SRC "${CMAKE_SOURCE_DIR}/tests/sa1/cart/sa1_test.s")
set(SA1_CART_CFG "${CMAKE_SOURCE_DIR}/tests/sa1/cart/sa1_test.cfg")
add_custom_command(
  OUTPUT "${SA1_CART_ROM}"
  COMMAND "${CMAKE_COMMAND}" -DCA65=${CA65_PROGRAM} -DLD65=${LD65_PROGRAM} -DSRC=${SA1_CART_SRC}
          -DCFG=${SA1_CART_CFG} -DOUT=${SA1_CART_ROM} -P "${CMAKE_SOURCE_DIR}/cmake/DemoCart.cmake"
  DEPENDS "${SA1_CART_SRC}" "${SA1_CART_CFG}" "${CMAKE_SOURCE_DIR}/cmake/DemoCart.cmake"
  COMMENT "Assembling the SA-1 test cartridge"
  VERBATIM)
add_custom_target(sa1_test_cart ALL DEPENDS "${SA1_CART_ROM}")

if(TARGET test_sa1)
  add_dependencies(test_sa1 sa1_test_cart)
endif()
