// What the menu's mods page and main page call in the HD tile packs of the
// mods component, with the names that component gives them. Until the pack
// registry is in the program, standin_hd_packs.cpp answers as it does with
// no pack folder found (weak bodies, so the registry's own win the link);
// whoever brings the registry deletes that file.
#pragma once
#include <cstddef>
#include <cstdint>

int hd_scan_packs(const char *mods_folder);
int hd_pack_count(void);
const char *hd_pack_name(int i);
void hd_set_pack_enabled(int i, bool on);
bool hd_pack_enabled(int i);
int hd_enabled_count(void);
int hd_enabled_list(char *buf, size_t capacity);
void hd_set_enabled_list(const char *list);
int hd_load_enabled_packs(const char *mods_folder);
uint32_t hd_tile_count(void);
const char *hd_status_text(void);
bool hd_has_tiles(void);
