// The kernel's routines entered from interpreted code, native against
// interpreted: every call the kernel's interpreter-match test makes
// (tests/support/kernel_match_cases.h, on the same cartridge and from the
// same machine and work RAM), timed as an interpreted JSL or JSR from the
// caller at $80:FE00 that the floor bounces into the native variant, and as
// the same call with no native table (the interpreter runs the routine's
// bytes). Every call starts from the same state: the CPU registers, the work
// RAM bytes either kind of call changes, the machine record (beam, pad
// serial positions, multiplier and divider), the CPU's I/O registers, the
// ROM speed and the sound ports are put back before each one; that restore
// is timed on its own and taken off both figures (its cost is the last
// column). The floor's JSL, bounce and return stay in them. So does the
// cost of starting and ending an interpreter run, which the game pays once
// for a long run of steps, not once per call: a run that stops at its first
// instruction is timed too, and the second ratio and median take it off
// both figures (the routine's cost inside a running floor).
//
// Two things of the test's set-up are left out, because the game has
// neither: the test's recording wrappers on the bus (the floor reads ROM and
// WRAM through its direct pages only from the machine's own devices), and,
// unless --with-sound is given, the sound CPU's steps: it runs one frame's
// time per frame however the kernel's code runs (the floor pays the time its
// instructions take as it goes, native code leaves it to the frame's end).
//
// Output: one line per case (name, ns per call native and interpreted,
// their ratio, the ratio inside a running floor, the restore's and the empty
// run's ns), the median ratios over the cases and over the routine variants (a variant's cases' times summed), then the
// cases left out of the medians and why:
// - interrupt entries (the frame driver $80:80E0, $80:81A4, the vector
//   stubs $80:FF97 and $80:FF9B): the interrupt enters them, no interpreted
//   call does, and they end in RTI;
// - cases compared at a stop (`Case::stop`): their bytes never come back to
//   the caller (the reset routine and the halt screen end in loops that run
//   for ever, so do the 8-bit page loops, and other-width readings unbalance
//   the stack and return elsewhere), so there is no call to repeat;
// - a case whose call, repeated from the restored state, does not end as the
//   first did (registers, work RAM, machine timing): the set-up step of the
//   attract screen ($80:84D9, step 0) writes the sound ports from native
//   code, which adds time owed to the sound CPU by the wall clock between
//   port accesses, so no two calls end alike;
// - timed, but shown apart: cases whose native variant hands the routine
//   over to the interpreter (an entry at widths the native code does not
//   follow, mostly 8-bit entries of 16-bit routines): what runs is the
//   interpreter, not native code.
//
// Usage: bench_kernel_routines [--with-sound] [substring of case names]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "bench/call_loops.h"
#include "runtime/apu/apu.h"
#include "runtime/core/bus.h"
#include "runtime/host/bridges.h"
#include "runtime/machine/hooks.h"
#include "runtime/machine/machine.h"
#include "tests/support/interp_match.h"
#include "tests/support/kernel_match_cases.h"

namespace {

using interp_match::Case;

// Work RAM bytes a call changes: put back from the start image per call.
struct Range {
  uint32_t at, size;
};

// What every call starts from.
struct Start {
  CpuState cpu;
  std::vector<uint8_t> wram;
  Snes machine;
  CpuRegs regs;
  uint8_t fastrom, hdma_enable;
  uint8_t in_ports[4], out_ports[4];
  std::vector<Range> dirty;
  uint32_t caller;
  uint32_t stop;  // the instruction after the call
};

// How a call ends: what a repeat must reproduce.
struct End {
  CpuState cpu;
  std::vector<uint8_t> wram;
  Snes machine;
};

Start capture(uint32_t caller, uint32_t stop) {
  Start s;
  s.cpu = g_cpu;
  s.wram.assign(g_cpu.wram, g_cpu.wram + kWramSize);
  s.machine = *g_snes;
  s.regs = *g_snes->cpu_regs;
  s.fastrom = bus_fastrom;
  s.hdma_enable = bus_hdma_enable;
  if (Apu *apu = apu_current()) {
    memcpy(s.in_ports, apu->in_ports, 4);
    memcpy(s.out_ports, apu->out_ports, 4);
  }
  s.caller = caller;
  s.stop = stop;
  return s;
}

// The per-call restore: only the dirty work RAM (all of it when `full`).
inline void restore(const Start &s, bool full) {
  g_cpu = s.cpu;
  if (full) {
    memcpy(g_cpu.wram, s.wram.data(), kWramSize);
  } else {
    for (const Range &r : s.dirty) memcpy(g_cpu.wram + r.at, s.wram.data() + r.at, r.size);
  }
  *g_snes = s.machine;
  *g_snes->cpu_regs = s.regs;
  bus_fastrom = s.fastrom;
  bus_hdma_enable = s.hdma_enable;
  if (Apu *apu = apu_current()) {
    memcpy(apu->in_ports, s.in_ports, 4);
    memcpy(apu->out_ports, s.out_ports, 4);
  }
}

inline bool call(const Start &s) { return interp_run_at(&g_cpu, s.caller, g_cpu.s, &s.stop, 1) == 1; }
// A run that starts at its stop: the floor entered and left, nothing run.
inline bool empty_run(const Start &s) { return interp_run_at(&g_cpu, s.stop, g_cpu.s, &s.stop, 1) == 1; }

End capture_end() {
  End e;
  cpu_pack_flags(&g_cpu);
  e.cpu = g_cpu;
  e.wram.assign(g_cpu.wram, g_cpu.wram + kWramSize);
  e.machine = *g_snes;
  return e;
}

// What differs between two ends ("" when nothing): the registers, the work
// RAM (but `ignore`: stack bytes only the interpreted call writes) and,
// when `timing`, the machine's timing (the beam, the time owed to the
// sound CPU, the interrupt flags, the multiplier and divider).
std::string differ(const End &a, const End &b, const std::vector<uint32_t> &ignore, bool timing) {
  char text[128];
  const CpuState &x = a.cpu, &y = b.cpu;
  if (x.a != y.a || x.x != y.x || x.y != y.y || x.s != y.s || x.d != y.d || x.db != y.db || x.pb != y.pb ||
      x.p != y.p || x.flag_e != y.flag_e) {
    snprintf(text, sizeof text, "registers (A %04X/%04X, S %04X/%04X, P %02X/%02X)", x.a, y.a, x.s, y.s, x.p, y.p);
    return text;
  }
  for (uint32_t k = 0; k < kWramSize; k++) {
    if (a.wram[k] == b.wram[k] || std::find(ignore.begin(), ignore.end(), k) != ignore.end()) continue;
    snprintf(text, sizeof text, "WRAM $%05X ($%02X/$%02X)", k, a.wram[k], b.wram[k]);
    return text;
  }
  if (!timing) return "";
  const Snes &ma = a.machine, &mb = b.machine;
  if (ma.time != mb.time || ma.h_pos != mb.h_pos || ma.v_line != mb.v_line) {
    snprintf(text, sizeof text, "the beam (line %u/%u, cycle %u/%u)", ma.v_line, mb.v_line, ma.h_pos, mb.h_pos);
    return text;
  }
  if (memcmp(&ma.apu_debt, &mb.apu_debt, sizeof ma.apu_debt) != 0) return "the time owed to the sound CPU";
  Snes ca = ma, cb = mb;
  if (memcmp(machine_timing_block(&ca), machine_timing_block(&cb), kSnesTimingBlockSize) != 0)
    return "the machine's interrupt flags or arithmetic registers";
  return "";
}

// The work RAM either end changed, as runs to copy (gaps under 32 bytes
// are copied too: one memcpy is cheaper than two).
std::vector<Range> dirty_ranges(const std::vector<uint8_t> &start, const End &n, const End &i) {
  std::vector<Range> out;
  for (uint32_t k = 0; k < kWramSize; k++) {
    if (n.wram[k] == start[k] && i.wram[k] == start[k]) continue;
    if (!out.empty() && k - (out.back().at + out.back().size) < 32) out.back().size = k + 1 - out.back().at;
    else out.push_back({k, 1});
  }
  return out;
}

// Hand-overs of a native variant to the interpreter (the rest of the
// routine then runs as interpreted bytes), counted in the first native call.
const BridgeOps *g_ops = nullptr;
BridgeOps g_counting{};
uint32_t g_hand_overs = 0, g_first_hand_over = 0;
uint32_t counting_enter(CpuState *cpu, uint32_t target, uint32_t site, uint16_t entry_s, uint8_t entry_kind) {
  if (g_hand_overs++ == 0) g_first_hand_over = target;
  return g_ops->enter(cpu, target, site, entry_s, entry_kind);
}

void select_native(bool native) {
  if (native) interp_match::install_own_routines();
  else dispatch_set_table(nullptr, 0);
}

uint64_t g_calls = 0;  // every timed call, for the watchdog's reset

// The thread's own CPU time in ns: time the machine gave to other work
// while a batch ran is not counted (other builds share these cores).
double thread_ns() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return (double)t.tv_sec * 1e9 + (double)t.tv_nsec;
}

enum Kind { kNative, kInterpreted, kRestoreOnly, kEmptyRun };

// ns per call over `iters` calls of one kind (or restores alone); false in
// `ok` when a call did not come back to its caller or the last one did not
// end as `want`.
double batch(const Start &s, const End &want, Kind kind, uint64_t iters, const Case &c, bool *ok) {
  select_native(kind == kNative);
  bool back = true;
  const double t0 = thread_ns();
  if (kind == kRestoreOnly) {
    for (uint64_t i = 0; i < iters; i++) {
      restore(s, false);
      call_state_reset(g_calls++);
      benchmark::ClobberMemory();
    }
  } else if (kind == kEmptyRun) {
    for (uint64_t i = 0; i < iters; i++) {
      restore(s, false);
      call_state_reset(g_calls++);
      back &= empty_run(s);
    }
  } else {
    for (uint64_t i = 0; i < iters; i++) {
      restore(s, false);
      call_state_reset(g_calls++);
      back &= call(s);
    }
  }
  const double t1 = thread_ns();
  if (kind == kEmptyRun) *ok = *ok && back;
  else if (kind != kRestoreOnly) *ok = *ok && back && differ(capture_end(), want, c.ignore, true).empty();
  return (t1 - t0) / (double)iters;
}

// Each kind is timed in kRounds batches of about kBatchNs each, the kinds
// taking turns; its best batch counts. Many short batches find the quiet
// spells of a machine that other work shares.
constexpr int kRounds = 21;
constexpr double kBatchNs = 6e5;

// The calls of one kind that fill a batch.
uint64_t batch_size(const Start &s, const End &want, Kind kind, const Case &c, bool *ok) {
  uint64_t iters = 1;
  while (iters < (1u << 24) && batch(s, want, kind, iters, c, ok) * (double)iters < kBatchNs) iters *= 2;
  return iters;
}

struct Result {
  std::string name;
  uint32_t target;
  int m, x;
  double native_ns, interp_ns, restore_ns;
  double empty_ns;     // a run that stops at once, net of the restore
  uint32_t hand_over;  // where the native variant hands over (0: never)
};

// The machine as the case's call finds it, with the machine's announcement
// of the cartridge it loads (once per case) kept off the table.
uint32_t start_quietly(const Case &c, const std::vector<uint8_t> &rom) {
  fflush(stdout);
  const int out = dup(1), null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, 1);
  const uint32_t caller = interp_match::start_case(c, rom, false);
  fflush(stdout);
  if (out >= 0) dup2(out, 1);
  if (out >= 0) close(out);
  if (null >= 0) close(null);
  return caller;
}

// While alive (and `hold`), the sound CPU takes no steps; port writes
// still echo, as the match test has them.
bool g_with_sound = false;  // --with-sound: the floor's sound CPU steps counted
struct SoundCpuHeld {
  ApuHooks saved = g_apu_hooks;
  explicit SoundCpuHeld(bool hold) {
    if (!hold) return;
    g_apu_hooks.apu_step = nullptr;
    g_apu_hooks.apu_step_many = nullptr;
    g_apu_hooks.apu_catch_up = nullptr;
  }
  ~SoundCpuHeld() { g_apu_hooks = saved; }
};

// Prepares one case and times it: "" and the figures, or why it is left out.
std::string time_case(const Case &c, const std::vector<uint8_t> &rom, Result *out) {
  if (c.interrupt) return "entered as an interrupt, not by an interpreted call";
  if (c.stop) return "compared at a stop: the run does not come back to the caller";
  const uint32_t caller = start_quietly(c, rom);
  if (!caller) return "the machine could not be made";
  // The machine's own bus devices instead of the test's recording
  // wrappers: the floor reads ROM and WRAM through its direct pages only
  // from the machine's own devices, as in the game.
  machine_bus_refresh(g_snes);
  SoundCpuHeld held(!g_with_sound);
  const Start probe = capture(caller, caller + (c.near ? 3u : 4u));
  // One call of each kind from the start (the native one counting its
  // hand-overs); then, with only the bytes those two changed put back,
  // another of each kind must end as the first did.
  watchdog_boot_reset();
  watchdog_reset();
  select_native(false);
  if (!call(probe)) return "the interpreted call did not come back to the caller";
  const End end_i = capture_end();
  restore(probe, true);
  select_native(true);
  g_ops = bridge_get_ops();
  g_counting = *g_ops;
  g_counting.enter = counting_enter;
  bridge_set_ops(&g_counting);
  g_hand_overs = 0;
  const bool back = call(probe);
  bridge_set_ops(g_ops);
  if (!back) return "the native call did not come back to the caller";
  const End end_n = capture_end();
  std::string why = differ(end_n, end_i, c.ignore, false);
  if (!why.empty()) return "native and interpreted calls end apart: " + why;
  Start s = probe;
  s.dirty = dirty_ranges(s.wram, end_n, end_i);
  restore(s, true);
  for (bool native : {false, true}) {
    restore(s, false);
    select_native(native);
    call(s);
    why = differ(capture_end(), native ? end_n : end_i, c.ignore, true);
    if (!why.empty()) return std::string(native ? "native" : "interpreted") + " call does not repeat: " + why;
  }
  bool ok = true;
  const uint64_t n_native = batch_size(s, end_n, kNative, c, &ok);
  const uint64_t n_interp = batch_size(s, end_i, kInterpreted, c, &ok);
  const uint64_t n_restore = batch_size(s, end_i, kRestoreOnly, c, &ok);
  const uint64_t n_empty = batch_size(s, end_i, kEmptyRun, c, &ok);
  double best[4] = {1e30, 1e30, 1e30, 1e30};
  for (int round = 0; round < kRounds; round++) {
    best[kNative] = std::min(best[kNative], batch(s, end_n, kNative, n_native, c, &ok));
    best[kInterpreted] = std::min(best[kInterpreted], batch(s, end_i, kInterpreted, n_interp, c, &ok));
    best[kRestoreOnly] = std::min(best[kRestoreOnly], batch(s, end_i, kRestoreOnly, n_restore, c, &ok));
    best[kEmptyRun] = std::min(best[kEmptyRun], batch(s, end_i, kEmptyRun, n_empty, c, &ok));
  }
  if (!ok) return "a timed call did not come back or did not repeat";
  const double restore_ns = best[kRestoreOnly];
  *out = {c.name,     c.target & 0x7FFFFF,          c.m,
          c.x,        best[kNative] - restore_ns,   best[kInterpreted] - restore_ns,
          restore_ns, best[kEmptyRun] - restore_ns, g_hand_overs ? g_first_hand_over : 0};
  return "";
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The ratio inside a running floor: the empty run's cost off both figures
// (the native figure kept above a tenth of a nanosecond).
double inside_ratio(double native_ns, double interp_ns, double empty_ns) {
  return (interp_ns - empty_ns) / std::max(native_ns - empty_ns, 0.1);
}

void print(const Result &r) {
  printf("%-22s %10.1f %10.1f %8.2f %8.2f %8.1f %8.1f", r.name.c_str(), r.native_ns, r.interp_ns,
         r.interp_ns / r.native_ns, inside_ratio(r.native_ns, r.interp_ns, r.empty_ns), r.restore_ns, r.empty_ns);
  if (r.hand_over) printf("   hands over at $%06X", r.hand_over);
  printf("\n");
}

}  // namespace

int main(int argc, char **argv) {
  const char *filter = "";
  for (int i = 1; i < argc; i++) {
    if (strcmp(argv[i], "--with-sound") == 0) g_with_sound = true;
    else filter = argv[i];
  }
  plat_setenv("ORVIK_LLE_BOUNCE", "1");
  plat_env_reset_cache();
  interp_floor_reset_for_tests();
  const char *bad = "";
  const std::vector<uint8_t> rom = interp_match::match_cartridge(kernel_match::put_cartridge, &bad);
  if (rom.empty()) {
    fprintf(stderr, "[bench] the kernel's readings do not fit the cartridge (%s)\n", bad);
    return 1;
  }
  std::vector<Result> results, handed_over;
  std::vector<std::pair<std::string, std::string>> skipped;
  printf("%-22s %10s %10s %8s %8s %8s %8s\n", "case", "native ns", "interp ns", "ratio", "in run", "restore", "empty");
  for (const Case &c : kernel_match::cases()) {
    if (!strstr(c.name, filter)) continue;
    Result r;
    const std::string why = time_case(c, rom, &r);
    if (!why.empty()) {
      skipped.push_back({c.name, why});
      continue;
    }
    if (r.hand_over) {
      handed_over.push_back(r);
      continue;
    }
    print(r);
    fflush(stdout);
    results.push_back(r);
  }
  std::vector<double> by_case, by_case_inside;
  struct Sums {
    double native, interp, empty;
  };
  std::map<std::tuple<uint32_t, int, int>, Sums> by_variant;
  for (const Result &r : results) {
    by_case.push_back(r.interp_ns / r.native_ns);
    by_case_inside.push_back(inside_ratio(r.native_ns, r.interp_ns, r.empty_ns));
    Sums &sum = by_variant[{r.target, r.m, r.x}];
    sum.native += r.native_ns;
    sum.interp += r.interp_ns;
    sum.empty += r.empty_ns;
  }
  std::vector<double> by_variant_ratio, by_variant_inside;
  for (const auto &v : by_variant) {
    by_variant_ratio.push_back(v.second.interp / v.second.native);
    by_variant_inside.push_back(inside_ratio(v.second.native, v.second.interp, v.second.empty));
  }
  printf("median ratio over %zu cases: %.2f (inside a running floor: %.2f)\n", by_case.size(), median(by_case),
         median(by_case_inside));
  printf("median ratio over %zu routine variants: %.2f (inside a running floor: %.2f)\n", by_variant_ratio.size(),
         median(by_variant_ratio), median(by_variant_inside));
  if (!handed_over.empty()) printf("not in the medians: the native variant hands the routine over to the floor\n");
  for (const Result &r : handed_over) print(r);
  for (const auto &s : skipped) printf("skipped %-22s %s\n", s.first.c_str(), s.second.c_str());
  bus_set_devices(nullptr);
  dispatch_set_table(nullptr, 0);
  return 0;
}
