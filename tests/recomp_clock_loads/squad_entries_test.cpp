// The composite squad builder on the canary-WRAM fixture: a list naming one
// team in order reproduces that team's squad, slices are 8 bytes from any
// offset (past the end of a squad into the next team's data), the block is
// written at either destination and nothing else but the scratch words
// changes; the registers the builder returns.
#include <gtest/gtest.h>

#include "tests/recomp_clock_loads/loads_fixture.h"

namespace {

using namespace loads_cart;

class SquadEntriesTest : public LoadsFixture {
 protected:
  // The cartridge byte of bank $87 at `at`, in the squad data area.
  static uint8_t squad_area_byte(uint32_t at) {
    const uint32_t off = at - 0x9000;
    return squad_byte((uint16_t)(2 * (off / 160)), (int)(off % 160));
  }
  // The 160 bytes the slice list of `composite` names.
  static std::vector<uint8_t> expected_block(uint16_t composite) {
    std::vector<uint8_t> b;
    for (const Slice &s : slices(composite))
      for (int k = 0; k < 8; k++) b.push_back(squad_area_byte(squad_data(s.team) + s.offset + k));
    return b;
  }
};

TEST_F(SquadEntriesTest, BlockIsTwentySlicesOfTheNamedSquads) {
  struct Row {
    uint16_t composite, dest;
  };
  for (const Row &r : {Row{0x48, 0xD478}, Row{0x4A, 0xD518}, Row{0x4C, 0xD478}, Row{0x48, 0xD518}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << "team word $" << r.composite << " at $" << r.dest);
    native(0, 0);
    snapshot();
    cpu->a = r.composite;
    cpu->y = r.dest;
    ASSERT_EQ(call_long(CODE_A49C89_M0X0), 0u);
    const std::vector<uint8_t> want = expected_block(r.composite);
    for (int k = 0; k < 160; k++) EXPECT_EQ(w8(r.dest + k), want[k]) << "byte " << k;
    expect_changes_within({{r.dest, (uint32_t)r.dest + 159u}, {0x0010, 0x0017}});
    // A past the last slice entry, X at the last slice's source, Y at its
    // destination; the data bank kept.
    const Slice last = slices(r.composite).back();
    EXPECT_EQ(cpu->a, slice_list(r.composite) + 80);
    EXPECT_EQ(cpu->x, squad_data(last.team) + last.offset);
    EXPECT_EQ(cpu->y, r.dest + 152);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(w16(0x0014), 0);
    EXPECT_EQ(w16(0x0016), squad_data(last.team));
  }
}

// The list naming one team at offsets 0, 8, ..., 152 gives that team's
// squad data exactly.
TEST_F(SquadEntriesTest, OneTeamInOrderReproducesItsSquad) {
  native(0, 0);
  cpu->a = 0x48;
  cpu->y = 0xD478;
  ASSERT_EQ(call_long(CODE_A49C89_M0X0), 0u);
  for (int k = 0; k < 160; k++) EXPECT_EQ(w8(0xD478 + k), squad_byte(0x0A, k)) << k;
}

}  // namespace
