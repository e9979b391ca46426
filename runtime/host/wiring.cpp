/*
 * Binds the machine's PPU and APU hook tables to concrete functions, with small adapters where a
 * hook needs extra work such as a null check or a tie to the time line. The APU in turn receives
 * the address of one static host record, through which it reaches the machine's debt and the
 * online-play query. Both public setters write to that same record and hand it over again, and
 * neither touches the other's fields, so they may run in either order.
 */
#include "runtime/host/wiring.h"

#include "runtime/apu/apu.h"
#include "runtime/apu/msu1.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/hooks.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"

namespace {

uint16_t vram_address(Ppu *ppu) { return ppu_vram_address(ppu); }

Apu *apu_create(void) {
  Apu *apu = apu_new();
  apu_set_current(apu);
  return apu;
}

// The port number wraps to the four ports, so port 5 reads out_ports[1]; a null APU reads as 0.
uint8_t apu_out_port(Apu *apu, uint8_t port) { return apu ? apu->out_ports[port & 3] : 0; }

double *machine_debt_cell(void) { return g_snes ? &g_snes->apu_debt : nullptr; }

void sync_current_debt(void) {
  if (g_snes) machine_apu_sync_debt(g_snes);
}

// The machine resets the cartridge before the APU, so the board is known.
void apu_reset_on_board(Apu *apu) {
  // Only the current machine's own APU is tied to the line; any other instance gets just the plain
  // reset.
  apu_reset(apu);
  if (g_snes && g_snes->apu == apu && machine_apu_on_time_line()) apu_anchor(apu, apu_cpu_time_now());
}

}  // namespace

static ApuHostHooks host;  // netplay_active set by machine_set_netplay_query

void machine_wire_components(void) {
  g_ppu_hooks.ppu_new = ppu_new;
  g_ppu_hooks.ppu_reset = ppu_reset;
  g_ppu_hooks.ppu_read = ppu_read;
  g_ppu_hooks.ppu_write = ppu_write;
  g_ppu_hooks.ppu_trace_write = ppu_trace_write;
  g_ppu_hooks.ppu_latch_counters = ppu_latch_counters;
  g_ppu_hooks.ppu_vram_write_word = ppu_vram_write_word;
  g_ppu_hooks.ppu_vram_address = vram_address;
  ppu_set_beam_source(machine_beam_position, nullptr);

  g_apu_hooks.apu_new = apu_create;
  g_apu_hooks.apu_reset = apu_reset_on_board;
  g_apu_hooks.apu_step = apu_step;
  g_apu_hooks.apu_step_many = apu_step_many;
  g_apu_hooks.apu_port_write = apu_port_write;
  g_apu_hooks.apu_catch_up = apu_catch_up;
  g_apu_hooks.apu_cpu_port_read = apu_out_port;
  g_apu_hooks.apu_event_cpu_port_read = apu_event_cpu_port_read;
  g_apu_hooks.apu_stats_set_context = apu_stats_set_context;
  g_apu_hooks.msu1_enabled = msu1_enabled;
  g_apu_hooks.msu1_read = msu1_read;
  g_apu_hooks.msu1_write = msu1_write;
  // This address is taken from g_snes at the time of the call and is null when no machine exists,
  // whereas sync_current_debt looks g_snes up each time it runs.
  host.debt = machine_debt_cell();
  host.sync_debt = sync_current_debt;
  apu_set_host_hooks(&host);
}

void machine_set_netplay_query(int (*active)(void)) {
  host.netplay_active = active;
  apu_set_host_hooks(&host);
}

bool machine_apu_on_time_line(void) {
  return g_snes && g_snes->cart && g_snes->cart->board == kCartSa1 && g_snes->cart->sa1;
}
