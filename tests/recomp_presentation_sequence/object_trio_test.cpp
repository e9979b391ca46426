// The object trio on the canary-WRAM fixture: which table entries the
// three records start from, when each first shows a frame and where its
// graphics go, the palette sequence's first entries, an animation that
// ends at once, and a start delay of 0.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/presentation_sequence/presentation_sequence.h"
#include "tests/recomp_presentation_sequence/presentation_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class ObjectTrioTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    presentation_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    for (uint32_t k = 0x11A0; k < 0x11E0; k++) set8(k, 0);  // the four palette slots free
    set16(0x0048, 0x1C00);                                    // the VRAM queue's write offset
  }
  uint32_t near(RecompFn fn) {
    native(0, 0);
    cpu->pb = 0x8B;
    return call_near(fn);
  }
  void frames(int n) {
    for (int i = 0; i < n; i++) ASSERT_EQ(near(bank_0B_D84C_M0X0), 0u);
  }
};

// Record $0400 takes entry 2, $0440 entry 1, $0480 entry 0, for the start
// delay and the position alike; the attribute words step by $20 from $0180
// with $0800 set; every record starts hidden.
TEST_F(ObjectTrioTest, RecordsStartFromTheEntriesInReverse) {
  ASSERT_EQ(near(bank_0B_D7D0_M0X0), 0u);
  struct Want {
    uint16_t base, delay, x, y, attribute;
  };
  const Want kWant[] = {{0x0400, 5, 0x0030, 0x00B0, 0x0980},
                        {0x0440, 1, 0x0020, 0x00A0, 0x09A0},
                        {0x0480, 2, 0x0010, 0x0090, 0x09C0}};
  for (const Want &r : kWant) {
    SCOPED_TRACE(r.base);
    EXPECT_EQ(w16(r.base + 0x16), r.delay);
    EXPECT_EQ(w16(r.base + 0x08), r.x);
    EXPECT_EQ(w16(r.base + 0x0C), r.y);
    EXPECT_EQ(w16(r.base + 0x02), r.attribute);
    EXPECT_EQ(w16(r.base + 0x00), 0);
    EXPECT_EQ(w16(r.base + 0x1A), 0);
    EXPECT_EQ(w16(r.base + 0x24), 0x0003);
    EXPECT_EQ(w16(r.base + 0x28), 0xFFFF);
  }
  EXPECT_EQ(w16(0x0010), 0xFFFF);
  EXPECT_EQ(w16(0x0012), 0x01E0);
  EXPECT_EQ(w16(0x0556), 4);
  EXPECT_EQ(w16(0x055A), 0);
  EXPECT_EQ(w16(0x11A0), 0x0001);  // the first script ($8669) in the first free slot
}

// A start delay of 1 shows the first frame on the first call, after one
// move; the frame's graphics go to (low byte of +$02) x 16 + $7000.
TEST_F(ObjectTrioTest, FirstFrameShowsWhenTheDelayRunsOut) {
  ASSERT_EQ(near(bank_0B_D7D0_M0X0), 0u);
  const uint16_t queue = w16(0x0048);
  frames(1);
  EXPECT_EQ(w16(0x0440), 0xEE00);
  EXPECT_EQ(w16(0x0448), 0x0020 + 3);
  EXPECT_EQ(w16(0x044C), 0x00A0 - 1);
  EXPECT_EQ(w16(0x0456), 2);  // the entry's duration
  EXPECT_EQ(w16(0x045A), 1);
  EXPECT_EQ(w16(0x0400), 0);
  EXPECT_EQ(w16(0x0480), 0);
  EXPECT_NE(w16(0x0048), queue);  // one entry queued
  frames(1);
  EXPECT_EQ(w16(0x0480), 0xEE00);  // delay 2
  frames(3);
  EXPECT_EQ(w16(0x0400), 0xEE00);  // delay 5
  EXPECT_EQ(w16(0x0440), 0xEE20);  // frame 1 for 2 calls, then frame 2 for 3
  frames(1);
  EXPECT_EQ(w16(0x0440), 0x0000);  // then the end entry hides it
}

// The first script runs 4 frames before the sequence takes entry 1; entry
// 0 of the sequence table is never read.
TEST_F(ObjectTrioTest, PaletteSequenceTakesEntryOneAfterFourFrames) {
  rom_word(0x81F54B, 0x1234);  // entry 0: would start a script if read
  ASSERT_EQ(near(bank_0B_D7D0_M0X0), 0u);
  frames(3);
  EXPECT_EQ(w16(0x055A), 0);
  EXPECT_EQ(w16(0x0556), 1);
  frames(1);
  EXPECT_EQ(w16(0x055A), 1);
  EXPECT_EQ(w16(0x0556), 3);
  frames(3);
  EXPECT_EQ(w16(0x055A), 2);
  EXPECT_EQ(w16(0x0556), 5);
}

// An animation whose entry 1 is $FFFF never shows the record; a start
// delay of 0 wraps the countdown to $FFFF and keeps the record hidden.
TEST_F(ObjectTrioTest, RecordsThatNeverShow) {
  rom_word(0x81F51D + 4, 0xFFFF);
  rom_put(0x81F50E, {0, 1, 0});
  ASSERT_EQ(near(bank_0B_D7D0_M0X0), 0u);
  frames(6);
  for (uint16_t base : {0x0400, 0x0440, 0x0480}) EXPECT_EQ(w16(base), 0) << base;
  EXPECT_EQ(w16(0x0456), 0xFFFB);  // ended on the first call: counting down from 0 since
  EXPECT_EQ(w16(0x045A), 0);
  EXPECT_EQ(w16(0x0416), 0xFFFA);  // delay 0: $FFFF after the first call
  EXPECT_EQ(w16(0x0408), 0x0030 + 6 * 3);
}

}  // namespace
