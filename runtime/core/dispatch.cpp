#include "runtime/core/dispatch.h"

#include <cstdio>
#include <cstring>

#include "runtime/core/bus.h"

static const DispatchEntry kEmptyTable[1] = {};
static const DispatchEntry *g_table = kEmptyTable;
static uint32_t g_count = 0;

// No routine of this build lives in WRAM: one record that no 24-bit address
// matches, so every WRAM target runs in the interpreter.
static const GuardRecord kDefaultGuard[1] = {{0xFFFFFFFFu, 0, 0}};
static const GuardRecord *g_guard = kDefaultGuard;
static uint32_t g_guard_count = 1;

struct GuardReport {
  uint32_t address;
  uint64_t count;
};
static GuardReport g_reports[32];
static int g_report_count = 0;

// Look-ups remembered by address: the entry at the address itself and the
// one at its FastROM mirror, so a call site that runs again (a bounce from
// the interpreter floor, a computed jump, a return) pays one probe instead
// of two binary searches. Emptied whenever a table is installed.
struct LookupSlot {
  uint32_t key;  // 24-bit address + 1; 0 when empty
  const DispatchEntry *exact;
  const DispatchEntry *mirror;  // null for banks with bit 22 set
};
constexpr uint32_t kLookupSlots = 4096;
static LookupSlot g_lookup[kLookupSlots];

static void lookup_clear(void) { memset(g_lookup, 0, sizeof g_lookup); }

uint32_t dispatch_generation = 0;

void dispatch_set_table(const DispatchEntry *entries, uint32_t count) {
  lookup_clear();
  dispatch_generation++;
  if (!entries || count == 0) {
    g_table = kEmptyTable;
    g_count = 0;
  } else {
    g_table = entries;
    g_count = count;
  }
}

const DispatchEntry *dispatch_table(uint32_t *count) {
  if (count) *count = g_count;
  return g_table;
}

void dispatch_set_guard_table(const GuardRecord *records, uint32_t count) {
  dispatch_generation++;
  if (!records || count == 0) {
    g_guard = kDefaultGuard;
    g_guard_count = 1;
  } else {
    g_guard = records;
    g_guard_count = count;
  }
}

static int hexval(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;  // names use upper-case digits only
}

static bool parse_hex(const char *s, int n, uint32_t *out) {
  uint32_t v = 0;
  for (int i = 0; i < n; i++) {
    int d = hexval(s[i]);
    if (d < 0) return false;
    v = v * 16 + (uint32_t)d;
  }
  *out = v;
  return true;
}

static bool parse_mx(const char *s, int *variant) {
  // "_M?X?" and the end of the name.
  if (s[0] != '_' || s[1] != 'M' || (s[2] != '0' && s[2] != '1') || s[3] != 'X' || (s[4] != '0' && s[4] != '1') ||
      s[5] != 0)
    return false;
  *variant = (s[2] - '0') * 2 + (s[4] - '0');
  return true;
}

bool recomp_parse_name(const char *name, uint32_t *address, int *variant) {
  if (!name) return false;
  uint32_t a = 0;
  int v = 0;
  if (strncmp(name, "CODE_", 5) == 0) {
    if (!parse_hex(name + 5, 6, &a) || !parse_mx(name + 11, &v)) return false;
    // The FastROM form names banks $80-$BF.
    if ((a >> 16) < 0x80 || (a >> 16) > 0xBF) return false;
  } else if (strncmp(name, "bank_", 5) == 0) {
    uint32_t bank = 0, off = 0;
    if (!parse_hex(name + 5, 2, &bank) || name[7] != '_' || !parse_hex(name + 8, 4, &off) || !parse_mx(name + 12, &v))
      return false;
    if (bank > 0x3F) return false;
    a = (bank << 16) | off;
  } else {
    return false;
  }
  if (address) *address = a & 0x7FFFFF;
  if (variant) *variant = v;
  return true;
}

int dispatch_check_table(const DispatchEntry *e, uint32_t count, char *msg, size_t cap) {
  auto fail = [&](const char *fmt, uint32_t a, const char *name) {
    if (msg && cap) snprintf(msg, cap, fmt, a, name ? name : "(null)");
    return -1;
  };
  for (uint32_t i = 0; i < count; i++) {
    uint32_t a = e[i].address;
    if (a & 0xFF800000u) return fail("entry $%06X: address has bit 23 set or exceeds 24 bits (%s)", a, nullptr);
    if ((a & 0xFE0000u) == 0x7E0000u) return fail("entry $%06X: lies in WRAM banks $7E/$7F (%s)", a, nullptr);
    if (i > 0 && e[i - 1].address >= a) {
      return fail(e[i - 1].address == a ? "entry $%06X: duplicated (%s)" : "entry $%06X: out of order (%s)", a,
                  nullptr);
    }
    bool any = false;
    for (int v = 0; v < 4; v++) {
      if (!e[i].variants[v]) continue;
      any = true;
      uint32_t pa;
      int pv;
      if (!recomp_parse_name(e[i].names[v], &pa, &pv))
        return fail("entry $%06X: name %s does not parse", a, e[i].names[v]);
      if (pa != a || pv != v) return fail("entry $%06X: name %s names another address or variant", a, e[i].names[v]);
    }
    if (!any) return fail("entry $%06X: no variant (%s)", a, nullptr);
  }
  if (msg && cap) msg[0] = 0;
  return 0;
}

// Lower-bound search; the entry at exactly t, or null.
static inline const DispatchEntry *search(uint32_t t) {
  uint32_t lo = 0, hi = g_count;
  while (lo < hi) {
    uint32_t mid = lo + (hi - lo) / 2;
    if (g_table[mid].address >= t) hi = mid;
    else lo = mid + 1;
  }
  return (lo < g_count && g_table[lo].address == t) ? &g_table[lo] : nullptr;
}

// Fills a slot for t: the two searches, kept out of line so that the
// look-ups that find their slot filled (nearly all) stay short.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
static void
lookup_fill(LookupSlot &s, uint32_t t) {
  s.key = t + 1;
  s.exact = search(t);
  s.mirror = (t & 0x400000) ? nullptr : search(t ^ 0x800000);
}

// The entries at t (24-bit) and at its FastROM mirror, remembered.
static inline const LookupSlot &lookup(uint32_t t) {
  LookupSlot &s = g_lookup[(t ^ (t >> 12)) & (kLookupSlots - 1)];
  if (s.key != t + 1) lookup_fill(s, t);
  return s;
}

const DispatchEntry *dispatch_find(uint32_t target) { return search(target & 0xFFFFFF); }

static inline int variant_index(const CpuState *cpu) { return (cpu->flag_m & 1) * 2 + (cpu->flag_x & 1); }

uint32_t fnv1a32_bytes(const uint8_t *data, size_t len) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < len; i++) {
    h ^= data[i];
    h *= 16777619u;
  }
  return h;
}

void ram_guard_reset_reports(void) {
  memset(g_reports, 0, sizeof g_reports);
  g_report_count = 0;
}

bool ram_guard(CpuState *cpu, uint32_t t) {
  t &= 0xFFFFFF;
  if ((t & 0xFE0000u) != 0x7E0000u) return false;
  // Binary search of the guard records.
  uint32_t lo = 0, hi = g_guard_count;
  while (lo < hi) {
    uint32_t mid = lo + (hi - lo) / 2;
    if (g_guard[mid].address >= t) hi = mid;
    else lo = mid + 1;
  }
  const GuardRecord *rec = (lo < g_guard_count && g_guard[lo].address == t) ? &g_guard[lo] : nullptr;
  uint32_t computed = 0;
  if (rec) {
    uint32_t h = 2166136261u;
    uint8_t bank = (uint8_t)(t >> 16);
    uint16_t addr = (uint16_t)t;
    for (uint32_t i = 0; i < rec->length; i++) {
      h ^= bus_read8(cpu, bank, (uint16_t)(addr + i));
      h *= 16777619u;
    }
    computed = h;
    if (computed == rec->hash) return false;
  }
  int slot = -1;
  for (int i = 0; i < g_report_count; i++) {
    if (g_reports[i].address == t) {
      slot = i;
      break;
    }
  }
  if (slot < 0) {
    if (g_report_count < 32) {
      slot = g_report_count++;
      g_reports[slot].address = t;
      g_reports[slot].count = 0;
    } else {
      slot = 0;  // the table is full: count on the first pair
    }
  }
  uint64_t n = ++g_reports[slot].count;
  if ((n & (n - 1)) == 0) {
    if (rec) {
      fprintf(stderr,
              "[ram-guard] $%06X live WRAM bytes no longer match the recompiled snapshot (expected FNV %08X, got "
              "%08X); running interpreter floor [x%llu]\n",
              t, rec->hash, computed, (unsigned long long)n);
    } else {
      fprintf(stderr,
              "[ram-guard] $%06X has an AOT body but no guard record; refusing to bounce, running interpreter floor "
              "[x%llu]\n",
              t, (unsigned long long)n);
    }
    fflush(stderr);
  }
  return true;
}

// True when the guard refuses a native body at t: only WRAM entries are
// guarded, so any other address is let through without the call.
static inline bool guarded_out(CpuState *cpu, uint32_t t) { return (t & 0xFE0000u) == 0x7E0000u && ram_guard(cpu, t); }

// Search with the FastROM mirror retry; variant v to run, or null. With
// `flag`, also the inline bytes of the entry at t (else at its mirror).
#if defined(__GNUC__)
__attribute__((noinline))
#endif
static RecompFn
find_variant_slow(CpuState *cpu, uint32_t t, int v, uint8_t *flag) {
  const LookupSlot &s = lookup(t);
  const DispatchEntry *e = s.exact;
  const DispatchEntry *me = s.mirror;
  if (flag) *flag = e ? e->flag : me ? me->flag : 0;
  if (e && e->variants[v] && !guarded_out(cpu, t)) return e->variants[v];
  if (me && me->variants[v] && !guarded_out(cpu, t ^ 0x800000)) return me->variants[v];
  return nullptr;
}

// The same, with the common case inline and free of calls: a slot already
// filled for t, and neither t nor its mirror in the guarded WRAM banks.
static inline RecompFn find_variant(CpuState *cpu, uint32_t t, int v, uint8_t *flag) {
  t &= 0xFFFFFF;
  const LookupSlot &s = g_lookup[(t ^ (t >> 12)) & (kLookupSlots - 1)];
  if (s.key != t + 1 || (t & 0x7E0000u) == 0x7E0000u) return find_variant_slow(cpu, t, v, flag);
  const DispatchEntry *e = s.exact;
  const DispatchEntry *me = s.mirror;
  if (flag) *flag = e ? e->flag : me ? me->flag : 0;
  if (e && e->variants[v]) return e->variants[v];
  if (me && me->variants[v]) return me->variants[v];
  return nullptr;
}

// The same at the CPU's widths.
static inline RecompFn find_native(CpuState *cpu, uint32_t t, uint8_t *flag) {
  return find_variant(cpu, t, variant_index(cpu), flag);
}

RecompFn dispatch_native(CpuState *cpu, uint32_t t, uint8_t *flag) { return find_native(cpu, t, flag); }

RecompFn dispatch_native_variant(CpuState *cpu, uint32_t t, int variant, uint8_t *flag) {
  return find_variant(cpu, t, variant & 3, flag);
}

uint32_t dispatch_indirect(CpuState *cpu, uint32_t t, uint16_t restore_s, uint32_t site) {
  t &= 0xFFFFFF;
  int v = variant_index(cpu);
  const LookupSlot &s = lookup(t);
  const DispatchEntry *e = s.exact;
  if (e && e->variants[v] && !guarded_out(cpu, t)) {
    cpu->entry_kind = kEntryDirect;
    cpu->pb = (uint8_t)(t >> 16);
    return e->variants[v](cpu);
  }
  if (!(t & 0x400000)) {
    const DispatchEntry *me = s.mirror;
    if (me) {
      cpu->entry_kind = kEntryDirect;
      cpu->pb = (uint8_t)(t >> 16);
      if (me->variants[v]) return me->variants[v](cpu);
      return bridge_dispatch_miss(cpu, t, site, restore_s);
    }
  }
  if (e) {
    cpu->entry_kind = kEntryDirect;
    cpu->pb = (uint8_t)(t >> 16);
    return bridge_dispatch_miss(cpu, t, site, restore_s);
  }
  // No entry at all: the transfer acts as a plain return of the asker.
  cpu->s = restore_s;
  cpu->pb = (uint8_t)(t >> 16);
  return 0;
}

bool dispatch_has_native(CpuState *cpu, uint32_t t) { return find_native(cpu, t, nullptr) != nullptr; }

uint32_t dispatch_push_call(CpuState *cpu, uint32_t t, uint16_t site) {
  uint16_t ret = (uint16_t)(site + 2);
  bus_write8(cpu, 0, cpu->s, (uint8_t)(ret >> 8));
  cpu->s--;
  bus_write8(cpu, 0, cpu->s, (uint8_t)ret);
  cpu->s--;
  RecompFn fn = find_native(cpu, t, nullptr);
  if (fn) {
    cpu->entry_kind = kEntryJsr;
    return fn(cpu);
  }
  return bridge_call_jsr(cpu, t & 0xFFFFFF, site);
}

uint32_t dispatch_with_kind(CpuState *cpu, uint32_t t, uint8_t kind) {
  RecompFn fn = find_native(cpu, t, nullptr);
  if (!fn) return 0;
  cpu->entry_kind = kind;
  return fn(cpu);
}

uint8_t dispatch_flag(uint32_t t) {
  t &= 0xFFFFFF;
  const LookupSlot &s = lookup(t);
  const DispatchEntry *e = s.exact ? s.exact : s.mirror;
  return e ? e->flag : 0;
}
