// The cartridge of the flow's video-memory steps, sub-steps and team-control
// choice: the sub-step table $83:BA46 as the game holds it, the team sprite
// table $82:F59A, the layout tables and the two alternating sources of bank
// $81, the colour selectors and blocks the sub-steps' colour copies read,
// and stand-ins for the script start $A4:B7AF, the colour tables $A4:BFC7
// and the commentary request $86:D4F3 while no reading holds them (guarded,
// so the real readings replace them). The request's stand-in answers with
// the word at $1FF2 (LDA $1FF2; RTL), so a case chooses accepted or refused;
// the request itself answers by the competition word $7E:DE07 ($0404 with
// table index 1: accepted with no word queued; 0: refused).
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_clock_loads/loads_cart.h"
#include "tests/recomp_commentary_d/commentary_d_cart.h"
#include "tests/recomp_mode7_colours/colours_cart.h"
#include "tests/support/bytes.h"

namespace substeps_cart {

using Covered = std::function<bool(uint32_t)>;

constexpr uint32_t kSubStepTable = 0x83BA46;
constexpr uint16_t kSubSteps[9] = {0xBA58, 0xBADC, 0xBB19, 0xBB44, 0xBB71, 0xBB81, 0xBB92, 0xBB9C, 0xBBA5};
constexpr uint32_t kTeamSprites = 0x82F59A;
inline uint16_t team_sprite(uint16_t t) { return (uint16_t)(0x4100 + 0x13 * t); }

// The layouts: graphics entry (address, bank; layout 3 has bank 0, layout
// 5 address 0), byte count and script head.
constexpr int kLayouts = 8;
inline uint16_t layout_gfx(int l) { return l == 5 ? 0 : (uint16_t)(0x9100 + 0x40 * l); }
inline uint8_t layout_bank(int l) { return l == 3 ? 0 : (uint8_t)(0x88 + l); }
inline uint16_t layout_bytes(int l) { return (uint16_t)(0x0200 + 0x20 * l); }
inline uint16_t layout_script(int l) { return (uint16_t)(0xC800 + 0x10 * l); }
// The two alternating sources: entry 0 at $81:AC09, entry 1 at $81:AC0C.
constexpr uint16_t kAltAddr[2] = {0x9E00, 0x9E20};
constexpr uint8_t kAltBank[2] = {0x9A, 0x9B};
constexpr uint16_t kCommentaryAnswer = 0x1FF2;

// The colour copies of the sub-steps: selectors $2A, $16 (and the choice
// screen's $14), blocks at $89:E360 and $89:A2A0, and both teams' colours.
constexpr uint32_t kColourDestTable = 0x819176;
inline void colour_block(const Put &put, uint16_t at, uint8_t seed) {
  std::vector<uint8_t> b = {7, 0x00};
  for (int i = 0; i < 8; i++) b.push_back((uint8_t)(seed + 13 * i));
  put(0x890000u | at, b);
}

// The layout tables and the two alternating sources of bank $81: what the
// video-memory steps read.
inline void put_layout_tables(const Put &put) {
  for (int l = 0; l < kLayouts; l++) {
    word(put, 0x81AC4F + 3 * l, layout_gfx(l));
    put(0x81AC51 + 3 * l, {layout_bank(l)});
    word(put, 0x81AC67 + 2 * l, layout_bytes(l));
    word(put, 0x81AC0F + 2 * l, layout_script(l));
  }
  for (int e = 0; e < 2; e++) {
    word(put, 0x81AC09 + 3 * e, kAltAddr[e]);
    put(0x81AC0B + 3 * e, {kAltBank[e]});
  }
}

inline void put_tables(const Put &put) {
  for (int k = 0; k < 9; k++) word(put, kSubStepTable + 2 * k, kSubSteps[k]);
  for (uint16_t t = 0; t <= 0x50; t += 2) word(put, kTeamSprites + t, team_sprite(t));
  put_layout_tables(put);
  word(put, kColourDestTable + 0x2A, 0xC240);
  word(put, kColourDestTable + 0x16, 0xC280);
  word(put, kColourDestTable + 0x14, 0xC2C0);
  colour_block(put, 0xE360, 0x31);
  colour_block(put, 0xA2A0, 0x52);
  loads_cart::put_team_colours(put);
  colours_cart::put(put);  // the home team's colour tables of $A4:BFC7
}

inline void put_stand_ins(const Put &put, const Covered &covered) {
  for (uint32_t a : {0xA4B7AFu, 0xA4BFC7u})
    if (!covered(a)) put(a, {0x6B});
  if (!covered(0x86D4F3)) put(0x86D4F3, {0xAD, (uint8_t)kCommentaryAnswer, (uint8_t)(kCommentaryAnswer >> 8), 0x6B});
  // With the request's reading: its table and the queue services it calls.
  if (covered(0x86D4F3)) commentary_d_cart::put(put, covered);
}

inline void put(const Put &p, const Covered &covered) {
  put_tables(p);
  put_stand_ins(p, covered);
}

}  // namespace substeps_cart
