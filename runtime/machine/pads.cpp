// Controller ports.
#include "runtime/machine/pads.h"

#include "runtime/machine/machine.h"

// Keeps the twelve button bits and drops both halves of an impossible direction pair: 0x0130 (A,
// Up, Down) becomes 0x0100.
static PadWord clean_pad(PadWord w) {
  w &= 0x0FFF;
  if ((w & (kPadUp | kPadDown)) == (kPadUp | kPadDown)) w &= (PadWord) ~(kPadUp | kPadDown);
  if ((w & (kPadLeft | kPadRight)) == (kPadLeft | kPadRight)) w &= (PadWord) ~(kPadLeft | kPadRight);
  return w;
}

void input_latch(Snes *m, const PadWord pads[4], uint8_t connected_mask, uint8_t multitap) {
  if (!m) return;
  m->pad_latch1 = clean_pad(pads[0]);
  m->pad_latch2 = clean_pad(pads[1]);
  m->pad_latch3 = clean_pad(pads[2]);
  m->pad_latch4 = clean_pad(pads[3]);
  m->pads_connected = connected_mask & 0x0F;
  m->multitap = multitap;
}

// Pad n (0..3) as the ports see it: an absent pad behind the multitap reads
// as all ones.
static uint16_t pad_seen(const Snes *m, int n) {
  if (m->multitap == 1 && !((m->pads_connected >> n) & 1)) return 0xFFFF;
  switch (n) {
    case 0: return m->pad_latch1;
    case 1: return m->pad_latch2;
    case 2: return m->pad_latch3;
    default: return m->pad_latch4;
  }
}

// Snapshots the pads, so an input_latch in the middle of a serial read can't mix two states.
static void load_serial_words(Snes *m) {
  m->serial_bits1 = pad_seen(m, 0);
  m->serial_bits2 = pad_seen(m, 1);
  m->serial_bits3 = pad_seen(m, 2);
  m->serial_bits4 = pad_seen(m, 3);
}

void pad_strobe_write(Snes *m, uint8_t value) {
  if (!m) return;
  // The write of 0 that ends a strobe reloads too, so the words hold the pads as of the release. A
  // 0 written while the strobe is already 0 leaves a read in progress alone.
  if ((value & 1) || m->strobe == 1) {
    load_serial_words(m);
    m->serial_pos1 = m->serial_pos2 = m->serial_pos_alt = 0;
  }
  m->strobe = value & 1;
}

void pad_set_wrio(Snes *m, uint8_t value) {
  if (m) m->wrio = value;
}

uint8_t pad_serial_read(Snes *m, int port) {
  if (!m || port < 0 || port >= 2) return 1;
  if (port == 1 && m->multitap == 1) {
    // Two data lines: bit 0 and bit 1 of the byte.
    if (m->strobe) return 2;
    uint8_t *index;
    uint16_t line1, line2;
    // Each pair keeps its own position, so flipping the select bit mid-read resumes the other pair
    // where it stopped.
    if (m->wrio & 0x80) {
      index = &m->serial_pos2;
      line1 = m->serial_bits2;
      line2 = m->serial_bits3;
    } else {
      index = &m->serial_pos_alt;
      line1 = m->serial_bits4;
      line2 = 0xFFFF;
    }
    if (*index > 15) return 3;
    uint8_t bits = (uint8_t)(((line1 >> *index) & 1) | ((line2 >> *index) & 1) << 1);
    (*index)++;
    return bits;
  }
  // While strobed, the port repeats the current B button and doesn't advance.
  if (m->strobe) return (uint8_t)(pad_seen(m, port) & 1);
  uint8_t &index = port == 0 ? m->serial_pos1 : m->serial_pos2;
  uint16_t bits = port == 0 ? m->serial_bits1 : m->serial_bits2;
  if (index > 15) return 1;
  return (uint8_t)((bits >> index++) & 1);
}

// Turns serial order into register order: B moves from bit 0 to bit 15, Start (0x0008) becomes
// 0x1000.
static uint16_t bit_reverse16(uint16_t v) {
  uint16_t r = 0;
  for (int i = 0; i < 16; i++) r = (uint16_t)(r << 1 | ((v >> i) & 1));
  return r;
}

void joypad_auto_read(Snes *m) {
  if (!m) return;
  load_serial_words(m);
  // Both multitap positions restart, then only the pair read here is set to 16 (exhausted). The
  // other pair stays at 0, so a game can select it and read it serially.
  m->serial_pos2 = m->serial_pos_alt = 0;
  m->strobe = 0;
  bool second = m->multitap == 1 && !(m->wrio & 0x80);
  m->auto_read[0] = bit_reverse16(m->serial_bits1);
  m->auto_read[1] = bit_reverse16(second ? m->serial_bits4 : m->serial_bits2);
  m->auto_read[2] = 0;
  if (m->multitap == 1 && (m->wrio & 0x80)) {
    m->auto_read[3] = bit_reverse16(m->serial_bits3);
    m->serial_pos1 = 16;
    m->serial_pos2 = 16;
  } else {
    m->auto_read[3] = m->multitap == 1 ? 0xFFFF : 0;
    m->serial_pos1 = 16;
    if (second) m->serial_pos_alt = 16;
    else m->serial_pos2 = 16;
  }
}

uint8_t joypad_register_read(Snes *m, uint16_t addr) {
  if (!m || addr < 0x4218 || addr > 0x421F) return 0;
  uint16_t word;
  // Without a multitap the words come from the current latches, not from auto_read, so they change
  // with input_latch even if no automatic read ran.
  if (m->multitap) {
    word = m->auto_read[(addr - 0x4218) / 2];
  } else if (addr <= 0x4219) {
    word = bit_reverse16(m->pad_latch1);
  } else if (addr <= 0x421B) {
    word = bit_reverse16(m->pad_latch2);
  } else {
    word = 0;
  }
  return (addr & 1) ? (uint8_t)(word >> 8) : (uint8_t)word;
}
