// The screen-script interpreter and its routines against the interpreter on
// the same bytes (the fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

// Where the test scripts lie in bank $87, and the routine that the table's
// place gives the bytes $C0-$CD (the gap after the fetchers holds it).
constexpr uint32_t kScripts = 0x879000;
constexpr uint32_t kOutsideRoutine = 0x85FD00;

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    // The opcode table: the handler words of the opcodes $00-$78.
    static const uint16_t handlers[0x3D] = {
        0xA156, 0xA0CD, 0xA0D5, 0xA0DA, 0xA0E3, 0xA0EC, 0xA12D, 0xA132, 0xA13B, 0xA144, 0xA14D, 0xA157, 0xA15F,
        0xA167, 0xA176, 0xA17E, 0xA183, 0xA188, 0xA190, 0xA19F, 0xA0F9, 0xA113, 0xA128, 0xA222, 0xA25B, 0xA23D,
        0xA26B, 0xA10E, 0xA286, 0xA2B4, 0xA295, 0xA2C0, 0xA1A7, 0xA1AF, 0xA1BE, 0xA260, 0xA2C8, 0xA2CF, 0xA2DF,
        0xA2EF, 0xA245, 0xA22A, 0xA273, 0xA265, 0xA1F4, 0xA1FC, 0xA2F6, 0xA20F, 0xA2C9, 0xA2CA, 0xA2CB, 0xA314,
        0xA2FB, 0xA303, 0xA319, 0xA1C6, 0xA1D3, 0xA1E7, 0xA321, 0xA328, 0xA217};
    for (int k = 0; k < 0x3D; k++) cart.put(0x859FFE + 2 * k, {(uint8_t)handlers[k], (uint8_t)(handlers[k] >> 8)});
    for (uint32_t a = 0x85A0BE; a < 0x85A0CC; a += 2) cart.put(a, {0x00, 0xFD});
    cart.put(kOutsideRoutine, {0x60});  // RTS
    cart.put(0x85AEDA, {0x60});
    // Routines of other packages: RTL at once where no reading holds them.
    for (uint32_t a : {0x858B3Au, 0x858B3Du, 0x858B13u, 0x858DA4u, 0x858DA7u, 0x858D7Cu, 0x858F74u, 0x858F77u,
                       0x858F36u, 0x858F2Au, 0x858F2Du, 0x858F25u, 0x8591D5u, 0x859CA0u, 0x859CAFu, 0x859D82u,
                       0x859E08u, 0x859EC4u, 0x859ED9u, 0x859E82u, 0x868000u, 0x868006u, 0x85A32Fu, 0x85A83Bu,
                       0x85A88Bu, 0x85A815u, 0x85A8FBu, 0x85A8CBu, 0x85A958u, 0x85A99Du, 0x8AA2B9u, 0x83C3C3u,
                       0x85B947u, 0x85B931u, 0x85B2DEu, 0x85AB7Au})
      if (!all_readings().covered(a)) cart.put(a, {0x6B});
    cart.put(0x859E82, {0xC2, 0x30, 0x6B});  // returns with 16-bit registers, as the record clear does
    // Window-set records: the pointer table, two records and the map-base triples.
    cart.put(0x87AC06, {0x00, 0xAD, 0x10, 0xAD});
    cart.put(0x87AD00, {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x01});
    cart.put(0x87AD10, {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x56});
    cart.put(0x87ABF7, {0x30, 0x31, 0x32, 0x40, 0x41, 0x42, 0x50, 0x51, 0x52});
    // Side panels: record C addresses, graphic words, VRAM of the team
    // blocks, the graphics list template (ends at once), list words and
    // colour designations per team.
    cart.put(0x82F7C3, {0x00, 0x12, 0x40, 0x12});
    for (int k = 0; k < 9; k++) cart.put(0x82F3D4 + 2 * k, {(uint8_t)(0x10 + k), 0x30});
    cart.put(0x82F7F7, {0x00, 0x60, 0x40, 0x60});
    cart.put(0x82F7A4, {0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E,
                        0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16});
    for (int k = 0; k < 16; k++) cart.put(0x81E730 + 4 * k, {(uint8_t)k, 0xA0, (uint8_t)k, 0xB0});
    for (int k = 0; k < 16; k++) cart.put(0x81E7D8 + 2 * k, {(uint8_t)(0x10 * k), 0x80});  // $89:80x0, length 0
    // Per-side tables of the data bank ($81): list bases and side words.
    cart.put(0x81D8DD, {0x10, 0x00, 0x20, 0x00});
    cart.put(0x81D8E5, {0x00, 0xD0, 0x40, 0xD1, 0x80, 0xD2, 0x20, 0xD3});
    cart.put(0x81D8ED, {0x33, 0x00, 0x44, 0x00});
    // Formation templates and the teams' formation records.
    for (int k = 0; k < 320; k++) cart.put(0x828134 + k, {(uint8_t)k});
    for (int k = 0; k < 160; k++) cart.put(0x828074 + k, {(uint8_t)(0x80 + k)});
    for (int team = 0; team < 8; team++) {
      const uint16_t at = (uint16_t)(0x9000 + 0x20 * team);
      cart.put(0x8BEF48 + 2 * team, {(uint8_t)at, (uint8_t)(at >> 8)});
      std::vector<uint8_t> rec(31);
      rec[0] = (uint8_t)(team * 3 % 16);
      for (int k = 1; k < 31; k++) rec[k] = (uint8_t)(0xC0 + team + k);
      cart.put(0x8B0000 | at, rec.data(), rec.size());
    }
    for (int k = 0; k < 64; k++) cart.put(0x8BFC60 + k, {(uint8_t)(k * 7)});
    // Resource lists that end at once.
    cart.put(0x821000, {0x80});
    // Per-side tables of bank $82 and of the data bank ($81 in the cases).
    cart.put(0x82F7BB, {0x00, 0x13, 0x40, 0x13, 0x80, 0x13, 0xC0, 0x13, 0x00, 0x12, 0x40, 0x12});
    cart.put(0x82F486, {0x11, 0x11, 0x22, 0x22});
    cart.put(0x82F59A, {0x01, 0x90, 0x02, 0x90, 0x03, 0x90, 0x04, 0x90, 0x05, 0x90, 0x06, 0x90});
    cart.put(0x81D8C9, {0x00, 0x04, 0x00, 0x06});
    cart.put(0x81D8D9, {0x00, 0x0D, 0x00, 0x0E});
    for (const auto &s : scripts()) cart.put(s.first, s.second.data(), (uint32_t)s.second.size());
  }
  static const std::vector<std::pair<uint32_t, std::vector<uint8_t>>> &scripts();
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_script/cases.inc"
}  // namespace
