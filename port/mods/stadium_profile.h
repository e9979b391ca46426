// Stadium profile: one of the game's eight stadium layouts with a shorter
// pitch and optional scenery of its own, as a pack's stadium record carries
// it. The record layout is fixed here because the pack records embed it.
#pragma once
#include <cstdint>

struct JsonCursor;

struct StadiumProfile {
  uint16_t version;       // must be 1
  uint16_t base_layout;   // game layout 0..7
  uint16_t length_units;  // pitch length in pitch units
  uint16_t width_units;   // pitch width in pitch units
  uint16_t min_y;         // camera envelope of the layout
  uint16_t max_y;
  uint16_t left_shear_anchor;
  uint16_t max_x_cap;
  uint16_t right_shear_anchor;
  uint16_t given;     // keys met while reading; 0 once accepted
  char artwork[256];  // scenery file, relative to the pack's folder
};

// One of the game's eight stadium layouts as the cartridge builds it: the
// longest pitch a profile may ask for, and the width and camera envelope
// every profile of that layout keeps.
struct StadiumTemplate {
  uint16_t max_length, width, min_y, max_y, left_shear_anchor, max_x_cap, right_shear_anchor;
};
extern const StadiumTemplate kStadiumTemplates[8];

// Per-key readers of the profile object, its "geometry" object and the
// "camera" object inside it (record: the StadiumProfile).
bool stadium_profile_read_key(JsonCursor *c, const char *key, void *record);
bool stadium_geometry_read_key(JsonCursor *c, const char *key, void *record);
bool stadium_camera_read_key(JsonCursor *c, const char *key, void *record);
// Accepts a profile just read: the needed keys, the length inside the
// layout's envelope, the layout's width and camera (filled in when absent).
bool stadium_profile_validate(JsonCursor *c, StadiumProfile *profile);

// Reads the value of a stadium record's "stadium_profile" key into the
// profile and checks it; false leaves the reader's first error in place and
// fails the pack file.
bool stadium_profile_read(JsonCursor *c, StadiumProfile *profile);
