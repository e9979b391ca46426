// APU core: memory map, timers, port queue, stepping and the boot program.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/emu_mutex.h"
#include "runtime/apu/apu.h"
#include "runtime/core/cpu.h"
#include "runtime/core/runtime_state.h"
#include "tests/support/row_names.h"

namespace {

struct ApuFixture : ::testing::Test {
  Apu *apu = nullptr;
  void SetUp() override {
    apu = apu_new();
    ASSERT_NE(apu, nullptr);
    apu_reset(apu);
    apu_set_current(apu);
  }
  void TearDown() override {
    apu_set_host_hooks(nullptr);
    frame_clock_set(0, 0);
    apu_free(apu);
  }
  // Parks the SPC700 so only the hardware around it runs.
  void halt_core() { apu->spc->halted = 1; }
};

void collect(void *ctx, void *bytes, size_t len) {
  auto *out = (std::vector<uint8_t> *)ctx;
  out->insert(out->end(), (uint8_t *)bytes, (uint8_t *)bytes + len);
}

std::vector<uint8_t> snapshot(Apu *apu) {
  std::vector<uint8_t> out;
  apu_serialize(apu, collect, &out);
  return out;
}

void count_only(void *ctx, void *, size_t len) { *(size_t *)ctx += len; }

TEST_F(ApuFixture, SaveStateBlocksHaveTheirFixedSizes) {
  size_t total = 0;
  apu_serialize(apu, count_only, &total);
  EXPECT_EQ(total, kApuStateSize + kDspStateSize + kSpcStateSize);
  EXPECT_EQ(kApuStateSize, 65576u);
  EXPECT_EQ(kDspStateSize, 33664u);
}

TEST_F(ApuFixture, SaveStateRoundTripsThroughAFreshApu) {
  // Run the boot program for a while with a timer on so the state is not trivial.
  spc_bus_write(apu, 0xFA, 3);
  spc_bus_write(apu, 0xF1, 0x81);
  apu_step_many(apu, 5000);
  std::vector<uint8_t> saved = snapshot(apu);

  Apu *other = apu_new();
  apu_reset(other);
  size_t pos = 0;
  struct Loader {
    const std::vector<uint8_t> *src;
    size_t *pos;
  } ld{&saved, &pos};
  apu_serialize(
      other,
      [](void *ctx, void *bytes, size_t len) {
        auto *l = (Loader *)ctx;
        memcpy(bytes, l->src->data() + *l->pos, len);
        *l->pos += len;
      },
      &ld);
  EXPECT_EQ(pos, saved.size());
  EXPECT_EQ(snapshot(other), saved);
  apu_free(other);
}

TEST_F(ApuFixture, ResetFetchesTheBootVectorAndStartsSevenIdleCycles) {
  EXPECT_EQ(apu->spc->pc, 0xFFC0);
  EXPECT_EQ(apu->cycles_left, 7);
  EXPECT_EQ(apu->boot_rom_visible, 1);
}

TEST_F(ApuFixture, BootRomShadowsRamUntilControlBit7Clears) {
  spc_bus_write(apu, 0xFFC0, 0x12);
  EXPECT_EQ(apu->ram[0xFFC0], 0x12);
  EXPECT_EQ(spc_bus_read(apu, 0xFFC0), kApuBootRom[0]);
  spc_bus_write(apu, 0xF1, 0x00);
  EXPECT_EQ(spc_bus_read(apu, 0xFFC0), 0x12);
}

TEST_F(ApuFixture, DspWritesWithAddressBit7AreIgnored) {
  spc_bus_write(apu, 0xF2, 0x80 | 0x0C);
  spc_bus_write(apu, 0xF3, 0x55);
  EXPECT_EQ(apu->dsp->regs[0x0C], 0);
  EXPECT_EQ(apu->ram[0xF3], 0x55);
  spc_bus_write(apu, 0xF2, 0x0C);
  spc_bus_write(apu, 0xF3, 0x55);
  EXPECT_EQ(spc_bus_read(apu, 0xF3), 0x55);
}

TEST_F(ApuFixture, IoReadsOfTheControlAndTargetRegistersAreZero) {
  for (uint16_t a : {0xF0, 0xF1, 0xFA, 0xFB, 0xFC}) {
    spc_bus_write(apu, a, 0x33);
    EXPECT_EQ(spc_bus_read(apu, a), 0) << a;
  }
}

struct TimerCase {
  int timer;
  uint8_t target;
  uint64_t cycles;
  uint8_t output;
};
void PrintTo(const TimerCase &c, std::ostream *os) {
  *os << "timer " << c.timer << ", target " << (int)c.target << ", " << c.cycles << " cycles: output " << (int)c.output;
}

class TimerTable : public ApuFixture, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTable, OutputCountAfterCycles) {
  const TimerCase &c = GetParam();
  halt_core();
  spc_bus_write(apu, (uint16_t)(0xFA + c.timer), c.target);
  spc_bus_write(apu, 0xF1, (uint8_t)(0x80 | 1 << c.timer));
  for (uint64_t i = 0; i < c.cycles; i++) apu_step(apu);
  apu_timers_sync(apu);
  EXPECT_EQ(apu->timer[c.timer].output, c.output);
}

// The first step after reset ticks every timer, then every 128 (timers 0, 1)
// or 16 (timer 2) cycles; a target of 0 counts 256 ticks.
INSTANTIATE_TEST_SUITE_P(Timers, TimerTable,
                         ::testing::Values(TimerCase{0, 4, 384, 0}, TimerCase{0, 4, 385, 1}, TimerCase{1, 1, 1, 1},
                                           TimerCase{1, 2, 128 * 31 + 1, 0}, TimerCase{2, 0, 16 * 255, 0},
                                           TimerCase{2, 0, 16 * 255 + 1, 1}, TimerCase{2, 1, 16 * 16 + 1, 1}),
                         [](const ::testing::TestParamInfo<TimerCase> &i) {
                           return row_name_f("timer%d_target%d_after_%llu_cycles", i.param.timer, i.param.target,
                                             (unsigned long long)i.param.cycles);
                         });

TEST_F(ApuFixture, TimerEnableRestartsOnlyFromOff) {
  halt_core();
  spc_bus_write(apu, 0xFA, 100);
  spc_bus_write(apu, 0xF1, 0x81);
  apu_step_many(apu, 128 * 2 + 1);
  apu_timers_sync(apu);
  EXPECT_EQ(apu->timer[0].stage, 3);
  spc_bus_write(apu, 0xF1, 0x81);  // already on: keeps counting
  EXPECT_EQ(apu->timer[0].stage, 3);
  spc_bus_write(apu, 0xF1, 0x80);
  spc_bus_write(apu, 0xF1, 0x81);  // off then on: restarts
  EXPECT_EQ(apu->timer[0].stage, 0);
}

TEST_F(ApuFixture, ReadingTheCounterClearsIt) {
  halt_core();
  spc_bus_write(apu, 0xFA, 1);
  spc_bus_write(apu, 0xF1, 0x81);
  apu_step_many(apu, 128 * 2 + 1);
  EXPECT_EQ(spc_bus_read(apu, 0xFD), 3);
  EXPECT_EQ(spc_bus_read(apu, 0xFD), 0);
}

TEST_F(ApuFixture, ControlClearsInputPortPairs) {
  for (int p = 0; p < 4; p++) apu_port_set(apu, (uint8_t)p, (uint8_t)(0x10 + p));
  spc_bus_write(apu, 0xF1, 0x90);
  EXPECT_EQ(apu->in_ports[0], 0);
  EXPECT_EQ(apu->in_ports[1], 0);
  EXPECT_EQ(apu->in_ports[2], 0x12);
  spc_bus_write(apu, 0xF1, 0xA0);
  EXPECT_EQ(apu->in_ports[3], 0);
}

TEST_F(ApuFixture, SleepKeepsTheApuAroundTheCoreRunning) {
  apu->ram[0x0200] = 0xEF;  // SLEEP
  apu->spc->pc = 0x0200;
  apu->cycles_left = 0;
  spc_bus_write(apu, 0xFA, 1);
  spc_bus_write(apu, 0xF1, 0x81);
  apu_step_many(apu, 1000);
  EXPECT_EQ(apu->spc->halted, 1);
  EXPECT_EQ(apu->spc->pc, 0x0201);
  EXPECT_EQ(spc_step(apu->spc), 1);
  EXPECT_EQ(apu->clock, 1000u);
  EXPECT_GT(spc_bus_read(apu, 0xFD), 0);
  EXPECT_EQ(apu->dsp->ring_write, 1000u / 32 + 1);
}

TEST_F(ApuFixture, DivideByZeroFoldsTheQuotient) {
  // X = 0: A = 255 - Y, Y = old A, V set (A = $FF only when Y was 0).
  struct {
    uint8_t a, y, want_a, want_y;
  } cases[] = {{0x34, 0x00, 0xFF, 0x34}, {246, 58, 197, 246}, {33, 224, 31, 33}};
  for (auto &c : cases) {
    apu->ram[0x0300] = 0x9E;
    Spc *s = apu->spc;
    s->pc = 0x0300;
    s->a = c.a;
    s->y = c.y;
    s->x = 0;
    apu->boot_rom_visible = 0;
    spc_step(s);
    EXPECT_EQ(s->a, c.want_a);
    EXPECT_EQ(s->y, c.want_y);
    EXPECT_EQ(s->v, 1);
  }
}

// ---- Port queue --------------------------------------------------------------------

TEST_F(ApuFixture, WritesWithTheSameDueCycleApplyInOrderInOneStep) {
  halt_core();
  ASSERT_TRUE(apu_port_queue(apu, 0, 0x11, 1000));
  ASSERT_TRUE(apu_port_queue(apu, 0, 0x22, 1000));
  apu_step(apu);
  EXPECT_EQ(apu->queue_read, 2u);
  EXPECT_EQ(apu->in_ports[0], 0x22);
}

TEST_F(ApuFixture, AnEarlierCpuTimeReanchorsWithoutOvertaking) {
  halt_core();
  ASSERT_TRUE(apu_port_queue(apu, 0, 1, 100));  // anchor (100, 0): due 0
  ASSERT_TRUE(apu_port_queue(apu, 1, 2, 600));  // due 500
  apu_step_many(apu, 10);
  ASSERT_TRUE(apu_port_queue(apu, 2, 3, 50));  // new time line: anchored at clock 10
  EXPECT_EQ(apu->anchor_cpu, 50u);
  EXPECT_EQ(apu->anchor_apu, 10u);
  EXPECT_EQ(apu->queue[2].due, 500u);  // never before the earlier entry
  apu_step_many(apu, 490);
  EXPECT_EQ(apu->in_ports[1], 0);
  apu_step(apu);
  EXPECT_EQ(apu->in_ports[1], 2);
  EXPECT_EQ(apu->in_ports[2], 3);
}

TEST_F(ApuFixture, AWriteDueInThePastReanchorsAtTheClock) {
  halt_core();
  ASSERT_TRUE(apu_port_queue(apu, 0, 1, 100));
  apu_step_many(apu, 300);
  ASSERT_TRUE(apu_port_queue(apu, 0, 2, 150));  // would be due at 50
  EXPECT_EQ(apu->queue[1].due, 300u);
  EXPECT_EQ(apu->anchor_cpu, 150u);
  EXPECT_EQ(apu->anchor_apu, 300u);
}

TEST_F(ApuFixture, AFullQueueRefusesAndStaysUnchanged) {
  halt_core();
  for (uint32_t i = 0; i < kApuQueueSize; i++) ASSERT_TRUE(apu_port_queue(apu, 0, (uint8_t)i, 10 + i));
  uint64_t last_due = apu->last_due, last_cpu = apu->last_queued_cpu;
  EXPECT_FALSE(apu_port_queue(apu, 1, 0xEE, 5000));
  EXPECT_EQ(apu->queue_write, kApuQueueSize);
  EXPECT_EQ(apu->last_due, last_due);
  EXPECT_EQ(apu->last_queued_cpu, last_cpu);
}

TEST_F(ApuFixture, RunUntilBeforeAnyAnchorDoesNotStep) {
  EXPECT_TRUE(apu_run_until(apu, 100000, 1 << 20));
  EXPECT_EQ(apu->clock, 0u);
}

TEST_F(ApuFixture, RunUntilReachesTheMappedTargetOrReportsItsLimit) {
  halt_core();
  ASSERT_TRUE(apu_port_queue(apu, 0, 7, 1000));  // anchor (1000, 0)
  EXPECT_TRUE(apu_run_until(apu, 1500, 1 << 20));
  EXPECT_EQ(apu->clock, 500u);
  EXPECT_EQ(apu->in_ports[0], 7);
  EXPECT_FALSE(apu_run_until(apu, 5000, 100));
  EXPECT_EQ(apu->clock, 600u);
}

// Batched stepping must land in exactly the state single steps reach.
TEST_F(ApuFixture, BatchedStepsMatchSingleSteps) {
  Apu *other = apu_new();
  apu_reset(other);
  for (Apu *a : {apu, other}) {
    spc_bus_write(a, 0xFA, 7);
    spc_bus_write(a, 0xFC, 3);
    spc_bus_write(a, 0xF1, 0x85);
    apu_port_queue(a, 0, 0xCC, 100);
    apu_port_queue(a, 2, 0x00, 130);
    apu_port_queue(a, 3, 0x02, 131);
    apu_port_queue(a, 1, 0x01, 3000);
  }
  for (uint64_t chunk : {1u, 7u, 33u, 1000u, 4096u, 12345u}) {
    for (uint64_t i = 0; i < chunk; i++) apu_step(apu);
    apu_step_many(other, chunk);
    ASSERT_EQ(snapshot(apu), snapshot(other)) << "after chunk " << chunk;
    ASSERT_EQ(apu->clock, other->clock);
  }
  apu_free(other);
}

// A sound program idling in "BRA $" is stepped as one run; an echo write
// that lands on the loop's own bytes must end the idling at the same step
// as single steps see it (the zeroed bytes are NOPs that lead on to a port
// write), with the same instruction counts.
TEST_F(ApuFixture, AnIdleLoopOverwrittenByEchoLeavesAtTheSameStep) {
  Apu *other = apu_new();
  apu_reset(other);
  const uint8_t code[] = {0x2F, 0xFE, 0x00, 0x00, 0x8F, 0x55, 0xF4, 0x2F, 0xFE};  // bra $ ... mov $F4,#$55
  for (Apu *a : {apu, other}) {
    a->boot_rom_visible = 0;
    memcpy(a->ram + 0x0400, code, sizeof(code));
    a->spc->pc = 0x0400;
    a->cycles_left = 0;
    dsp_write(a->dsp, 0x6D, 0x04);  // echo buffer at $0400, one sample long
    dsp_write(a->dsp, 0x7D, 0x00);
  }
  const uint64_t before = spc_pc_counts[0x0400];
  // Echo writes off: the loop idles through thousands of steps untouched.
  for (uint64_t i = 0; i < 5000; i++) apu_step(apu);
  const uint64_t single_passes = spc_pc_counts[0x0400] - before;
  apu_step_many(other, 5000);
  EXPECT_EQ(spc_pc_counts[0x0400] - before - single_passes, single_passes);
  ASSERT_EQ(snapshot(apu), snapshot(other));
  EXPECT_EQ(apu->out_ports[0], 0);
  // Echo writes on: the next sample clears the loop and the program moves on.
  for (Apu *a : {apu, other}) dsp_write(a->dsp, 0x6C, 0x00);
  for (uint64_t chunk : {3u, 29u, 64u, 700u}) {
    for (uint64_t i = 0; i < chunk; i++) apu_step(apu);
    apu_step_many(other, chunk);
    ASSERT_EQ(snapshot(apu), snapshot(other)) << "after chunk " << chunk;
  }
  EXPECT_EQ(apu->out_ports[0], 0x55);
  EXPECT_EQ(other->out_ports[0], 0x55);
  apu_free(other);
}

// A sound program waiting for a timer ("MOV r,$FD-$FF / BEQ") has its
// passes that read 0 taken as one run: the pass that sees the count, the
// registers, the counts per instruction and the timers must come out as
// single steps make them, for each register and timer, with the timer
// switched on only later, and with direct page 1 (where $FD is plain RAM).
TEST_F(ApuFixture, ATimerWaitLoopLeavesOnTheSameReadAsSingleSteps) {
  struct {
    uint8_t op, counter, target, p;
  } cases[] = {{0xE4, 0xFD, 3, 0}, {0xF8, 0xFE, 0, 0}, {0xEB, 0xFF, 200, 0}, {0xE4, 0xFD, 1, 1}};
  for (const auto &c : cases) {
    Apu *stepped = apu_new();
    Apu *batched = apu_new();
    // wait: mov r,$counter / beq wait / inc $30 / mov $F4,$30 / bra wait
    const uint8_t code[] = {c.op, c.counter, 0xF0, 0xFC, 0xAB, 0x30, 0xFA, 0x30, 0xF4, 0x2F, 0xF5};
    for (Apu *a : {stepped, batched}) {
      apu_reset(a);
      a->boot_rom_visible = 0;
      memcpy(a->ram + 0x0600, code, sizeof(code));
      a->spc->pc = 0x0600;
      a->spc->p = c.p;
      a->cycles_left = 0;
      spc_bus_write(a, (uint16_t)(0xFA + (c.counter - 0xFD)), c.target);
    }
    const uint64_t before[2] = {spc_pc_counts[0x0600], spc_pc_counts[0x0602]};
    for (uint64_t i = 0; i < 3000; i++) apu_step(stepped);  // timer still off
    const uint64_t single[2] = {spc_pc_counts[0x0600] - before[0], spc_pc_counts[0x0602] - before[1]};
    apu_step_many(batched, 3000);
    EXPECT_EQ(spc_pc_counts[0x0600] - before[0] - single[0], single[0]);
    EXPECT_EQ(spc_pc_counts[0x0602] - before[1] - single[1], single[1]);
    ASSERT_EQ(snapshot(stepped), snapshot(batched));
    for (Apu *a : {stepped, batched}) spc_bus_write(a, 0xF1, 0x07);
    // Uneven chunks, so the comparisons fall on every part of the loop.
    for (int k = 0; k < 300; k++) {
      const uint64_t chunk = 1 + (uint64_t)(k * 37) % 211;
      for (uint64_t i = 0; i < chunk; i++) apu_step(stepped);
      apu_step_many(batched, chunk);
      ASSERT_EQ(stepped->spc->pc, batched->spc->pc) << "op " << int(c.op) << " after chunk " << k;
      ASSERT_EQ(stepped->cycles_left, batched->cycles_left);
      ASSERT_EQ(stepped->ram[0x30], batched->ram[0x30]);
    }
    for (uint64_t i = 0; i < 70000; i++) apu_step(stepped);
    apu_step_many(batched, 70000);
    ASSERT_EQ(snapshot(stepped), snapshot(batched)) << "op " << int(c.op);
    if (!c.p) {
      EXPECT_NE(batched->ram[0x30], 0) << "op " << int(c.op) << ": the loop must have been left";
    }
    apu_free(stepped);
    apu_free(batched);
  }
}

// The records the event log gained since `from`, with each one's sample
// count taken relative to `produced_from` (two APUs share the log).
struct LoggedEvent {
  uint64_t produced;
  uint8_t kind, reg, value;
  bool operator==(const LoggedEvent &o) const {
    return produced == o.produced && kind == o.kind && reg == o.reg && value == o.value;
  }
};
std::vector<LoggedEvent> events_since(uint64_t from, uint64_t produced_from) {
  std::vector<LoggedEvent> out;
  for (uint64_t i = from; i < apu_event_count(); i++) {
    ApuEvent e = apu_event_at(i);
    out.push_back({e.produced - produced_from, e.kind, e.reg, e.value});
  }
  return out;
}
void hash_bytes(void *ctx, void *bytes, size_t len) {
  uint64_t *h = (uint64_t *)ctx;
  for (size_t i = 0; i < len; i++) *h = (*h ^ ((uint8_t *)bytes)[i]) * 1099511628211ull;
}
uint64_t produced_now(void) {
  ApuAudioStats st;
  apu_stats_get(&st);
  return st.produced;
}

// A sound program polling a CPU port has its passes that read an unchanged
// value taken as one run. For each loop shape and each of the four ports,
// against single steps: the values the main CPU writes between catch-ups
// (applied at once or queued to fall due inside one), the step the loop is
// left on when the value it waits for arrives (the program then counts in
// $30 and goes back to the loop), the registers and flags, the counts per
// instruction and the event log must all come out the same; also after the
// loop's own bytes change.
TEST_F(ApuFixture, APortWaitLoopLeavesOnTheSameStepAsSingleSteps) {
  struct {
    const char *name;
    std::vector<uint8_t> loop;
    uint8_t port, waiting, leaving;  // values that keep / end the wait
    bool echo;                       // echo writes reach the loop's bytes half-way through
  } cases[] = {
      {"cmp $F4,#$CC / bne", {0x78, 0xCC, 0xF4, 0xD0, 0xFB}, 0, 0xAA, 0xCC, false},
      {"cmp $F4,#$CC / bne, echo", {0x78, 0xCC, 0xF4, 0xD0, 0xFB}, 0, 0xAA, 0xCC, true},
      {"mov a,$F5 / cmp a,#$5A / bne", {0xE4, 0xF5, 0x68, 0x5A, 0xD0, 0xFA}, 1, 0x00, 0x5A, false},
      {"mov a,$F5 / cmp a,#$5A / bne, echo", {0xE4, 0xF5, 0x68, 0x5A, 0xD0, 0xFA}, 1, 0x00, 0x5A, true},
      {"mov a,$F6 / cmp a,#$5A / beq", {0xE4, 0xF6, 0x68, 0x5A, 0xF0, 0xFA}, 2, 0x5A, 0x5B, false},
      {"cmp a,$F7 / bne", {0x64, 0xF7, 0xD0, 0xFC}, 3, 0x00, 0x33, false},
      {"cmp x,$F4 / beq", {0x3E, 0xF4, 0xF0, 0xFC}, 0, 0x44, 0x45, false},
      {"cmp y,$F5 / bne", {0x7E, 0xF5, 0xD0, 0xFC}, 1, 0x80, 0x55, false},
      {"mov y,$F6 / bne", {0xEB, 0xF6, 0xD0, 0xFC}, 2, 0x01, 0x00, false},
      {"mov x,$F7 / beq", {0xF8, 0xF7, 0xF0, 0xFC}, 3, 0x00, 0x80, false},
      {"mov a,$F4 / beq", {0xE4, 0xF4, 0xF0, 0xFC}, 0, 0x00, 0x7F, false},
  };
  struct Chunk {
    std::vector<LoggedEvent> logged;
    uint64_t counts[8];
    uint64_t state;  // FNV-1a of the save state
    uint16_t pc;
    uint64_t produced, dropped;  // the statistics' sample counts in the chunk
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // loop ... / inc $30 / bra loop
    std::vector<uint8_t> code = c.loop;
    code.insert(code.end(), {0xAB, 0x30, 0x2F, (uint8_t)(256 - c.loop.size() - 4)});
    // One run, stepped or batched, from the same start; the log's read
    // bookkeeping is shared, so every port starts freshly applied.
    auto run = [&](bool batch, std::vector<Chunk> *out) {
      Apu *a = apu_new();
      apu_reset(a);
      a->boot_rom_visible = 0;
      memcpy(a->ram + 0x0700, code.data(), code.size());
      a->spc->pc = 0x0700;
      a->spc->a = 0x33;
      a->spc->x = 0x44;
      a->spc->y = 0x55;
      a->cycles_left = 0;
      dsp_write(a->dsp, 0x6D, 0x07);  // echo buffer at $0700, one sample long
      dsp_write(a->dsp, 0x7D, 0x00);
      for (uint8_t p = 0; p < 4; p++) apu_port_set(a, p, p == c.port ? c.waiting : 0);
      uint64_t queued_at = 1000;
      // Uneven chunks, so the catch-ups end on every part of a pass.
      for (int k = 0; k < 130; k++) {
        const uint64_t chunk = k == 129 ? 40000 : 1 + (uint64_t)(k * 53) % 97;
        Chunk r;
        const uint64_t log_from = apu_event_count(), produced_from = produced_now();
        ApuAudioStats stats_from;
        apu_stats_get(&stats_from);
        uint64_t before[8];
        for (int i = 0; i < 8; i++) before[i] = spc_pc_counts[0x0700 + i];
        // The main CPU writes between catch-ups: the awaited value now and
        // then, the waiting one otherwise, sometimes queued to land inside.
        if (k % 10 == 3) apu_port_set(a, c.port, c.leaving);
        if (k % 10 == 4 || k == 129) apu_port_set(a, c.port, c.waiting);
        if (c.echo && k == 100) dsp_write(a->dsp, 0x6C, 0x00);  // echo writes on
        // New code over the loop's second byte (its immediate or its port):
        // the loop must be looked at afresh.
        if (k == 50) a->ram[0x0701] ^= 1;
        if (k % 10 == 6) apu_port_set(a, (uint8_t)(c.port + 1), 0x99);  // another port
        if (k % 10 == 7) {
          apu_port_queue(a, c.port, c.leaving, queued_at + 20);
          apu_port_queue(a, c.port, c.waiting, queued_at + 45);
          queued_at += 200;
        }
        if (batch) {
          apu_step_many(a, chunk);
        } else {
          for (uint64_t i = 0; i < chunk; i++) apu_step(a);
        }
        r.logged = events_since(log_from, produced_from);
        for (int i = 0; i < 8; i++) r.counts[i] = spc_pc_counts[0x0700 + i] - before[i];
        r.state = 14695981039346656037ull;
        apu_serialize(a, hash_bytes, &r.state);
        r.pc = a->spc->pc;
        ApuAudioStats stats_to;
        apu_stats_get(&stats_to);
        r.produced = stats_to.produced - stats_from.produced;
        r.dropped = stats_to.dropped - stats_from.dropped;
        out->push_back(std::move(r));
      }
      const uint8_t went_round = a->ram[0x30];
      apu_free(a);
      return went_round;
    };
    std::vector<Chunk> stepped, batched;
    run(false, &stepped);
    const uint8_t went_round = run(true, &batched);
    for (size_t k = 0; k < stepped.size(); k++) {
      ASSERT_EQ(stepped[k].pc, batched[k].pc) << "chunk " << k;
      ASSERT_EQ(stepped[k].logged, batched[k].logged) << "chunk " << k;
      ASSERT_EQ(stepped[k].produced, batched[k].produced) << "chunk " << k;
      ASSERT_EQ(stepped[k].dropped, batched[k].dropped) << "chunk " << k;
      for (int i = 0; i < 8; i++)
        ASSERT_EQ(stepped[k].counts[i], batched[k].counts[i]) << "chunk " << k << " pc +" << i;
      ASSERT_EQ(stepped[k].state, batched[k].state) << "chunk " << k;
    }
    // The awaited value arrived several times: the program went round.
    EXPECT_GE(went_round, 5);
    if (c.echo) {
      EXPECT_NE(stepped.back().pc, stepped[99].pc) << "the cleared loop must have been left";
    }
  }
}

// The boot program's own waits (for $CC, for each index) run from the boot
// ROM as single steps run them while the main CPU uploads a few bytes and
// starts them, writing between catch-ups.
TEST_F(ApuFixture, TheBootProgramsPortWaitsMatchSingleSteps) {
  struct Write {
    int chunk;
    uint8_t port, value;
  };
  const Write writes[] = {
      {3, 2, 0x00},  {3, 3, 0x04},  {3, 1, 0x01},  {4, 0, 0xCC},                  // destination $0400, start
      {8, 1, 0x8F},  {8, 0, 0x00},  {11, 1, 0x77}, {11, 0, 0x01},                 // mov $F5,#$77
      {14, 1, 0xF5}, {15, 0, 0x02}, {18, 1, 0x2F}, {18, 0, 0x03},                 // bra $
      {21, 1, 0xFE}, {21, 0, 0x04}, {25, 1, 0x00}, {25, 2, 0x00}, {26, 0, 0x06},  // run $0400
  };
  auto run = [&](bool batch, std::vector<std::pair<uint16_t, uint64_t>> *out) {
    Apu *a = apu_new();
    apu_reset(a);
    for (uint8_t p = 0; p < 4; p++) apu_port_set(a, p, 0);
    for (int k = 0; k < 60; k++) {
      for (const Write &w : writes) {
        if (w.chunk == k) apu_port_set(a, w.port, w.value);
      }
      const uint64_t chunk = k == 0 ? 2500 : 1 + (uint64_t)(k * 71) % 199;
      if (batch) {
        apu_step_many(a, chunk);
      } else {
        for (uint64_t i = 0; i < chunk; i++) apu_step(a);
      }
      uint64_t h = 14695981039346656037ull;
      apu_serialize(a, hash_bytes, &h);
      out->push_back({a->spc->pc, h});
    }
    const bool ran = a->out_ports[1] == 0x77;
    apu_free(a);
    return ran;
  };
  std::vector<std::pair<uint16_t, uint64_t>> stepped, batched;
  EXPECT_TRUE(run(false, &stepped));
  EXPECT_TRUE(run(true, &batched));
  for (size_t k = 0; k < stepped.size(); k++) {
    ASSERT_EQ(stepped[k].first, batched[k].first) << "chunk " << k;
    ASSERT_EQ(stepped[k].second, batched[k].second) << "chunk " << k;
  }
}

// Timers brought forward in one go must match timers ticked every cycle
// (brought forward after each single step), including a target of 0 and a
// target lowered below the running stage.
TEST_F(ApuFixture, CatchUpTimersMatchSteppedTimers) {
  struct {
    uint8_t targets[3];
    uint64_t first_run;
    uint8_t new_target;  // written to timer 2 between the runs
    uint64_t second_run;
  } cases[] = {
      {{7, 0, 3}, 5000, 1, 70000},
      {{0, 0, 0}, 131071, 0, 262145},
      {{255, 1, 200}, 40000, 5, 9999},
      {{2, 3, 4}, 1, 0, 1},
  };
  for (auto &c : cases) {
    Apu *stepped = apu_new();
    Apu *batched = apu_new();
    for (Apu *a : {stepped, batched}) {
      apu_reset(a);
      a->spc->halted = 1;
      for (int i = 0; i < 3; i++) spc_bus_write(a, (uint16_t)(0xFA + i), c.targets[i]);
      spc_bus_write(a, 0xF1, 0x87);
    }
    for (uint64_t i = 0; i < c.first_run; i++) {
      apu_step(stepped);
      apu_timers_sync(stepped);
    }
    apu_step_many(batched, c.first_run);
    spc_bus_write(stepped, 0xFC, c.new_target);
    spc_bus_write(batched, 0xFC, c.new_target);
    for (uint64_t i = 0; i < c.second_run; i++) {
      apu_step(stepped);
      apu_timers_sync(stepped);
    }
    apu_step_many(batched, c.second_run);
    apu_timers_sync(batched);
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(batched->timer[i].stage, stepped->timer[i].stage) << i;
      EXPECT_EQ(batched->timer[i].output, stepped->timer[i].output) << i;
      EXPECT_EQ(batched->timer[i].countdown, stepped->timer[i].countdown) << i;
    }
    apu_free(stepped);
    apu_free(batched);
  }
}

// ---- CPU time line --------------------------------------------------------------------

TEST(ApuTimeLine, MasterCyclesMapToApuCycles) {
  struct {
    int32_t frame;
    uint64_t elapsed, t;
  } cases[] = {
      {0, 0, 0},
      {0, 20, 0},
      {0, 21, 1},
      {3, 0, 3 * 17088},
      {3, 357368, 4 * 17088},
      {3, 999999, 4 * 17088},
      {2, 357367, 2 * 17088 + 17087},
  };
  for (auto &c : cases) EXPECT_EQ(apu_cpu_time(c.frame, c.elapsed), c.t) << c.frame << " " << c.elapsed;
}

// ---- Boot program handshake -------------------------------------------------------------

// The machine's debt payment, as the machine does it: at most 10,000 cycles.
double g_debt;
Apu *g_boot_apu;
void pay_debt(void) {
  if (g_debt > 10000) g_debt = 10000;
  int64_t n = (int64_t)g_debt;
  apu_step_many(g_boot_apu, (uint64_t)(n > 0 ? n : 0));
  g_debt -= (double)(n > 0 ? n : 0);
  if (g_debt < 0) g_debt = 0;
}

uint8_t cpu_read_port(int port) {
  apu_port_accesses += 256;
  EmuLock lock;
  apu_catch_up();
  return g_boot_apu->out_ports[port];
}

void cpu_write_port(int port, uint8_t v) {
  apu_port_accesses += 256;
  apu_port_write((uint16_t)(0x2140 + port), v);
}

bool wait_port0(uint8_t want) {
  for (int i = 0; i < 200000; i++)
    if (cpu_read_port(0) == want) return true;
  return false;
}

TEST_F(ApuFixture, BootProgramAcceptsAnUploadAndRunsIt) {
  g_boot_apu = apu;
  g_debt = 0;
  ApuHostHooks hooks{&g_debt, pay_debt, nullptr};
  apu_set_host_hooks(&hooks);
  apu_touch_reset();
  frame_clock_set(0, 0);

  // A program that raises two flags on the output ports and spins.
  const uint8_t program[] = {0x8F, 0x5A, 0xF6,  // mov $F6,#$5A
                             0x8F, 0xA5, 0xF7,  // mov $F7,#$A5
                             0x2F, 0xFE};       // bra *
  const uint16_t dest = 0x0400;

  bool ready = false;
  for (int i = 0; i < 200000 && !ready; i++) ready = cpu_read_port(0) == 0xAA && cpu_read_port(1) == 0xBB;
  ASSERT_TRUE(ready);

  cpu_write_port(2, dest & 0xFF);
  cpu_write_port(3, dest >> 8);
  cpu_write_port(1, 1);
  cpu_write_port(0, 0xCC);
  ASSERT_TRUE(wait_port0(0xCC));
  uint8_t index = 0;
  for (uint8_t byte : program) {
    cpu_write_port(1, byte);
    cpu_write_port(0, index);
    ASSERT_TRUE(wait_port0(index)) << "byte " << +index;
    index++;
  }
  uint8_t cmd = (uint8_t)(index + 1);
  if (cmd == 0) cmd++;
  cpu_write_port(2, dest & 0xFF);
  cpu_write_port(3, dest >> 8);
  cpu_write_port(1, 0);
  cpu_write_port(0, cmd);
  ASSERT_TRUE(wait_port0(cmd));

  EXPECT_EQ(0, memcmp(apu->ram + dest, program, sizeof(program)));
  bool ran = false;
  for (int i = 0; i < 1000 && !ran; i++) ran = cpu_read_port(2) == 0x5A && cpu_read_port(3) == 0xA5;
  EXPECT_TRUE(ran);
  EXPECT_GE(apu->spc->pc, dest);
  EXPECT_LT(apu->spc->pc, dest + sizeof(program));
}

}  // namespace
