// The runtime's side of the host descriptor: machine creation around the
// ROM, the once-per-frame entry run_frame, the machine restart, and the exit
// handler that writes the coverage manifest.
#pragma once
#include <csetjmp>
#include <cstddef>
#include <cstdint>

struct Snes;

// The port's descriptor: ten slots in this order.
struct RecompHost {
  const char *title;
  void (*on_loaded)(Snes *machine);
  void (*run_frame)(void);
  void (*render_frame)(void);
  const char *save_stem;
  void (*save_extra)(void *stream);
  void (*load_extra)(void *stream, int version);
  void (*after_load)(int version);
  void *reserved;
  int (*validate_extra)(const uint8_t *bytes, size_t length, int version);
};

void runtime_register_host(const RecompHost *host);
const RecompHost *runtime_host(void);
const char *host_title(void);
// The exit's work (the coverage manifest), registered with atexit once a
// host is; the restart calls it before the new image starts. Once a process.
void runtime_exit_handler(void);
// The normal end's writing of the coverage manifest that ORVIK_TIER2_MANIFEST
// names (the exit handler then leaves it as it is); true when it was
// written, or when the manifest has the default name, which the exit handler
// writes as on every end.
bool runtime_write_named_manifest(void);

// Creates the machine (and loads the ROM when length > 0); null on failure.
Snes *SnesInit(const uint8_t *rom, size_t length);
// Runs one frame with the four pad words. Returns 0.
int run_frame(const uint16_t pads[4], uint8_t connected_mask, uint8_t multitap);
// Restarts the machine; bit 0 of flags keeps the battery RAM.
void machine_reset(int flags);
void cpu_regs_reset(void);

// The file a development variable of the frame runner names
// (ORVIK_WRAM_TRACE_FILE, ORVIK_APURAM_TRACE_FILE, ORVIK_DSPREG_TRACE_FILE,
// ORVIK_DSPOUT), as its reader opens it; null when none (unset, empty, or a
// path too long, said once in its line).
const char *runtime_output_file(const char *variable);
// That output's line when it is not opened at `path`, for the reason `why`.
void runtime_say_output_refused(const char *variable, const char *path, const char *why);
// Tests only: closes those outputs and forgets what was decided of them
// (each is decided at the first frame of a process), so that the next frame
// reads their variables again; the frame-rate lines (ORVIK_FPS) start
// again as at a process's first frame.
void runtime_outputs_reset_for_tests(void);

// The 128 KB WRAM buffer the CPU state and the machine share.
uint8_t *runtime_wram(void);
