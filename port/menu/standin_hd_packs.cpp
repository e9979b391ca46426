// Stand-in for the HD tile pack registry of the mods component until it is
// in the program: no pack folder is ever found. The bodies are weak so that
// the registry's own definitions take their place in the link; delete this
// file when it lands.
#include "port/menu/hd_packs.h"

#define STANDIN __attribute__((weak))

STANDIN int hd_scan_packs(const char *) { return 0; }
STANDIN int hd_pack_count(void) { return 0; }
STANDIN const char *hd_pack_name(int) { return ""; }
STANDIN void hd_set_pack_enabled(int, bool) {}
STANDIN bool hd_pack_enabled(int) { return false; }
STANDIN int hd_enabled_count(void) { return 0; }
STANDIN int hd_enabled_list(char *buf, size_t capacity) {
  if (buf && capacity) buf[0] = '\0';
  return 0;
}
STANDIN void hd_set_enabled_list(const char *) {}
STANDIN int hd_load_enabled_packs(const char *) { return 0; }
STANDIN uint32_t hd_tile_count(void) { return 0; }
STANDIN const char *hd_status_text(void) { return "OFF"; }
