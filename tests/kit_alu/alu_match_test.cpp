// The routine kit's arithmetic and flag helpers against the 65816
// interpreter: for random operands and flags, both register widths and
// (for ADC and SBC) binary and decimal mode, each helper must give the
// result and every flag that the interpreter gives for the same
// instruction.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "runtime/core/cpu.h"
#include "runtime/core/kit_alu.h"
#include "runtime/interp/interp.h"
#include "tests/kit_alu/xorshift.h"

namespace {

// Bank 0 of a flat address space: the instruction at $8000, the direct-page
// operand at $0010.
uint8_t g_mem[0x10000];
// Both callbacks drop the bank by masking the address to 16 bits, so an access in another bank
// lands in the same 64 KiB and can't run past the array. The user pointer goes unread, which is
// why the tests can pass nullptr for it.
uint8_t mem_read(void *, uint32_t a) { return g_mem[a & 0xFFFF]; }
void mem_write(void *, uint32_t a, uint8_t v) { g_mem[a & 0xFFFF] = v; }

// Serves both as the operand byte of the instruction and as the index into g_mem; the two agree
// only while D is 0. A 16-bit operand also takes up $0011.
constexpr uint8_t kDp = 0x10;

// One instruction: its opcode, how its operand is given, and the kit's
// version, which returns the value the instruction leaves in A (or in
// memory for read-modify-write forms).
enum class Operand { kImmediate, kDirect, kNone };
// Decides what is compared besides the flags: the whole accumulator, the word at kDp, or neither
// for instructions that only set flags.
enum class Result { kA, kMemory, kNone };
struct Op {
  const char *name;
  uint8_t opcode;
  Operand operand;
  Result result;
  bool decimal;  // decimal mode makes a difference
  // Operands arrive already cut to 8 bits when wide is false, and the returned value then counts
  // in its low byte only; the test puts the untouched high byte back before comparing.
  std::function<uint16_t(CpuState *, uint16_t a, uint16_t m, bool wide)> kit;
};

// Picks the helper by width. An 8-bit result comes back zero-extended, so its upper byte says
// nothing about the high half of A or of memory.
uint16_t w(bool wide, CpuState *c, uint16_t a, uint16_t m, uint8_t (*f8)(CpuState *, uint8_t, uint8_t),
           uint16_t (*f16)(CpuState *, uint16_t, uint16_t)) {
  return wide ? f16(c, a, m) : f8(c, (uint8_t)a, (uint8_t)m);
}
uint16_t w1(bool wide, CpuState *c, uint16_t v, uint8_t (*f8)(CpuState *, uint8_t),
            uint16_t (*f16)(CpuState *, uint16_t)) {
  return wide ? f16(c, v) : f8(c, (uint8_t)v);
}

const std::vector<Op> &ops() {
  static const std::vector<Op> k = {
      {"ADC #", 0x69, Operand::kImmediate, Result::kA, true,
       [](CpuState *c, uint16_t a, uint16_t m, bool wd) { return w(wd, c, a, m, rk_adc8, rk_adc16); }},
      {"SBC #", 0xE9, Operand::kImmediate, Result::kA, true,
       [](CpuState *c, uint16_t a, uint16_t m, bool wd) { return w(wd, c, a, m, rk_sbc8, rk_sbc16); }},
      {"AND #", 0x29, Operand::kImmediate, Result::kA, false,
       [](CpuState *c, uint16_t a, uint16_t m, bool wd) { return w(wd, c, a, m, rk_and8, rk_and16); }},
      {"ORA #", 0x09, Operand::kImmediate, Result::kA, false,
       [](CpuState *c, uint16_t a, uint16_t m, bool wd) { return w(wd, c, a, m, rk_ora8, rk_ora16); }},
      {"EOR #", 0x49, Operand::kImmediate, Result::kA, false,
       [](CpuState *c, uint16_t a, uint16_t m, bool wd) { return w(wd, c, a, m, rk_eor8, rk_eor16); }},
      {"CMP #", 0xC9, Operand::kImmediate, Result::kNone, false,
       [](CpuState *c, uint16_t a, uint16_t m, bool wd) {
         if (wd) rk_cmp16(c, a, m);
         else rk_cmp8(c, (uint8_t)a, (uint8_t)m);
         // Returned just to satisfy the signature: with Result::kNone the test never looks at it.
         return a;
       }},
      {"BIT dp", 0x24, Operand::kDirect, Result::kNone, false,
       [](CpuState *c, uint16_t a, uint16_t m, bool wd) {
         // The direct-page form is used because the immediate form of BIT changes Z alone on the
         // 65816, which would leave N and V untested.
         if (wd) rk_bit16(c, a, m);
         else rk_bit8(c, (uint8_t)a, (uint8_t)m);
         return a;
       }},
      {"ASL A", 0x0A, Operand::kNone, Result::kA, false,
       [](CpuState *c, uint16_t a, uint16_t, bool wd) { return w1(wd, c, a, rk_asl8, rk_asl16); }},
      {"LSR A", 0x4A, Operand::kNone, Result::kA, false,
       [](CpuState *c, uint16_t a, uint16_t, bool wd) { return w1(wd, c, a, rk_lsr8, rk_lsr16); }},
      {"ROL A", 0x2A, Operand::kNone, Result::kA, false,
       [](CpuState *c, uint16_t a, uint16_t, bool wd) { return w1(wd, c, a, rk_rol8, rk_rol16); }},
      {"ROR A", 0x6A, Operand::kNone, Result::kA, false,
       [](CpuState *c, uint16_t a, uint16_t, bool wd) { return w1(wd, c, a, rk_ror8, rk_ror16); }},
      {"INC A", 0x1A, Operand::kNone, Result::kA, false,
       [](CpuState *c, uint16_t a, uint16_t, bool wd) { return w1(wd, c, a, rk_inc8, rk_inc16); }},
      {"DEC A", 0x3A, Operand::kNone, Result::kA, false,
       [](CpuState *c, uint16_t a, uint16_t, bool wd) { return w1(wd, c, a, rk_dec8, rk_dec16); }},
      {"ASL dp", 0x06, Operand::kDirect, Result::kMemory, false,
       [](CpuState *c, uint16_t, uint16_t m, bool wd) { return w1(wd, c, m, rk_asl8, rk_asl16); }},
      {"ROR dp", 0x66, Operand::kDirect, Result::kMemory, false,
       [](CpuState *c, uint16_t, uint16_t m, bool wd) { return w1(wd, c, m, rk_ror8, rk_ror16); }},
      {"INC dp", 0xE6, Operand::kDirect, Result::kMemory, false,
       [](CpuState *c, uint16_t, uint16_t m, bool wd) { return w1(wd, c, m, rk_inc8, rk_inc16); }},
      {"DEC dp", 0xC6, Operand::kDirect, Result::kMemory, false,
       [](CpuState *c, uint16_t, uint16_t m, bool wd) { return w1(wd, c, m, rk_dec8, rk_dec16); }},
      {"TSB dp", 0x04, Operand::kDirect, Result::kMemory, false,
       [](CpuState *c, uint16_t a, uint16_t m, bool wd) { return w(wd, c, a, m, rk_tsb8, rk_tsb16); }},
      {"TRB dp", 0x14, Operand::kDirect, Result::kMemory, false,
       [](CpuState *c, uint16_t a, uint16_t m, bool wd) { return w(wd, c, a, m, rk_trb8, rk_trb16); }},
  };
  return k;
}

// Four single bytes with no padding between them, so two of these can be compared with memcmp.
struct Flags {
  uint8_t n, v, z, c;
};

TEST(KitAluMatchesInterpreter, EveryHelperOverRandomOperandsFlagsAndWidths) {
  InterpCpu *ic = interp_cpu_new(nullptr, mem_read, mem_write);
  ASSERT_NE(ic, nullptr);
  // A fixed seed makes a failing case come back on the next run. It must not be zero, since
  // xorshift would then return zero for ever.
  XorShift32 rnd{0x2468ACE1u};
  int failures = 0;
  for (const Op &op : ops()) {
    for (int wide = 0; wide <= 1; wide++) {
      // Operations not marked decimal run with D clear only; ADC and SBC go round twice.
      for (int dec = 0; dec <= (op.decimal ? 1 : 0); dec++) {
        for (int i = 0; i < 3000; i++) {
          uint16_t a = (uint16_t)rnd(), m = (uint16_t)rnd();
          // Edge operands now and then: zero, all ones, sign bits, BCD limits.
          static const uint16_t kEdges[] = {0x0000, 0xFFFF, 0x8000, 0x7FFF, 0x0080, 0x007F, 0x9999, 0x0099, 0x0001};
          // The modulus must equal the length of kEdges. The different strides 7 and 11 mix an
          // edge value with a random one, and both operands are edges when i is a multiple of 77.
          if (i % 7 == 0) a = kEdges[rnd() % 9];
          if (i % 11 == 0) m = kEdges[rnd() % 9];
          uint8_t p_in = (uint8_t)rnd();
          // Interpreter: the instruction at $00:8000, native mode, the widths under test.
          memset(g_mem, 0, sizeof g_mem);
          g_mem[0x8000] = op.opcode;
          if (op.operand == Operand::kImmediate) {
            // Little-endian: m = $1234 puts $34 at $8001 and $12 at $8002. An 8-bit instruction
            // takes just the first of these.
            g_mem[0x8001] = (uint8_t)m;
            g_mem[0x8002] = (uint8_t)(m >> 8);
          } else if (op.operand == Operand::kDirect) {
            g_mem[0x8001] = kDp;
            g_mem[kDp] = (uint8_t)m;
            g_mem[kDp + 1] = (uint8_t)(m >> 8);
          }
          // Emulation mode is left before P is set, because M and X can be clear only in native
          // mode.
          ic->flag_e = 0;
          // $C7 keeps N, V, I, Z and C from the random byte and clears M, X and D, which the loops
          // choose. For p_in = $FF, 8-bit and binary: $FF & $C7 = $C7, then | $30 gives $F7.
          interp_set_p(ic, (uint8_t)((p_in & 0xC7) | (wide ? 0 : 0x30) | (dec ? 0x08 : 0)));
          // A gets all 16 bits even in the 8-bit runs, so that a change to its hidden high byte
          // would show.
          ic->a = a;
          ic->pb = 0;
          ic->db = 0;
          ic->d = 0;
          ic->pc = 0x8000;
          ic->s = 0x01FF;
          interp_step(ic);

          // Kit: the same flags in a CpuState.
          CpuState c{};
          c.flag_e = 0;
          c.p = (uint8_t)((p_in & 0xC7) | (wide ? 0 : 0x30) | (dec ? 0x08 : 0));
          // Spreads p over the separate flag bytes, which the checks below read, so p has to be
          // filled in first.
          cpu_unpack_flags(&c);
          uint16_t r = op.kit(&c, wide ? a : (uint8_t)a, wide ? m : (uint8_t)m, wide);
          uint16_t want_a = ic->a, want_m = (uint16_t)(g_mem[kDp] | g_mem[kDp + 1] << 8);
          bool bad = false;
          if (op.result == Result::kA) {
            // In 8-bit mode the high byte of A must survive. INC A with a = $12FF: the low byte
            // becomes $00, so the expected A is $1200, not $1300.
            uint16_t got = wide ? r : (uint16_t)((a & 0xFF00) | (uint8_t)r);
            bad |= got != want_a;
          } else if (op.result == Result::kMemory) {
            // The same merge for memory: an 8-bit INC of $12FF must leave $11 alone, giving $1200.
            bad |= (wide ? r : (uint16_t)((m & 0xFF00) | (uint8_t)r)) != want_m;
          }
          const Flags want{ic->flag_n, ic->flag_v, ic->flag_z, ic->flag_c};
          // Only bit 0 of the kit's flag bytes takes part here, while the interpreter's are taken
          // whole and so must be 0 or 1.
          const Flags got{(uint8_t)(c.flag_n & 1), (uint8_t)(c.flag_v & 1), (uint8_t)(c.flag_z & 1),
                          (uint8_t)(c.flag_c & 1)};
          bad |= memcmp(&want, &got, sizeof want) != 0;
          // The flags the instruction leaves alone keep their bytes as they
          // were, and the byte packed from all of them is the interpreter's.
          const uint8_t kept_before[5] = {(uint8_t)((p_in >> 2) & 1), (uint8_t)(dec ? 1 : 0), (uint8_t)!wide,
                                          (uint8_t)!wide, 0};
          // Same order as kept_before: I, D, X, M, E. These bytes are compared unmasked, so a flag
          // left as another non-zero value counts as a change.
          const uint8_t kept_after[5] = {c.flag_i, c.flag_d, c.flag_x, c.flag_m, c.flag_e};
          bool kept = memcmp(kept_before, kept_after, sizeof kept_before) == 0;
          bad |= !kept;
          // Must run before the next comparison, which reads the packed c.p.
          cpu_pack_flags(&c);
          bad |= c.p != interp_get_p(ic);
          // The counter goes up for bad cases alone, thanks to the short circuit. The first 12 are
          // printed in detail, and the rest still count towards the final check.
          if (bad && failures++ < 12) {
            ADD_FAILURE() << op.name << (wide ? " 16-bit" : " 8-bit") << (dec ? " decimal" : "") << std::hex << ": a=$"
                          << a << " m=$" << m << " p=$" << (int)p_in << " -> interpreter a=$" << want_a << " mem=$"
                          << want_m << " p=$" << (int)interp_get_p(ic) << ", kit result=$" << r << " p=$" << (int)c.p
                          << " (other flags kept: " << kept << ")";
          }
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
  interp_cpu_free(ic);
}

// REP and SEP over every mask, from random flags at both index widths and in
// both modes: the flags, the packed byte and the index registers are the
// interpreter's (the mask's flags change, nothing else does, and in
// emulation mode M and X stay set).
TEST(KitAluMatchesInterpreter, RepAndSepChangeOnlyTheFlagsTheirMaskNames) {
  InterpCpu *ic = interp_cpu_new(nullptr, mem_read, mem_write);
  ASSERT_NE(ic, nullptr);
  XorShift32 rnd{0x13579BDFu};
  int failures = 0;
  for (int sep = 0; sep <= 1; sep++) {
    for (int mask = 0; mask < 256; mask++) {
      for (int i = 0; i < 8; i++) {
        // Seven native rounds and one in emulation mode for each mask.
        const uint8_t emulation = i == 7;
        uint8_t p_in = (uint8_t)rnd();
        // Emulation mode requires M and X set, so the starting flags are made legal before either
        // side loads them.
        if (emulation) p_in |= 0x30;
        const uint16_t x = (uint16_t)rnd(), y = (uint16_t)rnd();
        memset(g_mem, 0, sizeof g_mem);
        g_mem[0x8000] = sep ? 0xE2 : 0xC2;
        g_mem[0x8001] = (uint8_t)mask;
        ic->flag_e = emulation;
        interp_set_p(ic, p_in);
        // With X set the index registers are 8 bits wide and their high bytes are zero: $1234 is
        // loaded as $0034. Both sides must start from this same state.
        ic->x = (p_in & 0x10) ? (uint8_t)x : x;
        ic->y = (p_in & 0x10) ? (uint8_t)y : y;
        ic->pb = 0;
        ic->pc = 0x8000;
        ic->s = 0x01FF;
        interp_step(ic);

        CpuState c{};
        c.flag_e = emulation;
        c.p = p_in;
        cpu_unpack_flags(&c);
        c.x = (p_in & 0x10) ? (uint8_t)x : x;
        c.y = (p_in & 0x10) ? (uint8_t)y : y;
        // A mask that sets X also cuts the index registers: SEP #$10 with x = $1234 must leave
        // $0034. Clearing X with REP doesn't bring the old high byte back.
        if (sep) rk_sep(&c, (uint8_t)mask);
        else rk_rep(&c, (uint8_t)mask);
        // want and got must list their fields in the same order, as memcmp matches them by
        // position. The index registers appear here by low byte only; the full 16 bits are
        // compared below.
        const uint8_t want[11] = {ic->flag_c, ic->flag_z, ic->flag_i, ic->flag_d,     ic->flag_x,    ic->flag_m,
                                  ic->flag_v, ic->flag_n, ic->flag_e, (uint8_t)ic->x, (uint8_t)ic->y};
        const uint8_t got[11] = {c.flag_c, c.flag_z, c.flag_i, c.flag_d,     c.flag_x,    c.flag_m,
                                 c.flag_v, c.flag_n, c.flag_e, (uint8_t)c.x, (uint8_t)c.y};
        cpu_pack_flags(&c);
        bool bad = memcmp(want, got, sizeof want) != 0 || c.x != ic->x || c.y != ic->y || c.p != interp_get_p(ic);
        if (bad && failures++ < 12) {
          ADD_FAILURE() << (sep ? "SEP #$" : "REP #$") << std::hex << mask << " from p=$" << (int)p_in
                        << (emulation ? " (emulation)" : "") << ": interpreter p=$" << (int)interp_get_p(ic) << " x=$"
                        << ic->x << ", kit p=$" << (int)c.p << " x=$" << c.x;
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
  interp_cpu_free(ic);
}

}  // namespace
