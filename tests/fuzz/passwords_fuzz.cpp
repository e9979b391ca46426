// Fuzz target for the password symbols import and the export behind it:
// the symbols come from a file the user names (--import-password-symbols)
// or types, and the staging machine that checks them runs the cartridge's
// own routines, so neither symbols nor the cartridge's bytes there may make
// the staging machine reach outside its private work RAM, its registers and
// the ROM, or run without bound.
//
// The cartridge is a 2 MiB image of this target's own: long returns (RTL)
// everywhere, the campaign length table, and at each password routine's
// address bytes from the input; the digest of its first form is made the
// supported one.
//
// Input: byte 0: bit 0 the export instead of the import, bit 1 through the
// password screen's import (password_import: the work RAM set up as that
// screen, so that an accepted password is written into the screen's fields
// and its task resumes where the symbols are taken), bit 2 the campaign word
// below, bits 3-5 for the screen's import one of the seven marks of the
// screen left wrong (0: none); byte 1 the number of symbols (the raw count,
// 0-255); bytes 2-3 the campaign word; then the symbols; then up to 48 bytes
// for each of the five routines in turn, and the rest for the length table.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "port/saves/passwords.h"
#include "port/wram/commentary.h"
#include "port/wram/front_end_mode_screens.h"
#include "port/wram/kernel.h"
#include "port/wram/tasks.h"
#include "runtime/core/sha256.h"

namespace {

constexpr size_t kImage = 2097152;
constexpr size_t kWram = 131072;
constexpr uint32_t kRoutines[5] = {0x86CB27, 0x83F674, 0xA4A9A3, 0x83F46D, 0x86CB64};
constexpr uint32_t kLengthTable = 0xE44D;
constexpr size_t kCompKind = 0x1648;
// Where the password screen's task waits for symbols, and where it goes on
// once they are entered.
constexpr uint32_t kPasswordScreen = 0x8AEA20;
constexpr uint32_t kPasswordEntered = 0x8AEAAD;
// The screen's object fields the import writes (offsets from its page).
constexpr uint16_t kScreenLength = 0x42, kScreenCursor = 0x44, kScreenCount = 0x46, kScreenWord48 = 0x48;
constexpr uint16_t kScreenWord4E = 0x4E;

size_t lorom(uint32_t address) { return (size_t)((address >> 16) & 0x3F) * 0x8000 + (address & 0x7FFF); }

uint16_t get16(const uint8_t *wram, size_t at) { return (uint16_t)(wram[at] | wram[at + 1] << 8); }
void put16(uint8_t *wram, size_t at, uint16_t v) {
  wram[at] = (uint8_t)v;
  wram[at + 1] = (uint8_t)(v >> 8);
}
uint32_t get24(const uint8_t *wram, size_t at) { return (uint32_t)wram[at + 2] << 16 | get16(wram, at); }
void put24(uint8_t *wram, size_t at, uint32_t v) {
  put16(wram, at, (uint16_t)v);
  wram[at + 2] = (uint8_t)(v >> 16);
}

// The work RAM as the game leaves it on the password screen, waiting for
// symbols; `wrong` (1-7) leaves one of the marks the import checks wrong.
void set_up_screen(uint8_t *wram, int wrong) {
  const size_t page = kScreenObjectPage;
  put16(wram, kTopState, wrong == 1 ? 5 : 6);
  put16(wram, kGameMode, wrong == 2 ? 11 : 12);
  put24(wram, kTaskResumePoint, wrong == 3 ? kPasswordEntered : kPasswordScreen);
  put24(wram, page + kScreenResume, wrong == 4 ? kPasswordScreen + 1 : kPasswordScreen);
  put16(wram, page + kScreenWord4E, wrong == 5 ? 1 : 0);
  put16(wram, kTaskYieldKind, wrong == 6 ? 2 : 0);
  put16(wram, kYieldAux, wrong == 7 ? 0x8000 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 4) return 0;
  static std::vector<uint8_t> rom(kImage), wram(kWram), out_wram(kWram), before(kWram);
  static bool ready = false;
  if (!ready) {
    // The context takes the image's digest once (a whole 2 MiB digest per
    // input would be slow); the context reads the image where it stands, so
    // each input's routines are written into it afterwards.
    ready = true;
    memset(rom.data(), 0x6B, kImage);  // RTL
    uint8_t digest[32];
    sha256(rom.data(), kImage, digest);
    password_set_retail_digest(digest);
    if (!password_set_context(rom.data(), kImage, rom.data(), kImage, 0)) abort();
  }
  for (uint32_t routine : kRoutines) memset(rom.data() + lorom(routine), 0x6B, 48);
  const uint8_t mode = data[0];
  size_t count = data[1];
  const uint16_t word = (mode & 4) ? (uint16_t)(data[2] | data[3] << 8) : 0x0004;
  const uint8_t *p = data + 4;
  size_t left = size - 4;
  const size_t taken = count < left ? count : left;
  std::vector<uint8_t> symbols(p, p + taken);
  p += taken;
  left -= taken;
  for (uint32_t routine : kRoutines) {
    const size_t n = left < 48 ? left : 48;
    memcpy(rom.data() + lorom(routine), p, n);
    p += n;
    left -= n;
  }
  for (size_t i = 0; i < 24; i++) rom[kLengthTable + i] = i < left ? p[i] : (uint8_t)(1 + i);
  memset(wram.data(), 0, kWram);
  wram[kCompKind] = (uint8_t)word;
  wram[kCompKind + 1] = (uint8_t)(word >> 8);
  if (mode & 1) {
    uint8_t out[PASSWORD_MAX_SYMBOLS];
    size_t length = 0;
    const size_t cap = count % (PASSWORD_MAX_SYMBOLS + 1);
    if (password_export(wram.data(), out, cap, &length)) {
      if (length < 1 || length > cap) abort();
      for (size_t i = 0; i < length; i++) (void)password_symbol_name(out[i]);
    }
  } else if (mode & 2) {
    const int wrong = (mode >> 3) & 7;
    set_up_screen(wram.data(), wrong);
    memcpy(before.data(), wram.data(), kWram);
    const bool ok = password_import(wram.data(), symbols.empty() ? nullptr : symbols.data(), symbols.size());
    if (!ok) {
      // A refused import leaves the screen as it was.
      if (memcmp(before.data(), wram.data(), kWram) != 0) abort();
      return 0;
    }
    if (wrong || symbols.empty() || symbols.size() > PASSWORD_MAX_SYMBOLS) abort();
    // The screen goes on with these symbols, and nothing else is touched.
    const size_t n = symbols.size(), page = kScreenObjectPage;
    if (memcmp(wram.data() + kPasswordSymbolBuffer, symbols.data(), n) != 0) abort();
    for (size_t i = n; i < PASSWORD_MAX_SYMBOLS; i++)
      if (wram[kPasswordSymbolBuffer + i] != 0xFF) abort();
    if (get16(wram.data(), page + kScreenLength) != n || get16(wram.data(), page + kScreenCount) != n ||
        get16(wram.data(), page + kScreenWord48) != 2 || get16(wram.data(), page + kScreenCursor) != 0x47 ||
        get24(wram.data(), page + kScreenResume) != kPasswordEntered ||
        get24(wram.data(), kTaskResumePoint) != kPasswordEntered)
      abort();
    memset(wram.data() + kPasswordSymbolBuffer, 0xFF, PASSWORD_MAX_SYMBOLS);
    memset(before.data() + kPasswordSymbolBuffer, 0xFF, PASSWORD_MAX_SYMBOLS);
    for (uint16_t field : {kScreenLength, kScreenCount, kScreenWord48, kScreenCursor}) {
      put16(wram.data(), page + field, 0);
      put16(before.data(), page + field, 0);
    }
    put24(wram.data(), page + kScreenResume, 0);
    put24(before.data(), page + kScreenResume, 0);
    put24(wram.data(), kTaskResumePoint, 0);
    put24(before.data(), kTaskResumePoint, 0);
    if (memcmp(before.data(), wram.data(), kWram) != 0) abort();
  } else {
    const bool ok = password_import_symbols(symbols.empty() ? nullptr : symbols.data(), symbols.size(), wram.data(),
                                            out_wram.data());
    if (ok) {
      if (symbols.empty() || symbols.size() > PASSWORD_MAX_SYMBOLS) abort();
      for (uint8_t s : symbols)
        if (s > 63) abort();
    }
  }
  return 0;
}
