// The cartridge of the scene step's tests: the eight layout tables and the
// start-position table of bank $81 with values of a plausible stadium world
// (four pages across, three down), a follow-target step in place of the
// cartridge's own (its bytes are the game's and not ours to have), and
// stand-ins for the scroll and strip steps and the view-side update where
// no reading of this program or of its neighbours holds their bytes.
//
// The follow-target step: the follow target is the background point in the
// words $1F40/$1F42; it stores the target relative to the scroll position
// in $7F:FFA6/$7F:FFA8, then sets the horizontal dead zone to [w, w + $40)
// from the word w at $0B:82B1, the word a stadium profile patches (the
// operand of LDA # at $0B:82B0).
//
// Plain C++ (no test framework): the benchmark uses it too.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"

namespace scene_cart {

constexpr uint16_t kTargetX = 0x1F40;
constexpr uint16_t kTargetY = 0x1F42;
constexpr uint32_t kDeadZoneWord = 0x8B82B1;
constexpr uint16_t kDeadZoneDefault = 0x0060;
constexpr uint16_t kDeadZoneWidth = 0x0040;

// The tables in the order of the cartridge ($81:EDED + 22 x n).
enum LayoutTable { kMinY, kMaxY, kLeftShear, kMaxXCap, kRightShear, kPageDownStep, kPageRowStride, kBallWord };
constexpr uint32_t kLayoutTables = 0x81EDED;
constexpr uint32_t kStartTable = 0x81EF21;

// A layout's entry of table `t` (layouts 0-10). The world of every layout is
// four 256-pixel pages across (stride $100) and three down; layouts 8-10
// are the other scenes.
inline uint16_t layout_word(int t, int layout) {
  switch (t) {
    case kMinY: return (uint16_t)(0x0040 + 4 * layout);
    case kMaxY: return (uint16_t)(0x0180 + 8 * layout);
    case kLeftShear: return (uint16_t)(0x0100 + 2 * layout);
    case kMaxXCap: return (uint16_t)(0x0260 - 4 * layout);
    case kRightShear: return (uint16_t)(0x0200 + 6 * layout);
    case kPageDownStep: return 0x00C0;
    case kPageRowStride: return 0x0100;
    default: return (uint16_t)(0x1234 + 0x0101 * layout);
  }
}
// The layout's start point: x, y.
inline uint16_t start_x(int layout) { return (uint16_t)(0x0130 + 0x10 * layout); }
inline uint16_t start_y(int layout) { return (uint16_t)(0x0100 + 0x08 * layout); }

inline void put_words(CartBuilder &cart, uint32_t at, const std::vector<uint16_t> &words) {
  for (size_t k = 0; k < words.size(); k++) cart.put(at + 2 * (uint32_t)k, le16(words[k]).data(), 2);
}

inline void put_layout_tables(CartBuilder &cart) {
  for (int t = 0; t < 8; t++) {
    std::vector<uint16_t> column;
    for (int layout = 0; layout <= 10; layout++) column.push_back(layout_word(t, layout));
    put_words(cart, kLayoutTables + 22 * (uint32_t)t, column);
  }
  std::vector<uint16_t> starts;
  for (int layout = 0; layout <= 10; layout++) {
    starts.push_back(start_x(layout));
    starts.push_back(start_y(layout));
  }
  put_words(cart, kStartTable, starts);
}

// The follow-target step at $0B:81BA (see above), with the dead zone's
// left edge `dead_left` at $0B:82B1.
inline void put_follow_step(CartBuilder &cart, uint16_t dead_left = kDeadZoneDefault) {
  cart.put(0x8B81BA, {
                         0xAD, 0x40, 0x1F,        // LDA $1F40: the target x
                         0x38,                    // SEC
                         0xEF, 0x98, 0xFF, 0x7F,  // SBC $7F:FF98
                         0x8F, 0xA6, 0xFF, 0x7F,  // STA $7F:FFA6
                         0xAD, 0x42, 0x1F,        // LDA $1F42: the target y
                         0x38,                    // SEC
                         0xEF, 0x9A, 0xFF, 0x7F,  // SBC $7F:FF9A
                         0x8F, 0xA8, 0xFF, 0x7F,  // STA $7F:FFA8
                         0x4C, 0xB0, 0x82,        // JMP $82B0
                     });
  cart.put(0x8B82B0, {
                         0xA9, (uint8_t)dead_left, (uint8_t)(dead_left >> 8),  // LDA #w: the patched word
                         0x8F, 0xAA, 0xFF, 0x7F,                               // STA $7F:FFAA
                         0x18,                                                 // CLC
                         0x69, (uint8_t)kDeadZoneWidth, 0x00,                  // ADC #$0040
                         0x8F, 0xAC, 0xFF, 0x7F,                               // STA $7F:FFAC
                         0x60,                                                 // RTS
                     });
}

// Stand-ins (data bank $7F) where `covered` says no reading holds bytes:
// the scroll steps commit their step unchanged (position, committed step,
// accumulator, negated step in $00A0/$00A2), the strip steps only move the
// accumulator back by a tile, the view-side update returns.
inline void put_stand_ins(CartBuilder &cart, const std::function<bool(uint32_t)> &covered) {
  // A scroll step's commit: position word p, committed-step word c,
  // accumulator q, low-WRAM offset o.
  auto commit = [](uint8_t p, uint8_t c, uint8_t q, uint8_t o) {
    return std::vector<uint8_t>{0xAA,                    // TAX
                                0x18, 0x6D, p,    0xFF,  // CLC; ADC p
                                0x8D, p,    0xFF,        // STA p
                                0x8A, 0x8D, c,    0xFF,  // TXA; STA c
                                0x18, 0x6D, q,    0xFF,  // CLC; ADC q
                                0x8D, q,    0xFF,        // STA q
                                0x8A, 0x49, 0xFF, 0xFF,  // TXA; EOR #$FFFF
                                0x1A,                    // INC A
                                0x8F, o,    0x00, 0x00,  // STA $00:00o
                                0x60};                   // RTS
  };
  // A strip step's accumulator move: ADC (+8) or SBC (-8) on q.
  auto strip = [](uint8_t q, bool up) {
    return std::vector<uint8_t>{
        0xAD, q, 0xFF, (uint8_t)(up ? 0x18 : 0x38), (uint8_t)(up ? 0x69 : 0xE9), 0x08, 0x00, 0x8D, q, 0xFF, 0x60};
  };
  const std::vector<uint8_t> vertical = commit(0x9A, 0xDE, 0x9E, 0xA2);
  const std::vector<uint8_t> horizontal = commit(0x98, 0xDC, 0xA0, 0xA0);
  cart.put(0x8BF100, vertical.data(), vertical.size());
  cart.put(0x8BF140, horizontal.data(), horizontal.size());
  const struct {
    uint32_t at;
    std::vector<uint8_t> body;
  } strips[] = {{0x8BF180, strip(0x9E, true)},
                {0x8BF190, strip(0x9E, false)},
                {0x8BF1A0, strip(0xA0, true)},
                {0x8BF1B0, strip(0xA0, false)}};
  for (const auto &s : strips) cart.put(s.at, s.body.data(), s.body.size());
  const struct {
    uint32_t entry;
    uint16_t body;
  } jumps[] = {{0x8B82E3, 0xF100}, {0x8B82E9, 0xF100}, {0x8B82FD, 0xF100}, {0x8B8333, 0xF140}, {0x8B8339, 0xF140},
               {0x8B8458, 0xF180}, {0x8B84A6, 0xF190}, {0x8B84F4, 0xF1A0}, {0x8B853F, 0xF1B0}};
  for (const auto &j : jumps)
    if (!covered(j.entry)) cart.put(j.entry, {0x4C, (uint8_t)j.body, (uint8_t)(j.body >> 8)});  // JMP body
  if (!covered(0xA499F5)) cart.put(0xA499F5, {0x6B});                                           // RTL
}

// All of it.
inline void put(CartBuilder &cart, const std::function<bool(uint32_t)> &covered) {
  put_layout_tables(cart);
  put_follow_step(cart);
  put_stand_ins(cart, covered);
}

}  // namespace scene_cart
