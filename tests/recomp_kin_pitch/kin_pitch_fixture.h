// The canary-WRAM fixture of the pitch-entry tests: the cartridge tables of
// kin_pitch_cart.h, a pitch of 1024 x 640 units with its halves and a view
// origin, and an object page at D.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "recomp/dispatch_table.h"
#include "recomp/kinematics/kin_pitch.h"
#include "tests/recomp_kin_pitch/kin_pitch_cart.h"
#include "tests/support/game_fixture.h"

namespace kin_pitch_test {

constexpr uint16_t kPage = 0x0700;
constexpr uint16_t kLength = 0x0400, kWidth = 0x0280;
constexpr uint16_t kHalfLength = 0x0200, kHalfWidth = 0x0140;
constexpr uint16_t kOriginX = 0x0123, kOriginY = 0x0050;

// True when the game table holds a native variant of the routine at
// `address` (bank $80, bit 23 clear) for the widths m, x.
inline bool has_native(uint32_t address, int m, int x) {
  uint32_t count = 0;
  const DispatchEntry *table = recomp_game_table(&count);
  for (uint32_t i = 0; i < count; i++)
    if (table[i].address == (address & 0x7FFFFF)) return table[i].variants[m * 2 + x] != nullptr;
  return false;
}

class KinPitchFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    kin_pitch_cart::put_all([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }

  // Native registers with D = the object page and the pitch words set.
  void enter(int m, int x, uint16_t page = kPage) {
    native(m, x);
    bridges.clear();
    cpu->d = page;
    set16(0x12A2, kLength);
    set16(0x12A4, kWidth);
    set16(0x12F2, kHalfLength);
    set16(0x12D8, kHalfWidth);
    set16(0x0098, kOriginX);
    set16(0x009A, kOriginY);
  }
  uint16_t f16(uint8_t off) const { return w16((uint16_t)(cpu->d + off)); }
  uint8_t f8(uint8_t off) const { return w8((uint16_t)(cpu->d + off)); }
  void setf16(uint8_t off, uint16_t v) { set16((uint16_t)(kPage + off), v); }
  void setf8(uint8_t off, uint8_t v) { set8((uint16_t)(kPage + off), v); }

  // The one hand-over the routine made, at `pc`.
  void expect_hand_over(uint32_t pc) const {
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, pc & 0x7FFFFF);
  }
};

}  // namespace kin_pitch_test
