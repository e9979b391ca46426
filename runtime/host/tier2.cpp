// Dispatch-miss tuples, the discovery journal and the coverage manifest.
#include "runtime/host/tier2.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/dev_vars.h"
#include "platform/file_read.h"
#include "platform/file_roles.h"
#include "platform/file_write.h"
#include "platform/platform.h"
#include "runtime/core/bus.h"
#include "runtime/core/cpu.h"
#include "runtime/core/runtime_state.h"

namespace {

constexpr int kBuckets = 1024;
constexpr uint32_t kFnvBasis = 0x811C9DC5u;
constexpr uint32_t kFnvPrime = 16777619u;

// ---- tuple store -------------------------------------------------------------
Tier2Tuple *g_tuples = nullptr;
int32_t g_count = 0;
int32_t g_capacity = 0;
// 0 empty, else 1 + the index of the tuple last stored or found here.
uint32_t g_bucket[kBuckets];
// Every tuple by its key, for the search that follows a bucket miss: keys
// are unique, so the tuple found here is the one a search of all tuples in
// order finds, without reading them all (a game makes thousands). Open
// addressing over a power-of-two table of 1 + index entries (0 empty), kept
// at most half full; null when it could not be had, and then the search
// reads the tuples in order.
uint32_t *g_key_index = nullptr;
uint32_t g_key_index_size = 0;
uint64_t g_overflowed = 0;
uint64_t g_journal_failures = 0;
uint64_t g_bridge_hits = 0;

Tier2RamRoutine g_ram[kTier2RamRoutines];
int32_t g_ram_count = 0;
uint64_t g_ram_overflow = 0;

const char *g_title = nullptr;

// ---- capture identity and paths ----------------------------------------------
bool g_stem_made = false;
char g_stem[192];
bool g_manifest_path_made = false;
bool g_manifest_path_refused = false;  // ORVIK_TIER2_MANIFEST names a path too long to take
char g_manifest_path[512];
bool g_manifest_done = false;     // tier2_exit_report has run
bool g_manifest_written = false;  // and the manifest stands whole

// ---- journal -----------------------------------------------------------------
bool g_journal_read = false;
bool g_journal_on = false;
char g_journal_path[PLAT_PATH_CAP];
FILE *g_journal = nullptr;
bool g_journal_atexit = false;
bool g_journal_announced = false;

const char *const kFlagNames[4] = {"M0X0", "M0X1", "M1X0", "M1X1"};
const char *const kKindNames[5] = {"indirect_dispatch", "indirect_goto", "bank_miss", "call_gap", "goto_gap"};

// FastROM and SlowROM addresses of the same code are one key.
uint32_t normalise(uint32_t a) {
  a &= 0xFFFFFFu;
  return (a & 0xC00000u) == 0x800000u ? a - 0x800000u : a;
}

uint32_t bucket_of(uint32_t s, uint32_t t, uint8_t flags, uint8_t kind) {
  return ((s ^ ((uint32_t)flags * 256u) ^ (t * 433u)) & 0x3FFu) ^ kind;
}

bool same_key(const Tier2Tuple &e, uint32_t s, uint32_t t, uint8_t flags, uint8_t kind) {
  return e.site == s && e.target == t && e.entry_flags == flags && e.kind == kind;
}

uint32_t key_hash(uint32_t s, uint32_t t, uint8_t flags, uint8_t kind) {
  uint64_t k = ((uint64_t)s << 32 | t) * 0x9E3779B97F4A7C15ull;
  k ^= (uint64_t)(flags | kind << 2) * 0xC2B2AE3D27D4EB4Full;
  return (uint32_t)(k >> 32);
}

// The slot of a key: where its tuple's entry is, or the empty slot it would take.
uint32_t *key_slot(uint32_t s, uint32_t t, uint8_t flags, uint8_t kind) {
  const uint32_t mask = g_key_index_size - 1;
  for (uint32_t h = key_hash(s, t, flags, kind) & mask;; h = (h + 1) & mask) {
    uint32_t v = g_key_index[h];
    if (v == 0 || same_key(g_tuples[v - 1], s, t, flags, kind)) return &g_key_index[h];
  }
}

// Room for the tuples up to `capacity` at most half full; on failure the
// index is dropped and the search falls back to reading the tuples.
void key_index_fit(int32_t capacity) {
  uint32_t want = 1024;
  while (want < 2u * (uint32_t)capacity) want *= 2;
  if (want <= g_key_index_size) return;
  free(g_key_index);
  g_key_index = (uint32_t *)calloc(want, sizeof *g_key_index);
  g_key_index_size = g_key_index ? want : 0;
  for (int32_t i = 0; g_key_index && i < g_count; i++) {
    const Tier2Tuple &e = g_tuples[i];
    *key_slot(e.site, e.target, e.entry_flags, e.kind) = (uint32_t)i + 1;
  }
}

// Copies `title` with control characters, quotes and backslashes replaced,
// so it can stand inside a JSON string.
void json_safe_title(const char *title, char *out, size_t max_chars) {
  size_t n = 0;
  for (; title && title[n] && n < max_chars; n++) {
    unsigned char c = (unsigned char)title[n];
    out[n] = (c < 32 || c == '"' || c == '\\') ? '_' : (char)c;
  }
  out[n] = 0;
}

// "<title>_<UTC time>_p<pid>": the title lower-cased, anything but letters
// and digits turned into '_'.
const char *capture_stem(const char *title) {
  if (g_stem_made) return g_stem;
  if (!title) title = "unknown";
  char clean[64];
  size_t n = 0;
  for (; title[n] && n < 63; n++) {
    char c = title[n];
    if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    clean[n] = keep ? c : '_';
  }
  clean[n] = 0;
  time_t now = time(nullptr);
  char when[40];
  struct tm utc;
  if (!gmtime_r(&now, &utc) || strftime(when, sizeof when, "%Y%m%dT%H%M%SZ", &utc) == 0) {
    snprintf(when, sizeof when, "%lld", (long long)now);
  }
  snprintf(g_stem, sizeof g_stem, "%s_%s_p%ld", clean, when, (long)plat_getpid());
  g_stem_made = true;
  return g_stem;
}

bool journal_enabled(void) {
  if (!g_journal_read) {
    g_journal_read = true;
    const char *v = plat_env("ORVIK_TIER2_JOURNAL");
    g_journal_on = v && v[0] && v[0] != '0';
    // A path too long is refused whole: nothing is appended at a cut name.
    if (g_journal_on && !plat_dev_path_fits("[tier2]", "ORVIK_TIER2_JOURNAL", v, strlen(v), sizeof g_journal_path - 1,
                                            "no dispatch-miss journal is written"))
      g_journal_on = false;
    if (g_journal_on) snprintf(g_journal_path, sizeof g_journal_path, "%s", v);
  }
  return g_journal_on;
}

// The routine found at a WRAM address: 512 bytes read through the bus (the
// offset wraps inside the bank), its likely length and hash. The open-bus
// byte is put back: taking a snapshot must not change what the game reads.
void snapshot(uint32_t entry, uint8_t *bytes, uint16_t *likely_len, uint32_t *hash) {
  uint8_t bank = (uint8_t)(entry >> 16);
  uint16_t off = (uint16_t)entry;
  uint8_t saved_open_bus = g_cpu.open_bus;
  for (int i = 0; i < kTier2SnapshotBytes; i++) bytes[i] = bus_read8(&g_cpu, bank, (uint16_t)(off + i));
  g_cpu.open_bus = saved_open_bus;
  uint16_t len = 0;
  for (int i = 0; i < kTier2SnapshotBytes; i++) {
    if (bytes[i] == 0x40 || bytes[i] == 0x60 || bytes[i] == 0x6B) {  // RTI, RTS, RTL
      len = (uint16_t)(i + 1);
      break;
    }
  }
  uint32_t h = kFnvBasis;
  int span = len ? len : kTier2SnapshotBytes;
  for (int i = 0; i < span; i++) h = (h ^ bytes[i]) * kFnvPrime;
  *likely_len = len;
  *hash = h;
}

void note_ram_routine(uint32_t site, uint32_t target, uint8_t flags) {
  Tier2RamRoutine *r = nullptr;
  for (int32_t i = 0; i < g_ram_count; i++) {
    if (g_ram[i].entry == target) {
      r = &g_ram[i];
      break;
    }
  }
  if (!r) {
    if (g_ram_count >= kTier2RamRoutines) {
      g_ram_overflow++;
      return;
    }
    r = &g_ram[g_ram_count++];
    memset(r, 0, sizeof *r);
    r->entry = target;
    r->first_caller = site & 0xFFFFFFu;
    r->entry_flags = flags;
    r->first_frame = g_frame_counter;
    snapshot(target, r->bytes, &r->likely_len, &r->hash);
  } else if (r->hits <= 63 && !r->nondeterministic) {
    uint8_t again[kTier2SnapshotBytes];
    uint16_t len = 0;
    uint32_t hash = 0;
    snapshot(target, again, &len, &hash);
    if (len != r->likely_len || hash != r->hash) r->nondeterministic = 1;
  }
  r->hits++;
}

}  // namespace

const char *tier2_entry_flag_name(uint8_t entry_flags) { return kFlagNames[entry_flags & 3]; }

const char *tier2_kind_name(uint8_t kind) { return kind <= 4 ? kKindNames[kind] : kKindNames[0]; }

void tier2_set_title(const char *title) { g_title = title; }

void tier2_bridge_hit(void) { g_bridge_hits++; }
uint64_t tier2_bridge_hits(void) { return g_bridge_hits; }

int32_t tier2_note_miss(uint32_t site, uint32_t target, uint8_t entry_flags, uint8_t kind, int outcome) {
  uint32_t s = normalise(site), t = normalise(target);
  uint32_t b = bucket_of(s, t, entry_flags, kind);
  uint32_t v = g_bucket[b];
  if (v > 0 && (int32_t)v <= g_count && same_key(g_tuples[v - 1], s, t, entry_flags, kind)) return (int32_t)v - 1;
  if (g_key_index) {
    if (uint32_t found = *key_slot(s, t, entry_flags, kind)) {
      g_bucket[b] = found;
      return (int32_t)found - 1;
    }
  } else {
    for (int32_t i = 0; i < g_count; i++) {
      if (same_key(g_tuples[i], s, t, entry_flags, kind)) {
        g_bucket[b] = (uint32_t)i + 1;
        return i;
      }
    }
  }
  if (g_count == g_capacity) {
    int32_t grown = g_capacity == 0 ? 256 : g_count * 2;
    void *p = grown > g_capacity ? realloc(g_tuples, (size_t)grown * sizeof(Tier2Tuple)) : nullptr;
    if (!p) {
      g_overflowed++;
      return -1;
    }
    g_tuples = (Tier2Tuple *)p;
    g_capacity = grown;
    key_index_fit(grown);
  }
  int32_t frame = g_frame_counter;
  int32_t i = g_count++;
  g_tuples[i] = Tier2Tuple{s, t, entry_flags, kind, 0, 0, frame, frame};
  if (g_key_index) *key_slot(s, t, entry_flags, kind) = (uint32_t)i + 1;
  if (!tier2_journal_append(g_title ? g_title : "unknown", s, t, tier2_entry_flag_name(entry_flags),
                            tier2_kind_name(kind), outcome, frame)) {
    g_journal_failures++;
  }
  g_bucket[b] = (uint32_t)i + 1;
  return i;
}

int32_t tier2_count_hit(uint32_t site, uint32_t target, uint8_t entry_flags, uint8_t kind, uint32_t floor_result) {
  int32_t i = tier2_note_miss(site, target, entry_flags, kind, floor_result != 0 ? kTier2Clean : kTier2Bail);
  if (i < 0) return i;
  tier2_count_hit_at(i, site, target, entry_flags, floor_result);
  return i;
}

void tier2_count_hit_at(int32_t i, uint32_t site, uint32_t target, uint8_t entry_flags, uint32_t floor_result) {
  Tier2Tuple &e = g_tuples[i];
  if (floor_result != 0) {
    e.clean_hits++;
  } else {
    e.bail_hits++;
  }
  e.last_frame = g_frame_counter;
  if ((target & 0xFE0000u) == 0x7E0000u) note_ram_routine(site, target, entry_flags);
}

void tier2_count_clean_at(int32_t index) {
  Tier2Tuple &e = g_tuples[index];
  e.clean_hits++;
  e.last_frame = g_frame_counter;
}

uint32_t tier2_generation = 0;

// ---- journal -----------------------------------------------------------------

void tier2_journal_close(void) {
  if (!g_journal) return;
  if (fclose(g_journal) != 0) {
    fprintf(stderr, "[tier2] failed to close dispatch-miss journal: %s\n", g_journal_path);
  }
  g_journal = nullptr;
}

int tier2_journal_append(const char *title, uint32_t site, uint32_t target, const char *entry_mx, const char *site_kind,
                         int outcome, int32_t frame) {
  if (!journal_enabled()) return 1;
  const char *stem = capture_stem(title ? title : "unknown");
  if (!g_journal) {
    // The open never waits: a named pipe at the path is refused at once. A
    // journal that cannot be opened says so once and stays off for the run.
    char why[PLAT_REASON_CAP];
    g_journal =
        plat_fopen_output(g_journal_path, "a", {"tier2", "dispatch-miss journal"},
                          PlatFileRule::output("ORVIK_TIER2_JOURNAL"), nullptr, why, sizeof why, PLAT_PIPE_READER);
    if (!g_journal) {
      tier2_say_journal_refused(g_journal_path, why);
      g_journal_on = false;
      return 0;
    }
    if (!g_journal_atexit) {
      g_journal_atexit = true;
      atexit(tier2_journal_close);
    }
    if (!g_journal_announced) {
      g_journal_announced = true;
      if (plat_env_flag("ORVIK_TIER2_VERBOSE")) {
        fprintf(stderr, "[tier2] append-only dispatch-miss journal: %s\n", g_journal_path);
      }
    }
  }
  char safe[128];
  json_safe_title(title ? title : "unknown", safe, 127);
  errno = 0;
  int w =
      fprintf(g_journal,
              "{\"schema\":\"orvik tier2 discovery v1\",\"capture_id\":\"%s\",\"rom_title\":\"%s\","
              "\"site_pc24\":\"0x%06X\",\"target_pc24\":\"0x%06X\",\"entry_mx\":\"%s\",\"site_kind\":\"%s\","
              "\"clean_hits\":%d,\"bail_hits\":%d,\"outcome_pending\":%s,\"first_frame\":%d,"
              "\"last_frame\":%d}\n",
              stem, safe, site & 0xFFFFFFu, target & 0xFFFFFFu, entry_mx ? entry_mx : "", site_kind ? site_kind : "",
              outcome > 0 ? 1 : 0, outcome == 0 ? 1 : 0, outcome < 0 ? "true" : "false", frame, frame);
  if (w < 0 || fflush(g_journal) != 0 || ferror(g_journal)) {
    // A journal with a hole is no list of discoveries: it ends at its first
    // failed write, with its line, and the run fails for the lines lost.
    const int err = errno ? errno : EIO;
    fprintf(stderr, "[tier2] failed appending dispatch-miss journal: %s (%s); it stops here\n", g_journal_path,
            plat_output_failure_text(plat_stream_cut(g_journal), err));
    plat_stream_count_lost(g_journal);
    fclose(g_journal);
    g_journal = nullptr;
    g_journal_on = false;
    return 0;
  }
  return 1;
}

// ---- manifest ----------------------------------------------------------------

const char *tier2_manifest_path(const char *title) {
  if (g_manifest_path_made) return g_manifest_path;
  const char *v = plat_env("ORVIK_TIER2_MANIFEST");
  if (v && *v) {
    // A path too long is refused whole: no manifest is written at a cut
    // name, and the run says at its end that the manifest was not written.
    g_manifest_path_refused = !plat_dev_path_fits("[tier2]", "ORVIK_TIER2_MANIFEST", v, strlen(v),
                                                  sizeof g_manifest_path - 1, "the coverage manifest is not written");
    snprintf(g_manifest_path, sizeof g_manifest_path, "%s", g_manifest_path_refused ? "" : v);
  } else {
    snprintf(g_manifest_path, sizeof g_manifest_path, "tier2_%s.json", capture_stem(title ? title : "unknown"));
  }
  g_manifest_path_made = true;
  return g_manifest_path;
}

// Whether `path` is the manifest name ORVIK_TIER2_MANIFEST gives.
static bool named_manifest_path(const char *path) {
  return tier2_manifest_named() && g_manifest_path_made && !g_manifest_path_refused &&
         strcmp(path, g_manifest_path) == 0;
}

const char *tier2_manifest_file(void) {
  if (!tier2_manifest_named()) return nullptr;
  const char *path = tier2_manifest_path(g_title);
  return path[0] ? path : nullptr;
}

void tier2_say_manifest_refused(const char *path, const char *why) {
  fprintf(stderr, "[tier2] cannot write coverage manifest: %s (%s)\n", path, why);
}

const char *tier2_journal_file(void) { return journal_enabled() ? g_journal_path : nullptr; }

void tier2_say_journal_refused(const char *path, const char *why) {
  fprintf(stderr, "[tier2] cannot append dispatch-miss journal: %s (from ORVIK_TIER2_JOURNAL: %s)\n", path, why);
}

// Whether the `count` characters at `s` are decimal digits.
static bool all_digits(const char *s, size_t count) {
  for (size_t i = 0; i < count; i++)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

bool tier2_is_default_manifest_name(const char *name, size_t len) {
  // From the end: ".json", "_p<pid>", "_<time>"; the title part before them
  // is what capture_stem keeps of a title (lower-case letters, digits, '_').
  static const char kPrefix[] = "tier2_", kSuffix[] = ".json";
  const size_t prefix = sizeof kPrefix - 1, suffix = sizeof kSuffix - 1;
  const size_t time_len = 16;  // YYYYMMDDTHHMMSSZ
  if (!name || len < prefix + suffix || memcmp(name, kPrefix, prefix) != 0 ||
      memcmp(name + len - suffix, kSuffix, suffix) != 0)
    return false;
  size_t end = len - suffix;
  size_t i = end;
  while (i > prefix && name[i - 1] >= '0' && name[i - 1] <= '9') i--;
  if (i == end || end - i > 10 || name[i] == '0' || i < prefix + 2 || name[i - 1] != 'p' || name[i - 2] != '_')
    return false;
  end = i - 2;
  if (end < prefix + time_len + 1) return false;
  const char *t = name + end - time_len;
  if (!all_digits(t, 8) || t[8] != 'T' || !all_digits(t + 9, 6) || t[15] != 'Z' || t[-1] != '_') return false;
  const size_t title_len = (size_t)(t - 1 - (name + prefix));
  if (title_len > 63) return false;
  for (size_t k = 0; k < title_len; k++) {
    const char c = name[prefix + k];
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

int tier2_sweep_stale_temps(const char *title) {
  const char *path = tier2_manifest_path(title);
  int count = g_manifest_path_refused ? 0 : plat_sweep_target_temps(path, "tier2");
  // Manifests of the default name lie in the working folder, one name a run.
  return count + plat_sweep_stale_temps_named(".", tier2_is_default_manifest_name, "tier2");
}

bool tier2_write_manifest(const char *path, const char *title) {
  // The text is made in memory and written whole through the durable
  // writer, so a failed write (full disk) is seen and reported.
  char *text = nullptr;
  size_t size = 0;
  FILE *f = path && *path ? open_memstream(&text, &size) : nullptr;
  if (!f) {
    tier2_say_manifest_refused(path ? path : "", path && *path ? strerror(errno) : "no path");
    return false;
  }
  char safe[64];
  json_safe_title(title, safe, 63);
  fprintf(f, "{\n");
  fprintf(f, "  \"schema\": \"orvik tier2 coverage v1\",\n");
  fprintf(f, "  \"rom_title\": \"%s\",\n", safe);
  fprintf(f, "  \"total_tier_hits\": %" PRIu64 ",\n", g_bridge_hits);
  fprintf(f, "  \"distinct_sites\": %d,\n", g_count);
  fprintf(f, "  \"overflowed_tuples\": %" PRIu64 ",\n", g_overflowed);
  fprintf(f, "  \"journal_write_failures\": %" PRIu64 ",\n", g_journal_failures);
  fprintf(f, "  \"discoveries\": [\n");
  for (int32_t i = 0; i < g_count; i++) {
    const Tier2Tuple &e = g_tuples[i];
    fprintf(f,
            "    {\"site_pc24\": \"0x%06X\", \"target_pc24\": \"0x%06X\", \"entry_mx\": \"%s\", \"site_kind\": \"%s\", "
            "\"clean_hits\": %" PRIu64 ", \"bail_hits\": %" PRIu64 ", \"first_frame\": %d, \"last_frame\": %d}%s\n",
            e.site, e.target, tier2_entry_flag_name(e.entry_flags), tier2_kind_name(e.kind), e.clean_hits, e.bail_hits,
            e.first_frame, e.last_frame, i + 1 < g_count ? "," : "");
  }
  fprintf(f, "  ],\n");
  fprintf(f, "  \"ram_routines_overflow\": %" PRIu64 ",\n", g_ram_overflow);
  fprintf(f, "  \"ram_routines\": [\n");
  for (int32_t i = 0; i < g_ram_count; i++) {
    const Tier2RamRoutine &r = g_ram[i];
    int len = r.likely_len ? r.likely_len : kTier2SnapshotBytes;
    fprintf(f,
            "    {\"entry_pc24\":\"0x%06X\",\"likely_len\":%d,\"terminated\":%s,\"hash\":\"0x%08X\","
            "\"hits\":%" PRIu64
            ",\"first_frame\":%d,\"first_caller\":\"0x%06X\",\"entry_mx\":\"%s\","
            "\"nondeterministic\":%s,\"bytes\":\"",
            r.entry & 0xFFFFFFu, len, r.likely_len ? "true" : "false", r.hash, r.hits, r.first_frame,
            r.first_caller & 0xFFFFFFu, tier2_entry_flag_name(r.entry_flags), r.nondeterministic ? "true" : "false");
    for (int b = 0; b < len; b++) fprintf(f, "%02X", r.bytes[b]);
    fprintf(f, "\"}%s\n", i + 1 < g_ram_count ? "," : "");
  }
  fprintf(f, "  ]\n");
  bool ok = fprintf(f, "}\n") >= 0 && !ferror(f);
  if (fclose(f) != 0) ok = false;
  if (!ok) {
    tier2_say_manifest_refused(path, "out of memory");
    free(text);
    return false;
  }
  // The manifest goes over no file the run reads or keeps, nor another
  // output: the name the variable gives has its own row, the default name
  // is one the run makes up. The writer asks, and its reason is the line's.
  int err = 0;
  int r = plat_write_file(
      path, "file", text, size, PLAT_MODE_DEFAULT, &err,
      named_manifest_path(path) ? PlatFileRule::output("ORVIK_TIER2_MANIFEST") : PlatFileRule::made_up());
  free(text);
  if (r == PLAT_WRITE_FOLDER_SYNC) {
    // The manifest stands whole at its name; only the rename may not last
    // through a power loss. It counts as written, as the reports do.
    plat_warn_folder_unflushed("manifest", strerror(err ? err : EIO), "[tier2] failed closing coverage manifest: %s",
                               path);
  } else if (r != PLAT_WRITE_OK) {
    // What stands there (a folder, a named pipe, a device), else the reason.
    char why[256];
    tier2_say_manifest_refused(path, plat_write_failure_text(r, path, err, why, sizeof why));
  }
  return plat_write_stands_whole(r);
}

bool tier2_exit_report(const char *title) {
  if (g_manifest_done) return g_manifest_written;
  g_manifest_done = true;
  const char *path = tier2_manifest_path(title);
  g_manifest_written = !g_manifest_path_refused && tier2_write_manifest(path, title);
  if (plat_env_flag("ORVIK_TIER2_VERBOSE")) fprintf(stderr, "[tier2] per-run coverage manifest: %s\n", path);
  return g_manifest_written;
}

void tier2_forgo_manifest(void) {
  g_manifest_done = true;
  g_manifest_written = false;
}

bool tier2_manifest_named(void) {
  const char *v = plat_env("ORVIK_TIER2_MANIFEST");
  return v && *v;
}

// ---- readers -----------------------------------------------------------------

int32_t tier2_tuple_count(void) { return g_count; }
const Tier2Tuple *tier2_tuple_at(int32_t index) { return index >= 0 && index < g_count ? &g_tuples[index] : nullptr; }
int32_t tier2_ram_routine_count(void) { return g_ram_count; }
const Tier2RamRoutine *tier2_ram_routine_at(int32_t index) {
  return index >= 0 && index < g_ram_count ? &g_ram[index] : nullptr;
}
uint64_t tier2_overflowed_tuples(void) { return g_overflowed; }
uint64_t tier2_journal_write_failures(void) { return g_journal_failures; }
uint64_t tier2_ram_routines_overflow(void) { return g_ram_overflow; }

void tier2_reset_for_tests(void) {
  tier2_generation++;
  free(g_tuples);
  g_tuples = nullptr;
  g_count = 0;
  g_capacity = 0;
  memset(g_bucket, 0, sizeof g_bucket);
  free(g_key_index);
  g_key_index = nullptr;
  g_key_index_size = 0;
  g_overflowed = 0;
  g_journal_failures = 0;
  g_bridge_hits = 0;
  memset(g_ram, 0, sizeof g_ram);
  g_ram_count = 0;
  g_ram_overflow = 0;
  g_title = nullptr;
  g_stem_made = false;
  g_manifest_path_made = false;
  g_manifest_path_refused = false;
  g_manifest_done = false;
  g_manifest_written = false;
  tier2_journal_close();
  g_journal_read = false;
  g_journal_on = false;
  g_journal_announced = false;
}
