#include "port/bridge/fast_paths.h"

#include <cstdio>
#include <cstring>

#include "port/bridge/lz_decode.h"
#include "runtime/core/bus.h"
#include "runtime/core/cpu.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"
#include "runtime/ppu/wide_tilemap.h"

namespace {

constexpr size_t kScratchSize = 65536;
constexpr uint32_t kWramEnd = 0x20000;

// Decoded block of the entry in hand; reused by every entry.
uint8_t g_scratch[kScratchSize];

const char *g_last_voice = nullptr;
uint64_t g_voice_calls = 0;

// Readable bytes from a ROM pointer to the end of the image that holds it
// (the cartridge's own copy, or the stadium view standing in for it). A
// pointer into neither (a coprocessor window, the no-ROM fallback) gives 0,
// so a block there is refused rather than read past its buffer.
size_t rom_span(const uint8_t *p) {
  auto inside = [&](const uint8_t *base, size_t size) -> size_t {
    return (base && size && p >= base && p < base + size) ? (size_t)(base + size - p) : 0;
  };
  if (g_snes && g_snes->cart) {
    const Cart *cart = g_snes->cart;
    if (size_t n = inside(cart->rom, cart->rom_size)) return n;
    if (size_t n = inside(cart->alt_rom, cart->rom_size)) return n;
  }
  if (const BusDevices *dev = bus_devices()) {
    if (size_t n = inside(dev->rom, dev->rom_size)) return n;
  }
  return 0;
}

// Decodes the block at a 24-bit ROM address into the scratch buffer; with
// `interleave`, the groups are interleaved when the block asks for it.
bool decode_block(uint32_t source, bool interleave_allowed, size_t *count) {
  const uint8_t *p = rom_pointer(source);
  size_t available = rom_span(p);
  if (available > kScratchSize) available = kScratchSize;
  bool interleave = false;
  if (!lz_decode(p, available, g_scratch, kScratchSize, count, &interleave)) return false;
  if (interleave_allowed && interleave && *count >= 16) lz_interleave_groups(g_scratch, *count);
  return true;
}

// A list lives in one bank: its entries are read byte by byte where the
// console maps them (below $2000 of a system bank that is work RAM, where
// the game builds lists at run time; elsewhere the cartridge), and the walk
// ends at the end of that bank even when the terminator is missing (a
// damaged or modded cartridge).
struct ListReader {
  uint32_t bank_base;   // bank << 16
  uint32_t offset;      // offset of the next unread byte in the bank
  const uint8_t *wram;  // the first 8 KB mirror, or null

  bool has(uint32_t n) const { return offset + n <= 0x10000; }
  uint8_t at(uint32_t k) const {
    const uint32_t a = (offset + k) & 0xFFFF;
    if (wram && a < 0x2000 && system_bank(bank_base >> 16)) return wram[a];
    return *rom_pointer(bank_base | a);
  }
  static bool system_bank(uint32_t bank) { return (bank & 0x40) == 0; }
};

int g_bank_end_reports = 0;  // said for the first four a process

void note_bank_end(uint32_t list) {
  if (g_bank_end_reports++ < 4)
    fprintf(stderr, "[GfxList] list $%06X runs to the end of its bank without a terminator\n", list);
}

void load_wram_entries(CpuState *cpu, ListReader r, uint32_t list) {
  uint8_t *wram = cpu->wram;
  for (;; r.offset += 6) {
    if (!r.has(2)) return note_bank_end(list);
    if (r.at(0) == 0xFF && r.at(1) == 0xFF) return;
    if (!r.has(6)) return note_bank_end(list);
    const uint32_t address = (uint32_t)(r.at(0) | r.at(1) << 8);
    const uint32_t dest = r.at(2) == 0x7F ? address + 0x10000 : address;
    const uint8_t source_bank = r.at(5);
    const uint32_t source = (uint32_t)(source_bank & 0xBF) << 16 | r.at(3) | r.at(4) << 8;
    const bool spread = (source_bank & 0x40) != 0;
    size_t count = 0;
    if (!wram || !decode_block(source, !spread, &count)) continue;
    if (spread) {  // every other byte, cut at the end of WRAM
      for (size_t k = 0; k < count && dest + 2 * k < kWramEnd; k++) wram[dest + 2 * k] = g_scratch[k];
    } else if (dest + count <= kWramEnd) {  // all or nothing
      memcpy(wram + dest, g_scratch, count);
    }
  }
}

void load_vram_entries(ListReader r, uint8_t mode_byte, uint32_t list) {
  const int mode = (mode_byte >> 1) & 3;
  Ppu *ppu = g_snes ? g_snes->ppu : nullptr;
  for (;; r.offset += 5) {
    if (!r.has(1)) return note_bank_end(list);
    if (r.at(0) == 0xFF) return;
    if (!r.has(5)) return note_bank_end(list);
    const uint32_t word = (uint32_t)(r.at(0) | r.at(1) << 8);
    const uint32_t source = (uint32_t)(r.at(4) & 0xBF) << 16 | r.at(2) | r.at(3) << 8;
    size_t count = 0;
    if (!decode_block(source, true, &count) || !ppu) continue;
    uint16_t *vram = ppu->mem.vram;
    if (mode == 0) {
      for (size_t i = 0; i < count / 2; i++) {
        const uint16_t a = (uint16_t)((word + i) & 0x7FFF);
        vram[a] = (uint16_t)(g_scratch[2 * i] | g_scratch[2 * i + 1] << 8);
        wide_tilemap_note_write(a, vram[a]);
      }
    } else {
      for (size_t i = 0; i < count; i++) {
        const uint16_t a = (uint16_t)((word + i) & 0x7FFF);
        vram[a] = mode == 3 ? (uint16_t)((vram[a] & 0x00FF) | g_scratch[i] << 8)
                            : (uint16_t)((vram[a] & 0xFF00) | g_scratch[i]);
        wide_tilemap_note_write(a, vram[a]);
      }
    }
  }
}

void put_wram16(uint8_t *wram, uint32_t a, uint16_t v) {
  wram[a] = (uint8_t)v;
  wram[a + 1] = (uint8_t)(v >> 8);
}

const char *const kVoiceLines[75] = {
    "None",
    "Corner Kick",
    "Goal Kick",
    "Throw In",
    "Free Kick",
    "Penalty Kick",
    "Offside",
    "Replay",
    "Half Time",
    "Injury Time",
    "Great Save!",
    "Good Ball!",
    "Long Ball",
    "Great Cross!",
    "Good Header!",
    "Great Tackle!",
    "On The Volley!",
    "Amazing Kick!",
    "Good Touch!",
    "You Lose",
    "You Win",
    "Match Draw",
    "Player Change",
    "Good Clearance!",
    "Keeper Fumble",
    "Over The Bar!",
    "Past The Post!",
    "Through Ball",
    "Interception!",
    "Nice Dummy!",
    "Great Punch!",
    "Blocked Shot!",
    "No Foul",
    "It's One On One!",
    "One-Two!",
    "Dirty Play Ref!",
    "Down The Wing!",
    "Semi Final",
    "Final",
    "Kickoff",
    "Foul!",
    "Yellow Card!",
    "Red Card!",
    "He's Off!",
    "He Shoots!",
    "It's A Big Kick!",
    "Incredible Control!",
    "GOAL!",
    "Go Go Go!",
    "Oh No!",
    "What A Goal!",
    "Dangerous Play!",
    "Golden Goal!",
    "Extra Time",
    "What A Miss!",
    "Heading For Goal!",
    "Saved by the Keeper!",
    "Cleared Off The Line!",
    "Hit The Crossbar!",
    "Hit The Post!",
    "Free Kick In Box!",
    "Direct Free Kick!",
    "Indirect Free Kick!",
    "Wall Is Set",
    "Advantage Played",
    "Substitute Player",
    "Full Time Whistle",
    "Penalty Shootout",
    "Sudden Death",
    "World Champions!",
    "Victory Celebration",
    "Cup Winners!",
    "STRIKERION!",
    "Velmor Intro Jingle",
    "Stadium Crowd Roar",
};

}  // namespace

bool gfx_block_list_hook(CpuState *cpu) {
  if (!cpu) return false;
  return gfx_block_list_load(cpu, (uint32_t)kGfxBlockListBank << 16 | cpu->x);
}

bool gfx_block_list_load(CpuState *cpu, uint32_t list) {
  if (!cpu) return false;
  list &= 0xFFFFFF;
  ListReader r{list & 0xFF0000, list & 0xFFFF, cpu->wram};
  // A list in the I/O window would have the game's loader read hardware
  // registers: leave that to it.
  const uint32_t start = list & 0xFFFF;
  if (ListReader::system_bank(list >> 16) && start >= 0x2000 && start < 0x8000) return false;
  const uint8_t format = r.at(0);
  if (format > 1) return false;
  const uint8_t mode_byte = r.has(2) ? r.at(1) : 0;
  r.offset += 2;
  if (format == 1) load_wram_entries(cpu, r, list);
  else load_vram_entries(r, mode_byte, list);

  if (cpu->wram) {
    put_wram16(cpu->wram, kWramDeferMode, 0);
    put_wram16(cpu->wram, kWramDeferScene, 0);
    put_wram16(cpu->wram, kWramDeferredDescriptors, 0);
  }
  // As the game's loader leaves it: A = 0 after its last 16-bit load, REP #$30.
  cpu->a = 0;
  cpu->flag_m = 0;
  cpu->flag_x = 0;
  cpu->flag_n = 0;
  cpu->flag_z = 1;
  cpu->p = (uint8_t)((cpu->p & 0x4D) | 0x02);
  return true;
}

const char *voice_line_name(uint32_t number) { return number < 75 ? kVoiceLines[number] : "Unknown Voice Line"; }

int voice_line_hook(CpuState *cpu) {
  if (!cpu) return 0;
  g_last_voice = voice_line_name(cpu->flag_m ? (cpu->a & 0xFF) : cpu->a);
  g_voice_calls++;
  return 0;
}

const char *voice_line_last(void) { return g_last_voice; }
uint64_t voice_line_calls(void) { return g_voice_calls; }

void gfx_block_list_reset_for_tests(void) { g_bank_end_reports = 0; }
