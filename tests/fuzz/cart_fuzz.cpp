// Fuzz target for the cartridge image: the header scoring, the loader that
// picks the board and mirrors the image, the shell's read of the image file
// and the launcher's ROM check. The image is whatever file the user names,
// so no bytes may crash the loader, read outside the image or leave a
// cartridge whose ROM is not a power of two of at least 32 KB.
//
// Input: byte 0 picks the reader (bits 0-1) and, for the loader, the image
// length: the rest of the input padded with zeros to 32 KB (bit 2 clear) or
// to the next multiple of 512 (bit 2 set, which gives copier headers and odd
// lengths); bits 3-7 fill the padding.
//   0  snes_load on the machine, then reads across every bank
//   1  snes_score_header at the offset in bytes 1-4 of the rest
//   2  the shell's read of the image file (rom_image_read)
//   3  with bits 5-7 set, the launcher's check (rom_check) of a file of
//      the checked size (bit 3: with a copier header, bit 4: a byte more),
//      the rest at the header's place, the expected digest that of the file
//      (bit 2) or another; with bits 5-7 = 6, an image of real size (below);
//      else snes_load of the rest behind a copier header
// An image of real size: its length in bytes 1-3 of the input (times 2,
// bit 4: one more), up to 32 MiB, so both sides of the largest cartridge
// (16 MiB and a copier header); the rest of the input at its start, the
// remainder the bank number of each 32 KiB (bit 3: $FF instead). Bit 2
// clear: snes_load, which refuses an image too large and mirrors any other
// up to a power of two; set: the shell's read of a file of that length
// (sparse), which refuses a file too large before it reads a byte.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/launcher/rom_check.h"
#include "app/shell/rom_image.h"
#include "runtime/core/sha256.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/machine.h"
#include "tests/support/temp_dir.h"

// The launcher's build-time digest (cmake/Assets.cmake makes it for the
// program); this target sets the digest it checks against itself.
extern const char embedded_rom_sha256_hex[] = "";

namespace {

uint8_t g_wram[131072];
Snes *g_machine;
std::string g_dir, g_file;

void setup(void) {
  g_machine = machine_new(g_wram);
  if (!g_machine) abort();
  g_dir = make_temp_dir("brelvar_cart_fuzz");
  if (g_dir.empty()) abort();
  g_file = g_dir + "/image.sfc";
  atexit([] { remove_temp_dir(g_dir); });
}

void write_file(const uint8_t *bytes, size_t n) {
  FILE *f = fopen(g_file.c_str(), "wb");
  if (!f) abort();
  if (n && fwrite(bytes, 1, n, f) != n) abort();
  if (fclose(f) != 0) abort();
}

bool load(const std::vector<uint8_t> &image) {
  if (!snes_load(g_machine, image.data(), image.size())) return false;
  Cart *c = g_machine->cart;
  if (!c->rom || c->rom_size < 32768 || (c->rom_size & (c->rom_size - 1)) != 0) abort();
  for (uint32_t bank = 0; bank < 256; bank++) {
    for (uint32_t offset = 0; offset < 0x10000; offset += 0x1FF1) {
      (void)cart_read(c, (uint8_t)bank, (uint16_t)offset);
      (void)cart_map(c, (uint8_t)bank, (uint16_t)offset);
      (void)cart_sram_index(c, (uint8_t)bank, (uint16_t)offset);
    }
  }
  return true;
}

void real_size(const uint8_t *rest, size_t n, uint8_t mode) {
  if (n < 3) return;
  const size_t length = ((size_t)rest[0] | (size_t)rest[1] << 8 | (size_t)rest[2] << 16) * 2 + ((mode >> 4) & 1);
  rest += 3;
  n -= 3;
  if (n > length) n = length;
  if (mode & 4) {
    // The file: the input's bytes, then a hole up to the length.
    write_file(rest, n);
    if (truncate(g_file.c_str(), (off_t)length) != 0) abort();
    uint8_t *image = nullptr;
    size_t got = 0;
    char why[256];
    const bool ok = rom_image_read(g_file.c_str(), &image, &got, why, sizeof why);
    if (ok != (length >= 1 && length <= kCartImageMax)) abort();
    if (ok) {
      if (got != length || memcmp(image, rest, n) != 0) abort();
      for (size_t i = n; i < length; i++)
        if (image[i]) abort();
      free(image);
    } else if (strnlen(why, sizeof why) == sizeof why) {
      abort();
    }
    return;
  }
  if (length == 0) return;  // nothing to build; from 1 byte on the loader takes (or refuses) it
  static std::vector<uint8_t> image;
  image.resize(length);
  if (mode & 8) {
    memset(image.data(), 0xFF, length);
  } else {
    for (size_t bank = 0; bank * 0x8000 < length; bank++) {
      const size_t end = (bank + 1) * 0x8000 < length ? (bank + 1) * 0x8000 : length;
      memset(image.data() + bank * 0x8000, (uint8_t)bank, end - bank * 0x8000);
    }
  }
  if (n) memcpy(image.data(), rest, n);
  const bool ok = load(image);
  if (length < kCartImageMin || length > kCartImageMax) {
    if (ok) abort();
    return;
  }
  if (!ok) return;
  // The ROM starts with the image, or with the image behind its copier
  // header, and is the least power of two that holds it (the rest mirrors).
  const Cart *c = g_machine->cart;
  auto least = [](size_t bytes) {
    size_t p = 32768;
    while (p < bytes) p <<= 1;
    return p;
  };
  const bool whole = c->rom_size == least(length) && memcmp(c->rom, image.data(), length) == 0;
  const bool behind = c->rom_size == least(length - 512) && memcmp(c->rom, image.data() + 512, length - 512) == 0;
  if (!whole && !behind) abort();
}

void check_rom(const uint8_t *rest, size_t n, uint8_t mode) {
  const size_t total = ROM_IMAGE_SIZE + ((mode & 8) ? ROM_COPIER_HEADER : 0) + ((mode & 16) ? 1 : 0);
  static std::vector<uint8_t> file;
  file.assign(total, 0);
  const size_t header = (mode & 8) ? ROM_COPIER_HEADER : 0;
  const size_t at = header + ROM_TITLE_OFFSET;
  if (n > total - at) n = total - at;
  if (n) memcpy(file.data() + at, rest, n);
  uint8_t digest[32];
  if (mode & 4) sha256(file.data() + header, ROM_IMAGE_SIZE, digest);
  else memset(digest, 0xA5, sizeof digest);  // no image of these bytes is known
  rom_check_set_expected_digest(digest);
  write_file(file.data(), file.size());
  char msg[256];
  const bool ok = rom_check(g_file.c_str(), msg, sizeof msg);
  if (ok && (!(mode & 4) || (mode & 16))) abort();  // only the image of that digest passes
  if (!ok && strnlen(msg, sizeof msg) == sizeof msg) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (!g_machine) setup();
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  const uint8_t *rest = data + 1;
  const size_t n = size - 1;
  switch (mode & 3) {
    case 0: {
      size_t length = (mode & 4) ? (n + 511) / 512 * 512 : (n < 32768 ? 32768 : n);
      if (length == 0) length = 512;
      std::vector<uint8_t> image(length, (uint8_t)(mode & 0xF8));
      memcpy(image.data(), rest, n);
      load(image);
      break;
    }
    case 1: {
      if (n < 4) break;
      const size_t offset = (size_t)rest[0] | (size_t)rest[1] << 8 | (size_t)rest[2] << 16 | (size_t)rest[3] << 24;
      // The image in a buffer of exactly its own length.
      std::vector<uint8_t> image(rest + 4, rest + n);
      HeaderCandidate c;
      snes_score_header(image.empty() ? nullptr : image.data(), image.size(), offset, &c);
      if (strnlen(c.title, sizeof c.title) > 21) abort();
      break;
    }
    case 2: {
      write_file(rest, n);
      uint8_t *image = nullptr;
      size_t length = 0;
      char why[256];
      if (rom_image_read(g_file.c_str(), &image, &length, why, sizeof why)) {
        if (length != n || memcmp(image, rest, n) != 0) abort();
        free(image);
      } else if (n != 0 || strnlen(why, sizeof why) == sizeof why) {
        abort();
      }
      break;
    }
    default:
      // The check digests a whole 2 MiB image, slow under the sanitizers:
      // one input in eight; the others load an image behind a copier header.
      if ((mode & 0xE0) == 0xE0) {
        check_rom(rest, n, mode);
      } else if ((mode & 0xE0) == 0xC0) {
        real_size(rest, n, mode);
      } else {
        std::vector<uint8_t> image(512 + (n < 32768 ? 32768 : n), 0);
        memcpy(image.data() + 512, rest, n);
        load(image);
      }
      break;
  }
  return 0;
}
