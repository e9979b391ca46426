#include "tests/launcher/test_util.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "app/launcher/rom_check.h"
#include "runtime/core/sha256.h"
#include "tests/support/temp_dir.h"

namespace {

std::string g_dir;
pid_t g_owner = 0;

// Only by the process that made it (a forked child that exits keeps it).
void remove_dir(void) {
  if (getpid() == g_owner) remove_temp_dir(g_dir);
}

}  // namespace

std::string test_temp_dir(void) {
  if (g_dir.empty()) {
    g_dir = make_temp_dir("brelvar_launcher");
    if (g_dir.empty()) {
      perror("[test] cannot make a temporary folder");
      abort();
    }
    // The tests of one process share the folder: it goes when the process
    // ends, whether they passed or not.
    g_owner = getpid();
    atexit(remove_dir);
  }
  return g_dir;
}

bool write_file(const std::string &path, const void *data, size_t len) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(data, 1, len, f) == len;
  return fclose(f) == 0 && ok;
}

std::vector<uint8_t> make_image(const char *title, uint32_t seed) {
  std::vector<uint8_t> img(ROM_IMAGE_SIZE);
  uint32_t x = seed * 2654435761u + 1;
  for (auto &b : img) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = (uint8_t)x;
  }
  memcpy(img.data() + ROM_TITLE_OFFSET, title, ROM_TITLE_LENGTH);
  return img;
}

void expect_image(const std::vector<uint8_t> &image) {
  uint8_t d[32];
  sha256(image.data(), image.size(), d);
  rom_check_set_expected_digest(d);
}
