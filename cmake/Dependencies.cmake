# System libraries from Debian packages (see scripts/setup.sh).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(NICE REQUIRED IMPORTED_TARGET nice)
find_package(ICU COMPONENTS uc i18n)
find_package(ZLIB REQUIRED)
set(STB_INCLUDE_DIR /usr/include/stb)

target_link_libraries(app PUBLIC PkgConfig::SDL2)
target_include_directories(app PUBLIC ${STB_INCLUDE_DIR})
target_link_libraries(port PUBLIC PkgConfig::SDL2)
# The ICE transport (net/lockstep/rnet_ice.cpp) runs libnice on a GLib loop.
target_link_libraries(net PUBLIC PkgConfig::NICE)
if(ICU_FOUND)
  target_link_libraries(net PUBLIC ICU::uc ICU::i18n)
  # The lobby asks ICU for the local time zone when TZ is unset.
  target_compile_definitions(net PUBLIC BRELVAR_HAVE_ICU=1)
endif()
target_link_libraries(m_apu PUBLIC ZLIB::ZLIB)
