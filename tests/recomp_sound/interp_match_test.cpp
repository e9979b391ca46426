// The sound and resource routines against the interpreter on the same
// bytes (the fixture: tests/support/interp_match.h). The sound CPU of these
// runs echoes every port write at once, so the game's write-and-wait loops
// and the native exchanges both end at their first compare.
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

// Near routines of other packages that the read routines call: RTS at once
// (the block-move stub set-up $00:BE68).
const uint32_t kLaterNearRoutines[] = {0x80BE68u};

// The decompressor's chunk entry $80:B72C stands in as a chunk producer:
// Y = $7E:2800, a chunk of (dp $2E AND $1FF) + 1 bytes, its end rounded
// up to even in dp $20 (and dp $13); the counter dp $2C counts down and
// the block finishes (dp $02 bit 7) when its low two bits reach 0.
const std::vector<uint8_t> kChunkProducer = {
    0xC2, 0x30, 0xA0, 0x00, 0x28, 0xA5, 0x2E, 0x29, 0xFF, 0x01, 0x18, 0x69, 0x02, 0x28, 0x29, 0xFE, 0xFF,
    0x85, 0x20, 0x85, 0x13, 0xC6, 0x2C, 0xA5, 0x2C, 0x29, 0x03, 0x00, 0xD0, 0x08, 0xE2, 0x20, 0xA9, 0x80,
    0x04, 0x02, 0xC2, 0x20, 0x6B};

// The cartridge tables the routines read: voice lines 10, 11, $41 and $105
// (pointers into bank $83, the second with a low word of $FFFE) and their
// sample blocks.
void put_tables(CartBuilder &cart) {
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
  // offsets 0 (sound $21, a block reference) and 8 (empty); the music of
  // block 0 is offset 3, block 8 has none.
  cart.put(0x829D17, {0x00, 0x90, 0x05});
  cart.put(0x829D1A, {0x00, 0x00, 0x00});
  cart.put(0x829D23, {0x21, 0x34, 0x00, 0xA0});
  cart.put(0x829D2B, {0x22, 0x00, 0x00, 0x00});
  // Voice-line samples for the raw slices: 300 bytes at $83:9000 and a
  // run across the end of bank $83.
  std::vector<uint8_t> samples;
  for (int i = 0; i < 300; i++) samples.push_back((uint8_t)(i * 13 + 5));
  cart.put(0x839000, samples.data(), samples.size());
  cart.put(0x83FFF0, samples.data(), 16);
  cart.put(0x848000, samples.data(), 64);
  // A sound-data upload list in bank $81: a plain block of L = 6 for
  // $1000, then a block for $0200 whose reference bytes read as the end
  // of the list (the chunk producer does not move past them).
  cart.put(0x81A000, {0x00, 0x10, 0x00, 0x90, 0x85, 0x00, 0x02, 0xFF, 0xFF, 0x82});
  cart.put(0x81A010, {0xFF, 0xFF});
  cart.put(0x829D73, {0x03, 0x00});
  cart.put(0x829D77, {0x00, 0x00});
}

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    put_tables(cart);
    if (!all_readings().covered(0x80B72C)) cart.put(0x80B72C, kChunkProducer.data(), kChunkProducer.size());
    for (uint32_t a : kLaterNearRoutines)
      if (!all_readings().covered(a)) cart.put(a, {0x60});
  }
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
