// Password export and import through a test cartridge whose codec routines
// have the shape of the game's (readings/password_codec.s): the staging
// machine runs them on a copy of the work RAM and never touches the live one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "port/saves/passwords.h"
#include "runtime/core/sha256.h"
#include "runtime/interp/interp.h"
#include "tests/support/bytes.h"
#include "tests/support/readings.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr size_t kRomSize = 2097152;

// LoROM maps 32 KiB of each bank at $8000-$FFFF, so the low half of the address must be at least
// $8000 or the subtraction wraps. Bank bit 7 is masked off: $86CB64 is bank 6, giving 6 * 0x8000 +
// 0x4B64 = 0x34B64. The 64 banks left by the mask fill the 2 MiB image exactly.
uint32_t lorom_offset(uint32_t address) { return ((address >> 16) & 0x3F) * 0x8000 + ((address & 0xFFFF) - 0x8000); }

// The 2 MiB image with the codec's chunks at their LoROM places.
Bytes codec_rom(void) {
  // 0xEA is the 65816 nop, so whatever the chunks do not cover holds harmless one-byte
  // instructions.
  Bytes rom(kRomSize, 0xEA);
  uint32_t count = 0;
  const ReadingFile *const *files = readings_table(&count);
  Readings r(files, count);
  for (const ReadingChunk *c : r.main_chunks()) memcpy(&rom[lorom_offset(c->at)], c->bytes, c->size);
  return rom;
}

// Gives each test an image that holds the codec and a context that accepts it. The tests then
// export from or import into work RAM they build with campaign(), and some patch the image after
// the context is set.
class PasswordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rom = codec_rom();
    uint8_t digest[32];
    sha256(rom.data(), rom.size(), digest);
    // The image is assembled here, so its own hash is registered as the retail one. This has to
    // come before password_set_context, which compares the image against that digest.
    password_set_retail_digest(digest);
    ASSERT_TRUE(password_set_context(rom.data(), rom.size(), rom.data(), rom.size(), 0)) << password_context_message();
  }
  void TearDown() override { password_set_retail_digest(nullptr); }
  // A live work RAM with a campaign of `kind` and its record at $1640.
  Bytes campaign(uint8_t kind, uint8_t seed) {
    Bytes w(0x20000);
    // A varied fill lets a stray write anywhere in the 128 KiB show up when the tests compare the
    // whole RAM before and after.
    for (size_t i = 0; i < w.size(); i++) w[i] = (uint8_t)(i * 13 + seed);
    // Record bytes are kept to six bits, the range of a symbol. The kind then replaces byte 8 and
    // zero replaces byte 9, so these two are part of the exported symbols as well.
    for (int i = 0; i < 16; i++) w[0x1640 + i] = (uint8_t)((seed + i * 5) & 0x3F);
    w[0x1648] = kind;
    w[0x1649] = 0;
    return w;
  }
  // Patches the first bytes of a routine (after the context took the image).
  void patch(uint32_t address, Bytes code) { memcpy(&rom[lorom_offset(address)], code.data(), code.size()); }
  // The context holds pointers into this buffer, and a patch reaches the routines only because it
  // is written to the same storage. Do not resize or replace the buffer after SetUp.
  Bytes rom;
};

TEST_F(PasswordTest, RoundTripLeavesTheLiveWorkRamUntouched) {
  struct Case {
    const char *name;
    uint8_t kind;
    size_t length;
  } cases[] = {{"cup", 0x04, 12}, {"series", 0x21, 16}};
  for (const Case &c : cases) {
    const Bytes live = campaign(c.kind, 7);
    Bytes before = live;
    uint8_t symbols[64];
    // 0xAA is above 63 and so can never be a symbol, which makes a write past the reported length
    // visible.
    memset(symbols, 0xAA, sizeof symbols);
    size_t length = 0;
    // The interpreter's program counter is a global shared with the running game. An arbitrary
    // value here shows that export puts it back after running the codec.
    interp_pc = 0x123456;
    ASSERT_TRUE(password_export(live.data(), symbols, 60, &length)) << c.name << ": " << password_context_message();
    EXPECT_EQ(interp_pc, 0x123456u);
    EXPECT_STREQ(password_context_message(), "");
    ASSERT_EQ(length, c.length) << c.name;
    EXPECT_EQ(symbols[length], 0xAA) << c.name << ": wrote beyond the password";
    unsigned sum = 0;
    // The last symbol is the low six bits of the sum of the others. For the cup with seed 7 they
    // are 7, 12, 17, 22, 27, 32, 37, 42, 4, 0 and 57, which add up to 257, so the check symbol is
    // 257 & 0x3F = 1.
    for (size_t i = 0; i + 1 < length; i++) {
      EXPECT_EQ(symbols[i], live[0x1640 + i] & 0x3F) << c.name << " symbol " << i;
      sum += symbols[i];
    }
    EXPECT_EQ(symbols[length - 1], sum & 0x3F) << c.name;
    EXPECT_TRUE(live == before) << c.name << ": export changed the live work RAM";

    Bytes decoded(0x20000, 0);
    ASSERT_TRUE(password_import_symbols(symbols, length, live.data(), decoded.data())) << password_context_message();
    EXPECT_TRUE(live == before) << c.name << ": the import check changed the live work RAM";
    for (size_t i = 0; i + 1 < length; i++) EXPECT_EQ(decoded[0x1640 + i], live[0x1640 + i]) << c.name << " " << i;
    // The check symbol is not part of the record. For the cup the live RAM holds (7 + 11 * 5) &
    // 0x3F = 62 at this place, so a plain copy of the live record would fail here.
    EXPECT_EQ(decoded[0x1640 + length - 1], 0) << c.name << ": cleared by the decoder's set-up";
  }
}

TEST_F(PasswordTest, ExportRefusals) {
  uint8_t out[60];
  size_t length = 0;
  Bytes none = campaign(0x00, 1);
  EXPECT_FALSE(password_export(none.data(), out, 60, &length));
  EXPECT_STREQ(password_context_message(), "No supported campaign to export");
  Bytes odd = campaign(0x04, 1);
  // The kind is a 16-bit word: this makes it $0404, which is refused although its low byte alone
  // is a valid cup.
  odd[0x1649] = 0x04;  // bit $0400
  EXPECT_FALSE(password_export(odd.data(), out, 60, &length));
  EXPECT_STREQ(password_context_message(), "No supported campaign to export");
  EXPECT_FALSE(password_export(nullptr, out, 60, &length));
  EXPECT_STREQ(password_context_message(), "No supported campaign to export");

  Bytes cup = campaign(0x04, 1);
  memset(out, 0x55, sizeof out);
  // One byte short of the cup's 12 symbols. The refusal must come before the first symbol is
  // stored, and a buffer of exactly 12 is enough.
  EXPECT_FALSE(password_export(cup.data(), out, 11, &length));
  EXPECT_STREQ(password_context_message(), "Password output buffer too small or unsupported campaign");
  EXPECT_EQ(out[0], 0x55);
  EXPECT_TRUE(password_export(cup.data(), out, 12, &length));
}

TEST_F(PasswordTest, ImportRefusals) {
  Bytes live = campaign(0x04, 3);
  uint8_t good[12];
  size_t length = 0;
  ASSERT_TRUE(password_export(live.data(), good, 12, &length));
  const Bytes before = live;
  Bytes out(0x20000, 0);
  // One more than the 60 symbols allowed. All of them are zero, a valid symbol, so only the length
  // can cause the refusal.
  uint8_t many[61] = {};
  uint8_t high[12];
  memcpy(high, good, 12);
  high[4] = 64;
  uint8_t damaged[12];
  memcpy(damaged, good, 12);
  // The flipped symbol stays within 0 to 63, so it passes the range check and it is the
  // cartridge's own sum that rejects it.
  damaged[11] ^= 1;
  struct Case {
    const char *name;
    const uint8_t *symbols;
    size_t length;
    const uint8_t *wram;
    uint8_t *out;
    const char *message;
  } cases[] = {
      {"no symbols", good, 0, live.data(), nullptr, "Invalid password input"},
      {"61 symbols", many, 61, live.data(), nullptr, "Invalid password input"},
      {"null symbols", nullptr, 12, live.data(), nullptr, "Invalid password input"},
      {"output is the input", good, 12, live.data(), live.data(), "Invalid password input"},
      {"symbol 64", high, 12, live.data(), nullptr, "Invalid password symbol"},
      {"wrong check symbol", damaged, 12, live.data(), out.data(), "Cartridge rejected this campaign password"},
  };
  for (const Case &c : cases) {
    EXPECT_FALSE(password_import_symbols(c.symbols, c.length, c.wram, c.out)) << c.name;
    EXPECT_STREQ(password_context_message(), c.message) << c.name;
    EXPECT_TRUE(live == before) << c.name;
  }
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint8_t b) { return b == 0; })) << "a rejected decode was copied";
  // A decoded record of no supported campaign is refused as well.
  uint8_t plain[12] = {};
  // Twelve zeros have a correct check symbol, so the refusal comes from the decoded kind of zero.
  // The message also shows that a null output is accepted as input, since the call gets as far as
  // the decoder.
  EXPECT_FALSE(password_import_symbols(plain, 12, live.data(), nullptr));
  EXPECT_STREQ(password_context_message(), "Cartridge rejected this campaign password");
}

TEST_F(PasswordTest, RunawayRoutinesFailWithoutTouchingTheMachine) {
  struct Case {
    const char *name;
    Bytes code;
  } cases[] = {
      {"writes a PPU register", {0xC2, 0x30, 0x8D, 0x00, 0x21, 0x6B}},  // rep #$30; sta $2100; rtl
      {"spins forever", {0x80, 0xFE}},                                  // bra *
      {"stops", {0xDB}},                                                // stp
      {"waits", {0xCB}},                                                // wai
      {"reads open bus", {0xC2, 0x30, 0xAD, 0x00, 0x30, 0x6B}},         // lda $3000
  };
  const Bytes original = rom;
  for (const Case &c : cases) {
    // Each case starts from the whole image, so only one patch is in force. The assignment has the
    // same size and reuses the buffer the context points to.
    rom = original;
    patch(0x86CB64, c.code);
    Bytes live = campaign(0x04, 5);
    const Bytes before = live;
    uint8_t out[60];
    size_t length = 0;
    interp_pc = 0xABCDEF;
    // The spinning case returns only because export limits how long the routine may run. The
    // failure path has to restore the program counter too, as checked below.
    EXPECT_FALSE(password_export(live.data(), out, 60, &length)) << c.name;
    EXPECT_STREQ(password_context_message(), "Password cartridge execution failed") << c.name;
    EXPECT_EQ(interp_pc, 0xABCDEFu) << c.name;
    EXPECT_TRUE(live == before) << c.name;
  }
}

TEST_F(PasswordTest, DividerAnswersInTheStagingMachine) {
  // The index routine divides $0064 by 7 and returns the remainder (2) + 1.
  patch(0xA4A9A3, {0xE2, 0x20,                    // sep #$20
                   0xA9, 0x64, 0x8D, 0x04, 0x42,  // lda #$64; sta $4204
                   0x9C, 0x05, 0x42,              // stz $4205
                   0xA9, 0x07, 0x8D, 0x06, 0x42,  // lda #7; sta $4206
                   0xC2, 0x30,                    // rep #$30
                   0xAE, 0x16, 0x42,              // ldx $4216
                   0xE8, 0x6B});                  // inx; rtl
  Bytes live = campaign(0x04, 2);
  uint8_t out[60];
  size_t length = 0;
  ASSERT_TRUE(password_export(live.data(), out, 60, &length)) << password_context_message();
  // $64 is 100, and 100 = 14 * 7 + 2, so the routine returns 2 + 1 = 3. A wrong remainder would
  // move the index off that entry.
  EXPECT_EQ(length, 12u);  // the table's entry 3
}

TEST_F(PasswordTest, LiveImportHandsThePasswordToTheGameScreen) {
  Bytes live = campaign(0x04, 4);
  uint8_t symbols[12];
  size_t length = 0;
  ASSERT_TRUE(password_export(live.data(), symbols, 12, &length));
  // With all RAM zero the password screen is not open, so even a valid password is refused. The
  // writes below build the state that import looks for.
  Bytes w(0x20000, 0);
  EXPECT_FALSE(password_import(w.data(), symbols, length));
  EXPECT_STREQ(password_context_message(), "Open the original Password screen before importing");
  put16(w, 0x0032, 6);
  put16(w, 0x0070, 12);
  // The low word and the bank byte after it form the 24-bit pointer $8AEA20. A successful import
  // moves this one and its twin at $1538 to $8AEAAD.
  put16(w, 0x1446, 0xEA20);
  w[0x1448] = 0x8A;
  put16(w, 0x1538, 0xEA20);
  w[0x153A] = 0x8A;
  put16(w, 0x154E, 1);  // the screen is still busy
  EXPECT_FALSE(password_import(w.data(), symbols, length));
  put16(w, 0x154E, 0);
  uint8_t damaged[12];
  memcpy(damaged, symbols, 12);
  // One data symbol changes while the check symbol stays, so the sum is off by one. The screen is
  // ready by now, so this refusal comes from the codec, and it must happen before anything is
  // written to the RAM.
  damaged[0] ^= 1;
  const Bytes before = w;
  EXPECT_FALSE(password_import(w.data(), damaged, length));
  EXPECT_STREQ(password_context_message(), "Cartridge rejected this campaign password");
  EXPECT_TRUE(w == before);
  ASSERT_TRUE(password_import(w.data(), symbols, length)) << password_context_message();
  EXPECT_EQ(0, memcmp(&w[0xE2D0], symbols, length));
  EXPECT_EQ(w[0xE2D0 + length], 0xFF);
  // $E30B is $E2D0 + 59, the last of the 60 symbol places, so the 0xFF filler runs on to the end
  // of the buffer and not just one byte past the password.
  EXPECT_EQ(w[0xE30B], 0xFF);
  EXPECT_EQ(w[0x1542], length);
  EXPECT_EQ(w[0x1546], length);
  EXPECT_EQ(w[0x1548], 2);
  EXPECT_EQ(w[0x1544], 0x47);
  EXPECT_EQ(w[0x1538] | w[0x1539] << 8 | w[0x153A] << 16, 0x8AEAAD);
  EXPECT_EQ(w[0x1446] | w[0x1447] << 8 | w[0x1448] << 16, 0x8AEAAD);
}

TEST_F(PasswordTest, ContextFollowsTheImagesAndOptions) {
  Bytes other = rom;
  // One flipped bit keeps the size right and changes only the digest.
  other[100] ^= 1;
  struct Case {
    const char *name;
    const uint8_t *base;
    size_t base_size;
    const uint8_t *live;
    size_t live_size;
    uint32_t bits;
    const char *message;
  } cases[] = {
      {"another image", other.data(), kRomSize, other.data(), kRomSize, 0,
       "Unsupported cartridge for retail passwords"},
      {"wrong size", rom.data(), kRomSize - 1, rom.data(), kRomSize - 1, 0,
       "Unsupported cartridge for retail passwords"},
      {"no image", nullptr, kRomSize, rom.data(), kRomSize, 0, "Unsupported cartridge for retail passwords"},
      {"a mod pack", rom.data(), kRomSize, other.data(), kRomSize, 0,
       "Retail passwords require unmodified gameplay data"},
      {"a gameplay change", rom.data(), kRomSize, rom.data(), kRomSize, 4,
       "Retail passwords require unmodified gameplay data"},
  };
  // A campaign that exports well under a good context, so the refusals in the loop can only come
  // from the context. Its reason must stand in place of any message about the campaign.
  Bytes live = campaign(0x04, 1);
  for (const Case &c : cases) {
    EXPECT_FALSE(password_set_context(c.base, c.base_size, c.live, c.live_size, c.bits)) << c.name;
    EXPECT_STREQ(password_context_message(), c.message) << c.name;
    EXPECT_FALSE(password_context_ready()) << c.name;
    uint8_t out[60];
    size_t length = 0;
    EXPECT_FALSE(password_export(live.data(), out, 60, &length));
    EXPECT_STREQ(password_context_message(), c.message) << c.name << ": the standing reason";
  }
  // A refused context leaves nothing behind that blocks a later good one.
  EXPECT_TRUE(password_set_context(rom.data(), kRomSize, rom.data(), kRomSize, 0));
  EXPECT_TRUE(password_context_ready());
}

TEST(PasswordSymbols, NamesAndTypedCharacters) {
  EXPECT_STREQ(password_symbol_name(0), "B");
  EXPECT_STREQ(password_symbol_name(42), "DIV");
  EXPECT_STREQ(password_symbol_name(63), "HEART");
  EXPECT_STREQ(password_symbol_name(64), "?");
  EXPECT_STREQ(password_symbol_name(-1), "?");
  // Higher bits are dropped before the lookup, so 257 names symbol 1.
  EXPECT_STREQ(password_cb_symbol_name(256 + 1), "C");
  EXPECT_EQ(password_cb_symbol_char(42), '/');
  // Zero means that no typed character stands for this symbol.
  EXPECT_EQ(password_cb_symbol_char(43), 0);
  EXPECT_EQ(password_cb_symbol_char(21), 'b');
  EXPECT_EQ(password_cb_symbol_char(51), '"');
}

}  // namespace
