// The player pages from the line-ups on the canary-WRAM fixture: which
// fields a page takes from its squad record and which it takes always, the
// ratings after the condition step, the goalkeepers' tile words and slot
// bytes, the control bit, and where the 8-bit entries hand over.
#include <gtest/gtest.h>

#include <set>

#include "recomp/match_setup/setup_pages.h"
#include "tests/recomp_setup_pages/pages_scene.h"
#include "tests/recomp_setup_pages/squad_callees.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace pages_scene;

// The page of slot i of team t (0 or 1).
uint32_t page(int t, int i) { return (t ? 0x1000u : 0x0500u) + 0x100u * (uint32_t)i; }

class PagesEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    squad_callees::install(callee_effect);
  }

  // The squads, line-ups and team words of pages_scene over the canary.
  void page_scene() {
    native(0, 0);
    scene(wram.data());
    teams(wram.data());
  }

  void run_pages() {
    snapshot();
    ASSERT_EQ(call_long(CODE_83C94F_M0X0), 0u);
    EXPECT_EQ(cpu->d, 0x0000);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
  }
};

// A page in play takes its ratings, looks and position code from the squad
// record its line-up byte names, and its slot and team words always.
TEST_F(PagesEdgesTest, FieldsFromTheSquadRecord) {
  struct Row {
    int team, slot, roster;
  };
  const Row rows[] = {{0, 1, 1}, {0, 7, 14}, {0, 10, 19}, {1, 3, 3}, {1, 9, 0}};
  page_scene();
  for (const Row &r : rows) wram[(r.team ? kLive2 : kLive1) + (uint32_t)r.slot] = (uint8_t)r.roster;
  run_pages();
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "team " << r.team + 1 << " slot " << r.slot);
    const uint8_t *rec = wram.data() + record(r.team, r.roster);
    const uint32_t p = page(r.team, r.slot);
    const uint8_t condition = rec[8];
    uint8_t speed = rec[0] & 0x0F, inverse = (uint8_t)(9 - (rec[0] >> 4));
    if (condition < 2) {  // the condition step: 4 for 0, 2 for 1
      const int step = condition ? 2 : 4;
      speed = (uint8_t)(speed < step ? 0 : speed - step);
      inverse = (uint8_t)(inverse + step > 9 ? 9 : inverse + step);
    }
    EXPECT_EQ(w8(p + 0x62), speed);
    EXPECT_EQ(w8(p + 0x66), inverse);
    EXPECT_EQ(w8(p + 0x67), rec[2] >> 4);
    EXPECT_EQ(w8(p + 0x56), (uint8_t)(rec[5] << 1));
    EXPECT_EQ(w8(p + 0x57), r.team ? 0x22 : 0x0C);
    EXPECT_EQ(w8(p + 0x30), rec[4] >> 4);
    EXPECT_EQ(w16(p + 0x02), (uint16_t)(((r.team ? 0x0208 : 0x0000) + 0x20 * r.slot + (rec[6] >> 4) * 0x0400)));
    EXPECT_EQ(w16(p + 0x68), r.slot);
    EXPECT_EQ(w16(p + 0x9A), r.team ? 0x0E00 : 0x0D00);
    EXPECT_EQ(w16(p + 0x88), r.team ? 0x0D00 : 0x0E00);
  }
}

// A flagged line-up byte, and a record whose byte 7 has bit 7 or bit 3
// set, leave every rating field as it was; only the fields written always
// change. Other bits of byte 7 do not count.
TEST_F(PagesEdgesTest, FlaggedSlotsAndRecordsOutOfPlay) {
  struct Row {
    const char *what;
    uint8_t lineup, byte7;
    bool taken;
  };
  const Row rows[] = {
      {"line-up bit 5", 0x24, 0x00, false}, {"byte 7 = $08", 0x04, 0x08, false},
      {"byte 7 = $80", 0x04, 0x80, false},  {"byte 7 = $88", 0x04, 0x88, false},
      {"byte 7 = $77", 0x04, 0x77, true},   {"line-up $3F: bit 5 with roster 31", 0x3F, 0x00, false},
  };
  const std::set<uint32_t> always = {0x02, 0x03, 0x68, 0x69, 0x9A, 0x9B, 0x88, 0x89, 0x6E, 0x6F};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    page_scene();
    wram[kLive1 + 6] = r.lineup;
    wram[record(0, 4) + 7] = r.byte7;
    wram[record(0, 4) + 8] = 0;  // a condition that would change the ratings
    run_pages();
    bool rating_changed = false;
    for (const WramChange &c : changes()) {
      if (c.offset < page(0, 6) || c.offset > page(0, 6) + 0xFF) continue;
      if (!always.count(c.offset & 0xFF)) rating_changed = true;
    }
    EXPECT_EQ(rating_changed, r.taken);
    EXPECT_EQ(w16(page(0, 6) + 0x68), 6);
    EXPECT_EQ(w16(page(0, 6) + 0x9A), 0x0D00);
  }
}

// A team whose eleven line-up bytes all have bit 5 set: each page takes
// only +$02, +$68, +$9A, +$88 and +$6E.
TEST_F(PagesEdgesTest, AllSlotsFlagged) {
  page_scene();
  for (int i = 0; i < 11; i++) wram[kLive2 + (uint32_t)i] = (uint8_t)(0x20 | i);
  run_pages();
  const std::set<uint32_t> allowed = {0x02, 0x03, 0x68, 0x69, 0x9A, 0x9B, 0x88, 0x89, 0x6E, 0x6F};
  for (const WramChange &c : changes()) {
    if (c.offset >= page(1, 0) && c.offset < page(1, 11)) {
      EXPECT_TRUE(allowed.count(c.offset & 0xFF)) << std::hex << c.offset;
    }
  }
  for (int i = 0; i < 11; i++) EXPECT_EQ(w16(page(1, i) + 0x68), i);
}

// The ratings after the condition step for squad byte 0 and the condition.
TEST_F(PagesEdgesTest, ConditionStepOnThePage) {
  struct Row {
    const char *what;
    uint8_t byte0, condition, speed, inverse;
  };
  const Row rows[] = {
      {"condition 0, byte 0 = $32: 2 - 4 clamps to 0, 10 to 9", 0x32, 0, 0, 9},
      {"condition 1, byte 0 = $32", 0x32, 1, 0, 8},
      {"condition 2, byte 0 = $32: unchanged", 0x32, 2, 2, 6},
      {"condition 7, byte 0 = $09", 0x09, 7, 9, 9},
      {"condition 0, byte 0 = $09: room both ways", 0x09, 0, 5, 9},
      {"condition $42: step $80", 0x95, 0x42, 0, 9},
      {"byte 0 = $F7: inverse 9 - 15 wraps", 0xF7, 5, 7, 0xFA},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    page_scene();
    wram[kLive2 + 4] = 12;
    wram[record(1, 12) + 0] = r.byte0;
    wram[record(1, 12) + 8] = r.condition;
    run_pages();
    EXPECT_EQ(w8(page(1, 4) + 0x62), r.speed);
    EXPECT_EQ(w8(page(1, 4) + 0x66), r.inverse);
  }
}

// The goalkeepers' pages never take the slot byte and end with the tile
// words $0800 and $0A08 whatever their skin tone; the other slots OR in
// the byte at $7E:D40F + i (team 1) or $7E:D423 + i (team 2). Before the
// skin tone, the tile words run $0000 + $20 i and $0208 + $20 i.
TEST_F(PagesEdgesTest, GoalkeepersTileWordsAndSlotBytes) {
  page_scene();
  for (int t = 0; t < 2; t++)
    for (int r = 0; r < 20; r++) wram[record(t, r) + 6] &= 0x0F;  // skin tone 0
  wram[record(0, 0) + 6] = 0xF0;                                  // but the keepers'
  wram[record(1, 0) + 6] = 0x50;
  for (int t = 0; t < 2; t++)
    for (int i = 0; i < 11; i++) set8(page(t, i) + 0x9F, 0x00);
  run_pages();
  EXPECT_EQ(w16(0x0502), 0x0800);
  EXPECT_EQ(w16(0x1002), 0x0A08);
  EXPECT_EQ(w8(0x059F), 0x00);
  EXPECT_EQ(w8(0x109F), 0x00);
  for (int i = 1; i < 11; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w16(page(0, i) + 0x02), 0x0000 + 0x20 * i);
    EXPECT_EQ(w16(page(1, i) + 0x02), 0x0208 + 0x20 * i);
    EXPECT_EQ(w8(page(0, i) + 0x9F), w8(0xD40F + (uint32_t)i));
    EXPECT_EQ(w8(page(1, i) + 0x9F), w8(0xD423 + (uint32_t)i));
  }
}

// Bit 15 of a team's control word sets bit 0 of +$6E on all its eleven
// pages; a clear bit 15 leaves +$6E as it was.
TEST_F(PagesEdgesTest, ControlBitIntoFlags) {
  struct Row {
    uint16_t control1, control2;
  };
  for (const Row &r : {Row{0x8000, 0x7FFF}, Row{0x0001, 0xC000}}) {
    SCOPED_TRACE(testing::Message() << std::hex << r.control1 << " " << r.control2);
    page_scene();
    teams(wram.data(), r.control1, r.control2);
    for (int t = 0; t < 2; t++)
      for (int i = 0; i < 11; i++) set16(page(t, i) + 0x6E, 0x1234);
    run_pages();
    for (int i = 0; i < 11; i++) {
      EXPECT_EQ(w16(page(0, i) + 0x6E), (r.control1 & 0x8000) ? 0x1235 : 0x1234);
      EXPECT_EQ(w16(page(1, i) + 0x6E), (r.control2 & 0x8000) ? 0x1235 : 0x1234);
    }
  }
}

// The 8-bit entries run their reading up to the first $00 byte it meets as
// an opcode and hand over there, the stack as the reading leaves it (PEI
// ($85) has pushed a word in the 8-bit accumulator's reading).
TEST_F(PagesEdgesTest, NarrowEntriesHandOver) {
  struct Row {
    const char *what;
    RecompFn fn;
    int m, x;
    uint32_t pc;
    uint16_t s;  // S at the hand-over
  };
  const Row rows[] = {
      {"$83:C94F, 8-bit index", CODE_83C94F_M0X1, 0, 1, 0x83C986, (uint16_t)(kStartS - 3 - 1)},
      {"$83:C94F, 8-bit", CODE_83C94F_M1X1, 1, 1, 0x83C96E, (uint16_t)(kStartS - 3 - 1 - 2)},
      {"$83:CAB1, 8-bit", CODE_83CAB1_M1X1, 1, 1, 0x83CAB7, (uint16_t)(kStartS - 3)},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(r.m, r.x);
    scene(wram.data());
    teams(wram.data());
    bridges.clear();
    call_long(r.fn);
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges.back().kind, 'e');
    EXPECT_EQ(bridges.back().target, r.pc);
    EXPECT_EQ(bridges.back().s, r.s);
  }
}

}  // namespace
