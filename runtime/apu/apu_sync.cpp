// Coupling of the natively running CPU with the APU clock: the CPU time
// line, port writes and reads, the debt for time outside frames, the
// echo-waiting port write, and the event log of port and DSP traffic.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/dev_vars.h"
#include "platform/emu_mutex.h"
#include "platform/file_read.h"
#include "platform/platform.h"
#include "runtime/apu/apu.h"
#include "runtime/apu/msu1.h"
#include "runtime/core/cpu.h"
#include "runtime/core/runtime_state.h"

// Keeps the APU in step with the natively running CPU and records what passes between them. Inside
// a frame the time line drives everything: writes are stamped and queued, and reads first run the
// APU up to the present. Outside a frame an access adds cycles to the host's debt, has the host
// pay it, then touches the port directly. The log and the counters are fed from these paths and
// from the S-DSP and SPC700 hooks. They share file-level state with no lock of their own, so
// callers hold the emulation mutex except where an entry point takes it.
static ApuHostHooks g_hooks;
static ApuPortObserver g_observer;
static ApuPortObserverWide g_observer_wide;

void apu_set_host_hooks(const ApuHostHooks *hooks) {
  // Copied by value, so the caller's struct may go away, but the debt counter it points to must
  // outlive its use here. Null clears every hook, and each use tests its pointer first.
  if (hooks) g_hooks = *hooks;
  else memset(&g_hooks, 0, sizeof(g_hooks));
}
void apu_set_port_observer(ApuPortObserver fn) { g_observer = fn; }
void apu_set_port_observer_wide(ApuPortObserverWide fn) { g_observer_wide = fn; }

static void (*g_observer_reset)(void);
void apu_set_port_observer_reset(void (*fn)(void)) { g_observer_reset = fn; }
void apu_port_observers_reset(void) {
  if (g_observer_reset) g_observer_reset();
}

uint64_t tick_ms(void) { return plat_ticks_ms(); }

// ---- CPU time line ---------------------------------------------------------------

uint64_t apu_cpu_time(int32_t frame, uint64_t elapsed) {
  // A frame that overruns its budget stands still at the next frame's start, so time never runs
  // back when the frame counter rises.
  if (elapsed > kMasterCyclesPerFrame) elapsed = kMasterCyclesPerFrame;
  // Multiplying before dividing keeps the fraction; the product passes 32 bits, hence the 64-bit
  // operands. Frame 2 with 178,684 master cycles elapsed gives 34,176 + 8,544 = 42,720.
  return (uint64_t)((int64_t)frame * kApuCyclesPerFrame) + elapsed * kApuCyclesPerFrame / kMasterCyclesPerFrame;
}

uint64_t apu_cpu_time_now(void) {
  uint64_t start = 0;
  frame_clock_get(&start, nullptr);
  uint64_t now = g_cpu.master_cycles;
  // The test matters because the subtraction is unsigned: a frame start ahead of the CPU would
  // wrap to a huge value and be clamped to a whole frame instead of zero.
  return apu_cpu_time(g_frame_counter, now > start ? now - start : 0);
}

// ---- Debt outside frames ------------------------------------------------------------

uint64_t apu_last_touch_cycle;
static uint64_t g_touch_prev_accesses;
// The three stall fields hold host milliseconds and a ring position, not machine state: neither
// apu_touch_reset nor apu_touch_restore changes them.
static uint32_t g_stall_read_index;
static uint64_t g_stall_change_ms;
static uint64_t g_last_touch_ms;

void apu_touch_reset(void) {
  // Both counts go to zero together; clearing just one would make the unsigned difference in
  // apu_touch wrong, or wrap it.
  apu_port_accesses = 0;
  g_touch_prev_accesses = 0;
  apu_last_touch_cycle = g_cpu.master_cycles;
}

uint64_t apu_touch_prev_accesses(void) { return g_touch_prev_accesses; }

void apu_touch_restore(uint64_t prev_accesses, uint64_t last_cycle) {
  // The access counter itself must be put back to at least this value before the next touch, or
  // the difference there wraps.
  g_touch_prev_accesses = prev_accesses;
  apu_last_touch_cycle = last_cycle;
}

// The scale comes from the environment, read once per process (every
// native port access asks for it).
static double touch_scale(void) {
  // Zero means not read yet. The rule below yields a value above zero, so a computed scale is
  // kept; a setting of 512 gives 2.0.
  static double scale = 0;
  if (scale > 0) return scale;
  const char *v = plat_env("ORVIK_APU_TOUCH_CYCLES");
  double s = 1.0;
  // CPU cycles per port access, as atof reads them; 256 unless above 0.
  static const PlatDevReal kRule = {"[audio]", "ORVIK_APU_TOUCH_CYCLES", 0.0, false, 256.0};
  if (v && *v) s = plat_dev_real(&kRule, v) / 256.0;
  scale = s;
  return s;
}

void apu_touch(void) {
  // Leaves the previous count alone, so accesses made meanwhile are charged by the next touch that
  // gets past this line.
  if (interp_active) return;
  uint64_t units = apu_port_accesses - g_touch_prev_accesses;
  g_touch_prev_accesses = apu_port_accesses;
  // The inner cast drops the fraction of the scaled count before the 2/7 is applied. Seven
  // accesses at scale 1.0 add 2.0 APU cycles.
  double add = (double)(uint64_t)((double)units * touch_scale()) * 2.0 / 7.0;
  if (g_hooks.debt) *g_hooks.debt += add;
  apu_last_touch_cycle = g_cpu.master_cycles;
  uint64_t now = tick_ms();
  // Online play stops here, so its debt comes from the access count alone and never from this
  // host's clock. The time is still noted, so the pause is not charged later.
  if (g_hooks.netplay_active && g_hooks.netplay_active() == 1) {
    g_last_touch_ms = now;
    return;
  }
  Apu *apu = apu_current();
  // The read index moves when audio output consumes samples, so a change shows that something is
  // draining the ring.
  if (apu && apu->dsp->ring_read != g_stall_read_index) {
    g_stall_read_index = apu->dsp->ring_read;
    g_stall_change_ms = now;
  }
  // Within 250 ms of the last movement the audio side counts as alive, and no wall-clock time is
  // added.
  bool moving = g_stall_change_ms != 0 && now - g_stall_change_ms < 250;
  if (!moving && g_last_touch_ms != 0 && g_hooks.debt) {
    uint64_t gap = now > g_last_touch_ms ? now - g_last_touch_ms : 0;
    // Caps one touch at 32 x 1,024 = 32,768 cycles, so a long pause of the host does not turn into
    // a long burst of stepping. A 16 ms gap adds 16,384.
    if (gap > 32) gap = 32;
    *g_hooks.debt += (double)(gap * 1024);
  }
  g_last_touch_ms = now;
}

static void sync_debt(void) {
  if (g_hooks.sync_debt) g_hooks.sync_debt();
}

// ---- Port writes and reads ------------------------------------------------------------

// Port events carry the frame counter.
static uint32_t event_frame(void) { return (uint32_t)g_frame_counter; }

static void event_append(uint8_t kind, uint32_t value32, uint8_t reg, uint8_t value);

static uint32_t g_queue_overruns;

uint32_t apu_port_queue_overruns(void) { return g_queue_overruns; }

void apu_port_write(uint16_t address, uint8_t value) {
  uint8_t port = address & 3;
  if (g_observer) g_observer(port, value);
  EmuLock lock;
  Apu *apu = apu_current();
  event_append(4, event_frame(), port, value);
  if (!apu) return;
  if (!frame_in_progress()) {
    // The order counts: the owed cycles are added and paid while the port still holds its old
    // value, and only then does the new one arrive.
    apu_touch();
    sync_debt();
    apu_port_set(apu, port, value);
    return;
  }
  // Taken once, before any waiting, so the write keeps its own time stamp however many steps it
  // takes to find room.
  uint64_t t = apu_cpu_time_now();
  while (!apu_port_queue(apu, port, value, t)) {
    // A full queue makes room as its oldest write falls due. Within a frame's
    // sound cycles that is a wait; a write stamped further ahead would hold
    // the CPU inside this one write for as long, so it is applied now.
    const ApuQueueEntry &oldest = apu->queue[apu->queue_read % kApuQueueSize];
    // The first test also guards the unsigned subtraction when the oldest write is overdue. With
    // the clock at 100,000, a due cycle of 117,088 is waited for and 117,089 is applied at once.
    if (oldest.due <= apu->clock || oldest.due - apu->clock <= kApuCyclesPerFrame) {
      apu_step(apu);
      continue;
    }
    if (g_queue_overruns < 10) {
      fprintf(stderr,
              "[apu] port queue full and its oldest write due %llu sound cycles ahead: applied at once (port %u, "
              "value $%02X)\n",
              (unsigned long long)(oldest.due - apu->clock), oldest.port, oldest.value);
    }
    g_queue_overruns++;
    apu_queue_apply_oldest(apu);
  }
}

void apu_catch_up(void) {
  Apu *apu = apu_current();
  if (!apu) return;
  if (!frame_in_progress()) {
    apu_touch();
    sync_debt();
    return;
  }
  // Samples produced during the catch-up are credited to the CPU side. The context goes back to 0,
  // not to its earlier value, so this must not be nested inside another context.
  apu_stats_set_context(1);
  uint64_t before = apu->clock;
  // The step limit is 1,048,576, about 61 frames of sound. When it runs out the APU stays behind
  // and the caller goes on with the ports as they are.
  bool ok = apu_run_until(apu, apu_cpu_time_now(), 1u << 20);
  apu_stats_add_cycles(0, apu->clock - before);
  apu_stats_set_context(0);
  if (!ok) fprintf(stderr, "[apu] CPU-port guest-clock sync timed out\n");
}

// ---- Echo-waiting port write ------------------------------------------------------------

static uint32_t g_echo_timeouts;
static bool g_echo_report_registered;
static bool g_echo_reported;

uint32_t apu_echo_timeouts(void) { return g_echo_timeouts; }

void apu_report_echo_timeouts(void) {
  // A zero count leaves the flag unset, so a later call can still report. After the one report,
  // further timeouts are counted but not printed again.
  if (g_echo_reported || g_echo_timeouts == 0) return;
  g_echo_reported = true;
  fprintf(stderr,
          "[apu] %u port echo wait(s) timed out and were acknowledged on the sound program's "
          "behalf\n",
          g_echo_timeouts);
}

static void echo_report_at_exit(void) { apu_report_echo_timeouts(); }

bool apu_port_write_sync(CpuState *cpu, uint16_t address, uint16_t value, uint8_t wide) {
  uint8_t port = address & 3;
  // A wide write at port 3 wraps its high byte to port 0. For $1234 at $2141, port 1 gets $34 and
  // port 2 gets $12.
  uint8_t port2 = (port + 1) & 3;
  uint8_t lo = value & 0xFF;
  uint8_t hi = value >> 8;
  if (g_observer_wide) g_observer_wide(port, value, wide);
  if (g_observer) g_observer(port, lo);
  EmuLock lock;
  Apu *apu = apu_current();
  if (!apu) return true;
  // Runs the APU to the present first, so the sound program sees the old port values for the time
  // before this write.
  apu_catch_up();
  if (wide) apu_port_set(apu, port2, hi);
  apu_port_set(apu, port, lo);
  bool echoed = false;
  // The echo is tested before each step, so a port that already shows the value ends the wait
  // without stepping.
  for (uint32_t step = 0; step < (1u << 20); step++) {
    if (wide) {
      if ((uint16_t)(apu->out_ports[port] | apu->out_ports[port2] << 8) == value) {
        echoed = true;
        break;
      }
      // A step can change the input ports, for instance when a queued write falls due, so the
      // awaited value is put back until it is echoed.
      if (apu->in_ports[port2] != hi) apu_port_set(apu, port2, hi);
      if (apu->in_ports[port] != lo) apu_port_set(apu, port, lo);
    } else {
      if (apu->out_ports[port] == lo) {
        echoed = true;
        break;
      }
      if (apu->in_ports[port] != lo) apu_port_set(apu, port, lo);
    }
    apu_step(apu);
  }
  if (echoed) {
    if (cpu) cpu->open_bus = wide ? hi : lo;
    // Gives the sound program 64 cycles, two sample periods, to move on from its echo before the
    // CPU continues.
    apu_step_many(apu, 64);
    return true;
  }
  g_echo_timeouts++;
  if (!g_echo_report_registered) {
    g_echo_report_registered = true;
    atexit(echo_report_at_exit);
  }
  if (g_echo_timeouts <= 10) {
    fprintf(stderr,
            "[apu] port echo timeout adr=$%04X value=$%04X wide=%d in=%02X%02X%02X%02X "
            "out=%02X%02X%02X%02X spc_pc=$%04X (auto-acked)\n",
            address, value, wide, apu->in_ports[0], apu->in_ports[1], apu->in_ports[2], apu->in_ports[3],
            apu->out_ports[0], apu->out_ports[1], apu->out_ports[2], apu->out_ports[3], apu->spc->pc);
  }
  // Puts the awaited value in the output ports, so that a CPU loop comparing them finds its echo
  // and does not hang.
  apu->out_ports[port] = lo;
  if (wide) apu->out_ports[port2] = hi;
  if (cpu) cpu->open_bus = wide ? hi : lo;
  return true;
}

// ---- Event log --------------------------------------------------------------------------

static ApuEvent g_events[kApuEventLogSize];
// Counts up without wrapping to the array size; the slot is the remainder. apu_stats_reset leaves
// it and g_produced alone, so log positions and sample stamps keep rising.
static uint64_t g_event_index;
static uint8_t g_context;
static uint64_t g_produced;

// Drop-run bookkeeping (shared with the statistics below).
static bool g_drop_run_open;
static uint64_t g_drop_run_index;

// Kinds written here: 1 DSP write, 2 run of dropped samples, 3 consume, 4 CPU port write, 5 and 6
// SPC700 port read and write, 7 CPU port read, 8 port apply.
static void event_append(uint8_t kind, uint32_t value32, uint8_t reg, uint8_t value) {
  ApuEvent &e = g_events[g_event_index % kApuEventLogSize];
  e.produced = g_produced;
  e.value32 = value32;
  e.kind = kind;
  e.reg = reg;
  e.value = value;
  e.context = g_context;
  g_event_index++;
}

uint64_t apu_event_count(void) { return g_event_index; }
// Only the last 524,288 records exist. Once 524,294 have been written, index 5 returns record
// 524,293, so compare with apu_event_count first.
ApuEvent apu_event_at(uint64_t index) { return g_events[index % kApuEventLogSize]; }

void apu_event_dsp_write(uint8_t reg, uint8_t value) {
  // Ends the run, so drops before and after a DSP write get separate records and the log keeps
  // their order.
  g_drop_run_open = false;
  event_append(1, 0, reg, value);
}

// SPC700 reads of CPU-to-APU ports: logged when a new value was applied or
// the value differs from the previous read.
static uint8_t g_spc_read_fresh[4];
// The -1 matches no byte, so the first access to each port is logged; that is why these are wider
// than 8 bits.
static int16_t g_spc_last_read[4] = {-1, -1, -1, -1};
static int16_t g_spc_last_write[4] = {-1, -1, -1, -1};
static uint8_t g_cpu_read_fresh[4];
static int16_t g_cpu_last_read[4] = {-1, -1, -1, -1};

void apu_event_spc_port_read(uint8_t port, uint8_t value) {
  port &= 3;
  // A polling loop that reads the same byte a thousand times leaves one record, yet a fresh apply
  // of that same byte makes the next read log again.
  if (g_spc_read_fresh[port] || g_spc_last_read[port] != value) event_append(5, event_frame(), port, value);
  g_spc_read_fresh[port] = 0;
  g_spc_last_read[port] = value;
}

bool apu_event_spc_port_read_quiet(uint8_t port, uint8_t value) {
  port &= 3;
  // Must stay the exact opposite of the logging test in apu_event_spc_port_read, or a caller that
  // skips quiet reads would lose records.
  return !g_spc_read_fresh[port] && g_spc_last_read[port] == value;
}

void apu_event_spc_port_write(uint8_t port, uint8_t value) {
  port &= 3;
  if (g_spc_last_write[port] != value) event_append(6, event_frame(), port, value);
  g_spc_last_write[port] = value;
  // Set even for a repeated value that logs nothing, so the CPU's next read of the port is logged.
  g_cpu_read_fresh[port] = 1;
}

void apu_event_cpu_port_read(uint8_t port, uint8_t value) {
  port &= 3;
  if (g_cpu_read_fresh[port] || g_cpu_last_read[port] != value) event_append(7, event_frame(), port, value);
  g_cpu_read_fresh[port] = 0;
  g_cpu_last_read[port] = value;
}

void apu_event_port_apply(uint8_t port, uint8_t value) {
  port &= 3;
  event_append(8, event_frame(), port, value);
  g_spc_read_fresh[port] = 1;
}

// ---- Statistics ------------------------------------------------------------------------

static ApuAudioStats g_stats;
static uint64_t g_last_report_ms;
static bool g_report_started;
static int g_report_mode = -1;  // -1 unread, 0 off, 1 stderr, 2 file
static FILE *g_report_file;

void apu_stats_set_context(uint8_t context) { g_context = context; }

void apu_stats_add_cycles(int source, uint64_t n) {
  if (source == 1) g_stats.cycles_frame += n;
  else g_stats.cycles_catch_up += n;
}

// ORVIK_AUDIO_STATS, read once: "0" (or nothing) is off, "1" standard
// error, any other text the file it names (a path too long is refused whole,
// with its line, and the statistics stay off).
static int g_report_named = -1;  // -1 unread, else the mode the value asks for
static char g_report_path[PLAT_PATH_CAP];

static int report_named(void) {
  if (g_report_named < 0) {
    const char *v = plat_env("ORVIK_AUDIO_STATS");
    if (!v || !*v || strcmp(v, "0") == 0) g_report_named = 0;
    else if (strcmp(v, "1") == 0) g_report_named = 1;
    else
      g_report_named = plat_dev_path_fits("[audio]", "ORVIK_AUDIO_STATS", v, strlen(v), sizeof g_report_path - 1,
                                          "no audio statistics are written")
                           ? 2
                           : 0;
    // Keeps an own copy, so the pointer apu_stats_file returns does not depend on the
    // environment's storage.
    snprintf(g_report_path, sizeof g_report_path, "%s", g_report_named == 2 ? v : "");
  }
  return g_report_named;
}

const char *apu_stats_file(void) { return report_named() == 2 ? g_report_path : nullptr; }

void apu_stats_say_refused(const char *path, const char *why) {
  fprintf(stderr, "[audio] cannot open the audio statistics file %s: %s (from ORVIK_AUDIO_STATS)\n", path, why);
}

static FILE *report_stream(void) {
  if (g_report_mode < 0) {
    // This mode is the one in effect and drops to 0 when opening fails; the named mode stays 2, so
    // apu_stats_file still gives the path.
    g_report_mode = report_named();
    if (g_report_mode == 2) {
      char why[PLAT_REASON_CAP];
      g_report_file =
          plat_fopen_output(g_report_path, "a", {"audio", "audio statistics file"},
                            PlatFileRule::output("ORVIK_AUDIO_STATS"), nullptr, why, sizeof why, PLAT_PIPE_READER);
      g_report_mode = g_report_file ? 2 : 0;
      if (!g_report_file) apu_stats_say_refused(g_report_path, why);
    }
  }
  if (g_report_mode == 1) return stderr;
  if (g_report_mode == 2) return g_report_file;
  return nullptr;
}

void apu_stats_sample(int16_t left, int16_t right, bool dropped, uint32_t occupancy) {
  if (dropped) {
    g_stats.dropped++;
    // Either channel beyond 256 in size counts: 257 is audible, 256 is not.
    if (left > 256 || left < -256 || right > 256 || right < -256) g_stats.dropped_audible++;
    // The open run's record may be bumped only while it is still in the ring. Record 10 survives
    // until the index passes 524,298; after that its slot belongs to another event, and a new run
    // is started.
    if (g_drop_run_open && g_event_index - g_drop_run_index <= kApuEventLogSize) {
      g_events[g_drop_run_index % kApuEventLogSize].value32++;
    } else {
      // Taken before the append, which advances the index; the record starts with a count of 1 for
      // this sample.
      g_drop_run_index = g_event_index;
      g_drop_run_open = true;
      event_append(2, 1, 0, 0);
      g_stats.drop_runs++;
    }
  } else {
    g_drop_run_open = false;
  }
  g_produced++;
  g_stats.produced++;
  if (g_context == 1) g_stats.produced_ctx1++;
  if (g_context == 2) g_stats.produced_ctx2++;
  g_stats.occupancy = occupancy;
  if (occupancy > g_stats.hiwater) g_stats.hiwater = occupancy;

  // Skips the clock call for every sample once reporting is known to be off.
  if (g_report_started && g_report_mode == 0) return;  // reporting is off for this run
  uint64_t now = tick_ms();
  if (g_report_started && now - g_last_report_ms < 1000) return;
  FILE *f = report_stream();
  g_last_report_ms = now;
  if (!f) {
    g_report_started = true;
    return;
  }
  if (!g_report_started) {
    fprintf(f,
            "# ms produced consumed dropped dropped_audible drop_runs underflows consume_calls "
            "occupancy hiwater prod_cpu prod_audio\n");
  }
  g_report_started = true;
  fprintf(f, "%llu %llu %llu %llu %llu %llu %llu %llu %u %u %llu %llu\n", (unsigned long long)now,
          (unsigned long long)g_stats.produced, (unsigned long long)g_stats.consumed,
          (unsigned long long)g_stats.dropped, (unsigned long long)g_stats.dropped_audible,
          (unsigned long long)g_stats.drop_runs, (unsigned long long)g_stats.underflows,
          (unsigned long long)g_stats.consume_calls, occupancy, g_stats.hiwater,
          (unsigned long long)g_stats.produced_ctx1, (unsigned long long)g_stats.produced_ctx2);
  fflush(f);
  // Checks the named file only, never standard error; a failed check turns reporting off until the
  // next apu_stats_reset.
  if (f == g_report_file && !plat_stream_check(&g_report_file, "audio", "audio statistics file", g_report_path))
    g_report_mode = 0;
}

void apu_stats_underflow(uint32_t fill) {
  g_stats.underflows++;
  g_stats.occupancy = fill;
}

void apu_stats_consume(uint32_t frames, uint32_t remaining) {
  // A consume splits drop runs just as a DSP write does.
  g_drop_run_open = false;
  g_stats.consume_calls++;
  g_stats.consumed += frames;
  g_stats.occupancy = remaining;
  event_append(3, remaining, 0, 0);
}

void apu_stats_get(ApuAudioStats *out) { *out = g_stats; }

// Forgets the cached ORVIK_AUDIO_STATS choice and counters (tests, restart).
void apu_stats_reset(void) {
  memset(&g_stats, 0, sizeof(g_stats));
  if (g_report_file) fclose(g_report_file);
  g_report_file = nullptr;
  g_report_mode = -1;
  g_report_named = -1;
  // The next sample opens the destination again and repeats the heading line, which an appended
  // file then holds twice.
  g_report_started = false;
  g_last_report_ms = 0;
  g_drop_run_open = false;
}
