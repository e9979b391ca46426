// The cartridge bytes the ball-line routines' cases read beyond their
// readings: the dispatch table $A4:A36A (entries 1-14, as the ROM holds
// them) and one-byte RTL stand-ins for its targets that no package
// translates ($A4:A388, $A4:A3A0, $A4:A3C9), and a world of two teams on a
// pitch in work RAM.
#pragma once
#include <cstdint>

#include "tests/recomp_pause_scene/pause_cart.h"
#include "tests/recomp_special_panels/panels_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"

namespace ball_lines_cart {

constexpr uint32_t kTableBase = 0xA4A36A;
constexpr uint16_t kEntryReset = 0xA38D;
constexpr uint16_t kEntryA3A0 = 0xA3A0;
constexpr uint16_t kEntryA3C9 = 0xA3C9;
constexpr uint16_t kEntryA388 = 0xA388;

// Entry k (1-14) of the table.
inline uint16_t entry(int k) {
  if (k == 1) return kEntryReset;
  if (k == 14) return kEntryA388;
  if (k >= 7 && k <= 11) return kEntryA3C9;
  return kEntryA3A0;
}

// The resume machine's step table $A4:A53B, in the order of its states.
constexpr uint32_t kStepTable = 0xA4A53B;
constexpr uint16_t kSteps[6] = {0xA547, 0xA561, 0xA56F, 0xA583, 0xA5CA, 0xA5DA};

// The resume steps' callees that no package translates yet: an RTL each,
// the marks' redraw (near) an RTS, where no reading of the program holds
// them.
constexpr uint32_t kResumeLongStubs[] = {0xA48FD9, 0xA48F1F, 0xA48E8C, 0x98F4ED, 0x8BAFBC, 0xA4A696};
constexpr uint32_t kResumeNearStub = 0xA4A766;

template <typename Covered>
inline void put_tables(CartBuilder &cart, Covered covered) {
  for (int k = 1; k <= 14; k++) cart.put(kTableBase + 2 * k, {(uint8_t)entry(k), (uint8_t)(entry(k) >> 8)});
  for (uint16_t t : {kEntryA388, kEntryA3A0, kEntryA3C9}) cart.put(0xA40000u | t, {0x6B});
  for (int i = 0; i < 6; i++) cart.put(kStepTable + 2 * i, {(uint8_t)kSteps[i], (uint8_t)(kSteps[i] >> 8)});
  for (uint32_t a : kResumeLongStubs)
    if (!covered(a)) cart.put(a, {0x6B});
  if (!covered(kResumeNearStub)) cart.put(kResumeNearStub, {0x60});
  // The pause menu's lists and blocks and the marks' tables: the resume
  // redraws the menu and the teams' marks.
  pause_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  // The number panels' digit tables and resource picks: the resume draws
  // the team panel's scores and the row-1 score panel and loads the
  // setting's resource.
  panels_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
}

// ---- The world in work RAM ------------------------------------------------------------------

constexpr uint16_t kTeam1 = 0x0D00;
constexpr uint16_t kTeam2 = 0x0E00;
constexpr uint16_t kLength = 0x0A00, kHalf = 0x0500, kWidth = 0x0600, kCentreY = 0x0300;

// The pitch words of a stadium of length $0A00 and width $0600.
inline void pitch(uint8_t *w) {
  put16(w, 0x12A2, kLength);
  put16(w, 0x12A4, kWidth);
  put16(w, 0x12F2, kHalf);
  put16(w, 0x12D8, kCentreY);
  put16(w, 0x12C6, kCentreY - 0x80);
  put16(w, 0x12C8, kCentreY - 0xC0);
  put16(w, 0x12CA, kCentreY + 0x80);
  put16(w, 0x12CC, kCentreY + 0xC0);
}

// A team page: the direction bit (bit 7 of +$A5), the holds-the-ball bit
// (bit 7 of +$A4) and the first outfield page; the other bits as found.
inline void team(uint8_t *w, uint16_t page, bool far_end, bool holds, uint16_t first) {
  w[page + 0xA5] = (uint8_t)((w[page + 0xA5] & 0x7F) | (far_end ? 0x80 : 0));
  w[page + 0xA4] = (uint8_t)((w[page + 0xA4] & 0x7F) | (holds ? 0x80 : 0));
  put16(w, page + 0xD4, first);
}

// Eleven player pages from `first` - $100: page i active when bit i of
// `active` is set, at x = xs[i].
inline void players(uint8_t *w, uint16_t first, uint16_t active, const uint16_t (&xs)[11]) {
  for (int i = 0; i < 11; i++) {
    const uint16_t page = (uint16_t)(first - 0x100 + 0x100 * i);
    put16(w, page + 0x30, (active >> i & 1) ? (uint16_t)(0x0100 + i) : 0);
    put16(w, page + 0x2A, xs[i]);
  }
}

}  // namespace ball_lines_cart
