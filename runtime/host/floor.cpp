#include "runtime/host/floor.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "runtime/core/bus.h"
#include "runtime/core/dispatch.h"
#include "runtime/core/recomp.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/floor_bus.h"
#include "runtime/host/floor_internal.h"
#include "runtime/host/floor_pages.h"
#include "runtime/host/tier2.h"
#include "runtime/interp/interp_core.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/machine.h"

uint64_t interp_pending_apu = 0;

namespace floor_detail {

uint8_t g_in_step = 0;
uint64_t g_bus_time = 0;

int g_cap_reports = 0;
uint32_t g_last_cap_diag = 0xFFFFFFFFu;
bool g_have_last_cap_diag = false;
int g_contained_reports = 0;
int g_normalized_reports = 0;
int g_low_exec_reports = 0;
int g_cop_reports = 0;
int g_c2_lines = 0;

bool g_beam_tracking = false;
bool g_beam_behind = false;

}  // namespace floor_detail

using namespace floor_detail;

namespace {

// Instance <-> CpuState.
void copy_in(InterpCpu *in, const CpuState *cpu) {
  in->a = cpu->a;
  in->x = cpu->x;
  in->y = cpu->y;
  in->s = cpu->s;
  in->d = cpu->d;
  in->db = cpu->db;
  in->pb = cpu->pb;
  if (__builtin_expect(cpu_flags_are_bits(cpu), 1)) {
    // Already 0 or 1 (as the kit and the floor leave them): copied as they are.
    in->flag_c = cpu->flag_c;
    in->flag_z = cpu->flag_z;
    in->flag_v = cpu->flag_v;
    in->flag_n = cpu->flag_n;
    in->flag_i = cpu->flag_i;
    in->flag_d = cpu->flag_d;
    in->flag_x = cpu->flag_x;
    in->flag_m = cpu->flag_m;
    in->flag_e = cpu->flag_e;
    return;
  }
  in->flag_c = cpu->flag_c ? 1 : 0;
  in->flag_z = cpu->flag_z ? 1 : 0;
  in->flag_v = cpu->flag_v ? 1 : 0;
  in->flag_n = cpu->flag_n ? 1 : 0;
  in->flag_i = cpu->flag_i ? 1 : 0;
  in->flag_d = cpu->flag_d ? 1 : 0;
  in->flag_x = cpu->flag_x ? 1 : 0;
  in->flag_m = cpu->flag_m ? 1 : 0;
  in->flag_e = cpu->flag_e ? 1 : 0;
}

struct TraceStep {
  uint32_t addr;
  uint8_t op;
};

}  // namespace

void interp_copy_back(const InterpCpu *in, CpuState *cpu) {
  cpu->a = in->a;
  cpu->x = in->x;
  cpu->y = in->y;
  cpu->s = in->s;
  cpu->d = in->d;
  cpu->db = in->db;
  cpu->pb = in->pb;
  cpu->flag_c = in->flag_c;
  cpu->flag_z = in->flag_z;
  cpu->flag_v = in->flag_v;
  cpu->flag_n = in->flag_n;
  cpu->flag_i = in->flag_i;
  cpu->flag_d = in->flag_d;
  cpu->flag_x = in->flag_x;
  cpu->flag_m = in->flag_m;
  cpu->flag_e = in->flag_e;
  // The packed byte straight from the run's eight status flags (C Z V N I D
  // X M, one word) while all nine are 0 or 1: one multiply moves each
  // flag byte's bit to its place in the top byte (C, Z, I, D, X, M, V, N
  // from bit 0), every partial product on a bit of its own, so nothing
  // carries.
  static_assert(offsetof(InterpCpu, flag_m) - offsetof(InterpCpu, flag_c) == 7, "flag bytes c..m are one word");
  uint64_t w;
  memcpy(&w, &in->flag_c, sizeof w);
  if (__builtin_expect(((w & ~0x0101010101010101ull) | (uint64_t)(in->flag_e & ~1u)) == 0, 1)) {
    constexpr uint64_t kGather = (1ull << 56) | (1ull << 49) | (1ull << 46) | (1ull << 39) | (1ull << 26) |
                                 (1ull << 19) | (1ull << 12) | (1ull << 5);
    cpu->p = (uint8_t)((w * kGather) >> 56);
    return;
  }
  cpu_pack_flags(cpu);
}

// ---- the run ---------------------------------------------------------------------------

namespace {

struct FloorRun {
  InterpCpu in;
  uint32_t start;
  uint16_t scope_s;
  int32_t cap_steps;
  int32_t total_steps;
  TraceStep head[8];
  TraceStep ring[256];
  // What the run was asked for.
  uint32_t *first_cell;
  uint32_t *exit_cell;
  const uint32_t *stops;
  int stop_count;
  // One bit per low six address bits of the stop addresses: the per-step
  // scan of the stops runs only where one may sit.
  uint64_t stop_bits;
  bool recount;
  bool bounce_mode;
  bool watch;  // the run's start is watched: its transfers are reported
};

bool watched(uint32_t start) {
  if (!g_sw.ibr_set) return false;
  if (start < g_sw.ibr_lo || start > g_sw.ibr_hi) return false;
  if (g_sw.ibr_frame_set && (g_frame_counter < g_sw.ibr_f_lo || g_frame_counter > g_sw.ibr_f_hi)) return false;
  return true;
}

inline uint32_t pc24(const InterpCpu *in) { return ((uint32_t)in->pb << 16) | in->pc; }

inline void set_pc24(InterpCpu *in, uint32_t a) {
  in->pb = (uint8_t)(a >> 16);
  in->pc = (uint16_t)a;
}

inline bool addr_eq_ignoring_bit23(uint32_t a, uint32_t b) { return ((a ^ b) & 0x7FFFFF) == 0; }

// ---- Call sites ----------------------------------------------------------------
//
// What the floor's calls and computed jumps found, remembered per site: the
// native body a call enters (or none), the inline bytes skipped after it,
// and for a transfer into code without a native body, the index of its
// tier-2 tuple. A record answers for one target, one kind of transfer and
// one pair of widths, while neither the dispatch table nor the tier-2 store
// has changed (their generations). Targets in the WRAM banks and their
// mirrors ($7E/$7F, $FE/$FF) are looked up on every transfer: the RAM guard
// checks their live bytes each time, and tier-2 snapshots them.
struct CallSite {
  uint32_t key;  // site (24-bit) + 1; 0 when empty
  uint32_t target;
  uint32_t dispatch_gen;
  uint32_t tier2_gen;
  RecompFn fn;
  int32_t tuple;  // -1 until counted
  uint8_t variant;
  uint8_t kind;
  uint8_t inline_bytes;
};
constexpr uint32_t kCallSites = 1024;
CallSite g_call_sites[kCallSites];

// The widths of the run's registers as a variant index (M*2 + X).
inline uint8_t run_variant(const InterpCpu *in) { return (uint8_t)((in->flag_m & 1) * 2 + (in->flag_x & 1)); }

inline bool looked_up_each_time(uint32_t target) { return (target & 0x7E0000u) == 0x7E0000u; }

// The record of a transfer of `kind` (a tier-2 kind) from `site` to
// `target` at widths `variant` (M*2 + X), looked up afresh unless it holds.
inline CallSite &call_site(CpuState *cpu, uint32_t site, uint32_t target, uint8_t variant, uint8_t kind) {
  CallSite &c = g_call_sites[(site ^ (site >> 10) ^ (target << 3)) & (kCallSites - 1)];
  if (c.key != site + 1 || c.target != target || c.variant != variant || c.kind != kind ||
      c.dispatch_gen != dispatch_generation) {
    c.key = site + 1;
    c.target = target;
    c.variant = variant;
    c.kind = kind;
    c.dispatch_gen = dispatch_generation;
    c.fn = dispatch_native_variant(cpu, target, variant, &c.inline_bytes);
    c.tuple = -1;
  }
  return c;
}

// Counts a finished transfer into code without a native body, as
// tier2_count_hit does, through the record's tuple once it is known.
inline void count_gap(CallSite *c, uint32_t site, uint32_t target, uint8_t variant, uint8_t kind) {
  if (c && c->tuple >= 0 && c->tier2_gen == tier2_generation) {
    tier2_count_clean_at(c->tuple);
    return;
  }
  const int32_t i = tier2_count_hit(site, target, variant, kind, 1);
  if (c) {
    c->tuple = i;
    c->tier2_gen = tier2_generation;
  }
}

// The native body of a transfer (null: none) and its inline bytes; the
// record through which a gap is counted (null: none kept).
inline RecompFn transfer_native(CpuState *cpu, uint32_t site, uint32_t target, uint8_t variant, uint8_t kind,
                                uint8_t *inline_bytes, CallSite **record) {
  if (looked_up_each_time(target)) {
    *record = nullptr;
    return dispatch_native_variant(cpu, target, variant, inline_bytes);
  }
  CallSite &c = call_site(cpu, site, target, variant, kind);
  *record = &c;
  *inline_bytes = c.inline_bytes;
  return c.fn;
}

// What the run does after an opcode besides executing it.
enum : uint8_t { kOpCall = 1, kOpReturn = 2, kOpGoto = 4, kOpRti = 8, kOpMove = 16 };
constexpr auto kOpKind = [] {
  std::array<uint8_t, 256> t{};
  t[0x20] = t[0x22] = t[0xFC] = kOpCall;  // JSR, JSL, JSR (a,X)
  t[0x60] = t[0x6B] = kOpReturn;          // RTS, RTL
  t[0x6C] = t[0x7C] = t[0xDC] = kOpGoto;  // JMP (a), JMP (a,X), JML [a]
  t[0x40] = kOpRti;                       // RTI
  t[0x54] = t[0x44] = kOpMove;            // MVN, MVP
  return t;
}();

// The machine (and a coprocessor) brought to the CPU's time at once.
INTERP_FLOOR_SLOW void step_time_machine(CpuState *cpu) {
  machine_advance_to(g_step_machine.machine, cpu->master_cycles);
  if (g_step_machine.cart) cart_catch_up(g_step_machine.cart, cpu->master_cycles);
  g_beam_tracking = true;
  g_beam_behind = false;
}

// Advances the machine by one step's time.
INTERP_INLINE void step_time(CpuState *cpu, int cycles) {
  uint32_t c = (uint32_t)std::max(cycles, 1);
  const uint32_t xfers = bus_xfers();
  uint32_t internal = c > xfers ? c - xfers : 0;
  uint64_t delta = bus_master() + 6ull * internal;
  cpu->cpu_cycles += c;
  cpu->master_cycles += delta;
  cpu->insn_start_cycles = cpu->master_cycles;
  if (__builtin_expect(g_step_machine.batched && g_beam_tracking, 1)) {
    // The common case of the two tests below.
    g_beam_behind = true;
    interp_pending_apu += delta;
  } else {
    if (g_step_machine.machine) {
      if (g_beam_tracking && !g_step_machine.coprocessor) g_beam_behind = true;
      else step_time_machine(cpu);
    }
    if (!(g_step_machine.sa1 && frame_in_progress())) interp_pending_apu += delta;
  }
  if (__builtin_expect(interp_pending_apu >= g_sw.flush_thresh, 0)) interp_flush_pending(cpu);
}

// The following bytes of a block move (MVN $54, MVP $44) whose first byte
// just ran as an ordinary step and left the pc on the instruction again.
// Each byte is one step of the run, with everything a step does that can
// matter here: the time and sound accounting of step_time, the step and cap
// counts, the first steps' record. It runs while the source and destination
// pages are plain memory and nothing else watches the steps (no hook can sit
// on the instruction, no stop is there, no per-step trace), stops a step
// short of the cap and hands anything else back to the ordinary loop. Bytes
// move one at a time in the instruction's order, so overlapping moves come
// out as on the chip.
INTERP_FLOOR_SLOW void block_move_run(FloorRun *run, CpuState *cpu, uint32_t P, uint8_t op, const uint32_t *stops,
                                      int stop_count) {
  InterpCpu *in = &run->in;
  if (g_sw.step_diag || (g_hook_count > 0 && hook_may_sit(P))) return;
  for (int i = 0; i < stop_count; i++)
    if (addr_eq_ignoring_bit23(P, stops[i])) return;
  uint32_t requests;
  memcpy(&requests, &in->irq_pending, sizeof requests);
  if (requests != 0) return;
  const uint32_t bank = P & 0xFF0000;
  const DirectPage &op_page = page_of(P);
  const DirectPage &dst_op = page_of(bank | (uint16_t)(P + 1));
  const DirectPage &src_op = page_of(bank | (uint16_t)(P + 2));
  if (op_page.kind < kPageRom || dst_op.kind < kPageRom || src_op.kind < kPageRom) return;
  const uint32_t dst = (uint32_t)dst_op.bytes[(P + 1) & 0xFFF] << 16;
  const uint32_t src = (uint32_t)src_op.bytes[(P + 2) & 0xFFF] << 16;
  // The step's own opcode read and its two operand reads.
  const uint64_t fixed_time = op_page.time + dst_op.time + src_op.time;
  // A byte stored over the instruction's own three bytes changes the next
  // step: the loop hands over after it.
  const uint8_t *const own[3] = {op_page.bytes + (P & 0xFFF), dst_op.bytes + ((P + 1) & 0xFFF),
                                 src_op.bytes + ((P + 2) & 0xFFF)};
  const int dir = op == 0x54 ? 1 : -1;
  uint8_t value = 0;
  bool moved = false;
  interp_pc = P;
  for (;;) {
    if (run->cap_steps + 1 >= g_sw.cap) break;
    const uint32_t from = src | in->x, to = dst | in->y;
    const DirectPage &sp = page_of(from);
    const DirectPage &dp = page_of(to);
    if (sp.kind < kPageRom || !dp.writable) break;
    // The step's opcode read (outside the step's time), then the step.
    if (run->total_steps < 8) run->head[run->total_steps] = TraceStep{P, op};
    cpu->insn_start_cycles = cpu->master_cycles;
    value = sp.bytes[from & 0xFFF];
    const uint32_t w = dp.wram + (to & 0xFFF);
    uint8_t *const target = const_cast<uint8_t *>(dp.bytes) + (to & 0xFFF);
    *target = busy_word_store((int32_t)w, value);
    const bool over_itself = target == own[0] || target == own[1] || target == own[2];
    moved = true;
    in->db = (uint8_t)(dst >> 16);
    const bool more = FloorCore::block_move_advance(in, dir);
    if (!more) in->pc = (uint16_t)(P + 3);
    g_bus_time = fixed_time + sp.time + dp.time;
    step_time(cpu, interp_detail::kBaseCycles[op]);
    run->total_steps++;
    run->cap_steps++;
    if (!more || over_itself) break;
  }
  // The last access of the last byte: its write.
  if (moved) cpu->open_bus = value;
}

// A run of plain steps: instructions on direct pages that neither call,
// jump through memory nor move blocks, where no hook or stop may sit, no
// request is pending and no per-step trace is on. For such a step the run's
// loop does nothing but read the opcode, execute it, account its time and
// count it (and, for a return, see whether it left the run's scope); here
// that is all there is, with the state the loop needs in registers. Returns
// at the first step that needs anything more, without running it (its
// opcode byte is only looked at: that read has no effect on a direct page),
// and a step short of the cap. Called only once the first steps' record is
// full and the first-step address is taken, so neither applies to these
// steps. `returns` allows RTS and RTL (a run that reports each return does
// not); true means one of them just left the scope (s above `scope_s`,
// outside a bounce-mode run), and the run ends there. The instruction switch
// is inlined here (this unit's one copy of it); the run's other steps share
// floor_run_opcode.
INTERP_OUTLINE bool plain_steps(FloorRun *run, CpuState *cpu, uint64_t stop_bits, bool returns, bool bounce_mode) {
  InterpCpu *in = &run->in;
  const uint8_t allowed = returns ? kOpReturn : 0;
  const int32_t left = g_sw.cap - 1 - run->cap_steps;
  int32_t done = 0;
  bool out = false;
  cpu->insn_start_cycles = cpu->master_cycles;
  while (done < left) {
    const uint32_t P = pc24(in);
    if (__builtin_expect((stop_bits >> (P & 63)) & 1, 0)) break;
    if (g_hook_count > 0 && hook_may_sit(P)) break;
    uint32_t requests;
    memcpy(&requests, &in->irq_pending, sizeof requests);
    const DirectPage &op_page = page_of(P);
    if (op_page.kind < kPageRom || requests != 0) break;
    const uint8_t op = op_page.bytes[P & 0xFFF];
    const uint8_t kind = kOpKind[op];
    if ((kind & ~allowed) != 0) break;
    // The opcode read, whose time the step then takes as its own first
    // access. (The step's start time is where the last step left it.)
    cpu->open_bus = op;
    g_bus_time = op_page.time;
    g_in_step = 1;
    const int cycles = FloorCore::run_opcode(in, P, op);
    g_in_step = 0;
    step_time(cpu, cycles);
    if (__builtin_expect(in->waiting != 0, 0)) in->waiting = 0;
    done++;
    if (__builtin_expect(kind != 0, 0) && !bounce_mode && in->s > run->scope_s) {
      out = true;  // counted as a step, not against the cap
      break;
    }
  }
  run->total_steps += done;
  run->cap_steps += out ? done - 1 : done;
  return out;
}

// The per-step traces the switches ask for, before the step runs.
INTERP_FLOOR_SLOW void step_diag_before(FloorRun &run, CpuState *cpu, uint32_t P, uint8_t op) {
  InterpCpu *in = &run.in;
  if (g_sw.trace) {
    if (run.total_steps > 0 && (P & 0xFFFF) < 0x8000 && g_low_exec_reports < 8) {
      const TraceStep &prev = run.ring[(run.total_steps - 1) & 255];
      if ((prev.addr & 0xFFFF) >= 0x8000) {
        g_low_exec_reports++;
        fprintf(stderr,
                "[interp_low_exec] from=$%06X/%02X to=$%06X m=%u x=%u db=$%02X sp=$%04X a=$%04X prior:", prev.addr,
                prev.op, P, in->flag_m, in->flag_x, in->db, in->s, in->a);
        for (int i = std::max(0, run.total_steps - 64); i < run.total_steps; i++)
          fprintf(stderr, " $%06X/%02X", run.ring[i & 255].addr, run.ring[i & 255].op);
        fprintf(stderr, "\n");
      }
    }
    if (op == 0x02 && g_cop_reports < 8) {
      g_cop_reports++;
      fprintf(stderr, "[interp_cop] pc=$%06X m=%u x=%u db=$%02X sp=$%04X a=$%04X prior:", P, in->flag_m, in->flag_x,
              in->db, in->s, in->a);
      for (int i = std::max(0, run.total_steps - 16); i < run.total_steps; i++)
        fprintf(stderr, " $%06X/%02X", run.ring[i & 255].addr, run.ring[i & 255].op);
      fprintf(stderr, "\n");
    }
    run.ring[run.total_steps & 255] = TraceStep{P, op};
  }
  if (g_sw.xce_trace && op == 0xFB) {
    fprintf(stderr, "[xce] f=%d pc=$%06X e=%d->%d sp=$%04X\n", g_frame_counter, P, in->flag_e, in->flag_c, in->s);
  }
  if (g_sw.c2watch && P >= 0xC2FC40 && P <= 0xC2FF00 && g_c2_lines < 3000) {
    g_c2_lines++;
    uint8_t r[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    fprintf(stderr,
            "[c2w] f=%d pc=$%06X m=%u x=%u e=%u db=$%02X sp=$%04X a=$%04X b=%02X %02X %02X %02X r4804=%02X "
            "r4805=%02X r4806=%02X r4807=%02X\n",
            g_frame_counter, P, in->flag_m, in->flag_x, in->flag_e, in->db, in->s, in->a, op,
            bus_read8(cpu, (uint8_t)(P >> 16), (uint16_t)(P + 1)),
            bus_read8(cpu, (uint8_t)(P >> 16), (uint16_t)(P + 2)),
            bus_read8(cpu, (uint8_t)(P >> 16), (uint16_t)(P + 3)), r[0], r[1], r[2], r[3]);
  }
}

void cap_exit_report(FloorRun *run, CpuState *cpu) {
  beam_sync(cpu);
  InterpCpu *in = &run->in;
  uint32_t last = pc24(in);
  uint8_t op_at = bus_read8(cpu, in->pb, in->pc);
  int heads = std::min(run->total_steps, 8);
  if (g_cap_reports < 32) {
    g_cap_reports++;
    fprintf(stderr, "[interp_cap] entry=$%06X last=$%06X op=$%02X m=%u x=%u db=$%02X sp=$%04X a=$%04X flag=$%02X\n",
            run->start, last, op_at, in->flag_m, in->flag_x, in->db, in->s, in->a, 0);
    fprintf(stderr, "[interp_cap] head:");
    for (int i = 0; i < heads; i++) fprintf(stderr, " $%06X/%02X", run->head[i].addr, run->head[i].op);
    fprintf(stderr, "\n");
  }
  if (g_sw.trace) {
    fprintf(stderr, "[interp_trace] BAIL entry=$%06X total_steps=%ld\n", run->start, (long)run->total_steps);
    fprintf(stderr, "[interp_trace] entry path:\n");
    for (int i = 0; i < heads; i++) fprintf(stderr, "    [%d] $%06X op=$%02X\n", i, run->head[i].addr, run->head[i].op);
    long n = std::min<long>(run->total_steps, 48);
    fprintf(stderr, "[interp_trace] last %ld steps (the spin):\n", n);
    for (long i = run->total_steps - n; i < run->total_steps; i++) {
      const TraceStep &t = run->ring[i & 255];
      fprintf(stderr, "    $%06X op=$%02X\n", t.addr, t.op);
    }
  }
  interp_copy_back(in, cpu);
  interp_flush_pending(cpu);
  if (!g_have_last_cap_diag || g_last_cap_diag != last) {
    g_have_last_cap_diag = true;
    g_last_cap_diag = last;
    fprintf(stderr, "[diag] PC=$%06X op=$%02X m=%u x=%u db=$%02X a=$%04X x16=$%04X y16=$%04X sp=$%04X\n", last, op_at,
            in->flag_m, in->flag_x, in->db, in->a, in->x, in->y, in->s);
    if (op_at == 0xCD) {
      uint16_t operand = (uint16_t)(bus_read8(cpu, in->pb, (uint16_t)(in->pc + 1)) |
                                    bus_read8(cpu, in->pb, (uint16_t)(in->pc + 2)) << 8);
      fprintf(stderr, "  -> CMP $%04X mem=$%02X\n", operand, bus_read8(cpu, in->db, operand));
    }
  }
}

}  // namespace

namespace {

int32_t floor_run(CpuState *cpu, uint32_t start, uint16_t scope_s, uint32_t *first_cell, uint32_t *exit_cell,
                  bool recount, const uint32_t *stops, int stop_count, bool bounce_mode);

}  // namespace

int32_t interp_floor(CpuState *cpu, uint32_t start, uint16_t scope_s, uint32_t *first_cell, uint32_t *exit_cell,
                     bool recount, const uint32_t *stops, int stop_count, bool bounce_mode) {
  pages_check(cpu);
  beam_sync(cpu);
  int32_t r = floor_run(cpu, start, scope_s, first_cell, exit_cell, recount, stops, stop_count, bounce_mode);
  beam_sync(cpu);
  return r;
}

namespace {

// The run's start: the interpreter instance over the CPU state, at `start`.
void run_begin(FloorRun &run, CpuState *cpu, uint32_t start, uint16_t scope_s) {
  InterpCpu *in = &run.in;
  memset(in, 0, sizeof *in);
  in->user_data = cpu;
  in->read8 = interp_bus_read8;
  in->write8 = interp_bus_write8;
  in->read16 = interp_bus_read16;
  in->write16 = interp_bus_write16;
  in->brk_ignore = 1;
  copy_in(in, cpu);
  set_pc24(in, start);
  run.start = start;
  run.scope_s = scope_s;
  run.cap_steps = 0;
  run.total_steps = 0;
  run.watch = watched(start);
  run.stop_bits = 0;
  for (int i = 0; i < run.stop_count; i++) run.stop_bits |= 1ull << (run.stops[i] & 63);
  if (run.watch) {
    fprintf(stderr, "[ibr] ENTER frame=%d pc=$%06X s_exit=$%04X cpu->S=$%04X\n", g_frame_counter, start, scope_s,
            cpu->s);
  }
}

// The run ends where it stands: the registers back in the CPU state and the
// sound time owed paid.
inline int32_t run_end(FloorRun &run, CpuState *cpu) {
  interp_copy_back(&run.in, cpu);
  interp_flush_pending(cpu);
  return 1;
}

// Step 2: the pre-opcode hooks at the pc (at most one runs unless a hook
// redirects). True when one ran.
INTERP_INLINE bool run_hooks(FloorRun &run, CpuState *cpu) {
  InterpCpu *in = &run.in;
  bool hooked = false;
  for (int i = 0; i < g_hook_count && hook_may_sit(pc24(in));) {
    if (g_hooks[i].address != (pc24(in) & 0x7FFFFF)) {
      i++;
      continue;
    }
    hooked = true;
    interp_copy_back(in, cpu);
    g_requested = 0;
    beam_sync(cpu);
    g_hooks[i].fn(cpu, pc24(in));
    pages_recheck(cpu);
    copy_in(in, cpu);
    if (g_requested) {
      set_pc24(in, g_request_addr);
      g_requested = 0;
      i = 0;  // scan on from the new address
      continue;
    }
    break;
  }
  return hooked;
}

// Step 3: at a stop address the instruction never runs; its native body
// runs instead, if it has one. True when the run ends there.
INTERP_INLINE bool run_stop(FloorRun &run, CpuState *cpu, uint32_t P) {
  for (int i = 0; i < run.stop_count && ((run.stop_bits >> (P & 63)) & 1); i++) {
    if (!addr_eq_ignoring_bit23(P, run.stops[i])) continue;
    interp_copy_back(&run.in, cpu);
    interp_flush_pending(cpu);
    beam_sync(cpu);
    if (const RecompFn fn = dispatch_native(cpu, P, nullptr)) {
      cpu->entry_kind = kEntryDirect;
      fn(cpu);
    }
    return true;
  }
  return false;
}

// The per-step traces the switches ask for, after the step ran.
INTERP_FLOOR_SLOW void step_diag_after(const FloorRun &run, uint32_t P, uint8_t op, int cycles, uint16_t d_before,
                                       uint16_t s_before) {
  const InterpCpu *in = &run.in;
  if (g_sw.cyc_set && P >= g_sw.cyc_lo && P <= g_sw.cyc_hi) {
    uint32_t c = (uint32_t)std::max(cycles, 1);
    uint32_t internal = c > bus_xfers() ? c - bus_xfers() : 0;
    fprintf(stderr, "[cyc] f=%d pc=$%06X op=$%02X cyc=%d bus_xfers=%u bus_master=%llu internal=%u master_delta=%llu\n",
            g_frame_counter, P, op, cycles, bus_xfers(), (unsigned long long)bus_master(), internal,
            (unsigned long long)(bus_master() + 6ull * internal));
  }
  if (g_sw.dtrace && in->d != d_before) {
    fprintf(stderr, "[interp_d] f=%d pc=$%06X op=$%02X D=$%04X->$%04X S=$%04X->$%04X\n", g_frame_counter, P, op,
            d_before, in->d, s_before, in->s);
  }
}

// Steps 4 to 8: the instruction at P read, executed and timed; returns its
// opcode. `fetched`: the instruction took the opcode read made here as its
// own.
INTERP_INLINE uint8_t run_step(FloorRun &run, CpuState *cpu, uint32_t P, bool hooked, bool *fetched_out) {
  InterpCpu *in = &run.in;
  // 4. The opcode (outside the step accounting).
  const DirectPage &op_page = page_of(P);
  const bool op_direct = op_page.kind >= kPageRom;
  uint8_t op = op_direct ? read8_direct(cpu, op_page, P) : read8_slow(cpu, P);
  if (run.total_steps < 8) run.head[run.total_steps] = TraceStep{P, op};
  if (__builtin_expect(g_sw.step_diag, 0)) step_diag_before(run, cpu, P, op);
  // 6. Execute.
  uint16_t d_before = 0, s_before = 0;
  if (__builtin_expect(g_sw.step_diag, 0)) {
    d_before = in->d;
    s_before = in->s;
  }
  // The instruction's own opcode read, when it would read the byte just
  // read on a direct page again (no hook moved the pc, nothing runs in
  // between, no request makes the step something else), is not repeated:
  // its bus address and open-bus byte are already in place, its time is
  // the page's.
  uint32_t requests;
  memcpy(&requests, &in->irq_pending, sizeof requests);
  const bool fetched = op_direct && !hooked && requests == 0 && !g_sw.step_diag;
  g_bus_time = fetched ? op_page.time : 0;
  g_in_step = 1;
  if (__builtin_expect(g_sw.step_diag, 0) && g_sw.wlog_state) {
    // The write log reads the address from interp_pc and the registers
    // from the CPU state.
    interp_copy_back(in, cpu);
  }
  cpu->insn_start_cycles = cpu->master_cycles;
  int cycles = fetched ? floor_run_opcode(in, P, op) : floor_step(in);
  g_in_step = 0;
  // 7. Time.
  step_time(cpu, cycles);
  if (__builtin_expect(g_sw.step_diag, 0)) step_diag_after(run, P, op, cycles, d_before, s_before);
  // 8. WAI never waits here. (Stored only when set: the next step reads
  // the request bytes as one word, and a fresh byte store under it would
  // hold that read up.)
  if (__builtin_expect(in->waiting != 0, 0)) in->waiting = 0;
  *fetched_out = fetched;
  return op;
}

// Step 11: a computed jump is interpreted, never bounced; one into code
// without a native body is counted for tier-2.
INTERP_INLINE void run_goto(FloorRun &run, CpuState *cpu, uint32_t P, uint8_t op) {
  InterpCpu *in = &run.in;
  uint32_t target = pc24(in);
  if (run.watch) {
    fprintf(stderr, "[ibr] goto op=$%02X pc=$%06X -> $%06X sp=$%04X d=$%04X db=$%02X\n", op, P, target, in->s, in->d,
            in->db);
  }
  // The registers stay in the run's copy: the look-up takes the
  // widths from it, and tier-2 reads no register.
  const uint8_t variant = run_variant(in);
  uint8_t unused_bytes;
  CallSite *record;
  if (!transfer_native(cpu, P, target, variant, kTier2GotoGap, &unused_bytes, &record))
    count_gap(record, P, target, variant, kTier2GotoGap);
}

// Whether a call to T stays in the interpreter by the switches and lists
// (bounce off, the single target, the deny list, the target file).
inline bool call_denied(uint32_t T) {
  if (!g_single_read) {
    g_single_read = true;
    const char *st = plat_env("ORVIK_LLE_INTERP_TARGET");
    if (st && *st) {
      g_single_set = true;
      g_single_target = interp_target_variable("[interp]", "ORVIK_LLE_INTERP_TARGET", st);
    }
    interp_targets_load();
  }
  bool deny = !g_sw.bounce_on || (g_single_set && addr_eq_ignoring_bit23(T, g_single_target));
  for (int i = 0; !deny && i < g_deny_count; i++) deny = addr_eq_ignoring_bit23(T, g_deny[i]);
  if (!deny && !g_targets.empty() && std::binary_search(g_targets.begin(), g_targets.end(), T)) deny = true;
  return deny;
}

// After a bounced call's normal return that left the stack elsewhere than
// the call put it: at or past the run's own scope (but not on it) the run
// ends there (true); short of the call's frame, the frame is set right and
// the run goes on.
bool normal_return_contained(FloorRun &run, CpuState *cpu, uint32_t T, uint16_t s_pre, uint8_t kind) {
  InterpCpu *in = &run.in;
  const uint16_t scope_s = run.scope_s;
  uint16_t expected = (uint16_t)(s_pre + kind);
  if (cpu->s == expected) return false;
  if (cpu->s != scope_s && (int16_t)(uint16_t)(cpu->s - scope_s) >= 0) {
    if (g_contained_reports < 8) {
      g_contained_reports++;
      fprintf(stderr,
              "[interp_bridge] contained malformed NORMAL return target=$%06X sp_pre=$%04X expected=$%04X "
              "actual=$%04X owner=$%04X depth=%d entry=$%06X\n",
              T, s_pre, expected, cpu->s, scope_s, g_bridge.floor_depth, run.start);
    }
    return true;
  }
  if ((int16_t)(uint16_t)(expected - cpu->s) > 0) {
    if (g_normalized_reports < 8) {
      g_normalized_reports++;
      fprintf(stderr,
              "[interp_bridge] normalized malformed NORMAL frame target=$%06X sp_pre=$%04X expected=$%04X "
              "actual=$%04X owner=$%04X\n",
              T, s_pre, expected, cpu->s, scope_s);
    }
    cpu->s = expected;
    in->s = expected;
  }
  return false;
}

// Step 13, the bounce: the native body of the call at P runs on the CPU
// state; the run then goes on after the call (or at a yield's resume
// address), or ends (true, with `result`).
bool run_bounce(FloorRun &run, CpuState *cpu, uint32_t P, uint8_t op, uint32_t T, RecompFn fn, uint8_t inline_bytes,
                int32_t *result) {
  InterpCpu *in = &run.in;
  interp_copy_back(in, cpu);
  if (interp_pending_apu >= g_sw.flush_thresh) interp_flush_pending(cpu);
  uint8_t kind = op == 0x22 ? kEntryJsl : kEntryJsr;
  uint16_t s_pre = cpu->s;
  uint8_t m_before = cpu->flag_m, x_before = cpu->flag_x, db_before = cpu->db;
  uint16_t dd_before = cpu->d;
  uint8_t saved_active = interp_active;
  int32_t saved_base = g_bridge.base_frame, saved_level = g_bridge.bounce_level;
  interp_active = 0;
  g_bridge.base_frame = recomp_depth;
  g_bridge.bounce_level = g_bridge.floor_depth;
  beam_sync(cpu);
  cpu->entry_kind = kind;
  uint32_t r = fn(cpu);
  pages_recheck(cpu);
  interp_active = saved_active;
  g_bridge.base_frame = saved_base;
  g_bridge.bounce_level = saved_level;
  copy_in(in, cpu);
  if (run.watch) {
    fprintf(stderr,
            "[ibr] call op=$%02X pc=$%06X -> $%06X sp_pre=$%04X aot_ret=%d sp_post=$%04X mx=%u%u->%u%u "
            "d=$%04X->$%04X db=$%02X->$%02X\n",
            op, P, T, s_pre, (int)r, cpu->s, m_before, x_before, cpu->flag_m, cpu->flag_x, dd_before, cpu->d, db_before,
            cpu->db);
  }
  bool resumed = false;
  if (r != 0 && g_bridge.bail_flag) {
    if (g_bridge.bail_level != g_bridge.floor_depth) {
      interp_copy_back(in, cpu);
      *result = 1;  // the bail belongs to an outer run
      return true;
    }
    if (g_sw.yield_diag && g_frame_counter >= 5390) {
      fprintf(stderr, "[yield_stack] frame=%d bounce=$%06X sp_pre=$%04X sp_unwind=$%04X resume=$%06X\n",
              g_frame_counter, T, s_pre, cpu->s, g_bridge.bail_resume);
    }
    uint32_t resume = g_bridge.bail_resume;
    g_bridge.bail_flag = 0;
    g_bridge.bail_level = 0;
    copy_in(in, cpu);
    set_pc24(in, resume);
    if (run.watch) fprintf(stderr, "[ibr] yield-unwind -> $%06X sp=$%04X\n", resume, in->s);
    resumed = true;
  } else if (r == 1 && (int16_t)(uint16_t)(cpu->s - run.scope_s) <= 0) {
    // Continue after the call without a stack check.
  } else if (r != 0) {
    interp_copy_back(in, cpu);
    *result = (r >= 2 && g_bridge.floor_depth >= 2) ? (int32_t)r + 1 : 1;
    return true;
  } else if (normal_return_contained(run, cpu, T, s_pre, kind)) {
    *result = run_end(run, cpu);
    return true;
  }
  if (!resumed) {
    // 10. Continue after the call instruction (plus the entry's inline bytes).
    set_pc24(in, (P + (op == 0x22 ? 4u : 3u) + inline_bytes) & 0xFFFFFF);
    if (run.recount) run.cap_steps = 0;
  }
  return false;
}

// Step 13: a call bounces into its native body when it has one and nothing
// keeps it in the interpreter. `bounced`: the body ran. True when the run
// ends here (with `result`).
INTERP_INLINE bool run_call(FloorRun &run, CpuState *cpu, uint32_t P, uint8_t op, bool *bounced, int32_t *result) {
  InterpCpu *in = &run.in;
  uint32_t T = pc24(in);
  const bool deny = call_denied(T);
  // One look-up (remembered per site): the body, and the inline bytes
  // to skip after it. The registers stay in the run's copy until a
  // body runs: the look-up takes the widths from it.
  const uint8_t variant = run_variant(in);
  uint8_t inline_bytes = 0;
  CallSite *record;
  const RecompFn fn = transfer_native(cpu, P, T, variant, kTier2CallGap, &inline_bytes, &record);
  if (deny || !fn) {
    if (!fn) count_gap(record, P, T, variant, kTier2CallGap);
    if (run.watch)
      fprintf(stderr, "[ibr] call op=$%02X pc=$%06X -> $%06X (interp into target) sp=$%04X\n", op, P, T, in->s);
    return false;
  }
  *bounced = true;
  return run_bounce(run, cpu, P, op, T, fn, inline_bytes, result);
}

// Step 14: whether a return leaves the run's scope.
INTERP_INLINE bool return_leaves(const FloorRun &run, uint32_t P, uint8_t op) {
  const InterpCpu *in = &run.in;
  bool out = in->s > run.scope_s;
  if (run.watch) {
    fprintf(stderr, "[ibr] ret  op=$%02X pc=$%06X sp=$%04X (s_enter=$%04X exit=%d)\n", op, P, in->s, run.scope_s,
            out ? 1 : 0);
  }
  return out;
}

// Steps 9 to 14, after an instruction that calls, returns, jumps through
// memory or returns from an interrupt. True when the run ends here (with
// `result`).
INTERP_INLINE bool run_transfer(FloorRun &run, CpuState *cpu, uint32_t P, uint8_t op, uint8_t kind, int32_t *result) {
  InterpCpu *in = &run.in;
  const bool is_call = kind & kOpCall, is_return = kind & kOpReturn;
  const bool is_goto = kind & kOpGoto, is_rti = kind & kOpRti;
  // 9. RTI ends a bounce-mode run.
  if (run.bounce_mode && is_rti) {
    if (run.watch) fprintf(stderr, "[ibr] RTI boundary pc=$%06X sp=$%04X pb=$%02X\n", P, in->s, in->pb);
    *result = run_end(run, cpu);
    return true;
  }
  // 10. First-step address.
  if (run.cap_steps == 0 && run.first_cell) *run.first_cell = pc24(in);
  // 11. Computed jumps are interpreted, never bounced.
  if (is_goto) run_goto(run, cpu, P, op);
  // 12.
  run.total_steps++;
  // 13. Calls: bounce into native code when allowed.
  bool bounced = false;
  if (is_call && run_call(run, cpu, P, op, &bounced, result)) return true;
  // 14. Returns end a normal run when they leave the scope.
  if (!bounced && !run.bounce_mode && is_return && return_leaves(run, P, op)) {
    if (run.exit_cell) *run.exit_cell = pc24(in);
    *result = run_end(run, cpu);
    return true;
  }
  return false;
}

int32_t floor_run(CpuState *cpu, uint32_t start, uint16_t scope_s, uint32_t *first_cell, uint32_t *exit_cell,
                  bool recount, const uint32_t *stops, int stop_count, bool bounce_mode) {
  read_switches();
  start &= 0xFFFFFF;
  FloorRun run;
  run.first_cell = first_cell;
  run.exit_cell = exit_cell;
  run.stops = stops;
  run.stop_count = stop_count;
  run.recount = recount;
  run.bounce_mode = bounce_mode;
  run_begin(run, cpu, start, scope_s);
  InterpCpu *in = &run.in;

  for (;;) {
    // 0. Plain steps run in a loop of their own.
    if (run.total_steps >= 8 && run.cap_steps > 0 && !g_sw.step_diag &&
        plain_steps(&run, cpu, run.stop_bits, !run.watch, bounce_mode)) {
      // A return left the scope (as in 14 below).
      if (exit_cell) *exit_cell = pc24(in);
      return run_end(run, cpu);
    }
    uint32_t P = pc24(in);
    // 1. The per-step hook point. It does nothing, so the registers need not
    // travel to the CPU state and back around it (and it inlines to nothing).
    recomp_hook_nop(nullptr);
    // 2. Pre-opcode hooks.
    const bool hooked = run_hooks(run, cpu);
    // 3. Stop addresses.
    if (run_stop(run, cpu, P)) return 1;
    // 4 to 8. The instruction.
    bool fetched;
    const uint8_t op = run_step(run, cpu, P, hooked, &fetched);
    // 5. Classify.
    const uint8_t kind = kOpKind[op];
    if (__builtin_expect(kind == 0, 1)) {
      // An instruction that neither calls, returns nor jumps through memory:
      // of steps 9 to 14 only the first-step address and the count apply.
      if (run.cap_steps == 0 && first_cell) *first_cell = pc24(in);
      run.total_steps++;
    } else {
      int32_t result;
      if (run_transfer(run, cpu, P, op, kind, &result)) return result;
    }
    // 15. The cap.
    run.cap_steps++;
    if (run.cap_steps >= g_sw.cap) {
      cap_exit_report(&run, cpu);
      return 0;
    }
    // 16. A block move that goes on over plain memory runs its next bytes here.
    if ((kind & kOpMove) && fetched && pc24(in) == P) block_move_run(&run, cpu, P, op, stops, stop_count);
  }
}

}  // namespace
