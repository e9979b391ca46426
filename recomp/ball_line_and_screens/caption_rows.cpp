// The caption rows between the pause menu and the scene screen: short rows
// of tile words queued for VRAM. The game runs them with 16-bit registers in
// the interpreter; these are their 8-bit copies, which read the 16-bit
// bytes as other instructions. A row's copy runs up to the high byte of its
// first tile word: the priority and flip bits there are the cartridge's and
// choose the instruction that byte reads as, so the interpreter goes on
// from it.
#include "recomp/ball_line_and_screens/pause_scene_wram.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

using namespace pause_scene;

namespace {

// A row's 8-bit copy: LDY #$58xx reads as LDY and CLI, the row entry opens,
// LDA takes the first tile's low byte; the tile word's high byte follows.
// Every row routine starts so.
uint32_t row_start(CpuState *cpu, const char *name, uint32_t entry, uint8_t vram, uint8_t tile) {
  RK_ENTER_AS(name, entry & 0x7FFFFF, 2 + 2 + 8);
  rk_ldy(cpu, vram);
  rk_cli(cpu);
  RK_JSL_RET_WIDTHS((uint16_t)(entry + 3), kCallee_808DE8, 1, 1, 2);
  rk_lda(cpu, tile);
  RK_HAND_OVER(entry + 9);
}

}  // namespace

// A caption entry with 8-bit registers: LDA #$01 as far as its bytes are known.
// $A4:A7AA with 8-bit registers.
RECOMP_ROUTINE(CODE_A4A7AA_M1X1) {
  RK_ENTER(0x24A7AA, 2);
  rk_lda(cpu, kCaptionA);
  RK_HAND_OVER(0xA4A7AC);
}

// The other caption entry with 8-bit registers: LDA #$A6.
// $A4:A7B1 with 8-bit registers.
RECOMP_ROUTINE(CODE_A4A7B1_M1X1) {
  RK_ENTER(0x24A7B1, 2);
  rk_lda(cpu, kCaptionB);
  RK_HAND_OVER(0xA4A7B3);
}

// The caption row at $5851 with 8-bit registers: the blank flag's byte
// cleared, then the row's start up to the high byte of tile $1C0's word.
// $A4:A7D5 with 8-bit registers.
RECOMP_ROUTINE(CODE_A4A7D5_M1X1) {
  RK_ENTER(0x24A7D5, 3 + 2 + 2 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpBlankTexts));
  rk_ldy(cpu, kCaptionRowVram);
  rk_cli(cpu);
  RK_JSL_RET_WIDTHS(0xA7DA, kCallee_808DE8, 1, 1, 2);
  rk_lda(cpu, kCaptionRowTile);
  RK_HAND_OVER(0xA4A7E0);
}

// The three caption rows with 8-bit registers: the blank flag's byte
// cleared, each row routine's 8-bit copy called in turn.
// $A4:A807 with 8-bit registers.
RECOMP_ROUTINE(CODE_A4A807_M1X1) {
  RK_ENTER(0x24A807, 3 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpBlankTexts));
  RK_JSL_RET(0xA809, kCallee_A4A816, 8);
  RK_JSL_RET(0xA80D, kCallee_A4A850, 8);
  RK_JSL_RET(0xA811, kCallee_A4A885, 6);
  RK_RTL(0xA815);
}

// The rows at $582F and $584E with 8-bit registers.
// $A4:A816 with 8-bit registers.
RECOMP_ROUTINE(CODE_A4A816_M1X1) {
  return row_start(cpu, __func__, 0xA4A816, kRowsTopVram, kRowsTopTile);
}

// The row at $5871 with 8-bit registers.
// $A4:A850 with 8-bit registers.
RECOMP_ROUTINE(CODE_A4A850_M1X1) {
  return row_start(cpu, __func__, 0xA4A850, kRowsMidVram, kRowsMidTile);
}

// The row at $5853 with 8-bit registers.
// $A4:A885 with 8-bit registers.
RECOMP_ROUTINE(CODE_A4A885_M1X1) {
  return row_start(cpu, __func__, 0xA4A885, kRowsEndVram, kRowsEndTile);
}
