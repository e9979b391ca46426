# System libraries from Debian packages (see scripts/setup.sh).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(NICE REQUIRED IMPORTED_TARGET nice)
find_package(ICU COMPONENTS uc i18n)
# zlib: only the processor vector tests read gzip files (their libs.txt
# names it); no product library links it.
find_package(ZLIB REQUIRED)
set(STB_INCLUDE_DIR /usr/include/stb)

brelvar_link(app PkgConfig::SDL2)
brelvar_includes(app ${STB_INCLUDE_DIR})
brelvar_link(port PkgConfig::SDL2)
# ALSA's message hook keeps its own lines out of the terminal when SDL finds
# no sound card (app/shell/audio.cpp); without ALSA they are not there.
pkg_check_modules(ALSA IMPORTED_TARGET alsa)
if(ALSA_FOUND)
  brelvar_link(app PkgConfig::ALSA)
  # On the one source that uses it: the tests' shared precompiled headers
  # are built with the component's definitions.
  set_property(SOURCE "${CMAKE_SOURCE_DIR}/app/shell/audio.cpp" APPEND PROPERTY COMPILE_DEFINITIONS
               BRELVAR_HAVE_ALSA=1)
endif()
# The ICE transport (net/lockstep/rnet_ice.cpp) runs libnice on a GLib loop.
brelvar_link(net PkgConfig::NICE)
if(ICU_FOUND)
  brelvar_link(net ICU::uc ICU::i18n)
  # The lobby asks ICU for the local time zone when TZ is unset.
  brelvar_definitions(net BRELVAR_HAVE_ICU=1)
endif()
