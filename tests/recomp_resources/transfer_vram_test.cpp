// The video-memory payload transfer on the canary-WRAM fixture: the handler
// by mode bit 0 and the interleave flag, the registers of the immediate
// transfer, the queue entry of the queued one, the data area of the
// interleave and the advance of the VRAM address by transfer shape.
#include <gtest/gtest.h>

#include "tests/recomp_resources/transfer_fixture.h"

namespace {

class VramPayloadTest : public TransferFixture {
 protected:
  void SetUp() override {
    TransferFixture::SetUp();
    rom_put(0x80B95D, {0x80, 0x81, 0x82, 0x83});  // VMAIN by shape
    rom_put(0x80B961, {0x01, 0x00, 0x08, 0x10});  // DMA control
    rom_put(0x80B965, {0x18, 0x18, 0x19, 0x19});  // B-bus register
    set16(kVramQueueWrite, 0x3200);
    set16(kVramQueueData, 0x3600);
    snapshot();
  }
  // One call of $80:B7B7 for a chunk with the given mode byte and dp $04.
  void send(uint8_t mode, uint16_t flags, uint16_t start, uint16_t length, uint16_t write, int m = 0, int x = 0) {
    native(m, x);
    cpu->d = kD;
    dp8(kChunkDpMode, mode);
    dp16(kChunkDpFlags, flags);
    dp16(kChunkDpDest, 0x1000);
    chunk(start, length, write);
    regs.clear();
    snapshot();
    ASSERT_EQ(call_long(m ? CODE_80B7B7_M1X1 : CODE_80B7B7_M0X0), 0u);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 0);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(rd16(kChunkDpStart), write);
    if (length) {
      EXPECT_EQ(rd16(kChunkDpSourceBank), 0x007E);
    }
  }
  std::vector<RegAccess> dma_writes() const {
    std::vector<RegAccess> v;
    for (const RegAccess &r : writes())
      if (r.addr != 0x4200 && r.addr != 0x2100) v.push_back(r);
    return v;
  }
};

TEST_F(VramPayloadTest, ImmediateTransferProgramsChannelZeroInForcedBlank) {
  set8(kShadowNmitimen, 0x81);
  send(0x00, 0x7FFF, 0x0000, 0x0400, 0x0000);
  const std::vector<RegAccess> want = {
      {'w', 0x4200, 0x00}, {'w', 0x2100, 0x80}, {'w', 0x2115, 0x80}, {'w', 0x4300, 0x01}, {'w', 0x4301, 0x18},
      {'w', 0x4304, 0x7E}, {'w', 0x2116, 0x00}, {'w', 0x2117, 0x10}, {'w', 0x4302, 0x00}, {'w', 0x4303, 0x28},
      {'w', 0x4305, 0x00}, {'w', 0x4306, 0x04}, {'w', 0x420B, 0x01}, {'w', 0x4200, 0x81}};
  EXPECT_EQ(writes(), want);
  EXPECT_EQ(rd16(kChunkDpDest), 0x1200) << "whole words: half the byte count";
  EXPECT_EQ(rd16(kChunkDpScratch), 0x2800);
  EXPECT_EQ(w8(kBlankDelayCounter), 4);
  expect_changes_within({cells(0x15, 0x19), cells(0x2A, 0x2D), {kBlankDelayCounter, kBlankDelayCounter}});
}

TEST_F(VramPayloadTest, ShapeAndIgnoredBitsChooseTheRegistersAndTheAdvance) {
  struct Row {
    uint8_t mode;
    uint16_t flags;
    uint16_t advance;
    uint8_t vmain, control, bbus;
    int m, x;
  };
  const Row rows[] = {
      {0x00, 0x0000, 0x0040, 0x80, 0x01, 0x18, 0, 0},
      {0x02, 0x0000, 0x0080, 0x81, 0x00, 0x18, 0, 0},  // shape 1: one byte per VRAM word
      {0x04, 0x1234, 0x0080, 0x82, 0x08, 0x19, 0, 0},
      {0x06, 0x7FFF, 0x0080, 0x83, 0x10, 0x19, 0, 0},
      {0xF8, 0x0001, 0x0040, 0x80, 0x01, 0x18, 0, 0},  // bits 3-7 of the mode byte ignored
      {0xFE, 0x4000, 0x0080, 0x83, 0x10, 0x19, 1, 1},  // entered with 8-bit registers
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.mode);
    send(r.mode, r.flags, 0x0100, 0x0080, 0x0180, r.m, r.x);
    EXPECT_EQ(rd16(kChunkDpDest), 0x1000 + r.advance);
    const std::vector<RegAccess> want = {{'w', 0x2115, r.vmain}, {'w', 0x4300, r.control}, {'w', 0x4301, r.bbus},
                                         {'w', 0x4304, 0x7E},    {'w', 0x2116, 0x00},      {'w', 0x2117, 0x10},
                                         {'w', 0x4302, 0x00},    {'w', 0x4303, 0x29},      {'w', 0x4305, 0x80},
                                         {'w', 0x4306, 0x00},    {'w', 0x420B, 0x01}};
    EXPECT_EQ(dma_writes(), want);
  }
}

TEST_F(VramPayloadTest, QueuedTransferAppendsOneEntryAndTouchesNoRegister) {
  send(0x03, 0x0000, 0x0200, 0x0100, 0x0300);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(w8(0x3200), 0x81);  // VMAIN of shape 1
  EXPECT_EQ(w8(0x3201), 0x7E);
  EXPECT_EQ(w8(0x3202), 0x00);
  EXPECT_EQ(w8(0x3203), 0x18);
  EXPECT_EQ(w16(0x3204), 0x1000);
  EXPECT_EQ(w16(0x3206), 0x2A00);
  EXPECT_EQ(w16(0x3208), 0x0100);
  EXPECT_EQ(w16(kVramQueueWrite), 0x320A);
  EXPECT_EQ(w16(kVramQueueData), 0x3600);
  EXPECT_EQ(rd16(kChunkDpDest), 0x1100);
  expect_changes_within(
      {cells(0x15, 0x19), cells(0x2A, 0x2D), {kVramQueueWrite, kVramQueueWrite + 1}, {0x3200, 0x3209}});
}

// The handler comes from the cartridge's table, so a patched entry is
// followed: immediate mode sent through the queued handler's address.
TEST_F(VramPayloadTest, PatchedHandlerTableEntryIsFollowed) {
  rom_put(kPayloadHandlerTable, {0x02, 0xB8});
  send(0x02, 0x0000, 0x0200, 0x0100, 0x0300);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(w16(kVramQueueWrite), 0x320A);
  EXPECT_EQ(w16(0x3208), 0x0100);
}

TEST_F(VramPayloadTest, InterleaveFillsTheDataAreaAndTheImmediateHandlerGivesItBack) {
  for (int i = 0; i < 16; i++) set8(kRing + 0x40 + i, (uint8_t)i);
  send(0x00, 0x8000, 0x0040, 0x0025, 0x0065);  // two whole tiles, 5 bytes dropped
  for (int k = 0; k < 8; k++) {
    EXPECT_EQ(w8(0x3600 + 2 * k), k);
    EXPECT_EQ(w8(0x3600 + 2 * k + 1), k + 8);
  }
  EXPECT_EQ(w8(0x3610), ring_byte(0x50));
  EXPECT_EQ(w8(0x3611), ring_byte(0x58));
  EXPECT_EQ(w8(0x3620), kCanary);
  EXPECT_EQ(w16(kVramQueueData), 0x3600) << "the data area is given back";
  EXPECT_EQ(rd8(kChunkDpTiles), 0);
  const std::vector<RegAccess> dma = dma_writes();
  ASSERT_EQ(dma.size(), 11u);
  EXPECT_EQ(dma[6], (RegAccess{'w', 0x4302, 0x00}));
  EXPECT_EQ(dma[7], (RegAccess{'w', 0x4303, 0x36}));
  EXPECT_EQ(rd16(kChunkDpDest), 0x1000 + 0x12) << "the advance counts the chunk's bytes, halved";
}

TEST_F(VramPayloadTest, QueuedInterleaveKeepsTheDataUntilTheFlush) {
  send(0x01, 0x8000, 0x0000, 0x0025, 0x0025);
  EXPECT_TRUE(writes().empty());
  EXPECT_EQ(w16(kVramQueueData), 0x3620);
  EXPECT_EQ(w16(0x3206), 0x3600) << "the entry's source is the old data pointer";
  EXPECT_EQ(w16(0x3208), 0x0025);
  EXPECT_EQ(w16(kVramQueueWrite), 0x320A);
  expect_changes_within({cells(0x15, 0x19),
                         cells(0x2A, 0x2D),
                         {kVramQueueWrite, kVramQueueData + 1},
                         {0x3200, 0x3209},
                         {0x3600, 0x361F}});
}

TEST_F(VramPayloadTest, ChunkWithoutAWholeTileInterleavesNothing) {
  send(0x01, 0x8000, 0x0000, 0x000F, 0x000F);
  EXPECT_EQ(w16(kVramQueueData), 0x3600);
  EXPECT_TRUE(unchanged(0x3600, 0x3FFF));
  EXPECT_EQ(w16(kVramQueueWrite), 0x320A);
}

// An empty chunk sends nothing: neither a DMA of 64 KB (a count of 0) nor
// a queue entry.
TEST_F(VramPayloadTest, EmptyChunkSendsNothing) {
  for (uint8_t mode : {0x00, 0x01}) {
    SCOPED_TRACE(mode);
    send(mode, 0x8000, 0x0155, 0x0000, 0x0155);
    EXPECT_TRUE(writes().empty());
    EXPECT_EQ(rd16(kChunkDpDest), 0x1000);
    EXPECT_TRUE(changes().empty());
  }
}

}  // namespace
