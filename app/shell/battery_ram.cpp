// The cartridge's battery RAM across runs: read from the save folder once the
// cartridge is loaded, written back once at the end of the run (its normal
// end, or a fatal error once the game has booted).
// Online play keeps its own order on top: the host plays on its own battery
// RAM and sends it to the guest; the guest keeps what it played apart (its
// netplay stop saves into the netplay folder and reloads the personal save),
// so a guest's run leaves the personal save alone.
#include <cstdio>

#include "app/cmdline/cmdline.h"
#include "app/shell/shell.h"
#include "runtime/machine/battery.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/machine.h"

namespace {

bool has_battery_ram(void) {
  const Cart *cart = g_snes ? g_snes->cart : nullptr;
  return cart && cart->sram && cart->sram_size > 0;
}

bool g_loaded = false;  // the personal save was read into the machine
// Written at most once a run: a second save would rotate the file just
// written into the backup and lose the backup of the run before.
bool g_saved = false;

}  // namespace

void shell_battery_load(void) {
  g_loaded = false;
  g_saved = false;
  saves_sweep_stale_temps();
  if (!has_battery_ram()) return;
  // A short or unreadable file keeps what arrived and is reported by the
  // loader; the next save replaces it and keeps it as the backup.
  sram_load();
  g_loaded = true;
  printf("[Save] Battery RAM: %s/save.srm (%u bytes)\n", saves_get_dir(), (unsigned)g_snes->cart->sram_size);
}

void shell_battery_save(void) {
  if (g_saved || !g_loaded || !has_battery_ram() || cmdline_options.netplay_role == NETPLAY_ROLE_GUEST) return;
  g_saved = true;
  if (sram_save() == 0) printf("[Save] Battery RAM saved to %s/save.srm\n", saves_get_dir());
}
