#include "runtime/host/frame.h"
#include "platform/file_read.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/dev_vars.h"
#include "platform/emu_mutex.h"
#include "platform/platform.h"
#include "runtime/apu/apu.h"
#include "runtime/apu/msu1.h"
#include "runtime/core/bus.h"
#include "runtime/core/cpu.h"
#include "runtime/core/recomp.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/bridges.h"
#include "runtime/host/diag.h"
#include "runtime/interp/interp.h"
#include "runtime/host/tier2.h"
#include "runtime/host/wiring.h"
#include "runtime/machine/battery.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/dma.h"
#include "runtime/machine/hooks.h"
#include "runtime/machine/machine.h"
#include "runtime/machine/pads.h"

namespace {

const RecompHost *g_host = nullptr;
bool g_exit_registered = false;
uint8_t g_wram[kWramSize];
jmp_buf g_frame_jump;

// The file a development variable names, read once: "" when the variable
// is unset or empty, or names a path longer than the run's table of files
// takes (said in its line: nothing is written at a shorter name).
struct NamedFile {
  bool read;
  char path[PLAT_PATH_CAP];
};

const char *named_file(NamedFile *n, const char *tag, const char *variable, const char *refused) {
  if (!n->read) {
    n->read = true;
    const char *v = plat_env(variable);
    const bool fits = v && *v && plat_dev_path_fits(tag, variable, v, strlen(v), sizeof n->path - 1, refused);
    snprintf(n->path, sizeof n->path, "%s", fits ? v : "");
  }
  return n->path[0] ? n->path : nullptr;
}

// One memory trace: a file of JSON lines listing changed bytes per frame.
struct MemTrace {
  int decided;  // -1 until the environment is read
  FILE *f;
  uint32_t frame;
  bool primed;
  NamedFile file;
  uint8_t shadow[65536];
};
MemTrace g_wram_trace = {-1, nullptr, 0, false, {}, {}};
MemTrace g_apuram_trace = {-1, nullptr, 0, false, {}, {}};
MemTrace g_dspreg_trace = {-1, nullptr, 0, false, {}, {}};

int g_dspout_decided = -1;
FILE *g_dspout = nullptr;
uint32_t g_dspout_last = 0;
bool g_dspout_primed = false;
NamedFile g_dspout_file = {};

int g_fps_count = 0;
time_t g_fps_second = 0;

MemTrace *trace_of(const char *variable) {
  if (strcmp(variable, "ORVIK_WRAM_TRACE_FILE") == 0) return &g_wram_trace;
  if (strcmp(variable, "ORVIK_APURAM_TRACE_FILE") == 0) return &g_apuram_trace;
  if (strcmp(variable, "ORVIK_DSPREG_TRACE_FILE") == 0) return &g_dspreg_trace;
  return nullptr;
}

const char *trace_file(MemTrace *t, const char *var) {
  return named_file(&t->file, "[trace]", var, "no trace is written");
}

const char *dspout_file(void) {
  return named_file(&g_dspout_file, "[audio]", "ORVIK_DSPOUT", "no sound dump is written");
}

void trace_frame(MemTrace *t, const char *var, const uint8_t *mem, uint32_t size) {
  if (t->decided < 0) {
    const char *path = trace_file(t, var);
    t->decided = path ? 1 : 0;
    if (t->decided) {
      // The open never waits: a named pipe at the path is refused at once.
      // A trace that cannot be opened says so and stays off.
      char why[PLAT_REASON_CAP];
      char what[64];
      snprintf(what, sizeof what, "%s file", var);
      t->f = plat_fopen_output(path, "a", {"trace", what}, PlatFileRule::output(var), nullptr, why, sizeof why,
                               PLAT_PIPE_READER);
      if (!t->f) {
        runtime_say_output_refused(var, path, why);
        t->decided = 0;
      }
    }
  }
  if (!t->decided || !mem) return;
  t->frame++;
  for (uint32_t i = 0; i < size; i++) {
    if (!t->primed) {
      fprintf(t->f, "{\"f\":%u,\"adr\":\"0x%05x\",\"old\":\"0x00\",\"val\":\"0x%02x\"}\n", t->frame, i, mem[i]);
    } else if (mem[i] != t->shadow[i]) {
      fprintf(t->f, "{\"f\":%u,\"adr\":\"0x%05x\",\"old\":\"0x%02x\",\"val\":\"0x%02x\"}\n", t->frame, i, t->shadow[i],
              mem[i]);
    }
  }
  memcpy(t->shadow, mem, size);
  t->primed = true;
  if (t->frame % 30 == 0) fflush(t->f);
  if (ferror(t->f)) {
    char what[64];
    snprintf(what, sizeof what, "%s file", var);
    plat_stream_check(&t->f, "trace", what, t->file.path);
    t->decided = 0;
  }
}

void dspout_frame(void) {
  if (g_dspout_decided < 0) {
    const char *path = dspout_file();
    g_dspout_decided = path ? 1 : 0;
    if (g_dspout_decided) {
      char why[PLAT_REASON_CAP];
      g_dspout = plat_fopen_output(path, "wb", {"audio", "sound dump"}, PlatFileRule::output("ORVIK_DSPOUT"), nullptr,
                                   why, sizeof why, PLAT_PIPE_READER);
      if (!g_dspout) {
        runtime_say_output_refused("ORVIK_DSPOUT", path, why);
        g_dspout_decided = 0;
      }
    }
  }
  if (!g_dspout_decided || !g_snes || !g_snes->apu || !g_snes->apu->dsp) return;
  const Dsp *dsp = g_snes->apu->dsp;
  uint32_t now = dsp->ring_write % kDspRingFrames;
  if (g_dspout_primed) {
    bool ok = true;
    for (uint32_t i = g_dspout_last; i != now && ok; i = (i + 1) % kDspRingFrames) {
      uint8_t b[4];
      int16_t l = dsp->ring[i][0], r = dsp->ring[i][1];
      b[0] = (uint8_t)l;
      b[1] = (uint8_t)((uint16_t)l >> 8);
      b[2] = (uint8_t)r;
      b[3] = (uint8_t)((uint16_t)r >> 8);
      ok = fwrite(b, 1, 4, g_dspout) == 4;
    }
    if (ok && fflush(g_dspout) != 0) ok = false;
    if (!ok) {
      // A dump with a hole is no dump: it ends with its line.
      if (plat_stream_check(&g_dspout, "audio", "sound dump", g_dspout_file.path)) fclose(g_dspout);
      g_dspout = nullptr;
      g_dspout_decided = 0;
      return;
    }
  }
  g_dspout_last = now;
  g_dspout_primed = true;
}

}  // namespace

const char *runtime_output_file(const char *variable) {
  if (!variable) return nullptr;
  if (MemTrace *t = trace_of(variable)) return trace_file(t, variable);
  return strcmp(variable, "ORVIK_DSPOUT") == 0 ? dspout_file() : nullptr;
}

void runtime_outputs_reset_for_tests(void) {
  for (MemTrace *t : {&g_wram_trace, &g_apuram_trace, &g_dspreg_trace}) {
    if (t->f) fclose(t->f);
    t->decided = -1;
    t->f = nullptr;
    t->frame = 0;
    t->primed = false;
    t->file = {};
  }
  if (g_dspout) fclose(g_dspout);
  g_dspout = nullptr;
  g_dspout_decided = -1;
  g_dspout_last = 0;
  g_dspout_primed = false;
  g_dspout_file = {};
  g_fps_count = 0;
  g_fps_second = 0;
}

void runtime_say_output_refused(const char *variable, const char *path, const char *why) {
  if (trace_of(variable)) fprintf(stderr, "[trace] cannot open the %s file %s: %s\n", variable, path, why);
  else fprintf(stderr, "[audio] cannot open the sound dump %s: %s (from ORVIK_DSPOUT)\n", path, why);
}

uint8_t *runtime_wram(void) { return g_wram; }

void runtime_register_host(const RecompHost *host) {
  g_host = host;
  saves_set_host_names(host ? host->save_stem : nullptr, host ? host->title : nullptr);
  msu1_init();
  if (!g_exit_registered) {
    g_exit_registered = true;
    diag_install();
    diag_set_interp_pc_source(&interp_pc);
    atexit(runtime_exit_handler);
  }
}

const RecompHost *runtime_host(void) { return g_host; }

const char *host_title(void) { return (g_host && g_host->title) ? g_host->title : "unknown"; }

// The manifest is written once a process (tier2_exit_report): a restart
// writes it before the new image replaces this one, and the exit after a
// restart that failed, or after the shutdown wrote a named one, finds it
// written.
void runtime_exit_handler(void) { tier2_exit_report(g_host ? g_host->title : nullptr); }

bool runtime_write_named_manifest(void) {
  return !tier2_manifest_named() || tier2_exit_report(g_host ? g_host->title : nullptr);
}

// The reset values differ from the power-on ones: S = $01FF, the word at
// byte 10 cleared, bytes 18-22 = 1, 0, 0, 0, 0; the rest keeps its value.
void cpu_regs_reset(void) {
  if (!g_snes || !g_snes->cpu_regs) return;
  uint8_t *b = g_snes->cpu_regs->bytes;
  b[6] = 0xFF;
  b[7] = 0x01;
  b[10] = b[11] = 0;
  b[18] = 1;
  b[19] = b[20] = b[21] = b[22] = 0;
}

Snes *SnesInit(const uint8_t *rom, size_t length) {
  if (!g_cpu.wram) g_cpu.wram = g_wram;
  machine_wire_components();
  Snes *m = g_snes ? g_snes : machine_new(g_wram);
  if (!m) return nullptr;
  machine_wire_components();  // again, now that the machine's APU debt exists
  if (m->cart) cart_set_clock(m->cart, &g_cpu.insn_start_cycles);
  bridges_install();
  if (length > 0) {
    if (!snes_load(m, rom, length)) return nullptr;
    if (g_host && g_host->on_loaded) g_host->on_loaded(m);
    machine_hard_reset(m, 1);
    machine_advance_to(m, g_cpu.master_cycles);
    m->time = g_cpu.master_cycles;
    cpu_regs_reset();
  } else {
    if (m->cart && !m->cart->sram) {
      // Owned by the cartridge from here on (a later load frees it).
      m->cart->sram = static_cast<uint8_t *>(calloc(2048, 1));
      m->cart->sram_size = m->cart->sram ? 2048 : 0;
    }
    if (g_host && g_host->on_loaded) g_host->on_loaded(m);
    if (g_ppu_hooks.ppu_reset && m->ppu) g_ppu_hooks.ppu_reset(m->ppu);
    if (m->dma) dma_reset(m->dma);
  }
  machine_bus_refresh(m);
  return m;
}

int run_frame(const uint16_t pads[4], uint8_t connected_mask, uint8_t multitap) {
  if (g_snes) {
    PadWord p[4] = {pads[0], pads[1], pads[2], pads[3]};
    input_latch(g_snes, p, connected_mask, multitap);
  }
  frame_clock_set(g_cpu.master_cycles, 1);
  watchdog_reset();
  diag_frame_reset();
  bridges_frame_reset();
  watchdog_jump_target = &g_frame_jump;
  if (setjmp(g_frame_jump) == 0) {
    if (g_host && g_host->run_frame) g_host->run_frame();
  } else {
    // The watchdog abandoned the frame: nothing of it may linger.
    recomp_depth = 0;
    recomp_current_name = "(none)";
    recomp_take_linkage(nullptr, nullptr);
    bridges_frame_reset();
  }
  watchdog_jump_target = nullptr;
  recomp_hook_nop(nullptr);
  trace_frame(&g_wram_trace, "ORVIK_WRAM_TRACE_FILE", g_cpu.wram, 0x2000);
  trace_frame(&g_apuram_trace, "ORVIK_APURAM_TRACE_FILE", (g_snes && g_snes->apu) ? g_snes->apu->ram : nullptr, 65536);
  if (g_dspreg_trace.decided != 0 && g_snes && g_snes->apu && g_snes->apu->dsp) {
    uint8_t regs[128];
    for (int i = 0; i < 128; i++) regs[i] = dsp_read(g_snes->apu->dsp, (uint8_t)i);
    trace_frame(&g_dspreg_trace, "ORVIK_DSPREG_TRACE_FILE", regs, 128);
  }
  dspout_frame();
  g_frame_counter++;
  if (g_snes && g_snes->apu) {
    EmuLock lock;
    apu_stats_set_context(1);
    uint64_t before = g_snes->apu->clock;
    bool done = apu_run_until(g_snes->apu, (uint64_t)g_frame_counter * kApuCyclesPerFrame, 1u << 20);
    apu_stats_add_cycles(1, g_snes->apu->clock - before);
    apu_stats_set_context(0);
    if (!done) fprintf(stderr, "[apu] frame-boundary guest-clock sync timed out\n");
  }
  if (const char *fps = getenv("ORVIK_FPS")) {
    // Any text turns the lines on, "0" too: say so once.
    if (plat_env_first_mention("ORVIK_FPS", fps))
      plat_env_warn("[fps]", "ORVIK_FPS", fps, "is read as on",
                    "any text turns the frame-rate lines on; unset the variable to turn them off");
    g_fps_count++;
    time_t now = time(nullptr);
    if (now != g_fps_second) {
      fprintf(stderr, "[fps] %d fps (frame=%d)\n", g_fps_count, g_frame_counter);
      g_fps_count = 0;
      g_fps_second = now;
    }
  }
  return 0;
}

void machine_reset(int flags) {
  g_frame_counter = 0;
  watchdog_boot_reset();
  frame_clock_set(g_cpu.master_cycles, 0);
  bus_io_accesses = 0;
  apu_port_accesses = 0;
  bridges_frame_reset();
  {
    EmuLock lock;
    apu_touch_reset();
  }
  if (!g_snes) return;
  machine_hard_reset(g_snes, 1);
  g_snes->time = g_cpu.master_cycles;
  cpu_regs_reset();
  if (g_ppu_hooks.ppu_reset && g_snes->ppu) g_ppu_hooks.ppu_reset(g_snes->ppu);
  if (!(flags & 1) && g_snes->cart && g_snes->cart->sram) memset(g_snes->cart->sram, 0, g_snes->cart->sram_size);
  // The resampler (with the device's rate) and the statistics belong to the
  // process; only the output's recovery and the observers' give-up go.
  EmuLock lock;
  apu_port_observers_reset();
  audio_output_recovery_reset();
}
