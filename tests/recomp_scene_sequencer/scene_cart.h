// The cartridge of the cup winners' scene: the step table $83:E0EC (steps
// 0-13 and the twin wait in the order of the scene's first half, the later
// handlers after them, the two endings last), the screen records, object
// records, animation sequences and graphics-frame tables of bank $81, the
// picture table with its block lists (bank $82) and colours (bank $89),
// the colour rows and flash sets, the spawn list with its kind tables, the
// resource lists the steps load (each an end command, so the loader ends
// at once), the video-mode record and the sound-block music table. Work
// RAM that the resource lists would fill (the strip frames, the block
// store, the metatile set and map in bank $7F) comes from `put_work_buffers`.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/bytes.h"

namespace scene_cart {

constexpr uint32_t kStepTable = 0x83E0EC;
constexpr uint16_t kSteps[25] = {0xE11E, 0xE1A4, 0xE1E2, 0xE266, 0xE328, 0xE427, 0xE44A, 0xE4A3, 0xE564,
                                 0xE5A0, 0xE664, 0xE6BC, 0xE6EB, 0xE7D5, 0xE80E, 0xE817, 0xE882, 0xE951,
                                 0xE96C, 0xE996, 0xEA1A, 0xEA23, 0xE427, 0xEAC1, 0xEACC};

// Screen records: colour-math control and designation, main and sub screen.
constexpr uint16_t kRecords[7] = {0xB2A9, 0xB2AD, 0xB2B1, 0xB2B5, 0xB2B9, 0xB2BD, 0xB2C1};
inline std::vector<uint8_t> record_bytes(int i) {
  return {(uint8_t)(0x02 + i), (uint8_t)(0x41 + i), (uint8_t)(0x11 + i), (uint8_t)(0x04 + i)};
}

// Animation sequences: {loop count, then {display word, frame time} entries, $FFFF}.
constexpr uint32_t kMainSequence = 0x81B0D1;    // endless
constexpr uint32_t kObjectSequence = 0x81B0E6;  // two passes, then ended
inline void put_sequences(const Put &put) {
  put(kMainSequence, {0xFF, 0x10, 0x40, 0x02, 0x12, 0x40, 0x03, 0xFF, 0xFF});
  put(kObjectSequence, {0x02, 0x20, 0x40, 0x02, 0x22, 0x40, 0x01, 0x24, 0x40, 0x02, 0xFF, 0xFF});
}

// Object records of $0440 and $0480: x, y, attribute, x and y velocity
// fractions, the VRAM words of the two graphics parts.
inline void put_object_records(const Put &put) {
  put(0x81B107, {0x58, 0x9A, 0x00, 0x0E, 0x00, 0x40, 0x00, 0xC0, 0x00, 0x60, 0x40, 0x60});
  put(0x81B113, {0xC4, 0x77, 0x00, 0x0A, 0x00, 0xC0, 0x00, 0x80, 0x00, 0x68, 0x40, 0x68});
}

// Graphics frames 0-8: two parts each in bank $7F, and a palette script each.
inline void put_object_frames(const Put &put) {
  for (int f = 0; f < 9; f++) {
    word(put, 0x81B11F + 8 * f, (uint16_t)(0x4000 + 0x100 * f));
    word(put, 0x81B121 + 8 * f, (uint16_t)(0x0040 + 0x20 * f));
    word(put, 0x81B123 + 8 * f, (uint16_t)(0x5000 + 0x100 * f));
    word(put, 0x81B125 + 8 * f, (uint16_t)(0x0020 + 0x10 * f));
    word(put, 0x81B167 + 2 * f, (uint16_t)(0x8900 + 0x10 * f));
  }
}

// Pictures 0-20: a block list in bank $82 (picture 3's empty) and four
// colours in bank $89 each; the lists place blocks that cover both halves
// of the store ($7F:C000 on and $7F:0000 on).
constexpr uint16_t kPictureLists = 0xA400;
constexpr uint16_t kPictureColours = 0xA800;
inline void put_pictures(const Put &put) {
  for (int n = 0; n < 21; n++) {
    const uint16_t list = (uint16_t)(kPictureLists + 0x20 * n);
    word(put, 0x81B17B + 4 * n, list);
    word(put, 0x81B17D + 4 * n, (uint16_t)(kPictureColours + 8 * n));
    for (int c = 0; c < 4; c++) word(put, 0x890000u | (uint16_t)(kPictureColours + 8 * n + 2 * c), (uint16_t)(0x1111 * (c + 1) + 0x21 * n));
    if (n == 3) {
      word(put, 0x820000u | list, 0);
      continue;
    }
    const int blocks = 1 + n % 3;
    for (int b = 0; b < blocks; b++) {
      word(put, 0x820000u | (uint16_t)(list + 4 * b), (uint16_t)(0x0084 + 0x104 * b + 4 * n));
      word(put, 0x820000u | (uint16_t)(list + 4 * b + 2), (uint16_t)(n == 5 ? 0x1FF + b : 0x10 * n + 0x205 * b));
    }
    word(put, 0x820000u | (uint16_t)(list + 4 * blocks), 0);
  }
}

// Colour rows of bank $89 (16 colours from colour 0) and the flash sets.
inline void put_colours(const Put &put) {
  for (uint16_t row : {(uint16_t)0xF586, (uint16_t)0xF630, (uint16_t)0xF942})
    for (int c = 0; c < 16; c++) word(put, 0x890000u | (uint16_t)(row + 2 * c), (uint16_t)(row ^ (0x0421 * c)));
  const uint16_t sets[3] = {0xAB00, 0xAB10, 0xAB20};
  for (int s = 0; s < 3; s++) {
    word(put, 0x81B299 + 2 * s, sets[s]);
    for (int c = 0; c < 4; c++) word(put, 0x890000u | (uint16_t)(sets[s] + 2 * c), (uint16_t)(0x0C63 * (s + 1) + 0x1000 * c));
  }
}

// The falling objects: kinds 0-4 (display word, height; kind 3 odd), the
// spawn list with a gap and the end.
constexpr uint8_t kHeights[5] = {32, 16, 24, 31, 48};
inline void put_falling(const Put &put) {
  for (int k = 0; k < 5; k++) {
    word(put, 0x81B24D + 2 * k, (uint16_t)(0x4200 + 0x11 * k));
    put(0x81B294 + k, {kHeights[k]});
  }
  put(0x81B257, {0x00, 0x20, 0x01, 0x48, 0xFE, 0x00, 0x02, 0x70, 0x03, 0x98, 0x04, 0xC0, 0xFF, 0x00});
}

// The resource lists of the steps: each the end command, which the loader
// (native or interpreted) ends at once.
constexpr uint16_t kResourceLists[7] = {0x9B66, 0x9C03, 0x9BF2, 0x9BAA, 0x9BC1, 0x9BD3, 0x9C91};

inline void put(const Put &p) {
  for (int s = 0; s < 25; s++) word(p, kStepTable + 2 * s, kSteps[s]);
  for (int i = 0; i < 7; i++) p(0x810000u | kRecords[i], record_bytes(i));
  put_sequences(p);
  put_object_records(p);
  put_object_frames(p);
  put_pictures(p);
  put_colours(p);
  put_falling(p);
  for (uint16_t list : kResourceLists) p(0x820000u | list, {0x80});
  p(0x81812A, {0x00, 0x00, 0x17, 0x17, 0x09, 0x03, 0x13, 0x50});  // the video-mode record
  word(p, 0x829D7B, 0x0000);  // sound data block $10: no music
}

// The work buffers that the resource lists fill in the game: the strip
// frames, the column filler's neighbourhood, the block store and metatile
// set ($7F:C000-$DFFF) and the metatile map ($7F:E000 on), as a pattern.
inline void put_work_buffers(uint8_t *wram) {
  uint8_t *b7f = wram + 0x10000;
  for (int i = 0x2800; i < 0x2A60; i++) b7f[i] = (uint8_t)(i * 7 + 3);
  for (int i = 0x0000; i < 0x2000; i++) b7f[i] = (uint8_t)(i * 5 + 1);
  for (int i = 0xC000; i < 0x10000; i++) b7f[i] = (uint8_t)((i >> 1) * 3 + (i & 1) * 0x40);
  for (int i = 0; i < 0x200; i++) b7f[0xE000 + i] = (uint8_t)((i * 37 + 11) & 0xFF);
}

}  // namespace scene_cart
