// The routine contract exercised through small hand-written routines.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runtime/core/kit.h"

namespace {

std::vector<uint8_t> g_wram;
std::vector<std::string> g_trace;
RkFrame g_seen;  // frame bookkeeping a callee saw

struct BridgeRecord {
  std::string kind;
  uint32_t target, site;
  int size;
};
std::vector<BridgeRecord> g_bridges;

uint32_t rec_call(CpuState *, uint32_t t, uint32_t s, int size, uint32_t *) {
  g_bridges.push_back({"call", t, s, size});
  return 0;
}
uint32_t rec_enter(CpuState *, uint32_t t, uint32_t s, uint16_t, uint8_t) {
  g_bridges.push_back({"enter", t, s, 0});
  return 0;
}
uint32_t rec_miss(CpuState *, uint32_t t, uint32_t s, uint16_t) {
  g_bridges.push_back({"miss", t, s, 0});
  return 0;
}
uint32_t rec_mismatch(CpuState *, uint32_t t, uint32_t s) {
  g_bridges.push_back({"mismatch", t, s, 0});
  return 0;
}
const BridgeOps kRecorders = {rec_call, rec_enter, rec_miss, rec_mismatch, nullptr};

class ContractTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_wram.assign(kWramSize, 0);
    cpu_state_init(&g_cpu, g_wram.data());
    bus_set_devices(nullptr);
    dispatch_set_table(nullptr, 0);
    watchdog_reset();
    g_trace.clear();
    g_bridges.clear();
    bridge_set_ops(&kRecorders);
    g_bridge = BridgeContext{0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    g_cpu.flag_e = 0;
    g_cpu.s = 0x01F0;
  }
  void TearDown() override { bridge_set_ops(nullptr); }
  CpuState *cpu = &g_cpu;
};

// ---- toy routines ----------------------------------------------------------------

RECOMP_ROUTINE(CODE_80A000_M1X1) {  // records its frame and returns
  RK_ENTER(0x00A000, 2);
  g_seen = rk_f_;
  g_trace.push_back("A000");
  RK_RTS(0xA001);
}

RECOMP_ROUTINE(CODE_80A100_M1X1) {  // calls A000 by JSR, then returns
  RK_ENTER(0x00A100, 2);
  RK_JSR(0x9E7F, (RkCallee{0x80A000, RK_VARIANTS(nullptr, nullptr, nullptr, CODE_80A000_M1X1)}));
  RK_BLOCK(0x009E82, 2);
  g_trace.push_back("A100 after call");
  RK_RTS(0x9E82);
}

RECOMP_ROUTINE(CODE_81A200_M1X1) {  // long callee that changes PB and returns by RTL
  RK_ENTER(0x01A200, 2);
  g_seen = rk_f_;
  cpu->pb = 0x12;
  RK_RTL(0xA201);
}

RECOMP_ROUTINE(CODE_80A300_M1X1) {  // JSL caller
  RK_ENTER(0x00A300, 2);
  RK_JSL(0xA300, (RkCallee{0x81A200, RK_VARIANTS(nullptr, nullptr, nullptr, CODE_81A200_M1X1)}));
  RK_BLOCK(0x00A304, 2);
  g_trace.push_back("A300 after call");
  RK_RTS(0xA304);
}

uint32_t g_fake_result = 0;
uint32_t fake_callee(CpuState *) { return g_fake_result; }

RECOMP_ROUTINE(CODE_80A400_M1X1) {  // JSR to a callee whose result is set by the test
  RK_ENTER(0x00A400, 2);
  RK_JSR(0xA400, (RkCallee{0x80A500, RK_VARIANTS(nullptr, nullptr, nullptr, fake_callee)}));
  RK_BLOCK(0x00A403, 2);
  g_trace.push_back("A400 rest");
  RK_RTS(0xA403);
}

RECOMP_ROUTINE(CODE_80A600_M1X1) {  // direct tail jump into fake_callee
  RK_ENTER(0x00A600, 2);
  RK_JMP(fake_callee);
}

RECOMP_ROUTINE(CODE_80A700_M1X1) {  // indirect tail jump through a two-entry table
  RK_ENTER(0x00A700, 2);
  static const RkTarget known[] = {
      {0x80A500, RK_VARIANTS(nullptr, nullptr, nullptr, fake_callee)},
      {0x80A580, RK_VARIANTS(fake_callee, nullptr, nullptr, nullptr)},
  };
  uint16_t t = bus_read16(cpu, 0x7E, 0x0010);
  RK_JMP_INDIRECT(0x800000u | t, 0x00A700, known, 2);
}

RECOMP_ROUTINE(CODE_80A800_M1X1) {  // JSR to a callee without a variant for M1X1
  RK_ENTER(0x00A800, 2);
  RK_JSR(0xA800, (RkCallee{0x80A900, RK_VARIANTS(fake_callee, nullptr, nullptr, nullptr)}));
  RK_BLOCK(0x00A803, 2);
  RK_RTS(0xA803);
}

RECOMP_ROUTINE(CODE_80AA00_M1X1) {  // ends in RTI
  RK_ENTER(0x00AA00, 2);
  RK_RTI();
}

// Plain RTS after the test moved S: the callee pops what the test set up.
RECOMP_ROUTINE(CODE_80AB00_M1X1) {
  RK_ENTER(0x00AB00, 2);
  cpu->s = bus_read16(cpu, 0x7E, 0x0020);  // the test says where S stands at the return
  RK_RTS(0xAB00);
}

// ---- tests ------------------------------------------------------------------------

TEST_F(ContractTest, PackAndUnpackFlags) {
  cpu->flag_n = cpu->flag_v = cpu->flag_m = cpu->flag_x = cpu->flag_d = cpu->flag_i = cpu->flag_z = cpu->flag_c = 2;
  cpu_pack_flags(cpu);
  EXPECT_EQ(cpu->p, 0xFF);
  cpu->flag_e = 1;
  cpu->p = 0xA5;
  cpu_unpack_flags(cpu);
  EXPECT_EQ(cpu->flag_n, 1);
  EXPECT_EQ(cpu->flag_v, 0);
  EXPECT_EQ(cpu->flag_m, 1);
  EXPECT_EQ(cpu->flag_x, 0);
  EXPECT_EQ(cpu->flag_d, 0);
  EXPECT_EQ(cpu->flag_i, 1);
  EXPECT_EQ(cpu->flag_z, 0);
  EXPECT_EQ(cpu->flag_c, 1);
  EXPECT_EQ(cpu->flag_e, 1);
}

TEST_F(ContractTest, InitValues) {
  cpu_state_init(cpu, g_wram.data());
  EXPECT_EQ(cpu->s, 0x01FF);
  EXPECT_EQ(cpu->p, 0x34);
  EXPECT_EQ(cpu->flag_m + cpu->flag_x + cpu->flag_e + cpu->flag_i, 4);
  EXPECT_EQ(cpu->wram, g_wram.data());
}

TEST_F(ContractTest, JsrPushesHighByteFirstAndReturnsNormally) {
  cpu->pb = 0x80;
  uint32_t r = CODE_80A100_M1X1(cpu);
  EXPECT_EQ(r, 0u);
  EXPECT_EQ(g_wram[0x01F0], 0x9E);
  EXPECT_EQ(g_wram[0x01EF], 0x81);
  EXPECT_EQ(g_seen.entry_s, 0x01EE);
  EXPECT_EQ(g_seen.entry_kind, 2);
  EXPECT_EQ(g_seen.expected, 0x809E82u);
  // The callee's RTS pulled its two bytes back; the outer routine, entered
  // by no call, ends as a plain return that pulls two more.
  EXPECT_EQ(cpu->s, 0x01F2);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"A000", "A100 after call"}));
  EXPECT_EQ(recomp_depth, 0);
  EXPECT_TRUE(g_bridges.empty());
}

TEST_F(ContractTest, JslPushesBankAndRestoresIt) {
  cpu->pb = 0x80;
  EXPECT_EQ(CODE_80A300_M1X1(cpu), 0u);
  EXPECT_EQ(g_wram[0x01F0], 0x80);  // bank first
  EXPECT_EQ(g_wram[0x01EF], 0xA3);
  EXPECT_EQ(g_wram[0x01EE], 0x03);
  EXPECT_EQ(g_seen.expected, 0x80A304u);
  EXPECT_EQ(g_seen.entry_kind, 3);
  EXPECT_EQ(cpu->pb, 0x80);  // restored though the callee changed it
  EXPECT_EQ(cpu->s, 0x01F2);
}

// A return address is read as the bus reads it byte by byte, also where it
// leaves the low WRAM mirror for the register window or wraps the bank.
TEST_F(ContractTest, ReturnAddressBytesReadAsTheBusReadsThem) {
  for (uint32_t i = 0; i < kWramSize; i++) g_wram[i] = (uint8_t)(i * 7 + 3);
  const uint16_t starts[] = {0x0000, 0x01EE, 0x1FFD, 0x1FFE, 0x1FFF, 0x2000, 0xFFFE, 0xFFFF};
  for (uint16_t from : starts) {
    for (int n = 2; n <= 3; n++) {
      SCOPED_TRACE(testing::Message() << "from $" << std::hex << from << " n " << n);
      uint8_t want[3] = {}, got[3] = {};
      cpu->open_bus = 0x5A;
      for (int i = 0; i < n; i++) want[i] = bus_read8(cpu, 0, (uint16_t)(from + i));
      const uint8_t want_open_bus = cpu->open_bus;
      cpu->open_bus = 0x5A;
      rk_stack_read(cpu, from, n, got);
      EXPECT_EQ(memcmp(want, got, 3), 0);
      EXPECT_EQ(cpu->open_bus, want_open_bus);
    }
  }
}

TEST_F(ContractTest, CallResultUnwindsCaller) {
  struct Case {
    uint32_t callee;
    uint32_t caller;
    bool rest_runs;
  };
  const Case cases[] = {{0, 0, true}, {1, 0, false}, {3, 2, false}, {kBailCode, kBailCode - 1, false}};
  for (const Case &c : cases) {
    SetUp();
    g_fake_result = c.callee;
    EXPECT_EQ(CODE_80A400_M1X1(cpu), c.caller) << c.callee;
    EXPECT_EQ(!g_trace.empty(), c.rest_runs) << c.callee;
    EXPECT_EQ(recomp_depth, 0);
  }
}

TEST_F(ContractTest, TailJumps) {
  struct Case {
    uint32_t target;
    uint32_t direct;
    uint32_t indirect;
  };
  const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {3, 2, 3}};
  for (const Case &c : cases) {
    SetUp();
    g_fake_result = c.target;
    EXPECT_EQ(CODE_80A600_M1X1(cpu), c.direct) << c.target;
    EXPECT_EQ(recomp_depth, 0);
    SetUp();
    g_fake_result = c.target;
    g_wram[0x10] = 0x00;
    g_wram[0x11] = 0xA5;
    EXPECT_EQ(CODE_80A700_M1X1(cpu), c.indirect) << c.target;
  }
  // The latch carries the jumping routine's entry S to the target.
  SetUp();
  g_fake_result = 0;
  cpu->entry_kind = 2;
  CODE_80A600_M1X1(cpu);
  uint16_t s;
  uint8_t k;
  ASSERT_TRUE(recomp_take_linkage(&s, &k));  // fake_callee has no prologue to take it
  EXPECT_EQ(s, 0x01F0);
  EXPECT_EQ(k, 2);
  EXPECT_FALSE(recomp_take_linkage(&s, &k));
}

TEST_F(ContractTest, IndirectJumpHandOvers) {
  // Known target without the variant for the current flags; then an
  // unknown target: both go to bridge_enter with the 24-bit target.
  g_wram[0x10] = 0x80;
  g_wram[0x11] = 0xA5;
  CODE_80A700_M1X1(cpu);
  g_wram[0x10] = 0x34;
  g_wram[0x11] = 0x12;
  CODE_80A700_M1X1(cpu);
  ASSERT_EQ(g_bridges.size(), 2u);
  EXPECT_EQ(g_bridges[0].kind, "enter");
  EXPECT_EQ(g_bridges[0].target, 0x80A580u);
  EXPECT_EQ(g_bridges[1].target, 0x801234u);
  EXPECT_EQ(recomp_depth, 0);
}

TEST_F(ContractTest, MissingVariantGoesToBridgeCall) {
  EXPECT_EQ(CODE_80A800_M1X1(cpu), 0u);
  ASSERT_FALSE(g_bridges.empty());
  EXPECT_EQ(g_bridges[0].kind, "call");
  EXPECT_EQ(g_bridges[0].target, 0x80A900u);
  EXPECT_EQ(g_bridges[0].site, 0xA800u);
  EXPECT_EQ(g_bridges[0].size, 2);
}

TEST_F(ContractTest, ReturnToCallersCallerUnwinds) {
  // Three open frames below the routine: entry S $01F8, $01F6, $01F4.
  const uint16_t frames[] = {0x01F8, 0x01F6, 0x01F4};
  struct Case {
    uint16_t s_at_return;
    uint32_t result;
  };
  // depth is 4 inside the routine: frame depth-2 is $01F4, depth-3 $01F6.
  const Case cases[] = {{0x01F4, 1}, {0x01F6, 2}, {0x01F8, 3}};
  for (const Case &c : cases) {
    SetUp();
    for (uint16_t fs : frames) {
      cpu->s = fs;
      recomp_enter("outer");
    }
    cpu->s = 0x01F0;
    g_wram[0x20] = (uint8_t)c.s_at_return;
    g_wram[0x21] = (uint8_t)(c.s_at_return >> 8);
    EXPECT_EQ(CODE_80AB00_M1X1(cpu), c.result) << std::hex << c.s_at_return;
    EXPECT_EQ(recomp_depth, 3);  // only the routine's own frame is closed
  }
}

TEST_F(ContractTest, FrameSearches) {
  recomp_enter("only");
  EXPECT_EQ(recomp_find_frame_by_s(0x01F0), -1);  // needs two frames
  cpu->s = 0x01E0;
  cpu->entry_kind = 2;
  recomp_enter("second");
  EXPECT_EQ(recomp_find_frame_by_s(0x01F0), 1);
  EXPECT_EQ(recomp_find_frame_by_return(0x01E2), 1);
  EXPECT_EQ(recomp_find_frame_by_return(0x01F0), 2);  // size 0 frame
  EXPECT_EQ(recomp_find_frame_by_return(0x1234), -1);
}

TEST_F(ContractTest, FrameCapAt64) {
  for (int i = 0; i < 65; i++) recomp_enter("deep");
  EXPECT_EQ(recomp_depth, 64);
  recomp_leave();
  EXPECT_EQ(recomp_depth, 63);
}

TEST_F(ContractTest, RtiNativeAndEmulation) {
  cpu->s = 0x01F0;
  g_wram[0x01F1] = 0x30;  // M and X set
  EXPECT_EQ(CODE_80AA00_M1X1(cpu), 0u);
  EXPECT_EQ(cpu->s, 0x01F4);
  EXPECT_EQ(cpu->flag_m, 1);
  EXPECT_EQ(cpu->flag_c, 0);
  SetUp();
  cpu->flag_e = 1;
  cpu->s = 0x01F0;
  g_wram[0x01F1] = 0x01;
  EXPECT_EQ(CODE_80AA00_M1X1(cpu), 0u);
  EXPECT_EQ(cpu->s, 0x01F3);
  EXPECT_EQ(cpu->flag_c, 1);
}

TEST_F(ContractTest, BailClearsLatchAndRecordsResume) {
  recomp_latch_linkage(0x1234, 2);
  g_bridge.bounce_level = 2;
  EXPECT_EQ(recomp_bail(cpu, 0x1ABCDEF), kBailCode);
  EXPECT_EQ(g_bridge.bail_flag, 1);
  EXPECT_EQ(g_bridge.bail_resume, 0xABCDEFu);
  EXPECT_EQ(g_bridge.bail_level, 2);
  EXPECT_FALSE(recomp_take_linkage(nullptr, nullptr));
}

TEST_F(ContractTest, BridgePredicates) {
  EXPECT_FALSE(bridge_should_bail());  // no bounce running
  g_bridge.bounce_level = 1;
  g_bridge.base_frame = 3;
  for (int i = 0; i < 4; i++) {
    cpu->s = 0x01F0;
    recomp_enter("f");
  }
  EXPECT_TRUE(bridge_should_bail());  // depth 4: nothing above the base frame
  recomp_enter("f");
  cpu->s = 0x01E0;
  recomp_enter("g");  // frame 5 differs from frame 3
  EXPECT_FALSE(bridge_should_bail());
  EXPECT_FALSE(bridge_return_escapes(0x01F4, 0x0100));  // scoped clear
  g_bridge.scoped = 1;
  g_bridge.scope_s = 0x01FA;
  EXPECT_TRUE(bridge_return_escapes(0x01F4, 0x01F6));
  g_bridge.base_frame = -1;
  EXPECT_FALSE(bridge_return_escapes(0x01F4, 0x01F6));
  EXPECT_FALSE(recomp_yield_due(cpu));
  EXPECT_FALSE(recomp_yield_armed());
}

TEST_F(ContractTest, SiteHookSeesEveryBlockWithBit23Clear) {
  static std::vector<uint32_t> sites;
  sites.clear();
  recomp_set_site_hook([](CpuState *, uint32_t site) { sites.push_back(site); });
  cpu->pb = 0x80;
  CODE_80A100_M1X1(cpu);
  recomp_set_site_hook(nullptr);
  EXPECT_EQ(sites, (std::vector<uint32_t>{0x00A100, 0x00A000, 0x009E82}));
}

TEST_F(ContractTest, CycleAccounting) {
  cpu->d = 0x0001;
  uint64_t c0 = cpu->cpu_cycles;
  CODE_80A100_M1X1(cpu);
  EXPECT_EQ(cpu->cpu_cycles - c0, 6u);  // three blocks of 2
  EXPECT_EQ(cpu->master_cycles, 48u);
  rk_dp_read8(cpu, 0x10);  // low byte of D non-zero: one more cycle
  EXPECT_EQ(cpu->cpu_cycles - c0, 7u);
}

// The packed byte built without a test per flag (for flags that are 0 or 1)
// against the plain pack, over every 0/1 state of the nine flags and over
// states where one flag byte holds something else.
TEST_F(ContractTest, PackFromBitsMatchesThePlainPack) {
  uint8_t CpuState::*const flags[9] = {&CpuState::flag_m, &CpuState::flag_x, &CpuState::flag_e,
                                       &CpuState::flag_n, &CpuState::flag_v, &CpuState::flag_z,
                                       &CpuState::flag_c, &CpuState::flag_i, &CpuState::flag_d};
  const uint8_t odd[] = {2, 0x80, 0xFF};
  int failures = 0;
  for (int bits = 0; bits < 512; bits++) {
    for (int k = -1; k < 9; k++) {
      for (uint8_t v : odd) {
        CpuState a{}, b{};
        for (int i = 0; i < 9; i++) a.*flags[i] = (uint8_t)((bits >> i) & 1);
        if (k >= 0) a.*flags[k] = v;
        b = a;
        cpu_pack_flags(&a);
        const bool are_bits = cpu_flags_are_bits(&b);
        cpu_pack_flags_bits(&b);
        if ((a.p != b.p || are_bits != (k < 0)) && failures++ < 8) {
          ADD_FAILURE() << "flags " << bits << " odd byte " << k << "=" << (int)v << ": p $" << std::hex << (int)a.p
                        << " against $" << (int)b.p;
        }
        if (k < 0) break;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

// A routine entered and left through the kit's frame paths keeps the slot
// of the stack-balance table it found on its first leave: the counts land
// where a search of the table finds the name, for names that share a hash
// position (placed in the order of their first leaves), after the table is
// cleared, with a frame observer installed, and with the table full.
const char *frame_name(int k) {
  alignas(16) static char pool[3 * kStackAuditSlots * 16];
  return pool + (size_t)k * kStackAuditSlots * 16;  // every name on the same hash position
}
void framed_call(CpuState *cpu, const char *name, RecompAuditRef *ref, int16_t delta) {
  cpu->entry_kind = 2;
  const uint16_t s = cpu->s;
  rk_frame_enter(cpu, name);
  cpu->s = (uint16_t)(s + delta);
  rk_frame_leave(ref);
  cpu->s = s;
}

TEST_F(ContractTest, StackBalanceSlotIsFoundOnceAndKept) {
  stack_audit_clear();
  RecompAuditRef ref{};  // one reference shared by every name, as a routine entered under several names has
  const char *a = frame_name(1), *b = frame_name(0), *c = frame_name(2);
  struct Call {
    const char *name;
    int16_t delta;
  };
  const Call calls[] = {{b, 2}, {a, 2}, {a, 3}, {a, 3}, {c, 2}, {b, 0}, {a, 2}, {c, 2}};
  for (const Call &k : calls) framed_call(cpu, k.name, &ref, k.delta);
  EXPECT_EQ(recomp_depth, 0);
  const int32_t sa = stack_audit_slot(a), sb = stack_audit_slot(b), sc = stack_audit_slot(c);
  EXPECT_EQ(sa, (sb + 1) % kStackAuditSlots);  // b left first, a next, then c
  EXPECT_EQ(sc, (sb + 2) % kStackAuditSlots);
  struct Want {
    int32_t slot, calls, imbalanced, last;
    int64_t net;
  };
  const Want want[] = {{sa, 4, 2, 1, 2}, {sb, 2, 1, -2, -2}, {sc, 2, 0, 0, 0}};
  for (const Want &w : want) {
    const StackAuditSlot &slot = stack_audit_slots[w.slot];
    EXPECT_EQ(slot.calls, w.calls) << slot.name;
    EXPECT_EQ(slot.imbalanced, w.imbalanced);
    EXPECT_EQ(slot.last, w.last);
    EXPECT_EQ(slot.net, w.net);
  }

  // A cleared table: the name is placed again on its next leave.
  RecompAuditRef own{};
  framed_call(cpu, a, &own, 2);
  stack_audit_clear();
  framed_call(cpu, c, &own, 2);
  framed_call(cpu, a, &own, 2);
  EXPECT_EQ(stack_audit_slot(c), sb);  // first after the clear: the hash position itself
  EXPECT_EQ(stack_audit_slots[stack_audit_slot(a)].calls, 1);

  // With a frame observer the full path runs, and still counts.
  static int entered, left;
  entered = left = 0;
  recomp_set_frame_observers([](const char *, int32_t) { entered++; }, [](int32_t) { left++; });
  framed_call(cpu, a, &own, 2);
  recomp_set_frame_observers(nullptr, nullptr);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(stack_audit_slots[stack_audit_slot(a)].calls, 2);

  // A full table: a new name goes unrecorded, every time, until a clear.
  alignas(16) static char others[kStackAuditSlots * 16];
  for (int i = 0; i < kStackAuditSlots; i++) stack_audit_slot(others + i * 16);
  RecompAuditRef late{};
  const char *n = frame_name(2) + 16;
  framed_call(cpu, n, &late, 3);
  framed_call(cpu, n, &late, 3);
  EXPECT_EQ(late.slot, -1);
  EXPECT_EQ(stack_audit_slot(n), -1);
  stack_audit_clear();
  framed_call(cpu, n, &late, 3);
  ASSERT_GE(stack_audit_slot(n), 0);
  EXPECT_EQ(stack_audit_slots[stack_audit_slot(n)].calls, 1);
  EXPECT_EQ(stack_audit_slots[stack_audit_slot(n)].net, 1);
  stack_audit_clear();
}

}  // namespace
