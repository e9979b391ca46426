// The uPD77C25 interpreter on hand-assembled programs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/coproc/dsp1.h"

namespace {

// Instruction encoders (bits 23-22 select the class).
uint32_t op(uint32_t psel, uint32_t alu, uint32_t asl, uint32_t dpl, uint32_t dph, uint32_t rpdcr, uint32_t src,
            uint32_t dst) {
  // The class bits stay 0. No field is masked, so an argument that is too wide spills into its
  // neighbour. op(1, kAdd, 0, 0, 0, 0, kTr, kNone) gives 1 << 20 | 5 << 16 | 3 << 4 = 0x150030.
  return psel << 20 | alu << 16 | asl << 15 | dpl << 13 | dph << 9 | rpdcr << 8 | src << 4 | dst;
}
uint32_t rt(uint32_t src, uint32_t dst) { return 1u << 22 | src << 4 | dst; }
// BRCH fills bits 21-13 and the target bits 12-2, so jp(0x140, 100) is 0x800000 | 0x280000 | 0x190
// = 0xA80190.
uint32_t jp(uint32_t brch, uint32_t target) { return 2u << 22 | brch << 13 | target << 2; }
uint32_t ld(uint16_t value, uint32_t dst) { return 3u << 22 | (uint32_t)value << 6 | dst; }

// These are raw codes for bits 7-4 of an op or rt word, so the numbers must not shift; 11 and 12
// have no name here.
enum Src {
  kTrb = 0,
  kA = 1,
  kB = 2,
  kTr = 3,
  kDp = 4,
  kRp = 5,
  kRo = 6,
  kSgn = 7,
  kDr = 8,
  kDrNf = 9,
  kSr = 10,
  kK = 13,
  kL = 14,
  kMem = 15
};
// Raw codes for the low four bits. kToKlr and kToKlm each fill both K and L in one move.
enum Dst {
  kNone = 0,
  kToA = 1,
  kToB = 2,
  kToTr = 3,
  kToDp = 4,
  kToRp = 5,
  kToDr = 6,
  kToSr = 7,
  kToK = 10,
  kToKlr = 11,
  kToKlm = 12,
  kToL = 13,
  kToTrb = 14,
  kToMem = 15
};
// Codes for bits 19-16. Code 0 has no name: tests that want only a move or a pointer step pass a
// plain 0.
enum Alu {
  kOr = 1,
  kAnd = 2,
  kXor = 3,
  kSub = 4,
  kAdd = 5,
  kSbb = 6,
  kAdc = 7,
  kDec = 8,
  kInc = 9,
  kCmp = 10,
  kShr1 = 11,
  kShl1 = 12,
  kShl2 = 13,
  kShl4 = 14,
  kXchg = 15
};

// Owns one interpreter and frees it on scope exit. The flag is set by hand because the programs
// are written straight into prog.
struct Chip {
  Dsp1 *d;
  Chip() : d(dsp1_new()) { d->firmware_loaded = 1; }
  ~Chip() { free(d); }
  void load(uint16_t at, std::initializer_list<uint32_t> words) {
    // The mask wraps a program that runs past word 2047 round to word 0. The program counter is
    // left alone, so a test starting elsewhere sets pc itself.
    for (uint32_t w : words) d->prog[at++ & 0x7FF] = w;
  }
  void run(int n) {
    for (int i = 0; i < n; i++) dsp1_step(d);
  }
};

TEST(Upd77c25, CallAtTheLastAddressWrapsAndSeventeenCallsOverwriteTheOldest) {
  Chip c;
  c.load(2047, {jp(0x140, 100)});
  c.load(100, {rt(0, 0)});
  c.d->pc = 2047;
  c.run(1);
  EXPECT_EQ(c.d->pc, 100);
  // The return address is 2047 + 1 cut to 11 bits, which is 0.
  EXPECT_EQ(c.d->stack[0], 0);
  c.run(1);
  EXPECT_EQ(c.d->pc, 0);
  EXPECT_EQ(c.d->sp, 0);

  Chip deep;
  // Each word calls the next address and nothing returns, so every step pushes once more.
  for (int i = 0; i < 17; i++) deep.load((uint16_t)(10 + i), {jp(0x141, (uint32_t)(11 + i))});
  deep.d->pc = 10;
  deep.run(17);
  // The stack has sixteen entries: seventeen pushes leave the pointer at 17 - 16 = 1.
  EXPECT_EQ(deep.d->sp, 1);
  EXPECT_EQ(deep.d->stack[0], 27);  // the seventeenth return address replaced the first
}

TEST(Upd77c25, AdditionOverflowFlags) {
  Chip c;
  c.load(0, {ld(0x7FFF, kToA), ld(1, kToTr), op(1, kAdd, 0, 0, 0, 0, kTr, kNone), op(1, kAdd, 0, 0, 0, 0, kTr, kNone)});
  c.run(3);
  EXPECT_EQ(c.d->a, 0x8000);
  EXPECT_EQ(c.d->fa.ov0, 1);
  // 0x7FFF + 1 changes the sign but carries nothing out of bit 15, so overflow is set and carry is
  // not.
  EXPECT_EQ(c.d->fa.c, 0);
  EXPECT_EQ(c.d->fa.s0, 1);
  EXPECT_EQ(c.d->fa.ov1, 1);
  EXPECT_EQ(c.d->fa.s1, 1);
  c.run(1);
  EXPECT_EQ(c.d->a, 0x8001);
  // 0x8000 + 1 does not overflow. OV0 follows the latest operation, while OV1 and S1 keep the
  // earlier overflow.
  EXPECT_EQ(c.d->fa.ov0, 0);
  EXPECT_EQ(c.d->fa.ov1, 1);
  EXPECT_EQ(c.d->fa.s1, 1);
}

TEST(Upd77c25, SecondOverflowBackCancelsTheFirst) {
  Chip c;
  // 0x7FFF + 1 overflows up; then 0x8000 - 1 overflows back down.
  c.load(0, {ld(0x7FFF, kToA), ld(1, kToTr), op(1, kAdd, 0, 0, 0, 0, kTr, kNone), op(1, kSub, 0, 0, 0, 0, kTr, kNone)});
  c.run(4);
  EXPECT_EQ(c.d->a, 0x7FFF);
  EXPECT_EQ(c.d->fa.ov0, 1);
  EXPECT_EQ(c.d->fa.ov1, 0);  // new S0 (0) differs from S1 (1)
  EXPECT_EQ(c.d->fa.s1, 1);
}

TEST(Upd77c25, AluTable) {
  // q is the accumulator and p the second operand. Some rows by hand: sbb is 5 - 1 - 1 = 3, cmp
  // inverts 0x00FF to 0xFF00, and shl2 fills with ones, 1 << 2 | 3 = 7.
  struct Case {
    const char *name;
    uint32_t alu;
    uint16_t q, p;
    uint8_t other_carry;
    uint16_t result;
    uint8_t carry;
  } cases[] = {
      {"or", kOr, 0x00F0, 0x0F0F, 0, 0x0FFF, 0},
      {"and", kAnd, 0x00F0, 0x0F3F, 0, 0x0030, 0},
      {"xor", kXor, 0xFFFF, 0x0F0F, 0, 0xF0F0, 0},
      {"sub borrows", kSub, 0x0000, 0x0001, 0, 0xFFFF, 1},
      {"add carries", kAdd, 0xFFFF, 0x0002, 0, 0x0001, 1},
      {"sbb takes the other carry", kSbb, 0x0005, 0x0001, 1, 0x0003, 0},
      {"adc takes the other carry", kAdc, 0x0005, 0x0001, 1, 0x0007, 0},
      {"dec", kDec, 0x0000, 0x1234, 0, 0xFFFF, 1},
      {"inc", kInc, 0xFFFF, 0x1234, 0, 0x0000, 1},
      {"cmp", kCmp, 0x00FF, 0, 0, 0xFF00, 0},
      {"shr1 keeps the sign", kShr1, 0x8003, 0, 0, 0xC001, 1},
      {"shl1 shifts in the other carry", kShl1, 0x8001, 0, 1, 0x0003, 1},
      {"shl2", kShl2, 0x0001, 0, 0, 0x0007, 0},
      {"shl4", kShl4, 0x0001, 0, 0, 0x001F, 0},
      {"xchg", kXchg, 0x1234, 0, 0, 0x3412, 0},
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.name);
    Chip c;
    c.d->a = t.q;
    c.d->tr = t.p;
    // An operation on A takes its carry in from B's flags, so the input goes to fb and the outcome
    // is read from fa.
    c.d->fb.c = t.other_carry;
    c.load(0, {op(1, t.alu, 0, 0, 0, 0, kTr, kNone)});
    c.run(1);
    EXPECT_EQ(c.d->a, t.result);
    EXPECT_EQ(c.d->fa.c, t.carry);
    EXPECT_EQ(c.d->fa.z, t.result == 0);
    EXPECT_EQ(c.d->fa.s0, t.result >> 15);
  }
}

TEST(Upd77c25, DestinationOverridesTheAluResult) {
  Chip c;
  c.d->a = 5;
  c.d->tr = 7;
  c.load(0, {op(1, kAdd, 0, 0, 0, 0, kTr, kToA)});
  c.run(1);
  // The sum would be 5 + 7 = 12, but the move of TR into A wins.
  EXPECT_EQ(c.d->a, 7);
}

TEST(Upd77c25, DataPointerSteps) {
  Chip c;
  c.d->dp = 0x3F;
  c.load(0, {op(0, 0, 0, 1, 0, 0, 0, kNone)});
  c.run(1);
  // The step changes the low four bits only: F wraps to 0 with no carry into the 3.
  EXPECT_EQ(c.d->dp, 0x30);
  Chip c2;
  c2.d->dp = 0x3F;
  c2.load(0, {op(0, 0, 0, 1, 2, 0, 0, kNone)});
  c2.run(1);
  // DPH is XORed into the upper bits: 3 ^ 2 = 1, while the low digit still steps from F to 0.
  EXPECT_EQ(c2.d->dp, 0x10);
  Chip c3;  // a DP destination leaves the steps out; RPDCR decrements RP
  c3.d->rp = 0;
  c3.load(0, {ld(0x55, kToTr), op(0, 0, 0, 1, 1, 1, kTr, kToDp)});
  c3.run(2);
  EXPECT_EQ(c3.d->dp, 0x55);
  // RP is ten bits wide, so 0 - 1 wraps to 0x3FF.
  EXPECT_EQ(c3.d->rp, 0x3FF);
}

TEST(Upd77c25, StatusWriteWithDrcClearsDrs) {
  Chip c;
  c.d->drs = 1;
  c.d->drc = 0;
  c.load(0, {ld(0x0400, kToSr)});
  c.run(1);
  EXPECT_EQ(c.d->drc, 1);
  EXPECT_EQ(c.d->drs, 1);  // set, and DRC was clear before the write
  // The first step left pc at 1, so the second write is placed there.
  c.load(1, {ld(0x0400, kToSr)});
  c.run(1);
  EXPECT_EQ(c.d->drs, 0);  // DRC set before this write
  EXPECT_EQ(c.d->rqm, 0);
}

TEST(Upd77c25, MultiplierRunsEveryCycle) {
  Chip c;
  c.load(0, {ld(0x4000, kToK), ld(0x4000, kToL)});
  c.run(2);
  // No instruction asks for the product. 0x4000 * 0x4000 is 0x10000000; doubled, it is 0x20000000,
  // with M the upper word and N the lower.
  EXPECT_EQ(c.d->m, 0x2000);
  EXPECT_EQ(c.d->n, 0x0000);
}

TEST(Upd77c25, SignSourceFollowsS1) {
  Chip c;
  c.load(0, {op(0, 0, 0, 0, 0, 0, kSgn, kToTr)});
  c.run(1);
  EXPECT_EQ(c.d->tr, 0x8000);
  c.d->fa.s1 = 1;
  c.load(1, {op(0, 0, 0, 0, 0, 0, kSgn, kToTr)});
  c.run(1);
  // An upward overflow such as 0x7FFF + 1 leaves S1 set, so this source then supplies the positive
  // limit.
  EXPECT_EQ(c.d->tr, 0x7FFF);
}

TEST(Upd77c25, SourcesDestinationsAndMemories) {
  Chip c;
  c.d->data_rom[3] = 0xBEEF;
  c.d->rp = 3;
  c.d->dp = 0x05;
  // This is DP 0x05 with bit 6 set, the second RAM word that the KLM move reads.
  c.d->ram[0x45] = 0x1111;
  c.d->dr = 0x2222;
  c.load(0, {
                op(0, 0, 0, 0, 0, 0, kRo, kToB),     // B = ROM[RP]
                ld(0x7777, kToMem),                  // RAM[DP] = 0x7777
                op(0, 0, 0, 0, 0, 0, kMem, kToTrb),  // TRB = RAM[DP]
                op(0, 0, 0, 0, 0, 0, kTrb, kToKlm),  // L = TRB, K = RAM[DP | 0x40]
                op(0, 0, 0, 0, 0, 0, kB, kToKlr),    // K = B, L = ROM[RP]
                op(0, 0, 0, 0, 0, 0, kDr, kToA),     // A = DR, RQM set
            });
  // Stops after the KLM move, because the next instruction overwrites both K and L.
  c.run(4);
  EXPECT_EQ(c.d->b, 0xBEEF);
  EXPECT_EQ(c.d->ram[5], 0x7777);
  EXPECT_EQ(c.d->trb, 0x7777);
  EXPECT_EQ(c.d->l, 0x7777);
  EXPECT_EQ(c.d->k, 0x1111);
  c.run(2);
  EXPECT_EQ(c.d->k, 0xBEEF);
  EXPECT_EQ(c.d->l, 0xBEEF);
  EXPECT_EQ(c.d->a, 0x2222);
  EXPECT_EQ(c.d->rqm, 1);
}

TEST(Upd77c25, ConditionalJumps) {
  struct Case {
    uint32_t brch;
    // Prepares the one flag or register the condition looks at; an empty body tests the state of a
    // new chip.
    void (*set)(Dsp1 *);
    bool taken;
  } cases[] = {
      {0x080, [](Dsp1 *) {}, true},
      {0x082, [](Dsp1 *) {}, false},
      {0x086, [](Dsp1 *d) { d->fb.c = 1; }, true},
      {0x08A, [](Dsp1 *d) { d->fa.z = 1; }, true},
      {0x0B0, [](Dsp1 *d) { d->dp = 0x20; }, true},
      {0x0B1, [](Dsp1 *d) { d->dp = 0x20; }, false},
      {0x0B2, [](Dsp1 *d) { d->dp = 0x2F; }, true},
      {0x0BC, [](Dsp1 *) {}, true},
      {0x0BE, [](Dsp1 *) {}, false},
      {0x100, [](Dsp1 *) {}, true},
      {0x0B5, [](Dsp1 *) {}, false},  // not a condition: falls through
  };
  for (const Case &t : cases) {
    SCOPED_TRACE(t.brch);
    Chip c;
    t.set(c.d);
    c.load(0, {jp(t.brch, 0x123)});
    c.run(1);
    // A jump not taken goes on to word 1, the one after the jump.
    EXPECT_EQ(c.d->pc, t.taken ? 0x123 : 1);
  }
  Chip so;  // BRCH 0: jump to SO
  so.d->so = 0x0ABC;
  so.load(0, {jp(0, 0x123)});
  so.run(1);
  // SO is cut to the 11-bit program counter, 0xABC & 0x7FF = 0x2BC, and the encoded target 0x123
  // is ignored.
  EXPECT_EQ(so.d->pc, 0x2BC);
}

}  // namespace
