// The built demo cartridge image as any SNES emulator reads it: a 32 KB
// LoROM image with its header, checksum and vectors in place.
#include <gtest/gtest.h>

#include <string>

#include "tests/shell/process.h"

namespace {

TEST(DemoImage, HeaderChecksumAndVectors) {
  const std::string rom = read_file(std::string(BRELVAR_BINARY_DIR) + "/demo/demo.sfc");
  ASSERT_EQ(rom.size(), 32768u);
  auto byte = [&](size_t at) { return (uint32_t)(uint8_t)rom[at]; };
  auto word = [&](size_t at) { return byte(at) | byte(at + 1) << 8; };
  uint32_t sum = 0;
  for (char c : rom) sum += (uint8_t)c;
  // The LoROM header at $7FC0 (seen at $00:FFC0).
  EXPECT_EQ(rom.substr(0x7FC0, 21), "BRELVAR DEMO         ");
  EXPECT_EQ(byte(0x7FD5), 0x20u);  // LoROM
  EXPECT_EQ(byte(0x7FD6), 0x00u);  // ROM only
  EXPECT_EQ(byte(0x7FD7), 0x05u);  // 32 KB
  EXPECT_EQ(word(0x7FDE), sum & 0xFFFF);
  EXPECT_EQ(word(0x7FDC), (sum & 0xFFFF) ^ 0xFFFF);
  // Reset enters at $8000 (the program moves on to bank $80); the native
  // vertical-blank vector is the game's $80E0.
  EXPECT_EQ(word(0x7FFC), 0x8000u);
  EXPECT_EQ(word(0x7FEA), 0x80E0u);
  // Every other vector in use points into the ROM.
  for (size_t v : {0x7FE4, 0x7FE6, 0x7FE8, 0x7FEE, 0x7FF4, 0x7FF8, 0x7FFA, 0x7FFE}) {
    EXPECT_GE(word(v), 0x8000u) << std::hex << v;
  }
  // The idle loop at $80D4 is BRA to itself.
  EXPECT_EQ(byte(0x00D4), 0x80u);
  EXPECT_EQ(byte(0x00D5), 0xFEu);
}

}  // namespace
