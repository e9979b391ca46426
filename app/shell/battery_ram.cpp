// The cartridge's battery RAM across runs: read from the save folder once the
// cartridge is loaded, written back once at the end of the run (its normal
// end, or a fatal error once the game has booted).
// Online play keeps its own order on top. A match boots the game only at
// its first frame, and the callers save only once the game has booted, so a
// side whose match never got there, host or guest, saves nothing. The host
// plays on its own battery RAM and sends it to the guest; the guest keeps
// what it played apart (its netplay stop saves into the netplay folder and
// reloads the personal save), so the run of the session's guest (its slot,
// whatever role the command line asked for) leaves the personal save alone.
// A guest whose run ends in a fatal error during the session saves what it
// played into the netplay folder, as its stop would have.
#include <cstdio>
#include <cstring>

#include "app/shell/shell.h"
#include "net/lobby/netplay.h"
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
int g_save_result = 0;    // what that save gave
char g_personal_dir[96];  // the folder the personal save was read from

}  // namespace

void shell_battery_load(void) {
  g_loaded = false;
  g_saved = false;
  g_save_result = 0;
  saves_sweep_stale_temps();
  if (!has_battery_ram()) return;
  // A short file keeps what arrived and an unreadable one is never
  // replaced; the loader reports both.
  snprintf(g_personal_dir, sizeof g_personal_dir, "%s", saves_get_dir());
  sram_load();
  g_loaded = true;
  // Where the bytes came from (save.srm or its backup) and how many; the
  // cartridge's battery RAM starts as zeros, and stays so when no file
  // gave any.
  const SramLoadSource *from = sram_load_source();
  const unsigned size = (unsigned)g_snes->cart->sram_size;
  if (!from->file[0] || from->bytes == 0) {
    BatteryFiles files;
    sram_files(saves_get_dir(), &files);
    printf("[Save] Battery RAM: nothing was read from %s or its backup, so it starts as zeros (%u bytes)\n", files.save,
           size);
  } else if (from->bytes < size) {
    printf("[Save] Battery RAM: %s (%u of %u bytes read)\n", from->file, (unsigned)from->bytes, size);
  } else {
    printf("[Save] Battery RAM: %s (%u bytes)\n", from->file, size);
  }
}

int shell_battery_save(void) {
  if (g_saved) return g_save_result;
  if (!g_loaded || !has_battery_ram()) return 0;
  // A guest writes only while its battery folder is the session's: after
  // the stop it is the personal one again, which the session's guest leaves
  // alone; what the stop's save into the session's folder gave is then the
  // run's. The session says which side is the guest, not the role asked for.
  if (shell.netplay_guest && strcmp(saves_get_dir(), g_personal_dir) == 0) return netplay_stop_save_failed() ? -1 : 0;
  g_saved = true;
  // In the session's folder, over the copy saved as it arrived (as the stop's save).
  g_save_result = (shell.netplay_guest ? sram_save_replacing_own() : sram_save()) == 0 ? 0 : -1;
  if (g_save_result == 0) sram_say_saved();
  return g_save_result;
}
