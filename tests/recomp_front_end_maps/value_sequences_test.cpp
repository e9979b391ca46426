// The timed value sequences on the canary-WRAM fixture: a list started on a
// record and stepped frame by frame gives the value and the carry of every
// frame (durations 1 and 0, repeat counts 1, 2, endless and 0, a jump, a
// code word as entry 0, the index wrapping after 256 entries); a stopped
// record is left alone, scratch D+$08 included.
#include <string>
#include <vector>

#include "recomp/front_end_mode_screens/front_end_maps.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kRec = 0x0400;
constexpr uint32_t kList = 0x81B000;
constexpr uint32_t kTarget = 0x81B200;

// Entry 0 is always a value and its frames; a later code word carries no
// frame byte.
std::vector<uint8_t> entries(std::initializer_list<uint32_t> words_and_frames) {
  std::vector<uint8_t> v;
  for (uint32_t e : words_and_frames) {
    v.push_back((uint8_t)(e >> 8));
    v.push_back((uint8_t)(e >> 16));
    if (v.size() == 2 || (e >> 8 & 0xFFFF) < 0xFFFE) v.push_back((uint8_t)e);
  }
  return v;
}
// One entry: value word and frames.
constexpr uint32_t E(uint16_t value, uint8_t frames) { return (uint32_t)value << 8 | frames; }
constexpr uint32_t kEnd = 0xFFFF00;

class ValueSequenceTest : public GameFixture {
 protected:
  void list(uint32_t at, uint8_t repeat, std::vector<uint8_t> body) {
    body.insert(body.begin(), repeat);
    rom_put(at, body);
  }
  void start(uint32_t at) {
    native(0, 0);
    cpu->x = kRec;
    cpu->y = (uint16_t)at;
    cpu->flag_c = 1;
    cpu_pack_flags(cpu);
    ASSERT_EQ(call_long(CODE_8A986B_M0X0), 0u);
    EXPECT_EQ(cpu->y, (uint16_t)(at + 1));
    EXPECT_TRUE(cpu->flag_c);  // the caller's carry
  }
  // One frame: "c" carry set, "-" clear, followed by the value in hex.
  std::string step() {
    native(0, 0);
    cpu->x = kRec;
    EXPECT_EQ(call_long(CODE_8A9816_M0X0), 0u);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_FALSE(cpu->flag_m);
    char buf[16];
    snprintf(buf, sizeof buf, "%c%04X", cpu->flag_c ? 'c' : '-', w16(kRec));
    return buf;
  }
  std::string steps(int n) {
    std::string out;
    for (int i = 0; i < n; i++) out += (i ? " " : "") + step();
    return out;
  }
};

TEST_F(ValueSequenceTest, FramesOfAList) {
  struct Row {
    const char *name;
    uint8_t repeat;
    std::vector<uint8_t> body;
    int frames;
    const char *trace;
    uint16_t list_after;  // +$18 after the frames
  };
  const uint16_t running = (uint16_t)(kList + 1);
  const Row rows[] = {
      {"two plays", 2, entries({E(0x1111, 3), E(0x2222, 1), kEnd}), 9,
       "-1111 -1111 c2222 c1111 -1111 -1111 c2222 c2222 -2222", 0},
      {"one play, duration 1", 1, entries({E(0xAAAA, 1), E(0xBBBB, 1), kEnd}), 3, "cBBBB cBBBB -BBBB", 0},
      {"endless $80", 0x80, entries({E(0xAAAA, 1), kEnd}), 4, "cAAAA cAAAA cAAAA cAAAA", running},
      {"endless 0", 0x00, entries({E(0xAAAA, 2), kEnd}), 6, "-AAAA cAAAA -AAAA cAAAA -AAAA cAAAA", running},
      {"jump code as entry 0", 1, entries({E(0xFFFE, 2), E(0x1234, 1), kEnd}), 3, "-FFFE c1234 c1234", 0},
      {"end code as entry 0, reloaded", 2, entries({E(0xFFFF, 1), kEnd}), 3, "cFFFF cFFFF -FFFF", 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    list(kList, r.repeat, r.body);
    start(kList);
    EXPECT_EQ(steps(r.frames), r.trace);
    EXPECT_EQ(w16(kRec + 0x18), r.list_after);
  }
}

TEST_F(ValueSequenceTest, AJumpTakesTheTargetsRepeatByteAndEntryZeroAtOnce) {
  list(kList, 3, entries({E(0x3333, 1), E(0xFFFE, 0)}));
  rom_word(kList + 6, (uint16_t)kTarget);  // the address after the code
  list(kTarget, 1, entries({E(0x4444, 2), kEnd}));
  start(kList);
  EXPECT_EQ(step(), "c4444");
  EXPECT_EQ(w16(kRec + 0x18), (uint16_t)(kTarget + 1));
  EXPECT_EQ(w8(kRec + 0x1C), 1);
  EXPECT_EQ(w8(kRec + 0x1A), 0);
  EXPECT_EQ(w8(kRec + 0x16), 2);
  EXPECT_EQ(steps(3), "-4444 c4444 -4444");  // one play of the target, then stopped
}

TEST_F(ValueSequenceTest, DurationZeroHoldsForTheFullCount) {
  list(kList, 1, entries({E(0x5555, 0), E(0x6666, 1), kEnd}));
  start(kList);
  for (int i = 1; i < 256; i++) ASSERT_EQ(step(), "-5555") << i;
  EXPECT_EQ(step(), "c6666");
}

TEST_F(ValueSequenceTest, IndexWrapsToEntryZeroAfter256Entries) {
  std::vector<uint8_t> body;
  for (int k = 0; k < 256; k++) {
    body.push_back((uint8_t)k);
    body.push_back(0x10);
    body.push_back(1);
  }
  list(kList, 2, body);
  start(kList);
  for (int k = 1; k < 256; k++) {
    ASSERT_EQ(step()[0], 'c') << k;
    ASSERT_EQ(w16(kRec), 0x1000 | k);
  }
  EXPECT_EQ(w16(kRec), 0x10FF);
  EXPECT_EQ(step(), "c1000");  // entry 0 again, without touching the plays
  EXPECT_EQ(w8(kRec + 0x1A), 0);
  EXPECT_EQ(w8(kRec + 0x1C), 2);
}

TEST_F(ValueSequenceTest, StartAndStepWriteOnlyTheSlotAndTheScratchWord) {
  list(kList, 2, entries({E(0x1111, 1), E(0x2222, 1), kEnd}));
  snapshot();
  start(kList);
  EXPECT_EQ(w16(kRec), 0x1111);
  EXPECT_EQ(w8(kRec + 0x16), 1);
  EXPECT_EQ(w16(kRec + 0x18), (uint16_t)(kList + 1));
  EXPECT_EQ(w8(kRec + 0x1A), 0);
  EXPECT_EQ(w8(kRec + 0x1C), 2);
  expect_changes_within(
      {{kRec, kRec + 1}, {kRec + 0x16, kRec + 0x16}, {kRec + 0x18, kRec + 0x1A}, {kRec + 0x1C, kRec + 0x1C}});
  EXPECT_EQ(w8(kRec + 0x17), kCanary);
  EXPECT_EQ(w8(kRec + 0x1B), kCanary);
  EXPECT_EQ(w8(kRec + 0x1D), kCanary);
  step();
  step();
  EXPECT_EQ(w16(0x0008), 0);  // the offset after the end of the list
  expect_changes_within({{0x0008, 0x0009},
                         {kRec, kRec + 1},
                         {kRec + 0x16, kRec + 0x16},
                         {kRec + 0x18, kRec + 0x1A},
                         {kRec + 0x1C, kRec + 0x1C}});
}

TEST_F(ValueSequenceTest, AStoppedRecordIsLeftAlone) {
  set16(kRec + 0x18, 0);
  snapshot();
  native(0, 0);
  cpu->x = kRec;
  cpu->y = 0x7777;
  cpu->a = 0x4321;
  ASSERT_EQ(call_long(CODE_8A9816_M0X0), 0u);
  EXPECT_FALSE(cpu->flag_c);
  EXPECT_EQ(cpu->a, 0x4321);
  EXPECT_EQ(cpu->y, 0);
  expect_changes_within({});
}

TEST_F(ValueSequenceTest, EightBitIndexStoresOneByteOfTheListAddress) {
  // With X = 1 the list address is the byte in Y; STY $18,X writes one
  // byte, the clear at the end of the sequence (M = 0) the whole word.
  const uint8_t l[] = {0x01, 0x11, 0x11, 0x01, 0xFF, 0xFF};
  for (int i = 0; i < 6; i++) set8(0x80 + i, l[i]);
  set16(0x40 + 0x18, 0xEEEE);
  snapshot();
  native(1, 1);
  cpu->x = 0x40;
  cpu->y = 0x80;
  ASSERT_EQ(call_long(CODE_8A986B_M1X1), 0u);
  EXPECT_FALSE(cpu->flag_m);
  EXPECT_EQ(w16(0x40), 0x1111);
  EXPECT_EQ(w16(0x40 + 0x18), 0xEE81);
  native(1, 1);
  cpu->x = 0x40;
  ASSERT_EQ(call_long(CODE_8A9816_M1X1), 0u);
  EXPECT_TRUE(cpu->flag_c);
  EXPECT_FALSE(cpu->flag_m);
  EXPECT_EQ(w16(0x40 + 0x18), 0x0000);
}

}  // namespace
