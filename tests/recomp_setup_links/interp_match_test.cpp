// The link records, the stamina word and the squad-record routines against
// the interpreter on the same bytes (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/recomp_setup_links/links_scene.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();
constexpr uint32_t kNearCaller16 = 0x83FE00;  // a JSR into bank $83 is made from bank $83

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    links_scene::put_tables([&cart](uint32_t at, uint8_t b) { cart.put(at, {b}); });
    // The byte that the 8-bit link walk ORs into A (ORA $CAB5).
    cart.put(0x81CAB5, {0x01});
    // What the stamina word's bytes do from $83:CC56 on (no reading has
    // them): the AND immediate's high byte, then X = +$40 + twice the
    // roster index, RTS.
    if (!all_readings().covered(0x83CC56)) cart.put(0x83CC56, {0x00, 0x0A, 0x18, 0x65, 0x40, 0xAA, 0x60});
  }
};

// The stamina word as the game enters it, with 16-bit registers (the
// interpreter runs it): the team by D, the base in +$40, and the roster
// index from the line-up byte of the page's slot.
TEST_F(InterpMatchTest, StaminaWordSixteenBitReading) {
  struct Row {
    const char *what;
    uint16_t d, slot;
    uint32_t lineup_byte;  // the line-up byte the reading takes
    uint16_t base;
  };
  const Row rows[] = {
      {"team 1's last page", 0x0F00, 10, 0x3F90 + 10, 0xD3C0},
      {"team 2's goalkeeper", 0x1000, 0, 0x3FA4, 0xD3E8},
      {"team 2, slot 19", 0x1A00, 19, 0x3FB7, 0xD3E8},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    Case c{"CC37 16-bit", 0x83CC37, 0, 0, 0, 0, 0, nullptr};
    c.near = true;
    c.caller = kNearCaller16;
    c.d = r.d;
    c.setup = [&r](uint8_t *w) {
      put16(w, r.d + 0x68, r.slot);
      w[r.lineup_byte] = 0xE7;      // flag bits above the roster index 7
      w[r.lineup_byte + 1] = 0xFF;  // the word's high byte
    };
    const uint32_t caller = start_case(c, rom, false);
    ASSERT_NE(caller, 0u);
    CpuState *cpu = &g_cpu;
    const uint32_t stops[1] = {caller + 3};
    ASSERT_EQ(interp_run_at(cpu, caller, cpu->s, stops, 1), 1);
    EXPECT_EQ(get16(cpu->wram, r.d + 0x40), r.base);
    EXPECT_EQ(cpu->x, (uint16_t)(r.base + 2 * 7));
  }
}

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_setup_links/cases.inc"
}  // namespace
