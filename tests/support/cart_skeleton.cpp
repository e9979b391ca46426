// The reset, idle loop and vertical-blank frame of synthetic game cartridges.
#include "tests/support/cart_skeleton.h"

namespace skeleton {

std::vector<uint8_t> native_mode() {
  return {
      0x78, 0x18, 0xFB,        // SEI; CLC; XCE
      0xC2, 0x30,              // REP #$30
      0xA9, 0xAF, 0x01, 0x1B,  // LDA #$01AF; TCS
  };
}

std::vector<uint8_t> page_and_bank(int bank) {
  if (bank == kKeepBank) return {};
  const uint8_t b = (uint8_t)bank;
  return {
      0xA9, 0x00, 0x00, 0x5B,        // LDA #0; TCD
      0xF4, b,    b,    0xAB, 0xAB,  // PEA $bbbb; PLB; PLB
  };
}

std::vector<uint8_t> then_interrupts_on(std::vector<uint8_t> body, uint8_t nmitimen) {
  body.insert(body.end(), {
                              0xE2, 0x20, 0xA9, nmitimen,  // SEP #$20; LDA #nmitimen
                              0x8D, 0x00, 0x42,            // STA $4200
                              0xC2, 0x20, 0x58,            // REP #$20; CLI
                          });
  return body;
}

std::vector<uint8_t> vram_dma(uint16_t word, uint32_t source, uint16_t size) {
  const uint8_t w0 = (uint8_t)word, w1 = (uint8_t)(word >> 8), s0 = (uint8_t)source, s1 = (uint8_t)(source >> 8);
  return {
      0xA9,
      w0,
      w1,
      0x8D,
      0x16,
      0x21,  // LDA #word; STA $2116
      0xA9,
      0x01,
      0x18,
      0x8D,
      0x00,
      0x43,  // LDA #$1801; STA $4300
      0xA9,
      s0,
      s1,
      0x8D,
      0x02,
      0x43,  // LDA #source; STA $4302
      0xA9,
      (uint8_t)size,
      (uint8_t)(size >> 8),
      0x8D,
      0x05,
      0x43,  // LDA #size; STA $4305
      0xE2,
      0x20,  // SEP #$20
      0xA9,
      (uint8_t)(source >> 16),
      0x8D,
      0x04,
      0x43,  // LDA #bank; STA $4304
      0xA9,
      0x80,
      0x8D,
      0x15,
      0x21,  // LDA #$80; STA $2115
      0xA9,
      0x01,
      0x8D,
      0x0B,
      0x42,  // LDA #1; STA $420B
  };
}

std::vector<uint8_t> vblank_prologue(int bank) {
  std::vector<uint8_t> code = {
      0xC2, 0x30,                    // REP #$30
      0x48, 0xDA, 0x5A, 0x0B, 0x8B,  // PHA; PHX; PHY; PHD; PHB
  };
  const std::vector<uint8_t> setup = page_and_bank(bank);
  code.insert(code.end(), setup.begin(), setup.end());
  return code;
}

std::vector<uint8_t> vblank_epilogue() {
  return {
      0xC2, 0x30,                    // REP #$30
      0xAB, 0x2B, 0x7A, 0xFA, 0x68,  // PLB; PLD; PLY; PLX; PLA
      0x40,                          // RTI
  };
}

std::vector<uint8_t> vblank_opening(uint8_t rep) {
  std::vector<uint8_t> code = {0xE2, 0x20, 0xAD, 0x10, 0x42};  // SEP #$20; LDA $4210
  // Byte by byte: GCC 12 at -O3 takes a list inserted after these five
  // bytes for a copy past their end (-Warray-bounds) and would fail a
  // Release build that treats warnings as errors.
  if (rep != kStay8) {
    code.push_back(0xC2);  // REP #rep
    code.push_back(rep);
  }
  return code;
}

void put_reset(CartBuilder &cart, const std::vector<uint8_t> &body, int bank, uint32_t at) {
  std::vector<uint8_t> code = native_mode();
  const std::vector<uint8_t> setup = page_and_bank(bank);
  code.insert(code.end(), setup.begin(), setup.end());
  code.insert(code.end(), body.begin(), body.end());
  code.insert(code.end(), {0x5C, (uint8_t)kIdleLoop, (uint8_t)(kIdleLoop >> 8), (uint8_t)(kIdleLoop >> 16)});
  cart.put(at, code.data(), code.size());
  if (at != kReset) cart.put(kReset, {0x5C, (uint8_t)at, (uint8_t)(at >> 8), (uint8_t)(at >> 16)});  // JML at
  cart.put(kIdleLoop, {0x80, 0xFE});                                                                 // BRA *
}

void put_vblank(CartBuilder &cart, const std::vector<uint8_t> &body, int bank) {
  std::vector<uint8_t> code = vblank_prologue(bank);
  code.insert(code.end(), body.begin(), body.end());
  const std::vector<uint8_t> tail = vblank_epilogue();
  code.insert(code.end(), tail.begin(), tail.end());
  cart.put(kVblank, code.data(), code.size());
  cart.vector(kVecNativeNmi, (uint16_t)kVblank);
}

void put_frame_vblank(CartBuilder &cart, const std::vector<uint8_t> &body, uint8_t rep, int bank) {
  std::vector<uint8_t> code = vblank_opening(rep);
  code.insert(code.end(), body.begin(), body.end());
  put_vblank(cart, code, bank);
}

}  // namespace skeleton
