// Stadium trace lines. The tick counts every routine entry and hooked
// address since the trace opened, so the gaps between lines show how much
// game code ran between two loading steps.
#include "port/mods/stadium_trace.h"
#include "platform/dev_vars.h"
#include "platform/file_read.h"
#include "port/wram/kernel.h"
#include "port/wram/kinematics.h"
#include "port/wram/modes.h"
#include "port/wram/resources.h"
#include "port/wram/script.h"
#include "port/wram/services.h"
#include "port/wram/team_presentation.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct TraceState {
  FILE *file;
  bool opened_once;
  unsigned long long tick;
  uint32_t frame;
  uint32_t generation;       // scene selections seen
  bool ppu_armed;            // a streamer entry since the last "ppu" line
  bool named;                // ZOLT_STADIUM_TRACE read
  char path[PLAT_PATH_CAP];  // the file it names, "" when none
};
TraceState g_trace;
// The open waits until the shell knows every file of the run in its role:
// the file a trace truncates must not be one the run reads or keeps.
bool g_held = false;

uint32_t wram_word(const uint8_t *wram, uint32_t address) {
  return wram ? (uint32_t)(wram[address] | wram[address + 1] << 8) : 0;
}

const char *event_kind(uint32_t address) {
  switch (address) {
    case 0x808DB8: return "dma_batch_return";
    case 0x80B518: return "deferred_resources_return";
    case 0x80B8BA:
    case 0x80B90F: return "transfer_payload_ready";
    case 0x80B909: return "dma_channel_return";
    case 0x80B90D: return "dma_yield_return";
    case 0x80BBE4: return "decompression_entry";
    case 0x85A50A: return "scene_selection";
    case 0x8B85E3:
    case 0x8B86E9: return "streamer_entry";
    case 0x8B8CC4: return "graphics_resources_return";
    case 0x8B8CEB: return "map_resources_return";
    case 0x8B8CEC: return "palette_entry";
    case 0x8B8DC0: return "palette_return";
    case 0x8B8DC1: return "palette_copy_entry";
    case 0x8BDB65:
    case 0x98F205:
    case 0xA4D7CE: return "constructor_return";
    case 0xA4D6B2:
    case 0xA4D6C5: return "replay_table_read";
    case 0xA4E0B3: return "constructor_entry";
    default: return nullptr;
  }
}

void write_line(const char *kind, uint32_t pc, const uint8_t *wram) {
  int written =
      fprintf(g_trace.file,
              "{\"kind\":\"%s\",\"pc\":%u,\"tick\":%llu,\"frame\":%u,\"generation\":%u,\"mode\":%u,\"logical_id\":%u,"
              "\"base_layout\":%u,\"length_units\":%u,\"width_units\":%u,\"score_home\":%u,\"score_away\":%u,"
              "\"submode\":%u,\"dma_queue_end\":%u,\"deferred_descriptors\":%u,\"defer_mode\":%u,\"defer_scene\":%u}\n",
              kind, pc, g_trace.tick, g_trace.frame, g_trace.generation, wram_word(wram, kGameMode),
              wram_word(wram, kOptStadium), wram_word(wram, kBaseLayout), wram_word(wram, kPitchLength),
              wram_word(wram, kPitchWidth), wram_word(wram, kTeam1Score), wram_word(wram, kTeam2Score),
              wram_word(wram, kSubmode), wram_word(wram, kVramQueueWrite), wram_word(wram, kLoadQueueCount),
              wram_word(wram, kLoadContext0), wram_word(wram, kLoadContext2));
  int flushed = fflush(g_trace.file);
  if (written < 0 || flushed != 0) {
    // A trace with a hole is no trace: it ends with its line (later events
    // find no file), and the run fails for the bytes lost.
    if (plat_stream_check(&g_trace.file, "stadium", "stadium trace", g_trace.path)) fclose(g_trace.file);
    g_trace.file = nullptr;
  }
}

}  // namespace

void stadium_trace_hold(bool hold) { g_held = hold; }

const char *stadium_trace_file(void) {
  if (!g_trace.named) {
    g_trace.named = true;
    const char *name = getenv("ZOLT_STADIUM_TRACE");
    // A path too long is refused whole: nothing is written at a cut name.
    const bool fits = name && *name &&
                      plat_dev_path_fits("[stadium]", "ZOLT_STADIUM_TRACE", name, strlen(name), sizeof g_trace.path - 1,
                                         "no stadium trace is written");
    snprintf(g_trace.path, sizeof g_trace.path, "%s", fits ? name : "");
  }
  return g_trace.path[0] ? g_trace.path : nullptr;
}

void stadium_trace_say_refused(const char *path, const char *why) {
  fprintf(stderr, "[stadium] Cannot open trace: %s: %s (from ZOLT_STADIUM_TRACE)\n", path, why);
}

bool stadium_trace_open(void) {
  if (g_held) return false;
  if (!g_trace.opened_once) {
    g_trace.opened_once = true;
    if (const char *name = stadium_trace_file()) {
      // The open never waits: a named pipe at the name is refused at once.
      char why[PLAT_REASON_CAP];
      g_trace.file =
          plat_fopen_output(name, "wb", {"stadium", "stadium trace"}, PlatFileRule::output("ZOLT_STADIUM_TRACE"),
                            nullptr, why, sizeof why, PLAT_PIPE_READER);
      if (!g_trace.file) stadium_trace_say_refused(name, why);
    }
  }
  return g_trace.file != nullptr;
}

void stadium_trace_event(const uint8_t *wram, uint32_t address) {
  if (!stadium_trace_open()) return;
  g_trace.tick++;
  // Recompiled routines report their entry with the FastROM bit clear, the
  // interpreter the address it executes: both are the same routine.
  const uint32_t fast = address | 0x800000;
  const char *kind = event_kind(fast);
  if (!kind) return;
  if (fast == 0x85A50A) g_trace.generation++;
  if (fast == 0x8B85E3 || fast == 0x8B86E9) g_trace.ppu_armed = true;
  write_line(kind, address, wram);
}

void stadium_trace_ppu(const uint8_t *wram) {
  if (!stadium_trace_open() || !g_trace.ppu_armed) return;
  g_trace.tick++;
  g_trace.ppu_armed = false;
  write_line("ppu", 0, wram);
}

void stadium_trace_frame(uint32_t frame) { g_trace.frame = frame; }

void stadium_trace_reset(void) {
  if (g_trace.file) fclose(g_trace.file);
  memset(&g_trace, 0, sizeof g_trace);
  g_held = false;
}
