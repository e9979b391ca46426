// The APU: SPC700 with 64 KB of sound RAM, the 64-byte boot ROM, three
// timers, four ports each way and the S-DSP; plus its synchronisation with
// the main CPU (time-stamped port queue, catch-up, debt, echo-waiting port
// writes), the audio output resampler, statistics and event log.
//
// The APU clock: 17,088 APU cycles per emulated frame, one S-DSP sample every
// 32 cycles. Every entry point expects the emulation mutex to be held unless
// its comment says it takes the mutex itself.
//
// Wiring by the machine: apu_new + apu_reset, apu_set_current (the entry
// points without an Apu argument use it), apu_set_host_hooks (its apu_debt,
// its debt payment and the netplay query). Paying a debt of n cycles is
// apu_step_many(apu, n): the same as n apu_step calls, much cheaper.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/apu/dsp.h"
#include "runtime/apu/spc700.h"

struct CpuState;

constexpr uint32_t kApuQueueSize = 1024;
constexpr size_t kApuStateSize = 65576;
constexpr uint32_t kApuCyclesPerFrame = 17088;
constexpr uint32_t kMasterCyclesPerFrame = 357368;

struct ApuTimer {
  uint8_t countdown;  // prescaler countdown
  uint8_t stage;      // stage count (8 bits)
  uint8_t target;
  uint8_t output;  // 4 bits
  uint8_t enabled;
};

struct ApuQueueEntry {
  uint64_t due;  // APU cycle at which the value reaches the port
  uint8_t port;
  uint8_t value;
};

struct Apu {
  Spc *spc;
  Dsp *dsp;
  uint8_t ram[65536];
  uint8_t boot_rom_visible;
  uint8_t dsp_addr;
  uint8_t reserved[2];
  uint32_t sample_phase;
  uint8_t in_ports[4];      // CPU-to-APU: what the SPC700 reads at $F4-$F7
  uint8_t aux[2];           // $F8, $F9
  uint8_t out_ports[4];     // APU-to-CPU: what the CPU reads at $2140-$2143
  ApuTimer timer[3];        // each current up to its timer_phase (apu_timers_sync)
  uint32_t timer_phase[3];  // the sample phase each timer was last brought to
  uint8_t cycles_left;
  ApuQueueEntry queue[kApuQueueSize];
  uint32_t queue_read, queue_write;
  uint64_t clock;
  uint64_t anchor_cpu, anchor_apu, last_queued_cpu, last_due;
  uint8_t anchored;
  SpcPortWait port_wait;  // the port-wait loop the SPC700 was last found in
};

// The 64-byte boot program at $FFC0-$FFFF.
extern const uint8_t kApuBootRom[64];

// ---- Core (one record per machine) -----------------------------------------
Apu *apu_new(void);
void apu_free(Apu *apu);
void apu_reset(Apu *apu);
// The APU the argument-less entry points below work on (set by the machine).
void apu_set_current(Apu *apu);
// After a save-state load: false, with a message, when a field of the APU
// block, the SPC700 block or the S-DSP block lies outside its range.
bool apu_state_check(const Apu *apu, char *msg, size_t cap);
Apu *apu_current(void);

void apu_port_set(Apu *apu, uint8_t port, uint8_t value);
// The APU-to-CPU port byte the CPU sees at $2140 + port (port 0-3).
inline uint8_t apu_cpu_port_read(Apu *apu, uint8_t port) { return apu->out_ports[port & 3]; }
// Ties the APU's clock to the CPU's time line at cpu_time (APU cycles on
// that line), as the first queued write does; nothing when already tied.
void apu_anchor(Apu *apu, uint64_t cpu_time);
// Sets the timing fields a save state does not hold (the queue and its
// indices, the clock, the tie to the CPU's time line) from what the APU
// holds alone, so that they never depend on the run before: the queue is
// empty, the clock restarts at the sample phase, and the APU is tied to the
// CPU's line at cpu_time when `tied`, else untied until the next queued write
// ties it (as after a reset).
void apu_timing_from_state(Apu *apu, bool tied, uint64_t cpu_time);
// Applies the oldest queued write at once, whatever its due cycle.
void apu_queue_apply_oldest(Apu *apu);
// Queues a CPU-to-APU write due at the APU cycle matching cpu_time (APU
// cycles on the CPU's time line); false with nothing changed when full.
bool apu_port_queue(Apu *apu, uint8_t port, uint8_t value, uint64_t cpu_time);
void apu_step(Apu *apu);
// Exactly n apu_step calls, with the idle cycles between events batched.
void apu_step_many(Apu *apu, uint64_t n);
// Steps until the anchored CPU time line reaches cpu_time; false when
// max_steps did not suffice.
bool apu_run_until(Apu *apu, uint64_t cpu_time, uint64_t max_steps);
// Brings the timer fields up to the APU clock (batched stepping leaves
// them behind until the SPC700 or a save state looks at them).
void apu_timers_sync(Apu *apu);
// Save state: the APU block, the S-DSP block, then the SPC700 block.
void apu_serialize(Apu *apu, ApuVisitFn visit, void *ctx);

// The SPC700's memory map: RAM, the I/O page $00F0-$00FF and the boot ROM
// over $FFC0-$FFFF while visible. Every write also lands in RAM. The two
// accessors are forced inline: the SPC700 makes several accesses per
// instruction.
uint8_t spc_io_read(Apu *apu, uint16_t addr);
void spc_io_write(Apu *apu, uint16_t addr, uint8_t value);
[[gnu::always_inline]] inline uint8_t spc_bus_read(Apu *apu, uint16_t addr) {
  if ((addr & 0xFFF0) == 0x00F0) return spc_io_read(apu, addr);
  if (addr >= 0xFFC0 && apu->boot_rom_visible) return kApuBootRom[addr - 0xFFC0];
  return apu->ram[addr];
}
[[gnu::always_inline]] inline void spc_bus_write(Apu *apu, uint16_t addr, uint8_t value) {
  apu->ram[addr] = value;
  if ((addr & 0xFFF0) == 0x00F0) spc_io_write(apu, addr, value);
}

// ---- What the APU needs from the machine -------------------------------------
struct ApuHostHooks {
  double *debt;                 // the machine's apu_debt (APU cycles owed)
  void (*sync_debt)(void);      // machine_apu_sync_debt on the current machine
  int (*netplay_active)(void);  // 1 while online play runs (may be null)
};
void apu_set_host_hooks(const ApuHostHooks *hooks);

// ---- Synchronisation with the CPU ---------------------------------------------
// CPU time line in APU cycles: frame x 17,088 + floor(min(E, 357,368) x
// 17,088 / 357,368) with E the master cycles elapsed in the frame.
uint64_t apu_cpu_time(int32_t frame, uint64_t elapsed_master);
// The same for the running CPU (frame counter, frame clock, g_cpu).
uint64_t apu_cpu_time_now(void);

typedef void (*ApuPortObserver)(uint8_t port, uint8_t value);
typedef void (*ApuPortObserverWide)(uint8_t port, uint16_t value, uint8_t wide);
void apu_set_port_observer(ApuPortObserver fn);
void apu_set_port_observer_wide(ApuPortObserverWide fn);
// The host's own state behind the observers (the back-pressure give-up):
// `fn` forgets it; apu_port_observers_reset calls it (machine reset, with
// the mutex held).
void apu_set_port_observer_reset(void (*fn)(void));
void apu_port_observers_reset(void);

// CPU write to $2140-$217F (port = address & 3). Takes the mutex itself;
// the narrow observer runs before it. Inside a frame a full queue is waited
// for while its oldest write is due within a frame's sound cycles; one due
// later is applied at once (one line each for the first ten).
void apu_port_write(uint16_t address, uint8_t value);
// Oldest queued writes a full queue applied ahead of their due cycle.
uint32_t apu_port_queue_overruns(void);
// Brings the APU up to the CPU before a port read (caller holds the mutex).
void apu_catch_up(void);
// Adds the APU time owed for port accesses outside a frame to the debt.
void apu_touch(void);
// Clears the touch bookkeeping (machine reset): previous access count 0 and
// last-touch cycle = the CPU's master cycle.
void apu_touch_reset(void);
// Master cycle of the last touch (the interpreter floor and snapshots use it).
extern uint64_t apu_last_touch_cycle;
// The APU-port access count at the last touch; snapshots carry it with the
// last-touch cycle and put both back on load.
uint64_t apu_touch_prev_accesses(void);
void apu_touch_restore(uint64_t prev_accesses, uint64_t last_cycle);
// Port write that waits for the sound program's echo; always true. Takes
// the mutex itself; both observers run before it.
bool apu_port_write_sync(CpuState *cpu, uint16_t address, uint16_t value, uint8_t wide);
// Echo waits that timed out and were acknowledged on the program's behalf.
uint32_t apu_echo_timeouts(void);
// Prints the count of faked echoes once (also run at process exit).
void apu_report_echo_timeouts(void);

// ---- Audio output ---------------------------------------------------------
void audio_set_output_rate(double rate);
double audio_output_rate(void);
// Fills frames stereo frames (interleaved L, R) at the output rate. Takes
// the mutex itself; allocates nothing and reads no files.
void audio_pull(int16_t *buffer, int frames);
// Restarts the resampler and the statistics (process start, tests).
void audio_output_reset(void);
// Ends an underflow's blend-back (machine reset). The output rate, the
// resampler's position and the statistics live on. Caller holds the mutex.
void audio_output_recovery_reset(void);

// ---- Statistics --------------------------------------------------------------
struct ApuAudioStats {
  uint64_t produced, consumed, dropped, dropped_audible, drop_runs, underflows, consume_calls;
  uint32_t occupancy, hiwater;
  uint64_t produced_ctx1, produced_ctx2;
  uint64_t cycles_frame, cycles_catch_up;
};
void apu_stats_set_context(uint8_t context);
void apu_stats_add_cycles(int source, uint64_t n);
void apu_stats_sample(int16_t left, int16_t right, bool dropped, uint32_t occupancy);
void apu_stats_underflow(uint32_t fill);
void apu_stats_consume(uint32_t frames, uint32_t remaining);
void apu_stats_get(ApuAudioStats *out);
// Clears the counters and forgets the cached report destination.
void apu_stats_reset(void);
// The file ORVIK_AUDIO_STATS names, as the statistics open it (read once,
// its line said then); null when none ("0", "1", unset, a path too long).
const char *apu_stats_file(void);
// The statistics' line when their file is not opened at `path`, for `why`.
void apu_stats_say_refused(const char *path, const char *why);
uint64_t tick_ms(void);

// ---- Event log (2^19 records in memory) ------------------------------------------
struct ApuEvent {
  uint64_t produced;  // produced-sample count at the time
  uint32_t value32;
  uint8_t kind;  // 1 DSP write .. 8 port apply
  uint8_t reg;   // port or register
  uint8_t value;
  uint8_t context;
};
constexpr uint32_t kApuEventLogSize = 1u << 19;
void apu_event_dsp_write(uint8_t reg, uint8_t value);
void apu_event_spc_port_read(uint8_t port, uint8_t value);
void apu_event_spc_port_write(uint8_t port, uint8_t value);
// True when an SPC700 read of `value` from `port` would log nothing and
// leave the log's bookkeeping as it is (no value applied since the last
// read, which saw the same value).
bool apu_event_spc_port_read_quiet(uint8_t port, uint8_t value);
void apu_event_cpu_port_read(uint8_t port, uint8_t value);
void apu_event_port_apply(uint8_t port, uint8_t value);
// Records written so far (free-running) and one record by its index.
uint64_t apu_event_count(void);
ApuEvent apu_event_at(uint64_t index);
