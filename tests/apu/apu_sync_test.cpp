// APU synchronisation with the CPU, the echo-waiting port write, the output
// resampler and the statistics report.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/emu_mutex.h"
#include "platform/platform.h"
#include "runtime/apu/apu.h"
#include "runtime/core/cpu.h"
#include "runtime/core/runtime_state.h"

namespace {

uint64_t g_now_ms;
uint64_t fake_ms(void) { return g_now_ms; }
int g_netplay;
int netplay_active(void) { return g_netplay; }
double g_debt;

struct SyncFixture : ::testing::Test {
  Apu *apu = nullptr;
  void SetUp() override {
    apu = apu_new();
    apu_reset(apu);
    apu_set_current(apu);
    audio_output_reset();
    audio_set_output_rate(32040);
    g_debt = 0;
    g_netplay = 0;
    g_now_ms = 1000;
    plat_set_test_clock(fake_ms, nullptr);
    ApuHostHooks hooks{&g_debt, nullptr, netplay_active};
    apu_set_host_hooks(&hooks);
    frame_clock_set(0, 0);
    g_frame_counter = 0;
    interp_active = 0;
  }
  void TearDown() override {
    apu_set_host_hooks(nullptr);
    plat_set_test_clock(nullptr, nullptr);
    frame_clock_set(0, 0);
    apu_free(apu);
  }
  // Puts frames into the S-DSP ring as the generator would.
  void fill_ring(uint32_t n, int16_t base, int16_t slope) {
    for (uint32_t i = 0; i < n; i++) {
      int16_t *f = apu->dsp->ring[(apu->dsp->ring_write + i) % kDspRingFrames];
      f[0] = (int16_t)(base + slope * (int32_t)i);
      f[1] = (int16_t) - (base + slope * (int32_t)i);
    }
    apu->dsp->ring_write += n;
  }
  // Loads a program at $0200 and starts the core there.
  void program(std::initializer_list<uint8_t> code) {
    std::vector<uint8_t> c(code);
    memcpy(apu->ram + 0x0200, c.data(), c.size());
    apu->boot_rom_visible = 0;
    apu->spc->pc = 0x0200;
    apu->cycles_left = 0;
  }
};

// ---- Debt outside frames -------------------------------------------------------------

TEST_F(SyncFixture, PortAccessesOutsideAFrameBecomeDebt) {
  apu_touch_reset();
  apu_touch();  // same millisecond as the next touch: no stall time
  g_debt = 0;
  apu_port_accesses += 4 * 256;
  apu_touch();
  EXPECT_NEAR(g_debt, 1024.0 * 2 / 7, 1e-9);  // 292.57 APU cycles
}

TEST_F(SyncFixture, TouchDoesNothingWhileTheInterpreterRuns) {
  apu_touch_reset();
  apu_port_accesses += 256;
  interp_active = 1;
  apu_touch();
  interp_active = 0;
  EXPECT_EQ(g_debt, 0.0);
}

TEST_F(SyncFixture, AStalledOutputAddsRealTimeUnlessNetplayRuns) {
  struct {
    int netplay;
    uint64_t gap_ms;
    double debt;
  } cases[] = {{0, 10, 10 * 1024.0}, {0, 500, 32 * 1024.0}, {1, 10, 0.0}};
  for (auto &c : cases) {
    apu_touch_reset();
    g_netplay = 0;
    g_now_ms += 100000;
    apu_touch();  // notes the ring's read index as it is now
    g_netplay = c.netplay;
    g_now_ms += 1000;
    apu_touch();  // the previous touch time; the output has not moved for 1 s
    g_debt = 0;
    g_now_ms += c.gap_ms;
    apu_touch();
    EXPECT_EQ(g_debt, c.debt) << c.netplay << " " << c.gap_ms;
  }
}

TEST_F(SyncFixture, AMovingOutputAddsNoStallTime) {
  apu_touch_reset();
  g_now_ms = 200000;
  apu_touch();
  apu->dsp->ring_read += 10;  // the audio device drained something
  g_now_ms += 5;
  g_debt = 0;
  apu_touch();
  g_now_ms += 5;
  apu_touch();
  EXPECT_EQ(g_debt, 0.0);
}

// ---- Port writes -------------------------------------------------------------------------

TEST_F(SyncFixture, InFramePortWritesAreQueuedAtTheirTime) {
  frame_clock_set(1000, 1);
  g_frame_counter = 2;
  g_cpu.master_cycles = 1000 + 21 * 100;  // 100 APU cycles into frame 2
  apu_port_write(0x2141, 0x5A);
  ASSERT_EQ(apu->queue_write, 1u);
  EXPECT_EQ(apu->anchor_cpu, 2u * 17088 + 100);
  EXPECT_EQ(apu->in_ports[1], 0);
  bool found = false;
  uint64_t count = apu_event_count();
  for (uint64_t i = count >= 2 ? count - 2 : 0; i < count; i++) {
    ApuEvent e = apu_event_at(i);
    if (e.kind == 4 && e.reg == 1 && e.value == 0x5A) found = true;
  }
  EXPECT_TRUE(found);
}

TEST_F(SyncFixture, AFullQueueRunsTheApuUntilAWriteApplies) {
  apu->spc->halted = 1;
  for (uint32_t i = 0; i < kApuQueueSize; i++) ASSERT_TRUE(apu_port_queue(apu, 0, 1, 50 + i));
  frame_clock_set(0, 1);
  g_cpu.master_cycles = 0;
  apu_port_write(0x2142, 0x77);
  EXPECT_EQ(apu->queue_write - apu->queue_read, kApuQueueSize);
  EXPECT_EQ(apu->clock, 1u);
}

// Fills the queue with writes stamped `ahead` APU cycles and more on the
// time line tied at 0 (port i & 3, value $80 + i), then makes the CPU's next
// in-frame write at the start of frame 0.
struct FullQueue : SyncFixture {
  void fill(uint64_t ahead) {
    apu->spc->halted = 1;
    apu_anchor(apu, 0);
    for (uint32_t i = 0; i < kApuQueueSize; i++)
      ASSERT_TRUE(apu_port_queue(apu, i & 3, (uint8_t)(0x80 + i), ahead + i));
    frame_clock_set(0, 1);
    g_cpu.master_cycles = 0;
  }
  size_t lines(const std::string &err) {
    size_t n = 0;
    for (size_t at = err.find("[apu] port queue full"); at != std::string::npos;
         at = err.find("[apu] port queue full", at + 1))
      n++;
    return n;
  }
};

// The oldest write of a full queue due within a frame's sound cycles is
// waited for, cycle by cycle; one due later is applied at once, with a line.
TEST_F(FullQueue, AWriteWaitsAtMostAFrameForTheOldestQueuedWrite) {
  struct Case {
    uint64_t ahead;        // the oldest write's due cycle (the clock is at 0)
    uint64_t clock_after;  // the cycles the write waited
    size_t lines;
  } cases[] = {
      {kApuCyclesPerFrame, kApuCyclesPerFrame + 1, 0},  // applied at the start of the cycle it is due
      {kApuCyclesPerFrame + 1, 0, 1},
  };
  for (const Case &c : cases) {
    apu_reset(apu);
    fill(c.ahead);
    const uint32_t overruns = apu_port_queue_overruns();
    testing::internal::CaptureStderr();
    apu_port_write(0x2142, 0x77);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(apu->clock, c.clock_after) << c.ahead;
    EXPECT_EQ(apu->in_ports[0], 0x80) << c.ahead;  // the oldest write reached its port
    EXPECT_EQ(apu->in_ports[1], 0) << c.ahead;     // and no other
    EXPECT_EQ(apu->queue_write - apu->queue_read, kApuQueueSize) << c.ahead;
    EXPECT_EQ(apu->queue[(apu->queue_write - 1) % kApuQueueSize].value, 0x77) << c.ahead;
    EXPECT_EQ(apu_port_queue_overruns(), overruns + c.lines) << c.ahead;
    if (overruns < 10) {
      EXPECT_EQ(lines(err), c.lines) << c.ahead << ": " << err;
    }
  }
}

// A queue stamped far ahead (a time line left behind) holds no write: three
// queues' worth of writes end at once, with a line for the first ten only.
TEST_F(FullQueue, WritesIntoAQueueDueFarAheadEndWithinASecond) {
  fill(1ull << 40);
  const uint32_t overruns = apu_port_queue_overruns();
  const auto start = std::chrono::steady_clock::now();
  testing::internal::CaptureStderr();
  for (uint32_t i = 0; i < 3 * kApuQueueSize; i++) apu_port_write((uint16_t)(0x2140 + (i & 3)), (uint8_t)i);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(apu->clock, 0u);
  EXPECT_EQ(apu_port_queue_overruns(), overruns + 3 * kApuQueueSize);
  EXPECT_EQ(lines(err), overruns < 10 ? 10 - overruns : 0) << err;
  // The last queue's worth of writes is what is queued, in order.
  for (uint32_t k = 0; k < kApuQueueSize; k++) {
    ASSERT_EQ(apu->queue[(apu->queue_read + k) % kApuQueueSize].value, (uint8_t)(2 * kApuQueueSize + k)) << k;
  }
}

TEST_F(SyncFixture, OutsideAFramePortWritesApplyAtOnce) {
  int paid = 0;
  static int *paid_ptr;
  paid_ptr = &paid;
  ApuHostHooks hooks{&g_debt, [] { (*paid_ptr)++; }, nullptr};
  apu_set_host_hooks(&hooks);
  apu_port_write(0x2143, 0x99);
  EXPECT_EQ(apu->in_ports[3], 0x99);
  EXPECT_EQ(paid, 1);
}

uint8_t g_seen_port;
uint8_t g_seen_value;
void observer(uint8_t port, uint8_t value) {
  g_seen_port = port;
  g_seen_value = value;
}

TEST_F(SyncFixture, EchoWaitReturnsOnTheEchoAndSetsOpenBus) {
  // mov a,$F4 / mov $F4,a / bra: echoes port 0 forever.
  program({0xE4, 0xF4, 0xC4, 0xF4, 0x2F, 0xFA});
  apu_set_port_observer(observer);
  CpuState cpu{};
  uint32_t timeouts = apu_echo_timeouts();
  EXPECT_TRUE(apu_port_write_sync(&cpu, 0x2140, 0x42, 0));
  apu_set_port_observer(nullptr);
  EXPECT_EQ(apu->out_ports[0], 0x42);
  EXPECT_EQ(cpu.open_bus, 0x42);
  EXPECT_EQ(g_seen_value, 0x42);
  EXPECT_EQ(apu_echo_timeouts(), timeouts);
}

TEST_F(SyncFixture, EchoWaitRewritesPortsTheProgramClears) {
  // mov $F1,#$30 (clear all input ports) / mov a,$F4 / mov $F4,a / mov a,$F5 /
  // mov $F5,a / bra: only sees the value because the wait writes it back.
  program({0x8F, 0x30, 0xF1, 0xE4, 0xF4, 0xC4, 0xF4, 0xE4, 0xF5, 0xC4, 0xF5, 0x2F, 0xF3});
  CpuState cpu{};
  uint32_t timeouts = apu_echo_timeouts();
  EXPECT_TRUE(apu_port_write_sync(&cpu, 0x2140, 0x1234, 1));
  EXPECT_EQ(cpu.open_bus, 0x12);
  EXPECT_EQ(apu_echo_timeouts(), timeouts);
}

TEST_F(SyncFixture, ASilentProgramIsAcknowledgedCountedAndReported) {
  program({0xEF});  // SLEEP
  CpuState cpu{};
  uint32_t timeouts = apu_echo_timeouts();
  testing::internal::CaptureStderr();
  EXPECT_TRUE(apu_port_write_sync(&cpu, 0x2142, 0xABCD, 1));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(apu_echo_timeouts(), timeouts + 1);
  EXPECT_EQ(apu->out_ports[2], 0xCD);
  EXPECT_EQ(apu->out_ports[3], 0xAB);
  EXPECT_EQ(cpu.open_bus, 0xAB);
  if (timeouts < 10) {
    EXPECT_NE(err.find("port echo timeout adr=$2142 value=$ABCD wide=1"), std::string::npos);
  }
  // The summary line comes once per process (repeated test runs see it
  // only the first time).
  testing::internal::CaptureStderr();
  apu_report_echo_timeouts();
  apu_report_echo_timeouts();
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("timed out"), err.rfind("timed out"));
}

// ---- Output rate and resampler -----------------------------------------------------------

TEST_F(SyncFixture, OutputRateLimits) {
  struct {
    double rate;
    double result;
  } cases[] = {{7999, 44100}, {8000, 8000}, {192000, 192000}, {192001, 44100}};
  for (auto &c : cases) {
    audio_set_output_rate(44100);
    audio_set_output_rate(c.rate);
    EXPECT_EQ(audio_output_rate(), c.result) << c.rate;
  }
}

TEST_F(SyncFixture, AtTheTargetFillAndNativeRateSamplesPassUnchanged) {
  fill_ring(2136, 100, 3);
  int16_t out[2 * 100];
  audio_pull(out, 100);
  for (int i = 0; i < 100; i++) {
    EXPECT_EQ(out[2 * i], 100 + 3 * i) << i;
    EXPECT_EQ(out[2 * i + 1], -(100 + 3 * i)) << i;
  }
  EXPECT_EQ(dsp_frames_available(apu->dsp), 2036u);
}

TEST_F(SyncFixture, UnderflowFadesTheLastFrameOutOverSixtyFourFrames) {
  fill_ring(2136, 6400, 0);
  int16_t out[2 * 100];
  audio_pull(out, 10);
  apu->dsp->ring_read = apu->dsp->ring_write;  // drained
  ApuAudioStats before, after;
  apu_stats_get(&before);
  audio_pull(out, 40);  // fill 0: the first 40 frames of the fade
  apu_stats_get(&after);
  EXPECT_EQ(after.underflows, before.underflows + 1);
  struct {
    int at;
    int16_t l;
  } first[] = {{0, 6400}, {1, 6300}, {39, 6400 * 25 / 64}};
  for (auto &e : first) {
    EXPECT_EQ(out[2 * e.at], e.l) << e.at;
    EXPECT_EQ(out[2 * e.at + 1], -e.l) << e.at;
  }
  fill_ring(1, 5000, 0);  // fill 1 still produces nothing
  audio_pull(out, 40);    // the fade continues at 24/64, then silence
  EXPECT_EQ(out[0], 6400 * 24 / 64);
  EXPECT_EQ(out[2 * 23], 6400 * 1 / 64);
  EXPECT_EQ(out[2 * 24], 0);
  EXPECT_EQ(out[2 * 39], 0);
}

TEST_F(SyncFixture, AfterAnUnderflowTheSignalBlendsBackIn) {
  int16_t out[2 * 200];
  audio_pull(out, 100);  // nothing there: silence, recovering
  fill_ring(2136, 6400, 0);
  audio_pull(out, 100);
  EXPECT_EQ(out[0], 0);          // weight 0 of the new signal
  EXPECT_EQ(out[2 * 1], 100);    // 1/64
  EXPECT_EQ(out[2 * 63], 6300);  // 63/64
  EXPECT_EQ(out[2 * 64], 6400);  // blend over
  EXPECT_EQ(out[2 * 99], 6400);
}

TEST_F(SyncFixture, DriftControlReadsFasterWhenTheRingIsFull) {
  // Smoothed fill 8,000 (first pull takes the fill): step = 1.005, so 300
  // output frames consume trunc(300 x 1.005) = 301 input frames.
  fill_ring(8000, 0, 1);
  int16_t out[2 * 300];
  audio_pull(out, 300);
  EXPECT_EQ(dsp_frames_available(apu->dsp), 8000u - 301);
  // Frame 100 lies at 100.5: halfway between 100 and 101.
  EXPECT_EQ(out[2 * 100], 100);
}

// ---- Statistics report -----------------------------------------------------------------------

TEST_F(SyncFixture, StatsReportGoesWhereTheVariableSays) {
  std::string path = std::string(BRELVAR_BINARY_DIR) + "/apu_stats_test.txt";
  remove(path.c_str());
  struct {
    const char *value;
    bool to_stderr, to_file;
  } cases[] = {{"0", false, false},
               {"1", true, false},
               {"/nonexistent-folder/x/stats.txt", false, false},
               {path.c_str(), false, true}};
  for (auto &c : cases) {
    plat_setenv("ORVIK_AUDIO_STATS", c.value);
    plat_env_reset_cache();
    apu_stats_reset();
    testing::internal::CaptureStderr();
    apu_stats_sample(1, 1, false, 5);
    g_now_ms += 1500;
    apu_stats_sample(1, 1, false, 6);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("# ms produced") != std::string::npos, c.to_stderr) << c.value;
    FILE *f = fopen(path.c_str(), "r");
    bool has_file = f != nullptr;
    if (f) fclose(f);
    EXPECT_EQ(has_file, c.to_file) << c.value;
  }
  apu_stats_reset();  // closes the file
  FILE *f = fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char line[256];
  int lines = 0;
  while (fgets(line, sizeof(line), f)) lines++;
  fclose(f);
  EXPECT_EQ(lines, 3);  // header and two reports
  remove(path.c_str());
  plat_unsetenv("ORVIK_AUDIO_STATS");
  plat_env_reset_cache();
  apu_stats_reset();
}

TEST_F(SyncFixture, ADropRunIsOneEventUntilSomethingElseHappens) {
  apu_stats_reset();
  uint64_t start = apu_event_count();
  apu_stats_sample(0, 0, true, 8192);
  apu_stats_sample(0, 0, true, 8192);
  apu_stats_sample(500, 0, true, 8192);
  ApuAudioStats st;
  apu_stats_get(&st);
  EXPECT_EQ(st.dropped, 3u);
  EXPECT_EQ(st.dropped_audible, 1u);
  EXPECT_EQ(st.drop_runs, 1u);
  ASSERT_EQ(apu_event_count(), start + 1);
  EXPECT_EQ(apu_event_at(start).kind, 2);
  EXPECT_EQ(apu_event_at(start).value32, 3u);
  apu_stats_sample(0, 0, false, 100);
  apu_stats_sample(0, 0, true, 8192);
  apu_stats_get(&st);
  EXPECT_EQ(st.drop_runs, 2u);
}

}  // namespace

namespace {

// Which event kinds a sequence of port traffic leaves in the log.
TEST_F(SyncFixture, PortTrafficEventKinds) {
  struct Step {
    const char *what;
    int action;  // 0 CPU value applied, 1 SPC reads, 2 SPC writes, 3 CPU reads
    uint8_t value;
    int kind;  // expected new event kind, 0 for none
  } steps[] = {
      {"apply", 0, 0x21, 8},
      {"spc read sees it", 1, 0, 5},
      {"spc read again", 1, 0, 0},
      {"same value applied", 0, 0x21, 8},
      {"spc read after apply", 1, 0, 5},
      {"spc write", 2, 0x33, 6},
      {"spc write same", 2, 0x33, 0},
      {"cpu read after write", 3, 0x33, 7},
      {"cpu read again", 3, 0x33, 0},
      {"spc rewrites same", 2, 0x33, 0},
      {"cpu read after rewrite", 3, 0x33, 7},
  };
  // Start from known "previous" values on port 0.
  apu_event_spc_port_write(0, 0x00);
  apu_event_cpu_port_read(0, 0x00);
  for (auto &s : steps) {
    uint64_t before = apu_event_count();
    switch (s.action) {
      case 0: apu_port_set(apu, 0, s.value); break;
      case 1: spc_bus_read(apu, 0xF4); break;
      case 2: spc_bus_write(apu, 0xF4, s.value); break;
      default: apu_event_cpu_port_read(0, s.value); break;
    }
    uint64_t after = apu_event_count();
    if (s.kind == 0) {
      EXPECT_EQ(after, before) << s.what;
    } else {
      ASSERT_EQ(after, before + 1) << s.what;
      EXPECT_EQ(apu_event_at(before).kind, s.kind) << s.what;
    }
  }
}

}  // namespace
