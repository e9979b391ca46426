// Beam timing and the CPU I/O registers.
#include <gtest/gtest.h>

#include "runtime/core/runtime_state.h"
#include "tests/machine/machine_fixture.h"

class TimingTest : public MachineTest {};

TEST_F(TimingTest, AdvanceFollowsTheClockAndNeverRunsBackwards) {
  machine_advance_to(m, kSnesCyclesPerLine * 10 + 100);
  EXPECT_EQ(m->v_line, 10);
  EXPECT_EQ(m->h_pos, 100);
  // An earlier time only moves `time` back; the beam stays.
  machine_advance_to(m, 500);
  EXPECT_EQ(m->time, 500u);
  EXPECT_EQ(m->v_line, 10);
  EXPECT_EQ(m->h_pos, 100);
  // Passing the first time again advances by the whole difference.
  machine_advance_to(m, kSnesCyclesPerLine * 10 + 100);
  uint64_t moved = kSnesCyclesPerLine * 10 + 100 - 500;
  uint64_t pos = kSnesCyclesPerLine * 10 + 100 + moved;
  EXPECT_EQ(m->v_line, (pos / kSnesCyclesPerLine) % kSnesLinesPerFrame);
  EXPECT_EQ(m->h_pos, pos % kSnesCyclesPerLine);
}

TEST_F(TimingTest, OneFrameWrapsTheBeamAndVblankStartsAtLine225) {
  machine_advance_to(m, (uint64_t)kSnesVblankLine * kSnesCyclesPerLine - 1);
  EXPECT_EQ(m->in_vblank, 0);
  machine_advance_to(m, (uint64_t)kSnesVblankLine * kSnesCyclesPerLine);
  EXPECT_EQ(m->in_vblank, 1);
  machine_advance_to(m, kSnesCyclesPerFrame);
  EXPECT_EQ(m->v_line, 0);
  EXPECT_EQ(m->h_pos, 0);
  EXPECT_EQ(m->in_vblank, 0);
  // A huge jump (more than 2^32 cycles) lands where the modulo says.
  uint64_t far = (1ull << 33) + 12345;
  machine_advance_to(m, far);
  EXPECT_EQ(m->time, far);
  EXPECT_EQ((uint64_t)m->v_line * kSnesCyclesPerLine + m->h_pos, far % kSnesCyclesPerFrame);
}

TEST_F(TimingTest, HvbjoyNudgesTheBeamOnlyOutsideTheInterpreter) {
  // Native code polling $4212 with a frozen clock must see vblank begin.
  m->v_line = kSnesVblankLine - 1;
  m->h_pos = 0;
  int reads = 0;
  while (!(cpu_io_read(m, 0x4212) & 0x80) && reads < 1000) reads++;
  EXPECT_EQ(reads, (int)(kSnesCyclesPerLine + 63) / 64 - 1);
  EXPECT_EQ(m->time, 0u);  // the clock itself did not move

  m->v_line = 10;
  m->h_pos = 0;
  // With this flag set the reads must leave the beam alone. It is a global outside the machine, so
  // the test clears it again itself.
  interp_active = 1;
  for (int i = 0; i < 100; i++) cpu_io_read(m, 0x4212);
  EXPECT_EQ(m->h_pos, 0);
  interp_active = 0;
  cpu_io_read(m, 0x4212);
  EXPECT_EQ(m->h_pos, 64);
}

TEST_F(TimingTest, HvbjoyBits) {
  struct Case {
    uint16_t line, h;
    uint16_t busy;
    // 0x80 is vblank, 0x40 h-blank and 0x01 a running automatic read, all taken after the nudge:
    // position 960 moves to 1024, where h-blank begins.
    uint8_t expect;
  };
  const Case cases[] = {
      {10, 0, 0, 0x00},     {10, 1024 - 64, 0, 0x40},  // the 64-cycle nudge crosses into h-blank
      {10, 1300, 0, 0x00},                             // ... and into the next line
      {230, 0, 1000, 0x81}, {261, 1300, 0, 0x00},      // wraps to line 0
  };
  for (const Case &c : cases) {
    m->v_line = c.line;
    m->h_pos = c.h;
    m->auto_joypad_busy = c.busy;
    m->auto_joypad_enable = 0;
    EXPECT_EQ(cpu_io_read(m, 0x4212), c.expect) << c.line << ":" << c.h;
  }
}

TEST_F(TimingTest, IrqPositions) {
  struct Case {
    uint8_t nmitimen;
    uint16_t htime, vtime;
    // The end is exclusive: an IRQ at position 400 has not fired after 400 cycles and has after
    // 401. `htime` counts in steps of 4 cycles, so 100 means position 400.
    uint64_t run;  // cycles from line 0, position 0
    bool fires;
  };
  const uint32_t L = kSnesCyclesPerLine;
  const Case cases[] = {
      {0x10, 100, 0x1FF, 401, true},                                       // H-IRQ at 400 on any line
      {0x10, 100, 0x1FF, 400, false},                                      // not reached yet
      {0x10, 341, 0x1FF, 3 * L, false},                                    // 341 x 4 = 1364 lies outside the line
      {0x10, 340, 0x1FF, L, true},                                         // 1360 is the last position
      {0x20, 0, 5, 5 * L, false},                                          // V-IRQ at the start of line 5
      {0x20, 0, 5, 5 * L + 1, true},    {0x30, 10, 3, 2 * L + 41, false},  // H+V: only on line 3
      {0x30, 10, 3, 3 * L + 41, true},  {0x00, 10, 3, 4 * L, false},       // neither enabled
  };
  for (const Case &c : cases) {
    machine_hard_reset(m, 0);
    // A hard reset leaves `time` alone. Without this line the case that runs to 400 after one that
    // ran to 401 would count as a step back, and the beam would not move.
    m->time = 0;
    cpu_io_write(m, 0x4207, (uint8_t)c.htime);
    cpu_io_write(m, 0x4208, (uint8_t)(c.htime >> 8));
    cpu_io_write(m, 0x4209, (uint8_t)c.vtime);
    cpu_io_write(m, 0x420A, (uint8_t)(c.vtime >> 8));
    // Keeps whatever the $4200 write prints to stderr out of the test output.
    testing::internal::CaptureStderr();
    cpu_io_write(m, 0x4200, c.nmitimen);
    testing::internal::GetCapturedStderr();
    machine_advance_to(m, c.run);
    EXPECT_EQ(cpu_io_read(m, 0x4211), c.fires ? 0x80 : 0x00) << (int)c.nmitimen << " " << c.htime << " " << c.run;
    EXPECT_EQ(cpu_io_read(m, 0x4211), 0x00);  // reading clears it
  }
}

TEST_F(TimingTest, ClearingBothIrqEnablesDropsThePendingFlag) {
  m->irq_flag = 1;
  testing::internal::CaptureStderr();
  // 0x81 turns on NMI and the automatic read but leaves bits 4 and 5, the two IRQ enables, clear;
  // that takes back an IRQ already pending.
  cpu_io_write(m, 0x4200, 0x81);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(m->irq_flag, 0);
  EXPECT_EQ(m->nmi_enable, 1);
  EXPECT_EQ(cpu_io_read(m, 0x4210), 0x02);  // the machine never raises NMI itself
}

TEST_F(TimingTest, AutoJoypadReadStartsAtLine225AndStaysBusy4224Cycles) {
  testing::internal::CaptureStderr();
  cpu_io_write(m, 0x4200, 0x01);
  testing::internal::GetCapturedStderr();
  m->pad_latch1 = 0x0001;  // B
  uint64_t start = (uint64_t)kSnesVblankLine * kSnesCyclesPerLine;
  machine_advance_to(m, start - 1);
  EXPECT_EQ(m->auto_joypad_busy, 0);
  EXPECT_EQ(m->auto_read[0], 0);
  machine_advance_to(m, start + 1);
  EXPECT_EQ(m->auto_read[0], 0x8000);
  EXPECT_EQ(m->auto_joypad_busy, kSnesAutoJoypadCycles - 1);
  machine_advance_to(m, start + kSnesAutoJoypadCycles - 1);
  EXPECT_EQ(m->auto_joypad_busy, 1);
  machine_advance_to(m, start + kSnesAutoJoypadCycles);
  EXPECT_EQ(m->auto_joypad_busy, 0);
}

TEST_F(TimingTest, MultiplierAndDivider) {
  struct Case {
    uint8_t a, b;       // $4202 x $4203
    uint16_t dividend;  // $4204/$4205
    uint8_t divisor;    // $4206
    uint16_t product, quotient, remainder;
  };
  // Division by zero gives quotient 0xFFFF and leaves the dividend as the remainder. An ordinary
  // case: 1000 / 7 is 142 with 6 left, since 142 x 7 = 994.
  const Case cases[] = {
      {0xFF, 0xFF, 0xFFFF, 0xFF, 0xFE01, 0x0101, 0x0000},
      {12, 34, 1000, 7, 408, 142, 6},
      {0, 200, 5, 10, 0, 0, 5},
      {1, 1, 0x1234, 0, 1, 0xFFFF, 0x1234},  // divide by zero
      {0, 0, 0, 0, 0, 0xFFFF, 0},
  };
  for (const Case &c : cases) {
    cpu_io_write(m, 0x4202, c.a);
    cpu_io_write(m, 0x4203, c.b);
    // Writing $4203 multiplies and writing $4206 divides. The product shares $4216/$4217 with the
    // remainder, so it has to be read before the divisor is written.
    EXPECT_EQ(cpu_io_read(m, 0x4216) | cpu_io_read(m, 0x4217) << 8, c.product);
    cpu_io_write(m, 0x4204, (uint8_t)c.dividend);
    cpu_io_write(m, 0x4205, (uint8_t)(c.dividend >> 8));
    cpu_io_write(m, 0x4206, c.divisor);
    EXPECT_EQ(cpu_io_read(m, 0x4214) | cpu_io_read(m, 0x4215) << 8, c.quotient) << c.dividend << "/" << (int)c.divisor;
    EXPECT_EQ(cpu_io_read(m, 0x4216) | cpu_io_read(m, 0x4217) << 8, c.remainder) << c.dividend << "/" << (int)c.divisor;
  }
}

TEST_F(TimingTest, HardResetValues) {
  m->time = 777;
  m->pad_latch1 = 0x123;
  m->multitap = 1;
  machine_hard_reset(m, 0);
  // The results of 0xFFFF / 0xFF (0x0101) and 0xFF x 0xFF (0xFE01), low bytes first.
  const uint8_t expect[] = {0x01, 0x01, 0x01, 0xFE};
  for (int i = 0; i < 4; i++) EXPECT_EQ(cpu_io_read(m, (uint16_t)(0x4214 + i)), expect[i]);
  EXPECT_EQ(m->htime, 0x1FF);
  EXPECT_EQ(m->vtime, 0x1FF);
  EXPECT_EQ(m->wrio, 0xFF);
  EXPECT_EQ(m->wrmpya, 0xFF);
  // Time, the latched pads and the multitap setting outlive a hard reset.
  EXPECT_EQ(m->time, 777u);
  EXPECT_EQ(m->pad_latch1, 0x123);
  EXPECT_EQ(m->multitap, 1);
  const uint8_t regs_power_on[24] = {0, 0, 0, 0, 0, 0, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 0};
  EXPECT_EQ(memcmp(m->cpu_regs->bytes, regs_power_on, 24), 0);
}

TEST_F(TimingTest, WrioFallingEdgeLatchesCountersOnce) {
  m->v_line = 42;
  m->h_pos = 400;
  cpu_io_write(m, 0x4201, 0x80);
  EXPECT_EQ(g_log.latches, 0);
  cpu_io_write(m, 0x4201, 0x00);
  // Bit 7 is already low here, so there is no new edge and the counters keep their first latch.
  cpu_io_write(m, 0x4201, 0x00);
  EXPECT_EQ(g_log.latches, 1);
  EXPECT_EQ(g_log.latch_line, 42);
  EXPECT_EQ(g_log.latch_h, 400);
  EXPECT_EQ(cpu_io_read(m, 0x4213), 0x00);
  cpu_io_write(m, 0x4201, 0xC0);
  // Only bit 7 of the written value reads back at $4213, though `wrio` keeps the whole byte.
  EXPECT_EQ(cpu_io_read(m, 0x4213), 0x80);
  EXPECT_EQ(m->wrio, 0xC0);
}

TEST_F(TimingTest, WramPort) {
  bbus_write(m, 0x81, 0xFF);
  bbus_write(m, 0x82, 0xFF);
  bbus_write(m, 0x83, 0x01);
  // $2181 to $2183 set the low, middle and top part of a 17-bit address, and each access through
  // $2180 moves it on by one.
  EXPECT_EQ(m->wram_port_addr, 0x1FFFFu);
  bbus_write(m, 0x80, 0xAB);  // last byte of bank $7F, then wraps to 0
  EXPECT_EQ(g_test_wram[0x1FFFF], 0xAB);
  EXPECT_EQ(m->wram_port_addr, 0u);
  bbus_write(m, 0x82, 0x12);
  bbus_write(m, 0x83, 0xFE);  // only bit 0 counts
  EXPECT_EQ(m->wram_port_addr, 0x1200u);
  bbus_write(m, 0x83, 0x01);
  EXPECT_EQ(m->wram_port_addr, 0x11200u);
  g_test_wram[0x11200] = 0x5A;
  EXPECT_EQ(bbus_read(m, 0x80), 0x5A);
  EXPECT_EQ(m->wram_port_addr, 0x11201u);
  EXPECT_EQ(bbus_read(m, 0x81), 0);  // address registers read nothing
}

TEST_F(TimingTest, ApuDebtIsPaidInWholeCyclesUpToTenThousand) {
  struct Case {
    double debt;
    int steps;
    double left;
  };
  // At most 10000 cycles are run at once and the excess is dropped: 12345.6 leaves 0, not 2345.6.
  // Below that the fraction is carried over, and a negative debt is cleared without a step.
  const Case cases[] = {{12345.6, 10000, 0.0}, {3.75, 3, 0.75}, {0.5, 0, 0.5}, {-2.0, 0, 0.0}};
  for (const Case &c : cases) {
    g_log.apu_steps = 0;
    m->apu_debt = c.debt;
    machine_apu_sync_debt(m);
    EXPECT_EQ(g_log.apu_steps, c.steps) << c.debt;
    EXPECT_DOUBLE_EQ(m->apu_debt, c.left) << c.debt;
  }
}
