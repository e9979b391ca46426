// DMA unit: the eight channels of $4300-$437F. General DMA runs whole inside
// the $420B write; HDMA is only recorded by $420C and replayed line by line
// by the frame renderer through the read-only walker below.
#pragma once
#include <cstddef>
#include <cstdint>

struct Snes;

// One channel, 26 bytes; save states carry the eight records byte for byte.
struct DmaChannel {
  uint8_t b_addr;  // $43n1
  uint8_t reserved1;
  uint16_t a_addr;  // $43n2/$43n3 (HDMA: table address)
  uint8_t a_bank;   // $43n4
  uint8_t reserved5;
  uint16_t size;     // $43n5/$43n6, 0 = 65,536
  uint8_t ind_bank;  // $43n7
  uint8_t reserved9;
  uint16_t table_addr;   // $43n8/$43n9
  uint8_t line_counter;  // $43nA
  uint8_t unused_byte;   // $43nB and $43nF
  uint8_t dma_armed;
  uint8_t hdma_enabled;
  uint8_t mode;        // $43n0 bits 0-2
  uint8_t fixed;       // bit 3
  uint8_t decrement;   // bit 4
  uint8_t indirect;    // bit 6
  uint8_t from_b;      // bit 7
  uint8_t unused_bit;  // bit 5
  uint16_t reserved22;
  uint8_t pattern_index;
  uint8_t reserved25;
};
static_assert(sizeof(DmaChannel) == 26, "channel record is a file format");

struct Dma {
  Snes *machine;
  DmaChannel ch[8];
  uint32_t wait;
  uint8_t busy;
  uint8_t reserved[3];
};
static_assert(sizeof(Dma) - offsetof(Dma, ch) == 216, "DMA image is a file format");

// B-address offsets of the eight transfer modes and HDMA bytes per line.
extern const uint8_t kDmaPattern[8][4];
extern const uint8_t kHdmaBytesPerLine[8];

Dma *dma_new(Snes *machine);
void dma_reset(Dma *dma);
// The 216-byte image save states carry.
inline uint8_t *dma_image(Dma *dma) { return (uint8_t *)dma->ch; }
// The 216-byte image in one visit (visitor: see state_visit).
void dma_serialize(Dma *dma, void *visitor);
uint8_t dma_read_reg(Dma *dma, uint16_t addr);
void dma_write_reg(Dma *dma, uint16_t addr, uint8_t value);
// $420B (hdma = 0) and $420C (hdma = 1).
void dma_start(Dma *dma, uint8_t value, int hdma);
void dma_step(Dma *dma);
uint8_t dma_step_if_busy(Dma *dma);
// Runs the armed general transfer to its end, byte for byte as dma_step
// would, but with the waits between the bytes and after each channel
// dropped at once instead of counted down two cycles per step (nothing
// happens during them; the transfer ends with the wait at 0 either way).
void dma_run_to_end(Dma *dma);

// A table or indirect data whose bytes have no direct host pointer (the
// SuperFX and SA-1 boards keep the cartridge behind their chip) is read
// through the cartridge's own read path at its 24-bit address; its pointer
// then stays non-null so that a null table pointer still means the end.
struct HdmaWalker {
  const uint8_t *table_ptr;  // null once the table has ended
  const uint8_t *indirect_ptr;
  uint8_t line_counter;
  uint8_t walk_mode;  // indirect << 6 | mode
  uint8_t b_addr;
  uint8_t ind_bank;
  uint8_t via_cart;        // bit 0: table, bit 1: indirect data read through the cartridge
  uint32_t table_addr;     // next table byte when via_cart bit 0
  uint32_t indirect_addr;  // next data byte when via_cart bit 1
};

void hdma_walk_begin(HdmaWalker *w, const DmaChannel *ch);
// One visible line: transfers this line's bytes to the PPU registers.
void hdma_walk_line(HdmaWalker *w);
// Host pointer of an HDMA address (WRAM, else the ROM pointer resolver).
const uint8_t *hdma_address(uint32_t addr24);
