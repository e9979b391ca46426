// libs: port rt_host rt_interp m_machine m_apu m_ppu m_coproc rt_core platform
// The load of an HD pack of 5,000 tiles (8 x 8 pictures, each a file of its
// own in one folder), as --hd-pack loads it at start-up: every tile read,
// decoded and stored, and every file read joining the table of the run's
// files. Each load starts from an empty table, as a run does; ten loads, one
// each, so the median is the figure (a load's cost is the first read of each
// file, not a loop over files already known).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_roles.h"
#include "port/mods/hd_tiles.h"

namespace {

constexpr int kTiles = 5000;

// The pack's folder under the system's temporary folder, made once.
struct Pack {
  std::string folder;
  Pack() {
    // The program raises its soft limit of open files to the hard one at
    // start-up.
    struct rlimit lim;
    if (getrlimit(RLIMIT_NOFILE, &lim) == 0) {
      lim.rlim_cur = lim.rlim_max;
      setrlimit(RLIMIT_NOFILE, &lim);
    }
    folder = std::filesystem::temp_directory_path().string() + "/brelvar_bench_pack_" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    std::vector<char> bmp(54 + 8 * 8 * 4, 0);
    auto put32 = [&bmp](size_t at, uint32_t v) {
      for (int k = 0; k < 4; k++) bmp[at + k] = (char)(v >> (8 * k));
    };
    bmp[0] = 'B', bmp[1] = 'M';
    put32(2, (uint32_t)bmp.size());
    put32(10, 54);
    put32(14, 40);
    put32(18, 8);
    put32(22, (uint32_t)-8);
    bmp[26] = 1, bmp[28] = 32;
    for (int i = 0; i < kTiles; i++) {
      for (size_t p = 54; p < bmp.size(); p += 4) put32(p, 0xFF000000u | (uint32_t)(i * 2654435761u >> 8));
      char name[64];
      snprintf(name, sizeof name, "/%016x.bmp", 0x1000000 + i);
      std::ofstream(folder + name, std::ios::binary).write(bmp.data(), (std::streamsize)bmp.size());
    }
  }
  ~Pack() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

void BM_HdPackLoad(benchmark::State &state) {
  static Pack pack;
  int stored = 0;
  for (auto _ : state) {
    state.PauseTiming();
    plat_roles_clear();
    state.ResumeTiming();
    stored = hd_reload_packs(pack.folder.c_str());
  }
  if (stored != kTiles) state.SkipWithError("not every tile was stored");
  state.counters["tiles"] = stored;
}
BENCHMARK(BM_HdPackLoad)->Iterations(1)->Repetitions(10)->Unit(benchmark::kMillisecond);

}  // namespace
