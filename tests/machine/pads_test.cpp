// Controller ports: latching, serial reads, the automatic read and the multitap.
#include <gtest/gtest.h>

#include "runtime/core/bus.h"
#include "runtime/machine/pads.h"
#include "tests/machine/machine_fixture.h"

class PadsTest : public MachineTest {
 protected:
  // With the defaults all four pads are plugged in and no multitap is attached. Bit n of `mask`
  // stands for pad n + 1, so 0x0B leaves out pad 3.
  void latch(PadWord p1, PadWord p2 = 0, PadWord p3 = 0, PadWord p4 = 0, uint8_t mask = 0x0F, uint8_t tap = 0) {
    const PadWord pads[4] = {p1, p2, p3, p4};
    input_latch(m, pads, mask, tap);
  }
  // Rewinds the serial positions. The pulse has to end low, because while the line is high each
  // read returns the first bit again.
  void strobe() {
    bus_write8(&g_cpu, 0x00, 0x4016, 1);  // the CPU cannot reach the strobe ...
    pad_strobe_write(m, 1);               // ... DMA and the frame bridge do
    pad_strobe_write(m, 0);
  }
  // Returns the whole byte, so a test also sees the multitap's second line in bit 1.
  uint8_t read_port(int port) { return bus_read8(&g_cpu, 0x00, (uint16_t)(0x4016 + port)); }
};

TEST_F(PadsTest, LatchCleansImpossibleDirectionsAndHighBits) {
  struct Case {
    PadWord in, out;
  };
  // Opposite directions held together cancel each other, and bits 12 to 15 are dropped: 0xFFFF
  // loses 0xF000 and the four direction bits 0x00F0, which leaves 0x0F0F.
  const Case cases[] = {
      {kPadUp | kPadDown | kPadLeft, kPadLeft},
      {kPadUp | kPadDown | kPadLeft | kPadRight, 0},
      {kPadLeft | kPadRight | kPadA, kPadA},
      {0xF000 | kPadB, kPadB},
      {0xFFFF, 0x0F0F},
  };
  for (const Case &c : cases) {
    latch(c.in);
    EXPECT_EQ(m->pad_latch1, c.out) << std::hex << c.in;
  }
}

TEST_F(PadsTest, SerialReadShiftsSixteenBitsThenOnes) {
  const PadWord pad = kPadB | kPadStart | kPadRight | kPadX | kPadR;
  latch(pad);
  strobe();
  for (int i = 0; i < 16; i++) EXPECT_EQ(read_port(0), (pad >> i) & 1) << i;
  for (int i = 0; i < 3; i++) EXPECT_EQ(read_port(0), 1);
}

TEST_F(PadsTest, StrobeHeldHighRepeatsTheFirstBit) {
  latch(kPadB, 0);
  pad_strobe_write(m, 1);
  for (int i = 0; i < 5; i++) EXPECT_EQ(read_port(0), 1);
  EXPECT_EQ(read_port(1), 0);
}

TEST_F(PadsTest, MultitapLinesFollowWrio) {
  const PadWord p2 = kPadB | kPadSelect, p3 = kPadY | kPadSelect, p4 = kPadB | kPadY;
  struct Case {
    uint8_t wrio;
    uint8_t connected;
    PadWord line1, line2;  // bit sources of bit 0 and bit 1
  };
  // Bit 7 of $4201 picks the pair: high gives pads 2 and 3, low gives pad 4 with nothing on the
  // second line, which then reads ones.
  const Case cases[] = {
      {0x80, 0x0F, p2, p3},
      {0x00, 0x0F, p4, 0xFFFF},
      {0x80, 0x0B, p2, 0xFFFF},  // pad 3 unplugged reads ones
      {0x00, 0x07, 0xFFFF, 0xFFFF},
  };
  for (const Case &c : cases) {
    latch(kPadA, p2, p3, p4, c.connected, 1);
    bus_write8(&g_cpu, 0x00, 0x4201, c.wrio);
    strobe();
    for (int i = 0; i < 16; i++) {
      uint8_t expect = (uint8_t)(((c.line1 >> i) & 1) | ((c.line2 >> i) & 1) << 1);
      ASSERT_EQ(read_port(1), expect) << (int)c.wrio << " bit " << i;
    }
    EXPECT_EQ(read_port(1), 3);
    // Port 1 is a plain pad.
    EXPECT_EQ(read_port(0), 0);  // pad 1 bit 0 (B) is clear
  }
  // The last case left bit 0 of both lines at one, which would read as 3. The 2 therefore comes
  // from the raised strobe and not from the pads.
  pad_strobe_write(m, 1);
  EXPECT_EQ(read_port(1), 2);
}

TEST_F(PadsTest, AutomaticReadResults) {
  const PadWord p1 = kPadB, p2 = kPadR, p3 = kPadA, p4 = kPadStart;
  struct Case {
    uint8_t tap, wrio, connected;
    // Pad words with their bits reversed: the first serial bit lands in bit 15, so A (bit 8)
    // becomes 0x0080. Words 1 and 3 come from the two lines of port 2.
    uint16_t words[4];
  };
  const Case cases[] = {
      {0, 0x80, 0x0F, {0x8000, 0x0010, 0, 0}},
      {1, 0x80, 0x0F, {0x8000, 0x0010, 0, 0x0080}},
      {1, 0x00, 0x0F, {0x8000, 0x1000, 0, 0xFFFF}},
      {1, 0x80, 0x05, {0x8000, 0xFFFF, 0, 0x0080}},
  };
  for (const Case &c : cases) {
    latch(p1, p2, p3, p4, c.connected, c.tap);
    m->wrio = c.wrio;
    joypad_auto_read(m);
    for (int i = 0; i < 4; i++) EXPECT_EQ(m->auto_read[i], c.words[i]) << (int)c.tap << (int)c.wrio << " word " << i;
    // The serial positions end at 16.
    EXPECT_EQ(read_port(0), 1);
  }
}

TEST_F(PadsTest, JoypadRegisters) {
  latch(kPadB, kPadR);
  // Without the multitap the registers follow the latched pads at once.
  EXPECT_EQ(bus_read8(&g_cpu, 0x00, 0x4218), 0x00);
  EXPECT_EQ(bus_read8(&g_cpu, 0x00, 0x4219), 0x80);
  EXPECT_EQ(bus_read8(&g_cpu, 0x00, 0x421A), 0x10);
  EXPECT_EQ(bus_read8(&g_cpu, 0x00, 0x421B), 0x00);
  for (uint16_t a = 0x421C; a <= 0x421F; a++) EXPECT_EQ(bus_read8(&g_cpu, 0x00, a), 0x00);
  // With it they hold the last automatic read.
  latch(kPadB, kPadR, 0, kPadY, 0x0F, 1);
  m->wrio = 0x00;
  joypad_auto_read(m);
  // Other buttons are latched after the automatic read. If the registers followed the latch, $4219
  // would read 0x00, because A lies in the low byte.
  latch(kPadA, kPadA, kPadA, kPadA, 0x0F, 1);
  EXPECT_EQ(bus_read8(&g_cpu, 0x00, 0x4219), 0x80);
  EXPECT_EQ(bus_read8(&g_cpu, 0x00, 0x421B), 0x40);  // pad 4's Y
  EXPECT_EQ(bus_read8(&g_cpu, 0x00, 0x421E), 0xFF);
}
