// The display-list set-ups and the sort against the interpreter on the same
// bytes (the fixture: tests/support/interp_match.h).
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

// Keys for every record the set-ups can list: the fixed slots, the object
// pages and their sub-objects, from a small linear generator (`seed` picks
// the series; equal keys and keys $8000 apart occur among them).
void keys(uint8_t *w, uint16_t seed) {
  uint16_t k = seed;
  for (uint32_t rec = 0x0400; rec < 0x1C80; rec += 0x10) {
    k = (uint16_t)(k * 0x6D + 0x3A1);
    put16(w, rec + 0x12, (uint16_t)(k & 0x8F0F));
  }
}

// The match objects: pages listed by the bits of `pages` (bit n: page
// $0400 + $100 n), sub-objects at +$A0 and +$D0 by `subs_a` and `subs_b`
// (bit n: page $0400 + $100 n present and shown).
void match(uint8_t *w, uint32_t pages, uint16_t subs_a, uint16_t subs_b) {
  for (int n = 0; n < 23; n++) {
    uint32_t p = 0x0400 + 0x100 * n;
    put16(w, p + 0x1E, pages >> n & 1 ? 0 : 0x0101);
    put16(w, p + 0xA0, subs_a >> n & 1 ? 0x8123 : 0);
    put16(w, p + 0xBE, subs_a >> n & 1 ? 0 : 0x0001);
    put16(w, p + 0xD0, subs_b >> n & 1 ? 0x8456 : 0);
    put16(w, p + 0xEE, subs_b >> n & 1 ? 0 : 0x0100);
  }
}

// A list of `n` cells with the given keys, for the sort (X = $1D40 + 2n).
void cells(uint8_t *w, std::initializer_list<uint16_t> ks) {
  uint16_t at = 0x1D40;
  for (uint16_t k : ks) {
    put16(w, at, (uint16_t)(0x0400 + (at - 0x1D40) * 0x20));
    put16(w, at + 0x60, k);
    at += 2;
  }
}

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &) override {}
};

const std::vector<Case> &cases() {
  static const std::vector<Case> v = {
      // $80:9A98 with 8-bit registers: the fixed-slot list's 8-bit reading
      // hands over at $9AA7.
      {"9A98 8-bit", 0x809A98, 1, 1, 0x12, 0x34, 0x56, [](uint8_t *w) { w[0xDD] = 0x81; }, false, 0x809AA7},
      {"9A9E 8-bit", 0x809A9E, 1, 1, 0x0012, 0x34, 0x56, [](uint8_t *w) { w[0x5B] = 0x0C; }, true, 0x809AA7},
      {"9A9E plain", 0x809A9E, 0, 0, 0x1111, 0x2222, 0x3333, [](uint8_t *w) { keys(w, 1); put16(w, 0x54, 0); }, true},
      {"9A9E sorted", 0x809A9E, 0, 0, 0, 0, 0, [](uint8_t *w) { keys(w, 7); put16(w, 0x54, 0x0100); }, true},
      {"9A9E sorted 2", 0x809A9E, 0, 0, 0, 0, 0, [](uint8_t *w) { keys(w, 0x1234); put16(w, 0x54, 1); }, true},
      {"9B04 none", 0x809B04, 0, 0, 0, 0, 0, [](uint8_t *w) { keys(w, 3); match(w, 0, 0, 0); }, true},
      {"9B04 all", 0x809B04, 0, 0, 0, 0, 0, [](uint8_t *w) { keys(w, 5); match(w, 0x7FFFFF, 0x01FF, 0x01F0); }, true},
      {"9B04 some", 0x809B04, 0, 0, 0, 0, 0, [](uint8_t *w) { keys(w, 9); match(w, 0x512345, 0x0125, 0x0150); }, true},
      {"9B04 one", 0x809B04, 0, 0, 0, 0, 0, [](uint8_t *w) { keys(w, 9); match(w, 0x000400, 0, 0); }, true},
      {"9B86 empty", 0x809B86, 0, 0, 0, 0x1D40, 0, nullptr, true},
      {"9B86 one", 0x809B86, 0, 0, 0, 0x1D42, 0, [](uint8_t *w) { cells(w, {5}); }, true},
      {"9B86 two", 0x809B86, 0, 0, 0, 0x1D44, 0, [](uint8_t *w) { cells(w, {1, 2}); }, true},
      {"9B86 four", 0x809B86, 0, 0, 0, 0x1D48, 0, [](uint8_t *w) { cells(w, {3, 9, 1, 9}); }, true},
      {"9B86 eight", 0x809B86, 0, 0, 0, 0x1D50, 0, [](uint8_t *w) { cells(w, {1, 2, 3, 4, 5, 6, 7, 8}); }, true},
      {"9B86 nine", 0x809B86, 0, 0, 0, 0x1D52, 0, [](uint8_t *w) { cells(w, {1, 2, 3, 4, 5, 6, 7, 8, 9}); }, true},
      {"9B86 wrap", 0x809B86, 0, 0, 0, 0x1D46, 0, [](uint8_t *w) { cells(w, {0x0000, 0x9000, 0x7FFF}); }, true},
      {"9C73", 0x809C73, 0, 0, 0, 0x1D5A, 0,
       [](uint8_t *w) { cells(w, {4, 0xFFFF, 8, 0x8000, 2, 2, 0x7000, 1, 0, 0x0010, 3, 5, 6}); }},
  };
  return v;
}

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

}  // namespace
