// The edge cases of the match resume and the save before the replay on the
// canary-WRAM fixture.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/ball_line_and_screens/match_resume.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t kObjectsBack = 0x98F4ED;  // puts the match objects back

class ResumeEdges : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    const uint16_t steps[6] = {0xA547, 0xA561, 0xA56F, 0xA583, 0xA5CA, 0xA5DA};
    for (int i = 0; i < 6; i++) rom_word(0xA4A53B + 2 * i, steps[i]);
  }
  // The match as the pause menu's second choice finds it.
  void match() {
    set16(0x13C0, 0x0420);
    set16(0x13D0, 0x0188);
    set16(0x0406, 0x1111);
    set16(0x0408, 0x0456);
    set16(0x040A, 0x2222);
    set16(0x040C, 0x0234);
    set16(0x040E, 0x3333);
    set16(0x0410, 0x0012);
    set16(0x041C, 0x5503);
    set16(0x1FF9E, 0xFFF0);
    set16(0x1FFA0, 0x0008);
  }
};

// The save copies eight words in order and leaves A = the last; the 8-bit
// save copies their low bytes.
TEST_F(ResumeEdges, SaveCopiesTheEightWords) {
  const uint16_t saved[8] = {0x0420, 0x0188, 0x0456, 0x0234, 0x0012, 0x5503, 0xFFF0, 0x0008};
  match();
  snapshot();
  native(0, 0);
  cpu->x = 0x1234;
  cpu->y = 0x5678;
  EXPECT_EQ(call_long(CODE_A4A60F_M0X0), 0u);
  for (int i = 0; i < 8; i++) EXPECT_EQ(w16(0xD77C + 2 * i), saved[i]) << i;
  EXPECT_EQ(cpu->a, 0x0008);
  EXPECT_EQ(cpu->x, 0x1234);
  EXPECT_EQ(cpu->y, 0x5678);
  expect_changes_within({{0xD77C, 0xD78B}});

  fill(0xD77C, 0xD78B, kCanary);
  snapshot();
  native(1, 1);
  EXPECT_EQ(call_long(CODE_A4A60F_M1X1), 0u);
  for (int i = 0; i < 8; i++) {
    EXPECT_EQ(w8(0xD77C + 2 * i), (uint8_t)saved[i]) << i;
    EXPECT_EQ(w8(0xD77D + 2 * i), kCanary) << i;
  }
}

// Save, a replay that moves the ball and restores the objects with other
// ball words, then the match restore: the ball's integer position, height
// and frame word are the saved ones, written after the objects came back;
// the fraction words stay as the replay left them.
TEST_F(ResumeEdges, RestorePutsTheSavedBallBackAfterTheObjects) {
  match();
  native(0, 0);
  ASSERT_EQ(call_long(CODE_A4A60F_M0X0), 0u);
  // The replay: the ball elsewhere, fraction words changed.
  set16(0x0406, 0x7777);
  set16(0x0408, 0x0100);
  set16(0x040A, 0x6666);
  set16(0x040C, 0x0200);
  set16(0x040E, 0x5555);
  set16(0x0410, 0x0300);
  set16(0x041C, 0x0400);
  set16(0x1FF9E, 0x0010);
  set16(0x1FFA0, 0x0020);
  set16(0x0072, 3);
  int objects_back = 0;
  // The objects' restore is native: its entry block is counted, and the
  // ball words it writes are written there too.
  on_block = [&](uint32_t site) {
    if (site != (kObjectsBack & 0x7FFFFF)) return;
    objects_back++;
    set16(0x0408, 0x0999);
    set16(0x041C, 0x0888);
  };
  stop_at_block(0xFFFFFFFF);
  native(0, 0);
  ASSERT_EQ(call_long(bank_24_A583_M0X0), 0u);
  EXPECT_EQ(objects_back, 1);
  EXPECT_EQ(w16(0x0408), 0x0456);
  EXPECT_EQ(w16(0x040C), 0x0234);
  EXPECT_EQ(w16(0x0410), 0x0012);
  EXPECT_EQ(w16(0x041C), 0x5503);
  EXPECT_EQ(w16(0x1FF9E), 0xFFF0);
  EXPECT_EQ(w16(0x1FFA0), 0x0008);
  EXPECT_EQ(w16(0x0406), 0x7777);
  EXPECT_EQ(w16(0x040A), 0x6666);
  EXPECT_EQ(w16(0x040E), 0x5555);
  EXPECT_EQ(w16(0x0072), 4);
}

// With 8-bit registers the dispatch stores one byte of the entry and jumps
// through the word at $00:0000, whose high byte is the one found there.
TEST_F(ResumeEdges, EightBitDispatchTakesTheHighByteFound) {
  struct Row {
    uint8_t high;
    uint32_t target;
  } rows[] = {{0x12, 0xA41247}, {0xA3, 0xA4A347}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.high);
    set16(0x0072, 0);
    set8(0x0001, r.high);
    bridges.clear();
    native(1, 1);
    cpu->x = 0x33;
    call_long(bank_24_A52B_M1X1);
    EXPECT_EQ(w8(0x0000), 0x47);
    EXPECT_EQ(w8(0x0001), r.high);
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target, r.target);
    EXPECT_EQ(bridges[0].xr, 0x33) << "X kept";
  }
}

}  // namespace
