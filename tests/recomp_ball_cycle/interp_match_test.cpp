// The colour cycle, the pitch boundary words and the controller entries'
// 8-bit readings against the interpreter on the same bytes
// (tests/support/interp_match.h), on a cartridge with the phase table, the
// colour records and the boundary tables. Readings that hand
// over in the middle of the game's code are compared at the hand-over.
#include <functional>
#include <vector>

#include "tests/recomp_ball_cycle/cycle_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    cycle_cart::put([&cart](uint32_t at, uint8_t v) { cart.put(at, {v}); });
    cycle_cart::put_bounds([&cart](uint32_t at, uint8_t v) { cart.put(at, {v}); });
  }
};

Case make(const char *name, uint32_t target, int wide, std::function<void(uint8_t *)> setup, uint32_t stop = 0,
          uint16_t d = 0, uint16_t xr = 0) {
  Case c{name, target, wide ? 0 : 1, wide ? 0 : 1, 0x1234, xr, 0x5678, std::move(setup)};
  c.stop = stop;
  c.d = d;
  return c;
}

// The cycle's words: countdown, phase, colour set, uploads, upload request.
std::function<void(uint8_t *)> cycle(uint16_t wait, uint16_t phase, uint16_t set, uint16_t uploads,
                                     uint16_t request = 0x0000) {
  return [=](uint8_t *w) {
    put16(w, 0x008C, wait);
    put16(w, 0x008E, phase);
    put16(w, 0x00D2, set);
    put16(w, 0x11E0, uploads);
    put16(w, 0x0040, request);
  };
}

// A player page at $1000 whose team byte is `team`, that team's +$A8 word,
// and a controller record at $1AD0 named by $0088.
std::function<void(uint8_t *)> steering(uint8_t team, uint16_t word_a8, uint16_t buttons) {
  return [=](uint8_t *w) {
    w[0x109A] = team;
    put16(w, 0x00A8 + team, word_a8);
    put16(w, 0x1AD0 + 0x12, buttons);
    put16(w, 0x1AD0 + 0x10, 0x0003);
    put16(w, 0x0088, 0x1AD0);
    put16(w, 0x0076, 0x0102);
    w[0x10C9] = 0xC3;
  };
}

// Base layout and pitch size.
std::function<void(uint8_t *)> pitch(uint16_t layout, uint16_t length, uint16_t width) {
  return [=](uint8_t *w) {
    put16(w, 0x0086, layout);
    put16(w, 0x12A2, length);
    put16(w, 0x12A4, width);
  };
}

const std::vector<Case> &cases() {
  static const std::vector<Case> all = {
      make("cycle waits", 0x8380E0, 1, cycle(3, 8, 0, 0)),
      make("cycle at 0 goes on waiting only past 0", 0x8380E0, 1, cycle(0x8000, 8, 0, 0)),
      make("cycle change, last phase wraps", 0x8380E0, 1, cycle(0, 20, 0, 2)),
      make("cycle change, second colour set", 0x8380E0, 1, cycle(0, 8, 1, 0)),
      make("cycle change, middle phase, request bits kept", 0x8380E0, 1, cycle(0, 8, 0, 0, 0x8041)),
      make("cycle change postponed by uploads", 0x8380E0, 1, cycle(0, 4, 0, 3)),
      make("cycle change, many uploads", 0x8380E0, 1, cycle(0xFFFF, 4, 0, 0x8000)),
      make("cycle change, phase whose record ends past its bank", 0x8380E0, 1, cycle(0, 20, 1, 0)),
      make("cycle 8-bit waits", 0x8380E0, 0, cycle(0x0101, 0, 0, 0)),
      make("cycle 8-bit due", 0x8380E0, 0, cycle(0x0100, 0, 0, 2), 0x8380E9),
      make("bounds, layout 0", 0x8386BF, 1, pitch(0, 1792, 576)),
      make("bounds, layout 7, odd width", 0x8386BF, 1, pitch(7, 1000, 577)),
      make("bounds, length past 65479", 0x8386BF, 1, pitch(3, 65500, 0xFFFF)),
      make("bounds 8-bit", 0x8386BF, 0, pitch(0x0205, 0x01FF, 0x0203), 0x8386E9),
      make("human A, team word 0", 0x8381BB, 0, steering(0x00, 0x0000, 0x0010), 0, 0x1000, 0xD0),
      make("human A, team word set", 0x8381BB, 0, steering(0x00, 0x0001, 0x0010), 0x8381C8, 0x1000, 0xD0),
      make("human A, team word set, no button", 0x8381BB, 0, steering(0x00, 0x0100, 0x0000), 0x8381C8, 0x1000,
           0xD0),
      make("human B, team word set", 0x8381CD, 0, steering(0x00, 0x0002, 0x0020), 0x8381D9, 0x1000, 0xD0),
      make("human B, team word 0", 0x8381CD, 0, steering(0x00, 0x0000, 0x0020), 0x8381F8, 0x1000, 0xD0),
      make("record phase", 0x838414, 0, steering(0x00, 0x0000, 0x0000), 0x838420, 0x1000),
      // Entered by JSL from $80:FE00: the RTI pulls $03 as the status, $80FE
      // as the address and the byte above the call as the bank.
      make("lone RTI", 0x838500, 0, [](uint8_t *w) { w[0x01B0] = 0x80; }, 0x8080FE),
  };
  return all;
}

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
