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
