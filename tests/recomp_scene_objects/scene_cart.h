// The cartridge of the scene object, scroll step and walker tests: the
// animated records' list and tables, the frame and duration lists, the
// three two-entry jump tables of bank $83, the choice screen's records and
// cursor words, the colour blocks and their destinations, the HDMA channel
// bits, the layout tables the video-memory steps read, and stand-ins for
// the routines no reading holds (guarded, so that a reading which holds
// them replaces them).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_flow_choice/choice_cart.h"
#include "tests/recomp_flow_substeps/substeps_cart.h"
#include "tests/support/bytes.h"

namespace scene_cart {

using Covered = std::function<bool(uint32_t)>;

// The animated records: three listed (the list ends with the zero word).
constexpr uint16_t kRecords[3] = {0x04A0, 0x05A0, 0x06A0};
constexpr uint16_t kKinds[3] = {1, 2, 0};
constexpr uint16_t kInitWord04[3] = {0x3004, 0x3104, 0x3204};
constexpr uint16_t kInitWord02[3] = {0x0602, 0x0702, 0x0802};
constexpr uint16_t kInitX[3] = {0x0010, 0x0020, 0x0030};
constexpr uint16_t kInitY[3] = {0x0040, 0x0050, 0x0060};
constexpr uint16_t kInitTimer[3] = {0x0000, 0x0001, 0x0005};
// Frame lists (zero-ended) and the durations of the timed one.
constexpr uint16_t kRateFrames[4] = {0x7101, 0x7102, 0x7103, 0};
constexpr uint16_t kTimedFrames[3] = {0x7201, 0x7202, 0};
constexpr uint16_t kTimedDurations[2] = {0x0002, 0x0000};

// The choice screen: cursor frame, x and colour block by side.
constexpr uint16_t kCursorShown[2] = {0x5A10, 0x5A20};
constexpr uint16_t kCursorX[2] = {0x0070, 0x0090};
constexpr uint16_t kCursorColours[2] = {0xC100, 0xC120};
constexpr uint16_t kScriptColours = 0xA082;
constexpr uint16_t kColourDest14 = 0xC500;
constexpr uint16_t kColourDest0A = 0xC600;
constexpr uint16_t kColourDest08 = 0xC700;
inline uint16_t layout_colours(int l) { return (uint16_t)(0xC200 + 0x20 * l); }

inline void colour_block(const Put &put, uint16_t at, uint8_t seed) {
  std::vector<uint8_t> b = {7, 0x00};
  for (int i = 0; i < 8; i++) b.push_back((uint8_t)(seed + 13 * i));
  put(0x890000u | at, b);
}

// The list and its parallel tables; `count` records listed (0 to 3).
inline void put_list(const Put &put, int count) {
  for (int i = 0; i < 3; i++) {
    word(put, 0x81AA85 + 2 * i, i < count ? kRecords[i] : 0);
    word(put, 0x81AAB1 + 2 * i, kKinds[i]);
    word(put, 0x81AADB + 2 * i, kInitWord04[i]);
    word(put, 0x81AB05 + 2 * i, kInitWord02[i]);
    word(put, 0x81AB2F + 2 * i, kInitX[i]);
    word(put, 0x81AB59 + 2 * i, kInitY[i]);
    word(put, 0x81AB83 + 2 * i, kInitTimer[i]);
  }
  word(put, 0x81AA85 + 2 * 3, 0);
}

// The task offers' entries in bank $A4: the colour task's ($A4:EE2E) and
// the layouts' scripts; both non-zero, so a busy slot is left alone.
constexpr uint16_t kColourTaskEntry = 0xEE2E;

// Routines no reading holds: near ones RTS, long ones RTL; the task-slot
// fill $A4:B7AF is the flow helpers' stand-in, which answers 0 (zero flag
// set) when the slot took the task and 1 when the slot's first word
// ($1E90 for the colour task, $1E70 for the layout's script) is non-zero.
inline void put_stubs(const Put &put, const Covered &covered) {
  for (uint32_t a : {0x83B949u, 0xA4BFF5u, 0x8B85E3u})
    if (!covered(a)) put(a, {0x6B});
  if (!covered(0xA4B7AF)) put(0xA4B7AF, choice_cart::slot_fill());
  word(put, 0xA40000u | kColourTaskEntry, 0x9E2E);
  word(put, 0xA40000u | (uint16_t)(kColourTaskEntry + 2), 0x0444);
  for (int l = 0; l < substeps_cart::kLayouts; l++) {
    word(put, 0xA40000u | substeps_cart::layout_script(l), (uint16_t)(0x9C00 + l));
    word(put, 0xA40000u | (uint16_t)(substeps_cart::layout_script(l) + 2), (uint16_t)(0x0500 + l));
  }
  // The RTL the sound and fade step ends in is the flow's ($83:B858).
  if (!covered(0x83B858)) put(0x83B858, {0x6B});
}

// The frame lists and the three jump tables of the walk.
inline void put_walk_tables(const Put &put) {
  for (int i = 0; i < 4; i++) word(put, 0x81AA69 + 2 * i, kRateFrames[i]);
  for (int i = 0; i < 3; i++) word(put, 0x81AA77 + 2 * i, kTimedFrames[i]);
  for (int i = 0; i < 2; i++) word(put, 0x81AA7F + 2 * i, kTimedDurations[i]);
  word(put, 0x83BD90, 0xBD94);
  word(put, 0x83BD92, 0xBDD7);
  word(put, 0x83BDA3, 0xBDA7);
  word(put, 0x83BDA5, 0xBDAA);
  word(put, 0x83BDE6, 0xBDEA);
  word(put, 0x83BDE8, 0xBDED);
}

// The choice screen's cursor words and colours, the flow scripts' colours,
// their destinations, the HDMA channel bits and the video and window
// records.
inline void put_choice_tables(const Put &put) {
  for (int s = 0; s < 2; s++) {
    word(put, 0x81ABAD + 2 * s, kCursorShown[s]);
    word(put, 0x81ABB5 + 2 * s, kCursorX[s]);
    word(put, 0x81ABB1 + 2 * s, kCursorColours[s]);
    colour_block(put, kCursorColours[s], (uint8_t)(0x20 + s));
  }
  colour_block(put, kScriptColours, 0x40);
  word(put, 0x819176 + 0x14, kColourDest14);
  word(put, 0x819176 + 0x0A, kColourDest0A);
  for (int slot = 0; slot < 20; slot += 2) word(put, 0x818172 + slot, (uint16_t)(1 << (slot / 2 % 8)));
  put(0x818147, {0x11, 0x22, 0x33, 0x44, 0x01, 0x51, 0x52, 0x53});
  put(0x81815C, {0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67});
}

inline void put(const Put &put, const Covered &covered) {
  put_list(put, 3);
  put_walk_tables(put);
  put_choice_tables(put);
  for (int l = 0; l < 8; l++) {
    word(put, 0x81AC3F + 2 * l, layout_colours(l));
    colour_block(put, layout_colours(l), (uint8_t)(0x60 + l));
  }
  word(put, 0x819176 + 0x08, kColourDest08);
  substeps_cart::put_layout_tables(put);
  colours_cart::put(put);  // the home team's colour tables of $A4:BFF5
  put_stubs(put, covered);
}

}  // namespace scene_cart
