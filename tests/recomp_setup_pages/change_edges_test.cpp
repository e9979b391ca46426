// The player-change set-up and objects on the canary-WRAM fixture: the
// change word each pair of line-ups gives, the special match types, the
// flags of the changed player's record, and the objects prepared for the
// players who left the first eleven.
#include <gtest/gtest.h>

#include "recomp/match_setup/setup_pages.h"
#include "tests/recomp_setup_pages/pages_scene.h"
#include "tests/recomp_setup_pages/squad_callees.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace pages_scene;

// The attached-record addresses of bank $81 ($AF01 team 1, $AF07 team 2).
constexpr uint16_t kRecordAt[6] = {0x2400, 0x2420, 0x2440, 0x2460, 0x2480, 0x24A0};

class ChangeEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    for (int k = 0; k < 6; k++) rom_word(0x81AF01 + 2u * k, kRecordAt[k]);
    for (int k = 0; k < 6; k++) rom_word(0x81AF0D + 2u * k, (uint16_t)(0x0100 + 0x40 * k));
    squad_callees::install(callee_effect);
    // The placement $83:F222 is native: it moves the object on and the
    // team-mate search rewrites its tile word. These cases see the set-up
    // alone: the tile word and the counter +$32 are put back where the
    // placement returns ($84:F817).
    stop_at_block(0xFFFFFFFF);
    on_block = [this](uint32_t site) {
      if (site == 0x03F222) kept.push_back({cpu->d, w16(cpu->d + 0x02u), w16(cpu->d + 0x32u)});
      if (site == 0x04F817 && !kept.empty()) {
        set16(kept.back().d + 0x02u, kept.back().tile);
        set16(kept.back().d + 0x32u, kept.back().count);
        kept.pop_back();
      }
    };
  }
  struct Kept {
    uint16_t d, tile, count;
  };
  std::vector<Kept> kept;

  void change_scene(uint16_t word1, uint16_t word2, uint16_t type = 0) {
    native(0, 0);
    scene(wram.data());
    set16(0x1E6C, word1);
    set16(0x1E6E, word2);
    set16(0x00E8, type);
    cpu->db = 0x81;
    snapshot();
  }
};

// The change word of team 1 for line-ups that differ from the saved copy
// in the listed ways (team 2 unchanged).
TEST_F(ChangeEdgesTest, ChangeWordFromTheLineups) {
  struct Row {
    const char *what;
    std::vector<std::pair<uint32_t, uint8_t>> bytes;
    uint16_t word;
  };
  const Row rows[] = {
      {"identical first elevens", {}, 0xFFFF},
      {"slot 7 holds 14 instead of 7", {{kLive1 + 7, 14}}, 0x0707},
      {"slot 0 holds 11 instead of 0: no second search", {{kLive1 + 0, 11}}, 0x0000},
      {"11 gone from the saved eleven: no second search", {{kSaved1 + 10, 11}, {kLive1 + 10, 12}}, 0x0B00},
      {"a flagged saved entry is never missing", {{kSaved1 + 2, 0x22}}, 0xFFFF},
      {"a flagged live entry is never new", {{kLive1 + 2, 0x22}}, 0xFFFF},
      {"the replacement is flagged", {{kLive1 + 5, 0x2F}}, 0xFFFF},
      {"two changes: first gone, first new slot", {{kLive1 + 9, 15}, {kLive1 + 3, 17}}, 0x0303},
      {"gone 8, new at slot 2", {{kLive1 + 8, 2}, {kLive1 + 2, 16}}, 0x0802},
      {"a bench swap changes nothing", {{kLive1 + 12, 19}, {kLive1 + 19, 12}}, 0xFFFF},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    change_scene(0x0000, 0x0000);
    for (const auto &[at, v] : r.bytes) set8(at, v);
    snapshot();
    ASSERT_EQ(call_long(CODE_83C71D_M0X0), 0u);
    EXPECT_EQ(w16(0x1E6C), r.word);
    EXPECT_EQ(w16(0x1E6E), 0xFFFF);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// Words already negative stay as they are; the special match types set
// both to $FFFF whatever they held, and nothing else changes.
TEST_F(ChangeEdgesTest, SpecialTypesAndNegativeWords) {
  struct Row {
    const char *what;
    uint16_t type, word1, word2, want1, want2;
  };
  const Row rows[] = {
      {"type 4 with changes", 4, 0x0707, 0x0102, 0xFFFF, 0xFFFF},
      {"type 5", 5, 0x0000, 0x0000, 0xFFFF, 0xFFFF},
      {"type 3: recomputed", 3, 0x0707, 0x0102, 0xFFFF, 0xFFFF},
      {"negative words kept", 0, 0x8000, 0xFFFE, 0x8000, 0xFFFE},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    change_scene(r.word1, r.word2, r.type);
    set8(kLive2 + 1, 13);  // ignored unless team 2 is recomputed
    snapshot();
    ASSERT_EQ(call_long(CODE_83C71D_M0X0), 0u);
    EXPECT_EQ(w16(0x1E6C), r.want1);
    EXPECT_EQ(w16(0x1E6E), r.type < 4 && !(r.word2 & 0x8000) ? 0x0101 : r.want2);
    if (r.type >= 4) expect_changes_within({{0x1E6C, 0x1E6F}});
  }
}

// $19D4 from the record after the line-up byte's (roster r gives record
// r + 1), the fixed word $0002 and the nibble sum.
TEST_F(ChangeEdgesTest, ChangeFlags) {
  struct Row {
    const char *what;
    uint16_t word1, word2, fixed;
    int team, record;              // the record the flags come from
    std::vector<uint8_t> bytes;    // its bytes 0-4
    uint16_t flags;
  };
  const Row rows[] = {
      {"fast, fixed $70", 0x0305, 0xFFFF, 0x0070, 0, 5, {0x07, 0x00, 0x00, 0x00, 0x00}, 0xA000},
      {"fixed $60 sets nothing", 0x0305, 0xFFFF, 0x0060, 0, 5, {0x06, 0x00, 0x00, 0x00, 0x06}, 0x0000},
      {"stamina 7", 0x0305, 0x0102, 0x0000, 0, 5, {0x00, 0x00, 0x00, 0x00, 0xF7}, 0x4000},
      {"every flag", 0x0305, 0xFFFF, 0x00FF, 0, 5, {0x99, 0x99, 0x99, 0x99, 0x07}, 0xF000},
      {"sum 62", 0x0305, 0xFFFF, 0x0000, 0, 5, {0x66, 0x77, 0x77, 0x77, 0x08}, 0x4000},
      {"sum 63", 0x0305, 0xFFFF, 0x0000, 0, 5, {0x66, 0x77, 0x77, 0x77, 0x09}, 0x5000},
      {"team 2 when team 1 has none", 0xFFFF, 0x0409, 0x0000, 1, 10, {0x08, 0x00, 0x00, 0x00, 0x00}, 0x8000},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    change_scene(r.word1, r.word2);
    set8(kLive1 + 5, 4);  // slot 5 of team 1 holds roster 4
    set16(0x0002, r.fixed);
    for (size_t k = 0; k < r.bytes.size(); k++) set8(record(r.team, r.record) + (uint32_t)k, r.bytes[k]);
    set16(0x19D4, 0x0FFF);
    snapshot();
    ASSERT_EQ(call_long(CODE_83C7CB_M0X0), 0u);
    EXPECT_EQ(w16(0x19D4), r.flags);
    EXPECT_EQ(w16(0x0006), r.team ? kSquad2 : kSquad1);
    EXPECT_EQ(cpu->db, 0x81);
  }
  // Neither team has a change: only $19D4 is cleared.
  change_scene(0xFFFF, 0x8000);
  set16(0x19D4, 0xF000);
  snapshot();
  ASSERT_EQ(call_long(CODE_83C7CB_M0X0), 0u);
  EXPECT_EQ(w16(0x19D4), 0x0000);
  expect_changes_within({{0x19D4, 0x19D5}});
}

// The page-top objects: which are prepared, their tile words, and the
// attached records with their table entries.
TEST_F(ChangeEdgesTest, ChangeObjects) {
  // No change: only the third-table pointer is written.
  change_scene(0xFFFF, 0xFFFF);
  ASSERT_EQ(call_long(bank_03_C870_M0X0), 0u);
  EXPECT_EQ(w16(0x000C), 0xAF17);
  EXPECT_EQ(cpu->d, 0x0000);
  expect_changes_within({{0x000C, 0x000D}});

  // Team 2 only, roster 7 (hair style 1, skin tone 3, position code 3): the
  // record from $81:AF0B with the third-table entry $AF17.
  change_scene(0xFFFF, 0x0700);
  ASSERT_EQ(call_long(bank_03_C870_M0X0), 0u);
  EXPECT_EQ(w16(0x07DC), 0x0700);
  EXPECT_EQ(w16(0x07A2), (uint16_t)(0x0208 + 0x0C00));
  EXPECT_EQ(w16(0x07FC), 0x963F);
  EXPECT_EQ(w8(0x07D0), 3);
  EXPECT_EQ(w16(0x07DA), kRecordAt[5]);
  EXPECT_EQ(w16(0x000C), 0xAF15);
  for (const WramChange &c : changes()) EXPECT_FALSE(c.offset >= 0x06A0 && c.offset < 0x0700) << std::hex << c.offset;
  EXPECT_EQ(cpu->d, 0x0000);
  EXPECT_EQ(cpu->db, 0x81);

  // Both teams with hair styles: team 1's record from $AF05, team 2's
  // from $AF0B, the third table $AF17 then $AF15.
  change_scene(0x0105, 0x0208);  // roster 1 and roster 2: styles 1 and 2
  ASSERT_EQ(call_long(bank_03_C870_M0X0), 0u);
  EXPECT_EQ(w16(0x06DA), kRecordAt[2]);
  EXPECT_EQ(w16(0x07DA), kRecordAt[5]);
  EXPECT_EQ(w16(0x000C), 0xAF13);
  EXPECT_EQ(w16(0x06A2), (uint16_t)(0x0000 + 0x0400));  // skin tone 1
  EXPECT_EQ(w16(0x07A2), (uint16_t)(0x0208 + 0x0800));  // skin tone 2
}

// The goalkeeper's palette replaces the tile word's attribute bits for
// position code 1 (read as a word with +$31); a style of 0 leaves +$3A = 0
// and the third-table pointer where it was.
TEST_F(ChangeEdgesTest, GoalkeeperPaletteAndNoStyle) {
  struct Row {
    const char *what;
    uint8_t byte4_high, byte6, byte31;
    uint16_t tile;
    bool attached;
  };
  const Row rows[] = {
      {"keeper, skin tone 3", 1, 0x30, 0x00, 0x0A08, false},
      {"keeper with a style", 1, 0x12, 0x00, 0x0A08, true},
      {"position 2, skin tone 1", 2, 0x10, 0x00, 0x0608, false},
      {"position 1 but +$31 set", 1, 0x10, 0x01, 0x0608, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    change_scene(0xFFFF, 0x0900);
    const uint32_t rec = record(1, 9);
    set8(rec + 4, (uint8_t)(r.byte4_high << 4 | 5));
    set8(rec + 6, r.byte6);
    set8(0x07D1, r.byte31);
    set16(0x07DA, 0x5555);
    snapshot();
    ASSERT_EQ(call_long(bank_03_C870_M0X0), 0u);
    EXPECT_EQ(w16(0x07A2), r.tile);
    EXPECT_EQ(w16(0x07DA), r.attached ? kRecordAt[5] : 0x0000);
    EXPECT_EQ(w16(0x000C), r.attached ? 0xAF15 : 0xAF17);
    EXPECT_EQ(w16(0x07D2), 0x0000);
    EXPECT_EQ(w8(0x07F6), (uint8_t)(10 << 1));
  }
}

}  // namespace
