// APU core: sound RAM and I/O map of the SPC700, the boot ROM, the three
// timers, the CPU-to-APU port queue and the cycle stepper.
#include "runtime/apu/apu.h"
#include "runtime/apu/dsp_runs.h"
#include "runtime/apu/msu1.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The boot program (IPL) the chip runs after reset. It clears the zero page,
// announces itself with $AA/$BB on ports 0/1, waits for $CC on port 0 and
// then receives blocks: ports 2/3 give the destination, port 1 the data byte
// and port 0 a running index that the program echoes back. A command with
// port 1 = 0 jumps to the address given in ports 2/3.
const uint8_t kApuBootRom[64] = {
    0xCD, 0xEF,        // FFC0 mov x,#$EF
    0xBD,              // FFC2 mov sp,x
    0xE8, 0x00,        // FFC3 mov a,#$00
    0xC6,              // FFC5 mov (x),a        ; clear $01-$EF
    0x1D,              // FFC6 dec x
    0xD0, 0xFC,        // FFC7 bne $FFC5
    0x8F, 0xAA, 0xF4,  // FFC9 mov $F4,#$AA     ; ready signature
    0x8F, 0xBB, 0xF5,  // FFCC mov $F5,#$BB
    0x78, 0xCC, 0xF4,  // FFCF cmp $F4,#$CC     ; wait for the CPU's kick
    0xD0, 0xFB,        // FFD2 bne $FFCF
    0x2F, 0x19,        // FFD4 bra $FFEF
    0xEB, 0xF4,        // FFD6 mov y,$F4        ; wait for index 0
    0xD0, 0xFC,        // FFD8 bne $FFD6
    0x7E, 0xF4,        // FFDA cmp y,$F4        ; next byte arrived?
    0xD0, 0x0B,        // FFDC bne $FFE9
    0xE4, 0xF5,        // FFDE mov a,$F5
    0xCB, 0xF4,        // FFE0 mov $F4,y        ; echo the index
    0xD7, 0x00,        // FFE2 mov [$00]+y,a    ; store the byte
    0xFC,              // FFE4 inc y
    0xD0, 0xF3,        // FFE5 bne $FFDA
    0xAB, 0x01,        // FFE7 inc $01          ; next 256-byte page
    0x10, 0xEF,        // FFE9 bpl $FFDA
    0x7E, 0xF4,        // FFEB cmp y,$F4        ; index jumped ahead: new command
    0x10, 0xEB,        // FFED bpl $FFDA
    0xBA, 0xF6,        // FFEF movw ya,$F6      ; destination / entry address
    0xDA, 0x00,        // FFF1 movw $00,ya
    0xBA, 0xF4,        // FFF3 movw ya,$F4
    0xC4, 0xF4,        // FFF5 mov $F4,a        ; echo the command
    0xDD,              // FFF7 mov a,y
    0x5D,              // FFF8 mov x,a
    0xD0, 0xDB,        // FFF9 bne $FFD6        ; port 1 non-zero: transfer
    0x1F, 0x00, 0x00,  // FFFB jmp [$0000+x]    ; port 1 zero: run
    0xC0, 0xFF,        // FFFE reset vector
};

static Apu *g_apu_current;

void apu_set_current(Apu *apu) { g_apu_current = apu; }
Apu *apu_current(void) { return g_apu_current; }

Apu *apu_new(void) {
  Apu *apu = (Apu *)calloc(1, sizeof(Apu));
  if (!apu) return nullptr;
  apu->spc = spc_new(apu);
  apu->dsp = dsp_new(apu->ram);
  if (!apu->spc || !apu->dsp) {
    apu_free(apu);
    return nullptr;
  }
  return apu;
}

void apu_free(Apu *apu) {
  if (!apu) return;
  if (g_apu_current == apu) g_apu_current = nullptr;
  spc_free(apu->spc);
  dsp_free(apu->dsp);
  free(apu);
}

void apu_reset(Apu *apu) {
  apu->boot_rom_visible = 1;
  memset(apu->ram, 0, sizeof(apu->ram));
  spc_reset(apu->spc);
  dsp_reset(apu->dsp);
  apu->dsp_addr = 0;
  apu->sample_phase = 0;
  memset(apu->in_ports, 0, 4);
  memset(apu->out_ports, 0, 4);
  memset(apu->aux, 0, 2);
  memset(apu->timer, 0, sizeof(apu->timer));
  memset(apu->timer_phase, 0, sizeof(apu->timer_phase));
  apu->cycles_left = 7;
  apu_timing_from_state(apu, false, 0);
  apu->port_wait.len = 0;
}

void apu_port_set(Apu *apu, uint8_t port, uint8_t value) {
  apu->in_ports[port & 3] = value;
  apu_event_port_apply(port & 3, value);
}

void apu_anchor(Apu *apu, uint64_t cpu_time) {
  if (apu->anchored) return;
  apu->anchor_cpu = cpu_time;
  apu->anchor_apu = apu->clock;
  apu->last_queued_cpu = cpu_time;
  apu->anchored = 1;
}

void apu_timing_from_state(Apu *apu, bool tied, uint64_t cpu_time) {
  memset(apu->queue, 0, sizeof(apu->queue));
  apu->queue_read = apu->queue_write = 0;
  // The sample phase counts every cycle from reset, as the clock does.
  apu->clock = apu->sample_phase;
  apu->last_due = apu->clock;
  apu->anchor_cpu = apu->anchor_apu = apu->last_queued_cpu = 0;
  apu->anchored = 0;
  if (tied) apu_anchor(apu, cpu_time);
}

bool apu_port_queue(Apu *apu, uint8_t port, uint8_t value, uint64_t cpu_time) {
  if (apu->queue_write - apu->queue_read >= kApuQueueSize) return false;
  if (!apu->anchored || cpu_time < apu->last_queued_cpu) {
    apu->anchor_cpu = cpu_time;
    apu->anchor_apu = apu->clock;
    apu->anchored = 1;
  }
  uint64_t due = cpu_time - apu->anchor_cpu + apu->anchor_apu;
  if (cpu_time < apu->anchor_cpu || due < apu->clock) {
    apu->anchor_cpu = cpu_time;
    apu->anchor_apu = apu->clock;
    due = apu->clock;
  }
  if (due < apu->last_due) due = apu->last_due;
  ApuQueueEntry &e = apu->queue[apu->queue_write % kApuQueueSize];
  e.due = due;
  e.port = port & 3;
  e.value = value;
  apu->queue_write++;
  apu->last_queued_cpu = cpu_time;
  apu->last_due = due;
  return true;
}

// Timer periods in APU cycles: 128 for timers 0 and 1, 16 for timer 2.
static const uint8_t kTimerPeriod[3] = {128, 128, 16};

// The queue must not be empty.
static inline void apply_oldest(Apu *apu) {
  const ApuQueueEntry &e = apu->queue[apu->queue_read % kApuQueueSize];
  apu->in_ports[e.port] = e.value;
  apu_event_port_apply(e.port, e.value);
  apu->queue_read++;
}

static inline void apply_due_writes(Apu *apu) {
  while (apu->queue_read != apu->queue_write && apu->queue[apu->queue_read % kApuQueueSize].due <= apu->clock)
    apply_oldest(apu);
}

void apu_queue_apply_oldest(Apu *apu) {
  if (apu->queue_read != apu->queue_write) apply_oldest(apu);
}

// One APU cycle. The timers are not ticked here: they are a function of the
// cycle count and are brought forward when read (apu_timers_sync).
void apu_step(Apu *apu) {
  if (apu->queue_read != apu->queue_write) apply_due_writes(apu);
  if (apu->cycles_left) {
    apu->cycles_left--;
  } else {
    spc_pc_counts[apu->spc->pc]++;
    apu->cycles_left = (uint8_t)(spc_step(apu->spc) - 1);
  }
  if ((apu->sample_phase & 31) == 0) dsp_generate_sample(apu->dsp);
  apu->sample_phase++;
  apu->clock++;
}

// Advances timer i by k cycles at once, ticking exactly where k single
// steps would (countdown at 0 at the start of a step: tick, reload).
static const uint8_t kTimerShift[3] = {7, 7, 4};  // log2 of the period

static void timer_advance(ApuTimer *t, int i, uint32_t k) {
  if (t->countdown >= k) {
    t->countdown = (uint8_t)(t->countdown - k);
    return;
  }
  uint32_t period = kTimerPeriod[i];
  uint32_t after_first = k - 1 - t->countdown;  // steps after the first tick
  uint32_t ticks = 1 + (after_first >> kTimerShift[i]);
  t->countdown = (uint8_t)(period - 1 - (after_first & (period - 1)));
  if (!t->enabled) return;
  // The stage counter meets the target after `first` ticks, then every
  // `span` ticks (a target of 0 means 256).
  uint32_t first = ((uint32_t)(t->target - t->stage - 1) & 255) + 1;
  if (ticks < first) {
    t->stage = (uint8_t)(t->stage + ticks);
  } else {
    uint32_t span = t->target ? t->target : 256;
    uint32_t rest = ticks - first;
    t->output = (uint8_t)((t->output + 1 + rest / span) & 15);
    t->stage = (uint8_t)(rest % span);
  }
}

// The timers are brought up to the APU clock only when something looks at
// them (the SPC700's timer registers, a save state, apu_timers_sync).
static inline void timer_sync(Apu *apu, int i) {
  uint32_t k = apu->sample_phase - apu->timer_phase[i];
  if (k) timer_advance(&apu->timer[i], i, k);
  apu->timer_phase[i] = apu->sample_phase;
}

void apu_timers_sync(Apu *apu) {
  for (int i = 0; i < 3; i++) timer_sync(apu, i);
}

// Moves the APU m steps on, making the samples that fall on them.
static inline void advance_steps(Apu *apu, uint64_t m) {
  // Samples fall on the steps whose phase has its low five bits clear.
  uint32_t first = (32 - (apu->sample_phase & 31)) & 31;
  if (first < m) dsp_generate_samples(apu->dsp, (uint32_t)((m - first + 31) / 32));
  apu->sample_phase += (uint32_t)m;
  apu->clock += m;
}

// Steps from now through the next sample's step.
static inline uint64_t steps_through_sample(const Apu *apu) { return ((32 - (apu->sample_phase & 31)) & 31) + 1; }

// A sound program waiting for a timer reads 0 on every pass until the timer's
// counter turns non-zero. Those passes are taken as one run of whole passes,
// ending before the read that sees the counter, the next due port write and
// the end of the stepping (and the next sample while echo writes could reach
// the loop). Returns the steps taken, 0 when PC holds no such loop.
static uint64_t timer_wait_run(Apu *apu, uint64_t n, bool queue_busy) {
  uint8_t pass = 0;
  const int i = spc_timer_wait_loop(apu->spc, &pass);
  if (i < 0) return 0;
  timer_sync(apu, i);
  const ApuTimer *t = &apu->timer[i];
  if (t->output) return 0;  // the next read leaves the loop
  uint64_t bound = n;
  if (queue_busy) {
    uint64_t gap = apu->queue[apu->queue_read % kApuQueueSize].due - apu->clock;
    if (gap < bound) bound = gap;
  }
  if (dsp_echo_may_write(apu->dsp, apu->spc->pc, 4)) {
    uint64_t through = steps_through_sample(apu);
    if (through < bound) bound = through;
  }
  uint64_t passes = bound / pass;
  if (t->enabled) {
    // A read k steps from now sees a count once k reaches the tick on which
    // the stage meets the target (a target of 0 means 256).
    uint64_t ticks = ((uint32_t)(t->target - t->stage - 1) & 255) + 1;
    uint64_t turn = (uint64_t)t->countdown + 1 + (ticks - 1) * kTimerPeriod[i];
    uint64_t zero_passes = (turn + pass - 1) / pass;
    if (zero_passes < passes) passes = zero_passes;
  }
  if (!passes) return 0;
  spc_timer_wait_passes(apu->spc, passes);
  const uint64_t m = passes * pass;
  advance_steps(apu, m);
  return m;
}

// A sound program polling a CPU port for a value the main CPU has not
// written yet (spc_port_wait_find) reads the same byte on every pass until
// the next queued write falls due: the loop's instructions that start before
// that write, the end of the stepping (and the next sample while echo writes
// could reach the loop) are taken as one run. Only when the read logs no
// event: the first read of a freshly applied value is stepped as usual.
// Returns the steps taken, 0 when PC holds no such loop or it would leave.
static uint64_t port_wait_run(Apu *apu, uint64_t n, bool queue_busy) {
  SpcPortWait &w = apu->port_wait;
  if (!spc_port_wait_find(apu->spc, &w)) return 0;
  const uint8_t value = apu->in_ports[w.port];
  if (!apu_event_spc_port_read_quiet(w.port, value)) return 0;
  uint64_t bound = n;
  if (queue_busy) {
    uint64_t gap = apu->queue[apu->queue_read % kApuQueueSize].due - apu->clock;
    if (gap < bound) bound = gap;
  }
  if (dsp_echo_may_write(apu->dsp, w.start, w.len)) {
    uint64_t through = steps_through_sample(apu);
    if (through < bound) bound = through;
  }
  if (apu->cycles_left >= bound) return 0;
  const uint64_t end = spc_port_wait_run(apu->spc, &w, value, apu->cycles_left, bound);
  if (!end) return 0;
  apu->cycles_left = (uint8_t)(end - bound);
  advance_steps(apu, bound);
  return bound;
}

// Opcodes a port-wait loop has at any of its instructions.
static inline bool port_wait_opcode(uint8_t op) {
  switch (op) {
    case 0x78:
    case 0xE4:
    case 0xF8:
    case 0xEB:
    case 0x64:
    case 0x3E:
    case 0x7E:
    case 0x68:
    case 0xD0:
    case 0xF0: return true;
    default: return false;
  }
}

// Batched stepping: from one instruction start to the next nothing but the
// samples, the timers and due port writes happen, so each such stretch is
// taken as one block (cut where a queued write falls due).
void apu_step_many(Apu *apu, uint64_t n) {
  // The instruction in flight lasts through all n steps and no port write is
  // queued: only the steps themselves happen (the loop below would find no
  // instruction start to look at and take the same stretch).
  if (apu->cycles_left >= n && apu->queue_read == apu->queue_write) {
    apu->cycles_left = (uint8_t)(apu->cycles_left - n);
    advance_steps(apu, n);
    return;
  }
  while (n) {
    bool queue_busy = apu->queue_read != apu->queue_write;
    if (queue_busy) {
      apply_due_writes(apu);
      queue_busy = apu->queue_read != apu->queue_write;
    }
    // The first byte of the instruction about to start (0 when none starts
    // or PC lies in the I/O page, where reads have effects): the idle-loop
    // checks below look further only for the opcodes such loops begin with.
    uint8_t pc_op = 0;  // the same while an instruction is still in flight
    if (!apu->spc->halted && (apu->spc->pc & 0xFFF0) != 0x00F0) pc_op = spc_bus_read(apu, apu->spc->pc);
    const uint8_t next_op = apu->cycles_left == 0 ? pc_op : 0;
    if (next_op == 0xE4 || next_op == 0xF8 || next_op == 0xEB) {  // MOV A/X/Y,dp
      const uint64_t waited = timer_wait_run(apu, n, queue_busy);
      if (waited) {
        n -= waited;
        continue;
      }
    }
    if (port_wait_opcode(pc_op)) {
      const uint64_t waited = port_wait_run(apu, n, queue_busy);
      if (waited) {
        n -= waited;
        continue;
      }
    }
    // Steps from this one until the next instruction starts.
    uint64_t m;
    bool halted = apu->cycles_left == 0 && apu->spc->halted;
    uint8_t idle = 0;  // cycles of each pass of an idle loop taken as a run
    if (halted) {
      m = n;  // a halted core idles one cycle per step: take them together
    } else if (apu->cycles_left == 0) {
      if (next_op == 0x2F) idle = spc_idle_loop_cycles(apu->spc);  // BRA
      if (idle) {
        m = n;
      } else {
        // Instructions that end before the next sample step, queued write
        // and the end of the stepping run back to back; the one that reaches
        // past them is taken below like a single step.
        uint64_t budget = (32 - (apu->sample_phase & 31)) & 31;
        if (n < budget) budget = n;
        if (queue_busy) {
          uint64_t gap = apu->queue[apu->queue_read % kApuQueueSize].due - apu->clock;
          if (gap < budget) budget = gap;
        }
        if (budget) {
          uint32_t advanced = 0;
          m = spc_run(apu->spc, (uint32_t)budget, &advanced);
          n -= advanced;
          if (!m) continue;
        } else {
          spc_pc_counts[apu->spc->pc]++;
          m = spc_step(apu->spc);
        }
      }
    } else {
      m = apu->cycles_left;
    }
    uint64_t remaining = m;
    if (n < m) m = n;
    if (queue_busy) {
      uint64_t gap = apu->queue[apu->queue_read % kApuQueueSize].due - apu->clock;
      if (gap < m) m = gap;
    }
    if (halted) {
      spc_pc_counts[apu->spc->pc] += m;
      remaining = m;
    }
    if (idle) {
      // The loop's passes start every `idle` steps. When an echo write may
      // land on the loop's own bytes, the run ends with the next sample
      // (passes starting up to and on its step see the old bytes) and the
      // loop is looked at again.
      if (dsp_echo_may_write(apu->dsp, apu->spc->pc, 2)) {
        uint64_t through = steps_through_sample(apu);
        if (through < m) m = through;
      }
      uint64_t passes = (m + idle - 1) / idle;
      spc_pc_counts[apu->spc->pc] += passes;
      apu->spc->cycles = idle;
      remaining = passes * idle;
    }
    apu->cycles_left = (uint8_t)(remaining - m);
    advance_steps(apu, m);
    n -= m;
  }
}

bool apu_run_until(Apu *apu, uint64_t cpu_time, uint64_t max_steps) {
  msu1_prefetch();  // the main thread's regular chance to top up the track ring
  if (!apu->anchored || cpu_time < apu->anchor_cpu) return true;
  uint64_t target = cpu_time - apu->anchor_cpu + apu->anchor_apu;
  if (target < apu->last_due) target = apu->last_due;
  uint64_t steps = 0;
  for (;;) {
    bool pending = apu->queue_read != apu->queue_write && apu->queue[apu->queue_read % kApuQueueSize].due <= target;
    if (!pending && apu->clock >= target) return true;
    if (steps >= max_steps) return false;
    uint64_t want = apu->clock < target ? target - apu->clock : 1;
    if (want > max_steps - steps) want = max_steps - steps;
    apu_step_many(apu, want);
    steps += want;
  }
}

// ---- SPC700 memory map -------------------------------------------------------------

uint8_t spc_io_read(Apu *apu, uint16_t addr) {
  switch (addr) {
    case 0xF2: return apu->dsp_addr;                             // $F2 DSPADDR
    case 0xF3: return dsp_read(apu->dsp, apu->dsp_addr & 0x7F);  // $F3 DSPDATA
    case 0xF4:
    case 0xF5:
    case 0xF6:
    case 0xF7: {  // $F4-$F7 CPUIO
      uint8_t v = apu->in_ports[addr & 3];
      apu_event_spc_port_read(addr & 3, v);
      return v;
    }
    case 0xF8:
    case 0xF9: return apu->aux[addr - 0xF8];  // $F8/$F9 AUXIO
    case 0xFD:
    case 0xFE:
    case 0xFF: {  // $FD-$FF T0OUT-T2OUT
      timer_sync(apu, addr - 0xFD);
      ApuTimer *t = &apu->timer[addr - 0xFD];
      uint8_t v = t->output;
      t->output = 0;
      return v;
    }
    default: return 0;  // $F0 TEST, $F1 CONTROL, $FA-$FC timer targets
  }
}

void spc_io_write(Apu *apu, uint16_t addr, uint8_t value) {
  switch (addr) {
    case 0xF1: {  // $F1 CONTROL
      apu_timers_sync(apu);
      for (int i = 0; i < 3; i++) {
        ApuTimer *t = &apu->timer[i];
        uint8_t bit = (value >> i) & 1;
        if (t->enabled) {
          t->enabled = bit;
        } else if (bit) {
          t->stage = 0;
          t->output = 0;
          t->enabled = 1;
        }
      }
      if (value & 0x10) apu->in_ports[0] = apu->in_ports[1] = 0;
      if (value & 0x20) apu->in_ports[2] = apu->in_ports[3] = 0;
      apu->boot_rom_visible = value >> 7;
      break;
    }
    case 0xF2: apu->dsp_addr = value; break;  // $F2 DSPADDR
    case 0xF3:                                // $F3 DSPDATA
      if (!(apu->dsp_addr & 0x80)) dsp_write(apu->dsp, apu->dsp_addr, value);
      break;
    case 0xF4:
    case 0xF5:
    case 0xF6:
    case 0xF7:  // $F4-$F7 CPUIO
      apu->out_ports[addr & 3] = value;
      apu_event_spc_port_write(addr & 3, value);
      break;
    case 0xF8:
    case 0xF9: apu->aux[addr - 0xF8] = value; break;  // $F8/$F9 AUXIO
    case 0xFA:
    case 0xFB:
    case 0xFC:  // $FA-$FC T0TARGET-T2TARGET
      timer_sync(apu, addr - 0xFA);
      apu->timer[addr - 0xFA].target = value;
      break;
    default: break;  // $F0 TEST, $FD-$FF counters: the RAM store only
  }
}

// ---- Save state ------------------------------------------------------------------

void apu_serialize(Apu *apu, ApuVisitFn visit, void *ctx) {
  apu_timers_sync(apu);
  visit(ctx, apu->ram, sizeof(apu->ram));
  uint8_t t[kApuStateSize - 65536] = {};
  t[0] = apu->boot_rom_visible;
  t[1] = apu->dsp_addr;
  t[2] = apu->reserved[0];
  t[3] = apu->reserved[1];
  for (int i = 0; i < 4; i++) t[4 + i] = (uint8_t)(apu->sample_phase >> (8 * i));
  memcpy(t + 8, apu->in_ports, 4);
  memcpy(t + 12, apu->aux, 2);
  memcpy(t + 14, apu->out_ports, 4);
  for (int i = 0; i < 3; i++) {
    const ApuTimer &tm = apu->timer[i];
    uint8_t *p = t + 18 + 5 * i;
    p[0] = tm.countdown;
    p[1] = tm.stage;
    p[2] = tm.target;
    p[3] = tm.output;
    p[4] = tm.enabled;
  }
  t[33] = apu->cycles_left;
  visit(ctx, t, sizeof(t));
  apu->boot_rom_visible = t[0];
  apu->dsp_addr = t[1];
  apu->reserved[0] = t[2];
  apu->reserved[1] = t[3];
  apu->sample_phase = (uint32_t)t[4] | (uint32_t)t[5] << 8 | (uint32_t)t[6] << 16 | (uint32_t)t[7] << 24;
  memcpy(apu->in_ports, t + 8, 4);
  memcpy(apu->aux, t + 12, 2);
  memcpy(apu->out_ports, t + 14, 4);
  for (int i = 0; i < 3; i++) {
    ApuTimer &tm = apu->timer[i];
    const uint8_t *p = t + 18 + 5 * i;
    tm.countdown = p[0];
    tm.stage = p[1];
    tm.target = p[2];
    tm.output = p[3];
    tm.enabled = p[4];
  }
  apu->cycles_left = t[33];
  for (int i = 0; i < 3; i++) apu->timer_phase[i] = apu->sample_phase;
  dsp_serialize(apu->dsp, visit, ctx);
  spc_serialize(apu->spc, visit, ctx);
}

bool apu_state_check(const Apu *apu, char *msg, size_t cap) {
  if (apu->boot_rom_visible > 1) {
    snprintf(msg, cap, "APU boot ROM flag out of range (%u)", apu->boot_rom_visible);
    return false;
  }
  for (int i = 0; i < 3; i++) {
    const ApuTimer &t = apu->timer[i];
    if (t.countdown >= kTimerPeriod[i] || t.output > 15 || t.enabled > 1) {
      snprintf(msg, cap, "APU timer %d out of range (countdown %u, output %u, enabled %u)", i, t.countdown, t.output,
               t.enabled);
      return false;
    }
  }
  const Spc *s = apu->spc;
  const uint8_t flags[9] = {s->c, s->z, s->v, s->n, s->i, s->h, s->p, s->b, s->halted};
  for (uint8_t f : flags) {
    if (f > 1) {
      snprintf(msg, cap, "SPC700 flag out of range (%u)", f);
      return false;
    }
  }
  return dsp_state_check(apu->dsp, msg, cap);
}
