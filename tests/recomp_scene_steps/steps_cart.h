// The cartridge of the scene's later steps and the staged scene: the band
// table template $81:B243, the channel-bit word $81:817C, the colour-cycle
// records $81:B2A1, the finale's frame list $81:B1CF and speed table
// $81:B2C5, the colour records of bank $89, the resource lists (lists that
// end at once, with the loader's own tables), the palette scripts (each
// ends at once: operation 17), the stage tables $86:FA56/$86:FA6C with
// their placement lists, and stand-ins for the scene routines of the
// sibling package and the set-ups of bank $8B while no reading holds them
// (guarded, so real readings replace them).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"

namespace steps_cart {

using Covered = std::function<bool(uint32_t)>;

// The band table template: 56 lines of the upper band word, 96 lines of the
// lower band word, one line of 0, end.
inline const std::vector<uint8_t> kHdmaTemplate = {0x38, 0x00, 0x00, 0x60, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};

// The colour-cycle records: offsets 0, 2, 4 (and 20, which the slideshow
// leaves in $19A2) name 4-colour records in bank $89.
constexpr uint16_t kCycleRecord[4] = {0xC100, 0xC108, 0xC110, 0xC118};

// The finale's frame list: `kFrames` records, then the end marker. Frame n
// shows for duration(n) frames; its graphics lie at $7F:8000 + $40n.
constexpr int kFrames = 15;
inline uint8_t duration(int n) { return (uint8_t)(n == 3 ? 3 : 2); }
inline uint16_t frame_word(int n) { return (uint16_t)(0x5000 + 0x0101 * n); }
constexpr uint32_t kFrameList = 0x81B1CF;
// Speed words by frame index - 13; only their low bytes count.
constexpr uint16_t kSpeeds[4] = {0x7F03, 0x0004, 0x8005, 0x0006};

// The stage tables: stage k's word and list. Stage 1 places three pages
// (one of them off the page grid: byte 1 = $20), stage 2's list ends at
// once, stage 3 places one page.
constexpr uint32_t kStageWords = 0x86FA56, kStageLists = 0x86FA6C;
constexpr int kStages = 11;
inline uint16_t stage_word(int k) { return (uint16_t)(0x1230 + 0x0111 * k); }
inline uint16_t stage_list(int k) { return (uint16_t)(0xF000 + 0x40 * k); }

inline void put_tables(const Put &put) {
  put(0x81B243, kHdmaTemplate);
  word(put, 0x81817C, 0x0020);  // the band channel's bit
  for (int k = 0; k < 3; k++) word(put, 0x81B2A1 + 2 * k, kCycleRecord[k]);
  word(put, 0x81B2A1 + 20, kCycleRecord[3]);
  for (int r = 0; r < 4; r++)
    for (int c = 0; c < 4; c++) word(put, 0x890000u | (uint32_t)(kCycleRecord[r] + 2 * c), (uint16_t)(0x0421 * (r + 1) + c));
  for (int n = 0; n < kFrames; n++) {
    const uint32_t at = kFrameList + 6 * (uint32_t)n;
    word(put, at, frame_word(n));
    word(put, at + 2, (uint16_t)(0x8000 + 0x40 * n));
    put(at + 4, {2, duration(n)});
  }
  word(put, kFrameList + 6 * kFrames, 0x8000);
  for (int k = 0; k < 4; k++) word(put, 0x81B2C5 + 2 * k, kSpeeds[k]);
  // The finale's two 16-colour records.
  for (uint32_t rec : {0x89F8E2u, 0x89F902u})
    for (int c = 0; c < 16; c++) word(put, rec + 2 * (uint32_t)c, (uint16_t)(rec + 0x0111 * c));
  // Resource lists that end at once, and the loader's own tables: the two
  // load contexts' direct pages and rings, its payload handlers.
  for (uint32_t a : {0x829BAAu, 0x829BDBu, 0x829CA1u, 0x828BD7u, 0x828C36u}) put(a, {0x80});
  put(0x80BE77, {0x00, 0x01, 0x00, 0x1F});
  put(0x80BE7D, {0x00, 0x20, 0x00, 0x24});
  put(0x80B7E1, {0xE9, 0xB7, 0xF7, 0xB7, 0x02, 0xB8, 0x10, 0xB8});
  // The palette scripts: operation 17 ends each at its first step.
  for (uint32_t a : {0x81880Du, 0x818867u, 0x818881u, 0x81908Eu}) put(a, {0x11, 0x00});
  // The stages.
  for (int k = 0; k < kStages; k++) {
    word(put, kStageWords + 2 * (uint32_t)k, stage_word(k));
    word(put, kStageLists + 2 * (uint32_t)k, stage_list(k));
    put(0x860000u | stage_list(k), {0xFF, 0x00});
  }
  const uint32_t s1 = 0x860000u | stage_list(1);
  put(s1, {0x00, 0x00, 0x00, 0x40, 0x00, 0x60, 0x00});   // page $0500
  put(s1 + 7, {0x03, 0x20, 0x00, 0x80, 0x00, 0x70, 0x00});  // page $0820: byte 1 is no zero
  put(s1 + 14, {0x0A, 0x00, 0x01, 0xC0, 0x00, 0x90, 0x00});  // page $0F00
  put(s1 + 21, {0xFF, 0x00});
  put(0x860000u | stage_list(3), {0x05, 0x00, 0x02, 0x10, 0x01, 0x20, 0x01, 0xFF, 0x00});
}

// Stand-ins: the scene routines of the sibling package return at once
// (near calls: RTS), the set-ups of bank $8B too (RTL).
inline void put_stand_ins(const Put &put, const Covered &covered) {
  for (uint32_t a : {0x83E4EAu, 0x83E617u, 0x83E694u, 0x83E185u, 0x83E07Eu})
    if (!covered(a)) put(a, {0x60});
  for (uint32_t a : {0x8BCFAFu, 0x8BD0FFu})
    if (!covered(a)) put(a, {0x6B});
}

// The palette operation table $80:A476 (44 handler addresses in bank $80),
// which the task runner jumps through when it runs in the interpreter.
inline void put_palette_ops(const Put &put) {
  static const uint16_t ops[44] = {0xA417, 0xA4CE, 0xA51F, 0xA572, 0xA5E1, 0xA6B6, 0xA753, 0xA811, 0xA861,
                                   0xA879, 0xA417, 0xA417, 0xA417, 0xA417, 0xA417, 0xA417, 0xA417, 0xA900,
                                   0xA8FA, 0xA9B4, 0xA9B4, 0xAA88, 0xAAA0, 0xAAAC, 0xAACA, 0xAAD2, 0xAB2B,
                                   0xABEB, 0xADF9, 0xAC8F, 0xAD31, 0xAEC9, 0xAEE2, 0xAEF0, 0xAEEA, 0xAAFA,
                                   0xAB02, 0xAA45, 0xAEFB, 0xAA40, 0xA947, 0xA913, 0xA91E, 0xA932};
  for (int k = 0; k < 44; k++) word(put, 0x80A476 + 2 * (uint32_t)k, ops[k]);
}

inline void put(const Put &p, const Covered &covered) {
  put_tables(p);
  put_stand_ins(p, covered);
}

}  // namespace steps_cart
