// The sound and resource routines against the interpreter on the same
// bytes (the fixture: tests/support/interp_match.h). The sound CPU of these
// runs echoes every port write at once, so the game's write-and-wait loops
// and the native exchanges both end at their first compare.
#include "tests/support/compressed_block.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

// The cartridge tables the routines read: voice lines 10, 11, $41 and $105
// (pointers into bank $83, the second with a low word of $FFFE) and their
// sample blocks.
void put_tables(CartBuilder &cart) {
  const std::vector<uint8_t> states = decompressor_state_table();
  cart.put(kDecompressorStateTable, states.data(), states.size());
  cart.put(0x829D98 + 3 * 10, {0x00, 0x80, 0x83});
  cart.put(0x829D98 + 3 * 11, {0xFE, 0xFF, 0x83});
  cart.put(0x829D98 + 3 * 0x41, {0x10, 0x80, 0x83});
  cart.put(0x829D98 + 3 * 0x105, {0x20, 0x80, 0x83});
  cart.put(0x838000, {0x23, 0x01, 0xAA, 0xBB, 0xCC});
  cart.put(0x83FFFE, {0x02, 0x00});
  cart.put(0x838010, {0x05, 0x00});
  cart.put(0x838020, {0x40, 0x00});
  // Upload entries: a plain block of L = 6 at $85:9000 (byte 2 $C5: command
  // $F1, bank $85), one of L = 5 ($45: $F0), 128 words at $85:A000, one
  // whose data starts past $85:FFFF, and an empty entry.
  cart.put(0x82A000, {0x00, 0x90, 0xC5});
  cart.put(0x82A003, {0x10, 0x90, 0x45});
  cart.put(0x82A006, {0x00, 0xA0, 0x05});
  cart.put(0x82A009, {0xFE, 0xFF, 0x05});
  cart.put(0x82A00C, {0x00, 0x00, 0x05});
  cart.put(0x859000, {0x06, 0x00, 0x11, 0x22, 0x33, 0x44});
  cart.put(0x859010, {0x05, 0x00, 0x55, 0x66, 0x77, 0x88});
  std::vector<uint8_t> big = {0x02, 0x01};
  for (int i = 0; i < 256; i++) big.push_back((uint8_t)(i * 7));
  cart.put(0x85A000, big.data(), big.size());
  cart.put(0x85FFFE, {0x06, 0x00});
  cart.put(0x858000, {0x99, 0xAA, 0xBB, 0xCC});
  // MusicTable offsets 3 (the L = 6 block) and 6 (empty); SoundBlockTable
  // offsets 0 and 4 (sounds $21 and $23, references to the 200-byte and the
  // 5-byte block below) and 8 (empty); the music of
  // block 0 is offset 3, block 8 has none.
  cart.put(0x829D17, {0x00, 0x90, 0x05});
  cart.put(0x829D1A, {0x00, 0x00, 0x00});
  cart.put(0x829D23, {0x21, 0x00, 0x92, 0x84, 0x23, 0x00, 0x94, 0x84});
  cart.put(0x829D2B, {0x22, 0x00, 0x00, 0x00});
  // Voice-line samples for the raw slices: 300 bytes at $83:9000 and a
  // run across the end of bank $83.
  std::vector<uint8_t> samples;
  for (int i = 0; i < 300; i++) samples.push_back((uint8_t)(i * 13 + 5));
  cart.put(0x839000, samples.data(), samples.size());
  cart.put(0x83FFF0, samples.data(), 16);
  cart.put(0x848000, samples.data(), 64);
  // Compressed blocks in bank $84 and their references at $82:A010 on:
  // 200 bytes (one chunk of 256), 5 bytes (an odd last chunk), 300 bytes
  // (a first chunk of 256 and a rest), 1,500 bytes (two 1,024-byte
  // passes) and 299 bytes.
  struct Packed {
    uint32_t at;
    std::vector<uint8_t> commands;
  };
  std::vector<uint8_t> letters;
  for (int i = 0; i < 40; i++) letters.push_back((uint8_t)(i * 11 + 3));
  auto cat = [](std::vector<uint8_t> a, const std::vector<uint8_t> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Packed packed[] = {
      {0x849200, cat(cat(literal_commands(letters), {0xC4, 0x5A, 0x23, 0x10}), zero_commands(200 - 40 - 6 - 10))},
      {0x849400, literal_commands({1, 2, 3, 4, 5})},
      {0x849000, cat(literal_commands(letters), zero_commands(260))},
      {0x849500, cat(cat(literal_commands(letters), zero_commands(1420)), literal_commands(letters))},
      {0x849A00, cat(zero_commands(259), literal_commands(letters))},
  };
  for (size_t i = 0; i < 5; i++) {
    const std::vector<uint8_t> b = block_of(packed[i].commands);
    cart.put(packed[i].at, b.data(), b.size());
    cart.put(0x82A010 + 3 * (uint32_t)i, {(uint8_t)packed[i].at, (uint8_t)(packed[i].at >> 8), 0x84});
  }
  // A sound-data upload list in bank $82: a plain block of L = 6 for
  // $1000, then the 299-byte compressed block for $0200.
  cart.put(0x82A040, {0x00, 0x10, 0x00, 0x90, 0x85, 0x00, 0x02, 0x00, 0x9A, 0x84, 0xFF, 0xFF});
  cart.put(0x81A010, {0xFF, 0xFF});
  cart.put(0x829D73, {0x03, 0x00});
  cart.put(0x829D77, {0x00, 0x00});
}

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override { put_tables(cart); }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

// With the handshake $80:C325 and the boot upload's stream $80:C2F4 in the
// interpreter target list, their native variants hand the whole routine to
// the interpreter when a native caller enters them: the results stay the
// same, and none of their own native blocks runs.
TEST_F(InterpMatchTest, ListedRoutinesRunWholeInTheInterpreter) {
  const std::string path = testing::TempDir() + "sound_interp_targets.txt";
  FILE *f = fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("80C325 the port-0 handshake\n80C2F4\n", f);
  fclose(f);
  plat_setenv("ORVIK_LLE_INTERP_TARGET_FILE", path.c_str());
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  ASSERT_TRUE(interp_target_listed(0x80C325));
  // The case, and a block of the listed routine that its native run would
  // otherwise pass ($80:C323, which has no list test of its own, runs on
  // into the handshake's bytes natively).
  const struct {
    const char *name;
    uint32_t listed_block;
  } runs[] = {{"C08F plain L6", 0x00C32D}, {"C14F raw 1", 0x00C32D}, {"C260 list", 0x00C307}};
  for (const auto &r : runs) {
    const Case *c = nullptr;
    for (const Case &k : cases())
      if (std::string(k.name) == r.name) c = &k;
    ASSERT_NE(c, nullptr) << r.name;
    check(*c);
    Snapshot probe = run(*c, true, {});
    EXPECT_EQ(std::count(probe.rec.sites.begin(), probe.rec.sites.end(), r.listed_block), 0) << r.name;
  }
  plat_unsetenv("ORVIK_LLE_INTERP_TARGET_FILE");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  std::remove(path.c_str());
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_sound/cases.inc"
}  // namespace
