// Cartridge coprocessors: the operations the cartridge, the bus and the DMA
// unit call on the DSP-1, SuperFX, SA-1, CX4 and SDD-1 boards. Each chip's
// record is opaque here; the chip owns its layout.
#pragma once
#include <cstdint>

struct Cx4;
struct Dsp1;
struct SuperFx;
struct Sa1;
struct Sdd1;

// ---- CX4 -------------------------------------------------------------------
Cx4 *cx4_new(uint8_t *rom, uint32_t rom_size, uint8_t *ram, uint32_t ram_size);
// Builds the data ROM from its closed forms, then cross-checks it against a
// data-ROM file when one is found ($ORVIK_CX4_ROM, cx4.rom, ..., or cx4.rom
// beside `rom_path`); a differing file wins. Returns 1.
int cx4_load_firmware(Cx4 *cx4, const char *rom_path);
void cx4_reset(Cx4 *cx4);
void cx4_catch_up(Cx4 *cx4, uint64_t t);
bool cx4_busy(Cx4 *cx4);
// The interrupt line towards the S-CPU (set when a program halts unmasked).
bool cx4_irq_pending(Cx4 *cx4);
// Replacement vectors served for $FFC0-$FFFF while busy.
uint8_t cx4_vector_read(Cx4 *cx4, uint16_t offset);
// The $6000-$7FFF window: 3 KB RAM at $6000-$6BFF, registers above.
uint8_t cx4_read(Cx4 *cx4, uint16_t offset);
void cx4_write(Cx4 *cx4, uint16_t offset, uint8_t value);
// Host pointer of a CX4 RAM byte ($6000-$6BFF, $7000-$7BFF), or null.
uint8_t *cx4_ram_pointer(Cx4 *cx4, uint16_t addr);
// Save-state walks: `visitor` is a record whose first member is
// void (*visit)(void *visitor, void *bytes, size_t length).
void cx4_serialize(Cx4 *cx4, void *visitor);

// ---- DSP-1 -------------------------------------------------------------------
Dsp1 *dsp1_new(void);
// Looks for a firmware image ($ORVIK_DSP1_ROM, then dsp1b.rom, dsp1.rom,
// dsp1.bin and the same under firmware/): 1 when one loaded, 0 when the
// built-in command mode was chosen (or for a null record).
int dsp1_load_firmware(Dsp1 *dsp1);
void dsp1_reset(Dsp1 *dsp1);
void dsp1_catch_up(Dsp1 *dsp1, uint64_t t);
// Port 0 the data register, port 1 the status register.
uint8_t dsp1_read(Dsp1 *dsp1, int port);
void dsp1_write(Dsp1 *dsp1, int port, uint8_t value);
void dsp1_serialize(Dsp1 *dsp1, void *visitor);

// ---- SuperFX -----------------------------------------------------------------
SuperFx *superfx_new(uint8_t *rom, uint32_t rom_size, uint8_t *ram, uint32_t ram_size);
void superfx_free(SuperFx *fx);
void superfx_reset(SuperFx *fx);
void superfx_catch_up(SuperFx *fx, uint64_t t);
uint8_t superfx_read_reg(SuperFx *fx, uint16_t offset);
void superfx_write_reg(SuperFx *fx, uint16_t offset, uint8_t value);
// RAM as the S-CPU sees it: `open_bus` while the GSU owns the RAM bus.
uint8_t superfx_cpu_ram_read(SuperFx *fx, uint32_t ram_offset, int open_bus);
void superfx_cpu_ram_write(SuperFx *fx, uint32_t ram_offset, uint8_t value);
uint8_t superfx_cpu_rom_read(SuperFx *fx, uint32_t rom_offset, int unused);
// True while a program runs (SFR GO); the IRQ latch set at an unmasked STOP.
bool superfx_running(SuperFx *fx);
bool superfx_irq_pending(SuperFx *fx);
// Runs a started program until it stops, at most `max_steps` instructions
// (the GSU is not part of save states); true when it stopped.
bool superfx_run_to_stop(SuperFx *fx, uint32_t max_steps);

// ---- SA-1 --------------------------------------------------------------------
Sa1 *sa1_new(uint8_t *rom, uint32_t rom_size, uint8_t *bwram, uint32_t bwram_size);
void sa1_free(Sa1 *sa1);
void sa1_reset(Sa1 *sa1);
// The S-CPU's last bus address, given before each catch-up.
void sa1_set_cpu_address(Sa1 *sa1, uint32_t addr24);
void sa1_catch_up(Sa1 *sa1, uint64_t t);
uint8_t sa1_cpu_read(Sa1 *sa1, uint8_t bank, uint16_t offset, uint8_t open_bus);
void sa1_cpu_write(Sa1 *sa1, uint8_t bank, uint16_t offset, uint8_t value);
uint8_t *sa1_cpu_pointer(Sa1 *sa1, uint8_t bank, uint16_t offset);
// The interrupt line towards the S-CPU: the SA-1's IRQ when enabled by
// $2201 bit 7, else the character-conversion IRQ when enabled by bit 5.
int sa1_irq_line(const Sa1 *sa1);
void sa1_serialize(Sa1 *sa1, void *visitor);

// ---- SDD-1 -------------------------------------------------------------------
Sdd1 *sdd1_new(uint8_t *rom, uint32_t rom_size, uint8_t *ram, uint32_t ram_size);
void sdd1_free(Sdd1 *sdd1);
void sdd1_reset(Sdd1 *sdd1);
void sdd1_serialize(Sdd1 *sdd1, void *visitor);
// Registers $4800-$4807; reads have no side effects (null record reads 0).
uint8_t sdd1_read_reg(Sdd1 *sdd1, uint16_t addr);
void sdd1_write_reg(Sdd1 *sdd1, uint16_t addr, uint8_t value);
// Writes of $43x2-$43x6 copied into the decompressor's channel table.
void sdd1_dma_reg_mirror(Sdd1 *sdd1, uint16_t addr, uint8_t value);
// A-to-B channel starting from bank $C0 or above (size 0 = 65,536).
void sdd1_dma_begin(Sdd1 *sdd1, int channel, uint32_t source24, uint16_t size);
bool sdd1_channel_active(Sdd1 *sdd1, int channel);
uint8_t sdd1_dma_read(Sdd1 *sdd1, int channel);
// ROM offset for banks $C0-$FF (sdd1_map_address) or below (sdd1_map_cpu); -1 when none.
int32_t sdd1_map_address(Sdd1 *sdd1, uint32_t addr24);
int32_t sdd1_map_cpu(Sdd1 *sdd1, uint8_t bank, uint16_t offset);
uint8_t sdd1_rom_read(Sdd1 *sdd1, uint32_t addr24);
// True (byte in *out) when a decompression-enabled channel covers the address.
bool sdd1_cpu_decomp_read(Sdd1 *sdd1, uint32_t addr24, uint8_t *out);
