// The half-of-pitch test: the sign of pitch x - half length decides, read
// towards the end the side bit names; the answer lands in the carry and in
// bit $0800 of `flags`, and nothing else of the page changes.
#include <gtest/gtest.h>

#include "recomp/object_aiming/aim_point.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kPage = 0x0500;

class HalfPitchTest : public GameFixture {
 protected:
  void page(int m, uint16_t flags, uint16_t px, uint16_t half_length) {
    native(m, m);
    cpu->d = kPage;
    set16(kPage + 0x6E, flags);
    set16(kPage + 0x2A, px);
    set16(0x12F2, half_length);
    snapshot();
    bridges.clear();
  }
};

TEST_F(HalfPitchTest, AnswerAndFlagBit) {
  struct Row {
    const char *name;
    uint16_t flags, px, half_length;
    bool yes;
  } rows[] = {
      {"side clear, beyond the half", 0x0000, 0x0500, 0x0400, true},
      {"side clear, on the half line", 0x0000, 0x0400, 0x0400, true},
      {"side clear, one below", 0x0000, 0x03FF, 0x0400, false},
      {"side clear, stale bit cleared", 0x0800, 0x0100, 0x0400, false},
      {"side set, below the half", 0x0001, 0x03FF, 0x0400, true},
      {"side set, on the half line", 0x0001, 0x0400, 0x0400, false},
      {"side set, stale bit kept", 0x0801, 0x0000, 0x0400, true},
      {"side set, $9000 counts as below $0100", 0x0001, 0x9000, 0x0100, true},
      {"side clear, $9000 counts as below $0100", 0x0000, 0x9000, 0x0100, false},
      {"other flag bits stay", 0xF7FE, 0x0600, 0x0400, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page(0, r.flags, r.px, r.half_length);
    EXPECT_EQ(call_near(CODE_80E770_M0X0), 0u);
    EXPECT_EQ(cpu->flag_c != 0, r.yes);
    const uint16_t want = (uint16_t)((r.flags & ~0x0800) | (r.yes ? 0x0800 : 0));
    EXPECT_EQ(w16(kPage + 0x6E), want);
    EXPECT_EQ(cpu->a, r.yes ? 0x0800 : r.px);
    EXPECT_TRUE(bridges.empty());
    expect_changes_within({stack_zone, {kPage + 0x6E, kPage + 0x6F}});
  }
}

// With 8-bit registers the immediate $0800 reads as LDA #$00 and PHP: no bit
// of `flags` changes, the byte comparison decides the path, and the RTS
// finds one status byte (answer 0) or two (answer 1) above the return
// address, so it leaves elsewhere than to the caller.
TEST_F(HalfPitchTest, ByteFormPushesStatusBytes) {
  struct Row {
    const char *name;
    uint16_t flags, px, half_length;
    int pushed;
  } rows[] = {
      {"side clear, byte difference negative", 0x0800, 0x0480, 0x0400, 1},
      {"side clear, byte difference positive", 0x0000, 0x0470, 0x0400, 2},
      {"side set, byte difference negative", 0x0001, 0x0480, 0x0400, 2},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    page(1, r.flags, r.px, r.half_length);
    const uint32_t code = call_near(CODE_80E770_M1X1);
    EXPECT_EQ(w16(kPage + 0x6E), r.flags);
    // The return does not reach the caller's return point $80:9003.
    ASSERT_FALSE(bridges.empty()) << code;
    const uint32_t target = bridges.back().target & 0x7FFFFF;
    EXPECT_NE(target, 0x009003u);
    // The status bytes stand at $01AD (and $01AC) below the return address.
    const uint8_t p1 = w8(0x01AD);
    EXPECT_EQ(p1 & 0x32, 0x32);  // M, X and Z (LDA #$00) set
    if (r.pushed == 1) {
      EXPECT_EQ(target, (uint32_t)(uint16_t)((w8(0x01AE) << 8 | p1) + 1));
    } else {
      EXPECT_EQ(target, (uint32_t)(uint16_t)((p1 << 8 | w8(0x01AC)) + 1));
    }
  }
}

}  // namespace
