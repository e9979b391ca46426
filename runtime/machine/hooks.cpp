// Stand-ins for the picture and sound units until they are wired.
#include "runtime/machine/hooks.h"

static Ppu *ppu_new_none(void) { return nullptr; }
static void ppu_reset_none(Ppu *) {}
static uint8_t ppu_read_none(Ppu *, uint8_t) { return 0; }
static void ppu_write_none(Ppu *, uint8_t, uint8_t) {}
static void ppu_trace_none(uint16_t, uint16_t, uint8_t) {}
static void ppu_latch_none(Ppu *, uint16_t, uint16_t) {}
static void ppu_vram_word_none(Ppu *, uint16_t) {}
static uint16_t ppu_vram_address_none(Ppu *) { return 0; }

static Apu *apu_new_none(void) { return nullptr; }
static void apu_reset_none(Apu *) {}
static void apu_step_none(Apu *) {}
static void apu_port_write_none(uint16_t, uint8_t) {}
static void apu_catch_up_none(void) {}
static uint8_t apu_cpu_port_read_none(Apu *, uint8_t) { return 0; }
static void apu_event_none(uint8_t, uint8_t) {}
static void apu_context_none(uint8_t) {}
static bool msu1_enabled_none(void) { return false; }
static uint8_t msu1_read_none(uint16_t) { return 0; }
static void msu1_write_none(uint16_t, uint8_t) {}

static const PpuHooks kPpuNone = {
    ppu_new_none,   ppu_reset_none, ppu_read_none,      ppu_write_none,
    ppu_trace_none, ppu_latch_none, ppu_vram_word_none, ppu_vram_address_none,
};

// Filled by position, so the order must match ApuHooks. The null at the end is apu_step_many:
// machine_apu_sync_debt then steps the cycles one by one.
static const ApuHooks kApuNone = {
    apu_new_none,   apu_reset_none,   apu_step_none,     apu_port_write_none, apu_catch_up_none, apu_cpu_port_read_none,
    apu_event_none, apu_context_none, msu1_enabled_none, msu1_read_none,      msu1_write_none,   nullptr,
};

PpuHooks g_ppu_hooks = kPpuNone;
ApuHooks g_apu_hooks = kApuNone;

void machine_hooks_reset(void) {
  g_ppu_hooks = kPpuNone;
  g_apu_hooks = kApuNone;
}
