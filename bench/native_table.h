// The switch between a benchmark's two runs: native, the game routines
// whose entries lie inside the program's own readings installed and the
// bounce on; interpreted, no dispatch table and the bounce off.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "recomp/dispatch_table.h"
#include "runtime/core/dispatch.h"
#include "tests/support/program_readings.h"

inline void bench_natives_installed(bool on) {
  static std::vector<DispatchEntry> own = [] {
    std::vector<DispatchEntry> v;
    uint32_t count = 0;
    const DispatchEntry *table = recomp_game_table(&count);
    for (uint32_t k = 0; k < count; k++)
      if (program_readings().covered(table[k].address)) v.push_back(table[k]);
    return v;
  }();
  plat_setenv("ORVIK_LLE_BOUNCE", on ? "1" : "0");
  plat_env_reset_cache();
  if (on) dispatch_set_table(own.data(), (uint32_t)own.size());
  else dispatch_set_table(nullptr, 0);
}
