// Register ports, latches, save-state block and widescreen setters.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "tests/ppu/ppu_fixture.h"
#include "tests/support/bytes.h"

namespace {

// Save-state visitor over a byte vector: saving appends, loading reads back.
struct VecVisitor {
  // ppu_serialize gets only the address of this struct and must find the callback through it, so
  // this stays the first member. The brace initialisers below also depend on the member order.
  PpuVisitFn visit;
  std::vector<uint8_t> *bytes;
  bool save;
  // Counts the bytes passed in either direction; when loading it is also the read offset.
  size_t pos;
  // Size of each call in order, which lets a test check how the state is cut into blocks.
  std::vector<size_t> blocks;
};

// The direction is chosen by the save flag alone. A load copies n bytes from pos onward, so the
// vector must already hold at least pos + n bytes.
void vec_visit(void *v, void *data, size_t n) {
  VecVisitor *vv = (VecVisitor *)v;
  vv->blocks.push_back(n);
  if (vv->save) {
    const uint8_t *p = (const uint8_t *)data;
    vv->bytes->insert(vv->bytes->end(), p, p + n);
  } else {
    std::memcpy(data, vv->bytes->data() + vv->pos, n);
  }
  vv->pos += n;
}

std::vector<uint8_t> save_state(Ppu *ppu) {
  std::vector<uint8_t> out;
  VecVisitor v{vec_visit, &out, true, 0, {}};
  ppu_serialize(ppu, &v);
  return out;
}

}  // namespace

TEST(PpuState, SaveBlockHasHeaderRegisterBlockAndMemories) {
  PpuRig rig;
  std::vector<uint8_t> out;
  VecVisitor v{vec_visit, &out, true, 0, {}};
  ppu_serialize(rig.ppu, &v);
  // The last block is the three memories together: 65536 bytes of VRAM, 512 of CGRAM and 544 of
  // OAM make 66592. With the 8-byte header and 64 register bytes the total is 66664.
  ASSERT_EQ(v.blocks, (std::vector<size_t>{8, 64, 66592}));
  EXPECT_EQ(out.size(), 66664u);
  EXPECT_EQ(std::memcmp(out.data(), "PPU0", 4), 0);
  // The header's second half is a little-endian length that leaves out the header itself: 66664 -
  // 8 = 66656.
  EXPECT_EQ(out[4] | out[5] << 8 | out[6] << 16 | out[7] << 24, 66656);
}

// Each register written through its port lands at its file offset.
TEST(PpuState, RegisterBlockOffsets) {
  // The offset counts from the start of the register block, so the check adds 8 for the header.
  // The width is the size of the stored field in bytes, not the number of port writes.
  struct Case {
    uint8_t reg;
    std::vector<uint8_t> writes;
    size_t offset;
    int width;
    uint16_t expect;
  };
  const Case cases[] = {
      {0x00, {0x8F}, 0, 1, 0x8F},          {0x01, {0x63}, 1, 1, 0x63},         {0x02, {0x12}, 2, 1, 0x12},
      {0x03, {0x81}, 3, 1, 0x81},          {0x05, {0x09}, 4, 1, 0x09},         {0x06, {0x31}, 5, 1, 0x31},
      {0x09, {0x5A}, 8, 1, 0x5A},          {0x0C, {0x22}, 11, 1, 0x22},        {0x1A, {0xC3}, 12, 1, 0xC3},
      {0x33, {0x02}, 13, 1, 0x02},         {0x0F, {0x34, 0x02}, 16, 2, 0x234},  // BG2HOFS
      {0x14, {0xFF, 0x03}, 28, 2, 0x3FF},                                       // BG4VOFS
      {0x1C, {0x34, 0x12}, 32, 2, 0x1234},                                      // M7B
      {0x20, {0x34, 0xF2}, 40, 2, 0x1234},                                      // M7Y keeps 13 bits
      {0x23, {0xAA}, 48, 1, 0xAA},         {0x25, {0x3C}, 50, 1, 0x3C},        {0x28, {0x77}, 54, 1, 0x77},
      {0x2B, {0x05}, 57, 1, 0x05},         {0x2D, {0x13}, 59, 1, 0x13},        {0x2F, {0x11}, 61, 1, 0x11},
      {0x31, {0x45}, 62, 1, 0x45},         {0x30, {0x32}, 63, 1, 0x32},
  };
  for (const Case &c : cases) {
    // A fresh rig for each case keeps the latches of the write-twice registers from carrying a
    // byte into the next case.
    PpuRig rig;
    for (uint8_t v : c.writes) rig.w(c.reg, v);
    std::vector<uint8_t> s = save_state(rig.ppu);
    uint16_t got = c.width == 1 ? s[8 + c.offset] : get16(s, 8 + c.offset);
    EXPECT_EQ(got, c.expect) << "register $21" << std::hex << (int)c.reg;
  }
  // COLDATA writes the fixed colour at offset 46 as BGR555.
  PpuRig rig;
  // Bits 5, 6 and 7 choose red, green and blue, and the low five bits are the value. A write
  // touches only the chosen components, so red stays 3 when the next write sets the other two.
  rig.w(0x32, 0x20 | 3);   // red 3
  rig.w(0x32, 0xC0 | 17);  // green and blue 17
  std::vector<uint8_t> s = save_state(rig.ppu);
  EXPECT_EQ(get16(s, 8 + 46), bgr555(3, 17, 17));
  EXPECT_EQ(s[8 + 51], 0);  // spare byte
}

TEST(PpuState, LoadRestoresRegistersAndMemoriesOnly) {
  PpuRig a;
  a.w(0x05, 0x13);
  a.vram(0x1234, 0xBEEF);
  a.color(7, 0xFFFF);
  a.sprite(3, 40, 50, 6, 0x30, true);
  std::vector<uint8_t> s = save_state(a.ppu);

  PpuRig b;
  // Writing colour 7 left the CGRAM address of the saved unit at 8, so a load that carried the
  // address over would replace this 9.
  b.w(0x21, 9);  // a latch that a load must not touch
  VecVisitor v{vec_visit, &s, false, 0, {}};
  ppu_serialize(b.ppu, &v);
  EXPECT_EQ(v.pos, 66664u);
  EXPECT_EQ(b.ppu->r.bgmode, 0x13);
  EXPECT_EQ(b.ppu->mem.vram[0x1234], 0xBEEF);
  EXPECT_EQ(b.ppu->mem.cgram[7], 0xFFFF);
  // Sprite 3 starts at byte 3 * 4 = 12 of the low table, and its first byte is the low part of X.
  EXPECT_EQ(b.ppu->mem.oam[12], 40);
  EXPECT_EQ(b.ppu->cg_addr, 9);
}

TEST(PpuRegisters, ScrollAndModeSevenLatchesShareWrites) {
  PpuRig rig;
  // One port feeds both the BG1 scroll and the mode 7 scroll. The second write supplies the high
  // byte, so $05 then $01 gives $105 in each.
  rig.w(0x0D, 0x05);
  rig.w(0x0D, 0x01);
  EXPECT_EQ(rig.ppu->r.hofs[0], 0x105);
  EXPECT_EQ(rig.ppu->r.m7hofs, 0x105);
  // A single write is enough to show the latches: $02 becomes the high byte and the $01 left by
  // the previous register becomes the low byte.
  rig.w(0x0E, 0x02);
  EXPECT_EQ(rig.ppu->r.vofs[0], 0x201);  // shared scroll latch held $01
  EXPECT_EQ(rig.ppu->r.m7vofs, 0x201);   // mode-7 latch held $01
}

TEST(PpuRegisters, HorizontalScrollKeepsFineBitsOfTheHorizontalLatch) {
  PpuRig rig;
  rig.w(0x0F, 0xFF);  // BG2HOFS: both latches $FF
  rig.w(0x10, 0x12);  // BG2VOFS moves only the shared latch
  // The shared latch alone would give $012. Taking the low three bits from the horizontal latch
  // instead makes it $010 | $007 = $017, so the two latches can be told apart.
  rig.w(0x0F, 0x00);
  // ((0 << 8) | $12) & $3F8 | ($FF & 7)
  EXPECT_EQ(rig.ppu->r.hofs[1], 0x017);
}

TEST(PpuRegisters, VramIncrementFollowsVmainByteSelect) {
  // Bit 7 of VMAIN selects whether the low port $18 or the high port $19 moves the address, and
  // the low two bits select the step. From $0100, $81 steps by 32 to $0120 and $83 by 128 to
  // $0180; a write to the other port leaves the address alone.
  struct Case {
    uint8_t vmain, reg;
    uint16_t addr_after;
  };
  const Case cases[] = {
      {0x80, 0x18, 0x100}, {0x80, 0x19, 0x101}, {0x00, 0x18, 0x101},
      {0x00, 0x19, 0x100}, {0x81, 0x19, 0x120}, {0x83, 0x19, 0x180},
  };
  for (const Case &c : cases) {
    PpuRig rig;
    rig.w(0x15, c.vmain);
    rig.w(0x16, 0x00);
    rig.w(0x17, 0x01);
    rig.w(c.reg, 0xAB);
    EXPECT_EQ(rig.ppu->vram_addr, c.addr_after) << "VMAIN " << (int)c.vmain;
  }
}

TEST(PpuRegisters, VramReadsPrefetchOnTheSelectedByte) {
  PpuRig rig;
  rig.vram(0x0200, 0x1122);
  rig.vram(0x0201, 0x3344);
  rig.w(0x15, 0x00);
  rig.w(0x16, 0x00);
  rig.w(0x17, 0x02);         // latch = $1122
  rig.vram(0x0200, 0x5566);  // changes VRAM behind the latch
  rig.w(0x15, 0x00);
  rig.w(0x16, 0x00);
  rig.w(0x17, 0x02);  // latch reloaded: $5566
  // Stored straight in memory, so the read latch still holds $5566 while the word it came from is
  // now $7788.
  rig.ppu->mem.vram[0x200] = 0x7788;
  EXPECT_EQ(ppu_read(rig.ppu, 0x39), 0x66);  // old latch, then prefetch of $7788
  // The refill took word $0200 before the address moved on, so the latch runs one word behind the
  // address. That is why $7788 comes out next and $3344 only after another low-byte read.
  EXPECT_EQ(rig.ppu->vram_addr, 0x201);
  EXPECT_EQ(ppu_read(rig.ppu, 0x3A), 0x77);  // high byte, no prefetch
  EXPECT_EQ(rig.ppu->vram_addr, 0x201);
  EXPECT_EQ(ppu_read(rig.ppu, 0x39), 0x88);
  EXPECT_EQ(ppu_read(rig.ppu, 0x3A), 0x33);  // latch now holds $3344
}

TEST(PpuRegisters, VramAddressRemapping) {
  // Modes 1, 2 and 3 rotate the low 8, 9 or 10 address bits left by three and keep the bits above
  // them. In mode 1, $21 is 001 00001 and becomes 00001 001, which is $09; a field of all ones
  // such as $FF maps to itself.
  struct Case {
    uint8_t mode;
    uint16_t in, out;
  };
  const Case cases[] = {
      {0, 0x1234, 0x1234}, {0, 0x9234, 0x1234},  // bit 15 ignored
      {1, 0x0021, 0x0009}, {1, 0x00FF, 0x00FF}, {2, 0x0041, 0x0009},
      {2, 0x01C0, 0x0007}, {3, 0x0081, 0x0009}, {3, 0x03FF, 0x03FF},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ppu_remap_vram_address(c.in, c.mode), c.out) << "mode " << (int)c.mode << " addr " << std::hex << c.in;
  // Mode 1 through the data port: a write at word $0001 lands at $0008.
  PpuRig rig;
  // Bits 2 and 3 of $84 pick remapping mode 1. Bit 7 holds the address until the high byte is
  // written, so both bytes land in the same word.
  rig.w(0x15, 0x84);
  rig.w(0x16, 0x01);
  rig.w(0x17, 0x00);
  rig.w(0x18, 0xCD);
  rig.w(0x19, 0xAB);
  EXPECT_EQ(rig.ppu->mem.vram[0x0008], 0xABCD);
}

TEST(PpuRegisters, WordWriteGoesStraightToTheCurrentAddress) {
  PpuRig rig;
  rig.w(0x15, 0x85);  // remapping mode 1, step 32: the word path ignores the remapping
  rig.w(0x16, 0x01);
  rig.w(0x17, 0x80);  // address $8001: bit 15 dropped for storage
  ppu_vram_write_word(rig.ppu, 0xCAFE);
  EXPECT_EQ(rig.ppu->mem.vram[0x0001], 0xCAFE);
  // Only the storage index loses bit 15. The address itself keeps it and still takes the step:
  // $8001 + 32 = $8021.
  EXPECT_EQ(ppu_vram_address(rig.ppu), 0x8021);
}

TEST(PpuRegisters, OamWritesFillLowThenRepeatingHighTable) {
  PpuRig rig;
  rig.w(0x02, 0);
  rig.w(0x03, 0);
  // 512 low-table bytes and 32 high-table bytes make 544. The factor 7 gives neighbouring bytes
  // different values, so a swapped or skipped byte is noticed.
  for (int i = 0; i < 544; i++) rig.w(0x04, (uint8_t)(i * 7 + 1));
  for (int i = 0; i < 544; i++) ASSERT_EQ(rig.ppu->mem.oam[i], (uint8_t)(i * 7 + 1)) << i;
  // Write number 545 goes back to byte 512, not to byte 0, which must still hold its first value,
  // 0 * 7 + 1 = 1.
  rig.w(0x04, 0xEE);
  EXPECT_EQ(rig.ppu->mem.oam[512], 0xEE);  // high table repeats every 32 bytes
  EXPECT_EQ(rig.ppu->mem.oam[0], 1);
}

TEST(PpuRegisters, OamReadsWalkTheSameOrder) {
  PpuRig rig;
  // Filled directly in memory, so this test of the read order does not lean on the write port.
  for (int i = 0; i < 544; i++) rig.ppu->mem.oam[i] = (uint8_t)(i ^ 0x5A);
  rig.w(0x02, 0xFF);  // word 255: last low-table word
  rig.w(0x03, 0);
  EXPECT_EQ(ppu_read(rig.ppu, 0x38), (uint8_t)(510 ^ 0x5A));
  EXPECT_EQ(ppu_read(rig.ppu, 0x38), (uint8_t)(511 ^ 0x5A));
  EXPECT_EQ(ppu_read(rig.ppu, 0x38), (uint8_t)(512 ^ 0x5A));  // wrapped into the high table
  rig.w(0x02, 0x05);
  // Bit 0 of this port selects the high table, which starts at byte 512, so word 5 is read from
  // bytes 522 and 523.
  rig.w(0x03, 0x01);  // high table, word 5 -> bytes 10, 11
  EXPECT_EQ(ppu_read(rig.ppu, 0x38), (uint8_t)(522 ^ 0x5A));
  EXPECT_EQ(ppu_read(rig.ppu, 0x38), (uint8_t)(523 ^ 0x5A));
}

TEST(PpuRegisters, CgramKeepsBit15ButReadsItCleared) {
  PpuRig rig;
  rig.color(0x10, 0xFFFF);
  EXPECT_EQ(rig.ppu->mem.cgram[0x10], 0xFFFF);
  rig.w(0x21, 0x10);
  EXPECT_EQ(ppu_read(rig.ppu, 0x3B), 0xFF);
  EXPECT_EQ(ppu_read(rig.ppu, 0x3B), 0x7F);
  // The address moves only after the second read of a pair, so one full colour takes it from $10
  // to $11.
  EXPECT_EQ(rig.ppu->cg_addr, 0x11);
  // The address wraps after entry 255.
  rig.color(0xFF, 0x1234);
  // The address is 0 by now. The low byte comes first, so $01 then $02 is stored as $0201.
  rig.w(0x22, 0x01);
  rig.w(0x22, 0x02);
  EXPECT_EQ(rig.ppu->mem.cgram[0], 0x0201);
}

TEST(PpuRegisters, MultiplierProductOfM7aAndHighByteOfM7b) {
  struct Case {
    int16_t a;
    int8_t b;
    int32_t product;
  };
  // The extreme values check that both factors are signed: $7FFF * -128 = -$3FFF80, and -32768 *
  // -128 = $400000, which still fits in 24 signed bits.
  const Case cases[] = {{0x0100, 2, 0x200}, {-1, 1, -1}, {0x7FFF, -128, -0x3FFF80}, {-32768, -128, 0x400000}};
  for (const Case &c : cases) {
    PpuRig rig;
    rig.w16(0x1B, (uint16_t)c.a);
    // Only the byte written last to M7B takes part in the product, so the first write is just
    // filler for the low half.
    rig.w(0x1C, 0x00);
    rig.w(0x1C, (uint8_t)c.b);
    int32_t got = ppu_read(rig.ppu, 0x34) | ppu_read(rig.ppu, 0x35) << 8 | ppu_read(rig.ppu, 0x36) << 16;
    // Flipping bit 23 and then subtracting it extends the sign: $FFFFFF becomes $7FFFFF, and less
    // $800000 that is -1.
    got = (got ^ 0x800000) - 0x800000;  // 24-bit signed
    EXPECT_EQ(got, c.product) << c.a << " * " << (int)c.b;
  }
}

namespace {
// Stands in for the machine's beam position. The context is an array of two values, horizontal
// then vertical, that must outlive the registration.
void fake_beam(void *ctx, uint16_t *h, uint16_t *v) {
  const uint16_t *pos = (const uint16_t *)ctx;
  *h = pos[0];
  *v = pos[1];
}
}  // namespace

TEST(PpuRegisters, CounterLatchThroughBeamSource) {
  PpuRig rig;
  // The horizontal position is divided by 4 when latched: 1363 / 4 gives 340, which needs the
  // ninth bit. The vertical one is taken as it is.
  uint16_t pos[2] = {1363, 261};
  ppu_set_beam_source(fake_beam, pos);
  // This read is wanted for its side effect, latching both counters; the value it returns is 0.
  EXPECT_EQ(ppu_read(rig.ppu, 0x37), 0);
  EXPECT_EQ(ppu_read(rig.ppu, 0x3C), 340 & 0xFF);
  EXPECT_EQ(ppu_read(rig.ppu, 0x3C), 1);  // bit 8
  EXPECT_EQ(ppu_read(rig.ppu, 0x3D), 261 & 0xFF);
  EXPECT_EQ(ppu_read(rig.ppu, 0x3D), 1);
  EXPECT_EQ(ppu_read(rig.ppu, 0x3F) & 0x40, 0x40);
  EXPECT_EQ(ppu_read(rig.ppu, 0x3F) & 0x40, 0);  // cleared by the first read
  // STAT78 also resets the read flips.
  ppu_latch_counters(rig.ppu, 400, 20);
  EXPECT_EQ(ppu_read(rig.ppu, 0x3C), 100);
  // Puts the counter port back to its low byte. Without this read the next one would return bit 8
  // of 100, which is 0.
  ppu_read(rig.ppu, 0x3F);
  EXPECT_EQ(ppu_read(rig.ppu, 0x3C), 100);
  // The source is set without naming a unit and points at a local array, so it has to be removed
  // before the test returns.
  ppu_set_beam_source(nullptr, nullptr);
}

TEST(PpuRegisters, StatusVersionsParityAndUnmappedReads) {
  PpuRig rig;
  EXPECT_EQ(ppu_read(rig.ppu, 0x3E), 0x01);
  EXPECT_EQ(ppu_read(rig.ppu, 0x3F), 0x03);
  ppu_render_line(rig.ppu, 0);
  EXPECT_EQ(ppu_read(rig.ppu, 0x3F), 0x83);
  for (int reg : {0x00, 0x04, 0x18, 0x33, 0x40, 0xFF}) EXPECT_EQ(ppu_read(rig.ppu, (uint8_t)reg), 0);
  // Writes above $33 change nothing.
  std::vector<uint8_t> before((uint8_t *)&rig.ppu->r, (uint8_t *)&rig.ppu->r + 64);
  for (int reg = 0x34; reg < 0x100; reg++) rig.w((uint8_t)reg, 0xFF);
  EXPECT_EQ(std::memcmp(before.data(), &rig.ppu->r, 64), 0);
}

TEST(PpuRegisters, OamAddressReloadAfterTheFrameUnlessForcedBlank) {
  PpuRig rig;
  rig.w(0x02, 0x40);
  rig.w(0x03, 0x01);
  rig.w(0x04, 0x11);
  rig.w(0x04, 0x22);
  // An odd number of writes leaves half a word pending, so the reload has to reset the flip as
  // well as the address.
  rig.w(0x04, 0x33);  // internal address moved on, flip set
  ppu_reload_oam_address(rig.ppu);
  EXPECT_EQ(rig.ppu->oam_addr, 0x40);
  EXPECT_EQ(rig.ppu->oam_high, 1);
  EXPECT_EQ(rig.ppu->oam_flip, 0);
  rig.w(0x04, 0x44);
  rig.w(0x00, 0x80);
  ppu_reload_oam_address(rig.ppu);
  // The single $44 write set the flip again, and it survives because forced blank turns the reload
  // off.
  EXPECT_EQ(rig.ppu->oam_flip, 1);
}

TEST(PpuRegisters, RasterTraceKeepsVisibleWritesOnlyWhenArmed) {
  ppu_trace_set_armed(false);
  ppu_trace_write(0x2100, 10, 0x0F);
  EXPECT_EQ(ppu_trace_count(), 0);
  // The latest BG1 scroll is followed even while the trace is disarmed. The low byte comes first,
  // so $34 then $01 gives $134.
  ppu_trace_write(0x210D, 240, 0x34);
  ppu_trace_write(0x210D, 240, 0x01);
  EXPECT_EQ(ppu_trace_latest()->bg1hofs, 0x134);
  ppu_trace_set_armed(true);
  for (int i = 0; i < 300; i++) ppu_trace_write(0x212C, (uint16_t)(1 + i % 224), (uint8_t)i);
  ppu_trace_write(0x2105, 5, 1);  // not a traced register
  EXPECT_EQ(ppu_trace_count(), 256);
  EXPECT_EQ(ppu_trace_entries()[3].line, 4);
  EXPECT_EQ(ppu_trace_entries()[3].addr, 0x212C);
  // The trace belongs to no single unit, so it is disarmed here to keep later tests from recording
  // into it.
  ppu_trace_set_armed(false);
}

TEST(PpuSetters, WidescreenClampsAndClears) {
  PpuRig rig;
  ppu_set_layer_mask_a(rig.ppu, 0x1F);
  ppu_set_designated_layer(rig.ppu, 2, 1, 2);
  // The low four bits become the extension mask, 3, and the $10 bit turns up as tile_hi 2. Unlike
  // the layer mask and the designated layer, both outlast a change of width.
  ppu_set_layer_nibble(rig.ppu, 0x13);
  ppu_set_widescreen(rig.ppu, 300);
  EXPECT_EQ(rig.ppu->ws_width, 128);
  EXPECT_EQ(rig.ppu->ws_left, 128);
  EXPECT_EQ(rig.ppu->layer_mask_a, 0);
  EXPECT_EQ(rig.ppu->designated, 0);
  EXPECT_EQ(rig.ppu->bg_ext_mask, 3);  // kept
  EXPECT_EQ(rig.ppu->tile_hi, 2);      // kept
  ppu_set_widescreen_margins(rig.ppu, 200, -5, 40);
  EXPECT_EQ(rig.ppu->ws_left, 128);
  EXPECT_EQ(rig.ppu->ws_right, 0);
  EXPECT_EQ(rig.ppu->ws_spare, 16);
  // The cut to 16 bits comes before the limit of 128; in the other order the result would be 128,
  // not 64.
  ppu_set_widescreen(rig.ppu, 0x10040);  // taken as 16 bits: 64
  EXPECT_EQ(rig.ppu->ws_width, 64);
  // Sets the width alone and closes both margins, whereas the call before it widens the picture
  // and opens them.
  ppu_set_widescreen_width(rig.ppu, 64);
  EXPECT_EQ(rig.ppu->ws_width, 64);
  EXPECT_EQ(rig.ppu->ws_left, 0);
  EXPECT_EQ(rig.ppu->ws_right, 0);
}

TEST(PpuSetters, ExtraLayerSlotsRefuseBadInput) {
  PpuRig rig;
  std::vector<uint32_t> buf(512 * 240);
  EXPECT_FALSE(ppu_set_extra_layer(rig.ppu, 5, buf.data(), 2048));
  // A pitch must be a multiple of 4 and lie between 256 and 512 pixels, or 1024 and 2048 bytes.
  // These three each break one of those rules, and a refused call leaves the slot unbound.
  EXPECT_FALSE(ppu_set_extra_layer(rig.ppu, 0, buf.data(), 1026));
  EXPECT_FALSE(ppu_set_extra_layer(rig.ppu, 0, buf.data(), 1020));
  EXPECT_FALSE(ppu_set_extra_layer(rig.ppu, 0, buf.data(), 2052));
  EXPECT_EQ(rig.ppu->extra[0].buffer, nullptr);
  EXPECT_TRUE(ppu_set_extra_layer(rig.ppu, 0, buf.data(), 2048));
  EXPECT_EQ(rig.ppu->extra[0].pitch, 2048u);

  // The rectangle is clipped to the widest picture, 128 columns beyond each side, and to 240
  // lines: columns -200 to 400 become -128 to 384, and lines -10 to 290 become 0 to 240.
  EXPECT_TRUE(ppu_set_extra_layer_rect(rig.ppu, 0, -200, -10, 600, 300, 3));
  const ExtraLayer &e = rig.ppu->extra[0];
  EXPECT_EQ(e.x0, -128);
  EXPECT_EQ(e.x1, 384);
  EXPECT_EQ(e.y0, 0);
  EXPECT_EQ(e.y1, 240);
  EXPECT_EQ(e.exclusive, 1);
  EXPECT_FALSE(ppu_set_extra_layer_rect(rig.ppu, 0, 0, 0, 0, 10, 0));
  EXPECT_FALSE(ppu_set_extra_layer_rect(rig.ppu, 0, 400, 0, 10, 10, 0));  // nothing left
  EXPECT_FALSE(ppu_set_extra_layer_rect(rig.ppu, 7, 0, 0, 10, 10, 0));
  EXPECT_EQ(e.x0, -128);  // unchanged by the refusals

  // Clearing the rectangles leaves the buffers bound; a null buffer, as below, is what releases a
  // slot.
  ppu_clear_extra_layer_rects(rig.ppu);
  EXPECT_EQ(e.x1, 0);
  EXPECT_EQ(e.buffer, buf.data());
  EXPECT_TRUE(ppu_set_extra_layer(rig.ppu, 0, nullptr, 0));
  EXPECT_EQ(e.buffer, nullptr);
}

TEST(PpuSetters, DesignatedLayerAndSmallSetters) {
  PpuRig rig;
  EXPECT_EQ(ppu_set_designated_layer(rig.ppu, 7, 1, 2), 0);
  EXPECT_EQ(rig.ppu->designated, 0);
  EXPECT_EQ(ppu_set_designated_layer(rig.ppu, -1, 0, 0), 0);
  // Layer 2 comes back as 3, one above its number, which leaves 0 free to mean that no layer is
  // designated.
  EXPECT_EQ(ppu_set_designated_layer(rig.ppu, 2, 0x1F0, 0x1F9), 3);
  // Both values are cut to the bits in use: six for the layers, leaving 63, and two for the
  // windows, leaving 3.
  ppu_set_packed_bits(rig.ppu, 0xFF, 0xFF);
  EXPECT_EQ(rig.ppu->widen_layers, 63);
  EXPECT_EQ(rig.ppu->widen_windows, 3);
  ppu_set_layer_keep_lines(rig.ppu, 4, 1, 2);  // ignored
  ppu_set_layer_keep_lines(rig.ppu, 3, 10, 20);
  EXPECT_EQ(rig.ppu->keep_first[3], 10);
  EXPECT_EQ(rig.ppu->keep_end[3], 20);
  uint8_t map[16] = {1, 2, 3};
  ppu_set_override_block2(rig.ppu, map);
  EXPECT_EQ(rig.ppu->override2_on, 1);
  EXPECT_EQ(rig.ppu->override2[2], 3);
  // A null map switches the override off and also wipes the stored bytes, so the 3 from the
  // earlier map is gone.
  ppu_set_override_block2(rig.ppu, nullptr);
  EXPECT_EQ(rig.ppu->override2_on, 0);
  EXPECT_EQ(rig.ppu->override2[2], 0);
}

TEST(PpuLifeCycle, ResetKeepsBindingAndSlotBuffers) {
  PpuRig rig;
  std::vector<uint32_t> out(256 * 224), slot(256 * 240);
  ppu_begin_frame(rig.ppu, out.data(), 1024, kPpuRenderWholeLine);
  ASSERT_TRUE(ppu_set_extra_layer(rig.ppu, 1, slot.data(), 1024));
  ASSERT_TRUE(ppu_set_extra_layer_rect(rig.ppu, 1, 0, 0, 10, 10, 1));
  rig.widescreen(64);
  rig.w(0x05, 1);
  rig.w(0x15, 0x01);
  ppu_reset(rig.ppu);
  // What the caller bound, the output and the slot buffers with their pitches, survives a reset.
  // The slot rectangle, the widening and the registers return to their starting values.
  EXPECT_EQ(rig.ppu->out, out.data());
  EXPECT_EQ(rig.ppu->out_pitch, 1024u);
  EXPECT_EQ(rig.ppu->extra[1].buffer, slot.data());
  EXPECT_EQ(rig.ppu->extra[1].pitch, 1024u);
  EXPECT_EQ(rig.ppu->extra[1].x1, 0);
  EXPECT_EQ(rig.ppu->extra[1].exclusive, 0);
  EXPECT_EQ(rig.ppu->ws_width, 0);
  EXPECT_EQ(rig.ppu->r.bgmode, 0);
  // VMAIN $01 had selected a step of 32, so a 1 here shows that the reset also covers state
  // derived from a register.
  EXPECT_EQ(rig.ppu->vram_step, 1);
}

// The layer mask is read from the environment at the first frame of the
// process, so the check runs in a fresh child process.
TEST(PpuLayerMaskDeathTest, ReadFromTheEnvironmentAtTheFirstFrame) {
  // This style runs the test program again for the child instead of only forking, so no earlier
  // test has drawn a frame in that process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The variable changes to 3 and its cache is dropped between the two frames, so a second look at
  // the environment would change the mask. The child exits with 0 only if both frames saw $1E.
  EXPECT_EXIT(
      {
        plat_setenv("ORVIK_LAYER_MASK", "0x1E");
        plat_env_reset_cache();
        Ppu *p = ppu_new();
        ppu_begin_frame(p, nullptr, 0, 0);
        uint8_t first = ppu_layer_mask;
        plat_setenv("ORVIK_LAYER_MASK", "3");
        plat_env_reset_cache();
        ppu_begin_frame(p, nullptr, 0, 0);  // read once per process only
        std::exit(first == 0x1E && ppu_layer_mask == 0x1E ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// A layer mask not taken as written is named once, with the text and the
// mask used (any base, the low 8 bits). The child checks its own standard
// error and the mask, and says what differs.
TEST(PpuLayerMaskDeathTest, ATextNotTakenAsWrittenIsNamedWithTheMaskUsed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Row {
    const char *text;
    int mask;
    const char *line;  // null: nothing is said
  };
  // The low 8 bits of 256 are 0 and those of -1 are 255. A leading 0 means octal, so 017 is 8 + 7
  // = 15 and is accepted without a message.
  const Row rows[] = {
      {"abc", 0, "[ppu] Variable 'ORVIK_LAYER_MASK': 'abc' is not a number; using 0 (no layer is drawn)"},
      {"256", 0, "[ppu] Variable 'ORVIK_LAYER_MASK': '256' is above 255; using its low 8 bits, 0 (no layer is drawn)"},
      {"-1", 255, "[ppu] Variable 'ORVIK_LAYER_MASK': '-1' is below 0; using its low 8 bits, 255"},
      {"0x1Fz", 31, "[ppu] Variable 'ORVIK_LAYER_MASK': '0x1Fz' has text after its number; using 31"},
      {"0x1E", 30, nullptr},
      {"017", 15, nullptr},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.text);
    // Each row needs its own child, because a process reads the mask only once.
    EXPECT_EXIT(
        {
          plat_setenv("ORVIK_LAYER_MASK", row.text);
          plat_env_reset_cache();
          Ppu *p = ppu_new();
          testing::internal::CaptureStderr();
          ppu_begin_frame(p, nullptr, 0, 0);
          ppu_begin_frame(p, nullptr, 0, 0);  // read, and said, once
          const std::string err = testing::internal::GetCapturedStderr();
          const std::string expected = row.line ? std::string(row.line) + "\n" : std::string();
          if (err != expected || ppu_layer_mask != row.mask) {
            // The capture has ended by now, so this text reaches the child's real standard error,
            // where the failed death test can show it.
            fprintf(stderr, "mask %d, standard error:\n%s", ppu_layer_mask, err.c_str());
            std::exit(1);
          }
          std::exit(0);
        },
        testing::ExitedWithCode(0), "");
  }
}
