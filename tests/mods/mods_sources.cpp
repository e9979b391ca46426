// The mods component is compiled into this program from its sources rather
// than by linking the `port` library, which carries the whole machine and
// the recompiled game; the mods need neither.
#include "port/mods/json_reader.cpp"
#include "port/mods/mod_files.cpp"
#include "port/mods/mod_formation.cpp"
#include "port/mods/mod_pack_load.cpp"
#include "port/mods/mod_patch.cpp"
#include "port/mods/mod_registry.cpp"
#include "port/mods/mod_stadium.cpp"
#include "port/mods/mod_strip.cpp"
#include "port/mods/standin_profile.cpp"
