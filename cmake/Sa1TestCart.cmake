# The SA-1 test cartridges, assembled and linked with DemoCart.cmake's helper
# (absent when cc65 is); test_sa1 depends on them:
#   ${CMAKE_BINARY_DIR}/sa1cart/sa1_test.sfc      tests/sa1/cart/sa1_test.s
#   ${CMAKE_BINARY_DIR}/soundcart_<board>/sound_start.sfc
#                                                 tests/sa1/cart/sound_start.s linked
#                                                 as a LoROM and as an SA-1 board
# Each image has a folder of its own: the helper keeps its object file there.
if(NOT COMMAND brelvar_ca65_cart)
  return()
endif()
brelvar_ca65_cart(sa1_test_cart "${CMAKE_SOURCE_DIR}/tests/sa1/cart/sa1_test.s"
                  "${CMAKE_SOURCE_DIR}/tests/sa1/cart/sa1_test.cfg" "${CMAKE_BINARY_DIR}/sa1cart/sa1_test.sfc"
                  "Assembling the SA-1 test cartridge")
foreach(board lorom sa1)
  brelvar_ca65_cart(sound_start_cart_${board} "${CMAKE_SOURCE_DIR}/tests/sa1/cart/sound_start.s"
                    "${CMAKE_SOURCE_DIR}/tests/sa1/cart/sound_start_${board}.cfg"
                    "${CMAKE_BINARY_DIR}/soundcart_${board}/sound_start.sfc"
                    "Assembling the sound start test cartridge (${board})")
endforeach()
if(TARGET test_sa1)
  add_dependencies(test_sa1 sa1_test_cart sound_start_cart_lorom sound_start_cart_sa1)
endif()
