// The frame a synthetic game cartridge runs in, laid out as the game's own
// boot code lays it: the reset (at $80:8000, or elsewhere with a JML to it
// at $80:8000) switches to native mode with 16-bit registers and the stack
// at $01AF, clears the direct page and sets the data bank, runs the test's
// set-up and jumps to the idle loop at $80:80D4 where the frame bridge
// waits; the vertical-blank handler at $80:80E0 (the native NMI vector)
// saves the registers, sets the direct page to 0 and the data bank, runs
// the test's body and restores the registers.
//
//   put_reset(cart, {0xA9, 0x80, 0x00, 0x8D, 0x00, 0x42});  // set-up: LDA #$80; STA $4200
//   put_vblank(cart, {0x22, 0x7B, 0x95, 0x80});            // body: JSL $80:957B
//   put_frame_vblank(cart, {0x22, 0x00, 0xF1, 0x80});      // acknowledged, then JSL $80:F100
//
// Plain C++ (no test framework): any test or benchmark may use it.
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/cart_builder.h"

namespace skeleton {

constexpr uint32_t kReset = 0x808000;
constexpr uint32_t kIdleLoop = 0x8080D4;  // where the frame bridge finds the reset done
constexpr uint32_t kVblank = 0x8080E0;
// As the data bank: set neither the direct page nor the data bank.
constexpr int kKeepBank = -1;

// SEI; CLC; XCE; REP #$30; LDA #$01AF; TCS
std::vector<uint8_t> native_mode();
// LDA #0; TCD; PEA $bbbb; PLB; PLB (nothing for kKeepBank)
std::vector<uint8_t> page_and_bank(int bank);
// `body`, then SEP #$20; LDA #nmitimen; STA $4200; REP #$20; CLI: the
// vertical-blank interrupt (and with bit 0 the pad reading) on.
std::vector<uint8_t> then_interrupts_on(std::vector<uint8_t> body, uint8_t nmitimen = 0x80);
// `size` bytes from `source` to VRAM word `word` by DMA channel 0, entered
// with a 16-bit A (left 8-bit): LDA #word; STA $2116; LDA #$1801; STA $4300;
// LDA #source; STA $4302; LDA #size; STA $4305; SEP #$20; LDA #bank;
// STA $4304; LDA #$80; STA $2115; LDA #1; STA $420B.
std::vector<uint8_t> vram_dma(uint16_t word, uint32_t source, uint16_t size);
// REP #$30; PHA; PHX; PHY; PHD; PHB, then page_and_bank(bank)
std::vector<uint8_t> vblank_prologue(int bank);
// REP #$30; PLB; PLD; PLY; PLX; PLA; RTI
std::vector<uint8_t> vblank_epilogue();
// SEP #$20; LDA $4210 (the interrupt acknowledged), then REP #rep: the
// widths the rest of the handler starts in (kStay8: no REP, an 8-bit A).
constexpr uint8_t kStay8 = 0x00;
std::vector<uint8_t> vblank_opening(uint8_t rep = 0x30);

// The reset at `at`: native_mode(), page_and_bank(bank), `body`, then
// JML $80:80D4; the idle loop there (BRA *); at $80:8000 a JML to `at`
// when the reset stands elsewhere.
void put_reset(CartBuilder &cart, const std::vector<uint8_t> &body, int bank = 0x81, uint32_t at = kReset);
// The vertical-blank handler at $80:80E0 around `body`, and the native NMI
// vector pointing at it.
void put_vblank(CartBuilder &cart, const std::vector<uint8_t> &body, int bank = 0x81);
// The vertical-blank handler of a game frame: put_vblank with
// vblank_opening(rep) before `body`.
void put_frame_vblank(CartBuilder &cart, const std::vector<uint8_t> &body, uint8_t rep = 0x30, int bank = 0x81);

}  // namespace skeleton
