// The synthetic cartridge and the match world of object $04A0: the state
// table $84:F938, the animation table $81:D44B (both sets), the quadrant offsets $81:D4B3, the
// repositioning points $81:D4C3, the companion's frame lists $81:D4E3 and
// final frames $81:D50B, the arrival boxes of its selectors in $81:CABF,
// the facing tables of the turn and direction helpers ($81:9629,
// $81:963A), and stand-ins for the cartridge code the object reaches by
// address (each leaves a mark in $1F00-$1F3F): the streaming entries, the
// set-target tails $84:DA0D and $84:DA1E of the behaviour code, the
// companion's placement and tile upload, and the two continuations $84:F956
// and $84:FB48. The arrival box test and the tail $84:DA2B are the
// behaviour package's reading.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/recomp_sprite_animation/anim_cart.h"
#include "tests/support/bytes.h"

namespace obj04_cart {

using PutFn = std::function<void(uint32_t, const std::vector<uint8_t> &)>;
using CoveredFn = std::function<bool(uint32_t)>;

// Marks.
constexpr uint16_t kMarkA = 0x1F00;         // A at the last streaming entry
constexpr uint16_t kMarkY = 0x1F02;         // Y there
constexpr uint16_t kMarkX = 0x1F04;         // X there
constexpr uint16_t kMarkStream = 0x1F10;    // runs of the streaming entries, a word each (kStream order)
constexpr uint16_t kMarkEnded = 0x1F22;     // what $84:E5D1 returns: 0 = the animation ended (Z set)
constexpr uint16_t kMarkTile = 0x1F24;      // A at the last tile upload
constexpr uint16_t kMarkTiles = 0x1F26;     // runs of the tile upload
constexpr uint16_t kMarkF956X = 0x1F28;     // X at $84:F956
constexpr uint16_t kMarkF956 = 0x1F2A;      // runs of $84:F956
constexpr uint16_t kMarkFB48X = 0x1F2C;     // X at $84:FB48
constexpr uint16_t kMarkFB48 = 0x1F2E;      // runs of $84:FB48
constexpr uint16_t kMarkTimerStep = 0x1F30;  // runs of $84:E5D1

// The streaming entries, in the order of their marks.
constexpr uint32_t kStream[] = {0x84E600, 0x84E65A, 0x84E6AC, 0x84E6C2, 0x84E619, 0x84E625, 0x84E641, 0x84E683};
inline uint16_t stream_mark(uint32_t entry) {
  for (int k = 0; k < 8; k++)
    if (kStream[k] == entry) return (uint16_t)(kMarkStream + 2 * k);
  return 0;
}

// Animation entries: set 1 from $81:D44B, set 2 13 entries on.
struct AnimEntry {
  uint16_t word0, word1;
};
constexpr AnimEntry kSet1[5] = {{0x9000, 0xC000}, {0x9100, 0x0010}, {0x1234, 0x0000}, {0x9300, 0x00FF}, {0x9400, 0x00FE}};
constexpr AnimEntry kSet2[5] = {{0xA000, 0xC800}, {0xA100, 0x0020}, {0x2234, 0x0000}, {0xA300, 0x0100}, {0xA400, 0x0001}};

// Quadrant offsets (x, y) and repositioning points by the direction's eighth.
constexpr int16_t kQuadDx[4] = {-0x20, -0x20, 0x20, 0x20};
constexpr int16_t kQuadDy[4] = {0x10, -0x10, 0x10, -0x10};
inline uint16_t view_x(int k) { return (uint16_t)(0x0100 + 0x10 * k); }
inline uint16_t view_y(int k) { return (uint16_t)(0x0080 + 0x08 * k); }

// The companion's lists: facing f's first list at $81:E000 + 12f, the
// second 6 bytes on; list word k = $C000 + $10f + k (second list: + 8).
inline uint16_t list_at(int f) { return (uint16_t)(0xE000 + 12 * f); }
inline uint16_t list_word(int f, int k) { return (uint16_t)(0xC000 + 0x10 * f + k); }
constexpr uint16_t kFinalOther = 0xE240;  // facing 3's final frame word
inline uint16_t final_word(int f) { return f == 3 ? kFinalOther : (uint16_t)(0xE300 + f); }

// The state table $84:F938: the nine handlers.
constexpr uint16_t kHandlers[9] = {0xF94A, 0xF979, 0xF9F7, 0xFA21, 0xFA87, 0xFACF, 0xFB1B, 0xFB31, 0xFB58};

inline void put_tables(const PutFn &put) {
  std::vector<uint8_t> states(18);
  for (int k = 0; k < 9; k++) put16(states.data(), 2 * k, kHandlers[k]);
  put(0x84F938, states);
  std::vector<uint8_t> anim(2 * 0x34, 0);
  for (int k = 0; k < 5; k++) {
    put16(anim.data(), 4 * k, kSet1[k].word0);
    put16(anim.data(), 4 * k + 2, kSet1[k].word1);
    put16(anim.data(), 0x34 + 4 * k, kSet2[k].word0);
    put16(anim.data(), 0x34 + 4 * k + 2, kSet2[k].word1);
  }
  put(0x81D44B, anim);
  // The animation data the native streaming entries read: the frame
  // records and tables, and a record at each address the entries pass.
  anim_cart::put(put);
  for (uint16_t r : {0x9000, 0x9100, 0x9234, 0x9300, 0x9400, 0xA000, 0xA100, 0xA234, 0xA300, 0xA400})
    anim_cart::put_record(put, r);
  std::vector<uint8_t> quad(16), view(32);
  for (int k = 0; k < 4; k++) {
    put16(quad.data(), 4 * k, (uint16_t)kQuadDx[k]);
    put16(quad.data(), 4 * k + 2, (uint16_t)kQuadDy[k]);
  }
  for (int k = 0; k < 8; k++) {
    put16(view.data(), 4 * k, view_x(k));
    put16(view.data(), 4 * k + 2, view_y(k));
  }
  put(0x81D4B3, quad);
  put(0x81D4C3, view);
  std::vector<uint8_t> lists(16), finals(16), words(8 * 12);
  for (int f = 0; f < 8; f++) {
    put16(lists.data(), 2 * f, list_at(f));
    put16(finals.data(), 2 * f, final_word(f));
    for (int k = 0; k < 3; k++) {
      put16(words.data(), 12 * f + 2 * k, list_word(f, k));
      put16(words.data(), 12 * f + 6 + 2 * k, (uint16_t)(list_word(f, k) + 8));
    }
  }
  put(0x81D4E3, lists);
  // The arrival boxes of the selectors $18, $58, $80 and $130 (records $18,
  // $58, $00, $30): inside while the pitch position lies within $10 of the
  // target on both axes.
  for (uint16_t r : {0x00, 0x18, 0x30, 0x58}) put(0x81CABF + r, {0x10, 0x00, 0x20, 0x00, 0x10, 0x00, 0x20, 0x00});
  put(0x81D50B, finals);
  put(0x81E000, words);
  // The turn's sign words ($81:9629 + (wanted - facing) AND 7: negative
  // turns down, for the differences 5-7) and the facing of each direction
  // (the low nibble of $81:963A + direction: direction / 8).
  std::vector<uint8_t> sign(9, 0);
  sign[6] = sign[7] = sign[8] = 0x80;
  put(0x819629, sign);
  std::vector<uint8_t> facing(0x40);
  for (int d = 0; d < 0x40; d++) facing[d] = (uint8_t)(d / 8);
  put(0x81963A, facing);
}

inline void put_stand_ins(const PutFn &put, const CoveredFn &covered) {
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> s = {
      // The set-target tails: LDA #$0018; STA $54; LDA $2A; STA $50; LDA $2C; STA $52; RTS
      {0x84DA0D, {0xA9, 0x18, 0x00, 0x85, 0x54, 0xA5, 0x2A, 0x85, 0x50, 0xA5, 0x2C, 0x85, 0x52, 0x60}},
      // STA $54; LDA $002A,Y; STA $50; LDA $002C,Y; STA $52; RTS
      {0x84DA1E, {0x85, 0x54, 0xB9, 0x2A, 0x00, 0x85, 0x50, 0xB9, 0x2C, 0x00, 0x85, 0x52, 0x60}},
      // STA $54; STX $50; STY $52; RTS
      {0x84DA2B, {0x85, 0x54, 0x86, 0x50, 0x84, 0x52, 0x60}},
      // The companion at the object: $08D8 := $08, $08DC := $0C, $08E0 := 1; RTL
      {0x83F3C1, {0xA5, 0x08, 0x8D, 0xD8, 0x08, 0xA5, 0x0C, 0x8D, 0xDC, 0x08, 0xA9, 0x01, 0x00, 0x8D, 0xE0, 0x08, 0x6B}},
      // The tile upload: STA $1F24; INC $1F26; RTL
      {0x83F3D3, {0x8D, 0x24, 0x1F, 0xEE, 0x26, 0x1F, 0x6B}},
      // The animation's timer step: INC $1F30; LDA $1F22; RTS
      {0x84E5D1, {0xEE, 0x30, 0x1F, 0xAD, 0x22, 0x1F, 0x60}},
      // The continuations: STX $1F28; INC $1F2A; RTS and STX $1F2C; INC $1F2E; RTS
      {0x84F956, {0x8E, 0x28, 0x1F, 0xEE, 0x2A, 0x1F, 0x60}},
      {0x84FB48, {0x8E, 0x2C, 0x1F, 0xEE, 0x2E, 0x1F, 0x60}},
  };
  // The streaming entries: STA $1F00; STY $1F02; STX $1F04; INC the mark; RTS
  for (uint32_t e : kStream) {
    const uint16_t m = stream_mark(e);
    s.push_back({e, {0x8D, 0x00, 0x1F, 0x8C, 0x02, 0x1F, 0x8E, 0x04, 0x1F, 0xEE, (uint8_t)m, (uint8_t)(m >> 8), 0x60}});
  }
  for (const auto &p : s)
    if (!covered(p.first)) put(p.first, p.second);
}

inline void put(const PutFn &put_bytes, const CoveredFn &covered) {
  put_tables(put_bytes);
  put_stand_ins(put_bytes, covered);
}

// The object $04A0 and the words around it.
constexpr uint16_t kObj = 0x04A0;
constexpr uint16_t kPlayer = 0x0800;  // the player page in $00C4

struct World {
  uint16_t state = 1, hold = 0, deferred = 0, frame = 5, timer = 3, facing = 2, target_facing = 4;
  uint16_t pending = 0, flags = 0, selector = 0x0018, direction = 0x20, last_dir = 0x10, step = 2;
  uint16_t x = 0x0100, y = 0x0080, target_x = 0x0180, target_y = 0x0100;
  uint16_t mode_frames = 0x0131, card = 0, c0 = 0, ba = 0, second_set = 0;
  uint16_t ball_px = 0x0300, ball_py = 0x0090, end_line = 0x0F00;
  uint16_t player_x = 0x0120, player_y = 0x00A0;
  uint16_t box = 1;    // 0: the target and the ball's pitch point at the object's pitch position
  uint16_t ended = 1;
  uint16_t e6 = 0, team1_cmd = 0x0000, team2_cmd = 0x4000;
};

inline void put_world(uint8_t *w, const World &wd) {
  const uint16_t o = kObj;
  put16(w, o + 0x02, 0x1111);
  put16(w, o + 0x04, 0x2222);
  put16(w, o + 0x06, 0x8000);
  put16(w, o + 0x08, wd.x);
  put16(w, o + 0x0A, 0x4000);
  put16(w, o + 0x0C, wd.y);
  put16(w, o + 0x14, wd.frame);
  put16(w, o + 0x16, 2);
  put16(w, o + 0x18, 0xC000);
  put16(w, o + 0x1A, wd.step);
  put16(w, o + 0x1C, 0x9000);
  // The upload budget and the queue of the streaming entries.
  put16(w, 0x11E0, 0);
  put16(w, 0x11E2, 3);
  put16(w, 0x14E4, 0);
  put16(w, 0x0048, 0x3200);
  put16(w, o + 0x1E, wd.hold);
  put16(w, o + 0x20, wd.deferred);
  put16(w, o + 0x22, 0x8000);
  put16(w, o + 0x24, 0x0001);
  put16(w, o + 0x26, 0xC000);
  put16(w, o + 0x28, 0xFFFF);
  // The pitch position from x and y with the view origin ($0040, $0020).
  const uint16_t py = (uint16_t)(wd.y + 0x0020), px = (uint16_t)(wd.x + 0x0040 - py);
  put16(w, o + 0x2A, px);
  put16(w, o + 0x2C, py);
  put16(w, o + 0x2E, wd.facing);
  put16(w, o + 0x30, 7);
  put16(w, o + 0x32, wd.state);
  put16(w, o + 0x34, wd.last_dir);
  put16(w, o + 0x36, wd.timer);
  put16(w, o + 0x38, wd.target_facing);
  put16(w, o + 0x3A, wd.pending);
  put16(w, o + 0x3C, list_at(1));
  put16(w, o + 0x3E, wd.flags);
  put16(w, o + 0x50, wd.box ? wd.target_x : px);
  put16(w, o + 0x52, wd.box ? wd.target_y : py);
  put16(w, o + 0x54, wd.selector);
  put16(w, o + 0x58, wd.direction);
  put16(w, o + 0x5A, 0x0010);
  put16(w, 0x0076, wd.mode_frames);
  put16(w, 0x12DE, wd.card);
  put16(w, 0x00C0, wd.c0);
  put16(w, 0x00BA, wd.ba);
  put16(w, 0x00C4, kPlayer);
  put16(w, kPlayer + 0x08, wd.player_x);
  put16(w, kPlayer + 0x0C, wd.player_y);
  put16(w, kPlayer + 0x2A, 0x0420);
  put16(w, kPlayer + 0x2C, 0x0110);
  put16(w, 0xD854, wd.second_set);
  put16(w, 0x042A, wd.box ? wd.ball_px : px);
  put16(w, 0x042C, wd.box ? wd.ball_py : py);
  put16(w, 0x0408, 0x0140);
  put16(w, 0x040C, 0x0060);
  put16(w, 0x12B4, wd.end_line);
  put16(w, 0x0098, 0x0040);
  put16(w, 0x009A, 0x0020);
  put16(w, 0x12A2, 0x0800);
  put16(w, 0x12A4, 0x0300);
  put16(w, 0x12D8, 0x0180);
  put16(w, 0x00E6, wd.e6);
  put16(w, 0x00E8, 0x0000);
  put16(w, 0x0DD0, wd.team1_cmd);
  put16(w, 0x0ED0, wd.team2_cmd);
  for (uint16_t m = 0x1F00; m < 0x1F40; m += 2) put16(w, m, 0);
  put16(w, kMarkEnded, wd.ended);
}

}  // namespace obj04_cart
