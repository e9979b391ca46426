// The bridges between native routines and the interpreter floor, the step
// cap, the target list and the watchdog.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "port/bridge/game_bridge.h"
#include "runtime/core/kit.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/host/tier2.h"
#include "runtime/machine/machine.h"
#include "tests/support/cart_builder.h"

namespace {

int g_native_runs = 0;

// Bounced into from the interpreted routine at $80:A000: writes a marker,
// then runs into code it does not cover; the floor takes the bail and
// carries on interpreting at $80:A180.
RECOMP_ROUTINE(CODE_80A100_M1X1) {
  RK_ENTER(0x00A100, 2);
  g_native_runs++;
  bus_write8(cpu, 0x7E, 0x0021, 0x01);
  RK_UNCOVERED(0x80A180);
}

// Bails out for a run deeper than any that exists, so no floor takes the
// bail and it travels to the outermost bridge.
RECOMP_ROUTINE(CODE_80A500_M1X1) {
  RK_ENTER(0x00A500, 2);
  g_bridge.bounce_level += 4;
  RK_UNCOVERED(0x80A180);
}

// Spins forever in native code (the watchdog's case).
RECOMP_ROUTINE(CODE_80B000_M1X1) {
  RK_ENTER(0x00B000, 2);
  for (;;) {
    RK_BLOCK(0x00B000, 3);
  }
}

const DispatchEntry kTable[] = {
    {0x00A100, {nullptr, nullptr, nullptr, CODE_80A100_M1X1}, 0, {nullptr, nullptr, nullptr, "CODE_80A100_M1X1"}},
    {0x00A500, {nullptr, nullptr, nullptr, CODE_80A500_M1X1}, 0, {nullptr, nullptr, nullptr, "CODE_80A500_M1X1"}},
    {0x00B000, {nullptr, nullptr, nullptr, CODE_80B000_M1X1}, 0, {nullptr, nullptr, nullptr, "CODE_80B000_M1X1"}},
};

std::vector<uint8_t> build_cart(void) {
  CartBuilder cart(CartBuilder::kLoRom, 0x20000);
  // $80:A000: JSR $A100; LDA #$55; STA $20; RTS
  cart.put(0x80A000, {0x20, 0x00, 0xA1, 0xA9, 0x55, 0x85, 0x20, 0x60});
  // $80:A100 in ROM (used when no native body): LDA #$01; STA $21; RTS
  cart.put(0x80A100, {0xA9, 0x01, 0x85, 0x21, 0x60});
  // $80:A180: LDA #$77; STA $22; RTS (returns to the caller at $A003)
  cart.put(0x80A180, {0xA9, 0x77, 0x85, 0x22, 0x60});
  // $80:A200: LDA #$01; RTS (a plain callee)
  cart.put(0x80A200, {0xA9, 0x01, 0x60});
  // $80:A300: BRA * (never returns)
  cart.put(0x80A300, {0x80, 0xFE});
  // $80:A400: PLA x4; RTS (8-bit pulls: drops its own and the caller's
  // return addresses, then returns past the caller's caller)
  cart.put(0x80A400, {0x68, 0x68, 0x68, 0x68, 0x60});
  // $80:A600: JSR $A500; RTS
  cart.put(0x80A600, {0x20, 0x00, 0xA5, 0x60});
  // $80:A700: JMP ($A7F0), which holds $A200 (a computed jump into code
  // without a native body)
  cart.put(0x80A700, {0x6C, 0xF0, 0xA7});
  cart.put(0x80A7F0, {0x00, 0xA2});
  // $80:A800: PHP; PLA; STA $23; RTS (the status byte the run starts with)
  cart.put(0x80A800, {0x08, 0x68, 0x85, 0x23, 0x60});
  return cart.build();
}

const RecompHost kHost = {nullptr, bridge_init, nullptr, nullptr, "zolt_save",
                          nullptr, nullptr,     nullptr, nullptr, nullptr};

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_setenv("ORVIK_LLE_BOUNCE", "1");
    plat_unsetenv("ORVIK_INTERP_STEP_CAP");
    plat_env_reset_cache();
    interp_floor_reset_for_tests();
    rom = build_cart();
    runtime_register_host(&kHost);
    ASSERT_NE(SnesInit(rom.data(), rom.size()), nullptr);
    machine_reset(0);
    cpu_state_init(&g_cpu, runtime_wram());
    g_cpu.flag_e = 0;
    g_cpu.s = 0x01F0;
    g_cpu.pb = 0x80;
    dispatch_set_table(kTable, 3);
    watchdog_reset();
    bridges_frame_reset();
  }
  void TearDown() override {
    dispatch_set_table(nullptr, 0);
    plat_setenv("ORVIK_LLE_BOUNCE", "0");
    plat_unsetenv("ORVIK_INTERP_STEP_CAP");
    plat_env_reset_cache();
    interp_floor_reset_for_tests();
  }
  void push_return(uint16_t ret) {  // as a JSR would
    bus_write8(&g_cpu, 0, g_cpu.s--, (uint8_t)(ret >> 8));
    bus_write8(&g_cpu, 0, g_cpu.s--, (uint8_t)ret);
  }
  std::vector<uint8_t> rom;
};

TEST_F(BridgeTest, BailFromBouncedRoutineResumesInTheFloor) {
  push_return(0x1233);
  uint16_t scope = g_cpu.s;
  g_native_runs = 0;
  int32_t r = interp_run_at(&g_cpu, 0x80A000, scope, nullptr, 0);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(g_native_runs, 1);
  EXPECT_EQ(g_cpu.wram[0x21], 0x01);  // native part ran
  EXPECT_EQ(g_cpu.wram[0x22], 0x77);  // the floor resumed at the bail address
  EXPECT_EQ(g_cpu.wram[0x20], 0x55);  // and returned into $80:A003
  EXPECT_EQ(g_cpu.s, 0x01F0);
  EXPECT_EQ(g_bridge.bail_flag, 0);
  EXPECT_EQ(recomp_depth, 0);
}

// The floor takes flag bytes that are 0 or 1 as they are and reads any
// other non-zero byte as a set flag; the run's PHP shows what it took, and
// the bytes it leaves are 0 or 1 again.
TEST_F(BridgeTest, FlagBytesReachTheFloorAsSetOrClear) {
  struct Case {
    uint8_t c, z, i, d, v, n;
    uint8_t pushed;
  };
  const Case cases[] = {
      {1, 0, 1, 0, 0, 1, 0xB5},        // plain bits
      {0, 1, 0, 0, 1, 0, 0x72},        // others
      {2, 0x80, 1, 0, 0, 0xFF, 0xB7},  // bytes that are neither 0 nor 1
      {0, 0, 0x40, 3, 0x10, 0, 0x7C},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "pushed $" << std::hex << (int)c.pushed);
    g_cpu.s = 0x01F0;
    push_return(0x1233);
    g_cpu.flag_m = g_cpu.flag_x = 1;
    g_cpu.flag_c = c.c;
    g_cpu.flag_z = c.z;
    g_cpu.flag_i = c.i;
    g_cpu.flag_d = c.d;
    g_cpu.flag_v = c.v;
    g_cpu.flag_n = c.n;
    EXPECT_EQ(interp_run_at(&g_cpu, 0x80A800, g_cpu.s, nullptr, 0), 1);
    EXPECT_EQ(g_cpu.wram[0x23], c.pushed);
    EXPECT_EQ(g_cpu.flag_c, (c.pushed & 0x01) != 0);
    EXPECT_EQ(g_cpu.flag_d, (c.pushed & 0x08) != 0);
    EXPECT_EQ(g_cpu.flag_v, (c.pushed & 0x40) != 0);
    EXPECT_TRUE(cpu_flags_are_bits(&g_cpu));
    const uint8_t left = g_cpu.p;  // packed by the run's end
    cpu_pack_flags(&g_cpu);
    EXPECT_EQ(left, g_cpu.p);
  }
}

TEST_F(BridgeTest, InterpretedWhenBouncingIsOff) {
  plat_setenv("ORVIK_LLE_BOUNCE", "0");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  push_return(0x1233);
  g_native_runs = 0;
  EXPECT_EQ(interp_run_at(&g_cpu, 0x80A000, g_cpu.s, nullptr, 0), 1);
  EXPECT_EQ(g_native_runs, 0);
  EXPECT_EQ(g_cpu.wram[0x21], 0x01);
  EXPECT_EQ(g_cpu.wram[0x22], 0x00);
  EXPECT_EQ(g_cpu.wram[0x20], 0x55);
}

TEST_F(BridgeTest, BridgeCallResults) {
  // A callee that returns normally: s back to S0 + 2, result 0.
  push_return(0x1233);
  uint16_t s0 = g_cpu.s;
  EXPECT_EQ(bridge_call(&g_cpu, 0x80A200, 0xA000, 2, nullptr), 0u);
  EXPECT_EQ(g_cpu.s, (uint16_t)(s0 + 2));
  EXPECT_EQ(g_cpu.a & 0xFF, 0x01);
  // A callee that never returns hits the cap: s as if it had returned.
  plat_setenv("ORVIK_INTERP_STEP_CAP", "5");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  EXPECT_EQ(interp_step_cap(), 1000);
  g_cpu.s = 0x01E0;
  testing::internal::CaptureStderr();
  EXPECT_EQ(bridge_call(&g_cpu, 0x80A300, 0xA000, 2, nullptr), 0u);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_cpu.s, 0x01E2);
  EXPECT_NE(err.find("[interp_cap] entry=$80A300"), std::string::npos);
}

TEST_F(BridgeTest, BridgeCallUnwindsWhenCalleeDropsAFrame) {
  // Frames: the caller's caller (entered by JSR, entry S $01EE) and the
  // caller (entry S $01EC). The callee throws away two return addresses and
  // returns with the third: S lands where the caller's caller returns.
  g_cpu.s = 0x01F0;
  push_return(0x1111);
  g_cpu.entry_kind = 2;
  recomp_enter("callers_caller");  // entry S $01EE, size 2
  push_return(0x2222);
  g_cpu.entry_kind = 2;
  recomp_enter("caller");  // entry S $01EC
  push_return(0x3333);     // the caller's JSR to the callee: S0 = $01EA
  uint32_t r = bridge_call(&g_cpu, 0x80A400, 0x3330, 2, nullptr);
  EXPECT_EQ(g_cpu.s, 0x01F0);
  EXPECT_EQ(r, 2u);  // recomp_find_frame_by_return($01F0): the callers_caller frame, 2 down
}

TEST_F(BridgeTest, BailThatNoFloorTakesDoesNotLinger) {
  push_return(0x1233);
  EXPECT_EQ(bridge_call(&g_cpu, 0x80A600, 0x1230, 2, nullptr), kBailCode);
  // The bail reached the outermost bridge: nothing is left to take it, so
  // the flag is gone and the next bridge reports only its own result.
  EXPECT_EQ(g_bridge.bail_flag, 0);
  push_return(0x1233);
  EXPECT_EQ(bridge_call(&g_cpu, 0x80A200, 0x1230, 2, nullptr), 0u);
}

TEST_F(BridgeTest, StepCapDefaults) { EXPECT_EQ(interp_step_cap(), 2000000); }

// A step cap not taken as written (atol's reading, at least 1,000) is named
// once with the text and the cap used.
TEST_F(BridgeTest, StepCapNotTakenAsWrittenIsNamedWithTheCapUsed) {
  struct Row {
    const char *text;
    int32_t cap;
    const char *line;  // null: nothing is said
  };
  const Row rows[] = {
      {"abc", 1000, "[interp] Variable 'ORVIK_INTERP_STEP_CAP': 'abc' is not a number; using 1000"},
      {"5", 1000, "[interp] Variable 'ORVIK_INTERP_STEP_CAP': '5' is below 1000; using 1000"},
      {"1500x", 1500, "[interp] Variable 'ORVIK_INTERP_STEP_CAP': '1500x' has text after its number; using 1500"},
      {"99999999999", INT32_MAX,
       "[interp] Variable 'ORVIK_INTERP_STEP_CAP': '99999999999' is above 2147483647; using 2147483647"},
      {"", 1000, "[interp] Variable 'ORVIK_INTERP_STEP_CAP': '' is empty; using 1000"},
      {"1000", 1000, nullptr},
      {"2500", 2500, nullptr},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    plat_setenv("ORVIK_INTERP_STEP_CAP", row.text);
    interp_floor_reset_for_tests();
    testing::internal::CaptureStderr();
    EXPECT_EQ(interp_step_cap(), row.cap);
    EXPECT_EQ(interp_step_cap(), row.cap);  // read, and said, once
    EXPECT_EQ(testing::internal::GetCapturedStderr(), row.line ? std::string(row.line) + "\n" : std::string());
  }
}

// The two target variables share one reading (hexadecimal, its low 24
// bits), each line under its own tag and name. Guard rows: the readings and
// lines were the same when each variable had its own copy of the rule.
TEST(InterpTargetVariable, HexadecimalLow24BitsUnderTheLinesTagAndName) {
  struct Row {
    const char *tag, *name, *text;
    uint32_t used;
    const char *line;  // null: nothing is said
  };
  const Row rows[] = {
      {"[interp]", "ORVIK_LLE_INTERP_TARGET", "80C325", 0x80C325, nullptr},
      {"[interp]", "ORVIK_LLE_INTERP_TARGET", "1808000", 0x808000,
       "[interp] Variable 'ORVIK_LLE_INTERP_TARGET': '1808000' is above FFFFFF; using its low 24 bits, 808000"},
      {"[wlog]", "ORVIK_WLOG_INTERP_TARGET", "0xBB8CB5", 0xBB8CB5, nullptr},
      {"[wlog]", "ORVIK_WLOG_INTERP_TARGET", "-1", 0xFFFFFF,
       "[wlog] Variable 'ORVIK_WLOG_INTERP_TARGET': '-1' is below 0; using its low 24 bits, FFFFFF"},
      {"[wlog]", "ORVIK_WLOG_INTERP_TARGET", "bb:8cb5", 0xBB,
       "[wlog] Variable 'ORVIK_WLOG_INTERP_TARGET': 'bb:8cb5' has text after its number; using BB"},
  };
  plat_env_reset_cache();  // no text named yet, as in a fresh process
  for (const Row &row : rows) {
    SCOPED_TRACE(std::string(row.name) + "=" + row.text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(interp_target_variable(row.tag, row.name, row.text), row.used);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), row.line ? std::string(row.line) + "\n" : std::string());
  }
}

TEST_F(BridgeTest, TargetListParsing) {
  std::string path = std::string(BRELVAR_BINARY_DIR) + "/host_targets.txt";
  FILE *f = fopen(path.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fprintf(f, "  0x80C325 the boot helper\n");
  fprintf(f, "x80C400\n");
  fprintf(f, "; %s 80D000\n", std::string(70, '-').c_str());  // a long comment
  fprintf(f, "# comment\n");
  fprintf(f, "1FFFFFFFFF\n");  // too large: $FFFFFF
  fprintf(f, "80a000\n");
  fclose(f);
  plat_setenv("ORVIK_LLE_INTERP_TARGET_FILE", path.c_str());
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  EXPECT_TRUE(interp_target_listed(0x80C325));
  EXPECT_FALSE(interp_target_listed(0x80C400));
  EXPECT_FALSE(interp_target_listed(0x80D000));
  EXPECT_TRUE(interp_target_listed(0xFFFFFF));
  EXPECT_TRUE(interp_target_listed(0x80A000));
  EXPECT_FALSE(interp_target_listed(0x00C325));  // exact 24 bits
  // A listed call target is never bounced: $80:A100 runs from the ROM.
  push_return(0x1233);
  f = fopen(path.c_str(), "w");
  fprintf(f, "80A100\n");
  fclose(f);
  interp_floor_reset_for_tests();
  g_native_runs = 0;
  EXPECT_EQ(interp_run_at(&g_cpu, 0x80A000, g_cpu.s, nullptr, 0), 1);
  EXPECT_EQ(g_native_runs, 0);
  plat_unsetenv("ORVIK_LLE_INTERP_TARGET_FILE");
}

// The floor remembers what each call site found; a new table, or a new
// tier-2 store, must be seen at the very next call, and a call into code
// without a native body counts once per call however often it repeats.
TEST_F(BridgeTest, CallSitesFollowTableChangesAndCountEveryGap) {
  tier2_reset_for_tests();
  struct Step {
    const DispatchEntry *table;  // installed before the call when it changes (null: none)
    bool reset_tier2;            // the tier-2 store emptied before the call
    int native_runs;             // bounces into $80:A100 so far
    uint64_t clean_hits;         // counted for the JSR $A100 at $80:A000
  };
  const Step steps[] = {
      {kTable, false, 1, 0},   // bounced
      {nullptr, false, 1, 1},  // the table is gone: interpreted and counted
      {nullptr, false, 1, 2},  // the same call again counts again
      {nullptr, true, 1, 1},   // a fresh store: a fresh tuple
      {kTable, false, 2, 1},   // the table is back: bounced, nothing counted
  };
  g_native_runs = 0;
  for (const Step &st : steps) {
    SCOPED_TRACE(testing::Message() << "step with native_runs " << st.native_runs << " hits " << st.clean_hits);
    uint32_t count = 0;
    if (dispatch_table(&count) != st.table && (st.table || count)) dispatch_set_table(st.table, st.table ? 3 : 0);
    if (st.reset_tier2) tier2_reset_for_tests();
    g_cpu.s = 0x01F0;
    push_return(0x1233);
    EXPECT_EQ(interp_run_at(&g_cpu, 0x80A000, g_cpu.s, nullptr, 0), 1);
    EXPECT_EQ(g_cpu.s, 0x01F0);
    EXPECT_EQ(g_cpu.wram[0x20], 0x55);
    EXPECT_EQ(g_native_runs, st.native_runs);
    uint64_t hits = 0;
    for (int32_t i = 0; i < tier2_tuple_count(); i++) {
      const Tier2Tuple *t = tier2_tuple_at(i);
      if (t->site == 0x00A000 && t->target == 0x00A100 && t->kind == kTier2CallGap && t->entry_flags == 3)
        hits += t->clean_hits;
    }
    EXPECT_EQ(hits, st.clean_hits);
  }
  tier2_reset_for_tests();
}

// Computed jumps into code without a native body count the same way.
TEST_F(BridgeTest, ComputedJumpGapsCountEveryRun) {
  tier2_reset_for_tests();
  const struct {
    bool reset_tier2;
    uint64_t clean_hits;
  } steps[] = {{false, 1}, {false, 2}, {true, 1}, {false, 2}};
  for (const auto &st : steps) {
    if (st.reset_tier2) tier2_reset_for_tests();
    g_cpu.s = 0x01F0;
    push_return(0x1233);
    g_cpu.a = 0;
    EXPECT_EQ(interp_run_at(&g_cpu, 0x80A700, g_cpu.s, nullptr, 0), 1);
    EXPECT_EQ(g_cpu.a & 0xFF, 0x01);
    ASSERT_EQ(tier2_tuple_count(), 1);
    const Tier2Tuple *t = tier2_tuple_at(0);
    EXPECT_EQ(t->site, 0x00A700u);
    EXPECT_EQ(t->target, 0x00A200u);
    EXPECT_EQ(t->kind, kTier2GotoGap);
    EXPECT_EQ(t->clean_hits, st.clean_hits);
  }
  tier2_reset_for_tests();
}

// Each bridge into the floor notes its tuple before the run and counts the
// run's end after it: a clean end or the step cap, once per run, and into a
// fresh tuple when the store is emptied while the run goes on.
uint64_t bridge_hits(bool bail) {
  uint64_t n = 0;
  for (int32_t i = 0; i < tier2_tuple_count(); i++) {
    const Tier2Tuple *t = tier2_tuple_at(i);
    if (t->site == 0x00A000 && t->kind == kTier2IndirectDispatch) n += bail ? t->bail_hits : t->clean_hits;
  }
  return n;
}
void empty_tier2_store(CpuState *, uint32_t) { tier2_reset_for_tests(); }

TEST_F(BridgeTest, BridgeRunsCountTheirEndsOnce) {
  tier2_reset_for_tests();
  for (int i = 0; i < 2; i++) {
    push_return(0x1233);
    EXPECT_EQ(bridge_call(&g_cpu, 0x80A200, 0xA000, 2, nullptr), 0u);
  }
  EXPECT_EQ(bridge_hits(false), 2u);
  EXPECT_EQ(bridge_hits(true), 0u);
  // The step cap (its floor is 1,000 steps) ends a run that never returns.
  plat_setenv("ORVIK_INTERP_STEP_CAP", "5");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  testing::internal::CaptureStderr();
  g_cpu.s = 0x01E0;
  EXPECT_EQ(bridge_call(&g_cpu, 0x80A300, 0xA000, 2, nullptr), 0u);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(bridge_hits(false), 2u);
  EXPECT_EQ(bridge_hits(true), 1u);
  // The store emptied by a hook inside the run: the end is counted afresh.
  interp_hook_add(0x80A200, empty_tier2_store);
  push_return(0x1233);
  EXPECT_EQ(bridge_call(&g_cpu, 0x80A200, 0xA000, 2, nullptr), 0u);
  interp_hook_add(0, nullptr);
  EXPECT_EQ(tier2_tuple_count(), 1);
  EXPECT_EQ(bridge_hits(false), 1u);
  EXPECT_EQ(bridge_hits(true), 0u);
  tier2_reset_for_tests();
}

TEST_F(BridgeTest, StopAddressEndsBeforeExecuting) {
  const uint32_t stops[1] = {0x00A000};
  EXPECT_EQ(interp_run_at(&g_cpu, 0x80A000, g_cpu.s, stops, 1), 1);
  EXPECT_EQ(g_cpu.wram[0x20], 0);
  EXPECT_EQ(g_cpu.s, 0x01F0);
}

// The watchdog on a fake clock: every read moves time on by one second.
uint64_t g_fake_ms = 0;
uint64_t fake_clock(void) { return g_fake_ms += 1000; }

void stuck_frame(void) {
  g_cpu.entry_kind = 0;
  CODE_80B000_M1X1(&g_cpu);
}

TEST_F(BridgeTest, WatchdogAbandonsAStuckFrame) {
  static const RecompHost host = {nullptr, bridge_init, stuck_frame, nullptr, "zolt_save",
                                  nullptr, nullptr,     nullptr,     nullptr, nullptr};
  runtime_register_host(&host);
  g_frame_counter = 3;  // after boot
  g_cpu.s = 0x0150;
  g_cpu.wram[0x3C] = 0x01;
  plat_set_test_clock(fake_clock, nullptr);
  const uint16_t pads[4] = {0, 0, 0, 0};
  testing::internal::CaptureStderr();
  run_frame(pads, 1, 0);
  std::string err = testing::internal::GetCapturedStderr();
  plat_set_test_clock(nullptr, nullptr);
  EXPECT_NE(err.find("=== WATCHDOG: Frame 3 exceeded"), std::string::npos);
  EXPECT_EQ(g_frame_counter, 4);
  EXPECT_EQ(g_cpu.s, 0x01AF);
  EXPECT_EQ(g_cpu.wram[0x3C], 0);
  EXPECT_EQ(g_watchdog.fired, 1);
  EXPECT_EQ(recomp_depth, 0);
  EXPECT_EQ(g_bridge.floor_depth, 0);
  EXPECT_EQ(interp_active, 0);
  runtime_register_host(&kHost);
}

}  // namespace
