// The cartridge as a profiled stadium needs it: a full copy of the live ROM
// image with the layout's pitch size, initial view and the game's words that
// depend on the pitch length rewritten. The scene hooks hand it to the
// emulated cartridge as its alternate ROM while the stadium is shown.
#pragma once
#include <cstddef>
#include <cstdint>

struct StadiumProfile;

struct CartridgeView {
  uint8_t *bytes;  // malloc'ed copy of the image, null when none
  uint64_t size;
};

// Builds a new view from the image (at least 2 MiB, LoROM) for the profile;
// the previous bytes are freed only on success. False leaves the view as it
// was (a bad profile, a short image, an allocation failure, or a layout word
// the shorter pitch would take below zero).
bool cartridge_view_patch(CartridgeView *view, const uint8_t *image, size_t size, const StadiumProfile *profile);
// Frees the bytes; both fields become zero.
void cartridge_view_free(CartridgeView *view);

// A stadium's two scenery background layers: 256 metatiles of 4 x 4 map
// entries each and a 4096-cell world map per layer, with the pitch size and
// the world's cells per page row (pages per row x 64).
struct SceneryLayers {
  int16_t base_layout, length_units, width_units, map_stride;
  uint8_t metatiles[2][8192];
  uint8_t world[2][4096];
};

// Re-lays the layout's full-length cartridge scenery out for the profile's
// shorter pitch: every tile keeps its row and takes its column from the
// full pitch so that goals, pitch ends and the repeating pitch pattern line
// up. False (out untouched) on a mismatched block, a source outside the
// world or more than 256 distinct metatiles in a layer.
bool scenery_relayout(const SceneryLayers *cartridge, const StadiumProfile *profile, SceneryLayers *out);
