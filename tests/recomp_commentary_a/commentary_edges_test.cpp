// The edge cases of the event-state reset, the end of a period, the sound
// cues, the timer set-up and the step position, on the canary-WRAM fixture.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/commentary/commentary.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t kSubmitSite = 0x06D4A9;   // the submission's entry site
constexpr uint32_t kQueueEmpty = 0x06D46D;   // the queue emptying's
constexpr uint32_t kSoundQueue = 0x00BF05;  // the native queue's entry site

class CommentaryEdges : public GameFixture {
 protected:
  // The sound commands the native queue $80:BF05 was entered with.
  std::vector<uint16_t> sounds;
  // The words handed to the submission $86:D4A9 (native: counted at its
  // entry block), and whether the queue emptying $86:D46D ran before each.
  std::vector<uint16_t> submitted;
  std::vector<bool> emptied_before;
  // Entries of the native stadium cue $86:DC46.
  int stadium_cue = 0;

  void start(int m, int x) {
    native(m, x);
    bridges.clear();
    sounds.clear();
    submitted.clear();
    emptied_before.clear();
    stadium_cue = 0;
    bool emptied = false;
    on_block = [this, emptied](uint32_t site) mutable {
      if (site == kSoundQueue) sounds.push_back((uint16_t)(cpu->a & (cpu->flag_m ? 0xFF : 0xFFFF)));
      if (site == kQueueEmpty) emptied = true;
      if (site == 0x06DC46) stadium_cue++;
      if (site == kSubmitSite) {
        submitted.push_back(cpu->a);
        emptied_before.push_back(emptied);
      }
    };
    stop_at_block(0xFFFFFFFF, 1);  // arms the site hook
  }
  bool bridged(uint32_t target) const {
    for (const BridgeEvent &b : bridges)
      if (b.target == target) return true;
    return false;
  }
};

// The reset clears the 24 event words, parks $17B8, reloads $17A8, empties
// the queue and starts the pass in state 0 or 3; $17C6 and $17AC stay.
TEST_F(CommentaryEdges, EventResetStartState) {
  const uint16_t cleared[] = {0x14F8, 0x19CE, 0x14FE, 0x1CB0, 0x1CAE, 0x048C, 0x17B4, 0x17B2,
                              0x17B0, 0x14E6, 0x17A0, 0x17C0, 0x17C2, 0x17C4, 0x14D6, 0x16B8,
                              0x17B6, 0x14DA, 0x14DE, 0x17CC, 0x14E8, 0x17C8, 0x1C8E, 0x17A6, 0x17A2};
  struct Row {
    const char *name;
    uint16_t competition, state;
  } rows[] = {{"bit 12 clear", 0xEFFF, 0}, {"bit 12 set", 0x1000, 3}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(0, 0);
    for (uint16_t a : cleared) set16(a, 0x5A5A);
    set16(0x17AA, 0x0009);
    set16(0x17C6, 0x0001);
    set16(0x17AC, 0x0123);
    for (int i = 0; i < 24; i++) set16(0x14A0 + 2 * i, 0x0066);
    set16(0xDE07, r.competition);
    snapshot();
    EXPECT_EQ(call_long(CODE_86D407_M0X0), 0u);
    for (uint16_t a : cleared) EXPECT_EQ(w16(a), 0u) << std::hex << a;
    EXPECT_EQ(w16(0x17AA), r.state);
    EXPECT_EQ(w16(0x17B8), 0xFFFEu);
    EXPECT_EQ(w16(0x17A8), 0x0200u);
    EXPECT_TRUE(all_bytes(0x14A0, 0x14CF, 0x00));
    EXPECT_EQ(w16(0x17C6), 0x0001u);
    EXPECT_EQ(w16(0x17AC), 0x0123u);
    EXPECT_EQ(cpu->x, 0x0030u);
    EXPECT_EQ(cpu->a, 0x0200u);
    expect_changes_within({stack_zone, {0x048C, 0x048D}, {0x14A0, 0x14FF}, {0x16B8, 0x16B9}, {0x1700, 0x17CD},
                           {0x19CE, 0x19CF}, {0x1C8E, 0x1CB1}});
  }
}

// The end of a period: the queue is emptied first, one word submitted, the
// match-over word decided, and the path chosen (the outcome table).
TEST_F(CommentaryEdges, PeriodEndOutcomes) {
  struct Row {
    const char *name;
    uint16_t period, s1, s2, competition, word;
    bool over;
  } rows[] = {
      {"period 0, scores differ", 0, 3, 0, 0x0002, 0x0018, false},
      {"period 2, level", 2, 1, 1, 0x0004, 0x0018, false},
      {"period 3, differ", 3, 1, 2, 0x1000, 0x009F, true},
      {"period 3, level", 3, 2, 2, 0x0004, 0x009F, false},
      {"period 1, differ", 1, 2, 1, 0x1000, 0x009F, true},
      {"period 1, level, bit 12", 1, 0, 0, 0x1002, 0x009F, false},
      {"period 1, level, bit 1", 1, 0, 0, 0x0002, 0x009F, true},
      {"period 1, level, no bit 2", 1, 0, 0, 0x0000, 0x009F, false},
      {"period 1, level, bits 2, 3", 1, 0, 0, 0x000C, 0x009F, false},
      {"period 1, level, bits 2, 4", 1, 0, 0, 0x0014, 0x009F, false},
      {"period 1, level, bit 2", 1, 0, 0, 0x0004, 0x009F, true},
      {"period 5, level, bit 2", 5, 4, 4, 0x0004, 0x009F, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(0, 0);
    set16(0x00A8, r.period);
    set16(0x0DA2, r.s1);
    set16(0x0EA2, r.s2);
    set16(0xDE07, r.competition);
    set16(0x14DE, 0x0005);
    set16(0x17CC, 0x0000);  // the stadium cue then queues nothing
    // An ordinary match type, not at full brightness, neither team
    // computer-controlled: the end-of-match cue is $0B or $0C alone and the
    // result line "Match Draw" or "You Win".
    set16(0x00E8, 0x0000);
    set16(0x1EA0, 0x0000);
    set16(0x0DA4, 0x0000);
    set16(0x0EA4, 0x0000);
    EXPECT_EQ(call_long(CODE_86D53E_M0X0), 0u);
    ASSERT_EQ(submitted.size(), r.over ? 2u : 1u);
    EXPECT_EQ(submitted[0], r.word);
    if (r.over) {
      EXPECT_EQ(submitted[1], r.s1 == r.s2 ? 0x003Fu : 0x003Cu);
    }
    EXPECT_TRUE(emptied_before[0]);
    EXPECT_EQ(w16(0x14DE), r.over ? 1u : 0u);
    EXPECT_EQ(stadium_cue, r.over ? 0 : 1);
    const uint16_t cue = r.s1 >= r.s2 ? 0x000B : 0x000C;
    EXPECT_EQ(sounds, (r.over ? std::vector<uint16_t>{0x004C, cue} : std::vector<uint16_t>{}));
  }
}

// The match start cues: 5 for an ordinary type with bit 12 set, $0A with
// bit 12 clear and $0044 zero.
TEST_F(CommentaryEdges, SoundCues) {
  struct Row {
    const char *name;
    uint16_t type, competition, cue;
    std::vector<uint16_t> want;
  } rows[] = {
      {"type 0, bit 12 set", 0, 0x1000, 0, {0x0005}},
      {"type 0, nothing set", 0, 0x0000, 0, {0x000A}},
      {"type 3, bit 12 set, cue word set", 3, 0x1000, 1, {0x0005}},
      {"type 4, bit 12 set", 4, 0x1000, 0, {}},
      {"type 5, bit 12 clear", 5, 0xEFFF, 0, {0x000A}},
      {"cue word held", 0, 0x0000, 1, {}},
      {"cue word $8000", 0, 0x0000, 0x8000, {}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(0, 0);
    set16(0x00E8, r.type);
    set16(0xDE07, r.competition);
    set16(0x0044, r.cue);
    EXPECT_EQ(call_long(CODE_86D222_M0X0), 0u);
    EXPECT_EQ(sounds, r.want);
  }
}

// The timer set-up reads both tables at twice the situation index through
// the data bank; with an 8-bit index only the low byte of that offset.
TEST_F(CommentaryEdges, TimerSetupTables) {
  struct Row {
    const char *name;
    RecompFn fn;
    int m, x;
    uint16_t situation, elapsed, timer;
  } rows[] = {
      {"situation 0", CODE_86D200_M0X0, 0, 0, 0, 0x0100, 0x0200},
      {"situation 11", CODE_86D200_M0X0, 0, 0, 11, 0x010B, 0x0221},
      {"8-bit index, situation $81", CODE_86D200_M0X1, 0, 1, 0x0081, 0x0101, 0x0203},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(r.m, r.x);
    for (int s = 0; s < 12; s++) {
      rom_word(0x8193DD + 2 * s, (uint16_t)(0x0100 + s));
      rom_word(0x8193F5 + 2 * s, (uint16_t)(0x0200 + 3 * s));
    }
    set16(0xE52A, r.situation);
    snapshot();
    EXPECT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(w16(0x16E8), r.elapsed);
    EXPECT_EQ(w16(0x16EA), r.timer);
  }
}

// The step position: the base point by the row's thresholds, the signed
// offsets, and the carry and stores of a move.
class StepEdges : public CommentaryEdges {
 protected:
  static constexpr uint16_t kObject = 0x0300;
  void object(uint16_t step, uint16_t x, uint16_t y, uint8_t dx, uint8_t dy) {
    start(0, 1);
    cpu->d = kObject;
    rom_put(0x828114 + 2 * 3, {0x20, 0x10});  // row 3: a descending pair
    rom_put(0x828114 + 2 * 2, {0x10, 0x20});  // row 2
    for (int c = 0; c < 3; c++) {
      rom_put(0x879E00 + 2 * c, {(uint8_t)(4 * c), (uint8_t)(4 * c + 2)});
      set16(0x1500 + 4 * c, (uint16_t)(0x1000 * (c + 1)));
      set16(0x1500 + 4 * c + 2, (uint16_t)(0x100 * (c + 1)));
    }
    set16(kObject + 0x06, x);
    set16(kObject + 0x0A, y);
    set16(kObject + 0x14, step);
    set16(0x1564, 2);
    set8((uint16_t)(0x156A + 2 * step), dx);
    set8((uint16_t)(0x156B + 2 * step), dy);
  }
};

TEST_F(StepEdges, ThresholdClasses) {
  struct Row {
    const char *name;
    uint16_t row, value, cls;
  } rows[] = {
      {"equal to byte 0", 2, 0x10, 0}, {"above byte 0", 2, 0x11, 1},     {"equal to byte 1", 2, 0x20, 1},
      {"above both", 2, 0x21, 2},      {"descending, above byte 0", 3, 0x21, 2}, {"descending, low", 3, 0x08, 0},
      {"256: both pass", 2, 0x0100, 2}, {"row 130 reads row 2", 130, 0x11, 1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    object(0, 0, 0, 0, 0);
    set16(0x1564, r.row);
    cpu->a = r.value;
    snapshot();
    EXPECT_EQ(call_long(CODE_86DED8_M0X1), 0u);
    EXPECT_EQ(cpu->a, r.cls);
    EXPECT_EQ(w16(0x152A), r.cls);
    EXPECT_EQ(w16(0x0010), r.value);
    expect_changes_within({stack_zone, {0x0010, 0x0011}, {0x152A, 0x152B}});
  }
}

TEST_F(StepEdges, MovesAndCarry) {
  struct Row {
    const char *name;
    uint16_t step, x, y;
    uint8_t dx, dy;
    bool moved;
    uint16_t want_x, want_y;
  } rows[] = {
      // Step 8: class 0, base ($1000, $0100).
      {"both move", 8, 0, 0, 0x01, 0x02, true, 0x1001, 0x0102},
      {"at the point", 8, 0x0FFF, 0x0080, 0xFF, 0x80, false, 0x0FFF, 0x0080},
      {"only the first differs", 8, 0x0000, 0x017F, 0x80, 0x7F, true, 0x0F80, 0x017F},
      {"only the second differs", 8, 0x1000, 0x0000, 0x00, 0x00, true, 0x1000, 0x0100},
      // Step $30: class 2, base ($3000, $0300).
      {"class 2", 0x30, 0, 0, 0x10, 0xF0, true, 0x3010, 0x02F0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    object(r.step, r.x, r.y, r.dx, r.dy);
    snapshot();
    EXPECT_EQ(call_long(CODE_86DE25_M0X1), 0u);
    EXPECT_EQ(cpu->flag_c != 0, r.moved);
    EXPECT_EQ(w16(kObject + 0x06), r.want_x);
    EXPECT_EQ(w16(kObject + 0x0A), r.want_y);
    EXPECT_EQ(w16(0x0008), r.want_x);  // rewritten also when nothing moved
    if (!r.moved) {
      EXPECT_TRUE(unchanged(kObject, kObject + 0x1F));
    }
  }
}

}  // namespace
