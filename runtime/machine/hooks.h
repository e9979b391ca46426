// The machine reaches the picture unit and the sound unit only through these
// two tables, so each side can be wired (or replaced by a test double) with
// one assignment per operation. Until then every field holds a stand-in that
// reads 0 and ignores writes; a null field is never called.
#pragma once
#include <cstdint>

struct Ppu;
struct Apu;

struct PpuHooks {
  Ppu *(*ppu_new)(void);
  void (*ppu_reset)(Ppu *ppu);
  // Register ports: reg is the low byte of $21xx.
  uint8_t (*ppu_read)(Ppu *ppu, uint8_t reg);
  void (*ppu_write)(Ppu *ppu, uint8_t reg, uint8_t value);
  // Raster trace: every write of $2100-$213F and of $420C, with the line.
  void (*ppu_trace_write)(uint16_t addr, uint16_t line, uint8_t value);
  // H/V counter latch at the given beam position ($4201 bit 7 falling).
  void (*ppu_latch_counters)(Ppu *ppu, uint16_t h_master, uint16_t line);
  // 16-bit write of $2118: the whole word into VRAM at the current word
  // address (15 bits), reported to the wide-tilemap cache
  // (wide_tilemap_note_write), then the address advances by the increment.
  void (*ppu_vram_write_word)(Ppu *ppu, uint16_t value);
  // Current VRAM word address (DMA trace only).
  uint16_t (*ppu_vram_address)(Ppu *ppu);
};

struct ApuHooks {
  Apu *(*apu_new)(void);
  void (*apu_reset)(Apu *apu);
  // One APU cycle (debt payment).
  void (*apu_step)(Apu *apu);
  // CPU write to $2140-$217F (takes the emulation mutex itself).
  void (*apu_port_write)(uint16_t addr, uint8_t value);
  // Brings the APU up to the CPU before a port read (caller holds the mutex).
  void (*apu_catch_up)(void);
  // APU-to-CPU port byte (port 0..3).
  uint8_t (*apu_cpu_port_read)(Apu *apu, uint8_t port);
  // Diagnostics: a CPU read of an APU-to-CPU port, and the statistics context.
  void (*apu_event_cpu_port_read)(uint8_t port, uint8_t value);
  void (*apu_stats_set_context)(uint8_t context);
  // MSU-1 window $2000-$2007.
  bool (*msu1_enabled)(void);
  uint8_t (*msu1_read)(uint16_t addr);
  void (*msu1_write)(uint16_t addr, uint8_t value);
  // n APU cycles at once (same result as n apu_step calls); null: stepped.
  void (*apu_step_many)(Apu *apu, uint64_t n);
};

extern PpuHooks g_ppu_hooks;
extern ApuHooks g_apu_hooks;

// Puts every field back to its stand-in.
void machine_hooks_reset(void);

// Callers inside the machine go through these, which skip a null field.
inline uint8_t hook_ppu_read(Ppu *ppu, uint8_t reg) {
  return g_ppu_hooks.ppu_read ? g_ppu_hooks.ppu_read(ppu, reg) : 0;
}
inline void hook_ppu_write(Ppu *ppu, uint8_t reg, uint8_t value) {
  if (g_ppu_hooks.ppu_write) g_ppu_hooks.ppu_write(ppu, reg, value);
}
inline void hook_ppu_trace_write(uint16_t addr, uint16_t line, uint8_t value) {
  if (g_ppu_hooks.ppu_trace_write) g_ppu_hooks.ppu_trace_write(addr, line, value);
}
inline uint8_t hook_apu_cpu_port_read(Apu *apu, uint8_t port) {
  return g_apu_hooks.apu_cpu_port_read ? g_apu_hooks.apu_cpu_port_read(apu, port) : 0;
}
inline void hook_apu_catch_up(void) {
  if (g_apu_hooks.apu_catch_up) g_apu_hooks.apu_catch_up();
}
inline void hook_apu_port_write(uint16_t addr, uint8_t value) {
  if (g_apu_hooks.apu_port_write) g_apu_hooks.apu_port_write(addr, value);
}
inline bool hook_msu1_enabled(void) { return g_apu_hooks.msu1_enabled && g_apu_hooks.msu1_enabled(); }
