/*
 * Prepares the emulated CPU, boots the game to its idle loop, then runs the game's vertical-blank
 * routine once per call and reports on the result. The order matters: bridge_init gives g_cpu its
 * memory and hooks, run_reset_vector leaves a stack and WRAM that can be interrupted, and
 * nmi_bridge builds its interrupt frame on that stack. The steps share g_cpu. The boot result and
 * the healthy-frame flag are kept here so that callers can ask for them later.
 */
#include "port/bridge/game_bridge.h"

#include <cstdio>
#include <initializer_list>

#include "port/common/le_bytes.h"
#include "port/wram/kernel.h"
#include "port/wram/match_clock.h"
#include "port/wram/scene.h"
#include "port/wram/script.h"
#include "port/wram/team_panels.h"
#include "port/wram/team_presentation.h"
#include "runtime/apu/apu.h"
#include "runtime/core/bus.h"
#include "runtime/core/busy_word.h"
#include "runtime/core/cpu.h"
#include "runtime/core/recomp.h"
#include "runtime/host/bridges.h"
#include "runtime/host/floor.h"
#include "runtime/machine/machine.h"
#include "runtime/machine/pads.h"

// The bus keeps the busy word's store rule (runtime/core/busy_word.h) at the
// cell the map names.
static_assert(kFrameBusyFlag == kBusyWordOffset, "the frame-busy word");

static int32_t g_last_boot = -1;
static bool g_healthy = false;

void bridge_init(Snes *) {
  printf("[ZOLT Native] Initializing ZOLT Bridge and CPU state...\n");
  // Keeps the WRAM buffer g_cpu already has, so a second call does not switch memory; the
  // machine's buffer is used only when there is none. The machine argument is ignored.
  cpu_state_init(&g_cpu, g_cpu.wram ? g_cpu.wram : (g_snes ? g_snes->wram : nullptr));
  memory_bridge_init();
  register_game_hooks();
}

void memory_bridge_init(void) {
  static const uint32_t deny[1] = {0x848000};
  bounce_deny_set(deny, 1);
  printf("[ZOLT Bridge] Initialized memory bridge\n");
}

static void dump16(const uint8_t *wram, uint32_t i) {
  // Cut off at the end of WRAM, so a match in the last 15 bytes prints a shorter row.
  for (uint32_t k = 0; k < 16 && i + k < kWramSize; k++) printf("%02X ", wram[i + k]);
  printf("\n");
}

int run_reset_vector(void) {
  keeper_event_latch_reset();
  printf("[ZOLT Native] Executing Reset Vector ($80:8000)...\n");
  // The idle loop in bank $80 and in its mirror, bank $00: the run ends whichever program bank the
  // code reaches it in.
  static const uint32_t stops[2] = {0x8080D4, 0x0080D4};
  CpuState *cpu = &g_cpu;
  int32_t result = interp_run_at(cpu, kGameResetAddr, cpu->s, stops, 2);
  g_last_boot = result;
  printf("[ZOLT Native] Reset sequence completed (result: %d, PB: $%02X, S: $%04X, D: $%04X, DB: $%02X, Y: $%04X).\n",
         result, cpu->pb, cpu->s, cpu->d, cpu->db, cpu->y);
  const uint8_t *w = cpu->wram;
  uint32_t dp = cpu->d;
  // Assembles a little-endian 24-bit pointer from three direct-page bytes: 00 80 C8 reads as
  // $C88000. The mask keeps each index within 128 KiB.
  uint32_t ptr = (uint32_t)w[(dp + 0x15) & 0x1FFFF] | (uint32_t)w[(dp + 0x16) & 0x1FFFF] << 8 |
                 (uint32_t)w[(dp + 0x17) & 0x1FFFF] << 16;
  printf("[ZOLT Native] [D+$15] = $%06X\n", ptr);
  printf("[ZOLT Native] Searching g_ram for C8:\n");
  for (uint32_t i = 0; i < kWramSize; i++) {
    if (w[i] != 0xC8) continue;
    if (i + 1 < kWramSize && w[i + 1] == 0xF0) {
      printf("  contiguous C8 at g_ram[$%05X]: ", i);
      dump16(w, i);
    }
    // Looks for the pair with one byte between. Both tests can hold at the same place: C8 F0 F0 is
    // printed twice.
    if (i + 2 < kWramSize && w[i + 2] == 0xF0) {
      printf("  interleaved C8 at g_ram[$%05X]: ", i);
      dump16(w, i);
    }
  }
  printf("[ZOLT Native] CPU Stack @ $01A0..$01BF: ");
  for (int i = 0; i < 32; i++) printf("%02X ", w[kFrameStack + i]);
  printf("\n");
  if (g_snes && g_snes->apu && g_snes->apu->spc) {
    Apu *apu = g_snes->apu;
    uint16_t pc = apu->spc->pc;
    printf("[ZOLT Native] SPC PC: $%04X, in: [%02X %02X %02X %02X], out: [%02X %02X %02X %02X]\n", pc, apu->in_ports[0],
           apu->in_ports[1], apu->in_ports[2], apu->in_ports[3], apu->out_ports[0], apu->out_ports[1],
           apu->out_ports[2], apu->out_ports[3]);
    printf("[ZOLT Native] SPC RAM @ PC-4: ");
    // The cast wraps the address in 64 KiB, so a PC of $0002 starts the row at $FFFE.
    for (int i = 0; i < 16; i++) printf("%02X ", apu->ram[(uint16_t)(pc - 4 + i)]);
    printf("\n[ZOLT Native] SPC RAM $0200..$0350:\n");
    for (uint32_t row = 0x200; row <= 0x350; row += 0x10) {
      printf("  $%04X: ", row);
      for (int i = 0; i < 16; i++) printf("%02X ", apu->ram[row + i]);
      printf("\n");
    }
    printf("[ZOLT Native] SPC visited PCs:\n");
    for (uint32_t a = 0; a < 65536; a++) {
      if (spc_pc_counts[a]) printf("  $%04X: %llu\n", a, (unsigned long long)spc_pc_counts[a]);
    }
  }
  // Reports the flush, not the boot: a run ended by the step cap can still return 0.
  return fflush(stdout);
}

int32_t bridge_last_boot_result(void) { return g_last_boot; }

void nmi_bridge(void) {
  CpuState *cpu = &g_cpu;
  if (g_snes && g_snes->auto_joypad_enable == 1) joypad_auto_read(g_snes);
  // The loose flags must be packed into P before P is copied into the frame below.
  cpu_pack_flags(cpu);
  // The four bytes a 65816 interrupt pushes in native mode: program bank, return address $80D4
  // high then low, and P. From S = $01AF they fill $01AF down to $01AC, and the routine's RTI
  // takes them off again, back to the idle loop.
  const uint8_t frame[4] = {cpu->pb, 0x80, 0xD4, cpu->p};
  for (uint8_t b : frame) {
    bus_write8(cpu, 0, cpu->s, b);
    cpu->s--;
  }
  if (gameplay_settings()->debug_unhooked_code == 1) {
    for (uint32_t a : {0x1D854u, 0x1D856u, 0x1D858u}) {
      cpu->wram[a] = 1;
      cpu->wram[a + 1] = 0;
    }
  }
  bridge_bounce(cpu, kGameVblankAddr);
  uint8_t *w = cpu->wram;
  // Must be judged before the repairs below, which clear the busy word and reset S and would make
  // a bad frame look healthy.
  g_healthy = le_get16(w + kFrameBusyFlag) == 0 && g_watchdog.fired == 0 && cpu->s == kGameRestingS;
  if (w[kFrameBusyFlag] != 0) {
    w[kFrameBusyFlag] = 0;
    w[kFrameBusyFlag + 1] = 0;
  }
  // A pointer still within $01A0..$01AF is kept, though anything but $01AF has already marked the
  // frame unhealthy.
  if (cpu->s < 0x01A0 || cpu->s > 0x01AF) cpu->s = kGameRestingS;
}

bool bridge_frame_healthy(void) { return g_healthy; }

void read_game_summary(GameSummary *s) {
  if (!s) return;
  const uint8_t *w = g_cpu.wram;
  s->mode1 = w[kTopState];
  s->mode2 = w[kGameMode];
  s->score1 = w[kTeam1Score];
  s->score2 = w[kTeam2Score];
  // Drops the lowest bit of the stored id: 6 is reported as team 3.
  s->team1 = w[kTeam1Id] >> 1;
  s->team2 = w[kTeam2Id] >> 1;
  s->clock_minutes = w[kGameClock + 1];
  s->clock_seconds = w[kGameClock];
  const WramField opts[6] = {kMatchSetting, kMatchScene, kMatch1E54, kMatch1E50, kMatch1E52, kMatch1E4A};
  for (int i = 0; i < 6; i++) s->options[i] = w[opts[i]];
  s->camera_x = le_get16(w + kBgScrollBlock);
  s->camera_y = le_get16(w + kBg1V);
  s->flag1 = w[kColdStartWords] != 0;
  s->flag2 = w[kColdStartWords + 2] != 0;
}

void print_game_summary(const GameSummary *s) {
  if (!s) return;
  printf(
      "[ZOLT State] Mode1: 0x%02X, Mode2: 0x%02X | P1 (%02X): %d - P2 (%02X): %d | Clock: %02d:%02d | Cam: (%d, %d)\n",
      s->mode1, s->mode2, s->team1, s->score1, s->team2, s->score2, s->clock_minutes, s->clock_seconds, s->camera_x,
      s->camera_y);
}
