// Shared helpers of the save tests: a scratch folder, a fake snapshot
// backend standing in for the machine, and a file-operation table that can
// fail, shorten, corrupt or kill at any single step.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "port/saves/save_envelope.h"
#include "port/saves/save_files.h"

// ---- Fake machine -----------------------------------------------------------

// The runtime save state the fake backend captures ("SLTR" + body).
std::vector<uint8_t> fake_state(uint8_t seed, size_t size = 4096);

struct FakeMachine {
  std::vector<uint8_t> state;   // what save-to-file writes
  std::vector<uint8_t> loaded;  // what the last load received
  int loads_from_memory = 0;
  int loads_from_file = 0;
  int after_loads = 0;
  bool refuse_payload = false;  // the validator says no
  bool fail_capture = false;    // save-to-file fails
  bool fail_load = false;       // both loaders fail
};
extern FakeMachine g_fake;

// Registers the fake callbacks (backend, memory loader, validator, after-load).
void install_fake_machine(void);

// ---- Scratch folder ---------------------------------------------------------

std::string make_scratch_dir(void);
void remove_tree(const std::string &path);
bool read_file(const std::string &path, std::vector<uint8_t> *out);
void write_file(const std::string &path, const std::vector<uint8_t> &bytes);
// Names in a folder ending in ".tmp".
std::vector<std::string> temp_files_in(const std::string &folder);

// ---- Scripted file operations -----------------------------------------------

enum FsOpKind {
  FS_OPEN_EXCL,   // exclusive creation of a temporary name
  FS_OPEN_WRITE,  // open for writing (durable write, lock file)
  FS_OPEN_READ,
  FS_OPEN_DIR,  // open of a folder for its flush
  FS_READ,
  FS_WRITE,
  FS_FSYNC,
  FS_CLOSE,
  FS_RENAME,
  FS_UNLINK,
  FS_MKDIR,
  FS_KIND_COUNT
};
const char *fs_op_name(FsOpKind kind);

enum FsFaultAction {
  FAULT_ERRNO,           // the call fails with `err`
  FAULT_SHORT_THEN_0,    // a write stores half, the next one makes no progress
  FAULT_SHORT_THEN_ERR,  // a write stores half, the next one fails with `err`
  FAULT_FLIP_BIT,        // a read succeeds but returns one bit flipped
};

struct FsFault {
  FsOpKind kind;
  int nth;  // 1-based occurrence of that kind since arming
  FsFaultAction action;
  int err;
};

enum FsKillMode { KILL_NONE, KILL_BEFORE, KILL_AFTER, KILL_MID_WRITE };

struct FsTraceEntry {
  FsOpKind kind;
  std::string path;
};

// Installs the scripted table (over the system's operations) and clears
// the trace, counters and faults.
void fs_script_install(void);
void fs_script_remove(void);
void fs_script_fail(const FsFault &fault);
// Kills the process (SIGKILL) at the step-th operation of any kind.
void fs_script_kill_at(int step, FsKillMode mode);
int fs_script_steps(void);
const std::vector<FsTraceEntry> &fs_script_trace(void);

// ---- Fixture ----------------------------------------------------------------

// Synthetic cartridge image bytes (no game data: a seeded pattern).
std::vector<uint8_t> synthetic_rom(uint8_t seed, size_t size = 0x8000);

// A fresh save component per test: fake machine registered, a context from
// synthetic images, a scratch folder as the chosen save folder and as the
// per-user data folder.
class SavesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Applies a context from the synthetic base image and a live image.
  void apply_context(uint32_t option_bits = 0, uint8_t live_seed = 2);
  // Builds a valid envelope image of the given state.
  std::vector<uint8_t> build_envelope(const std::vector<uint8_t> &payload, uint64_t generation = 1,
                                      const char *label = "Test", uint32_t kind = 0);
  std::string dir;
};
