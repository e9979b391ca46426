// Fuzz target for names read from outside: the HD packs' folder and tile
// file names (each tile's key is its name, 16 hexadecimal digits), the list
// of enabled packs the settings keep, and the broker list of the variable
// that overrides the matchmaking service. None of them may crash a reader,
// overrun a name buffer or make a key of a name that is not one.
//
// Input: byte 0 bit 0 clear: the rest is the broker list (the variable's
// text). Set: a mods folder built from the rest, entries separated by NUL
// bytes: an entry starting with 'P' makes a pack folder of the name after
// it, 'T' a tile file of that name in the last pack (a valid 8x8 picture,
// or with 'B' the bytes after the first '/' of the entry), 'E' the enabled
// list as the settings give it; then the packs are scanned, enabled and
// loaded.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "net/lobby/signalling.h"
#include "platform/file_roles.h"
#include "port/mods/hd_tiles.h"
#include "tests/support/temp_dir.h"

namespace {

std::string g_dir;

std::vector<uint8_t> tile_picture(void) {
  std::vector<uint8_t> b(54 + 8 * 8 * 4, 0);
  auto u32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = (uint8_t)(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  u32(2, (uint32_t)b.size());
  u32(10, 54);
  u32(14, 40);
  u32(18, 8);
  u32(22, 8);
  b[26] = 1;
  b[28] = 32;
  for (size_t i = 54; i < b.size(); i++) b[i] = (uint8_t)(i * 7);
  return b;
}

// A name the file system takes: no '/', at most 255 bytes, not "." or "..".
std::string file_name(const char *p, size_t n) {
  std::string s;
  for (size_t i = 0; i < n && s.size() < 255; i++) s.push_back(p[i] == '/' ? '_' : p[i]);
  if (s.empty() || s == "." || s == "..") s += "_";
  return s;
}

void write_file(const std::string &path, const uint8_t *bytes, size_t n) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return;  // a name the file system refuses
  if (n) fwrite(bytes, 1, n, f);
  fclose(f);
}

void mods_folder(const uint8_t *data, size_t size) {
  const std::string root = make_temp_dir("brelvar_names_fuzz");
  if (root.empty()) abort();
  static const std::vector<uint8_t> picture = tile_picture();
  std::string pack, enabled;
  bool enabled_given = false;
  const char *p = (const char *)data, *end = p + size;
  int entries = 0;
  while (p < end && entries++ < 64) {
    const char *stop = (const char *)memchr(p, 0, (size_t)(end - p));
    if (!stop) stop = end;
    const size_t n = (size_t)(stop - p);
    if (n >= 1) {
      if (p[0] == 'P') {
        pack = root + "/" + file_name(p + 1, n - 1);
        mkdir(pack.c_str(), 0700);
      } else if (p[0] == 'T' || p[0] == 'B') {
        const char *slash = p[0] == 'B' ? (const char *)memchr(p + 1, '/', n - 1) : nullptr;
        const size_t name_len = slash ? (size_t)(slash - p - 1) : n - 1;
        const std::string folder = pack.empty() ? root : pack;
        const std::string path = folder + "/" + file_name(p + 1, name_len);
        if (slash) write_file(path, (const uint8_t *)slash + 1, (size_t)(stop - slash - 1));
        else write_file(path, picture.data(), picture.size());
      } else if (p[0] == 'E') {
        enabled.assign(p + 1, n - 1);
        enabled_given = true;
      }
    }
    p = stop + 1;
  }
  hd_reset_all();
  (void)hd_scan_packs(root.c_str());
  if (enabled_given) {
    hd_set_enabled_list(enabled.c_str());
  } else {
    for (int i = 0; i < hd_pack_count(); i++) hd_set_pack_enabled(i, true);
  }
  char list[1024];
  (void)hd_enabled_list(list, sizeof list);
  if (strnlen(list, sizeof list) == sizeof list) abort();
  (void)hd_load_enabled_packs(root.c_str());
  (void)hd_reload_packs(pack.empty() ? root.c_str() : pack.c_str());
  if (strnlen(hd_status_text(), 256) == 256) abort();
  for (int i = 0; i < hd_pack_count(); i++)
    if (strnlen(hd_pack_name(i), 256) == 256) abort();
  hd_reset_all();
  // Each input is a run of its own: the files this one read (which the
  // run's table of files holds open, a row each, for the rest of the run)
  // are no files of the next, and the table gives back what it took for
  // them before the input ends.
  plat_roles_clear();
  remove_temp_dir(root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  if (data[0] & 1) {
    mods_folder(data + 1, size - 1);
    return 0;
  }
  std::string list((const char *)data + 1, size - 1);
  list = list.c_str();  // the variable's text ends at its first NUL
  const int n = signalling_test_load_brokers(list.c_str());
  if (n < 0 || n > SIGNALLING_MAX_BROKERS) abort();
  return 0;
}
