// The per-frame panel updates on the canary-WRAM fixture: which team's line
// each one draws (name rows, picture, label and marks through the VRAM
// transfer queue), on which side, and what it leaves in the panel state.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/team_panels/team_panels.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "tests/recomp_team_panels/queue_view.h"
#include "tests/support/game_fixture.h"

namespace {

// Team 1's current player: page $0705, slot 3, roster index 11; team 2's:
// page $0800 (word +$2C of the record $1B00 that set index 2 names), slot 2,
// roster index 5.
constexpr uint16_t kPage1 = 0x0705, kPage2 = 0x0800, kRecord2 = 0x1B00;
constexpr uint16_t kIndex1 = 2 * 11, kIndex2 = 2 * 5;

// VRAM places of one panel's line: name rows, picture graphics, label row.
struct Side {
  uint16_t upper, lower, picture, label;
};
constexpr Side kLeft = {0x5B02, 0x5B22, 0x5580, 0x5B45};
constexpr Side kRight = {0x5B16, 0x5B36, 0x5590, 0x5B59};

class UpdateTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    std::vector<uint8_t> font;
    for (int c = 0; c < 0x9C; c++) {
      font.push_back((uint8_t)(c * 3 + 1));
      font.push_back((uint8_t)(c * 5 + 2));
    }
    rom_put(0x878000, font);
    for (int k = 0; k < 4; k++) rom_word(0x819419 + 2 * k, (uint16_t)(0xA000 + 0x20 * k));
    for (int k = 0; k < 16; k++) rom_word(0x819421 + 2 * k, (uint16_t)(0x2400 + k));
    for (int k = 0; k < 9; k++) rom_word(0x81AEDD + 2 * k, (uint16_t)(0x1AA0 + 0x30 * k));
    native(0, 0);
    queue_view::reset(*this);
    queue_view::multiplier(*this);
    set16(kTeam1Player, kPage1);
    set16(kPage1 + 0x68, 3);
    set16(0x3F90 + 3, 0xE000 | kIndex1 / 2);  // flag bits above the roster index
    set16(kMatchSetIndex, 2);
    set16(kRecord2 + 0x2C, kPage2);
    set16(kPage2 + 0x68, 2);
    set16(0x3FA4 + 2, kIndex2 / 2);
    set16(kPage1 + 0x30, 0x0100);
    set16(kPage2 + 0x30, 0x0300);
    set16(kTeam1Id, 0x0004);
    set16(kTeam2Id, 0x0010);
    set16(kTeam1Control, 0x8002);  // team 1 on the right-hand panel
    set16(kTeam2Control, 0x0000);
    squad_record(kSquadRecord1, kIndex1 / 2, 3, 0x21);
    squad_record(kSquadRecord2, kIndex2 / 2, 6, 0x00);
    set16(kPanelHold, 0);
    set16(kMatchType, 4);
  }
  // Label index and bookings byte of roster index r; bytes 6 and 8 carry
  // bits that must not leak into either.
  void squad_record(uint32_t base, int r, uint8_t label, uint8_t bookings) {
    const uint16_t at = (uint16_t)(base + 10 * r);
    set8(at + 5, label);
    set8(at + 6, 0xC7);
    set8(at + 7, bookings);
    set8(at + 8, 0x5A);
  }
  void shown(uint16_t team1, uint16_t team2) {
    set16(kPanelShown1, team1);
    set16(kPanelShown2, team2);
  }
  // The VRAM addresses of the queued entries, in order.
  std::vector<uint16_t> queued() const {
    std::vector<uint16_t> v;
    for (const auto &e : queue_view::entries(*this)) v.push_back(e.vram);
    return v;
  }
  static std::vector<uint16_t> line(const Side &s) { return {s.upper, s.lower, s.picture, s.label}; }
};

// The both-teams update after a reset, with one team's player on show, with
// both on show and while the panel sequence holds the panels: a line is
// drawn only for a team whose roster index differs from the one on show,
// on the side its control word's bit 15 picks (team 1's $8002: the right).
TEST_F(UpdateTest, BothTeamsDrawOnlyTheLinesWhosePlayerChanged) {
  struct Row {
    const char *name;
    uint16_t shown1, shown2, hold;
    std::vector<uint16_t> vram;
  };
  std::vector<uint16_t> both = line(kRight);
  for (uint16_t a : line(kLeft)) both.push_back(a);
  const Row rows[] = {
      {"after a reset", 0xFFFF, 0xFFFF, 0, both},
      {"team 1 on show", kIndex1, 0xFFFF, 0, line(kLeft)},
      {"team 2 on show", 0x0000, kIndex2, 0, line(kRight)},
      {"both on show", kIndex1, kIndex2, 0, {}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    queue_view::reset(*this);
    shown(r.shown1, r.shown2);
    snapshot();
    ASSERT_EQ(call_long(CODE_80CAF6_M0X0), 0u);
    EXPECT_TRUE(bridges.empty());
    EXPECT_EQ(queued(), r.vram);
    EXPECT_EQ(w16(kPanelShown1), kIndex1);
    EXPECT_EQ(w16(kPanelShown2), kIndex2);
    if (r.vram.empty()) expect_changes_within({{0x16E4, 0x16E5}});
    // A second frame with the same players queues nothing.
    queue_view::reset(*this);
    ASSERT_EQ(call_long(CODE_80CAF6_M0X0), 0u);
    EXPECT_TRUE(queued().empty());
  }
}

// What a drawn line leaves for the line routines: the page, side, team id
// (then the picture index), label index and booking count of the player.
TEST_F(UpdateTest, DrawnLineLeavesItsPlayersFields) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t shown1, shown2;
    uint16_t page, side, label, bookings, picture;
  };
  const Row rows[] = {
      {"team 1", CODE_80CA96_M0X0, 0xFFFF, kIndex2, kPage1, 2, 3, 3, 2 * 1},
      {"team 2", CODE_80CAF6_M0X0, kIndex1, 0xFFFF, kPage2, 0, 6, 0, 2 * 3},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    shown(r.shown1, r.shown2);
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(w16(kPanelPage), r.page);
    EXPECT_EQ(w16(kPanelSide), r.side);
    EXPECT_EQ(w16(kPanelLabel), r.label);
    EXPECT_EQ(w16(kPanelBookings), r.bookings);
    EXPECT_EQ(w16(kPanelScratch), r.picture);
  }
}

// The special-type entry: type 5 returns before reading anything else;
// another type updates team 1 alone, whatever the hold.
TEST_F(UpdateTest, SpecialTypeEntryUpdatesTeamOneUnlessTypeFive) {
  struct Row {
    uint16_t type, hold;
    std::vector<uint16_t> vram;
  };
  for (const Row &r : {Row{5, 0, {}}, Row{4, 1, line(kRight)}, Row{0, 0, line(kRight)}}) {
    SCOPED_TRACE(r.type);
    queue_view::reset(*this);
    shown(0xFFFF, 0xFFFF);
    set16(kMatchType, r.type);
    set16(kPanelHold, r.hold);
    snapshot();
    regs.clear();
    ASSERT_EQ(call_long(CODE_80CA8E_M0X0), 0u);
    EXPECT_EQ(queued(), r.vram);
    EXPECT_EQ(w16(kPanelShown2), 0xFFFF);
    if (r.type == 5) {
      EXPECT_TRUE(changes().empty());
      EXPECT_TRUE(regs.empty());
      EXPECT_EQ(cpu->a, 5);
    }
  }
}

// While the panel sequence holds the panels the both-teams update changes
// nothing, team 1's line included.
TEST_F(UpdateTest, HeldPanelsAreLeftAlone) {
  shown(0xFFFF, 0xFFFF);
  set16(kPanelHold, 1);
  snapshot();
  ASSERT_EQ(call_long(CODE_80CAF6_M0X0), 0u);
  EXPECT_TRUE(changes().empty());
  EXPECT_EQ(cpu->a, 1);
}

}  // namespace
