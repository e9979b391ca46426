// One-instruction cases for the opcodes the public vectors do not cover:
// addressing modes with their bank and page wrapping, binary and decimal
// arithmetic, width changes, transfers, the stack and control flow. Each row
// gives the state before, the code, the state after and the cycles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/interp/interp.h"
#include "tests/interp/flat_bus.h"

namespace {

// Runs single 65816 instructions from tables through the interpreter and checks what each one did.
// Each test hands its list of Case rows to run_table, which zeroes the memory, sets up a new
// InterpCpu from the row and its defaults, places the code and steps once. It then compares the
// cycle count, pc, flags, registers and memory with the row, and looks for writes the row does not
// list. One bus is kept for the whole process, so memory and write log have to be cleared before a
// row is loaded. The row types are plain aggregates filled by position, which makes the order of
// their fields part of the table format.
struct Mem {
  // Full 24-bit address with the bank in the top byte: 0x344000 is bank $34, offset $4000.
  // run_table indexes the 16 MB vector with it unmasked, so it must stay below 0x1000000.
  uint32_t addr;
  uint8_t v;
};

// -1: the default (before) or "not checked" (after).
struct Regs {
  // Plain int, so that -1 stays distinct from a real register value such as $FFFF. Rows fill this
  // with designated initializers, which C++ accepts in declaration order only: moving s behind d
  // would break a row like {.s = 0x0100, .d = 0x1234}.
  int a = -1, x = -1, y = -1, s = -1, d = -1, db = -1, pb = -1, pc = -1;
};

struct Case {
  const char *name;
  int e;              // emulation flag before
  const char *p;      // flags before, "NVMXDIZC": upper case set, lower case clear
  Regs in;            // defaults: a=x=y=0, s=$01F0, d=0, db=$34, pb=$12, pc=$8000
  // Raw bytes, opcode first and operands low byte first. The length matters beyond loading: it
  // gives the expected pc of any row that sets no out.pc.
  std::vector<uint8_t> code;  // placed at pb:pc
  std::vector<Mem> mem;       // memory before
  // Needs eight characters, as p does. Upper case expects the flag set and lower case expects it
  // clear, so "n.....ZC" checks N, Z and C and leaves the other five alone.
  const char *p_out;          // flags after; '.' not checked
  Regs out;                   // pc defaults to the byte after the code
  // Matched by address and final value; the order of the entries means nothing to run_table. An
  // empty list therefore asserts that the instruction writes nothing.
  std::vector<Mem> mem_out;   // every byte written, and nothing else
  int cycles;
  // Emulation flag after, -1 for not checked. It stands last with a default so that rows can leave
  // it out; the XCE rows set it, since that instruction swaps E with the carry.
  int e_out = -1;
};

// The position picks the bit, starting at bit 7, and the letter case picks its value; which letter
// it is does not matter. "nvMXdizC" gives $20 | $10 | $01 = $31. Any character outside A to Z
// counts as clear. Eight characters are read without looking for the end of the string.
uint8_t parse_flags(const char *p) {
  uint8_t v = 0;
  for (int i = 0; i < 8; i++)
    if (p[i] >= 'A' && p[i] <= 'Z') v |= (uint8_t)(0x80 >> i);
  return v;
}

// The reverse of parse_flags, for failure messages: $31 becomes "nvMXdizC". Adding 32 turns an
// ASCII capital into its small letter.
std::string flags_text(uint8_t p) {
  const char *names = "NVMXDIZC";
  std::string s;
  for (int i = 0; i < 8; i++) s += (p & (0x80 >> i)) ? names[i] : (char)(names[i] + 32);
  return s;
}

// The checks are EXPECT rather than ASSERT, so one row can report several mismatches and the rows
// after it still run.
void run_table(const std::vector<Case> &table) {
  // Static so the 16 MB vector is allocated once, on the first call, and reused by the later
  // tables.
  static FlatBus bus;
  for (const Case &t : table) {
    // Adds the row's name to any failure reported until this pass of the loop ends; the checks
    // below do not name the row themselves.
    SCOPED_TRACE(t.name);
    // Zeroed memory also makes a wrong address visible. In the dp,X emulation row $F0 + $20 must
    // read $77 from $000110; a core that wrapped to $000010 would load 0 and fail.
    std::fill(bus.mem.begin(), bus.mem.end(), 0);
    bus.writes.clear();
    InterpCpu cpu{};
    // With the word callbacks left null, a 16-bit access has to go through the byte callbacks, so
    // each half is logged under its own address. The word callbacks are exercised in
    // vectors_test.cpp.
    flat_attach(&cpu, &bus, false);
    auto def = [](int v, int d) { return v < 0 ? d : v; };
    cpu.a = (uint16_t)def(t.in.a, 0);
    cpu.x = (uint16_t)def(t.in.x, 0);
    cpu.y = (uint16_t)def(t.in.y, 0);
    // $01F0 lies in page 1, so the default suits emulation mode as well as native mode, with room
    // to push several bytes before the edge.
    cpu.s = (uint16_t)def(t.in.s, 0x01F0);
    cpu.d = (uint16_t)def(t.in.d, 0);
    // The data bank default differs from the program bank default and from bank 0, so an access
    // through the wrong bank lands on another address: LDA $5678 must read $345678, not $125678 or
    // $005678.
    cpu.db = (uint8_t)def(t.in.db, 0x34);
    cpu.pb = (uint8_t)def(t.in.pb, 0x12);
    cpu.pc = (uint16_t)def(t.in.pc, 0x8000);
    // Must come before interp_set_p. Applying P also enforces the limits of emulation mode (M = X
    // = 1, s in page 1) and clears the index high bytes when X is set, so it needs E and the
    // registers in place first.
    cpu.flag_e = (uint8_t)t.e;
    // Selects the mode that the BRK row expects: pc moves from $8000 to $8001 and nothing is
    // pushed. The vector tests turn this off to check BRK as a normal instruction.
    cpu.brk_ignore = 1;
    interp_set_p(&cpu, parse_flags(t.p));
    // Saved because interp_step moves pc, while the default expected pc is counted from where the
    // code began.
    const uint16_t start = cpu.pc;
    // The cast to 16 bits makes the code wrap inside the program bank, as pc does, instead of
    // running on into the next bank.
    for (size_t i = 0; i < t.code.size(); i++)
      bus.mem[((uint32_t)cpu.pb << 16) | (uint16_t)(start + i)] = t.code[i];
    // Stored directly and not through flat_write8, so the setup does not show up in the write log.
    // It comes after the code, so a row's memory byte wins if both name the same address.
    for (const Mem &m : t.mem) bus.mem[m.addr] = m.v;

    int cycles = interp_step(&cpu);

    EXPECT_EQ(cycles, t.cycles);
    // pc is checked for every row. A three-byte LDA abs at $8000 must end at $8003 without the row
    // saying so; jumps and branches give their target in out.pc. The cast wraps the default at 16
    // bits.
    EXPECT_EQ(cpu.pc, def(t.out.pc, (uint16_t)(start + t.code.size())));
    // Compares all 16 bits even when the accumulator is 8 bits wide. That is how the "keeps B"
    // rows work: $12FF plus carry must give $1200, with the high byte untouched.
    if (t.out.a >= 0) { EXPECT_EQ(cpu.a, t.out.a); }
    if (t.out.x >= 0) { EXPECT_EQ(cpu.x, t.out.x); }
    if (t.out.y >= 0) { EXPECT_EQ(cpu.y, t.out.y); }
    if (t.out.s >= 0) { EXPECT_EQ(cpu.s, t.out.s); }
    if (t.out.d >= 0) { EXPECT_EQ(cpu.d, t.out.d); }
    if (t.out.db >= 0) { EXPECT_EQ(cpu.db, t.out.db); }
    if (t.out.pb >= 0) { EXPECT_EQ(cpu.pb, t.out.pb); }
    if (t.e_out >= 0) { EXPECT_EQ(cpu.flag_e, t.e_out); }
    uint8_t p = interp_get_p(&cpu);
    for (int i = 0; i < 8; i++) {
      char want = t.p_out[i];
      if (want == '.') continue;
      // Character i belongs to bit 7 - i, the same order parse_flags uses, so P8 can serve both as
      // the flags before and as a full check of the flags after.
      EXPECT_EQ((p >> (7 - i)) & 1, want >= 'A' && want <= 'Z' ? 1 : 0)
          << "flag " << (char)toupper(want) << " in " << flags_text(p);
    }
    for (const Mem &m : t.mem_out) EXPECT_EQ(bus.mem[m.addr], m.v) << std::hex << "at $" << m.addr;
    // Catches stray writes, which the value check above cannot see. The log holds the address as
    // the core passed it, before the bus masks it, so a write to $1000001 would not match a row
    // that lists $000001.
    for (const auto &w : bus.writes) {
      bool listed = std::any_of(t.mem_out.begin(), t.mem_out.end(),
                                [&](const Mem &m) { return m.addr == w.first; });
      EXPECT_TRUE(listed) << std::hex << "unexpected write at $" << w.first;
    }
  }
}

// Register widths as flag strings: M and X set (8-bit), and the 16-bit forms.
#define P8 "nvMXdizc"
// 16-bit accumulator and memory with 8-bit index registers; PX16 is the reverse and P16 makes both
// 16-bit. All of these leave carry and decimal clear, so rows that need either spell their flags
// out.
#define PM16 "nvmXdizc"
#define PX16 "nvMxdizc"
#define P16 "nvmxdizc"

// A test value is planted where the right address calculation leads. The wrapping rule depends on
// the mode: a 16-bit LDA dp at $FFFF takes its high byte from $000000, staying in bank 0, while
// LDA abs at $34FFFF takes it from $350000. Long,X and [dp],Y wrap at 24 bits.
TEST(Instructions, AddressingModes) {
  // Cycle counts add up from the base cost. LDA dp takes 3, one more if the low byte of D is not
  // zero and one more for 16-bit data. LDY dp,X with D = $0010 and a 16-bit index takes 4 + 1 + 1
  // = 6. Indexed reads are expected to cost nothing extra for crossing a page.
  run_table({
      {"LDA dp", 0, P8, {}, {0xA5, 0x10}, {{0x000010, 0x42}}, "n.....z.", {.a = 0x42}, {}, 3},
      {"LDA dp, D not page aligned costs one more", 0, P8, {.d = 0x1234}, {0xA5, 0x10},
       {{0x001244, 0x80}}, "N.....z.", {.a = 0x80}, {}, 4},
      {"LDA dp wraps at 16 bits in bank 0", 0, P8, {.d = 0xFFF0}, {0xA5, 0x20},
       {{0x000010, 0x5A}}, "........", {.a = 0x5A}, {}, 4},
      {"LDA dp,X in emulation mode leaves the direct page", 1, P8, {.x = 0x20}, {0xB5, 0xF0},
       {{0x000110, 0x77}}, "........", {.a = 0x77}, {}, 4},
      {"LDA dp 16-bit, second byte wraps in bank 0", 0, PM16, {.d = 0xFF00}, {0xA5, 0xFF},
       {{0x00FFFF, 0x34}, {0x000000, 0x12}}, "n.....z.", {.a = 0x1234}, {}, 4},
      {"LDX dp,Y", 0, P8, {.y = 5}, {0xB6, 0x10}, {{0x000015, 0x99}}, "N.....z.", {.x = 0x99}, {}, 4},
      {"LDY dp,X wraps at 16 bits", 0, PX16, {.x = 0xFFFF, .d = 0x0010}, {0xB4, 0x00},
       {{0x00000F, 0x01}, {0x000010, 0x80}}, "N.....z.", {.y = 0x8001}, {}, 6},
      {"LDA abs uses the data bank", 0, P8, {}, {0xAD, 0x78, 0x56}, {{0x345678, 0x11}},
       "........", {.a = 0x11}, {}, 4},
      {"LDA abs,X carries into the next bank, no page cost", 0, PX16, {.x = 0x0020},
       {0xBD, 0xF0, 0xFF}, {{0x350010, 0x22}}, "........", {.a = 0x22}, {}, 4},
      {"LDA abs,X crossing a page costs nothing", 0, P8, {.x = 0x20}, {0xBD, 0xF0, 0x20},
       {{0x342110, 0x09}}, "........", {.a = 0x09}, {}, 4},
      {"LDA abs,Y crossing a page costs nothing", 0, P8, {.y = 0x10}, {0xB9, 0xF8, 0x20},
       {{0x342108, 0x01}}, "........", {.a = 0x01}, {}, 4},
      {"LDA abs 16-bit, second byte in the next bank", 0, PM16, {}, {0xAD, 0xFF, 0xFF},
       {{0x34FFFF, 0xCD}, {0x350000, 0xAB}}, "N.....z.", {.a = 0xABCD}, {}, 5},
      {"LDA long", 0, P8, {}, {0xAF, 0x34, 0x12, 0x7E}, {{0x7E1234, 0x66}}, "........",
       {.a = 0x66}, {}, 5},
      {"LDA long,X wraps at 24 bits", 0, P8, {.x = 2}, {0xBF, 0xFF, 0xFF, 0xFF},
       {{0x000001, 0x3C}}, "........", {.a = 0x3C}, {}, 5},
      {"LDA (dp): pointer in bank 0, data in DB", 0, P8, {}, {0xB2, 0x40},
       {{0x000040, 0x00}, {0x000041, 0x90}, {0x349000, 0x5E}}, "........", {.a = 0x5E}, {}, 5},
      {"LDA (dp): pointer high byte wraps in bank 0", 0, P8, {.d = 0xFF00}, {0xB2, 0xFF},
       {{0x00FFFF, 0x00}, {0x000000, 0xA0}, {0x34A000, 0xAA}}, "........", {.a = 0xAA}, {}, 5},
      {"LDA (dp,X)", 0, P8, {.x = 4}, {0xA1, 0x40},
       {{0x000044, 0x21}, {0x000045, 0x43}, {0x344321, 0x12}}, "........", {.a = 0x12}, {}, 6},
      {"LDA (dp),Y carries into the next bank", 0, P8, {.y = 0x20}, {0xB1, 0x40},
       {{0x000040, 0xF0}, {0x000041, 0xFF}, {0x350010, 0xB0}}, "........", {.a = 0xB0}, {}, 5},
      {"LDA (dp),Y with D not page aligned", 0, P8, {.d = 0x0001}, {0xB1, 0x40},
       {{0x000041, 0x00}, {0x000042, 0x30}, {0x343000, 0x01}}, "........", {.a = 0x01}, {}, 6},
      {"LDA [dp]", 0, P8, {}, {0xA7, 0x40},
       {{0x000040, 0x00}, {0x000041, 0x20}, {0x000042, 0x7F}, {0x7F2000, 0xE1}}, "........",
       {.a = 0xE1}, {}, 6},
      {"LDA [dp],Y wraps at 24 bits", 0, P8, {.y = 0x10}, {0xB7, 0x40},
       {{0x000040, 0xF8}, {0x000041, 0xFF}, {0x000042, 0xFF}, {0x000008, 0xE2}}, "........",
       {.a = 0xE2}, {}, 6},
      {"LDA d,s", 0, P8, {}, {0xA3, 0x03}, {{0x0001F3, 0x13}}, "........", {.a = 0x13}, {}, 4},
      {"LDA d,s wraps at 16 bits in bank 0", 0, P8, {.s = 0xFFF8}, {0xA3, 0x10},
       {{0x000008, 0x15}}, "........", {.a = 0x15}, {}, 4},
      {"LDA (d,s),Y", 0, P8, {.y = 5}, {0xB3, 0x02},
       {{0x0001F2, 0x00}, {0x0001F3, 0x50}, {0x345005, 0x14}}, "........", {.a = 0x14}, {}, 7},
      {"LDA #imm 16-bit", 0, PM16, {}, {0xA9, 0x00, 0x80}, {}, "N.....z.", {.a = 0x8000}, {}, 3},
      {"LDX #imm 8-bit keeps the high byte clear", 0, P8, {}, {0xA2, 0x00}, {}, "n.....Z.",
       {.x = 0}, {}, 2},
  });
}

// Here the page crossing does count: STA $20F0,X with X = $20 reaches $2110 and costs 6, with X =
// $01 it reaches $20F1 and costs 5. A 16-bit index costs 6 even inside the page, and long,X stays
// at 5.
TEST(Instructions, StoresAndTheirIndexCost) {
  // The STZ rows fill their target with $FF first. Memory starts as zero, so without that a store
  // that never happened would pass the value check.
  run_table({
      {"STA abs,X crossing a page costs 6", 0, P8, {.a = 0x5A, .x = 0x20}, {0x9D, 0xF0, 0x20}, {},
       "........", {}, {{0x342110, 0x5A}}, 6},
      {"STA abs,X inside a page costs 5", 0, P8, {.a = 0x5A, .x = 0x01}, {0x9D, 0xF0, 0x20}, {},
       "........", {}, {{0x3420F1, 0x5A}}, 5},
      {"STA abs,X with 16-bit index costs 6", 0, PX16, {.a = 0x5A, .x = 0x01},
       {0x9D, 0xF0, 0x20}, {}, "........", {}, {{0x3420F1, 0x5A}}, 6},
      {"STA (dp),Y crossing a page costs 7", 0, P8, {.a = 0x77, .y = 0x20}, {0x91, 0x40},
       {{0x000040, 0xF0}, {0x000041, 0x20}}, "........", {}, {{0x342110, 0x77}}, 7},
      {"STA abs,Y 16-bit stores low then high", 0, PM16, {.a = 0xBEEF}, {0x99, 0x00, 0x30}, {},
       "........", {}, {{0x343000, 0xEF}, {0x343001, 0xBE}}, 6},
      {"STA long,X has no index cost", 0, P8, {.a = 0x01, .x = 0x20}, {0x9F, 0xF0, 0x20, 0x7E}, {},
       "........", {}, {{0x7E2110, 0x01}}, 5},
      {"STZ abs,X 16-bit", 0, PM16, {.x = 0x10}, {0x9E, 0xF8, 0x20},
       {{0x342108, 0xFF}, {0x342109, 0xFF}}, "........", {}, {{0x342108, 0}, {0x342109, 0}}, 7},
      {"STZ dp", 0, P8, {}, {0x64, 0x10}, {{0x000010, 0xFF}}, "........", {}, {{0x000010, 0}}, 3},
      {"STX dp,Y", 0, P8, {.x = 0x77, .y = 2}, {0x96, 0x10}, {}, "........", {},
       {{0x000012, 0x77}}, 4},
      {"STY abs 16-bit", 0, PX16, {.y = 0x1234}, {0x8C, 0x00, 0x40}, {}, "........", {},
       {{0x344000, 0x34}, {0x344001, 0x12}}, 5},
      {"STA dp 16-bit at $FFFF wraps in bank 0", 0, PM16, {.a = 0xA1B2, .d = 0xFF00},
       {0x85, 0xFF}, {}, "........", {}, {{0x00FFFF, 0xB2}, {0x000000, 0xA1}}, 4},
      {"STA d,s", 0, P8, {.a = 0x99}, {0x83, 0x01}, {}, "........", {}, {{0x0001F1, 0x99}}, 4},
  });
}

// Carry works as "no borrow" in SBC and the compares. Decimal $12 - $34 gives $78 with C clear,
// and decimal $58 + $46 with carry in gives 105, so A = $05 with C set. Some decimal rows leave V
// unchecked with a dot.
TEST(Instructions, Arithmetic) {
  // TSB and TRB take Z from A AND memory before the change: A = $0F against $30 sets Z and stores
  // $3F. BIT with an immediate leaves N and V as they were, whereas from memory it copies the
  // operand's top two bits. Read-modify-write instructions cost two more cycles on 16-bit memory.
  run_table({
      {"ADC binary 8-bit overflow", 0, P8, {.a = 0x50}, {0x69, 0x50}, {}, "NV....zc", {.a = 0xA0},
       {}, 2},
      {"ADC binary 8-bit carry out keeps B", 0, "nvMXdizC", {.a = 0x12FF}, {0x69, 0x00}, {},
       "nv....ZC", {.a = 0x1200}, {}, 2},
      {"ADC binary 16-bit overflow", 0, PM16, {.a = 0x7FFF}, {0x69, 0x01, 0x00}, {}, "NV....zc",
       {.a = 0x8000}, {}, 3},
      {"SBC binary 8-bit borrow", 0, "nvMXdizC", {.a = 0x50}, {0xE9, 0xF0}, {}, "nv....zc",
       {.a = 0x60}, {}, 2},
      {"SBC binary 16-bit overflow", 0, "nvmXdizC", {.a = 0x8000}, {0xE9, 0x01, 0x00}, {},
       "nV....zC", {.a = 0x7FFF}, {}, 3},
      {"ADC decimal 8-bit with carry", 0, "nvMXDizC", {.a = 0x58}, {0x69, 0x46}, {}, "n.....zC",
       {.a = 0x05}, {}, 2},
      {"ADC decimal 8-bit, V from the binary sum", 0, "nvMXDizc", {.a = 0x79}, {0x69, 0x10}, {},
       "NV....zc", {.a = 0x89}, {}, 2},
      {"ADC decimal 16-bit", 0, "nvmXDizc", {.a = 0x1234}, {0x69, 0x78, 0x56}, {}, "nv....zc",
       {.a = 0x6912}, {}, 3},
      {"ADC decimal 16-bit carry out", 0, "nvmXDizc", {.a = 0x9999}, {0x69, 0x01, 0x00}, {},
       "n.....ZC", {.a = 0x0000}, {}, 3},
      {"ADC decimal 16-bit, V from the binary sum", 0, "nvmXDizc", {.a = 0x7999},
       {0x69, 0x01, 0x00}, {}, "NV....zc", {.a = 0x8000}, {}, 3},
      {"SBC decimal 8-bit", 0, "nvMXDizC", {.a = 0x46}, {0xE9, 0x12}, {}, "n.....zC", {.a = 0x34},
       {}, 2},
      {"SBC decimal 8-bit borrow", 0, "nvMXDizC", {.a = 0x12}, {0xE9, 0x34}, {}, "nv....zc",
       {.a = 0x78}, {}, 2},
      {"SBC decimal 16-bit", 0, "nvmXDizC", {.a = 0x1000}, {0xE9, 0x01, 0x00}, {}, "n.....zC",
       {.a = 0x0999}, {}, 3},
      {"SBC decimal 16-bit through zero", 0, "nvmXDizC", {.a = 0x0000}, {0xE9, 0x01, 0x00}, {},
       "N.....zc", {.a = 0x9999}, {}, 3},
      {"ADC decimal from memory 16-bit", 0, "nvmXDizC", {.a = 0x0150}, {0x6D, 0x00, 0x40},
       {{0x344000, 0x49}, {0x344001, 0x08}}, "n.....zc", {.a = 0x1000}, {}, 5},
      {"CMP equal", 0, P8, {.a = 0x40}, {0xC9, 0x40}, {}, "n.....ZC", {.a = 0x40}, {}, 2},
      {"CMP 16-bit less", 0, PM16, {.a = 0x1000}, {0xC9, 0x00, 0x20}, {}, "N.....zc", {}, {}, 3},
      {"CPX 16-bit equal", 0, PX16, {.x = 0x8000}, {0xE0, 0x00, 0x80}, {}, "n.....ZC", {}, {}, 3},
      {"CPY 8-bit less", 0, P8, {.y = 0x10}, {0xC0, 0x20}, {}, "N.....zc", {}, {}, 2},
      {"CPX abs 16-bit", 0, PX16, {.x = 0x0300}, {0xEC, 0x00, 0x40},
       {{0x344000, 0x00}, {0x344001, 0x02}}, "n.....zC", {}, {}, 5},
      {"BIT #imm changes only Z", 0, "NVMXdizc", {.a = 0x0F}, {0x89, 0xF0}, {}, "NV....Z.", {}, {},
       2},
      {"BIT abs 16-bit takes N and V from bits 15 and 14", 0, PM16, {.a = 0x0001},
       {0x2C, 0x00, 0x40}, {{0x344000, 0x01}, {0x344001, 0xC0}}, "NV....z.", {}, {}, 5},
      {"BIT dp,X 8-bit", 0, P8, {.a = 0x01, .x = 2}, {0x34, 0x10}, {{0x000012, 0x40}}, "nV....Z.",
       {}, {}, 4},
      {"AND 16-bit", 0, PM16, {.a = 0xF0F0}, {0x29, 0xFF, 0x0F}, {}, "n.....z.", {.a = 0x00F0}, {},
       3},
      {"ORA 8-bit keeps B", 0, P8, {.a = 0x3400}, {0x09, 0x81}, {}, "N.....z.", {.a = 0x3481}, {},
       2},
      {"EOR dp 8-bit", 0, P8, {.a = 0xFF}, {0x45, 0x10}, {{0x000010, 0xFF}}, "n.....Z.", {.a = 0},
       {}, 3},
      {"TSB abs", 0, P8, {.a = 0x0F}, {0x0C, 0x00, 0x40}, {{0x344000, 0x30}}, "......Z.", {},
       {{0x344000, 0x3F}}, 6},
      {"TRB dp 16-bit", 0, PM16, {.a = 0x00FF}, {0x14, 0x10}, {{0x000010, 0x34}, {0x000011, 0x12}},
       "......z.", {}, {{0x000010, 0x00}, {0x000011, 0x12}}, 7},
      {"ASL abs 16-bit", 0, PM16, {}, {0x0E, 0x00, 0x40}, {{0x344000, 0x01}, {0x344001, 0x80}},
       "n.....zC", {}, {{0x344000, 0x02}, {0x344001, 0x00}}, 8},
      {"ROR A 8-bit with carry in keeps B", 0, "nvMXdizC", {.a = 0x0102}, {0x6A}, {}, "N.....zc",
       {.a = 0x0181}, {}, 2},
      {"ROL dp,X", 0, "nvMXdizC", {.x = 1}, {0x36, 0x10}, {{0x000011, 0x80}}, "n.....zC", {},
       {{0x000011, 0x01}}, 6},
      {"LSR A 16-bit", 0, PM16, {.a = 0x8001}, {0x4A}, {}, "n.....zC", {.a = 0x4000}, {}, 2},
      {"LSR dp 8-bit", 0, P8, {}, {0x46, 0x10}, {{0x000010, 0x01}}, "n.....ZC", {},
       {{0x000010, 0x00}}, 5},
      {"INC abs,X crossing a page costs 8", 0, P8, {.x = 0x20}, {0xFE, 0xF0, 0x20},
       {{0x342110, 0xFF}}, "n.....Z.", {}, {{0x342110, 0x00}}, 8},
      {"DEC abs 16-bit", 0, PM16, {}, {0xCE, 0x00, 0x40}, {{0x344000, 0x00}, {0x344001, 0x00}},
       "N.....z.", {}, {{0x344000, 0xFF}, {0x344001, 0xFF}}, 8},
      {"INC dp, D not page aligned", 0, P8, {.d = 0x0001}, {0xE6, 0x10}, {{0x000011, 0x7F}},
       "N.....z.", {}, {{0x000011, 0x80}}, 6},
      {"DEC A 16-bit", 0, PM16, {.a = 0}, {0x3A}, {}, "N.....z.", {.a = 0xFFFF}, {}, 2},
      {"INC A 8-bit keeps B", 0, P8, {.a = 0x12FF}, {0x1A}, {}, "n.....Z.", {.a = 0x1200}, {}, 2},
      {"INX 8-bit wraps", 0, P8, {.x = 0xFF}, {0xE8}, {}, "n.....Z.", {.x = 0}, {}, 2},
      {"INY 16-bit wraps", 0, PX16, {.y = 0xFFFF}, {0xC8}, {}, "n.....Z.", {.y = 0}, {}, 2},
      {"DEY 16-bit", 0, PX16, {.y = 0}, {0x88}, {}, "N.....z.", {.y = 0xFFFF}, {}, 2},
      {"DEX 8-bit", 0, P8, {.x = 0x00}, {0xCA}, {}, "N.....z.", {.x = 0xFF}, {}, 2},
  });
}

// Narrowing treats the registers differently: SEP #$10 cuts X from $1234 to $0034 for good, but
// SEP #$20 keeps the high byte of A. Entering emulation mode also moves s from $1FF0 to $01F0, and
// going back to native mode leaves M and X set.
TEST(Instructions, WidthsAndTransfers) {
  // In transfers the width of the destination decides: TXA into an 8-bit A turns $AB00 into $AB12,
  // and TAX into an 8-bit index drops the high byte. TSC and TDC fill all of A whatever M says.
  // XBA takes N and Z from the new low byte even when A is 16 bits wide.
  run_table({
      {"REP #$30 makes registers 16-bit", 0, P8, {}, {0xC2, 0x30}, {}, "..mx....", {}, {}, 3},
      {"REP #$30 in emulation mode keeps M and X", 1, P8, {}, {0xC2, 0x30}, {}, "..MX....", {}, {},
       3},
      {"REP clears only the given flags", 0, "NVMXDIZC", {}, {0xC2, 0xC3}, {}, "nvMXDIzc", {}, {},
       3},
      {"SEP #$10 clears the index high bytes", 0, P16, {.x = 0x1234, .y = 0xABCD}, {0xE2, 0x10},
       {}, "..mX....", {.x = 0x34, .y = 0xCD}, {}, 3},
      {"SEP #$20 keeps B", 0, P16, {.a = 0x1234}, {0xE2, 0x20}, {}, "..Mx....", {.a = 0x1234}, {},
       3},
      {"XCE into emulation mode", 0, "nvmxdizC", {.x = 0x1234, .y = 0x5678, .s = 0x1FF0}, {0xFB},
       {}, "..MX...c", {.x = 0x34, .y = 0x78, .s = 0x01F0}, {}, 2, 1},
      {"XCE into native mode keeps 8-bit registers", 1, P8, {}, {0xFB}, {}, "..MX...C", {}, {}, 2,
       0},
      {"XCE with both clear stays native", 0, P16, {.x = 0x1234}, {0xFB}, {}, "..mx...c",
       {.x = 0x1234}, {}, 2, 0},
      {"TCS in emulation mode keeps s in page 1", 1, P8, {.a = 0x1234}, {0x1B}, {}, "........",
       {.s = 0x0134}, {}, 2},
      {"TCS native copies 16 bits", 0, P8, {.a = 0x1234}, {0x1B}, {}, "........", {.s = 0x1234},
       {}, 2},
      {"TXS native with 8-bit index", 0, P8, {.x = 0x45}, {0x9A}, {}, "........", {.s = 0x0045}, {},
       2},
      {"TSX 8-bit index", 0, P8, {}, {0xBA}, {}, "N.....z.", {.x = 0xF0}, {}, 2},
      {"TSC takes all 16 bits with 8-bit A", 1, P8, {}, {0x3B}, {}, "n.....z.", {.a = 0x01F0}, {},
       2},
      {"TAX 8-bit index from 16-bit A", 0, PM16, {.a = 0x1280}, {0xAA}, {}, "N.....z.",
       {.x = 0x80}, {}, 2},
      {"TAY 16-bit index takes all of A", 0, PX16, {.a = 0x1234}, {0xA8}, {}, "n.....z.",
       {.y = 0x1234}, {}, 2},
      {"TXA 8-bit A keeps B", 0, PX16, {.a = 0xAB00, .x = 0x0012}, {0x8A}, {}, "n.....z.",
       {.a = 0xAB12}, {}, 2},
      {"TYA 16-bit A from 8-bit index", 0, PM16, {.a = 0xFFFF, .y = 0x80}, {0x98}, {}, "n.....z.",
       {.a = 0x0080}, {}, 2},
      {"TXY 16-bit", 0, PX16, {.x = 0x8000}, {0x9B}, {}, "N.....z.", {.y = 0x8000}, {}, 2},
      {"TCD", 0, P8, {.a = 0x8000}, {0x5B}, {}, "N.....z.", {.d = 0x8000}, {}, 2},
      {"TDC with 8-bit A", 0, P8, {.a = 0x1234, .d = 0}, {0x7B}, {}, "n.....Z.", {.a = 0}, {}, 2},
      {"XBA takes N and Z from the new low byte", 0, P8, {.a = 0x0080}, {0xEB}, {}, "n.....Z.",
       {.a = 0x8000}, {}, 3},
      {"XBA 16-bit accumulator", 0, PM16, {.a = 0x9012}, {0xEB}, {}, "N.....z.", {.a = 0x1290}, {},
       3},
      {"SED", 0, P8, {}, {0xF8}, {}, "....D...", {}, {}, 2},
      {"CLV", 0, "NVMXdizc", {}, {0xB8}, {}, "Nv......", {}, {}, 2},
      {"NOP", 0, P8, {}, {0xEA}, {}, P8, {}, {}, 2},
      {"WDM skips its operand", 0, P8, {}, {0x42, 0xFF}, {}, P8, {}, {}, 2},
  });
}

// A push stores at s and then decrements; a pull increments first. A 16-bit push stores the high
// byte first, so $1234 at $01F0 leaves $12 there, $34 at $01EF and s = $01EE. In emulation mode
// PHD and PLB are also expected to wrap inside page 1; vectors_test.cpp leaves out its cases at
// that edge for this reason.
TEST(Instructions, Stack) {
  // The two PEA rows pin an effect that depends on the operand: $C2AE sets Y to 0, while its
  // neighbour $C2AF leaves $1234 in place. PER adds its offset to the address after the
  // instruction, so $8003 + $8000 wraps to $0003.
  run_table({
      {"PHA in emulation mode at $0100 wraps to $01FF", 1, P8, {.a = 0x42, .s = 0x0100}, {0x48},
       {}, "........", {.s = 0x01FF}, {{0x000100, 0x42}}, 3},
      {"PHA 16-bit pushes high first", 0, PM16, {.a = 0x1234}, {0x48}, {}, "........",
       {.s = 0x01EE}, {{0x0001F0, 0x12}, {0x0001EF, 0x34}}, 4},
      {"PLA 16-bit", 0, PM16, {.s = 0x01EE}, {0x68}, {{0x0001EF, 0x00}, {0x0001F0, 0x80}},
       "N.....z.", {.a = 0x8000, .s = 0x01F0}, {}, 5},
      {"PLA 8-bit keeps B", 0, P8, {.a = 0x1200, .s = 0x01EF}, {0x68}, {{0x0001F0, 0x00}},
       "n.....Z.", {.a = 0x1200, .s = 0x01F0}, {}, 4},
      {"PHX 16-bit", 0, PX16, {.x = 0xBEEF}, {0xDA}, {}, "........", {.s = 0x01EE},
       {{0x0001F0, 0xBE}, {0x0001EF, 0xEF}}, 4},
      {"PLY 8-bit", 0, P8, {.s = 0x01EF}, {0x7A}, {{0x0001F0, 0x90}}, "N.....z.",
       {.y = 0x90, .s = 0x01F0}, {}, 4},
      {"PLX 16-bit", 0, PX16, {.s = 0x01EE}, {0xFA}, {{0x0001EF, 0x34}, {0x0001F0, 0x12}},
       "n.....z.", {.x = 0x1234, .s = 0x01F0}, {}, 5},
      {"PHD in emulation mode stays in page 1", 1, P8, {.s = 0x0100, .d = 0x1234}, {0x0B}, {},
       "........", {.s = 0x01FE}, {{0x000100, 0x12}, {0x0001FF, 0x34}}, 4},
      {"PLD", 0, P8, {.s = 0x01EE}, {0x2B}, {{0x0001EF, 0x00}, {0x0001F0, 0x80}}, "N.....z.",
       {.s = 0x01F0, .d = 0x8000}, {}, 5},
      {"PLB in emulation mode at $01FF wraps to $0100", 1, P8, {.s = 0x01FF}, {0xAB},
       {{0x000100, 0x80}}, "N.....z.", {.s = 0x0100, .db = 0x80}, {}, 4},
      {"PHB", 0, P8, {}, {0x8B}, {}, "........", {.s = 0x01EF}, {{0x0001F0, 0x34}}, 3},
      {"PHK", 0, P8, {}, {0x4B}, {}, "........", {.s = 0x01EF}, {{0x0001F0, 0x12}}, 3},
      {"PHP packs NVMXDIZC", 0, "NvmXdIzC", {}, {0x08}, {}, "........", {.s = 0x01EF},
       {{0x0001F0, 0x95}}, 3},
      {"PLP in emulation mode forces M and X", 1, P8, {.s = 0x01EF}, {0x28}, {{0x0001F0, 0xC3}},
       "NVMXdiZC", {.s = 0x01F0}, {}, 4},
      {"PLP setting X clears the index high bytes", 0, P16, {.x = 0x1234, .y = 0x5678, .s = 0x01EF},
       {0x28}, {{0x0001F0, 0x10}}, "nvmXdizc", {.x = 0x34, .y = 0x78}, {}, 4},
      {"PEA $C2AE clears Y", 0, PX16, {.y = 0x1234}, {0xF4, 0xAE, 0xC2}, {}, "........",
       {.y = 0, .s = 0x01EE}, {{0x0001F0, 0xC2}, {0x0001EF, 0xAE}}, 5},
      {"PEA $C2AF leaves Y", 0, PX16, {.y = 0x1234}, {0xF4, 0xAF, 0xC2}, {}, "........",
       {.y = 0x1234, .s = 0x01EE}, {{0x0001F0, 0xC2}, {0x0001EF, 0xAF}}, 5},
      {"PEI", 0, P8, {.d = 0x0100}, {0xD4, 0x40}, {{0x000140, 0x34}, {0x000141, 0x12}}, "........",
       {.s = 0x01EE}, {{0x0001F0, 0x12}, {0x0001EF, 0x34}}, 6},
      {"PEI with D not page aligned", 0, P8, {.d = 0x0101}, {0xD4, 0x40},
       {{0x000141, 0x34}, {0x000142, 0x12}}, "........", {.s = 0x01EE},
       {{0x0001F0, 0x12}, {0x0001EF, 0x34}}, 7},
      {"PER pushes pc + offset", 0, P8, {}, {0x62, 0x10, 0x00}, {}, "........", {.s = 0x01EE},
       {{0x0001F0, 0x80}, {0x0001EF, 0x13}}, 6},
      {"PER wraps in the bank", 0, P8, {}, {0x62, 0x00, 0x80}, {}, "........", {.s = 0x01EE},
       {{0x0001F0, 0x00}, {0x0001EF, 0x03}}, 6},
  });
}

// JSR pushes the address of its own last byte ($8002 for code at $8000), and RTS adds one to what
// it pulls, so $9002 returns to $9003. RTI adds nothing and resumes at the pulled address. It
// pulls four bytes in native mode but three in emulation mode, where the program bank stays as it
// was.
TEST(Instructions, ControlFlow) {
  // Branch offsets are signed and count from the next instruction: $8002 with offset $80 goes to
  // $7F82, and $FFF2 + $20 wraps to $0012 in the same bank. A taken short branch costs 3 cycles
  // and an untaken one 2. The $EE at $123000 is a decoy for a JMP (a) that reads its pointer from
  // the program bank.
  run_table({
      {"JMP abs stays in the bank", 0, P8, {}, {0x4C, 0x34, 0x12}, {}, P8, {.pb = 0x12, .pc = 0x1234},
       {}, 3},
      {"JML long", 0, P8, {}, {0x5C, 0x56, 0x34, 0x7E}, {}, P8, {.pb = 0x7E, .pc = 0x3456}, {}, 4},
      {"JMP (a) reads its pointer from bank 0", 0, P8, {}, {0x6C, 0x00, 0x30},
       {{0x003000, 0x78}, {0x003001, 0x56}, {0x123000, 0xEE}}, P8, {.pb = 0x12, .pc = 0x5678}, {},
       5},
      {"JMP (a,X) reads its pointer from the program bank", 0, P8, {.x = 4}, {0x7C, 0x00, 0x30},
       {{0x123004, 0xCD}, {0x123005, 0xAB}}, P8, {.pb = 0x12, .pc = 0xABCD}, {}, 6},
      {"JMP (a,X) pointer wraps inside the program bank", 0, P8, {.x = 1}, {0x7C, 0xFE, 0xFF},
       {{0x12FFFF, 0x00}, {0x120000, 0x90}}, P8, {.pc = 0x9000}, {}, 6},
      {"JML [a]", 0, P8, {}, {0xDC, 0x00, 0x30}, {{0x003000, 0x00}, {0x003001, 0x90}, {0x003002, 0xC0}},
       P8, {.pb = 0xC0, .pc = 0x9000}, {}, 6},
      {"JSR abs pushes the address of its last byte", 0, P8, {}, {0x20, 0x00, 0x90}, {}, P8,
       {.s = 0x01EE, .pc = 0x9000}, {{0x0001F0, 0x80}, {0x0001EF, 0x02}}, 6},
      {"JSR (a,X)", 0, P8, {.x = 2}, {0xFC, 0x00, 0x30}, {{0x123002, 0x00}, {0x123003, 0xA0}}, P8,
       {.s = 0x01EE, .pc = 0xA000}, {{0x0001F0, 0x80}, {0x0001EF, 0x02}}, 8},
      {"JSL pushes the bank and the address of its last byte", 0, P8, {}, {0x22, 0x00, 0x90, 0x7E},
       {}, P8, {.s = 0x01ED, .pb = 0x7E, .pc = 0x9000},
       {{0x0001F0, 0x12}, {0x0001EF, 0x80}, {0x0001EE, 0x03}}, 8},
      {"JSL in emulation mode stays in page 1", 1, P8, {.s = 0x0101}, {0x22, 0x00, 0x90, 0x7E}, {},
       P8, {.s = 0x01FE, .pb = 0x7E, .pc = 0x9000},
       {{0x000101, 0x12}, {0x000100, 0x80}, {0x0001FF, 0x03}}, 8},
      {"RTS", 0, P8, {.s = 0x01EE}, {0x60}, {{0x0001EF, 0x02}, {0x0001F0, 0x90}}, P8,
       {.s = 0x01F0, .pc = 0x9003}, {}, 6},
      {"RTL", 0, P8, {.s = 0x01ED}, {0x6B}, {{0x0001EE, 0x03}, {0x0001EF, 0x90}, {0x0001F0, 0x7E}},
       P8, {.s = 0x01F0, .pb = 0x7E, .pc = 0x9004}, {}, 6},
      {"RTI native pulls P, pc and pb", 0, P8, {.s = 0x01EC}, {0x40},
       {{0x0001ED, 0x30}, {0x0001EE, 0x00}, {0x0001EF, 0x90}, {0x0001F0, 0x7E}}, "nvMXdizc",
       {.s = 0x01F0, .pb = 0x7E, .pc = 0x9000}, {}, 7},
      {"RTI emulation pulls P and pc only", 1, P8, {.s = 0x01ED}, {0x40},
       {{0x0001EE, 0xC3}, {0x0001EF, 0x00}, {0x0001F0, 0x90}}, "NVMXdiZC",
       {.s = 0x01F0, .pb = 0x12, .pc = 0x9000}, {}, 7},
      {"BRA backwards", 0, P8, {}, {0x80, 0xFE}, {}, P8, {.pc = 0x8000}, {}, 3},
      {"BRL wraps in the bank", 0, P8, {}, {0x82, 0xFD, 0x7F}, {}, P8, {.pb = 0x12, .pc = 0x0000},
       {}, 4},
      {"BNE taken", 0, P8, {}, {0xD0, 0x10}, {}, P8, {.pc = 0x8012}, {}, 3},
      {"BNE not taken", 0, "nvMXdiZc", {}, {0xD0, 0x10}, {}, "........", {.pc = 0x8002}, {}, 2},
      {"BEQ taken", 0, "nvMXdiZc", {}, {0xF0, 0x80}, {}, "........", {.pc = 0x7F82}, {}, 3},
      {"BPL taken wraps in the bank", 0, P8, {.pc = 0xFFF0}, {0x10, 0x20}, {}, P8,
       {.pb = 0x12, .pc = 0x0012}, {}, 3},
      {"BMI not taken", 0, P8, {}, {0x30, 0x10}, {}, P8, {.pc = 0x8002}, {}, 2},
      {"BVS taken", 0, "nVMXdizc", {}, {0x70, 0x02}, {}, "........", {.pc = 0x8004}, {}, 3},
      {"BVC not taken", 0, "nVMXdizc", {}, {0x50, 0x02}, {}, "........", {.pc = 0x8002}, {}, 2},
      {"BCS taken", 0, "nvMXdizC", {}, {0xB0, 0x02}, {}, "........", {.pc = 0x8004}, {}, 3},
      {"BCC taken", 0, P8, {}, {0x90, 0x02}, {}, "........", {.pc = 0x8004}, {}, 3},
      {"BRK ignored advances pc by one only", 0, P8, {}, {0x00, 0x55}, {}, P8, {.s = 0x01F0, .pc = 0x8001},
       {}, 7},
  });
}

}  // namespace
