// Cartridge loader and per-board address decode.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/core/bus.h"
#include "tests/machine/machine_fixture.h"

namespace {

// Writes a 64-byte header block by hand (for the scoring cases the builder's
// always-valid header cannot express).
struct RawHeader {
  // The defaults describe a plausible LoROM header, so a test names only the fields it wants to
  // spoil.
  uint8_t map_mode = 0x20, chipset = 0, region = 1;
  bool checksum_ok = true;
  uint16_t reset = 0x8000;
};
// Writes at fixed offsets from the block start, low byte first for 16-bit fields. The image must
// reach at least 62 bytes past `at`. Bytes not set here, such as 23, 24, 27 and 32 to 59, keep
// whatever the image already held.
void put_header(std::vector<uint8_t> &img, size_t at, const RawHeader &h) {
  memset(&img[at], ' ', 21);
  img[at + 21] = h.map_mode;
  img[at + 22] = h.chipset;
  img[at + 25] = h.region;
  img[at + 26] = 0x01;
  // The pair only has to add up to $FFFF: $1234 + $EDCB. It is not the real byte sum of the image,
  // so a header written here passes on the pair alone.
  uint16_t cs = 0x1234, comp = h.checksum_ok ? (uint16_t)~cs : 0;
  img[at + 28] = (uint8_t)comp;
  img[at + 29] = (uint8_t)(comp >> 8);
  img[at + 30] = (uint8_t)cs;
  img[at + 31] = (uint8_t)(cs >> 8);
  // Offset 60 is where the reset vector lies: for a block at $7FC0 it is $7FFC, which LoROM shows
  // to the CPU as $00:FFFC.
  img[at + 60] = (uint8_t)h.reset;
  img[at + 61] = (uint8_t)(h.reset >> 8);
}

// Scores one position without loading anything, so a test can confirm its premise before it checks
// which position the loader picks.
int16_t score_at(const std::vector<uint8_t> &img, size_t at) {
  HeaderCandidate c;
  snes_score_header(img.data(), img.size(), at, &c);
  return c.score;
}

}  // namespace

class CartLoadTest : public MachineTest {};

TEST_F(CartLoadTest, ImageBelow32KIsRefusedAndKeepsThePreviousCartridge) {
  // A good cartridge goes in first, so that the refused load below has something to destroy.
  load(CartBuilder(CartBuilder::kLoRom, 0x8000).build());
  EXPECT_EQ(m->cart->board, kCartLoRom);
  EXPECT_EQ(m->cart->rom_size, 0x8000u);

  // One byte short of $8000, the size that was just accepted.
  std::vector<uint8_t> tiny(32767, 0);
  // Said on standard error, beside the caller's own error line.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(snes_load(m, tiny.data(), tiny.size()));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Failed to load rom: rom to small (32767 bytes)"), std::string::npos) << err;
  EXPECT_EQ(m->cart->rom_size, 0x8000u);
}

TEST_F(CartLoadTest, ScoreTiesKeepTheEarlierPosition) {
  // Identical headers at $7FC0 and $FFC0 (and the same opcode behind each).
  std::vector<uint8_t> img(0x10000, 0);
  // 64 KB is just enough for both blocks, since $FFC0 + $40 = $10000.
  put_header(img, 0x7FC0, RawHeader{});
  put_header(img, 0xFFC0, RawHeader{});
  // The opcode behind a vector is looked up in the 32 KB block that ends with the header. Vector
  // $8000 therefore means offset 0 for the header at $7FC0 and offset $8000 for the one at $FFC0,
  // and both need the SEI to tie.
  img[0x0000] = 0x78;
  img[0x8000] = 0x78;
  ASSERT_EQ(score_at(img, 0x7FC0), score_at(img, 0xFFC0));
  load(img);
  EXPECT_EQ(m->cart->board, kCartLoRom);
}

// The later position must beat zero, not merely the earlier score. Compared directly, 0 would beat
// -3 and the image would load as HiROM.
TEST_F(CartLoadTest, NegativeFirstScoreCountsAsZero) {
  std::vector<uint8_t> img(0x10000, 0);
  // $7FC0: map $00, region $20, vector below $8000, plain opcode: -3.
  put_header(img, 0x7FC0, RawHeader{0x00, 0x00, 0x20, true, 0x1234});
  img[0x1234] = 0x42;
  // $FFC0: map $21, region $20, vector below $8000 onto BRK: 0.
  put_header(img, 0xFFC0, RawHeader{0x21, 0x00, 0x20, true, 0x1000});
  ASSERT_EQ(score_at(img, 0x7FC0), -3);
  // The shape terms give 18 here because the region spoils one of them; then +8 checksum, -20
  // vector and -6 for BRK make 0.
  ASSERT_EQ(score_at(img, 0xFFC0), 0);
  load(img);
  EXPECT_EQ(m->cart->board, kCartLoRom);

  // One point more at $FFC0 wins.
  img[0x9000] = 0x4C;  // JMP behind the vector: 0 - (-6) + 3
  put_header(img, 0xFFC0, RawHeader{0x21, 0x00, 0x20, true, 0x1000});
  ASSERT_GT(score_at(img, 0xFFC0), 0);
  load(img);
  EXPECT_EQ(m->cart->board, kCartHiRom);
}

TEST_F(CartLoadTest, ResetVectorBelow8000StillLooksUpItsOpcode) {
  std::vector<uint8_t> img(0x8000, 0);
  put_header(img, 0x7FC0, RawHeader{0x20, 0x00, 0x01, true, 0x0100});
  img[0x0100] = 0x78;  // SEI
  int16_t with_sei = score_at(img, 0x7FC0);
  img[0x0100] = 0xDB;  // STP
  // SEI is worth +6 and STP -6, so the gap of 12 appears only if the opcode is read even though
  // the vector itself was already penalised.
  EXPECT_EQ(with_sei - score_at(img, 0x7FC0), 12);
  // 25 for the five shape terms, +8 checksum, -20 vector, +6 SEI.
  EXPECT_EQ(with_sei, 25 + 8 - 20 + 6);
}

TEST_F(CartLoadTest, CopierHeaderIsSkipped) {
  // The 512 extra bytes move the header up by $200, so $7FC0 is found at $81C0 and $FFC0 at
  // $101C0.
  struct Case {
    CartBuilder::Map map;
    uint32_t size;
    uint8_t expect_board;
  };
  const Case cases[] = {
      {CartBuilder::kLoRom, 0x20000, kCartLoRom},   // header found at $81C0
      {CartBuilder::kHiRom, 0x200000, kCartHiRom},  // 2 MB + 512, header at $101C0
  };
  for (const Case &c : cases) {
    CartBuilder b(c.map, c.size);
    // Marks near the start and at the very end show that exactly 512 bytes are dropped: a wrong
    // skip would shift both. They are set before build() so that they are part of the finished
    // image.
    b.data()[2] = 0xA5;
    b.data()[c.size - 1] = 0x5A;
    std::vector<uint8_t> img = b.build(true);
    ASSERT_EQ(img.size(), c.size + 512);
    load(img);
    EXPECT_EQ(m->cart->board, c.expect_board);
    EXPECT_EQ(m->cart->rom_size, c.size);
    EXPECT_EQ(m->cart->rom[2], 0xA5);
    EXPECT_EQ(m->cart->rom[c.size - 1], 0x5A);
  }
}

TEST_F(CartLoadTest, ImagesAreMirroredToAPowerOfTwo) {
  // The part beyond the largest power of two is repeated until the size is one. For 40 KB that
  // part is the 8 KB at $8000: it is copied to $A000, and then the resulting 16 KB at $8000 is
  // copied to $C000, giving 64 KB.
  struct Case {
    uint32_t length, size;
    uint32_t dst, src, n;  // rom[dst..dst+n) must equal rom[src..src+n)
  };
  const Case cases[] = {
      {0x180000, 0x200000, 0x180000, 0x100000, 0x80000},   // 1.5 MB: last 512 KB twice
      {0x300000, 0x400000, 0x300000, 0x200000, 0x100000},  // 3 MB: last 1 MB twice
      {0xA000, 0x10000, 0xA000, 0x8000, 0x2000},           // 40 KB: 8 KB, then 16 KB
      {0xA000, 0x10000, 0xC000, 0x8000, 0x4000},
  };
  for (const Case &c : cases) {
    CartBuilder b(CartBuilder::kLoRom, c.length);
    // Mixes the 4 KB block number into the low byte, so neighbouring blocks differ: $8000 holds
    // $08 and $9000 holds $09. Starting at $8000 leaves the first 32 KB, with the header, as the
    // builder made it.
    for (uint32_t i = 0x8000; i < c.length; i++) b.data()[i] = (uint8_t)(i >> 12 ^ i);
    // Keep the other header positions blank so only $7FC0 looks like one.
    for (uint32_t at : {0x81C0u, 0xFFC0u, 0x101C0u})
      if (at + 0x40 <= c.length) memset(b.data() + at, 0, 0x40);
    load(b.build());
    // Must stop the test on failure, because the comparison below reads right up to the expected
    // size.
    ASSERT_EQ(m->cart->rom_size, c.size) << std::hex << c.length;
    EXPECT_EQ(memcmp(m->cart->rom + c.dst, m->cart->rom + c.src, c.n), 0) << std::hex << c.length;
  }
}

TEST_F(CartLoadTest, BoardDetection) {
  struct Case {
    const char *what;
    CartBuilder::Map map;
    // These bytes decide the board, not the place of the header: the kart rows sit at the LoROM
    // position, yet map $31 with RAM gives a HiROM board.
    uint8_t map_mode, chipset, maker;
    const char *title;
    int subtype;  // -1: none
    int expect;   // board, or 0 for a refused image
  };
  const Case cases[] = {
      {"plain LoROM", CartBuilder::kLoRom, 0x20, 0x00, 0x01, "PLAIN", -1, kCartLoRom},
      {"plain HiROM", CartBuilder::kHiRom, 0x21, 0x00, 0x01, "PLAIN", -1, kCartHiRom},
      {"DSP-1 LoROM", CartBuilder::kLoRom, 0x20, 0x03, 0x01, "DSP", -1, kCartDsp1LoRom},
      {"DSP-1 with RAM on map $20", CartBuilder::kLoRom, 0x20, 0x05, 0x01, "DSP", -1, 0},
      {"DSP-1 on map $30", CartBuilder::kLoRom, 0x30, 0x03, 0x01, "DSP", -1, 0},
      {"kart title, map $31, RAM", CartBuilder::kLoRom, 0x31, 0x05, 0x01, "SUPER MARIO KART", -1, kCartDsp1HiRom},
      {"kart title, map $31, no RAM", CartBuilder::kLoRom, 0x31, 0x03, 0x01, "SUPER MARIO KART", -1, 0},
      {"SuperFX", CartBuilder::kLoRom, 0x20, 0x13, 0x01, "FX", -1, kCartSuperFx},
      {"SA-1", CartBuilder::kLoRom, 0x23, 0x34, 0x01, "SA1", -1, kCartSa1},
      {"CX4 sub-type", CartBuilder::kLoRom, 0x20, 0xF3, 0x33, "CX4", 0x10, kCartCx4},
      {"unknown custom chip", CartBuilder::kLoRom, 0x20, 0xF3, 0x33, "CUSTOM", 0x01, kCartLoRom},
      {"SDD-1 by chipset", CartBuilder::kLoRom, 0x22, 0x43, 0x33, "SDD", -1, kCartSdd1},
      {"chipset $43 of another maker", CartBuilder::kLoRom, 0x20, 0x43, 0x01, "SDD", -1, kCartLoRom},
      {"SDD-1 by title", CartBuilder::kLoRom, 0x20, 0x00, 0x01, "STAR OCEAN", -1, kCartSdd1},
      {"SDD-1 by title 2", CartBuilder::kLoRom, 0x20, 0x00, 0x01, "STREET FIGHTER ZERO2", -1, kCartSdd1},
  };
  for (const Case &c : cases) {
    CartBuilder b(c.map, 0x20000);
    b.title(c.title).map_mode(c.map_mode).chipset(c.chipset).maker(c.maker);
    // Index -1 is the byte just before the header block, where the chipset sub-type lives. Rows
    // with -1 in the table leave it alone.
    if (c.subtype >= 0) b.raw_header(-1, (uint8_t)c.subtype);
    std::vector<uint8_t> img = b.build();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Calls the loader directly because a refusal is a valid outcome for some rows. Both streams
    // are captured around it, since refusals and the board report go to different ones.
    bool ok = snes_load(m, img.data(), img.size());
    std::string err = testing::internal::GetCapturedStderr();
    std::string out = testing::internal::GetCapturedStdout();
    if (c.expect == 0) {
      EXPECT_FALSE(ok) << c.what;
      // A refusal is a load failure: standard error, like the others.
      EXPECT_NE(err.find("Failed to load rom: unsupported NEC DSP board"), std::string::npos) << c.what;
      EXPECT_EQ(out.find("unsupported NEC DSP board"), std::string::npos) << c.what;
    } else {
      ASSERT_TRUE(ok) << c.what;
      EXPECT_EQ(m->cart->board, c.expect) << c.what;
      // The bus holds its own copy of the type, which has to agree with the cartridge.
      EXPECT_EQ(bus_devices()->cart_type, c.expect) << c.what;
      EXPECT_NE(out.find("cartType=" + std::to_string(c.expect)), std::string::npos) << c.what;
    }
  }
}

TEST_F(CartLoadTest, BatteryRamSizeByBoard) {
  struct Case {
    const char *what;
    // The size is 1024 shifted left by the RAM byte: 1 gives 2048, 3 gives 8192, 5 gives 32768.
    // Byte 0 depends on the board: 1024 on LoROM, 65536 on SuperFX, none on DSP-1. The result is
    // capped at 1 MB.
    uint8_t map_mode, chipset, ram_byte;
    uint32_t expect;
  };
  const Case cases[] = {
      {"LoROM without RAM chip", 0x20, 0x00, 3, 0}, {"LoROM with battery", 0x20, 0x02, 3, 8192},
      {"LoROM, RAM byte 0", 0x20, 0x02, 0, 1024},   {"SuperFX, RAM byte 0", 0x20, 0x15, 0, 65536},
      {"SuperFX, 32 KB", 0x20, 0x15, 5, 32768},     {"DSP-1, RAM byte 0", 0x20, 0x03, 0, 0},
      {"DSP-1, 2 KB", 0x20, 0x03, 1, 2048},         {"CX4 never", 0x20, 0xF3, 3, 0},
      {"SA-1, 8 KB", 0x23, 0x35, 3, 8192},          {"nonsense size byte is capped", 0x20, 0x02, 0x1F, 1u << 20},
  };
  for (const Case &c : cases) {
    CartBuilder b(CartBuilder::kLoRom, 0x20000);
    b.map_mode(c.map_mode).chipset(c.chipset).ram_size_byte(c.ram_byte).maker(0x33);
    // Chipset $F3 alone is not enough for a CX4; without sub-type $10 the board would be detected
    // as plain LoROM.
    if (c.chipset == 0xF3) b.raw_header(-1, 0x10);
    testing::internal::CaptureStdout();
    load(b.build());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(m->cart->sram_size, c.expect) << c.what;
    EXPECT_EQ(m->cart->sram != nullptr, c.expect != 0) << c.what;
  }
}

TEST_F(CartLoadTest, SecondLoadLeavesTheBusOnTheNewBuffers) {
  CartBuilder first(CartBuilder::kLoRom, 0x40000);
  // This $11 and the $22 of the second cartridge both sit at ROM offset 0, so a bus still on the
  // old ROM would read the wrong one.
  first.chipset(0x02).ram_size_byte(3).put(0x808000, {0x11});
  load(first.build());
  CartBuilder second(CartBuilder::kHiRom, 0x10000);
  second.chipset(0x02).ram_size_byte(1).put(0xC00000, {0x22});
  load(second.build());

  BusDevices *dev = bus_devices();
  ASSERT_NE(dev, nullptr);
  EXPECT_EQ(dev->rom, m->cart->rom);
  EXPECT_EQ(dev->rom_size, 0x10000u);
  EXPECT_EQ(dev->sram, m->cart->sram);
  EXPECT_EQ(dev->sram_size, 2048u);
  EXPECT_EQ(dev->cart_type, kCartHiRom);
  EXPECT_EQ(bus_read8(&g_cpu, 0xC0, 0x0000), 0x22);
  // On HiROM, $20:6001 is battery RAM index 1, so this write shows that the bus and the cartridge
  // share one buffer.
  bus_write8(&g_cpu, 0x20, 0x6001, 0x5C);
  EXPECT_EQ(m->cart->sram[1], 0x5C);
}

// ---- Per-board decode ----------------------------------------------------------

class CartDecodeTest : public MachineTest {
 protected:
  // Installs a board directly, with no header detection, so a test chooses board and RAM size
  // freely. The bus refresh must follow the load, because sram_offset() is given no cartridge and
  // works from the bus's view.
  void install(uint8_t board, uint32_t sram_size, uint32_t rom_size = 0x200000) {
    std::vector<uint8_t> rom(rom_size);
    // The fill steps by 7 per byte and by one more per 32 KB bank, so bank 0 starts with 0, bank 1
    // with 1, and a decode into a neighbouring bank reads a different value.
    for (uint32_t i = 0; i < rom_size; i++) rom[i] = (uint8_t)(i * 7 + (i >> 15));
    ASSERT_TRUE(cart_load(m->cart, board, rom.data(), rom_size, sram_size));
    machine_bus_refresh(m);
  }
};

TEST_F(CartDecodeTest, AddressesReachTheRightByte) {
  enum Kind { ROM, SRAM, NONE };
  struct Case {
    uint8_t board;
    uint32_t sram_size;
    uint32_t addr;
    Kind kind;
    // ROM offsets wrap at the 2 MB image: LoROM $70:8000 is $70 << 15 = $380000, which becomes
    // $180000. Battery RAM wraps at its own size, while HiROM gives each bank 8 KB, so $01:6000 is
    // index $2000 when 32 KB are fitted.
    uint32_t index;  // ROM offset or battery-RAM index
  };
  const Case cases[] = {
      // LoROM
      {kCartLoRom, 0x2000, 0x008000, ROM, 0x000000},
      {kCartLoRom, 0x2000, 0x80FFFF, ROM, 0x007FFF},
      {kCartLoRom, 0x2000, 0x018000, ROM, 0x008000},
      {kCartLoRom, 0x2000, 0x400000, ROM, 0x000000},  // ($40 << 15) mod 2 MB
      {kCartLoRom, 0x2000, 0xC01234, ROM, 0x001234},
      {kCartLoRom, 0x2000, 0x708000, ROM, 0x180000},
      {kCartLoRom, 0x2000, 0x700000, SRAM, 0x0000},
      {kCartLoRom, 0x2000, 0xF00000, SRAM, 0x0000},
      {kCartLoRom, 0x2000, 0x7D7FFF, SRAM, 0x1FFF},
      {kCartLoRom, 0x2000, 0xFE0001, SRAM, 0x0001},
      {kCartLoRom, 0x2000, 0xFF7FFE, SRAM, 0x1FFE},
      {kCartLoRom, 0x2000, 0x716001, SRAM, 0x0001},
      {kCartLoRom, 0x0000, 0x701234, ROM, 0x181234},  // no battery RAM: ROM
      {kCartLoRom, 0x2000, 0x006000, NONE, 0},
      {kCartLoRom, 0x2000, 0x7E8000, NONE, 0},
      // HiROM
      {kCartHiRom, 0x2000, 0xC00000, ROM, 0x000000},
      {kCartHiRom, 0x2000, 0xC01234, ROM, 0x001234},
      {kCartHiRom, 0x2000, 0x008000, ROM, 0x008000},
      {kCartHiRom, 0x2000, 0x3FFFFF, ROM, 0x1FFFFF},
      {kCartHiRom, 0x2000, 0x700000, ROM, 0x100000},
      {kCartHiRom, 0x2000, 0x206000, SRAM, 0x0000},
      {kCartHiRom, 0x2000, 0x007FFF, SRAM, 0x1FFF},
      {kCartHiRom, 0x8000, 0x016000, SRAM, 0x2000},
      {kCartHiRom, 0x2000, 0x001234, NONE, 0},
      // CX4 (LoROM layout, no battery RAM)
      {kCartCx4, 0x0000, 0x008000, ROM, 0x000000},
      {kCartCx4, 0x0000, 0x400000, ROM, 0x000000},
      {kCartCx4, 0x0000, 0x706000, ROM, 0x186000},
      // DSP-1 on LoROM
      {kCartDsp1LoRom, 0x800, 0x206000, SRAM, 0x000},
      {kCartDsp1LoRom, 0x800, 0xA07FFF, SRAM, 0x7FF},
      {kCartDsp1LoRom, 0x800, 0x700001, SRAM, 0x001},
      {kCartDsp1LoRom, 0x800, 0x008000, ROM, 0x000000},
      {kCartDsp1LoRom, 0x800, 0x006000, NONE, 0},
      // DSP-1 on HiROM
      {kCartDsp1HiRom, 0x800, 0x3F6005, SRAM, 0x005},
      {kCartDsp1HiRom, 0x800, 0x700000, ROM, 0x100000},
      {kCartDsp1HiRom, 0x800, 0xC00010, ROM, 0x000010},
      {kCartDsp1HiRom, 0x800, 0x807000, NONE, 0},
      // SDD-1: battery RAM and lower banks as LoROM
      {kCartSdd1, 0x2000, 0x008000, ROM, 0x000000},
      {kCartSdd1, 0x2000, 0x700002, SRAM, 0x0002},
  };
  for (const Case &c : cases) {
    // A fresh install for each row keeps bytes written by one row from reaching the next.
    install(c.board, c.sram_size);
    uint8_t bank = (uint8_t)(c.addr >> 16);
    uint16_t off = (uint16_t)c.addr;
    const uint8_t *p = cart_map(m->cart, bank, off);
    std::string where = "board " + std::to_string(c.board) + " addr " + std::to_string(c.addr);
    switch (c.kind) {
      case ROM:
        EXPECT_EQ(p, m->cart->rom + c.index) << where;
        EXPECT_EQ(cart_read(m->cart, bank, off), m->cart->rom[c.index]) << where;
        cart_write(m->cart, bank, off, (uint8_t)~m->cart->rom[c.index]);
        EXPECT_EQ(cart_read(m->cart, bank, off), m->cart->rom[c.index]) << where << " (ROM written)";
        break;
      case SRAM:
        EXPECT_EQ(cart_sram_index(m->cart, bank, off), (int32_t)c.index) << where;
        cart_write(m->cart, bank, off, 0xA7);
        EXPECT_EQ(m->cart->sram[c.index], 0xA7) << where;
        EXPECT_EQ(cart_read(m->cart, bank, off), 0xA7) << where;
        // The CPU path decodes the same address the same way.
        EXPECT_EQ(sram_offset(bank, off), (int32_t)c.index) << where;
        break;
      case NONE:
        EXPECT_EQ(p, nullptr) << where;
        // -1 means no battery RAM at this address; 0 is a valid index.
        EXPECT_EQ(cart_sram_index(m->cart, bank, off), -1) << where;
        break;
    }
  }
}

TEST_F(CartDecodeTest, AlternateRomReplacesLoRomReadsUntilReset) {
  install(kCartLoRom, 0, 0x8000);
  std::vector<uint8_t> alt(0x8000, 0xEE);
  // One byte short of 32 KB is refused, and the refusal leaves normal ROM reads in place.
  EXPECT_FALSE(cart_set_alt_rom(m->cart, alt.data(), 0x7FFF));
  EXPECT_EQ(cart_read(m->cart, 0x80, 0x8000), m->cart->rom[0]);
  ASSERT_TRUE(cart_set_alt_rom(m->cart, alt.data(), 0x8000));
  EXPECT_EQ(cart_read(m->cart, 0x80, 0x8000), 0xEE);
  // The pointer leads into the caller's own buffer, so that buffer must outlive its use as
  // alternate ROM.
  EXPECT_EQ(cart_map(m->cart, 0x00, 0x8123), alt.data() + 0x123);
  cart_clear_alt_rom(m->cart);
  EXPECT_EQ(cart_read(m->cart, 0x80, 0x8000), m->cart->rom[0]);
  // Set again so that the hard reset has something to remove.
  ASSERT_TRUE(cart_set_alt_rom(m->cart, alt.data(), 0x8000));
  machine_hard_reset(m, 0);
  EXPECT_EQ(m->cart->alt_rom, nullptr);

  install(kCartHiRom, 0, 0x10000);
  std::vector<uint8_t> alt_hi(0x10000, 0xEE);
  // The size would be ample here; it is the HiROM board that refuses an alternate ROM.
  EXPECT_FALSE(cart_set_alt_rom(m->cart, alt_hi.data(), 0x10000));
}
