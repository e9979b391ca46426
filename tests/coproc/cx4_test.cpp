// CX4: the data ROM, the processor on programs placed in cartridge ROM, the
// S-CPU window, DMA, bus operations, interrupts, the clock and the state.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "runtime/coproc/cx4.h"
#include "tests/support/state_blob.h"

namespace {

constexpr uint64_t kMasterPerSecond = 21477272;

uint16_t word(uint32_t op, uint32_t sel, uint32_t imm) { return (uint16_t)(op << 10 | sel << 8 | imm); }
// A few named encodings.
uint16_t lda_imm(uint8_t v) { return word(25, 0, v); }    // A = imm
uint16_t ldp_imm(uint8_t v) { return word(25, 3, v); }    // P = imm
uint16_t mov_reg_a(uint8_t r) { return word(56, 0, r); }  // special[r] = A
uint16_t lda_reg(uint8_t r) { return word(24, 0, r); }    // A = special[r]
uint16_t halt() { return word(63, 0, 0); }

struct Board {
  std::vector<uint8_t> rom;
  std::vector<uint8_t> ram;
  Cx4 *c;
  explicit Board(uint32_t rom_size = 0x80000, uint32_t ram_size = 0x2000) : rom(rom_size, 0), ram(ram_size, 0) {
    c = cx4_new(rom.data(), rom_size, ram.data(), ram_size);
    testing::internal::CaptureStderr();
    cx4_load_firmware(c, nullptr);
    testing::internal::GetCapturedStderr();
  }
  ~Board() { free(c); }
  // Words at page `page` of the program area (ROM base $008000: ROM offset 0).
  void program(uint16_t page, std::initializer_list<uint16_t> words, uint8_t at = 0) {
    uint32_t off = page * 512u + at * 2u;
    for (uint16_t w : words) {
      rom[off++] = (uint8_t)w;
      rom[off++] = (uint8_t)(w >> 8);
    }
  }
  void start(uint16_t page = 0, uint8_t pc = 0) {
    cx4_write(c, 0x7F49, 0x00);
    cx4_write(c, 0x7F4A, 0x80);
    cx4_write(c, 0x7F4B, 0x00);
    cx4_write(c, 0x7F4D, (uint8_t)page);
    cx4_write(c, 0x7F4E, (uint8_t)(page >> 8));
    cx4_write(c, 0x7F4F, pc);
  }
  void run(uint64_t master = 200000) { cx4_catch_up(c, c->last_sync + master); }
};

TEST(Cx4DataRom, ClosedForms) {
  Board b;
  EXPECT_EQ(b.c->data_rom[0], 0xFFFFFFu);
  EXPECT_EQ(b.c->data_rom[1], 0x800000u);
  EXPECT_EQ(b.c->data_rom[3], 0x2AAAAAu);
  EXPECT_EQ(b.c->data_rom[257], 0x100000u);
  EXPECT_EQ(b.c->data_rom[512], 0u);
  EXPECT_EQ(b.c->data_rom[896], 0xFFFFFFu);
  EXPECT_EQ(b.c->data_rom[832], 0x010000u);
  EXPECT_EQ(b.c->data_rom_ready, 1);
}

TEST(Cx4DataRom, FileCrossCheck) {
  Board b;
  std::string dir = std::string(BRELVAR_BINARY_DIR) + "/";
  std::vector<uint8_t> same(3072), other;
  for (int i = 0; i < 1024; i++)
    for (int k = 0; k < 3; k++) same[3 * i + k] = (uint8_t)(b.c->data_rom[i] >> (8 * k));
  other = same;
  other[3 * 5] ^= 1;
  auto write = [&](const char *name, const std::vector<uint8_t> &bytes) {
    std::string path = dir + name;
    FILE *f = fopen(path.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    return path;
  };
  struct Case {
    std::string path;
    const char *message;
    uint32_t entry5;
  } cases[] = {
      {write("cx4_same.rom", same), "VERIFIED bit-exact", b.c->data_rom[5]},
      {write("cx4_other.rom", other), "1 of 1024 synthesized entries differ", b.c->data_rom[5] ^ 1},
      {write("cx4_short.rom", std::vector<uint8_t>(3000)), "is 3000 bytes, expected 3072", b.c->data_rom[5]},
  };
  for (const Case &t : cases) {
    Board fresh;
    plat_setenv("ORVIK_CX4_ROM", t.path.c_str());
    plat_env_reset_cache();
    testing::internal::CaptureStderr();
    EXPECT_EQ(cx4_load_firmware(fresh.c, nullptr), 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(t.message), std::string::npos) << err;
    EXPECT_EQ(fresh.c->data_rom[5], t.entry5);
  }
  plat_setenv("ORVIK_CX4_ROM", "");
  plat_env_reset_cache();
}

TEST(Cx4Core, ShiftsRotatesAndSignExtension) {
  Board b;
  EXPECT_EQ(cx4_ror(b.c, 0x123456, 8), 0x561234u);
  EXPECT_EQ(cx4_ror(b.c, 0x123456, 24), 0x123456u);
  EXPECT_EQ(cx4_sar(b.c, 0x800000, 24), 0xFFFFFFu);
  EXPECT_EQ(cx4_sar(b.c, 0x800000, 25), 0x800000u);
  EXPECT_EQ(cx4_sar(b.c, 0x800000, 4), 0xF80000u);
  b.program(0, {lda_imm(0xFF), word(22, 1, 0), halt()});
  b.start();
  b.run();
  EXPECT_EQ(b.c->a, 0xFFFFFFu);
  EXPECT_EQ(b.c->n, 1);
}

TEST(Cx4Core, ArithmeticFlags) {
  Board b;
  EXPECT_EQ(cx4_add(b.c, 0xFFFFFF, 1), 0u);
  EXPECT_EQ(b.c->c, 1);
  EXPECT_EQ(b.c->z, 1);
  EXPECT_EQ(cx4_add(b.c, 0x7FFFFF, 1), 0x800000u);
  EXPECT_EQ(b.c->v, 1);
  EXPECT_EQ(b.c->n, 1);
  EXPECT_EQ(cx4_sub(b.c, 5, 7), 0xFFFFFEu);
  EXPECT_EQ(b.c->c, 0);
  EXPECT_EQ(cx4_sub(b.c, 7, 5), 2u);
  EXPECT_EQ(b.c->c, 1);
}

TEST(Cx4Core, ProgramRunsHaltsAndRaisesTheInterrupt) {
  Board b;
  // R0 = 3; A = (A << 8) + R0 twice; multiply A by 2; halt.
  b.program(0, {lda_imm(3), mov_reg_a(0x60), word(32, 2, 0x60), word(32, 2, 0x60), word(39, 0, 2), halt()});
  b.start();
  EXPECT_EQ(cx4_read(b.c, 0x7F5E) & 0x40, 0x40);  // running
  b.run();
  EXPECT_EQ(b.c->a, 0x030303u);
  EXPECT_EQ(b.c->mul, 0x060606ull);
  EXPECT_EQ(b.c->halted, 1);
  EXPECT_TRUE(cx4_irq_pending(b.c));
  EXPECT_EQ(cx4_read(b.c, 0x7F5F) & 0x02, 0x02);
  cx4_write(b.c, 0x7F51, 0x01);  // masks and clears the line
  EXPECT_FALSE(cx4_irq_pending(b.c));
  // Registers read back through the window, three bytes each.
  EXPECT_EQ(cx4_read(b.c, 0x7F80), 3);
  EXPECT_EQ(cx4_read(b.c, 0x7F81), 0);
}

TEST(Cx4Core, JumpsAndTheCallStack) {
  Board b;
  // Page 0: P = 2; jump with bit 9 set to page 2, PC 4.
  b.program(0, {ldp_imm(2), word(2, 2, 4)});
  b.program(2, {halt()}, 4);
  b.start();
  b.run();
  EXPECT_EQ(b.c->page, 2);
  EXPECT_EQ(b.c->pc, 5);

  Board nine;
  for (int i = 0; i < 9; i++) nine.program(0, {word(10, 0, (uint8_t)(10 + i))}, (uint8_t)(9 + i));
  nine.program(0, {halt()}, 19);
  nine.program(0, {word(10, 0, 9)}, 0);
  nine.start();
  nine.run();
  // Nine calls, eight places: the oldest return address (PC 1) is gone.
  EXPECT_EQ(nine.c->stack[7], 11u);
  EXPECT_EQ(nine.c->stack[0], 18u);

  Board empty;
  empty.program(0, {word(15, 0, 0)}, 7);
  empty.program(0, {halt()}, 0);
  empty.start(0, 7);
  empty.c->page = 0;
  empty.run();
  EXPECT_EQ(empty.c->page, 0);
  EXPECT_EQ(empty.c->pc, 1);  // returned to 0:00 and ran the halt there
}

TEST(Cx4Core, SkipsAndConditionalJumps) {
  Board b;
  // A = 0 sets Z via OR; skip when Z = 1 skips the halt; then jump when Z to 6.
  b.program(0, {lda_imm(0), word(47, 0, 0), word(9, 2, 1), halt(), word(3, 0, 6), halt(), lda_imm(9), halt()});
  b.start();
  b.run();
  EXPECT_EQ(b.c->a, 9u);
}

TEST(Cx4Core, RamDataRegisterMoves) {
  Board b;
  b.c->ram[0x10] = 0x11;
  b.c->ram[0x811] = 0x22;  // offset $C11 is reduced by $400
  b.c->ram_pointer = 0xC00;
  b.program(0, {lda_imm(0x10), word(26, 0, 0),  // byte 0 of the RAM data register = RAM[A]
                word(28, 0, 0),                 // ROM data register = data ROM[A]
                word(27, 2, 0x11),              // byte 2 = RAM[$11 + pointer]
                word(27, 3, 0x10),              // selector 3: nothing
                lda_imm(0x20), word(58, 2, 0),  // RAM[A] = byte 2
                halt()});
  b.start();
  b.run();
  EXPECT_EQ(b.c->ram_data, 0x220011u);
  EXPECT_EQ(b.c->rom_data, b.c->data_rom[0x10]);
  EXPECT_EQ(b.c->ram[0x20], 0x22);
}

TEST(Cx4Window, RegistersRamAndVectors) {
  Board b;
  EXPECT_EQ(cx4_read(b.c, 0x7F58), 0);
  EXPECT_EQ(cx4_read(b.c, 0x7F5A), 0);
  EXPECT_EQ(cx4_read(b.c, 0x6C00), 0);
  EXPECT_EQ(cx4_read(b.c, 0x7C00), 0);
  cx4_write(b.c, 0x6012, 0xAB);
  EXPECT_EQ(cx4_read(b.c, 0x7012), 0xAB);  // mirror
  EXPECT_EQ(*cx4_ram_pointer(b.c, 0x7012), 0xAB);
  EXPECT_EQ(cx4_ram_pointer(b.c, 0x7C00), nullptr);
  EXPECT_EQ(cx4_read(b.c, 0x7F52), 1);
  EXPECT_EQ(cx4_read(b.c, 0x7F50), 0x33);
  cx4_write(b.c, 0x7F60, 0x34);
  cx4_write(b.c, 0x6F60, 0x12);  // register mirror at $6C00-$6FFF
  EXPECT_EQ(cx4_read(b.c, 0x7F60), 0x12);
}

TEST(Cx4Dma, CopiesLocksUpAndSubstitutesVectors) {
  Board b;
  for (int i = 0; i < 16; i++) b.rom[0x100 + i] = (uint8_t)(0xA0 + i);
  // Source $00:8100 (ROM), destination $00:6000 (CX4 RAM), 16 bytes.
  cx4_write(b.c, 0x7F40, 0x00);
  cx4_write(b.c, 0x7F41, 0x81);
  cx4_write(b.c, 0x7F42, 0x00);
  cx4_write(b.c, 0x7F43, 16);
  cx4_write(b.c, 0x7F44, 0);
  cx4_write(b.c, 0x7F45, 0x00);
  cx4_write(b.c, 0x7F46, 0x60);
  cx4_write(b.c, 0x7F47, 0x00);
  EXPECT_TRUE(cx4_busy(b.c));
  EXPECT_EQ(cx4_vector_read(b.c, 0xFFC1), 0x81);  // $7F41 while busy
  b.run();
  EXPECT_FALSE(cx4_busy(b.c));
  for (int i = 0; i < 16; i++) EXPECT_EQ(b.c->ram[i], 0xA0 + i);

  // ROM to ROM hangs the chip until $7F53.
  cx4_write(b.c, 0x7F45, 0x00);
  cx4_write(b.c, 0x7F46, 0x90);
  cx4_write(b.c, 0x7F47, 0x00);
  b.run();
  EXPECT_EQ(b.c->lockup, 1);
  cx4_write(b.c, 0x7F53, 0);
  EXPECT_EQ(b.c->lockup, 0);

  // A program that merely runs does not substitute vectors, and $7F47
  // written while it runs starts no DMA.
  Board run;
  run.program(0, {word(2, 0, 0)});  // jump to itself
  run.start();
  run.run(1000);
  EXPECT_FALSE(cx4_busy(run.c));
  cx4_write(run.c, 0x7F47, 0x05);
  EXPECT_EQ(run.c->dma_pending, 0);
  EXPECT_EQ(run.c->dma_dest >> 16, 5u);
}

TEST(Cx4Bus, OperationsAndOddRomSizes) {
  Board b(0x18000);              // three banks: addresses wrap by modulo
  b.rom[0x08000 + 0x10] = 0x5A;  // bank $01:8010
  // Bus address = R0 = $01:8010; read with ROM timing ($2E); wait; A = bus data.
  cx4_write(b.c, 0x7F80, 0x10);
  cx4_write(b.c, 0x7F81, 0x80);
  cx4_write(b.c, 0x7F82, 0x01);
  b.program(0, {word(24, 2, 0x60), lda_reg(0x2E), word(7, 0, 0), lda_reg(0x03), halt()});
  b.start();
  b.run();
  EXPECT_EQ(b.c->a, 0x5Au);
  EXPECT_EQ(cx4_bus_read(b.c, 0x048010), b.rom[(0x08000 * 4 + 0x10) % 0x18000]);
  // Cartridge RAM through banks $70-$77; ROM writes are ignored.
  cx4_bus_write(b.c, 0x700005, 0x77);
  EXPECT_EQ(b.ram[5], 0x77);
  uint8_t before = b.rom[0x100];
  cx4_bus_write(b.c, 0x008100, 0x99);
  EXPECT_EQ(b.rom[0x100], before);
}

TEST(Cx4Clock, IdleChipOwesNothingAndRunawayProgramsStop) {
  Board b;
  cx4_catch_up(b.c, kMasterPerSecond * 10);
  EXPECT_EQ(b.c->debt, 0);
  Board loop;
  loop.program(0, {word(2, 0, 0)});
  loop.start();
  cx4_catch_up(loop.c, kMasterPerSecond / 100);
  EXPECT_LE(loop.c->debt, 0);
  EXPECT_EQ(loop.c->halted, 0);
  cx4_catch_up(nullptr, 5);
}

TEST(Cx4State, RoundTrip) {
  Board b;
  b.program(0, {lda_imm(7), mov_reg_a(0x65), halt()});
  b.start();
  b.run();
  StateBlob save;
  cx4_serialize(b.c, &save);
  EXPECT_EQ(save.bytes.size(), 1024u + 3072 + 112 + 84 + 32 + 1 + 8 + 4);
  Board other;
  StateBlob load = save.replay();
  cx4_serialize(other.c, &load);
  EXPECT_EQ(other.c->r[5], 7u);
  EXPECT_EQ(other.c->halted, 1);
  EXPECT_EQ(other.c->irq_line, 1);
  EXPECT_EQ(other.c->tag[0], b.c->tag[0]);
  EXPECT_EQ(memcmp(other.c->cache, b.c->cache, sizeof b.c->cache), 0);
}

}  // namespace
