// The interpreter floor's direct pages (ROM and WRAM read without the bus
// decode) and its beam advanced in batches: what the bus would do still
// happens, and whatever changes the map between two runs is seen.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "port/bridge/game_bridge.h"
#include "runtime/core/bus.h"
#include "runtime/core/kit.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/host/frame.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/machine.h"
#include "tests/support/cart_builder.h"

namespace {

const RecompHost kHost = {nullptr, bridge_init, nullptr, nullptr, "zolt_save",
                          nullptr, nullptr,     nullptr, nullptr, nullptr};

int g_observed = 0;
void count_write(CpuState *, uint8_t bank, uint16_t addr, uint16_t, int) {
  if (bank == 0x00 && addr == 0x0030) g_observed++;  // the direct-page store
}

class FloorPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_setenv("ORVIK_LLE_BOUNCE", "0");
    plat_unsetenv("ORVIK_INTERP_STEP_CAP");
    plat_env_reset_cache();
    interp_floor_reset_for_tests();
    CartBuilder cart(CartBuilder::kLoRom, 0x20000);
    // $80:A000: LDA $B000; STA $20; RTS
    cart.put(0x80A000, {0xAD, 0x00, 0xB0, 0x85, 0x20, 0x60});
    cart.put(0x80B000, {0x11});
    // $80:A100: LDA #$80; STA $3C; STA $7F003C; STA $30; RTS
    cart.put(0x80A100, {0xA9, 0x80, 0x85, 0x3C, 0x8F, 0x3C, 0x00, 0x7F, 0x85, 0x30, 0x60});
    // $80:A200: wait for vertical blank: LDA $4212; BPL wait; RTS
    cart.put(0x80A200, {0xAD, 0x12, 0x42, 0x10, 0xFB, 0x60});
    // $80:C000: 4 KB of source bytes for block moves.
    std::vector<uint8_t> bytes(0x1000);
    for (size_t i = 0; i < bytes.size(); i++) bytes[i] = (uint8_t)(i * 13 + 5);
    cart.put(0x80C000, bytes.data(), bytes.size());
    rom = cart.build();
    runtime_register_host(&kHost);
    ASSERT_NE(SnesInit(rom.data(), rom.size()), nullptr);
    machine_reset(0);
    cpu_state_init(&g_cpu, runtime_wram());
    g_cpu.flag_e = 0;
    g_cpu.pb = 0x80;
    g_cpu.db = 0x80;
    watchdog_reset();
    bridges_frame_reset();
  }
  void TearDown() override {
    bus_set_write_observers(nullptr, nullptr);
    if (g_snes) cart_clear_alt_rom(g_snes->cart);
    interp_floor_reset_for_tests();
  }
  // Runs the routine at `start` as if called by JSR from $80:1233.
  int32_t call(uint32_t start) {
    g_cpu.s = 0x01F0;
    bus_write8(&g_cpu, 0, g_cpu.s--, 0x12);
    bus_write8(&g_cpu, 0, g_cpu.s--, 0x33);
    return interp_run_at(&g_cpu, start, g_cpu.s, nullptr, 0);
  }
  std::vector<uint8_t> rom;
};

TEST_F(FloorPagesTest, ASwappedRomViewIsReadByTheNextRun) {
  ASSERT_EQ(call(0x80A000), 1);
  EXPECT_EQ(g_cpu.wram[0x20], 0x11);
  std::vector<uint8_t> view(g_snes->cart->rom, g_snes->cart->rom + g_snes->cart->rom_size);
  view[0x3000] = 0x22;  // LoROM $80:B000
  ASSERT_TRUE(cart_set_alt_rom(g_snes->cart, view.data(), (uint32_t)view.size()));
  ASSERT_EQ(call(0x80A000), 1);
  EXPECT_EQ(g_cpu.wram[0x20], 0x22);
  cart_clear_alt_rom(g_snes->cart);
  ASSERT_EQ(call(0x80A000), 1);
  EXPECT_EQ(g_cpu.wram[0x20], 0x11);
}

TEST_F(FloorPagesTest, DirectWramWritesKeepTheBusyRuleAndReachAnObserver) {
  ASSERT_EQ(call(0x80A100), 1);
  EXPECT_EQ(g_cpu.wram[0x3C], 0x01);     // $80 at $003C is stored as $01
  EXPECT_EQ(g_cpu.wram[0x1003C], 0x80);  // not in bank $7F
  EXPECT_EQ(g_cpu.wram[0x30], 0x80);
  g_observed = 0;
  bus_set_write_observers(count_write, nullptr);
  ASSERT_EQ(call(0x80A100), 1);
  EXPECT_EQ(g_observed, 1);  // with an observer every write goes through the bus
  bus_set_write_observers(nullptr, nullptr);
  ASSERT_EQ(call(0x80A100), 1);
  EXPECT_EQ(g_observed, 1);
}

TEST_F(FloorPagesTest, ARegisterReadSeesTheBeamWhereTheCpuIs) {
  // From the top of a frame the wait loop ends at the first poll that falls
  // in line 225; the beam and the CPU's time agree at the end of the run.
  const uint64_t t0 = g_cpu.master_cycles;
  ASSERT_EQ(g_snes->v_line, 0);
  ASSERT_EQ(call(0x80A200), 1);
  EXPECT_EQ(g_snes->v_line, kSnesVblankLine);
  EXPECT_EQ(g_snes->time, g_cpu.master_cycles);
  const uint64_t beam = (uint64_t)g_snes->v_line * kSnesCyclesPerLine + g_snes->h_pos;
  EXPECT_EQ(beam, (g_cpu.master_cycles - t0) % kSnesCyclesPerFrame);
}

// Words inside one direct page move in one look-up; words that straddle two
// pages, and every write while an observer watches, go a byte at a time
// through the bus. Both must leave the same memory, time and open-bus byte.
TEST_F(FloorPagesTest, WordAccessesEndAsTheirBytesThroughTheBus) {
  // $7E:5000: REP #$30; LDA $00; LDA $7F0000 (the first access to a page
  // finds it); LDA #$8034; STA $3B; LDA #$8080; STA $0FFF; STA $7F003B;
  // LDA $0FFE; ADC $B0FF; ADC $0FFF,X (X = 0); DEC $0FFF; ROL $2000; then a
  // pointer word read from the direct page whose target answers with the
  // open-bus byte (the pointer's high byte): LDA #$2000; STA $10; LDA ($10);
  // STA $20; and last INC $3B, whose word store leaves its low byte on the
  // bus at the stop after it.
  const uint8_t code[] = {0xC2, 0x30, 0xA5, 0x00, 0xAF, 0x00, 0x00, 0x7F, 0xA9, 0x34, 0x80, 0x85, 0x3B,
                          0xA9, 0x80, 0x80, 0x8D, 0xFF, 0x0F, 0x8F, 0x3B, 0x00, 0x7F, 0xAD, 0xFE, 0x0F,
                          0x6D, 0xFF, 0xB0, 0x7D, 0xFF, 0x0F, 0xCE, 0xFF, 0x0F, 0x2E, 0x00, 0x20, 0xA9,
                          0x00, 0x20, 0x85, 0x10, 0xB2, 0x10, 0x85, 0x20, 0xEE, 0x3B, 0x00};
  struct End {
    std::vector<uint8_t> wram;
    CpuState cpu;
  };
  auto run = [&](bool observed) {
    for (uint32_t i = 0; i < 0x20000; i++) g_cpu.wram[i] = (uint8_t)(i * 5 + 3);
    memcpy(g_cpu.wram + 0x5000, code, sizeof code);
    g_cpu.x = 0;
    g_cpu.d = 0;
    g_cpu.master_cycles = 1000;
    g_cpu.cpu_cycles = 100;
    g_cpu.s = 0x01F0;
    bus_set_write_observers(observed ? count_write : nullptr, nullptr);
    const uint32_t stop = 0x7E5000 + sizeof code;
    EXPECT_EQ(interp_run_at(&g_cpu, 0x7E5000, g_cpu.s, &stop, 1), 1);
    bus_set_write_observers(nullptr, nullptr);
    return End{std::vector<uint8_t>(g_cpu.wram, g_cpu.wram + kWramSize), g_cpu};
  };
  const End direct = run(false);
  const End bus = run(true);
  EXPECT_EQ(direct.wram[0x3C], 0x01);     // the busy rule on a word's high byte
  EXPECT_EQ(direct.wram[0x1003C], 0x80);  // ... not in bank $7F
  EXPECT_EQ(direct.wram[0x20], 0x20);     // the pointer's high byte, twice
  EXPECT_EQ(direct.wram[0x21], 0x20);
  EXPECT_EQ(direct.cpu.open_bus, 0x35);  // $0134 + 1: the low byte, stored last
  EXPECT_TRUE(direct.wram == bus.wram);
  EXPECT_EQ(direct.cpu.a, bus.cpu.a);
  EXPECT_EQ(direct.cpu.flag_c, bus.cpu.flag_c);
  EXPECT_EQ(direct.cpu.master_cycles, bus.cpu.master_cycles);
  EXPECT_EQ(direct.cpu.cpu_cycles, bus.cpu.cpu_cycles);
  EXPECT_EQ(direct.cpu.open_bus, bus.cpu.open_bus);
}

// ---- Block moves -------------------------------------------------------------------
//
// The floor runs the bytes of a block move over plain memory in a loop of
// its own. A hook on the instruction makes every byte an ordinary step, so
// each case runs twice from the same state and must end the same: memory,
// registers, the CPU's and the machine's time, the pending sound time, the
// open-bus byte and the cartridge's last bus address, and the run's result.

struct MoveCase {
  const char *name;
  uint8_t op;  // $54 MVN, $44 MVP
  bool wide_index;
  uint16_t count;  // A: bytes less one
  uint8_t src_bank;
  uint16_t src;
  uint8_t dst_bank;
  uint16_t dst;
  bool over_itself;  // the source holds the code with another source bank
};

const MoveCase kMoves[] = {
    {"ROM to WRAM over several pages", 0x54, true, 0x1FFF, 0x80, 0xC000, 0x7E, 0x8800, false},
    {"overlapping forward", 0x54, true, 0x03FF, 0x7E, 0x6000, 0x7E, 0x6001, false},
    {"overlapping backward", 0x44, true, 0x03FF, 0x7E, 0x63FF, 0x7E, 0x63FE, false},
    {"8-bit index wraps in its page", 0x54, false, 0x0180, 0x7E, 0x60F0, 0x7F, 0x0010, false},
    {"across the busy word", 0x54, true, 0x0020, 0x7E, 0x7000, 0x00, 0x0030, false},
    {"into the register window", 0x54, true, 0x0020, 0x7E, 0x6000, 0x00, 0x1FF0, false},
    {"source leaves plain memory", 0x44, true, 0x0020, 0x00, 0x2008, 0x7E, 0x5000, false},
    {"bank $7F to the low mirror", 0x54, true, 0x0800, 0x7F, 0x8000, 0x80, 0x0400, false},
    {"over its own source bank", 0x54, true, 0x001F, 0x7E, 0x6000, 0x7E, 0x4000, true},
};

void no_op_hook(CpuState *, uint32_t) {}

struct RunEnd {
  int32_t result;
  std::vector<uint8_t> wram;
  CpuState cpu;
  uint64_t beam_time;
  uint16_t h_pos, v_line;
  uint64_t pending_apu;
  uint32_t last_address;
};

class FloorBlockMoveTest : public FloorPagesTest {
 protected:
  // Runs the move at $7E:4000 from the given state, with or without a hook
  // on the instruction.
  RunEnd run(const MoveCase &m, bool hooked) {
    std::vector<uint8_t> code = {0xC2,
                                 0x30,
                                 0xA9,
                                 (uint8_t)m.count,
                                 (uint8_t)(m.count >> 8),
                                 0xA2,
                                 (uint8_t)m.src,
                                 (uint8_t)(m.src >> 8),
                                 0xA0,
                                 (uint8_t)m.dst,
                                 (uint8_t)(m.dst >> 8)};
    if (!m.wide_index) code.insert(code.end(), {0xE2, 0x10});
    const uint32_t at = 0x7E4000 + (uint32_t)code.size();
    code.insert(code.end(), {m.op, m.dst_bank, m.src_bank, 0xE2, 0x30, 0x60});
    memcpy(g_cpu.wram + 0x4000, code.data(), code.size());
    if (m.over_itself) {
      // The move copies the code onto itself, but from the byte of its
      // source bank on it reads bank $7F.
      memcpy(g_cpu.wram + m.src, code.data(), code.size());
      g_cpu.wram[m.src + (at - 0x7E4000) + 2] = 0x7F;
    }
    if (hooked) interp_hook_add(at, no_op_hook);
    RunEnd e;
    e.result = call(0x7E4000);
    interp_hook_add(0, nullptr);
    e.wram.assign(g_cpu.wram, g_cpu.wram + kWramSize);
    e.cpu = g_cpu;
    e.beam_time = g_snes->time;
    e.h_pos = g_snes->h_pos;
    e.v_line = g_snes->v_line;
    e.pending_apu = interp_pending_apu;
    e.last_address = g_snes->cart->last_address;
    return e;
  }
  void compare(const MoveCase &m) {
    for (uint32_t i = 0; i < 0x20000; i++) g_cpu.wram[i] = (uint8_t)(i * 7 + (i >> 8));
    memset(g_cpu.wram + 0x7000, 0x80, 0x40);
    const std::vector<uint8_t> wram(g_cpu.wram, g_cpu.wram + kWramSize);
    const CpuState cpu = g_cpu;
    const Snes machine = *g_snes;
    const uint64_t pending = interp_pending_apu;
    const RunEnd fast = run(m, false);
    memcpy(g_cpu.wram, wram.data(), wram.size());
    g_cpu = cpu;
    *g_snes = machine;
    interp_pending_apu = pending;
    const RunEnd slow = run(m, true);
    EXPECT_EQ(fast.result, slow.result);
    EXPECT_TRUE(fast.wram == slow.wram);
    EXPECT_EQ(fast.cpu.a, slow.cpu.a);
    EXPECT_EQ(fast.cpu.x, slow.cpu.x);
    EXPECT_EQ(fast.cpu.y, slow.cpu.y);
    EXPECT_EQ(fast.cpu.s, slow.cpu.s);
    EXPECT_EQ(fast.cpu.db, slow.cpu.db);
    EXPECT_EQ(fast.cpu.pb, slow.cpu.pb);
    EXPECT_EQ(fast.cpu.master_cycles, slow.cpu.master_cycles);
    EXPECT_EQ(fast.cpu.cpu_cycles, slow.cpu.cpu_cycles);
    EXPECT_EQ(fast.cpu.open_bus, slow.cpu.open_bus);
    EXPECT_EQ(fast.beam_time, slow.beam_time);
    EXPECT_EQ(fast.h_pos, slow.h_pos);
    EXPECT_EQ(fast.v_line, slow.v_line);
    EXPECT_EQ(fast.pending_apu, slow.pending_apu);
    EXPECT_EQ(fast.last_address, slow.last_address);
  }
};

TEST_F(FloorBlockMoveTest, EachMoveEndsAsItsBytesStepByStep) {
  for (const MoveCase &m : kMoves) {
    SCOPED_TRACE(m.name);
    compare(m);
  }
  // The bytes moved in order: a forward overlap repeats the first byte.
  compare(kMoves[1]);
  for (int i = 0; i < 0x400; i++) ASSERT_EQ(g_cpu.wram[0x6001 + i], g_cpu.wram[0x6000]) << i;
}

TEST_F(FloorBlockMoveTest, AMoveLongerThanTheStepCapStopsAtTheSameStep) {
  plat_setenv("ORVIK_INTERP_STEP_CAP", "1001");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  const MoveCase m = {"past the cap", 0x54, true, 0x0BFF, 0x80, 0xC000, 0x7E, 0x2000, false};
  compare(m);
  EXPECT_EQ(run(m, false).result, 0);
  plat_unsetenv("ORVIK_INTERP_STEP_CAP");
  plat_env_reset_cache();
}

}  // namespace
