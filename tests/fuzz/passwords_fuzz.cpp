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
// password screen's import (the work RAM set up as that screen), bit 2 the
// campaign word below; byte 1 the number of symbols (the raw count, 0-255);
// bytes 2-3 the campaign word; then the symbols; then up to 48 bytes for
// each of the five routines in turn, and the rest for the length table.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "port/saves/passwords.h"
#include "runtime/core/sha256.h"

namespace {

constexpr size_t kImage = 2097152;
constexpr size_t kWram = 131072;
constexpr uint32_t kRoutines[5] = {0x86CB27, 0x83F674, 0xA4A9A3, 0x83F46D, 0x86CB64};
constexpr uint32_t kLengthTable = 0xE44D;
constexpr size_t kCompKind = 0x1648;

size_t lorom(uint32_t address) { return (size_t)((address >> 16) & 0x3F) * 0x8000 + (address & 0x7FFF); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 4) return 0;
  static std::vector<uint8_t> rom(kImage), wram(kWram), out_wram(kWram);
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
    const bool ok = password_import(wram.data(), symbols.empty() ? nullptr : symbols.data(), symbols.size());
    if (ok && (symbols.empty() || symbols.size() > PASSWORD_MAX_SYMBOLS)) abort();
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
