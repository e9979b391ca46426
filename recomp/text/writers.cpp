// Tile writers: the single-tile writer that puts one tile word (priority
// set) into the BG3 work map at a row/column position word and queues it
// for VRAM, the entries that share its code, the empty routines and the
// long-call wrappers.
#include "recomp/common/kit_extra.h"
#include "recomp/common/linked_callee.h"
#include "recomp/text/text_draw.h"
#include "recomp/text/text_draw_steps.h"
#include "recomp/text/text_draw_wram.h"

namespace {

// The queue services as the writer links them.
constexpr RkCallee kOpenEntry = rk_linked(kCallee_808DE8, true, true, false, true);
constexpr RkCallee kCloseEntry = rk_linked(kCallee_808E22, true, true, false, true);

}  // namespace

// $85:96D5: one tile word at a row/column position. With 8-bit index
// registers Y holds only the column, so the tile lands in row 0 and X reads
// one byte of the offset.
RECOMP_ROUTINE(CODE_8596D5_M0X1) {
  RK_ENTER(0x0596D5, 5 + 5 + 3 + 3 + 5 + 2 + 3 + 3 + 12 + 4 + 2 + 3 + 2 + 2 + 2 + 2 + 5 + 5 + 2 + 2 + 5 + 2 + 5 + 3 +
                         4 + 6 + 5 + 3 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchTile));
  rk_lda_at(cpu, rk_ea_abs(cpu, kShadowBg3sc));
  rk_and_imm(cpu, 0x00FC);
  rk_xba(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchVramBase));
  // $85:96E2: the row offset, o = row x $40 + 2c - 2.
  rk_text_position_offset(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchOffset));
  rk_lsr_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kScratchVramBase));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScratchTile));
  rk_ora_imm(cpu, kPriorityBit);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kScratchOffset));
  rk_sta_at(cpu, rk_ea_longx(cpu, kTilemapBuffer));
  rk_lda_at(cpu, rk_ea_abs(cpu, kScreenFlags));
  rk_bit_imm(cpu, kScreenFlagNoUpload);
  if (cpu->flag_z) {
    RK_BLOCK(0x059716, 4 + 3 + 2 + 8);
    rk_phd(cpu);
    rk_lda(cpu, 0x0000);
    rk_tcd(cpu);
    RK_JSL_RET(0x971B, kOpenEntry, 4 + 3 + 8);
    rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kScratchTile));
    rk_ora_imm(cpu, kPriorityBit);
    RK_JSL_RET(0x9724, kCallee_808E17, 8);
    RK_JSL_RET(0x9728, kCloseEntry, 5);
    rk_pld(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05972D, 5 + 6);
  rk_pla(cpu);
  RK_RTL(0x972E);
}

// $85:96D5 with 8-bit registers: the tile word kept, the BG3SC shadow
// masked, then the interpreter at the mask's high byte.
RECOMP_ROUTINE(CODE_8596D5_M1X1) {
  RK_ENTER(0x0596D5, 4 + 4 + 2 + 8);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchTile));
  rk_lda_at(cpu, rk_ea_abs(cpu, kShadowBg3sc));
  rk_and_imm(cpu, 0xFC);
  RK_HAND_OVER(0x8596DD);
}

// $85:96D0 with 8-bit registers: a tile with the VRAM base of an earlier
// call; the row step's mask, then the interpreter.
RECOMP_ROUTINE(CODE_8596D0_M1X1) {
  RK_ENTER(0x0596D0, 4 + 3);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchTile));
  rk_branch_taken(cpu);  // BRA $96E2
  RK_BLOCK(0x0596E2, 2 + 3 + 2 + 8);
  rk_tya(cpu);
  rk_xba(cpu);
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x8596E6);
}

// $85:972F with 8-bit registers: the tile word kept, the row byte masked.
RECOMP_ROUTINE(CODE_85972F_M1X1) {
  RK_ENTER(0x05972F, 4 + 2 + 3 + 2 + 8);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratchTile));
  rk_tya(cpu);
  rk_xba(cpu);
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x859736);
}

// $85:98F5, $85:98F6, $85:98F7: empty routines, a single RTL each.
RECOMP_ROUTINE(CODE_8598F5_M1X1) {
  RK_ENTER(0x0598F5, 6);
  RK_RTL(0x98F5);
}
RECOMP_ROUTINE(CODE_8598F6_M1X1) {
  RK_ENTER(0x0598F6, 6);
  RK_RTL(0x98F6);
}
RECOMP_ROUTINE(CODE_8598F7_M0X0) {
  RK_ENTER(0x0598F7, 6);
  RK_RTL(0x98F7);
}
RECOMP_ROUTINE(CODE_8598F7_M1X1) {
  RK_ENTER(0x0598F7, 6);
  RK_RTL(0x98F7);
}
