// A synthetic cartridge run frame by frame through the frame runner, the
// interpreter floor and its bridges, with native routines and interpreted
// code calling each other.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "port/bridge/game_bridge.h"
#include "runtime/core/kit.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/apu/apu.h"
#include "runtime/host/savestate.h"
#include "runtime/machine/machine.h"
#include "tests/support/boot_cart.h"
#include "tests/support/cart_builder.h"
#include "tests/support/cart_skeleton.h"

namespace {

// WRAM cells the test cartridge uses.
constexpr uint16_t kFrameCount = 0x0200;  // 16-bit, counted by the vertical blank
constexpr uint16_t kEnding = 0x0202;      // how the vertical blank ends (set by the test)

const RecompHost kHost = {nullptr, bridge_init, nmi_bridge, nullptr, "zolt_save",
                          nullptr, nullptr,     nullptr,    nullptr, nullptr};

// The cartridge: reset sets native mode and S=$01AF, clears the counter and
// jumps to the idle loop; the vertical blank saves registers, counts, and
// depending on kEnding leaves the stack or the busy word off.
std::vector<uint8_t> build_cart(void) {
  CartBuilder cart(CartBuilder::kLoRom, 0x20000);
  cart.title("HOST TEST");
  skeleton::put_reset(cart,
                      {
                          0xA9, 0x00, 0x00,  // LDA #0
                          0x8D, 0x00, 0x02,  // STA $0200
                          0x8D, 0x3C, 0x00,  // STA $003C
                          0xE2, 0x30,        // SEP #$30
                      },
                      skeleton::kKeepBank);
  skeleton::put_vblank(cart,
                       {
                           0xA9, 0x00, 0x00,  // LDA #0
                           0x5B,              // TCD
                           0xAD, 0x10, 0x42,  // LDA $4210
                           0xA9, 0x01, 0x00,  // LDA #1
                           0x85, 0x3C,        // STA $3C (busy)
                           0xEE, 0x00, 0x02,  // INC $0200
                           0x20, 0x00, 0x90,  // JSR $9000 (native when registered)
                           0x64, 0x3C,        // STZ $3C
                           0xAD, 0x02, 0x02,  // LDA $0202 (ending)
                           0xC9, 0x01, 0x00,  // CMP #1
                           0xD0, 0x02,        // BNE +2
                           0x85, 0x3C,        // STA $3C: the busy word stays set
                       },
                       skeleton::kKeepBank);
  // The helper at $80:9000: LDA #$1234; STA $10; INC $10; LDX $10; RTS.
  cart.put(0x809000, {0xA9, 0x34, 0x12, 0x85, 0x10, 0xE6, 0x10, 0xA6, 0x10, 0x60});
  return cart.build();
}

// The helper written natively (M=0, X=0 as the vertical blank calls it).
int g_native_helper_runs = 0;
RECOMP_ROUTINE(bank_00_9000_M0X0) {
  RK_ENTER(0x009000, 3);
  g_native_helper_runs++;
  rk_set_a16(cpu, 0x1234);
  rk_dp_write16(cpu, 0x10, cpu->a);
  uint16_t v = (uint16_t)(rk_dp_read16(cpu, 0x10) + 1);
  rk_dp_write16(cpu, 0x10, v);
  rk_nz16(cpu, v);
  cpu->x = rk_dp_read16(cpu, 0x10);
  rk_nz16(cpu, cpu->x);
  RK_RTS(0x9009);
}

const DispatchEntry kNativeHelper[] = {
    {0x009000, {bank_00_9000_M0X0, nullptr, nullptr, nullptr}, 0, {"bank_00_9000_M0X0", nullptr, nullptr, nullptr}},
};

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_setenv("ORVIK_LLE_BOUNCE", "1");
    plat_env_reset_cache();
    interp_floor_reset_for_tests();
    dispatch_set_table(nullptr, 0);
    rom = build_cart();
    runtime_register_host(&kHost);
    ASSERT_NE(SnesInit(rom.data(), rom.size()), nullptr);
    machine_reset(0);
    g_cpu.s = 0x01FF;
  }
  void TearDown() override {
    dispatch_set_table(nullptr, 0);
    plat_setenv("ORVIK_LLE_BOUNCE", "0");
    plat_env_reset_cache();
  }
  uint16_t word(uint16_t a) { return (uint16_t)(g_cpu.wram[a] | g_cpu.wram[a + 1] << 8); }
  void boot(void) {
    cpu_state_init(&g_cpu, runtime_wram());
    ASSERT_EQ(run_reset_vector(), 0);
    ASSERT_EQ(bridge_last_boot_result(), 1);
  }
  void frames(int n) {
    const uint16_t pads[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; i++) run_frame(pads, 1, 0);
  }
  std::vector<uint8_t> rom;
};

TEST_F(HostTest, BootReachesIdleLoopAndFramesCount) {
  boot();
  EXPECT_EQ(g_cpu.s, 0x01AF);
  EXPECT_EQ(g_cpu.flag_e, 0);
  int32_t f0 = g_frame_counter;
  frames(5);
  EXPECT_EQ(g_frame_counter - f0, 5);
  EXPECT_EQ(word(kFrameCount), 5);
  EXPECT_EQ(g_cpu.s, 0x01AF);
  EXPECT_EQ(word(0x003C), 0);
  EXPECT_TRUE(bridge_frame_healthy());
  EXPECT_EQ(word(0x0010), 0x1235);  // the interpreted helper ran
}

TEST_F(HostTest, NativeHelperMatchesInterpretedOne) {
  boot();
  frames(3);
  std::vector<uint8_t> interp_wram(g_cpu.wram, g_cpu.wram + kWramSize);
  CpuState interp_cpu = g_cpu;

  SetUp();
  dispatch_set_table(kNativeHelper, 1);
  boot();
  g_native_helper_runs = 0;
  frames(3);
  EXPECT_EQ(g_native_helper_runs, 3);
  EXPECT_EQ(0, memcmp(interp_wram.data(), g_cpu.wram, kWramSize));
  EXPECT_EQ(interp_cpu.a, g_cpu.a);
  EXPECT_EQ(interp_cpu.x, g_cpu.x);
  EXPECT_EQ(interp_cpu.y, g_cpu.y);
  EXPECT_EQ(interp_cpu.s, g_cpu.s);
  EXPECT_EQ(interp_cpu.p, g_cpu.p);
}

TEST_F(HostTest, FrameEndingsAreRepaired) {
  boot();
  g_cpu.wram[kEnding] = 1;  // leave the busy word set
  frames(1);
  EXPECT_FALSE(bridge_frame_healthy());
  EXPECT_EQ(word(0x003C), 0);  // cleared by the bridge
  g_cpu.wram[kEnding] = 0;
  frames(1);
  EXPECT_TRUE(bridge_frame_healthy());
  // S drifted below the resting range is forced back.
  g_cpu.s = 0x0190;
  frames(1);
  EXPECT_EQ(g_cpu.s, 0x01AF);
  EXPECT_FALSE(bridge_frame_healthy());
  // S at $01A0 stays, and the frame is unhealthy.
  g_cpu.s = 0x01A4;
  frames(1);
  EXPECT_EQ(g_cpu.s, 0x01A4);
  EXPECT_FALSE(bridge_frame_healthy());
}

TEST_F(HostTest, GameSummary) {
  boot();
  g_cpu.wram[0x0DA0] = 0x0B;
  g_cpu.wram[0xD854] = 0x80;
  g_cpu.wram[0x13A0] = 0x34;
  g_cpu.wram[0x13A1] = 0x12;
  GameSummary s;
  read_game_summary(&s);
  EXPECT_EQ(s.team1, 5);
  EXPECT_EQ(s.flag1, 1);
  EXPECT_EQ(s.camera_x, 0x1234);
  GameSummary zero{};
  testing::internal::CaptureStdout();
  print_game_summary(&zero);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[ZOLT State] Mode1: 0x00, Mode2: 0x00 | P1 (00): 0 - P2 (00): 0 | Clock: 00:00 | Cam: (0, 0)\n");
}

// The machine's reset gives the CPU register block its reset values (S =
// $01FF), not the power-on ones, and save states carry them.
TEST_F(HostTest, ResetGivesTheRegisterBlockItsResetValues) {
  const uint8_t *b = g_snes->cpu_regs->bytes;
  EXPECT_EQ(b[6] | b[7] << 8, 0x01FF);
  EXPECT_EQ(b[10] | b[11] << 8, 0);
  const uint8_t want[5] = {1, 0, 0, 0, 0};
  EXPECT_EQ(0, memcmp(b + 18, want, 5));
  std::vector<uint8_t> blob(state_save_memory(nullptr, 0));
  ASSERT_EQ(state_save_memory(blob.data(), blob.size()), blob.size());
  EXPECT_EQ(blob[8 + 6], 0xFF);
  EXPECT_EQ(blob[8 + 7], 0x01);
  EXPECT_EQ(0, memcmp(blob.data() + 8 + 18, want, 5));
}

// With ORVIK_FPS set the first frame already prints a line.
TEST_F(HostTest, FpsLineFromTheFirstFrame) {
  runtime_outputs_reset_for_tests();  // as in a process that ran no frame yet
  boot();
  plat_setenv("ORVIK_FPS", "1");
  testing::internal::CaptureStderr();
  frames(1);
  std::string err = testing::internal::GetCapturedStderr();
  plat_unsetenv("ORVIK_FPS");
  EXPECT_NE(err.find("[fps] 1 fps (frame=1)\n"), std::string::npos) << err;
}

// The boot watchdog notes the boot start at the boot's first check, not at
// its 2,000th.
TEST_F(HostTest, BootStartIsNotedAtTheFirstCheck) {
  ASSERT_EQ(g_frame_counter, 0);
  const uint64_t before = plat_ticks_ms();
  WatchdogCheck();
  EXPECT_EQ(g_watchdog.boot_started, 1);
  EXPECT_GE(g_watchdog.boot_start_ms, before);
  EXPECT_LE(g_watchdog.boot_start_ms, plat_ticks_ms());
}

// A reset routine that never reaches the idle loop ends at the interpreter's
// step cap: the boot result is 0.
TEST_F(HostTest, StepCappedBootReportsZero) {
  CartBuilder cart(CartBuilder::kLoRom, 0x20000);
  cart.put(0x808000, {0x78, 0x18, 0xFB, 0x80, 0xFE});  // SEI; CLC; XCE; BRA *
  std::vector<uint8_t> spin = cart.build();
  plat_setenv("ORVIK_INTERP_STEP_CAP", "5000");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  testing::internal::CaptureStderr();
  const int32_t result = boot_synthetic_cart(spin);
  testing::internal::GetCapturedStderr();
  plat_unsetenv("ORVIK_INTERP_STEP_CAP");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  EXPECT_EQ(result, 0);
}

// A return to the main menu restarts the machine, not the audio output: the
// device's rate and the statistics stay, and the port observers' own state
// is cleared.
int g_observer_resets = 0;
TEST_F(HostTest, MachineResetKeepsTheAudioRateAndStatistics) {
  audio_set_output_rate(48000);
  boot();
  frames(3);
  ApuAudioStats before;
  apu_stats_get(&before);
  ASSERT_GT(before.produced, 0u);
  g_observer_resets = 0;
  apu_set_port_observer_reset([] { g_observer_resets++; });
  machine_reset(1);
  apu_set_port_observer_reset(nullptr);
  EXPECT_EQ(audio_output_rate(), 48000.0);
  ApuAudioStats after;
  apu_stats_get(&after);
  EXPECT_GE(after.produced, before.produced);
  EXPECT_EQ(g_observer_resets, 1);
}

// The registers a run hands back: every combination of the nine flags gives
// the packed byte a flag-by-flag pack gives, and a flag byte other than 0 or
// 1 (a state put together by hand) still counts as set.
TEST(FloorCopyBack, PackedStatusMatchesEveryFlagCombination) {
  for (uint32_t bits = 0; bits < 0x200 + 2; bits++) {
    InterpCpu in = {};
    in.a = 0x1234;
    in.x = 0x5678;
    in.y = 0x9ABC;
    in.s = 0x01FF;
    in.d = 0x0300;
    in.db = 0x7E;
    in.pb = 0x80;
    uint8_t *const flags[9] = {&in.flag_c, &in.flag_z, &in.flag_i, &in.flag_d, &in.flag_x,
                               &in.flag_m, &in.flag_v, &in.flag_n, &in.flag_e};
    const uint32_t set = bits & 0x1FF;
    for (int i = 0; i < 9; i++) *flags[i] = (set >> i) & 1;
    if (bits == 0x200) in.flag_v = 0x40;  // odd values: not plain bits
    if (bits == 0x201) in.flag_e = 2;
    CpuState out = {};
    interp_copy_back(&in, &out);
    CpuState want = out;
    cpu_pack_flags(&want);
    SCOPED_TRACE(bits);
    EXPECT_EQ(out.p, want.p);
    EXPECT_EQ(out.flag_v, in.flag_v);
    EXPECT_EQ(out.flag_e, in.flag_e);
    EXPECT_EQ(out.a, 0x1234);
    EXPECT_EQ(out.d, 0x0300);
    EXPECT_EQ(out.pb, 0x80);
  }
}

}  // namespace
