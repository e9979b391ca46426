# The SA-1 test cartridge: tests/sa1/cart/sa1_test.s assembled and linked
# into ${CMAKE_BINARY_DIR}/sa1cart/sa1_test.sfc (DemoCart.cmake's helper,
# absent when cc65 is). test_sa1 depends on it.
if(NOT COMMAND brelvar_ca65_cart)
  return()
endif()
brelvar_ca65_cart(sa1_test_cart "${CMAKE_SOURCE_DIR}/tests/sa1/cart/sa1_test.s"
                  "${CMAKE_SOURCE_DIR}/tests/sa1/cart/sa1_test.cfg" "${CMAKE_BINARY_DIR}/sa1cart/sa1_test.sfc"
                  "Assembling the SA-1 test cartridge")
if(TARGET test_sa1)
  add_dependencies(test_sa1 sa1_test_cart)
endif()
