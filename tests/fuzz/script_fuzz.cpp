// Fuzz target for the input-script reader: any file named with --script
// must load without a crash, give at most 512 entries, and answer lookups
// for every player and frame from its sorted table.
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/script/script_input.h"
#include "tests/support/temp_dir.h"

static std::string g_dir, g_path;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (g_path.empty()) {
    // In a folder of the run's own in the temporary folder (TMPDIR, else
    // /tmp), removed when the fuzzer ends.
    g_dir = make_temp_dir("brelvar_script_fuzz");
    if (g_dir.empty()) abort();
    g_path = g_dir + "/script.txt";
    atexit([] { remove_temp_dir(g_dir); });
  }
  FILE *f = fopen(g_path.c_str(), "wb");
  if (!f) abort();
  if (size && fwrite(data, 1, size, f) != size) abort();
  fclose(f);
  int n = script_load(g_path.c_str());
  if (n < 0 || n > SCRIPT_ENTRY_CAP || script_active() != (n > 0)) abort();
  if (n == 0 && script_player_mask() != 0) abort();
  const int32_t frames[] = {INT32_MIN, -1, 0, 1, 60, 120, 1000, INT32_MAX};
  for (int player = -1; player <= 4; player++) {
    for (int32_t frame : frames) {
      uint32_t b = script_buttons_at(frame, player);
      if (b & ~0xFFFu) abort();
      if ((player < 0 || player > 3) && b) abort();
      if (player >= 0 && player <= 3 && b && !(script_player_mask() & (1u << player))) abort();
    }
  }
  return 0;
}
