#include "runtime/host/floor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/emu_mutex.h"
#include "platform/platform.h"
#include "runtime/core/bus.h"
#include "runtime/core/dispatch.h"
#include "runtime/core/recomp.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/diag.h"
#include "runtime/host/tier2.h"
#include "runtime/apu/apu.h"
#include "runtime/interp/interp_core.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/hooks.h"
#include "runtime/machine/machine.h"
#include "platform/file_read.h"

uint64_t interp_pending_apu = 0;

#if defined(__GNUC__)
#define INTERP_FLOOR_SLOW __attribute__((noinline, cold))
#else
#define INTERP_FLOOR_SLOW
#endif

namespace {

struct HookEntry {
  uint32_t address;
  InterpHookFn fn;
};
HookEntry g_hooks[kInterpHookMax];
int g_hook_count = 0;
// One bit per low 16 address bits of a registered hook: the per-step scan of
// the table runs only where a hook may sit.
uint64_t g_hook_bits[65536 / 64];
inline bool hook_may_sit(uint32_t pc) { return (g_hook_bits[(pc & 0xFFFF) >> 6] >> (pc & 63)) & 1; }
bool g_hook_full_reported = false;
uint32_t g_request_addr = 0;
uint8_t g_requested = 0;

uint32_t g_deny[kBounceDenyMax];
int g_deny_count = 0;

std::vector<uint32_t> g_targets;
bool g_targets_loaded = false;
bool g_single_read = false;
bool g_single_set = false;
uint32_t g_single_target = 0;

// Step accounting, valid during one step.
uint8_t g_in_step = 0;
// The step's bus transfers (from bit 40 up) and their master cycles (below):
// one addition per access.
constexpr int kXferShift = 40;
uint64_t g_bus_time = 0;
inline uint32_t bus_xfers(void) { return (uint32_t)(g_bus_time >> kXferShift); }
inline uint64_t bus_master(void) { return g_bus_time & ((1ull << kXferShift) - 1); }

InterpStats g_stats;
struct VolatileSlot {
  uint32_t address;
  uint8_t value;
  uint8_t valid;
};
VolatileSlot g_volatile[64];

// Switches, read once.
struct Switches {
  bool read;
  int32_t cap;
  bool bounce_on;
  uint64_t flush_thresh;
  bool trace, dtrace, xce_trace, c2watch, wlog_state, yield_diag, apu_port_diag;
  bool ibr_set;
  unsigned long ibr_lo, ibr_hi;
  bool ibr_frame_set;
  long ibr_f_lo, ibr_f_hi;
  bool cyc_set;
  unsigned long cyc_lo, cyc_hi;
  bool step_diag;  // any of the per-step traces above
};
Switches g_sw;

// Once-per-process message counters.
int g_cap_reports = 0;
uint32_t g_last_cap_diag = 0xFFFFFFFFu;
bool g_have_last_cap_diag = false;
int g_contained_reports = 0;
int g_normalized_reports = 0;
int g_low_exec_reports = 0;
int g_cop_reports = 0;
int g_c2_lines = 0;
uint32_t g_apu_diag_writes = 0;
uint32_t g_apu_diag_reads = 0;
uint16_t g_apu_diag_last = 0xFFFF;

void read_switches(void) {
  if (g_sw.read) return;
  g_sw.read = true;
  const char *cap = plat_env("ORVIK_INTERP_STEP_CAP");
  if (!cap) {
    g_sw.cap = 2000000;
  } else {
    long v = atol(cap);
    g_sw.cap = v < 1001 ? 1000 : (int32_t)std::min<long>(v, INT32_MAX);
  }
  const char *b = plat_env("ORVIK_LLE_BOUNCE");
  g_sw.bounce_on = !(b && b[0] == '0');
  const char *ft = plat_env("ORVIK_LLE_APU_FLUSH_THRESH");
  if (!ft || !*ft) {
    g_sw.flush_thresh = 1024;
  } else {
    long long v = strtoll(ft, nullptr, 0);
    g_sw.flush_thresh = v < 1 ? 0 : (uint64_t)v;
  }
  g_sw.trace = plat_env("ORVIK_INTERP_TRACE") != nullptr;
  g_sw.dtrace = plat_env("ORVIK_INTERP_DTRACE") != nullptr;
  g_sw.xce_trace = plat_env("ORVIK_XCE_TRACE") != nullptr;
  g_sw.c2watch = plat_env("ORVIK_C2WATCH") != nullptr;
  g_sw.wlog_state = plat_env("ORVIK_WLOG_STATE") != nullptr;
  g_sw.yield_diag = plat_env("ORVIK_YIELD_STACK_DIAG") != nullptr;
  g_sw.apu_port_diag = plat_env("ORVIK_APU_PORT_DIAG") != nullptr;
  const char *w = plat_env("ORVIK_IBRWATCH");
  g_sw.ibr_set = w && sscanf(w, "%lx-%lx", &g_sw.ibr_lo, &g_sw.ibr_hi) == 2;
  const char *wf = plat_env("ORVIK_IBRWATCH_FRAME");
  if (wf) {
    if (sscanf(wf, "%ld-%ld", &g_sw.ibr_f_lo, &g_sw.ibr_f_hi) != 2) {
      g_sw.ibr_f_lo = g_sw.ibr_f_hi = strtol(wf, nullptr, 0);
    }
    g_sw.ibr_frame_set = true;
  }
  const char *cw = plat_env("ORVIK_CYC_WATCH");
  g_sw.cyc_set = cw && sscanf(cw, "%lx-%lx", &g_sw.cyc_lo, &g_sw.cyc_hi) == 2;
  g_sw.step_diag = g_sw.trace || g_sw.dtrace || g_sw.xce_trace || g_sw.c2watch || g_sw.wlog_state || g_sw.cyc_set;
}

inline bool is_apu_port(uint32_t addr) { return !(addr & 0x400000) && ((addr & 0xFFC0) == 0x2140); }

bool sa1_running(void) {
  return g_snes && g_snes->cart && g_snes->cart->board == kCartSa1 && g_snes->cart->sa1 && frame_in_progress();
}

bool is_volatile(uint32_t addr) {
  uint16_t off = (uint16_t)addr;
  if (!(addr & 0x400000)) {
    return (off >= 0x2134 && off <= 0x217F) || off < 0x2000 || (off >= 0x3000 && off <= 0x32FF) || off == 0x4016 ||
           off == 0x4017 || off == 0x4212;
  }
  return g_snes && g_snes->cart && g_snes->cart->board == kCartSdd1;
}

// A read already known to be volatile.
inline void note_volatile_read(uint32_t addr, uint8_t value) {
  g_stats.volatile_reads++;
  VolatileSlot &s = g_volatile[(addr ^ (addr >> 8) ^ (addr >> 16)) & 63];
  if (s.valid && s.address == addr && s.value != value) g_stats.volatile_changes++;
  s.address = addr;
  s.value = value;
  s.valid = 1;
}

void note_volatile(uint32_t addr, uint8_t value) {
  if (is_volatile(addr)) note_volatile_read(addr, value);
}

inline void account(uint32_t addr, int bytes) {
  if (!g_in_step) return;
  g_bus_time += (uint64_t)bytes << kXferShift;
  g_bus_time += bus_access_cycles(addr & 0xFFFFFF);
  if (bytes == 2) g_bus_time += bus_access_cycles((addr + 1) & 0xFFFFFF);
}

// ---- Direct pages ------------------------------------------------------------
//
// Most of the floor's accesses are instruction fetches and data reads from
// ROM and WRAM. For those, a table of 4 KB pages of the 24-bit space keeps a
// direct pointer (ROM) or WRAM offset and the page's access time, so a read
// costs a table look-up instead of the whole bus decode. A page is direct
// only when every address in it reads plain memory through the machine's own
// devices on a board without a coprocessor: WRAM, or ROM that the cartridge
// maps linearly and that no battery RAM or coprocessor window overlays.
// Everything else (registers, battery RAM, coprocessor boards, stand-in
// devices) takes the full bus path. Writes take a direct WRAM page only while
// no write observer is installed. A direct access does what the bus would:
// the open-bus byte and the $003C store rule. (The cartridge's last bus
// address matters only to the SA-1, whose boards have no direct pages; the
// access statistics count the accesses that take the bus.)
enum : uint8_t { kPageUnknown = 0, kPageSlow = 1, kPageRom = 2, kPageWram = 3 };
struct DirectPage {
  const uint8_t *bytes;  // the byte of the page's first address
  uint64_t time;         // one access: its master cycles (at the FastROM
                         // setting of the key) plus one transfer
  uint32_t wram;         // WRAM page: offset of the page's first address
  uint8_t kind;
  uint8_t writable;      // a WRAM page that takes writes directly
};
DirectPage g_pages[4096];
// What the table was built for; any change empties it.
struct PagesKey {
  uint32_t generation;
  const uint8_t *wram;
  const Snes *machine;
  const uint8_t *rom;
  const uint8_t *alt_rom;
  uint8_t board;
  bool writes;  // direct WRAM writes allowed (no write observer)
  uint8_t fastrom;
};
PagesKey g_pages_key = {~0u, nullptr, nullptr, nullptr, nullptr, 0, false, 0};
Cart *g_pages_cart = nullptr;

inline bool coprocessor_board(const Cart *cart) {
  return cart->superfx || cart->cx4 || cart->dsp1 || cart->sa1 || cart->sdd1;
}

// What each step's time accounting needs of the machine, taken with the
// table: the machine and its cartridge change only with the map's generation.
struct StepMachine {
  Snes *machine;
  Cart *cart;
  bool coprocessor;  // the board has a coprocessor: its catch-up runs every step
  bool sa1;          // an SA-1 board (its own time line while a frame runs)
  bool batched;      // a machine whose beam is advanced in batches, with the
                     // sound time owed on every step (neither of the above)
};
StepMachine g_step_machine = {nullptr, nullptr, false, false, false};

void pages_check(const CpuState *cpu) {
  Cart *cart = g_snes ? g_snes->cart : nullptr;
  PagesKey k = {bus_map_generation,
                cpu->wram,
                g_snes,
                cart ? cart->rom : nullptr,
                cart ? cart->alt_rom : nullptr,
                cart ? cart->board : (uint8_t)0,
                !bus_write_observed() || diag_write_observers_idle(),
                (uint8_t)(bus_fastrom & 1)};
  const PagesKey &o = g_pages_key;
  if (k.generation == o.generation && k.wram == o.wram && k.machine == o.machine && k.rom == o.rom &&
      k.alt_rom == o.alt_rom && k.board == o.board && k.writes == o.writes && k.fastrom == o.fastrom)
    return;
  // A rebuild counts as a change of the map too, so a run that was under
  // way around it (a nested run over another CPU state) checks in full.
  bus_map_changed();
  k.generation = bus_map_generation;
  g_pages_key = k;
  g_pages_cart = cart;
  memset(g_pages, 0, sizeof g_pages);
  g_step_machine = {g_snes, cart, cart && coprocessor_board(cart),
                    cart && cart->board == kCartSa1 && cart->sa1 != nullptr, false};
  g_step_machine.batched = g_snes && !g_step_machine.coprocessor && !g_step_machine.sa1;
}

// After something outside plain memory ran within a run (a register access,
// a hook, a bounce): everything but the FastROM setting that can change the
// map bumps the bus's generation on the way (a new machine, ROM or view, new
// write observers), so two comparisons tell whether the table still holds.
inline void pages_recheck(const CpuState *cpu) {
  if (g_pages_key.generation != bus_map_generation || g_pages_key.fastrom != (bus_fastrom & 1) ||
      g_pages_key.machine != g_snes)
    pages_check(cpu);
}

void resolve_page(uint32_t page) {
  DirectPage &p = g_pages[page];
  p.kind = kPageSlow;
  Cart *cart = g_pages_cart;
  if (!g_pages_key.wram || !cart || coprocessor_board(cart) || !machine_bus_installed()) return;
  const uint32_t start = page << 12;
  const uint8_t bank = (uint8_t)(start >> 16);
  const uint16_t off = (uint16_t)start;
  const bool system = !(bank & 0x40);
  if (system && off >= 0x2000 && off < 0x6000) return;  // register window
  p.time = bus_access_cycles_with(start, g_pages_key.fastrom) + (1ull << kXferShift);
  if (bank == 0x7E || bank == 0x7F || (system && off < 0x2000)) {
    p.wram = (bank == 0x7F ? 0x10000u : 0u) + off;
    p.bytes = g_pages_key.wram + p.wram;
    p.kind = kPageWram;
    p.writable = g_pages_key.writes;
    return;
  }
  if (cart->board != kCartLoRom && cart->board != kCartHiRom) return;
  if (bus_devices()->cart_type != cart->board) return;
  const uint8_t *p0 = cart_map(cart, bank, off);
  if (!p0) return;
  for (uint32_t i = 0; i < 0x1000; i++) {
    if (cart_map(cart, bank, (uint16_t)(off + i)) != p0 + i) return;
    if (sram_offset(bank, (uint16_t)(off + i)) >= 0) return;
  }
  p.bytes = p0;
  p.kind = kPageRom;
}

// The page of an address as it stands (kPageUnknown until first resolved).
INTERP_INLINE const DirectPage &page_of(uint32_t addr) { return g_pages[(addr >> 12) & 0xFFF]; }
// The page, resolved on first use.
inline const DirectPage &page_resolved(uint32_t addr) {
  const uint32_t page = (addr >> 12) & 0xFFF;
  if (g_pages[page].kind == kPageUnknown) resolve_page(page);
  return g_pages[page];
}


// ---- Beam time in batches -------------------------------------------------------
//
// Between two accesses that leave plain memory the beam position is seen by
// nothing, so the floor advances the machine once for a run of steps rather
// than after each one: the first step after the machine was touched advances
// it at once (so it tracks this CPU's time from there), the following steps
// only note that it is behind, and it is caught up to the CPU's time before
// any access through the bus, before a hook or a bounce and at every exit.
// The H/V counters, the IRQ test and the automatic pad read come out the same
// as step by step, since the beam's advance is the same in one piece as in
// many. Boards with a coprocessor keep the step-by-step catch-up.
bool g_beam_tracking = false;  // the machine's time follows this CPU's steps
bool g_beam_behind = false;    // ... and it is behind by the steps since

inline void beam_catch_up(const CpuState *cpu) {
  if (g_beam_behind) {
    g_beam_behind = false;
    if (g_snes) machine_advance_to(g_snes, cpu->master_cycles);
  }
}
// Before anything outside plain memory runs: the beam where the CPU is, and
// the next step advances it again at once.
inline void beam_sync(const CpuState *cpu) {
  beam_catch_up(cpu);
  g_beam_tracking = false;
}

void apu_catch_up_locked(void) {
  if (!g_snes || !g_snes->apu) return;
  EmuLock lock;
  hook_apu_catch_up();
}

// Instance <-> CpuState.
void copy_in(InterpCpu *in, const CpuState *cpu) {
  in->a = cpu->a;
  in->x = cpu->x;
  in->y = cpu->y;
  in->s = cpu->s;
  in->d = cpu->d;
  in->db = cpu->db;
  in->pb = cpu->pb;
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

const InterpStats *interp_stats(void) { return &g_stats; }

int32_t interp_step_cap(void) {
  read_switches();
  return g_sw.cap;
}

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
  cpu_pack_flags(cpu);
}

void interp_hook_add(uint32_t address, InterpHookFn fn) {
  if (!fn) {
    g_hook_count = 0;
    memset(g_hook_bits, 0, sizeof g_hook_bits);
    return;
  }
  uint32_t key = address & 0x7FFFFF;
  for (int i = 0; i < g_hook_count; i++) {
    if (g_hooks[i].address == key) {
      g_hooks[i].fn = fn;
      return;
    }
  }
  if (g_hook_count >= kInterpHookMax) {
    if (!g_hook_full_reported) {
      g_hook_full_reported = true;
      fprintf(stderr, "[interp_bridge] pre-opcode hook table full (%d); pc=$%06X ignored\n", kInterpHookMax, address);
    }
    return;
  }
  g_hooks[g_hook_count++] = HookEntry{key, fn};
  g_hook_bits[(key & 0xFFFF) >> 6] |= 1ull << (key & 63);
}

void interp_request(uint32_t address) {
  g_request_addr = address & 0xFFFFFF;
  g_requested = 1;
}

void interp_stats_clear(void) {
  memset(&g_stats, 0, sizeof g_stats);
  memset(g_volatile, 0, sizeof g_volatile);
}

void bounce_deny_set(const uint32_t *addresses, int count) {
  g_deny_count = 0;
  if (!addresses || count <= 0) return;
  for (int i = 0; i < count && i < kBounceDenyMax; i++) g_deny[g_deny_count++] = addresses[i] & 0xFFFFFF;
}

void interp_targets_load(void) {
  if (g_targets_loaded) return;
  g_targets_loaded = true;
  const char *path = plat_env("ORVIK_LLE_INTERP_TARGET_FILE");
  if (!path || !*path) return;
  FILE *f = plat_fopen_input(path, "r", nullptr, nullptr, 0);
  if (!f) return;
  // Line by line: a line that begins with a hexadecimal number names a
  // target, anything after the number is a comment. A line longer than the
  // buffer arrives in several pieces; only the first piece of a line is
  // parsed, so a long comment can never yield a spurious target.
  char buf[64];
  bool at_line_start = true;
  while (fgets(buf, sizeof buf, f)) {
    size_t len = strlen(buf);
    bool line_ends = len > 0 && buf[len - 1] == '\n';
    bool starts_line = at_line_start;
    at_line_start = line_ends;
    if (!starts_line) continue;
    const char *p = buf;
    while (*p == ' ' || *p == '\t' || *p == '\r') p++;
    const char *q = p;
    if (*q == '+' || *q == '-') q++;
    if (q[0] == '0' && (q[1] == 'x' || q[1] == 'X')) q += 2;
    if (!isxdigit((unsigned char)*q)) continue;
    errno = 0;
    unsigned long long v = strtoull(p, nullptr, 16);
    uint32_t a = (errno == ERANGE || v > 0xFFFFFFFFull) ? 0xFFFFFFu : (uint32_t)(v & 0xFFFFFF);
    g_targets.push_back(a);
  }
  fclose(f);
  std::sort(g_targets.begin(), g_targets.end());
}

bool interp_target_listed(uint32_t address) {
  interp_targets_load();
  if (g_targets.empty()) return false;
  return std::binary_search(g_targets.begin(), g_targets.end(), address & 0xFFFFFF);
}

void interp_floor_reset_for_tests(void) {
  g_sw = Switches{};
  g_targets.clear();
  g_targets_loaded = false;
  g_single_read = false;
  g_single_set = false;
  g_hook_count = 0;
  memset(g_hook_bits, 0, sizeof g_hook_bits);
  g_hook_full_reported = false;
  g_deny_count = 0;
  g_requested = 0;
  interp_pending_apu = 0;
  g_cap_reports = 0;
  g_have_last_cap_diag = false;
  g_contained_reports = 0;
  g_normalized_reports = 0;
  interp_stats_clear();
}

void interp_flush_pending(CpuState *cpu) {
  if (interp_pending_apu == 0) return;
  if (!g_snes) {
    interp_pending_apu = 0;
    return;
  }
  EmuLock lock;
  // Once an in-frame port write has anchored the APU to the CPU's time line,
  // the catch-up (and the frame-boundary run) bring the APU to the CPU's
  // time: paying the same time as debt too would run the sound CPU ahead.
  const bool anchored = frame_in_progress() && g_snes->apu && g_snes->apu->anchored;
  if (sa1_running() || anchored) {
    apu_last_touch_cycle = cpu->master_cycles;
    hook_apu_catch_up();
  } else {
    g_snes->apu_debt += (double)interp_pending_apu * (17088.0 / 357368.0);
    apu_last_touch_cycle = cpu->master_cycles;
    machine_apu_sync_debt(g_snes);
    hook_apu_catch_up();
  }
  interp_pending_apu = 0;
}

// ---- bus callbacks ------------------------------------------------------------------

namespace {

uint8_t read8_direct(CpuState *cpu, const DirectPage &p, uint32_t addr);
void write8_direct(CpuState *cpu, const DirectPage &p, uint32_t addr, uint8_t value);

INTERP_FLOOR_SLOW uint8_t read8_slow(CpuState *cpu, uint32_t addr) {
  const DirectPage &p = page_resolved(addr);
  if (p.kind >= kPageRom) return read8_direct(cpu, p, addr);
  beam_sync(cpu);
  account(addr, 1);
  if (is_apu_port(addr)) interp_flush_pending(cpu);
  uint8_t v = bus_read8(cpu, (uint8_t)(addr >> 16), (uint16_t)addr);
  note_volatile(addr & 0xFFFFFF, v);
  pages_recheck(cpu);
  return v;
}

INTERP_FLOOR_SLOW void write8_slow(CpuState *cpu, uint32_t addr, uint8_t value) {
  const DirectPage &p = page_resolved(addr);
  if (p.writable) return write8_direct(cpu, p, addr, value);
  beam_sync(cpu);
  account(addr, 1);
  g_stats.writes++;
  bool port = is_apu_port(addr);
  if (port) {
    read_switches();
    if (g_sw.apu_port_diag && g_apu_diag_writes < 131072) {
      g_apu_diag_writes++;
      fprintf(stderr, "[apu_port] write $%04X=%02X master=%llu\n", addr & 0x217F, value,
              (unsigned long long)cpu->master_cycles);
    }
    interp_flush_pending(cpu);
  }
  bus_write8(cpu, (uint8_t)(addr >> 16), (uint16_t)addr, value);
  if (port) apu_catch_up_locked();
  pages_recheck(cpu);
}

// A direct page's access adds its time unconditionally: the only direct
// access outside a step is the floor's own opcode read, and the step's
// counters are cleared after it.
INTERP_INLINE uint8_t read8_direct(CpuState *cpu, const DirectPage &p, uint32_t addr) {
  g_bus_time += p.time;
  const uint32_t a = addr & 0xFFFFFF;
  const uint8_t v = p.bytes[a & 0xFFF];
  cpu->open_bus = v;
  return v;
}

INTERP_INLINE void write8_direct(CpuState *cpu, const DirectPage &p, uint32_t addr, uint8_t value) {
  g_bus_time += p.time;
  const uint32_t a = addr & 0xFFFFFF;
  const uint32_t w = p.wram + (a & 0xFFF);
  cpu->open_bus = value;
  // p.bytes is cpu->wram + p.wram: the table is built for this CPU state's WRAM.
  const_cast<uint8_t *>(p.bytes)[a & 0xFFF] = (w == 0x3C && value == 0x80) ? 0x01 : value;  // the busy word's rule (not bank $7F)
}

}  // namespace

namespace {

// A direct page in one table look-up; anything else through the bus.
INTERP_INLINE uint8_t floor_read8(CpuState *cpu, uint32_t addr) {
  const DirectPage &p = page_of(addr);
  if (__builtin_expect(p.kind < kPageRom, 0)) return read8_slow(cpu, addr);
  return read8_direct(cpu, p, addr);
}

INTERP_INLINE void floor_write8(CpuState *cpu, uint32_t addr, uint8_t value) {
  const DirectPage &p = page_of(addr);
  if (__builtin_expect(!p.writable, 0)) return write8_slow(cpu, addr, value);
  write8_direct(cpu, p, addr, value);
}

// A word inside the register window takes one 16-bit bus access (the APU
// ports answer a word at once); any other word moves as two bytes.
INTERP_INLINE bool register_pair(uint32_t lo, uint32_t hi) {
  // Most words lie outside $2000-$5FFE: one compare decides them.
  const uint16_t off = (uint16_t)lo;
  return (uint16_t)(off - 0x2000) <= 0x3FFE && hi == lo + 1 && !(lo & 0x400000);
}

INTERP_FLOOR_SLOW void read16_register(CpuState *cpu, uint32_t lo, uint32_t hi, uint16_t *out);
INTERP_FLOOR_SLOW void write16_register(CpuState *cpu, uint32_t lo, uint16_t value);

// The floor's instance of the interpreter core: the callbacks below, inlined
// into the instruction switch.
struct FloorBus {
  static INTERP_INLINE uint8_t read8(InterpCpu *c, uint32_t addr) {
    return floor_read8(static_cast<CpuState *>(c->user_data), addr);
  }
  static INTERP_INLINE void write8(InterpCpu *c, uint32_t addr, uint8_t value) {
    floor_write8(static_cast<CpuState *>(c->user_data), addr, value);
  }
  // A word inside one direct page: both bytes in one look-up, with the
  // time, open-bus byte and store rule of the two single accesses.
  static INTERP_INLINE bool read16(InterpCpu *c, uint32_t lo, uint32_t hi, uint16_t *out) {
    if (read16_direct(static_cast<CpuState *>(c->user_data), lo, hi, out)) return true;
    if (__builtin_expect(!register_pair(lo, hi), 1)) return false;
    read16_register(static_cast<CpuState *>(c->user_data), lo, hi, out);
    return true;
  }
  static INTERP_INLINE bool write16(InterpCpu *c, uint32_t lo, uint32_t hi, uint16_t value, uint8_t rmw) {
    CpuState *cpu = static_cast<CpuState *>(c->user_data);
    const DirectPage &p = page_of(lo);
    if (p.writable && hi == lo + 1 && (lo & 0xFFF) != 0xFFF) {
      g_bus_time += 2 * p.time;
      uint8_t *const b = const_cast<uint8_t *>(p.bytes) + (lo & 0xFFF);
      const uint32_t w = p.wram + (lo & 0xFFF);
      const uint8_t l = (uint8_t)value, h = (uint8_t)(value >> 8);
      b[0] = (w == 0x3C && l == 0x80) ? 0x01 : l;
      b[1] = (w + 1 == 0x3C && h == 0x80) ? 0x01 : h;
      cpu->open_bus = rmw ? l : h;  // a read-modify-write stores the high byte first
      return true;
    }
    if (__builtin_expect(rmw || !register_pair(lo, hi), 1)) return false;
    write16_register(cpu, lo, value);
    return true;
  }
  // Two instruction-stream bytes (byte reads, never a register word).
  static INTERP_INLINE bool fetch16(InterpCpu *c, uint32_t lo, uint32_t hi, uint16_t *out) {
    return read16_direct(static_cast<CpuState *>(c->user_data), lo, hi, out);
  }
  static INTERP_INLINE bool read16_direct(CpuState *cpu, uint32_t lo, uint32_t hi, uint16_t *out) {
    const DirectPage &p = page_of(lo);
    if (p.kind < kPageRom || hi != lo + 1 || (lo & 0xFFF) == 0xFFF) return false;
    g_bus_time += 2 * p.time;
    const uint8_t *const b = p.bytes + (lo & 0xFFF);
    cpu->open_bus = b[1];
    *out = (uint16_t)(b[0] | b[1] << 8);
    return true;
  }
};
using FloorCore = InterpCore<FloorBus>;

}  // namespace

uint8_t interp_bus_read8(void *user, uint32_t addr) { return floor_read8(static_cast<CpuState *>(user), addr); }

void interp_bus_write8(void *user, uint32_t addr, uint8_t value) {
  floor_write8(static_cast<CpuState *>(user), addr, value);
}

bool interp_bus_read16(void *user, uint32_t lo, uint32_t hi, uint16_t *out) {
  if (!register_pair(lo, hi)) return false;
  read16_register(static_cast<CpuState *>(user), lo, hi, out);
  return true;
}

bool interp_bus_write16(void *user, uint32_t lo, uint32_t hi, uint16_t value, uint8_t rmw) {
  if (rmw || !register_pair(lo, hi)) return false;
  write16_register(static_cast<CpuState *>(user), lo, value);
  return true;
}

namespace {

void read16_register(CpuState *cpu, uint32_t lo, uint32_t hi, uint16_t *out) {
  beam_sync(cpu);
  account(lo, 2);
  bool port = is_apu_port(lo);
  if (port) interp_flush_pending(cpu);
  uint16_t v = bus_read16(cpu, (uint8_t)(lo >> 16), (uint16_t)lo);
  if (port) read_switches();
  if ((uint16_t)lo == 0x2140 && g_sw.apu_port_diag && v != g_apu_diag_last &&
      g_apu_diag_reads < 256) {
    g_apu_diag_reads++;
    g_apu_diag_last = v;
    fprintf(stderr, "[apu_port] read $2140=%04X pc-master=%llu pending=%llu\n", v,
            (unsigned long long)cpu->master_cycles, (unsigned long long)interp_pending_apu);
  }
  note_volatile(lo & 0xFFFFFF, (uint8_t)v);
  note_volatile(hi & 0xFFFFFF, (uint8_t)(v >> 8));
  *out = v;
  pages_recheck(cpu);
}

void write16_register(CpuState *cpu, uint32_t lo, uint16_t value) {
  beam_sync(cpu);
  account(lo, 2);
  g_stats.writes++;
  bool port = is_apu_port(lo);
  if (port) {
    read_switches();
    if (g_sw.apu_port_diag && g_apu_diag_writes < 131072) {
      g_apu_diag_writes++;
      fprintf(stderr, "[apu_port] writew $%04X=%04X master=%llu\n", lo & 0x217F, value,
              (unsigned long long)cpu->master_cycles);
    }
    interp_flush_pending(cpu);
  }
  bus_write16(cpu, (uint8_t)(lo >> 16), (uint16_t)lo, value);
  if (port) apu_catch_up_locked();
  pages_recheck(cpu);
}

}  // namespace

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
  t[0x20] = t[0x22] = t[0xFC] = kOpCall;    // JSR, JSL, JSR (a,X)
  t[0x60] = t[0x6B] = kOpReturn;            // RTS, RTL
  t[0x6C] = t[0x7C] = t[0xDC] = kOpGoto;    // JMP (a), JMP (a,X), JML [a]
  t[0x40] = kOpRti;                         // RTI
  t[0x54] = t[0x44] = kOpMove;              // MVN, MVP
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
    *target = (w == 0x3C && value == 0x80) ? 0x01 : value;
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
// outside a bounce-mode run), and the run ends there.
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
        fprintf(stderr, "[interp_low_exec] from=$%06X/%02X to=$%06X m=%u x=%u db=$%02X sp=$%04X a=$%04X prior:",
                prev.addr, prev.op, P, in->flag_m, in->flag_x, in->db, in->s, in->a);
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
            bus_read8(cpu, (uint8_t)(P >> 16), (uint16_t)(P + 1)), bus_read8(cpu, (uint8_t)(P >> 16), (uint16_t)(P + 2)),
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

int32_t floor_run(CpuState *cpu, uint32_t start, uint16_t scope_s, uint32_t *first_cell, uint32_t *exit_cell,
                  bool recount, const uint32_t *stops, int stop_count, bool bounce_mode) {
  read_switches();
  start &= 0xFFFFFF;
  FloorRun run;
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
  bool watch = watched(start);
  // One bit per low six address bits of the stop addresses: the per-step
  // scan of the stops runs only where one may sit.
  uint64_t stop_bits = 0;
  for (int i = 0; i < stop_count; i++) stop_bits |= 1ull << (stops[i] & 63);
  if (watch) {
    fprintf(stderr, "[ibr] ENTER frame=%d pc=$%06X s_exit=$%04X cpu->S=$%04X\n", g_frame_counter, start, scope_s,
            cpu->s);
  }

  for (;;) {
    // 0. Plain steps run in a loop of their own.
    if (run.total_steps >= 8 && run.cap_steps > 0 && !g_sw.step_diag &&
        plain_steps(&run, cpu, stop_bits, !watch, bounce_mode)) {
      // A return left the scope (as in 14 below).
      if (exit_cell) *exit_cell = pc24(in);
      interp_copy_back(in, cpu);
      interp_flush_pending(cpu);
      return 1;
    }
    uint32_t P = pc24(in);
    // 1. The per-step hook point. It does nothing, so the registers need not
    // travel to the CPU state and back around it (and it inlines to nothing).
    recomp_hook_nop(nullptr);
    // 2. Pre-opcode hooks (at most one runs unless a hook redirects).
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
    // 3. Stop addresses: the instruction there never runs.
    for (int i = 0; i < stop_count && ((stop_bits >> (P & 63)) & 1); i++) {
      if (!addr_eq_ignoring_bit23(P, stops[i])) continue;
      interp_copy_back(in, cpu);
      interp_flush_pending(cpu);
      beam_sync(cpu);
      if (const RecompFn fn = dispatch_native(cpu, P, nullptr)) {
        cpu->entry_kind = 0;
        fn(cpu);
      }
      return 1;
    }
    // 4. The opcode (outside the step accounting).
    const DirectPage &op_page = page_of(P);
    const bool op_direct = op_page.kind >= kPageRom;
    uint8_t op = op_direct ? read8_direct(cpu, op_page, P) : read8_slow(cpu, P);
    if (run.total_steps < 8) run.head[run.total_steps] = TraceStep{P, op};
    if (__builtin_expect(g_sw.step_diag, 0)) step_diag_before(run, cpu, P, op);
    // 5. Classify.
    const uint8_t kind = kOpKind[op];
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
    int cycles = fetched ? FloorCore::run_opcode(in, P, op) : FloorCore::step(in);
    g_in_step = 0;
    // 7. Time.
    step_time(cpu, cycles);
    if (__builtin_expect(g_sw.step_diag, 0)) {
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
    // 8. WAI never waits here. (Stored only when set: the next step reads
    // the request bytes as one word, and a fresh byte store under it would
    // hold that read up.)
    if (__builtin_expect(in->waiting != 0, 0)) in->waiting = 0;
    if (__builtin_expect(kind == 0, 1)) {
      // An instruction that neither calls, returns nor jumps through memory:
      // of steps 9 to 14 only the first-step address and the count apply.
      if (run.cap_steps == 0 && first_cell) *first_cell = pc24(in);
      run.total_steps++;
    } else {
      const bool is_call = kind & kOpCall, is_return = kind & kOpReturn;
      const bool is_goto = kind & kOpGoto, is_rti = kind & kOpRti;
      // 9. RTI ends a bounce-mode run.
      if (bounce_mode && is_rti) {
        if (watch) fprintf(stderr, "[ibr] RTI boundary pc=$%06X sp=$%04X pb=$%02X\n", P, in->s, in->pb);
        interp_copy_back(in, cpu);
        interp_flush_pending(cpu);
        return 1;
      }
      // 10. First-step address.
      if (run.cap_steps == 0 && first_cell) *first_cell = pc24(in);
      // 11. Computed jumps are interpreted, never bounced.
      if (is_goto) {
        uint32_t target = pc24(in);
        if (watch) {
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
      // 12.
      run.total_steps++;
      bool skip_return_check = false;
      // 13. Calls: bounce into native code when allowed.
      if (is_call) {
        uint32_t T = pc24(in);
        if (!g_single_read) {
          g_single_read = true;
          const char *st = plat_env("ORVIK_LLE_INTERP_TARGET");
          if (st && *st) {
            g_single_set = true;
            g_single_target = (uint32_t)(strtoul(st, nullptr, 16) & 0xFFFFFF);
          }
          interp_targets_load();
        }
        bool deny = !g_sw.bounce_on || (g_single_set && addr_eq_ignoring_bit23(T, g_single_target));
        for (int i = 0; !deny && i < g_deny_count; i++) deny = addr_eq_ignoring_bit23(T, g_deny[i]);
        if (!deny && !g_targets.empty() && std::binary_search(g_targets.begin(), g_targets.end(), T)) deny = true;
        // One look-up (remembered per site): the body, and the inline bytes
        // to skip after it. The registers stay in the run's copy until a
        // body runs: the look-up takes the widths from it.
        const uint8_t variant = run_variant(in);
        uint8_t inline_bytes = 0;
        CallSite *record;
        const RecompFn fn = transfer_native(cpu, P, T, variant, kTier2CallGap, &inline_bytes, &record);
        if (deny || !fn) {
          if (!fn) count_gap(record, P, T, variant, kTier2CallGap);
          if (watch) fprintf(stderr, "[ibr] call op=$%02X pc=$%06X -> $%06X (interp into target) sp=$%04X\n", op, P, T, in->s);
        } else {
          interp_copy_back(in, cpu);
          if (interp_pending_apu >= g_sw.flush_thresh) interp_flush_pending(cpu);
          uint8_t kind = op == 0x22 ? 3 : 2;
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
          if (watch) {
            fprintf(stderr,
                    "[ibr] call op=$%02X pc=$%06X -> $%06X sp_pre=$%04X aot_ret=%d sp_post=$%04X mx=%u%u->%u%u "
                    "d=$%04X->$%04X db=$%02X->$%02X\n",
                    op, P, T, s_pre, (int)r, cpu->s, m_before, x_before, cpu->flag_m, cpu->flag_x, dd_before, cpu->d,
                    db_before, cpu->db);
          }
          bool resumed = false;
          if (r != 0 && g_bridge.bail_flag) {
            if (g_bridge.bail_level != g_bridge.floor_depth) {
              interp_copy_back(in, cpu);
              return 1;  // the bail belongs to an outer run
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
            if (watch) fprintf(stderr, "[ibr] yield-unwind -> $%06X sp=$%04X\n", resume, in->s);
            resumed = true;
          } else if (r == 1 && (int16_t)(uint16_t)(cpu->s - scope_s) <= 0) {
            // Continue after the call without a stack check.
          } else if (r != 0) {
            interp_copy_back(in, cpu);
            return (r >= 2 && g_bridge.floor_depth >= 2) ? (int32_t)r + 1 : 1;
          } else {
            uint16_t expected = (uint16_t)(s_pre + kind);
            if (cpu->s != expected) {
              if (cpu->s != scope_s && (int16_t)(uint16_t)(cpu->s - scope_s) >= 0) {
                if (g_contained_reports < 8) {
                  g_contained_reports++;
                  fprintf(stderr,
                          "[interp_bridge] contained malformed NORMAL return target=$%06X sp_pre=$%04X expected=$%04X "
                          "actual=$%04X owner=$%04X depth=%d entry=$%06X\n",
                          T, s_pre, expected, cpu->s, scope_s, g_bridge.floor_depth, run.start);
                }
                interp_copy_back(in, cpu);
                interp_flush_pending(cpu);
                return 1;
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
            }
          }
          if (!resumed) {
            // 10. Continue after the call instruction (plus the entry's inline bytes).
            set_pc24(in, (P + (op == 0x22 ? 4u : 3u) + inline_bytes) & 0xFFFFFF);
            if (recount) run.cap_steps = 0;
          }
          skip_return_check = true;
        }
      }
      // 14. Returns end a normal run when they leave the scope.
      if (!skip_return_check && !bounce_mode && is_return) {
        bool out = in->s > scope_s;
        if (watch) {
          fprintf(stderr, "[ibr] ret  op=$%02X pc=$%06X sp=$%04X (s_enter=$%04X exit=%d)\n", op, P, in->s, scope_s,
                  out ? 1 : 0);
        }
        if (out) {
          if (exit_cell) *exit_cell = pc24(in);
          interp_copy_back(in, cpu);
          interp_flush_pending(cpu);
          return 1;
        }
      }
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
