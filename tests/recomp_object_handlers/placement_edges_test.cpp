// The placement handlers on the canary-WRAM fixture: the player-change
// placement's entry point, page and exchange (a slot above 10 stays as the
// game has it), the restart set-up jump by stoppage kind and quadrant (an
// index past the table goes where the cartridge's word points), and the
// special match types' object pair and its ball test.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/scene_sequencer/object_handlers.h"
#include "tests/recomp_object_handlers/handlers_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class PlacementEdgesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    handlers_cart::put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    cpu->pb = 0x83;
    set16(0x0098, 0x0020);
    set16(0x009A, 0x0010);
  }
  void enter(int m, uint16_t d) {
    native(m, m);
    cpu->pb = 0x83;
    cpu->d = d;
  }
  bool handed_over_at(uint32_t pc) const {
    for (const BridgeEvent &e : bridges)
      if (e.kind == 'e' && e.target == pc) return true;
    return false;
  }
  // Both teams' pages with positions, the team-mate search's words.
  void teams() {
    set16(0x08C4, 0x0600);
    set16(0x08F4, 0x1100);
    for (int side = 0; side < 2; side++)
      for (int k = 0; k < 11; k++) {
        const uint16_t p = (uint16_t)((side ? 0x1000 : 0x0500) + 0x100 * k);
        set16(p + 0x08, (uint16_t)(0x0100 + k));
        set16(p + 0x0C, (uint16_t)(0x0080 + k));
        set16(p + 0x2A, (uint16_t)(0x0150 + k));
        set16(p + 0x2C, (uint16_t)(0x0090 + k));
        set16(p + 0x1E, 0);
        set16(p + 0x30, 1);
        set16(p + 0x02, 0x0E00);
      }
  }
  void change_object(uint16_t obj, uint8_t slot, uint16_t half_length, uint16_t width) {
    teams();
    set16(0x12F2, half_length);
    set16(0x12A4, width);
    set8(obj + 0x3C, slot);
    set16(obj + 0x32, 4);
    set16(obj + 0x5A, 0);
    set16(obj + 0x04, 0);
    enter(0, obj);
  }
};

// The entry point and the page by team and slot: team 1 64 short of half
// length, team 2 32 beyond it; across at the pitch width + 8; the page is
// the team base + slot x $100; the half length wraps modulo $10000.
TEST_F(PlacementEdgesTest, PlayerChangeEntryPointAndPage) {
  struct Row {
    uint16_t obj;
    uint8_t slot;
    uint16_t half, width, x, y, page;
  };
  const Row rows[] = {
      {0x06A0, 3, 0x0200, 0x0180, 0x01C0, 0x0188, 0x0800},
      {0x06A0, 0, 0x0200, 0x0180, 0x01C0, 0x0188, 0x0500},  // the keeper's page
      {0x07A0, 10, 0x0200, 0x0180, 0x0220, 0x0188, 0x1A00},
      {0x07A0, 0, 0x0180, 0x0100, 0x01A0, 0x0108, 0x1000},
      {0x06A0, 1, 0x0020, 0x0180, 0xFFE0, 0x0188, 0x0600},  // the wrap
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.obj * 0x100 + r.slot);
    SetUp();
    change_object(r.obj, r.slot, r.half, r.width);
    const uint16_t old_x = w16(r.page + 0x08), old_y = w16(r.page + 0x0C);
    const uint16_t old_px = w16(r.page + 0x2A), old_py = w16(r.page + 0x2C);
    ASSERT_EQ(call_long(CODE_83F222_M0X0), 0u);
    EXPECT_EQ(w16(r.obj + 0x50), r.x);
    EXPECT_EQ(w16(r.obj + 0x52), r.y);
    EXPECT_EQ(w16(r.obj + 0x3E), r.page);
    EXPECT_EQ(w16(r.page + 0x6A), 0xB80E);
    // The page takes the entry point, the object the player's place.
    EXPECT_EQ(w16(r.page + 0x2A), r.x);
    EXPECT_EQ(w16(r.page + 0x2C), r.y);
    EXPECT_EQ(w16(r.page + 0x08), (uint16_t)(r.x + r.y - 0x0020));
    EXPECT_EQ(w16(r.page + 0x0C), (uint16_t)(r.y - 0x0010));
    EXPECT_EQ(w16(r.obj + 0x08), old_x);
    EXPECT_EQ(w16(r.obj + 0x0C), old_y);
    EXPECT_EQ(w16(r.obj + 0x2A), old_px);
    EXPECT_EQ(w16(r.obj + 0x2C), old_py);
    EXPECT_EQ(w16(r.obj + 0x32), 5);
    EXPECT_EQ(w16(r.obj + 0x54), 8);
    EXPECT_LT(w16(r.obj + 0x2E), 16);
    // +$40 held the team base only up to the team-mate search.
    EXPECT_EQ(w16(r.obj + 0x40), r.obj == 0x06A0 ? 0x0600 : 0x1100);
  }
}

// A slot above 10 is trusted as the game trusts it: team 2's slot 16 names
// the page $2000, whose +$6A lies in the register window (no WRAM).
TEST_F(PlacementEdgesTest, PlayerChangeSlotAboveTenIsTrusted) {
  change_object(0x06A0, 11, 0x0200, 0x0180);
  ASSERT_EQ(call_long(CODE_83F222_M0X0), 0u);
  EXPECT_EQ(w16(0x06A0 + 0x3E), 0x1000);  // team 2's keeper page
  EXPECT_EQ(w16(0x1000 + 0x6A), 0xB80E);
  SetUp();
  change_object(0x07A0, 16, 0x0200, 0x0180);
  ASSERT_EQ(call_long(CODE_83F222_M0X0), 0u);
  EXPECT_EQ(w16(0x07A0 + 0x3E), 0x2000);
  EXPECT_EQ(last_write(0x206A), 0x0E);
  EXPECT_EQ(last_write(0x206B), 0xB8);
}

// The 8-bit entry: the width's low byte + 8, then the interpreter.
TEST_F(PlacementEdgesTest, PlayerChange8BitPrefix) {
  set16(0x12A4, 0x01FC);
  enter(1, 0x06A0);
  cpu->a = 0x7700;
  ASSERT_EQ(call_long(CODE_83F222_M1X1), 0u);
  ASSERT_TRUE(handed_over_at(0x83F228));
  EXPECT_EQ(bridges.back().a, 0x7704);
  EXPECT_EQ(cpu->flag_c, 1);  // the carry out of $FC + 8
}

// The restart set-up jump: the object at $04A0 by kind and quadrant, then
// the touchline placement of the object at $05A0 (x from the team record,
// y -10 with the view above the pitch line).
TEST_F(PlacementEdgesTest, RestartJumpByKindAndQuadrant) {
  struct Row {
    uint16_t kind, quadrant, x, y;
  };
  const Row rows[] = {
      {0, 0, 0x0020, 0x0040},       // kick-off: the fixed point
      {4, 2, 0xFFC0, 0x0100},       // far half
      {9, 1, 0x0140, 0xFFC0},       // lower half across
      {5, 3, 0xFFC0, 0xFFC0},
      {12, 3, 0x0020, 0x0040},
      {0x8002, 0, 0x0140, 0x0100},  // the top bit falls out: index 2
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.kind);
    SetUp();
    set16(0x00C0, r.kind);
    set16(0x00BE, r.quadrant);
    set16(0x009A, 0x0010);
    set16(0x12D0, 0x0040);
    set16(0x0DC4, 0x0120);
    set16(0x0EC4, 0x0280);
    set16(0x0DA4, 0);
    set16(0x12A4, 0x0180);
    enter(0, 0);
    ASSERT_EQ(call_long(CODE_83F36D_M0X0), 0u);
    EXPECT_TRUE(bridges.empty());
    EXPECT_EQ(w16(0x04A8), r.x);
    EXPECT_EQ(w16(0x04AC), r.y);
    EXPECT_EQ(w16(0x05AC), (uint16_t)(0xFFF6 - 0x0010));
    EXPECT_EQ(cpu->d, 0);
  }
}

// Kinds past the table: the word that follows it on the cartridge is the
// target, read at the jump, and the interpreter goes on there. The 8-bit
// entry drops bit 7: $82 is kind 2.
TEST_F(PlacementEdgesTest, RestartJumpPastTheTable) {
  rom_word(0x83F375 + 2 * 15, 0xA0A2);
  rom_word(0x83F375 + 2 * 20, 0x1234);
  const struct {
    uint16_t kind;
    uint32_t target;
  } rows[] = {{15, 0x83A0A2}, {20, 0x831234}, {0x800F, 0x83A0A2}};
  for (const auto &r : rows) {
    SCOPED_TRACE(r.kind);
    SetUp();
    rom_word(0x83F375 + 2 * 15, 0xA0A2);
    rom_word(0x83F375 + 2 * 20, 0x1234);
    set16(0x00C0, r.kind);
    enter(0, 0);
    ASSERT_EQ(call_long(CODE_83F36D_M0X0), 0u);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target, r.target);
    EXPECT_EQ(bridges[0].xr, (uint16_t)(r.kind << 1));
  }
  SetUp();
  set16(0x00C0, 0x0082);
  enter(1, 0);
  ASSERT_EQ(call_long(CODE_83F36D_M1X1), 0u);
  ASSERT_TRUE(handed_over_at(0x83F397));  // $83:F393's 8-bit prefix
  EXPECT_EQ(bridges.back().xr, 0x00A0);
}

// The object pair's set-up: the far goal line, across by the counter's
// bits 1-3 ([$0078] = 7: the fourth word), one ground point, two heights.
TEST_F(PlacementEdgesTest, PairSetUp) {
  for (uint16_t counter : {0x0007, 0x000E, 0xFFF1}) {
    SCOPED_TRACE(counter);
    SetUp();
    set16(0x12A2, 0x0400);
    set16(0x12D8, 0x00C0);
    set16(0x0078, counter);
    enter(0, 0x1234);
    ASSERT_EQ(call_long(CODE_83F323_M0X0), 0u);
    const uint16_t across = (uint16_t)(0x00C0 + handlers_cart::pair_across()[(counter & 0x0E) / 2]);
    EXPECT_EQ(w16(0x06A0), 0xEED9);
    EXPECT_EQ(w16(0x06A2), 0x0600);
    EXPECT_EQ(w16(0x06A8), (uint16_t)(0x0400 + across - 0x0020));
    EXPECT_EQ(w16(0x06AC), (uint16_t)(across - 0x0010));
    EXPECT_EQ(w16(0x06B0), 0xFFDF);
    EXPECT_EQ(w16(0x07A0), 0xEED9);
    EXPECT_EQ(w16(0x07A2), 0x0600);
    EXPECT_EQ(w16(0x07A8), w16(0x06A8));
    EXPECT_EQ(w16(0x07AC), w16(0x06AC));
    EXPECT_EQ(w16(0x07B0), 0xFFC0);
    EXPECT_EQ(cpu->d, 0x1234);
  }
}

// The ball test: play word 5 only, the half-length test by bit 15 of the
// difference, the across window from 20 short to 19 beyond the object.
TEST_F(PlacementEdgesTest, PairBallTest) {
  struct Row {
    const char *name;
    uint16_t play, ball_x, ball_y;
    bool refreshed, marked;
  };
  // The object at $06A0 at y $0060: pitch y $0070.
  const Row rows[] = {
      {"play 4", 4, 0x0300, 0x0070, false, false},
      {"play 6", 6, 0x0300, 0x0070, false, false},
      {"short of half", 5, 0x01FF, 0x0070, false, false},
      {"at half", 5, 0x0200, 0x0070, true, true},
      {"far beyond half", 5, 0x8201, 0x0070, false, false},  // bit 15 of the difference
      {"20 short", 5, 0x0300, 0x005C, true, true},
      {"19 beyond", 5, 0x0300, 0x0083, true, true},
      {"20 beyond", 5, 0x0300, 0x0084, true, false},
      {"21 short", 5, 0x0300, 0x005B, true, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    set16(0x00BA, r.play);
    set16(0x042A, r.ball_x);
    set16(0x042C, r.ball_y);
    set16(0x12F2, 0x0200);
    set16(0x06A8, 0x0040);
    set16(0x06AC, 0x0060);
    set16(0x06A2, 0x0600);
    set16(0x07A2, 0x0600);
    set16(0xD712, 0xFFF6);
    snapshot();
    enter(0, 0);
    ASSERT_EQ(call_long(CODE_83F2EB_M0X0), 0u);
    EXPECT_EQ(cpu->d, 0);
    if (!r.refreshed) {
      EXPECT_TRUE(changes().empty());
      continue;
    }
    EXPECT_EQ(w16(0x06CC), 0x0070);
    EXPECT_EQ(w16(0x06CA), (uint16_t)(0x0020 + 0x0040 - 0x0070));
    EXPECT_EQ(w16(0x06A2), r.marked ? 0x0C00 : 0x0600);
    EXPECT_EQ(w16(0x07A2), r.marked ? 0x0C00 : 0x0600);
    EXPECT_EQ(w16(0xD712), r.marked ? 0x0032 : 0xFFF6);
  }
}

}  // namespace
