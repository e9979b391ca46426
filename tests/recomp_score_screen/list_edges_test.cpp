// The score screen's drawing and list steps on the canary-WRAM fixture:
// the goal log's clear and append (full log, bytes of a score of 256 or
// more, the time word); the window table's bands by the ring line and the
// alternation of its buffers; the scroll step's starts, draws and wraps;
// the numbers' digit positions and columns; the option index; the window
// bands' extent; the box texts by the campaign progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "recomp/action_replay/action_replay.h"
#include "tests/recomp_score_screen/score_world.h"
#include "tests/support/game_fixture.h"

namespace {

using score_world::Match;
using score_world::Scroll;

// Runs one routine at a time on fake WRAM and records each block it enters, so tests can check
// both memory and the path taken. The loops call SetUp and TearDown by hand for each row, on top
// of the framework's own calls, so that no row inherits WRAM, queue pointers or hooks from the row
// before.
class ListFixture : public GameFixture {
 protected:
  std::vector<uint32_t> reached;
  void SetUp() override {
    GameFixture::SetUp();
    score_world::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    // Stands in for the hardware divider: the quotient is read at 0x4214 and the remainder at
    // 0x4216, worked out on each read from the last bytes written to 0x4204 to 0x4206. An odd
    // address returns the high byte.
    read_hook = [this](uint16_t addr, uint8_t *value) {
      if (addr < 0x4214 || addr > 0x4217) return false;
      const uint16_t dividend = (uint16_t)(last_write(0x4204, 0) | last_write(0x4205, 0) << 8);
      const uint8_t divisor = last_write(0x4206, 0);
      const uint16_t v = divisor ? (addr >= 0x4216 ? dividend % divisor : dividend / divisor) : 0xFFFF;
      *value = (uint8_t)((addr & 1) ? v >> 8 : v);
      return true;
    };
    reached.clear();
    on_block = [this](uint32_t site) { reached.push_back(site); };
  }
  // near_call must match how the routine returns, since a near return pulls a 16-bit address and a
  // long one also pulls the bank. The stop address 0xFFFFFFFF lies outside the 24-bit address
  // space, so the routine runs through to its return.
  uint32_t run(RecompFn fn, bool near_call, uint16_t a = 0, uint16_t x = 0) {
    native(0, 0);
    cpu->pb = 0x8B;
    cpu->a = a;
    cpu->x = x;
    stop_at_block(0xFFFFFFFF, 1);
    return near_call ? call_near(fn) : call_long(fn);
  }
  bool drew() const { return std::find(reached.begin(), reached.end(), 0x00CDAEu) != reached.end(); }
  // Depends on the data pointer at 0x004A; a pointer at or below 0x3600 gives an empty list.
  std::vector<uint16_t> queued() const {
    std::vector<uint16_t> v;
    for (uint32_t at = 0x3600; at < w16(0x004A); at += 2) v.push_back(w16(at));
    return v;
  }
};

// ---- The goal log --------------------------------------------------------------------------

TEST_F(ListFixture, ClearEmptiesTheLogOnly) {
  Match m;
  m.goals = 9;
  score_world::put_match(wram.data(), m);
  set16(0xD6FE, 0x1111);
  set16(0xD700, 0x2222);
  snapshot();
  ASSERT_EQ(run(CODE_8BA6B2_M0X0, false), 0u);
  // The range is 48 entries of 5 bytes (240) plus the two-byte write offset at 0xD6FC. The words
  // at 0xD6FE and 0xD700 sit between that offset and the goal count at 0xD702, so one long fill
  // would destroy them.
  EXPECT_TRUE(all_bytes(0xD60C, 0xD6FD, 0x00));
  EXPECT_EQ(w16(0xD702), 0);
  EXPECT_EQ(w16(0xD6FE), 0x1111);
  EXPECT_EQ(w16(0xD700), 0x2222);
  // Page 0x0100 is allowed because calls and pushes use the stack there.
  expect_changes_within({{0xD60C, 0xD6FD}, {0xD702, 0xD703}, {0x0100, 0x01FF}});
}

// The entry an append writes, and the full log that takes none.
TEST_F(ListFixture, AppendWritesOneEntryUntilTheLogIsFull) {
  struct Row {
    const char *name;
    uint16_t goals, home, away, a8, clock;
    uint8_t bytes[5];
  };
  // Bytes are the number, the away score, the home score and the time word, low byte first. Home
  // 0x0100 with away 2 gives 0x02 | 0x01 = 0x03, then 0x00. The time word matches $00A8
  // byte-swapped, shifted left by four and ORed with the clock: 0x0123 becomes 0x2301, then
  // 0x3010, and clock 1 makes it 0x3011.
  const Row rows[] = {
      {"first goal", 0, 1, 0, 2, 0x0315, {0x09, 0x00, 0x01, 0x15, 0x23}},
      {"a home score of 256 ORs into the away byte", 4, 0x0100, 0x0002, 1, 0x4500, {0x09, 0x03, 0x00, 0x00, 0x55}},
      {"$00A8 above $00FF loses its high bits", 10, 3, 4, 0x0123, 0x0001, {0x09, 0x04, 0x03, 0x11, 0x30}},
      {"the 48th goal", 47, 5, 5, 2, 0x0000, {0x09, 0x05, 0x05, 0x00, 0x20}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    Match m;
    m.goals = r.goals;
    m.home = r.home;
    m.away = r.away;
    m.a8 = r.a8;
    score_world::put_match(wram.data(), m);
    set16(0x16E8, r.clock);
    set16(0x17C6, 0);  // the scorer: list $7E:3F90, number 9
    set16(0x00A6, 2);
    set16(0x006A, 0x0004);
    // The stored word is 0x0029 but the entry's first byte is expected to be 0x09, so bit 5 must
    // not reach the log.
    set16(0x3F94, 0x0029);
    ASSERT_EQ(run(CODE_8BA6CA_M0X0, false), 0u);
    // With 47 goals logged the entry starts at 0xD6F7 and ends at 0xD6FB, directly below the write
    // offset at 0xD6FC. One more entry would overwrite that offset, hence the limit of 48.
    const uint32_t at = 0xD60C + 5 * r.goals;
    for (int k = 0; k < 5; k++) EXPECT_EQ(w8(at + k), r.bytes[k]) << k;
    EXPECT_EQ(w16(0xD6FC), 5 * (r.goals + 1));
    EXPECT_EQ(w16(0xD702), r.goals + 1);
    TearDown();
  }
  SetUp();
  Match full;
  full.goals = 48;
  score_world::put_match(wram.data(), full);
  snapshot();
  ASSERT_EQ(run(CODE_8BA6CA_M0X0, false), 0u);
  expect_changes_within({{0x0100, 0x01FF}});
  // The refusal has to come before this block is entered, not merely leave the log unchanged.
  EXPECT_TRUE(std::find(reached.begin(), reached.end(), 0x06DCDBu) == reached.end());
}

// ---- The window table ----------------------------------------------------------------------

TEST_F(ListFixture, WindowBandsByTheRingLine) {
  struct Row {
    uint16_t ring;
    uint8_t lines1, lines2;
    uint16_t value1, value2;
  };
  const Row rows[] = {{0x0000, 24, 24, 0x0004, 0x0004}, {0x0030, 24, 24, 0x0034, 0x0034},
                      {0x0031, 47, 1, 0x0035, 0xFFD5}, {0x005F, 1, 47, 0x0063, 0x0003},
                      {0xFFFF, 1, 47, 0x0063, 0x0003}, {0xFFD1, 47, 1, 0x0035, 0xFFD5}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.ring);
    SetUp();
    Scroll s;
    s.ring = r.ring;
    score_world::put_scroll(wram.data(), s);
    set8(0xEF50, 0);
    ASSERT_EQ(run(bank_0B_A71A_M0X0, true), 0u);
    // Each entry is a line count and a 16-bit value, and a zero count ends the table. The first
    // two entries cover the 127 + 36 = 163 lines above the window; the next two must add up to 48,
    // or everything below would shift.
    const uint8_t expect[16] = {0x7F, 0x03, 0x00, 0x24, 0x03, 0x00, r.lines1, (uint8_t)r.value1,
                                (uint8_t)(r.value1 >> 8), r.lines2, (uint8_t)r.value2, (uint8_t)(r.value2 >> 8),
                                0x08, 0x34, 0x00, 0x00};
    for (int k = 0; k < 16; k++) EXPECT_EQ(w8(0xEFC0 + k), expect[k]) << k;
    EXPECT_EQ(w8(0xEF50), 1);
    TearDown();
  }
}

TEST_F(ListFixture, TwoBuildsAfterTheFirstAlternateTheBuffers) {
  // Sets 0xEF50 and 0xEF51 to 1 together. The first build still lands in 0xEFC0, the buffer used
  // when 0xEF50 is 0, so this entry point must reset the selector before building.
  set16(0xEF50, 0x0101);
  ASSERT_EQ(run(bank_0B_A713_M0X0, true), 0u);
  EXPECT_EQ(w8(0xEFC0), 0x7F);
  EXPECT_EQ(w8(0xEFA0), GameFixture::kCanary);
  ASSERT_EQ(run(bank_0B_A71A_M0X0, true), 0u);
  EXPECT_EQ(w8(0xEFA0), 0x7F);
  EXPECT_EQ(w8(0xEF50), 0);
  EXPECT_EQ(w8(0xEF51), 0);
}

// ---- The scroll step -----------------------------------------------------------------------

TEST_F(ListFixture, ScrollStartsByPadsAndBounds) {
  struct Row {
    const char *name;
    uint16_t goals, line, limit, top, pads;
    bool starts, draws;
    uint16_t delta, top_after, entering;
  };
  // An entry is 24 lines high and two fit in the window, so five entries give a limit of 3 * 24 =
  // 72. Scrolling up brings in the row above the new top, scrolling down the row two below it.
  // Nothing is drawn when that row does not exist: -1 going up from entry 1, or 5 in a log whose
  // rows are 0 to 4.
  const Row rows[] = {
      {"two entries: Down does not start", 2, 0, 0, 0, 0x0400, false, false, 0x0002, 0, 0},
      {"two entries: Up does not start", 2, 0, 0, 0, 0x0800, false, false, 0xFFFE, 0, 0},
      {"Up and Down together scroll up", 5, 24, 72, 2, 0x0C00, true, true, 0xFFFE, 1, 0},
      {"Up from entry 1 draws nothing", 5, 24, 72, 1, 0x0800, true, false, 0xFFFE, 0, 0xFFFF},
      {"Down draws the entry two below", 5, 0, 72, 0, 0x0400, true, true, 0x0002, 1, 3},
      {"Down to the last position draws nothing", 5, 48, 72, 2, 0x0400, true, false, 0x0002, 3, 5},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    Match m;
    m.goals = r.goals;
    score_world::put_match(wram.data(), m);
    Scroll s;
    s.line = r.line;
    s.limit = r.limit;
    s.top = r.top;
    // A marker value: the delta is overwritten from the pads even when no scroll starts.
    s.delta = 0x5555;
    score_world::put_scroll(wram.data(), s);
    set16(0x0020, 0);
    set16(0x0022, r.pads);
    set16(0x0024, 0);
    set16(0x0026, 0);
    snapshot();
    ASSERT_EQ(run(bank_0B_A7E3_M0X0, true), 0u);
    EXPECT_EQ(w16(0x19AE), r.delta);
    if (!r.draws) {
      EXPECT_EQ(w16(0x0018), r.pads);  // the drawing uses it as scratch
    }
    EXPECT_EQ(w16(0x19AC), r.starts ? 1 : 0);
    EXPECT_EQ(drew(), r.draws);
    if (r.starts) {
      // Twelve frames of two lines move the list by exactly one entry.
      EXPECT_EQ(w16(0x19B0), 12);
      EXPECT_EQ(w16(0x19B2), r.top_after);
      // $0000 held the entering row; the goal row's drawers (native) use it
      // as scratch after that.
      EXPECT_EQ(w16(0x19A8), r.line);  // the window does not move in this frame
    } else {
      expect_changes_within({{0x19AE, 0x19AF}, {0x0018, 0x0019}, {0x0100, 0x01FF}});
    }
    TearDown();
  }
}

TEST_F(ListFixture, RunningStepsWrapTheRingAndEndAtTheLimit) {
  struct Row {
    uint16_t ring, delta, ring_after;
  };
  // 94 + 2 reaches 96 and wraps to 0. Going up, -47 - 2 = -49 wraps to 47, while -1 - 2 = -3 stays
  // negative, a form the window table also accepts.
  for (const Row &r : {Row{94, 2, 0}, Row{0xFFD1, 0xFFFE, 47}, Row{0xFFFF, 0xFFFE, 0xFFFD}, Row{47, 2, 49}}) {
    SCOPED_TRACE(r.ring);
    SetUp();
    Scroll s;
    s.ring = r.ring;
    s.line = 30;
    s.limit = 72;
    s.active = 1;
    s.delta = r.delta;
    s.frames = 5;
    score_world::put_scroll(wram.data(), s);
    ASSERT_EQ(run(bank_0B_A7E3_M0X0, true), 0u);
    EXPECT_EQ(w16(0x19A6), r.ring_after);
    EXPECT_EQ(w16(0x19A8), (uint16_t)(30 + (int16_t)r.delta));
    EXPECT_EQ(w16(0x19B0), 4);
    TearDown();
  }
  // A step from one entry below the limit: twelve frames, then idle.
  SetUp();
  Match m;
  m.goals = 6;
  score_world::put_match(wram.data(), m);
  Scroll s;
  s.line = 72;
  s.limit = 96;
  s.top = 3;
  score_world::put_scroll(wram.data(), s);
  set16(0x0020, 0x0400);
  for (int k = 0; k < 4; k++) set16(0x0022 + 2 * k, 0);
  // The first call only starts the scroll; the other twelve move 2 lines each, from 72 to 96. Down
  // stays held throughout, so the next call shows that the limit stops a restart, not a released
  // button.
  for (int frame = 0; frame < 13; frame++) ASSERT_EQ(run(bank_0B_A7E3_M0X0, true), 0u);
  EXPECT_EQ(w16(0x19A8), 96);
  EXPECT_EQ(w16(0x19AC), 0);
  ASSERT_EQ(run(bank_0B_A7E3_M0X0, true), 0u);  // at the limit Down starts nothing
  EXPECT_EQ(w16(0x19AC), 0);
}

// ---- Numbers, options, bands, box texts ----------------------------------------------------

// The three positions of a number: glyph v's upper word is $2130 + v.
TEST_F(ListFixture, NumbersDrawThousandsTensAndOnes) {
  struct Row {
    uint16_t packed;
    int digits[3];
  };
  // Digit 10 stands for the blank glyph. The ones digit is drawn even when zero, but a zero in the
  // tens is blank unless a thousands digit precedes it: 0x0105 shows only 5, while 0x1204 shows 1,
  // 0, 4. The hundreds nibble is skipped.
  const Row rows[] = {{0x0000, {10, 10, 0}}, {0x0007, {10, 10, 7}}, {0x0042, {10, 4, 2}},
                      {0x0100, {10, 10, 0}}, {0x0150, {10, 5, 0}},  {0x0123, {10, 2, 3}},
                      {0x0105, {10, 10, 5}}, {0x1204, {1, 0, 4}}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.packed);
    SetUp();
    set16(0x0048, 0x3200);
    set16(0x004A, 0x3600);
    set16(0x001E, r.packed);
    set16(0x001A, 0x0040);
    ASSERT_EQ(run(bank_0B_A656_M0X0, true, 0x58A7), 0u);
    const std::vector<uint16_t> q = queued();
    // Two words per digit: the upper tile and the lower one, 0x20 higher.
    ASSERT_EQ(q.size(), 6u);
    for (int k = 0; k < 3; k++) {
      EXPECT_EQ(q[2 * k], 0x2130 + r.digits[k]) << k;
      EXPECT_EQ(q[2 * k + 1], 0x2150 + r.digits[k]) << k;
      EXPECT_EQ(w16(0x3204 + 10 * k), 0x58E7 + k) << k;  // row 5 + the offset, a column each
      EXPECT_EQ(w8(0x3200 + 10 * k), 0x81) << k;         // vertical runs
    }
    EXPECT_EQ(w16(0x0010), 0x58EA);
    TearDown();
  }
}

// Which team page feeds which column: statistic 0 is +$A2, the scores.
TEST_F(ListFixture, StatisticColumnsFollowTheScreenSides) {
  struct Row {
    uint16_t home_control, away_control;
    int left, right;
  };
  // Bit 15 of home_control alone decides the left column and bit 15 of away_control the right, so
  // equal words show the same page on both sides.
  for (const Row &r : {Row{0x0000, 0x8000, 2, 1}, Row{0x8000, 0x0000, 1, 2}, Row{0x8000, 0x8000, 1, 1},
                       Row{0x0000, 0x0000, 2, 2}}) {
    SCOPED_TRACE(r.home_control * 2 + r.away_control);
    SetUp();
    Match m;
    m.home_control = r.home_control;
    m.away_control = r.away_control;
    score_world::put_match(wram.data(), m);
    set16(0x19A2, 0);
    ASSERT_EQ(run(bank_0B_A5F7_M0X0, true), 0u);
    const std::vector<uint16_t> q = queued();
    ASSERT_EQ(q.size(), 12u);
    // Each number queues six words, so indexes 4 and 10 are the upper halves of the two ones
    // digits.
    EXPECT_EQ(q[4], 0x2130 + r.left);
    EXPECT_EQ(q[10], 0x2130 + r.right);
    EXPECT_EQ(w16(0x3204), 0x58A7);
    EXPECT_EQ(w16(0x3204 + 30), 0x58B5);
    TearDown();
  }
  SetUp();
  // A statistic index of 7 must return without queueing anything; only the stack may change.
  set16(0x19A2, 7);
  set16(0x0048, 0x3200);
  snapshot();
  ASSERT_EQ(run(bank_0B_A5F7_M0X0, true), 0u);
  expect_changes_within({{0x0100, 0x01FF}});
}

TEST_F(ListFixture, OptionIndexPicksTheTableWord) {
  struct Row {
    uint16_t setting, e5c, index;
  };
  // The index is 4 * setting + (e5c & 2), a byte offset to a word. Only bit 1 of e5c counts: 1
  // adds nothing, while 7 and 0xFFFF both add 2.
  for (const Row &r : {Row{0, 0, 0}, Row{2, 2, 10}, Row{1, 1, 4}, Row{1, 0, 4}, Row{0, 7, 2}, Row{2, 0xFFFF, 10}}) {
    SCOPED_TRACE(r.setting * 16 + r.e5c);
    SetUp();
    set16(0x1E4C, r.setting);
    set16(0x1E5C, r.e5c);
    ASSERT_EQ(run(bank_0B_A89C_M0X0, true), 0u);
    EXPECT_EQ(cpu->y, r.index);
    EXPECT_EQ(cpu->a, r.index);
    EXPECT_EQ(w16(0x0000), r.index & 2);
    TearDown();
  }
}

TEST_F(ListFixture, BandTablesFillThirteenBytes) {
  snapshot();
  ASSERT_EQ(run(bank_0B_A8C1_M0X0, true, 0, 0xEF10), 0u);
  // Entries are a line count, a left edge and a right edge. The pair 0xFF, 0x00 has left beyond
  // right, which makes the window empty on those lines.
  const uint8_t upper[13] = {0x04, 0xFF, 0x00, 0x4A, 0x28, 0xD8, 0x4A, 0x28, 0xD8, 0x01, 0xFF, 0x00, 0x00};
  for (int k = 0; k < 13; k++) EXPECT_EQ(w8(0xEF10 + k), upper[k]) << k;
  // The table ends at 0xEF1C, so the bytes from 0xEF1D on must keep their old contents.
  EXPECT_TRUE(unchanged(0xEF1D, 0xEF2F));
  ASSERT_EQ(run(bank_0B_A8F8_M0X0, true, 0, 0xEFF0), 0u);
  const uint8_t list[13] = {0x4E, 0xFF, 0x00, 0x4E, 0xFF, 0x00, 0x40, 0x18, 0xE8, 0x01, 0xFF, 0x00, 0x00};
  for (int k = 0; k < 13; k++) EXPECT_EQ(w8(0xEFF0 + k), list[k]) << k;
  set16(0x0048, 0x3200);
  set16(0x004A, 0x3600);
  ASSERT_EQ(run(bank_0B_A933_M0X0, true), 0u);
  EXPECT_EQ(w16(0x0048), 0x3200 + 20);
  EXPECT_EQ(w16(0x3200 + 8), 4);  // four data bytes each
  EXPECT_EQ(w16(0x3200 + 18), 4);
  const std::vector<uint16_t> q = queued();
  // The first pair is the second with bit 15 set, the vertical flip of a tilemap word, so both
  // marks share the same two tiles.
  EXPECT_EQ(q, (std::vector<uint16_t>{0xA08B, 0xA08C, 0x208B, 0x208C}));
}

// The box steps' text by the progress word, and the arguments of the draw.
TEST_F(ListFixture, BoxTextsByTheProgress) {
  struct Row {
    uint16_t key;
    uint16_t text;
  };
  // Keys from 3 up, compared unsigned, share the last text, so 0xFFFF falls there too.
  for (const Row &r : {Row{0, 0xF000}, Row{1, 0xF010}, Row{2, 0xF020}, Row{3, 0xF030}, Row{0xFFFF, 0xF030}}) {
    SCOPED_TRACE(r.key);
    SetUp();
    ASSERT_EQ(run(bank_0B_A04C_M0X0, true, r.key), 0u);
    EXPECT_EQ(cpu->y, r.text);
    EXPECT_EQ(cpu->a, 0x0202);
    TearDown();
  }
  struct Draw {
    uint16_t progress, text;
  };
  // The key is the progress minus one: progress 1 takes the first text, and progress 0 wraps to
  // 0xFFFF and takes the last.
  for (const Draw &d : {Draw{0, 0xF030}, Draw{1, 0xF000}, Draw{4, 0xF030}}) {
    SCOPED_TRACE(d.progress);
    SetUp();
    set16(0x1652, d.progress);
    CpuState seen{};
    // Replaces the recording hook to copy the registers on entry to the draw, where the run stops;
    // the next SetUp installs the usual hook again.
    on_block = [&](uint32_t site) {
      if (site == 0x058DA4) seen = *cpu;
    };
    native(0, 0);
    cpu->pb = 0x8B;
    stop_at_block(0x058DA4, 1);
    call_near(bank_0B_A040_M0X0);
    EXPECT_EQ(seen.y, d.text);
    EXPECT_EQ(seen.x, 0x0089);
    EXPECT_EQ(seen.a, 0x0202);
    TearDown();
  }
}

}  // namespace
