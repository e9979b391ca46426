// The edge cases of the team colour set-up on the canary-WRAM fixture: which
// record reaches each destination selector by the teams' colour sets, the
// zero entries that leave destinations or colour words untouched, the
// option record that ends the body early or stays in $08, and the colour
// word by the team's set.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/recomp.h"
#include "tests/recomp_team_colours/colours_cart.h"
#include "tests/support/game_fixture.h"

uint32_t CODE_8BCFBB_M0X0(CpuState *cpu);
uint32_t CODE_8BD151_M0X0(CpuState *cpu);

namespace {

using namespace colours_cart;

class ColourEdges : public GameFixture {
 protected:
  void start(uint16_t id1, uint16_t control1, uint16_t id2, uint16_t control2, uint16_t option) {
    native(0, 0);
    cpu->db = 0x81;
    put_colours([this](uint32_t a, std::initializer_list<uint8_t> b) { rom_put(a, b); });
    set16(0x0DA0, id1);
    set16(0x0EA0, id2);
    set16(0x0DA4, control1);
    set16(0x0EA4, control2);
    set16(0x1E4C, option);
    bridges.clear();
    snapshot();
  }
  // The six bytes a record copies, or none.
  bool holds(uint16_t selector, uint16_t rec) const {
    const uint16_t d = dest(selector);
    const uint8_t want[6] = {(uint8_t)rec, (uint8_t)(rec >> 8), (uint8_t)(rec ^ 0x5A), 0x11, 0x22, (uint8_t)(rec >> 3)};
    for (int i = 0; i < 6; i++)
      if (w8(d + i) != want[i]) return false;
    return true;
  }
  bool untouched(uint16_t selector) const { return unchanged(dest(selector), (uint32_t)dest(selector) + 5); }
};

// Each selector gets the record its table names: the main record from the
// second sets' table for a team whose control word has bit 3, the other
// per-team tables by the plain team number; zero entries copy nothing.
TEST_F(ColourEdges, RecordsBySelector) {
  struct Row {
    const char *name;
    uint16_t id1, control1, id2, control2, option;
  } rows[] = {
      {"first sets", 0x04, 0x0000, 0x0A, 0x8000, 0},
      {"second sets", 0x0C, 0x0008, 0x10, 0xFFFF, 2},
      {"no extras", 0x06, 0x0000, 0x08, 0x0000, 2},
      {"team 2 without extras", 0x02, 0x0008, 0x06, 0x0000, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(r.id1, r.control1, r.id2, r.control2, r.option);
    EXPECT_EQ(call_long(CODE_8BCFBB_M0X0), 0u);
    const bool s1 = r.control1 & 8, s2 = r.control2 & 8;
    EXPECT_TRUE(holds(0x10, main_record(r.id1, s1)));
    EXPECT_TRUE(holds(0x14, main_record(r.id1, s1)));
    EXPECT_TRUE(holds(0x12, main_record(r.id2, s2)));
    EXPECT_TRUE(holds(0x16, main_record(r.id2, s2)));
    EXPECT_TRUE(holds(0x30, shared_record(r.id1)));
    EXPECT_TRUE(holds(0x34, shared_record(r.id2)));
    const struct {
      uint16_t selector, rec;
    } extras[] = {{0x20, first_extra(r.id1)},
                  {0x22, second_extra(r.id1)},
                  {0x28, first_extra(r.id2)},
                  {0x2A, second_extra(r.id2)}};
    for (const auto &e : extras) {
      SCOPED_TRACE(testing::Message() << "selector " << e.selector);
      if (e.rec) EXPECT_TRUE(holds(e.selector, e.rec));
      else EXPECT_TRUE(untouched(e.selector));
    }
    for (uint16_t s : {0x24, 0x26, 0x2C, 0x2E, 0x32, 0x36, 0x38}) EXPECT_TRUE(holds(s, option_record(r.option)));
    EXPECT_EQ(w16(0x0008), option_record(r.option));  // the option record stays in $08
    EXPECT_EQ(w16(0x000E), s2 ? 1 : 0);                // team 2's flag
  }
}

// A zero option record ends the body after the option block: none of the
// seven selectors is copied, and $08-$0A keep the pointer of team 2's colour
// word.
TEST_F(ColourEdges, NoOptionRecordEndsTheBody) {
  start(0x04, 0x0000, 0x0A, 0x0008, kNoOptionRecord);
  EXPECT_EQ(call_long(CODE_8BCFBB_M0X0), 0u);
  for (uint16_t s : {0x24, 0x26, 0x2C, 0x2E, 0x32, 0x36, 0x38}) EXPECT_TRUE(untouched(s)) << s;
  EXPECT_EQ(w16(0x0008), 0x2DB8);
  EXPECT_EQ(w16(0x000A), 0x007E);
  int option_block = 0;
  for (const BridgeEvent &b : bridges) option_block += b.kind == 'c' && b.target == 0x8BD0F6;
  EXPECT_EQ(option_block, 1);
}

// The colour word: by the team's set, from the byte table; a zero byte
// stores nothing.
TEST_F(ColourEdges, ColourWordBySet) {
  struct Row {
    uint16_t id, control;
    uint16_t page, at;
  } rows[] = {
      {0x04, 0x0000, 0x0D00, 0x2D98}, {0x04, 0x0008, 0x0E00, 0x2DB8},
      {kNoColourByte, 0x0000, 0x0D00, 0x2D98}, {kNoColourByte, 0x0008, 0x0D00, 0x2D98},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << "team " << r.id << " control " << r.control);
    start(r.id, r.control, r.id, r.control, 0);
    cpu->a = r.at;
    cpu->y = r.page;
    EXPECT_EQ(call_long(CODE_8BD151_M0X0), 0u);
    const uint8_t b = colour_byte(r.id, r.control & 8);
    if (b) {
      EXPECT_EQ(w16(r.at), colour_word(b));
      expect_changes_within({{0x0008, 0x000B}, {r.at, (uint32_t)r.at + 1}});
    } else {
      expect_changes_within({{0x0008, 0x000B}});
    }
  }
}

}  // namespace
