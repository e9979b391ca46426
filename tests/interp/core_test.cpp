// The instance life cycle and multi-step behaviour: interrupts in both
// modes, WAI and STP, reset, block moves, the 16-bit bus callbacks, the
// register block of a save state, interp_pc and instances side by side.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "runtime/interp/interp.h"
#include "tests/interp/flat_bus.h"

namespace {

// Lets `CpuPtr` release an instance through `interp_cpu_free`, the counterpart of
// `interp_cpu_new`, where a plain `unique_ptr` would call `delete`.
struct CpuFree {
  void operator()(InterpCpu *c) const { interp_cpu_free(c); }
};
using CpuPtr = std::unique_ptr<InterpCpu, CpuFree>;

// A native-mode instance at $12:8000 with 8-bit registers over a fresh bus.
struct Fixture {
  // Keep `bus` declared before `cpu`: members are built in declaration order and `cpu` takes
  // `bus.get()`. Destruction runs in reverse, so the instance is freed while its bus still exists.
  std::unique_ptr<FlatBus> bus = std::make_unique<FlatBus>();
  CpuPtr cpu{interp_cpu_new(bus.get(), flat_read8, flat_write8)};

  Fixture(int emulation = 0, bool words = false) {
    flat_attach(cpu.get(), bus.get(), words);
    cpu->pb = 0x12;
    cpu->pc = 0x8000;
    cpu->s = 0x01F0;
    cpu->db = 0x34;
    cpu->flag_e = (uint8_t)emulation;
    interp_set_p(cpu.get(), 0x30);
  }
  // Stores straight into bus memory, so program bytes never appear in the `writes` log. `at` is a
  // full 24-bit address whose default matches the pb:pc set in the constructor.
  void code(std::initializer_list<uint8_t> bytes, uint32_t at = 0x128000) {
    for (uint8_t b : bytes) bus->mem[at++] = b;
  }
  uint8_t &m(uint32_t addr) { return bus->mem[addr]; }
  // Stores a 16-bit pointer in bank 0, low byte first; the tests use it for interrupt vectors and
  // for the `JMP ($3000)` pointer.
  void vector(uint16_t at, uint16_t target) {
    m(at) = (uint8_t)target;
    m(at + 1u) = (uint8_t)(target >> 8);
  }
};

// Both the callback and its context: the serializer gets the struct's address and `mem_visit` gets
// it back as `v`. With `visit` as first member, that address is also the address of the callback
// pointer.
struct MemVisitor {
  InterpVisitFn visit;
  uint8_t buf[64];
  size_t len;
  bool save;
  int result;
};
// `save` picks the direction: block to `buf` when true, `buf` to block when false. The length must
// fit the 64 bytes of `buf`, and a further call would overwrite what an earlier one stored.
int mem_visit(void *v, void *bytes, size_t length) {
  MemVisitor *mv = static_cast<MemVisitor *>(v);
  mv->len = length;
  if (mv->save) memcpy(mv->buf, bytes, length);
  else memcpy(bytes, mv->buf, length);
  return mv->result;
}

// The register block as a save state would hold it.
void pack_block(InterpCpu *c, uint8_t out[kInterpRegBlockSize]) {
  MemVisitor v{mem_visit, {}, 0, true, 0};
  interp_cpu_serialize(c, &v);
  memcpy(out, v.buf, kInterpRegBlockSize);
}

// ---- Interrupts ---------------------------------------------------------------

enum Source { kIrq, kNmi, kBrk, kCop };

// One row per source and mode. `pushed` is 4 in native mode (bank, two pc bytes, P) and 3 in
// emulation mode, which leaves out the bank. IRQ and NMI return to the instruction they displaced,
// $8000; BRK and COP return past their opcode and the byte after it, $8002.
struct InterruptCase {
  const char *name;
  Source source;
  int e;
  uint16_t vector;
  int pushed;  // bytes
  int cycles;
  uint16_t return_pc;
};

TEST(Interrupts, EntryInBothModes) {
  const InterruptCase table[] = {
      {"IRQ native", kIrq, 0, 0xFFEE, 4, 8, 0x8000}, {"IRQ emulation", kIrq, 1, 0xFFFE, 3, 8, 0x8000},
      {"NMI native", kNmi, 0, 0xFFEA, 4, 8, 0x8000}, {"NMI emulation", kNmi, 1, 0xFFFA, 3, 8, 0x8000},
      {"BRK native", kBrk, 0, 0xFFE6, 4, 7, 0x8002}, {"BRK emulation", kBrk, 1, 0xFFFE, 3, 7, 0x8002},
      {"COP native", kCop, 0, 0xFFE4, 4, 8, 0x8002}, {"COP emulation", kCop, 1, 0xFFF4, 3, 8, 0x8002},
  };
  for (const InterruptCase &t : table) {
    SCOPED_TRACE(t.name);
    Fixture f(t.e);
    InterpCpu *c = f.cpu.get();
    // Instances are created with BRK ignored, so without this call the two BRK rows would push
    // nothing and take no vector.
    interp_set_brk_ignore(c, 0);
    // D set (must be cleared), I clear (so the IRQ is taken), C set.
    interp_set_p(c, 0x39);
    // Each vector leads to its own address, for example $FFEE to $90EE, so the pc check below
    // shows which vector was read. Only IRQ and BRK in emulation mode share one, $FFFE.
    for (uint16_t v : {0xFFE4, 0xFFE6, 0xFFEA, 0xFFEE, 0xFFF4, 0xFFFA, 0xFFFE})
      f.vector(v, (uint16_t)(0x9000 + (v & 0xFF)));
    // The IRQ and NMI rows also have a COP opcode at pc. Had the interrupt not come first, the COP
    // would run and end at a different vector.
    f.code({t.source == kBrk ? (uint8_t)0x00 : (uint8_t)0x02, 0x77});
    if (t.source == kIrq) c->irq_pending = 1;
    if (t.source == kNmi) c->nmi_pending = 1;

    // Entry takes a whole step: pc still stands on the handler's first byte afterwards, so no
    // handler instruction has run yet.
    EXPECT_EQ(interp_step(c), t.cycles);
    EXPECT_EQ(c->pc, 0x9000 + (t.vector & 0xFF));
    EXPECT_EQ(c->pb, 0);
    EXPECT_EQ(c->flag_i, 1);
    EXPECT_EQ(c->flag_d, 0);
    EXPECT_EQ(c->s, 0x01F0 - t.pushed);
    EXPECT_EQ(c->irq_pending, 0);
    EXPECT_EQ(c->nmi_pending, 0);
    // Stack from the top: [pb], pc high, pc low, P.
    uint32_t at = 0x01F0;
    // Only native mode has the bank on top, so `at` moves down one extra byte there. For native
    // BRK the bytes are $12 at $01F0, $80 at $01EF, $02 at $01EE and P at $01ED.
    if (!t.e) {
      EXPECT_EQ(f.m(at--), 0x12);
    }
    EXPECT_EQ(f.m(at--), t.return_pc >> 8);
    EXPECT_EQ(f.m(at--), t.return_pc & 0xFF);
    // $39 is M, X, D and C. P is pushed before entry clears D and sets I, which is why RTI below
    // can bring both old values back.
    EXPECT_EQ(f.m(at), 0x39);  // NVMXDIZC as it was (M and X set)

    // RTI pulls the same bytes back.
    f.code({0x40}, (uint32_t)c->pc);
    EXPECT_EQ(interp_step(c), 7);
    EXPECT_EQ(c->s, 0x01F0);
    EXPECT_EQ(c->pc, t.return_pc);
    EXPECT_EQ(c->pb, t.e ? 0 : 0x12);  // emulation mode does not save the bank
    EXPECT_EQ(c->flag_d, 1);
    EXPECT_EQ(c->flag_i, 0);
  }
}

TEST(Interrupts, IrqWaitsForTheMaskAndNmiDoesNot) {
  Fixture f;
  InterpCpu *c = f.cpu.get();
  f.code({0xEA, 0x58, 0xEA});  // NOP; CLI; NOP
  f.vector(0xFFEE, 0x9000);
  f.vector(0xFFEA, 0xA000);
  c->flag_i = 1;
  c->irq_pending = 1;
  EXPECT_EQ(interp_step(c), 2);  // NOP runs, the request stays
  EXPECT_EQ(c->irq_pending, 1);
  EXPECT_EQ(interp_step(c), 2);  // CLI
  // The request is taken in place of the second NOP, one full step after CLI cleared the mask.
  EXPECT_EQ(interp_step(c), 8);  // now the IRQ
  EXPECT_EQ(c->pc, 0x9000);
  EXPECT_EQ(c->irq_pending, 0);

  // The mask is set again here to show that an NMI is taken regardless of it.
  c->flag_i = 1;
  c->nmi_pending = 1;
  EXPECT_EQ(interp_step(c), 8);
  EXPECT_EQ(c->pc, 0xA000);
}

TEST(Interrupts, BrkIgnoredPushesNothing) {
  Fixture f;
  InterpCpu *c = f.cpu.get();
  EXPECT_EQ(c->brk_ignore, 1);  // as created
  f.code({0x00, 0x00});
  EXPECT_EQ(interp_step(c), 7);
  // An ignored BRK moves pc by one byte only, not by the two that a taken BRK skips, yet it still
  // costs 7 cycles.
  EXPECT_EQ(c->pc, 0x8001);
  EXPECT_EQ(c->s, 0x01F0);
  EXPECT_TRUE(f.bus->writes.empty());
  interp_set_brk_ignore(nullptr, 0);  // ignored, no crash
}

// ---- WAI and STP ---------------------------------------------------------------

TEST(WaitAndStop, StoppedInstanceOnlyIdles) {
  Fixture f;
  InterpCpu *c = f.cpu.get();
  f.code({0xDB, 0xEA});
  EXPECT_EQ(interp_step(c), 3);
  EXPECT_EQ(c->stopped, 1);
  uint8_t before[kInterpRegBlockSize], after[kInterpRegBlockSize];
  c->irq_pending = 1;
  c->nmi_pending = 1;
  pack_block(c, before);
  uint32_t pc_before = interp_pc;
  for (int i = 0; i < 3; i++) EXPECT_EQ(interp_step(c), 1);
  pack_block(c, after);
  EXPECT_EQ(memcmp(before, after, sizeof before), 0);
  EXPECT_EQ(interp_pc, pc_before);
  // The vector has to be in place before the reset, which loads pc from it.
  f.vector(0xFFFC, 0x8000);
  interp_cpu_reset(c);
  EXPECT_EQ(c->stopped, 0);
}

TEST(WaitAndStop, WaitingInstanceIdlesUntilARequest) {
  Fixture f;
  InterpCpu *c = f.cpu.get();
  f.code({0xCB, 0xEA});
  f.vector(0xFFEA, 0xA000);
  EXPECT_EQ(interp_step(c), 3);
  EXPECT_EQ(c->waiting, 1);
  EXPECT_EQ(c->pc, 0x8001);
  uint8_t before[kInterpRegBlockSize], after[kInterpRegBlockSize];
  // Taken after WAI has run, so the snapshot already includes the waiting state and the idle steps
  // must leave it all unchanged.
  pack_block(c, before);
  EXPECT_EQ(interp_step(c), 1);
  EXPECT_EQ(interp_step(c), 1);
  pack_block(c, after);
  EXPECT_EQ(memcmp(before, after, sizeof before), 0);
  // An NMI ends the wait at once.
  c->nmi_pending = 1;
  // Waking and interrupt entry share one step: 8 cycles with no extra idle cycle.
  EXPECT_EQ(interp_step(c), 8);
  EXPECT_EQ(c->waiting, 0);
  EXPECT_EQ(c->pc, 0xA000);
}

TEST(WaitAndStop, MaskedIrqOnlyEndsTheWait) {
  Fixture f;
  InterpCpu *c = f.cpu.get();
  f.code({0xCB, 0xE8});  // WAI; INX
  c->flag_i = 1;
  interp_step(c);
  c->irq_pending = 1;
  EXPECT_EQ(interp_step(c), 2);  // INX runs
  EXPECT_EQ(c->x, 1);
  EXPECT_EQ(c->waiting, 0);
  EXPECT_EQ(c->irq_pending, 1);
}

TEST(WaitAndStop, UnmaskedIrqIsTakenAfterTheWait) {
  Fixture f;
  InterpCpu *c = f.cpu.get();
  f.code({0xCB, 0xE8});
  f.vector(0xFFEE, 0x9000);
  c->flag_i = 0;
  interp_step(c);
  c->irq_pending = 1;
  EXPECT_EQ(interp_step(c), 8);
  EXPECT_EQ(c->pc, 0x9000);
  EXPECT_EQ(c->waiting, 0);
  // The interrupt returns to the instruction after WAI.
  EXPECT_EQ(f.m(0x01EF), 0x80);
  // The bank byte fills $01F0, so the return address $8001 lies at $01EF and $01EE.
  EXPECT_EQ(f.m(0x01EE), 0x01);
}

// ---- Creation and reset ----------------------------------------------------------

TEST(Lifecycle, NewInstanceIsZeroedWithBrkIgnored) {
  // Uses no `Fixture`, because its constructor overwrites the registers that are checked here.
  FlatBus bus;
  CpuPtr c(interp_cpu_new(&bus, flat_read8, flat_write8));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->user_data, &bus);
  EXPECT_EQ(c->read16, nullptr);
  EXPECT_EQ(c->write16, nullptr);
  EXPECT_EQ(c->brk_ignore, 1);
  // The OR is zero only when every one of these registers is zero.
  EXPECT_EQ(c->a | c->x | c->y | c->s | c->pc | c->d | c->pb | c->db, 0);
  EXPECT_EQ(interp_get_p(c.get()), 0);
  EXPECT_EQ(c->flag_e, 0);
}

TEST(Lifecycle, ResetReadsTheVectorByteByByte) {
  Fixture f(0, true);
  InterpCpu *c = f.cpu.get();
  f.vector(0xFFFC, 0x8123);
  // Flags, registers and requests start out non-zero, so a reset that skipped one of them would
  // show up below.
  interp_set_p(c, 0xFF);
  c->a = c->x = c->y = 0x5555;
  c->d = 0x1000;
  c->waiting = c->irq_pending = c->nmi_pending = 1;
  interp_set_brk_ignore(c, 0);
  interp_cpu_reset(c);
  EXPECT_EQ(c->pc, 0x8123);
  EXPECT_EQ(c->s, 0x0100);
  EXPECT_EQ(c->a | c->x | c->y | c->d | c->pb | c->db, 0);
  EXPECT_EQ(c->flag_e, 1);
  EXPECT_EQ(interp_get_p(c), 0x34);  // M X I
  EXPECT_EQ(c->waiting | c->irq_pending | c->nmi_pending | c->stopped, 0);
  EXPECT_EQ(c->brk_ignore, 0);  // kept
  // Word callbacks are attached here, so an empty log proves the vector was fetched through the
  // byte callback.
  EXPECT_TRUE(f.bus->word_reads.empty());
}

// ---- Block moves ----------------------------------------------------------------

TEST(BlockMove, MvnWithZeroCountMovesOneByte) {
  Fixture f;
  InterpCpu *c = f.cpu.get();
  f.code({0x54, 0x7E, 0x7F});  // MVN dest $7E, source $7F
  c->a = 0;
  // M stays set, yet the move counts with all 16 bits of A: the count goes from 0 to $FFFF. A
  // holds the number of bytes minus one, and $FFFF marks the end.
  interp_set_p(c, 0x20);  // 16-bit index
  c->x = 0x1000;
  c->y = 0x2000;
  f.m(0x7F1000) = 0xAB;
  EXPECT_EQ(interp_step(c), 7);
  EXPECT_EQ(f.m(0x7E2000), 0xAB);
  EXPECT_EQ(c->a, 0xFFFF);
  EXPECT_EQ(c->x, 0x1001);
  EXPECT_EQ(c->y, 0x2001);
  EXPECT_EQ(c->db, 0x7E);
  EXPECT_EQ(c->pc, 0x8003);
}

TEST(BlockMove, MvnCountTwoTakesThreeSteps) {
  Fixture f;
  InterpCpu *c = f.cpu.get();
  f.code({0x54, 0x7E, 0x7F});
  c->a = 2;
  interp_set_p(c, 0x20);
  c->x = 0x1000;
  c->y = 0x2000;
  for (int i = 0; i < 3; i++) f.m(0x7F1000 + i) = (uint8_t)(0xA0 + i);
  EXPECT_EQ(interp_step(c), 7);
  // Each step moves one byte and leaves pc on the MVN until the count runs out. A goes 2, 1, 0,
  // $FFFF, and only the last step moves pc on to $8003.
  EXPECT_EQ(c->pc, 0x8000);
  EXPECT_EQ(interp_step(c), 7);
  EXPECT_EQ(c->pc, 0x8000);
  EXPECT_EQ(interp_step(c), 7);
  EXPECT_EQ(c->pc, 0x8003);
  EXPECT_EQ(c->a, 0xFFFF);
  for (int i = 0; i < 3; i++) EXPECT_EQ(f.m(0x7E2000 + i), 0xA0 + i);
  EXPECT_EQ(f.m(0x7E2003), 0);
}

// The fixture's P keeps X set, so the index goes from $FF to $00 and the second byte comes from
// $02:0000, not $02:0100.
TEST(BlockMove, MvnWithEightBitIndexWrapsInThePage) {
  Fixture f;
  InterpCpu *c = f.cpu.get();
  f.code({0x54, 0x01, 0x02});
  c->a = 1;
  c->x = 0x00FF;
  c->y = 0x0010;
  f.m(0x0200FF) = 0x11;
  f.m(0x020000) = 0x22;
  interp_step(c);
  EXPECT_EQ(c->x, 0x0000);
  interp_step(c);
  EXPECT_EQ(f.m(0x010010), 0x11);
  EXPECT_EQ(f.m(0x010011), 0x22);
  EXPECT_EQ(c->x, 0x0001);
}

TEST(BlockMove, MvpMovesDownwards) {
  Fixture f;
  InterpCpu *c = f.cpu.get();
  f.code({0x44, 0x7E, 0x7F});
  c->a = 1;
  interp_set_p(c, 0x20);
  // MVP starts at the highest address of each block and counts both indexes down, so X goes $1001,
  // $1000, $0FFF.
  c->x = 0x1001;
  c->y = 0x2001;
  f.m(0x7F1000) = 0x01;
  f.m(0x7F1001) = 0x02;
  interp_step(c);
  interp_step(c);
  EXPECT_EQ(f.m(0x7E2001), 0x02);
  EXPECT_EQ(f.m(0x7E2000), 0x01);
  EXPECT_EQ(c->x, 0x0FFF);
  EXPECT_EQ(c->y, 0x1FFF);
  EXPECT_EQ(c->a, 0xFFFF);
  EXPECT_EQ(c->pc, 0x8003);
}

// ---- 16-bit bus callbacks -----------------------------------------------------------

TEST(WordBus, DataGoesThroughWordCallbacksAddressOperandsDoNot) {
  Fixture f(0, true);
  InterpCpu *c = f.cpu.get();
  interp_set_p(c, 0x00);       // 16-bit A and index
  f.code({0xAD, 0x00, 0x40,    // LDA $4000
          0x8D, 0x00, 0x50,    // STA $5000
          0x0E, 0x00, 0x50,    // ASL $5000
          0xA9, 0x34, 0x12,    // LDA #$1234
          0x6C, 0x00, 0x30});  // JMP ($3000)
  f.m(0x344000) = 0x01;
  f.m(0x344001) = 0x40;
  f.vector(0x3000, 0x9000);
  interp_step(c);
  EXPECT_EQ(c->a, 0x4001);
  interp_step(c);
  interp_step(c);
  EXPECT_EQ(f.m(0x345000), 0x02);
  // $4001 shifted left once is $8002, stored low byte first in data bank $34.
  EXPECT_EQ(f.m(0x345001), 0x80);
  interp_step(c);
  EXPECT_EQ(c->a, 0x1234);
  interp_step(c);
  EXPECT_EQ(c->pc, 0x9000);
  // Reads: LDA data, ASL data, the immediate, the JMP pointer.
  std::vector<uint32_t> reads = {0x344000, 0x345000, 0x12800A, 0x003000};
  // The immediate counts as data: its word read is at $12:800A, after three 3-byte instructions
  // and the LDA opcode. The address operands of LDA, STA, ASL and JMP are absent because they are
  // fetched as bytes.
  EXPECT_EQ(f.bus->word_reads, reads);
  std::vector<uint32_t> writes = {0x345000, 0x345000};
  EXPECT_EQ(f.bus->word_writes, writes);
  std::vector<uint8_t> rmw = {0, 1};
  // STA and ASL write the same address; the flag passed to the callback tells a plain store (0)
  // from a read-modify-write (1).
  EXPECT_EQ(f.bus->word_write_rmw, rmw);
}

// Returning false tells the instance that the word access was not handled, so it must be done
// through the byte callbacks.
bool decline_read16(void *, uint32_t, uint32_t, uint16_t *) { return false; }
bool decline_write16(void *, uint32_t, uint32_t, uint16_t, uint8_t) { return false; }

TEST(WordBus, DeclinedOrAbsentWordCallbacksFallBackToBytes) {
  for (bool declining : {false, true}) {
    SCOPED_TRACE(declining ? "declining callbacks" : "no callbacks");
    Fixture f;
    InterpCpu *c = f.cpu.get();
    if (declining) {
      c->read16 = decline_read16;
      c->write16 = decline_write16;
    }
    interp_set_p(c, 0x10);  // 16-bit A
    // $BEEF plus 1 is $BEF0, so INC writes $BE to $5001 and then $F0 to $5000, the reverse of
    // STA's order.
    c->a = 0xBEEF;
    f.code({0x8D, 0x00, 0x50,    // STA $5000: low byte first
            0xEE, 0x00, 0x50});  // INC $5000: write-back high byte first
    interp_step(c);
    interp_step(c);
    // An assertion, not an expectation, since the lines below index four entries.
    ASSERT_EQ(f.bus->writes.size(), 4u);
    EXPECT_EQ(f.bus->writes[0].first, 0x345000u);
    EXPECT_EQ(f.bus->writes[1].first, 0x345001u);
    EXPECT_EQ(f.bus->writes[2], (std::pair<uint32_t, uint8_t>{0x345001, 0xBE}));
    EXPECT_EQ(f.bus->writes[3], (std::pair<uint32_t, uint8_t>{0x345000, 0xF0}));
  }
}

TEST(WordBus, ReadOrderForBytes) {
  Fixture f;
  InterpCpu *c = f.cpu.get();
  f.bus->log_reads = true;
  interp_set_p(c, 0x10);
  f.code({0xAD, 0xFF, 0xFF});  // LDA $FFFF: second byte at $35:0000
  interp_step(c);
  // The opcode, two operand bytes, then the data. The second data address carries into bank $35
  // instead of wrapping within $34.
  std::vector<uint32_t> reads = {0x128000, 0x128001, 0x128002, 0x34FFFF, 0x350000};
  EXPECT_EQ(f.bus->reads, reads);
}

// ---- Save-state register block ------------------------------------------------------

TEST(Serialize, RegisterBlockLayoutAndRoundTrip) {
  Fixture f;
  InterpCpu *c = f.cpu.get();
  c->a = 0x1122;
  c->x = 0x3344;
  c->y = 0x5566;
  c->s = 0x7788;
  c->pc = 0x99AA;
  c->d = 0xBBCC;
  c->pb = 0xDD;
  c->db = 0xEE;
  interp_set_p(c, 0x00);
  c->flag_c = 1;
  c->flag_n = 1;
  c->flag_e = 1;
  c->irq_pending = 1;
  c->stopped = 1;
  c->brk_ignore = 0;

  // 17 is an arbitrary value that shows the visitor's return value is passed through.
  MemVisitor save{mem_visit, {}, 0, true, 17};
  EXPECT_EQ(interp_cpu_serialize(c, &save), 17);  // the visitor's own result
  ASSERT_EQ(save.len, kInterpRegBlockSize);
  // Six 16-bit registers come first, low byte first: A, X, Y, S, pc, D. Then come pb, db and one
  // byte per flag, not a packed P. The register bytes all differ, so a swapped field would be
  // noticed.
  const uint8_t want[kInterpRegBlockSize] = {0x22, 0x11, 0x44, 0x33, 0x66, 0x55, 0x88, 0x77, 0xAA, 0x99,
                                             0xCC, 0xBB, 0xDD, 0xEE, 1,    0,    0,    1,    0,    0,
                                             0,    0,    1,    1,    0,    0,    1,    0};
  EXPECT_EQ(memcmp(save.buf, want, sizeof want), 0);
  // Saving changes nothing.
  EXPECT_EQ(c->a, 0x1122);
  EXPECT_EQ(c->flag_e, 1);

  // The second instance starts from the fixture's own values, so a match after loading must come
  // from the block.
  Fixture g;
  InterpCpu *d = g.cpu.get();
  MemVisitor load{mem_visit, {}, 0, false, 0};
  memcpy(load.buf, save.buf, kInterpRegBlockSize);
  EXPECT_EQ(interp_cpu_serialize(d, &load), 0);
  uint8_t back[kInterpRegBlockSize];
  pack_block(d, back);
  EXPECT_EQ(memcmp(back, want, sizeof want), 0);
  // The block holds no pointers, so after loading, `d` still uses its own bus and not the one of
  // the saved instance.
  EXPECT_EQ(d->user_data, g.bus.get());  // callbacks untouched
}

// ---- interp_pc and instances side by side ------------------------------------------

TEST(Instances, RunSideBySideAndShareOnlyInterpPc) {
  Fixture f1, f2;
  InterpCpu *c1 = f1.cpu.get(), *c2 = f2.cpu.get();
  c2->pb = 0x40;
  c2->pc = 0x1000;
  f1.code({0xE8, 0xE8, 0xE8});      // INX x3
  f2.code({0xC8, 0xC8}, 0x401000);  // INY x2
  interp_step(c1);
  // `interp_pc` is the address of the instruction just run, not of the next one, and whichever
  // instance stepped last sets it.
  EXPECT_EQ(interp_pc, 0x128000u);
  interp_step(c2);
  EXPECT_EQ(interp_pc, 0x401000u);
  interp_step(c1);
  EXPECT_EQ(interp_pc, 0x128001u);
  interp_step(c2);
  interp_step(c1);
  EXPECT_EQ(c1->x, 3);
  EXPECT_EQ(c1->y, 0);
  EXPECT_EQ(c2->y, 2);
  EXPECT_EQ(c2->x, 0);
  EXPECT_EQ(interp_pc, 0x128002u);

  // Interrupt entry does not move interp_pc.
  f1.vector(0xFFEA, 0x9000);
  c1->nmi_pending = 1;
  interp_step(c1);
  // The step only entered the interrupt, so `interp_pc` still names the third INX.
  EXPECT_EQ(interp_pc, 0x128002u);
}

}  // namespace
