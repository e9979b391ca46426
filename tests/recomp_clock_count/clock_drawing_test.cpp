// The clock's drawing on the canary-WRAM fixture: the eight tile words by
// clock value, through the VRAM transfer queue and into the status tilemap
// copy, what each drawing changes and nothing else, the scratch words it
// leaves, and the 8-bit index and accumulator forms.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/match_clock/clock_count.h"
#include "tests/recomp_clock_count/clock_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using clock_cart::digit_tile;

constexpr uint16_t kEntries = 0x2000;
constexpr uint16_t kData = 0x2400;
constexpr uint32_t kImage = 0x1F280;  // $7F:F280 as a WRAM offset

class ClockDrawingTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    clock_cart::put_tables([this](uint32_t at, uint8_t v) { rom_put(at, {v}); });
  }
  void clock(uint16_t time) {
    set16(kDisplayClock, time);
    set16(kClockRedrawFlag, 2);
    set16(kGaugePending, 7);
    set16(kVramQueueWrite, kEntries);
    set16(kVramQueueData, kData);
  }
  // The eight words the clock shows: upper row, then lower row.
  static std::vector<uint16_t> expected(uint16_t time) {
    const uint16_t attr = time ? 0x2000 : 0x2400;
    const int m = (time >> 8) & 15, t = (time >> 4) & 15, u = time & 15;
    std::vector<uint16_t> out;
    for (int row = 0; row < 2; row++) {
      out.push_back(digit_tile(m, row) | attr);
      out.push_back((row ? 0x80BF : 0x00BF) | attr);
      out.push_back(digit_tile(t, row) | attr);
      out.push_back(digit_tile(u, row) | attr);
    }
    return out;
  }
  std::vector<uint16_t> words(uint32_t upper, uint32_t lower) const {
    std::vector<uint16_t> out;
    for (uint32_t at : {upper, lower})
      for (int k = 0; k < 4; k++) out.push_back(w16(at + 2 * k));
    return out;
  }
};

// Through the queue: two entries of 8 bytes for VRAM $583B and $585B, the
// data pointer 16 bytes on, the redraw flag cleared, gauge_pending one up;
// only the minutes' low digit is drawn and 0:00 takes palette 1.
TEST_F(ClockDrawingTest, QueueDrawingWritesTwoEntriesOfTheClockRows) {
  for (uint16_t time : {0x0512, 0x0000, 0x1059, 0x0959, 0x0001}) {
    SCOPED_TRACE(time);
    clock(time);
    native(0, 0);
    snapshot();
    ASSERT_EQ(call_long(CODE_A492CF_M0X0), 0u);
    EXPECT_EQ(words(kData, kData + 8), expected(time));
    EXPECT_EQ(w16(kVramQueueWrite), kEntries + 20);
    EXPECT_EQ(w16(kVramQueueData), kData + 16);
    for (int e = 0; e < 2; e++) {
      const uint16_t at = kEntries + 10 * e;
      EXPECT_EQ(w16(at + 4), e ? 0x585B : 0x583B);
      EXPECT_EQ(w16(at + 6), kData + 8 * e);
      EXPECT_EQ(w16(at + 8), 8);
    }
    EXPECT_EQ(w16(kClockRedrawFlag), 0);
    EXPECT_EQ(w16(kGaugePending), 8);
    EXPECT_EQ(w16(0x0018), time ? 0x2000 : 0x2400);
    EXPECT_EQ(w16(0x001A), 0x000A);
    EXPECT_EQ(w16(0x001C), 0x80BF);
    expect_changes_within({{0x0018, 0x001D},
                           {0x0048, 0x004B},
                           {kClockRedrawFlag, kClockRedrawFlag + 1},
                           {kGaugePending, kGaugePending + 1},
                           {kEntries, kEntries + 19},
                           {kData, kData + 15}});
  }
}

// Into the status tilemap copy: exactly $7F:F2F6-$7F:F2FD and
// $7F:F336-$7F:F33D and the scratch words; no queue entry, redraw flag or
// gauge_pending change.
TEST_F(ClockDrawingTest, ImageDrawingFillsTheSameCellsInTheCopy) {
  for (uint16_t time : {0x0512, 0x0000, 0x1059}) {
    SCOPED_TRACE(time);
    clock(time);
    native(0, 0);
    snapshot();
    ASSERT_EQ(call_long(CODE_A49344_M0X0), 0u);
    EXPECT_EQ(words(kImage + 0x76, kImage + 0xB6), expected(time));
    expect_changes_within({{0x0018, 0x001D}, {kImage + 0x76, kImage + 0x7D}, {kImage + 0xB6, kImage + 0xBD}});
  }
}

// With 8-bit index registers the attribute test sees the clock's low byte
// (whole minutes read as 0:00), LDY #$583B and #$585B load $3B and $5B and
// clear the interrupt flag, and the data pointer moves as a byte (the queue
// routines, entered with 8-bit index registers, index by low bytes too).
TEST_F(ClockDrawingTest, ByteIndexDrawingReadsTheLowBytesOnly) {
  struct Row {
    uint16_t time, data;
    uint16_t attr;
  };
  for (const Row &r : {Row{0x0500, kData, 0x2400}, Row{0x0512, kData, 0x2000}, Row{0x0433, 0x24FC, 0x2000}}) {
    SCOPED_TRACE(r.time);
    clock(r.time);
    set16(kVramQueueData, r.data);
    set16(kVramQueueWrite, 0x2060);  // the queue's own 8-bit index reads $60
    native(0, 1);
    ASSERT_EQ(call_long(CODE_A492CF_M0X1), 0u);
    EXPECT_EQ(cpu->flag_i, 0);
    EXPECT_EQ(w16(0x0060 + 4), 0x003B);
    EXPECT_EQ(w16(0x006A + 4), 0x005B);
    // The cells go to $7E:00xx by the low byte of the pointer, wrapping.
    const uint8_t low = (uint8_t)r.data;
    const uint16_t cell0 = low;
    EXPECT_EQ(w16(cell0), digit_tile((r.time >> 8) & 15, 0) | r.attr);
    EXPECT_EQ(w8(kVramQueueData), (uint8_t)(low + 16));
    EXPECT_EQ(w8(kVramQueueData + 1), (uint8_t)(r.data >> 8)) << "the pointer's high byte stays";
  }
}

// The 8-bit accumulator forms: $A4:92CF clears the flag's low byte and
// raises gauge_pending's before it hands over at the attribute's
// LDA #$2000; $A4:9344 hands over at its entry; the row writers run to the
// high byte of AND #$00F0.
TEST_F(ClockDrawingTest, ByteAccumulatorFormsHandOverWhereTheBytesPart) {
  struct Row {
    RecompFn fn;
    uint32_t hand_over;
  };
  for (const Row &r : {Row{CODE_A492CF_M1X1, 0x2492D5}, Row{CODE_A49344_M1X1, 0x249344},
                       Row{CODE_A49305_M1X1, 0x24931B}, Row{CODE_A4936C_M1X1, 0x249380}}) {
    SCOPED_TRACE(r.hand_over);
    clock(0x0512);
    set16(0x0018, 0x2000);
    set16(0x001A, 0);
    set16(0x001C, 0x00BF);
    bridges.clear();
    native(1, 1);
    cpu->x = 0x76;
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges.back().kind, 'e');
    EXPECT_EQ(bridges.back().target & 0x7FFFFF, r.hand_over);
    if (r.hand_over == 0x2492D5) {
      EXPECT_EQ(w8(kClockRedrawFlag), 0);
      EXPECT_EQ(w8(kClockRedrawFlag + 1), 0);
      EXPECT_EQ(w16(kGaugePending), 8);
      expect_changes_within({{kClockRedrawFlag, kClockRedrawFlag}, {kGaugePending, kGaugePending}});
    }
    if (r.hand_over == 0x249344) expect_changes_within({});
  }
}

}  // namespace
