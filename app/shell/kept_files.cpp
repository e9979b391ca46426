// The files the run keeps, checked once every file of the run has its role:
// a battery save, a backup or a quicksave this run would write over the
// cartridge, the script, the password symbols it imports or another file
// of the run ends the run before anything is played. The writers ask the
// same lookup again at their open (platform/file_write.h), for a file that
// comes to such a name later.
#include <cstdio>
#include <cstring>

#include "app/cmdline/cmdline.h"
#include "app/shell/shell.h"
#include "platform/file_judge.h"
#include "platform/file_write.h"
#include "port/saves/save_slots.h"
#include "runtime/machine/battery.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/machine.h"

namespace {

// True when `path` may be kept under the kept rule `rule`; else says why.
bool may_keep(const char *path, PlatFileRule rule) {
  PlatRoleHit hit;
  if (plat_judge_name(path, rule, &hit) == PLAT_ROLE_NONE) return true;
  fprintf(stderr, "[Save] Cannot keep %s: %s\n", path, hit.reason);
  return false;
}

// The battery save of `folder` and its backup, beside the name and beside
// the file a link there names (where the rotation puts it), under `rule`:
// the personal folder's or the netplay folder's, each meeting the other's
// files.
bool may_keep_battery(const char *folder, PlatFileRule rule) {
  BatteryFiles files;
  sram_files(folder, &files);
  bool ok = may_keep(files.save, rule);
  ok = may_keep(files.backup, rule) && ok;
  if (files.target_backup[0]) ok = may_keep(files.target_backup, rule) && ok;
  return ok;
}

}  // namespace

bool shell_check_kept_files(void) {
  const CmdlineOptions &opt = cmdline_options;
  bool ok = true;
  const Cart *cart = g_snes ? g_snes->cart : nullptr;
  if (cart && cart->sram && cart->sram_size > 0) {
    ok = may_keep_battery(saves_get_dir(), PlatFileRule::kept_battery());
    if (opt.netplay_role != NETPLAY_ROLE_NONE || opt.lobby_mode != LOBBY_NONE)
      ok = may_keep_battery("saves/netplay", PlatFileRule::kept_netplay_battery()) && ok;
  }
  char path[SAVE_PATH_CAP];
  if (opt.save_state > 0 && slot_path(SAVE_QUICKSAVE_SLOT, path)) ok = may_keep(path, PlatFileRule::kept_saves()) && ok;
  return ok;
}
