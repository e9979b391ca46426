// The launcher, overlay and input sources built straight into this test
// program, so that it depends only on SDL, the platform layer, SHA-256 and
// the embedded assets, not on the whole application library.
#include "app/input/pad_slots.cpp"
#include "app/input/touch_overlay.cpp"
#include "app/launcher/launcher.cpp"
#include "app/launcher/rom_check.cpp"
#include "app/overlay/baked_font.cpp"
#include "port/render/font8x8.cpp"
#include "app/overlay/overlay_draw.cpp"
