// The match situation set-up and the per-situation step against the
// interpreter on the same bytes (tests/support/interp_match.h), with the
// situation records and tables on the cartridge. The set-up's cases stop
// at the entry of its first service, the timers $86:D200: the services
// after it need a whole match world of their own packages.
#include <vector>

#include "tests/recomp_match_situations/situation_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    situation_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

constexpr uint32_t kTimers = 0x86D200;

// With an 8-bit accumulator the record is read at the low byte of its
// pointer, in the work RAM that bank $8B shows below $2000: the case puts
// a record there, with the holder byte given.
Case situation(const char *name, uint32_t target, int m, int x, int n, uint32_t stop = 0, uint8_t holder = 0) {
  Case c{name, target, m, x, 0, 0, 0, [n, m, holder](uint8_t *w) {
           put16(w, 0xE52A, (uint16_t)n);
           put16(w, 0xE530, (uint16_t)(n + 2));
           put16(w, 0x00C6, 0x0A00);  // the page a plain holder byte leaves
           if (m) {
             const uint8_t at = (uint8_t)situation_cart::record_at(n);
             for (int i = 0; i < 15; i++) w[at + i] = (uint8_t)(0x21 + 0x13 * i);
             w[at + 0x0A] = holder;
           }
         }};
  c.stop = stop;
  return c;
}

const std::vector<Case> &cases() {
  static const std::vector<Case> v = [] {
    std::vector<Case> c;
    c.push_back(situation("DA6A holder page $10", 0x8BDA6A, 0, 0, 0, kTimers));
    c.push_back(situation("DA6A holder page $23", 0x8BDA6A, 0, 0, 1, kTimers));
    c.push_back(situation("DA6A holder byte", 0x8BDA6A, 0, 0, 2, kTimers));
    c.push_back(situation("DA6A holder byte 0", 0x8BDA6A, 0, 0, 4, kTimers));
    c.push_back(situation("DA6A 8-bit holder page", 0x8BDA6A, 1, 1, 0, 0x8BDAC3, 0x90));
    c.push_back(situation("DA6A 8-bit holder byte", 0x8BDA6A, 1, 1, 7, kTimers, 0x12));
    c.push_back(situation("DBBB situation 7", 0x8BDBBB, 0, 0, 7));
    c.push_back(situation("DBBB situation 3", 0x8BDBBB, 0, 0, 3));
    c.push_back(situation("DBBB 8-bit index", 0x8BDBBB, 0, 1, 7));
    c.push_back(situation("DBBB 8-bit", 0x8BDBBB, 1, 1, 11));
    c.push_back(situation("DBBB 8-bit situation 7", 0x8BDBBB, 1, 1, 7, 0x8BDBDF));
    // Past the table: the word at $0B:DBDC, the RTL and LDA #$0300's
    // opcode, is where the interpreter goes on.
    c.push_back(situation("DBBB situation 12", 0x8BDBBB, 0, 0, 12, 0x8BA96B));
    c.push_back(situation("DBDC", 0x8BDBDC, 0, 0, 0));
    c.push_back(situation("DBDC 8-bit index", 0x8BDBDC, 0, 1, 0));
    c.push_back(situation("DBDC 8-bit", 0x8BDBDC, 1, 1, 0));
    c.push_back(situation("DBDD", 0x8BDBDD, 0, 0, 7));
    c.push_back(situation("DBDD 8-bit index", 0x8BDBDD, 0, 1, 7));
    c.push_back(situation("DBDD 8-bit", 0x8BDBDD, 1, 1, 7, 0x8BDBDF));
    return c;
  }();
  return v;
}

}  // namespace
