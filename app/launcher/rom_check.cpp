// ROM check and the open-file dialog.
#include "app/launcher/rom_check.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "app/overlay/embedded_assets.h"
#include "platform/file_read.h"
#include "platform/platform.h"
#include "runtime/core/sha256.h"

namespace {

const char kMsgNone[] = "No ROM selected.";
const char kMsgOpen[] = "Could not open that file";  // then the reason
const char kMsgWrong[] = "That is not the Strikerion (USA) ROM.";
const char kMsgVersion[] = "That is a different version or a modified dump. Only the original USA ROM works.";
const char kMsgNoDigest[] =
    "This build has no expected ROM digest: start with --rom FILE, or build with -DBRELVAR_ROM_SHA256=...";
const char kTitle[ROM_TITLE_LENGTH + 1] = "STRIKERION LEAGUE2";

uint8_t g_expected[32];
bool g_expected_set = false;

void put_msg(char *msg, size_t cap, const char *text) {
  if (!msg || cap == 0) return;
  snprintf(msg, cap, "%s", text);
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void load_build_digest(void) {
  // Whoever builds for real users sets the CMake cache variable
  // BRELVAR_ROM_SHA256 to the digest of the supported retail image.
  if (!rom_digest_from_hex(embedded_rom_sha256_hex, g_expected)) {
    memset(g_expected, 0, sizeof g_expected);
    fprintf(stderr, "[Launcher] BRELVAR_ROM_SHA256 is not 64 hex digits; no ROM will pass\n");
  }
  g_expected_set = true;
}

}  // namespace

bool rom_digest_from_hex(const char *hex, uint8_t out[32]) {
  if (!hex || strlen(hex) != 64) return false;
  uint8_t tmp[32];
  for (int i = 0; i < 32; i++) {
    int hi = hex_value(hex[2 * i]), lo = hex_value(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    tmp[i] = (uint8_t)(hi << 4 | lo);
  }
  memcpy(out, tmp, 32);
  return true;
}

void rom_check_set_expected_digest(const uint8_t *digest32) {
  if (!digest32) {
    load_build_digest();
    return;
  }
  memcpy(g_expected, digest32, 32);
  g_expected_set = true;
}

const uint8_t *rom_check_expected_digest(void) {
  if (!g_expected_set) load_build_digest();
  return g_expected;
}

bool rom_check_has_expected_digest(void) {
  const uint8_t *d = rom_check_expected_digest();
  for (int i = 0; i < 32; i++)
    if (d[i]) return true;
  return false;
}

bool rom_check(const char *path, char *msg, size_t cap) {
  if (!path || !path[0]) {
    put_msg(msg, cap, kMsgNone);
    return false;
  }
  // The same open as the --rom path: a pipe or a device dropped onto the
  // window is refused at once, with the reason.
  char why[PLAT_REASON_CAP];
  FILE *f = plat_fopen_input(path, "rb", nullptr, why, sizeof why);
  if (!f) {
    if (msg && cap) snprintf(msg, cap, "%s: %s.", kMsgOpen, why);
    return false;
  }
  bool ok = false;
  const char *reason = kMsgWrong;
  uint8_t *buf = nullptr;
  long size = -1;
  if (fseek(f, 0, SEEK_END) == 0) size = ftell(f);
  long header = (size >= 0 && size % 1024 == 512) ? (long)ROM_COPIER_HEADER : 0;
  if (size >= 0 && size - header == (long)ROM_IMAGE_SIZE) {
    buf = (uint8_t *)malloc(ROM_IMAGE_SIZE);
    if (buf && fseek(f, header, SEEK_SET) == 0 && fread(buf, 1, ROM_IMAGE_SIZE, f) == ROM_IMAGE_SIZE) {
      uint8_t digest[32];
      sha256(buf, ROM_IMAGE_SIZE, digest);
      if (memcmp(digest, rom_check_expected_digest(), 32) == 0) {
        ok = true;
      } else if (memcmp(buf + ROM_TITLE_OFFSET, kTitle, ROM_TITLE_LENGTH) == 0) {
        // Without a digest to compare with, no dump can be told right, so
        // the image is not called a different version.
        reason = rom_check_has_expected_digest() ? kMsgVersion : kMsgNoDigest;
      }
    }
  }
  free(buf);
  fclose(f);
  if (!ok) put_msg(msg, cap, reason);
  return ok;
}

// ---- Open-file dialog -----------------------------------------------------------
// SDL2 has no file dialog; on this system the desktop's own dialog programs
// serve. They are started directly with an argument vector (no shell) and
// print the chosen path on standard output.

namespace {

const char kDialogTitle[] = "Select SNES ROM";

// Full path of an executable found on PATH, or false.
bool find_program(const char *name, std::string *out) {
  const char *path = getenv("PATH");
  if (!path || !path[0]) return false;
  const char *p = path;
  for (;;) {
    const char *end = strchr(p, ':');
    size_t len = end ? (size_t)(end - p) : strlen(p);
    char full[4096];
    int n = len ? snprintf(full, sizeof full, "%.*s/%s", (int)len, p, name) : snprintf(full, sizeof full, "./%s", name);
    if (n > 0 && (size_t)n < sizeof full && access(full, X_OK) == 0) {
      out->assign(full);
      return true;
    }
    if (!end) return false;
    p = end + 1;
  }
}

}  // namespace

bool rom_dialog_available(void) {
  std::string p;
  return find_program("zenity", &p) || find_program("kdialog", &p);
}

bool rom_choose_file(char *out, size_t cap) { return rom_choose_file_tick(out, cap, nullptr, nullptr); }

bool rom_choose_file_tick(char *out, size_t cap, RomDialogTick tick, void *ctx) {
  if (!out || cap == 0) return false;
  out[0] = '\0';
  std::string prog, output;
  bool ran = false;
  if (find_program("zenity", &prog)) {
    const char *argv[] = {prog.c_str(),
                          "--file-selection",
                          "--title=Select SNES ROM",
                          "--file-filter=SNES ROMs (*.sfc;*.smc) | *.sfc *.smc",
                          "--file-filter=All Files (*.*) | *",
                          nullptr};
    ran = plat_run_capture(argv, &output, tick, ctx);
  } else if (find_program("kdialog", &prog)) {
    const char *argv[] = {prog.c_str(), "--title",
                          kDialogTitle, "--getopenfilename",
                          ".",          "*.sfc *.smc|SNES ROMs (*.sfc;*.smc)\n*|All Files (*.*)",
                          nullptr};
    ran = plat_run_capture(argv, &output, tick, ctx);
  } else {
    return false;
  }
  if (!ran) return false;
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  // One file only; a path that does not fit is refused rather than cut.
  if (output.empty() || output.find('\n') != std::string::npos || output.size() + 1 > cap) return false;
  memcpy(out, output.c_str(), output.size() + 1);
  return true;
}
