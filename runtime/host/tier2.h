// Tier-2 discovery: every hand-over from native code to the interpreter
// floor, and every call or computed jump the floor makes into code without a
// native body, is kept as a dispatch-miss tuple (site, target, entry flags,
// kind). New tuples can be appended to a journal of JSON lines as they are
// discovered (ORVIK_TIER2_JOURNAL); at process exit the whole set, with
// snapshots of the routines found running from WRAM, goes into the coverage
// manifest. The running game never reads any of it.
#pragma once
#include <cstddef>
#include <cstdint>

// Site kinds.
enum Tier2Kind : uint8_t {
  kTier2IndirectDispatch = 0,  // every bridge
  kTier2IndirectGoto = 1,      // a routine handing its own code to the floor
  kTier2BankMiss = 2,
  kTier2CallGap = 3,  // the floor calls into code without native body
  kTier2GotoGap = 4,  // the floor jumps into code without native body
};

// Outcome passed to tier2_note_miss: a run about to start, a run that ended
// with a result, a run stopped at the step cap.
constexpr int kTier2Pending = -1;
constexpr int kTier2Clean = 1;
constexpr int kTier2Bail = 0;

struct Tier2Tuple {
  uint32_t site;        // 24-bit, banks $80-$BF folded onto $00-$3F
  uint32_t target;      // the same
  uint8_t entry_flags;  // M * 2 + X
  uint8_t kind;
  uint64_t clean_hits;
  uint64_t bail_hits;
  int32_t first_frame;
  int32_t last_frame;
};

constexpr int kTier2RamRoutines = 64;
constexpr int kTier2SnapshotBytes = 512;

struct Tier2RamRoutine {
  uint32_t entry;         // 24-bit address in bank $7E or $7F
  uint32_t first_caller;  // site of the first hit
  uint8_t entry_flags;
  uint8_t nondeterministic;  // a later snapshot differed from the first
  uint16_t likely_len;       // 1 + offset of the first RTI/RTS/RTL, 0 when none
  uint32_t hash;             // FNV-1a of the likely_len bytes (all 512 when 0)
  uint64_t hits;
  int32_t first_frame;
  uint8_t bytes[kTier2SnapshotBytes];  // the code as first seen
};

// Records a miss; returns the tuple index, or -1 when the store cannot grow.
// A new tuple is journalled with `outcome` (kTier2Pending, kTier2Clean or
// kTier2Bail).
int32_t tier2_note_miss(uint32_t site, uint32_t target, uint8_t entry_flags, uint8_t kind, int outcome);
// Counts a finished floor run (floor result non-zero: clean; 0: step cap).
// Targets in WRAM also get a routine snapshot. Returns the tuple's index, or
// -1 when the store cannot grow.
int32_t tier2_count_hit(uint32_t site, uint32_t target, uint8_t entry_flags, uint8_t kind, uint32_t floor_result);
// The same for the tuple at `index`, already found for this key (by
// tier2_note_miss while tier2_generation stayed the same).
void tier2_count_hit_at(int32_t index, uint32_t site, uint32_t target, uint8_t entry_flags, uint32_t floor_result);
// Counts one more clean run of the tuple at `index`, as tier2_count_hit
// would for its key: for a caller that remembers the index of a target
// outside WRAM (no snapshot to take). The index holds while
// tier2_generation stays the same (tuples are only ever appended).
void tier2_count_clean_at(int32_t index);
extern uint32_t tier2_generation;

// One per bridge call (the manifest's "total_tier_hits").
void tier2_bridge_hit(void);
uint64_t tier2_bridge_hits(void);

// The title used by the journal lines (the host's title; null: "unknown").
void tier2_set_title(const char *title);

// The manifest path: ORVIK_TIER2_MANIFEST, else "tier2_<capture stem>.json"
// in the working folder. Fixed at the first call.
const char *tier2_manifest_path(const char *title);
// Removes the manifest's temporary files left by a process that no longer
// runs (beside the manifest path, and those of every manifest of the default
// name in the working folder); returns how many.
int tier2_sweep_stale_temps(const char *title);
// Whether the first `len` characters of `name` are a manifest name of the
// default form ("tier2_<title>_<YYYYMMDDTHHMMSSZ>_p<pid>.json").
bool tier2_is_default_manifest_name(const char *name, size_t len);
// Appends one journal line; 1 when written or when the journal is off, 0 on
// failure (reported on standard error).
int tier2_journal_append(const char *title, uint32_t site, uint32_t target, const char *entry_mx, const char *site_kind,
                         int outcome, int32_t frame);
// Writes the coverage manifest to `path`; false when it is not written
// whole (its line on standard error says why). A manifest in place whose
// folder could not be flushed counts as written, with its line.
bool tier2_write_manifest(const char *path, const char *title);
// The exit writer: path, manifest, and with ORVIK_TIER2_VERBOSE a line saying
// where it went. Writes once a process: a later call (the exit handler after
// the shutdown wrote it) does nothing and returns the first one's result.
bool tier2_exit_report(const char *title);
// A run refused before it started (an output over a file of the run):
// no manifest is written at its exit, whatever its name.
void tier2_forgo_manifest(void);
// The file ORVIK_TIER2_MANIFEST names, as the manifest is written there;
// null when the variable names none (or a path too long, said in its line).
const char *tier2_manifest_file(void);
// The manifest's line when it is not written at `path`, for `why`.
void tier2_say_manifest_refused(const char *path, const char *why);
// The file ORVIK_TIER2_JOURNAL names, as the journal opens it (read once);
// null when the journal is off.
const char *tier2_journal_file(void);
// The journal's line when it is not opened at `path`, for `why`.
void tier2_say_journal_refused(const char *path, const char *why);
// True when ORVIK_TIER2_MANIFEST names the manifest (not the default name).
bool tier2_manifest_named(void);
// Closes the journal (registered with atexit after its first line).
void tier2_journal_close(void);

// Readers for reports and tests.
int32_t tier2_tuple_count(void);
const Tier2Tuple *tier2_tuple_at(int32_t index);
int32_t tier2_ram_routine_count(void);
const Tier2RamRoutine *tier2_ram_routine_at(int32_t index);
uint64_t tier2_overflowed_tuples(void);
uint64_t tier2_journal_write_failures(void);
uint64_t tier2_ram_routines_overflow(void);
const char *tier2_entry_flag_name(uint8_t entry_flags);
const char *tier2_kind_name(uint8_t kind);

// Tests only: frees the store, clears the counters, closes the journal and
// forgets the cached switches, capture stem and paths.
void tier2_reset_for_tests(void);
