/*
 * Keeps one machine for the whole program and resets it before each test. SetUp restores the
 * default hooks, puts recorders in place of several PPU and APU hooks, and empties g_log before
 * the reset. The recorders only note what arrives, in order, and pass nothing on to a device.
 */
#include "tests/machine/machine_fixture.h"

#include "runtime/core/runtime_state.h"

DeviceLog g_log;
uint8_t g_test_wram[kWramSize];

static void rec_ppu_write(Ppu *, uint8_t reg, uint8_t value) { g_log.ppu_writes.push_back({reg, value}); }
static void rec_trace(uint16_t addr, uint16_t, uint8_t value) { g_log.trace_writes.push_back({addr, value}); }
static void rec_latch(Ppu *, uint16_t h, uint16_t line) {
  g_log.latches++;
  g_log.latch_h = h;
  g_log.latch_line = line;
}
static void rec_apu_write(uint16_t addr, uint8_t value) { g_log.apu_writes.push_back({addr, value}); }
static uint8_t rec_apu_port(Apu *, uint8_t port) { return g_log.apu_out[port & 3]; }
static void rec_apu_step(Apu *) { g_log.apu_steps++; }
static void rec_apu_catch_up(void) { g_log.apu_catch_ups++; }

void MachineTest::SetUp() {
  machine_hooks_reset();
  g_ppu_hooks.ppu_write = rec_ppu_write;
  g_ppu_hooks.ppu_trace_write = rec_trace;
  g_ppu_hooks.ppu_latch_counters = rec_latch;
  g_apu_hooks.apu_port_write = rec_apu_write;
  g_apu_hooks.apu_cpu_port_read = rec_apu_port;
  g_apu_hooks.apu_step = rec_apu_step;
  g_apu_hooks.apu_catch_up = rec_apu_catch_up;
  g_log = DeviceLog{};
  // Created by the first test and then reused; the CPU and the machine share g_test_wram.
  static Snes *machine = nullptr;
  if (!machine) {
    cpu_state_init(&g_cpu, g_test_wram);
    machine = machine_new(g_test_wram);
  }
  m = machine;
  ASSERT_NE(m, nullptr);
  g_snes = m;
  // Both clocks go back to 0 together, so no time from an earlier test is left to catch up.
  g_cpu.master_cycles = 0;
  m->time = 0;
  interp_active = 0;
  machine_hard_reset(m, 1);
  m->pad_latch1 = m->pad_latch2 = m->pad_latch3 = m->pad_latch4 = 0;
  m->multitap = 0;
  m->pads_connected = 0;
  machine_bus_refresh(m);
}

void MachineTest::TearDown() { machine_hooks_reset(); }

// A failed ASSERT leaves only this function; a caller that must stop too wraps the call in
// ASSERT_NO_FATAL_FAILURE.
void MachineTest::load(const std::vector<uint8_t> &image) { ASSERT_TRUE(snes_load(m, image.data(), image.size())); }
