// Fuzz target for the cartridge chips that run on the cartridge's own bytes:
// the S-DD1 decompressor, the Super FX, the CX4 and the DSP-1 (on a firmware
// image, or in its built-in command mode). The cartridge is whatever image
// the user loads, so no program, data or register sequence may make a chip
// read or write outside its ROM, RAM and buffers; every run is bounded in
// master cycles.
//
// Input: byte 0 picks the chip (bits 0-2) and the ROM size (bits 3-4);
// byte 1 gives the length of a register script in pairs (times 4); the
// script follows, then the bytes of the chip's ROM (or firmware, or
// compressed data), the rest zero. Bit 5 of byte 0 takes each chip's
// further path:
//   Super FX  before the script, a program planted at $00:8000 is run to
//             its STOP: it sets the plot mode and a colour and plots a row
//             of pixels, then reads one back, so that the pixel caches are
//             written to the screen's tiles in cartridge RAM
//             (superfx_flush_pixel_cache, superfx_tile_address); the first
//             seven ROM bytes give the plot mode, colour, x, y, the number
//             of pixels, the screen mode and the screen base
//   CX4       a data-ROM file beside the cartridge, which the loader
//             compares with the table it builds (cx4_load_firmware); bits
//             6-7: that table itself, that table with the ROM bytes laid
//             over its start (exclusive or), the ROM bytes as a file of
//             their own length, or those bytes in a file of the right size
//   DSP-1     (firmware mode) the firmware file holds the ROM bytes at
//             their own length, so that every size but 8192 is refused
//             (dsp1_load_firmware_file), the chip then left to its
//             built-in commands
// A script pair (a, b):
//   a bits 6-7 = 0  write b to register a & 0x3F of the chip
//                1  read register a & 0x3F
//                2  run for b * 512 master cycles (DSP-1, Super FX, CX4)
//                3  the chip's own action: start a program, a transfer, a
//                   read of its RAM through the S-CPU's window
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/coproc/coproc.h"
#include "runtime/coproc/cx4.h"
#include "runtime/coproc/dsp1.h"
#include "runtime/coproc/sdd1.h"
#include "runtime/coproc/superfx.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<uint8_t> g_rom, g_ram;
std::string g_dir, g_firmware, g_cx4_file, g_cartridge;

void setup(void) {
  g_dir = make_temp_dir("brelvar_chips_fuzz");
  if (g_dir.empty()) abort();
  g_firmware = g_dir + "/dsp1.rom";
  g_cx4_file = g_dir + "/cx4.rom";
  g_cartridge = g_dir + "/game.sfc";  // never written: the CX4 looks beside it
  atexit([] { remove_temp_dir(g_dir); });
}

void write_file(const std::string &path, const uint8_t *bytes, size_t n) {
  FILE *f = fopen(path.c_str(), "wb");
  if (!f || (n && fwrite(bytes, 1, n, f) != n) || fclose(f) != 0) abort();
}

struct Pair {
  uint8_t a, b;
};

uint8_t decoder_byte(void *context, uint32_t addr24) {
  const std::vector<uint8_t> &rom = *(const std::vector<uint8_t> *)context;
  return rom[addr24 % rom.size()];
}

void run_sdd1(const std::vector<Pair> &script) {
  // The decompressor on its own over the image.
  static uint8_t out[65536];
  Sdd1Decoder dec;
  const uint32_t start = script.empty() ? 0 : (uint32_t)script[0].a << 8 | script[0].b;
  const uint16_t length = script.size() < 2 ? 256 : (uint16_t)(script[1].a << 8 | script[1].b);
  sdd1_decoder_start(&dec, decoder_byte, &g_rom, start, length);
  sdd1_decode_block(&dec, out);
  // The chip: banks, channels and the CPU's reads of a decompressing window.
  Sdd1 *s = sdd1_new(g_rom.data(), (uint32_t)g_rom.size(), g_ram.data(), 0x2000);
  if (!s) abort();
  for (const Pair &p : script) {
    switch (p.a >> 6) {
      case 0: sdd1_write_reg(s, (uint16_t)(0x4800 + (p.a & 7)), p.b); break;
      case 1: (void)sdd1_read_reg(s, (uint16_t)(0x4800 + (p.a & 7))); break;
      case 2: {
        const int ch = p.a & 7;
        sdd1_dma_reg_mirror(s, (uint16_t)(0x4302 + ch * 16 + ((p.a >> 3) % 5)), p.b);
        break;
      }
      default: {
        const int ch = p.a & 7;
        const uint32_t source = 0xC00000u | (uint32_t)(p.a & 0x38) << 13 | (uint32_t)p.b << 8;
        sdd1_dma_begin(s, ch, source, (uint16_t)(p.b * 16 + 1));
        for (int i = 0; i < 600 && sdd1_channel_active(s, ch); i++) (void)sdd1_dma_read(s, ch);
        uint8_t byte = 0;
        for (uint32_t k = 0; k < 64; k++) (void)sdd1_cpu_decomp_read(s, source + k * 37, &byte);
        (void)sdd1_map_address(s, source);
        (void)sdd1_map_cpu(s, (uint8_t)(p.b), (uint16_t)(0x8000 | p.a << 8));
        break;
      }
    }
  }
  sdd1_free(s);
}

// The plotting program at ROM offset 0 ($00:8000), its settings taken from
// the bytes it replaces.
void plant_plot_program(SuperFx *fx) {
  uint8_t *rom = g_rom.data();
  const uint8_t por = rom[0], colour = rom[1], x = rom[2], y = rom[3], count = (uint8_t)(1 + rom[4] % 24);
  const uint8_t scmr = rom[5], scbr = rom[6];
  size_t at = 0;
  const uint8_t head[] = {0xA0, por,     // IBT R0, #plot mode
                          0x3D, 0x4E,    // CMODE
                          0xA0, colour,  // IBT R0, #colour
                          0x4E,          // COLOR
                          0xA1, x,       // IBT R1, #x
                          0xA2, y};      // IBT R2, #y
  memcpy(rom, head, sizeof head);
  at += sizeof head;
  for (int i = 0; i < count; i++) rom[at++] = 0x4C;  // PLOT (x moves on)
  const uint8_t tail[] = {0xA1, x,                   // IBT R1, #x
                          0x3D, 0x4C,                // RPIX: the caches flushed, the pixel read
                          0x00, 0x01};               // STOP, NOP
  memcpy(rom + at, tail, sizeof tail);
  superfx_write_reg(fx, 0x303A, scmr);
  superfx_write_reg(fx, 0x3038, scbr);
  superfx_write_reg(fx, 0x3034, 0x00);
  superfx_write_reg(fx, 0x301E, 0x00);
  superfx_write_reg(fx, 0x301F, 0x80);
  if (!superfx_run_to_stop(fx, 20000)) abort();  // a straight program of a few dozen steps
}

void run_superfx(const std::vector<Pair> &script, bool plot) {
  SuperFx *fx = superfx_new(g_rom.data(), (uint32_t)g_rom.size(), g_ram.data(), (uint32_t)g_ram.size());
  if (!fx) abort();
  if (plot) plant_plot_program(fx);
  for (const Pair &p : script) {
    switch (p.a >> 6) {
      case 0: superfx_write_reg(fx, (uint16_t)(0x3000 + (p.a & 0x3F)), p.b); break;
      case 1: (void)superfx_read_reg(fx, (uint16_t)(0x3000 + (p.a & 0x3F))); break;
      case 2: superfx_catch_up(fx, fx->last_sync + (uint64_t)p.b * 512); break;
      default:
        if (p.a & 1) {
          superfx_cpu_ram_write(fx, (uint32_t)p.b << 9 | (p.a & 0x3E), p.b);
          (void)superfx_cpu_ram_read(fx, (uint32_t)p.b << 9, 0);
          (void)superfx_cpu_rom_read(fx, (uint32_t)p.b << 12 | p.a, 0);
        } else {
          // A start at $00:8000 + b * 256 and a bounded run to its STOP.
          superfx_write_reg(fx, 0x3034, (uint8_t)(p.a >> 1 & 0x1F));
          superfx_write_reg(fx, 0x301E, 0x00);
          superfx_write_reg(fx, 0x301F, (uint8_t)(0x80 | p.b >> 1));
          (void)superfx_run_to_stop(fx, 20000);
        }
        break;
    }
  }
  superfx_free(fx);
}

// The data-ROM file beside the cartridge (see the input's description).
void offer_cx4_file(Cx4 *c, uint8_t how, const uint8_t *image, size_t n) {
  static uint8_t file[kCx4DataRomFileSize];
  cx4_build_data_rom(c);
  for (size_t i = 0; i < 1024; i++)
    for (int k = 0; k < 3; k++) file[3 * i + k] = (uint8_t)(c->data_rom[i] >> (8 * k));
  switch (how) {
    case 0: write_file(g_cx4_file, file, sizeof file); break;
    case 1:
      for (size_t i = 0; i < n && i < sizeof file; i++) file[i] ^= image[i];
      write_file(g_cx4_file, file, sizeof file);
      break;
    case 2: write_file(g_cx4_file, image, n); break;
    default:
      memset(file, 0, sizeof file);
      memcpy(file, image, n < sizeof file ? n : sizeof file);
      write_file(g_cx4_file, file, sizeof file);
      break;
  }
  if (!cx4_load_firmware(c, g_cartridge.c_str()) || !c->data_rom_ready) abort();
  for (uint32_t entry : c->data_rom)
    if (entry > 0xFFFFFF) abort();  // a file's entries are 24 bits
}

void run_cx4(const std::vector<Pair> &script, bool file, uint8_t how, const uint8_t *image, size_t n) {
  Cx4 *c = cx4_new(g_rom.data(), (uint32_t)g_rom.size(), g_ram.data(), 0x2000);
  if (!c) abort();
  if (file) offer_cx4_file(c, how, image, n);
  else cx4_build_data_rom(c);
  for (const Pair &p : script) {
    switch (p.a >> 6) {
      case 0: cx4_write(c, (uint16_t)(0x7F40 + (p.a & 0x3F)), p.b); break;
      case 1: (void)cx4_read(c, (uint16_t)(0x7F40 + (p.a & 0x3F))); break;
      case 2: cx4_catch_up(c, c->last_sync + (uint64_t)p.b * 512); break;
      default: {
        const uint16_t at = (uint16_t)(0x6000 + ((uint32_t)p.b << 5 | (p.a & 0x1F)) % 0x2000);
        cx4_write(c, at, p.b);
        (void)cx4_read(c, at);
        (void)cx4_ram_pointer(c, at);
        (void)cx4_vector_read(c, (uint16_t)(0xFFC0 + (p.a & 0x3F)));
        (void)cx4_irq_pending(c);
        break;
      }
    }
  }
  free(c);
}

void run_dsp1(const std::vector<Pair> &script, const uint8_t *image, size_t n, bool builtin, bool any_size) {
  Dsp1 *d = dsp1_new();
  if (!d) abort();
  if (builtin) {
    d->builtin_mode = 1;
    dsp1_reset(d);
  } else if (any_size) {
    // The firmware file at the length it has: only 8192 bytes load. A
    // refused file leaves the chip to its built-in commands, as the loader
    // does when it finds no firmware.
    write_file(g_firmware, image, n);
    const int loaded = dsp1_load_firmware_file(d, g_firmware.c_str());
    if (loaded != (n == kDsp1FirmwareSize) || d->firmware_loaded != (uint32_t)loaded) abort();
    if (!loaded) d->builtin_mode = 1;
    dsp1_reset(d);
  } else {
    // The firmware file as the loader reads it.
    std::vector<uint8_t> file(kDsp1FirmwareSize, 0);
    memcpy(file.data(), image, n < file.size() ? n : file.size());
    FILE *f = fopen(g_firmware.c_str(), "wb");
    if (!f || fwrite(file.data(), 1, file.size(), f) != file.size() || fclose(f) != 0) abort();
    if (!dsp1_load_firmware_file(d, g_firmware.c_str())) abort();
    dsp1_reset(d);
  }
  uint64_t t = 0;
  for (const Pair &p : script) {
    switch (p.a >> 6) {
      case 0: dsp1_write(d, p.a & 1, p.b); break;
      case 1: (void)dsp1_read(d, p.a & 1); break;
      case 2:
        t += (uint64_t)p.b * 512;
        dsp1_catch_up(d, t);
        break;
      default:
        // A command with its words, then its results read.
        dsp1_write(d, 0, p.b);
        for (int i = 0; i < (p.a & 0x3F); i++) dsp1_write(d, 0, (uint8_t)(p.b + i));
        t += 20000;
        dsp1_catch_up(d, t);
        for (int i = 0; i < 16; i++) (void)dsp1_read(d, 0);
        break;
    }
  }
  free(d);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (g_dir.empty()) setup();
  if (size < 2) return 0;
  const uint8_t chip = data[0] & 7;
  static const uint32_t kSizes[4] = {0x8000, 0x40000, 0x100000, 0x200000};
  const uint32_t rom_size = kSizes[(data[0] >> 3) & 3];
  size_t pairs = (size_t)data[1] * 4;
  if (pairs * 2 > size - 2) pairs = (size - 2) / 2;
  std::vector<Pair> script(pairs);
  for (size_t i = 0; i < pairs; i++) script[i] = {data[2 + 2 * i], data[3 + 2 * i]};
  const uint8_t *image = data + 2 + 2 * pairs;
  const size_t n = size - 2 - 2 * pairs;
  g_rom.assign(rom_size, 0);
  memcpy(g_rom.data(), image, n < rom_size ? n : rom_size);
  g_ram.assign(0x20000, 0);
  const bool further = data[0] & 32;
  switch (chip) {
    case 0:
    case 1: run_sdd1(script); break;
    case 2:
    case 3: run_superfx(script, further); break;
    case 4:
    case 5: run_cx4(script, further, (uint8_t)(data[0] >> 6), image, n); break;
    case 6: run_dsp1(script, image, n, false, further); break;
    default: run_dsp1(script, image, n, true, false); break;
  }
  return 0;
}
