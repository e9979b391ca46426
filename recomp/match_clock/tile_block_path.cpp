// Tile-block paths: short timed scripts, started when the camera stands at
// either end of the pitch, that rewrite 4x4 rectangles of a background
// tilemap step by step (one VRAM queue entry per row) and may start a
// vertical-blank task with each step. While a step is carried out the
// sprite-upload hold keeps the sprite tile streaming out of the queue.
#include "recomp/common/kit_extra.h"
#include "recomp/match_clock/clock_tiles.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/scene/scene_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/services/services_wram.h"

using namespace clock_tiles;

namespace {

// LDA $0000,Y / STA $7E:dest,X for four words: one row of a block from the
// data bank ($7F) into the queue's data area at X.
void copy_block_row(CpuState *cpu, uint16_t dest) {
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_sta_at(cpu, rk_ea_longx(cpu, kQueueDataBank | dest));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
  rk_sta_at(cpu, rk_ea_longx(cpu, kQueueDataBank | (uint16_t)(dest + 2)));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0004));
  rk_sta_at(cpu, rk_ea_longx(cpu, kQueueDataBank | (uint16_t)(dest + 4)));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0006));
  rk_sta_at(cpu, rk_ea_longx(cpu, kQueueDataBank | (uint16_t)(dest + 6)));
}

// LDA dp; CLC; ADC #n; STA dp.
void add_to_dp(CpuState *cpu, uint8_t cell, uint16_t n) {
  rk_lda_at(cpu, rk_ea_dp(cpu, cell));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, n));
  rk_sta_at(cpu, rk_ea_dp(cpu, cell));
}

// TYA (or TXA); CLC; ADC #n; STA dp: the register that walked a row, n
// further.
void add_index_to_dp(CpuState *cpu, bool from_y, uint8_t cell, uint16_t n) {
  if (from_y) rk_tya(cpu);
  else rk_txa(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, n));
  rk_sta_at(cpu, rk_ea_dp(cpu, cell));
}

// PHB; PEA $7F7F; PLB; PLB: the blocks' words are read from bank $7F.
void data_bank_to_tiles(CpuState *cpu) {
  rk_phb(cpu);
  rk_push16(cpu, kTileBanks);
  rk_plb(cpu);
  rk_plb(cpu);
}

// $A4:9B1F body. With 8-bit registers the hold and the wait are bytes, and
// the interpreter goes on at the $00 of LDA #$0004 or of CMP #$0002.
uint32_t path_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249B1F, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSpriteUploadHold));
  if (cpu->flag_z) {
    RK_BLOCK(0x249B24, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPathWait));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);  // no path running
      goto done;
    }
    RK_BLOCK(0x249B29, 8 + 2);
    rk_dec_at(cpu, rk_ea_abs(cpu, kPathWait));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto done;
    }
    RK_BLOCK(0x249B2E, 3 + 5);
    rk_lda(cpu, kHoldSteps);  // the wait is over: the next step follows
    if (cpu->flag_m) RK_HAND_OVER(0xA49B30);
    rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteUploadHold));
    goto done;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x249B35, 8 + 5 + 3 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kSpriteUploadHold));
  rk_lda_at(cpu, rk_ea_abs(cpu, kSpriteUploadHold));
  rk_cmp_m(cpu, cpu->a, kHoldCarryOut);
  if (cpu->flag_m) RK_HAND_OVER(0xA49B3D);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  // The step is carried out.
  RK_BLOCK(0x249B40, 5 + 6 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPathStepPointer));
  rk_lda_at(cpu, rk_ea_longx(cpu, kPathBank | kStepTask));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // the path has ended
    goto done;
  }
  RK_BLOCK(0x249B49, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kNoTask);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x249B4E, 2 + 8);
    rk_tay(cpu);
    RK_JSL_RET_WIDTHS(0x9B4F, kCallee_A4B794, 0, 0, 2 + 2);
    rk_tax(cpu);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);  // all task slots busy: the step is dropped
      goto done;
    }
  }
  RK_BLOCK(0x249B56, 5 + 6 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPathStepPointer));
  rk_lda_at(cpu, rk_ea_longx(cpu, kPathBank | kStepBlocks));
  rk_tax(cpu);
  for (;;) {
    RK_BLOCK(0x249B5E, 6);
    RK_JSR_RET(0x9B5E, kCallee_A49B7A, 6 + 2);
    rk_lda_at(cpu, rk_ea_longx(cpu, kPathBank));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x249B67, 5 + 6 + 5 + 2 + 2 + 3 + 5);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPathStepPointer));
  rk_lda_at(cpu, rk_ea_longx(cpu, kPathBank | kStepWait));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPathWait));
  rk_txa(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kStepSize));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPathStepPointer));
  RK_RTL(0x9B79);
done:
  RK_BLOCK(0x249B34, 6);
  RK_RTL(0x9B34);
}

}  // namespace

// $A4:9AF2, A = path index: at the left end of the pitch (camera x below
// $0200) the path of that index starts, at the right end (from $0700) the
// one right-end path; nothing starts while a path waits between steps.
RECOMP_ROUTINE(CODE_A49AF2_M0X0) {
  RK_ENTER(0x249AF2, 5 + 2 + 2 + 5 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPathIndex));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPathWait));
  if (!cpu->flag_z) {
    RK_BLOCK(0x249AFC, 6);
    RK_RTL(0x9AFC);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x249AFD, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long(ws_long(kWsScrollX)));
  rk_cmp_m(cpu, cpu->a, kPathLeftEnd);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x249B0C, 6 + 3);
    rk_lda_at(cpu, rk_ea_longx(cpu, kLeftPathStarts));
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x249B06, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kPathRightEnd);
    if (!cpu->flag_c) {
      RK_BLOCK(0x249B0B, 6);
      RK_RTL(0x9B0B);  // the camera is off both ends
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x249B12, 3);
    rk_lda(cpu, kRightPathStart);
  }
  RK_BLOCK(0x249B15, 5 + 3 + 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPathStepPointer));
  rk_lda(cpu, kHoldSteps);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSpriteUploadHold));
  RK_RTL(0x9B1E);
}
// With 8-bit registers the whole path start runs in the interpreter.
// $A4:9AF2 with 8-bit registers.
RECOMP_ROUTINE(CODE_A49AF2_M1X1) { RK_ENTER_HAND_OVER(0xA49AF2); }

// $A4:9B1F, once per play frame: counts the hold down (the step is carried
// out when it reaches 2: its task started, its blocks queued, its wait
// taken), or counts the wait down and re-arms the hold when it runs out.
RECOMP_ROUTINE(CODE_A49B1F_M0X0) { return path_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49B1F_M1X1) { return path_step(cpu, __func__); }

// $A4:9B7A, X = a tile-block record in bank $8B: queues it alone, or with
// the next record as one 8-wide block when the next one's VRAM address (for
// the base layout) lies 4 words to its right; returns X past what it queued.
RECOMP_ROUTINE(bank_24_9B7A_M0X0) {
  RK_ENTER(0x249B7A, 4 + 4 + 2 + 4 + 2 + 5 + 2 + 6 + 2 + 2 + 6 + 3 + 2);
  rk_phx(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kBaseLayout));
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLayoutOffset));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_sr(cpu, 1));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kPathBank));
  rk_tay(cpu);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, kPathBank | kBlockSize))));
  rk_cmp_m(cpu, cpu->a, kPairGap);
  if (!cpu->flag_z) {
    RK_BLOCK(0x249B93, 5 + 4 + 6 + 6);
    rk_plx(cpu);
    rk_phx(cpu);
    rk_lda_at(cpu, rk_ea_longx(cpu, kPathBank | kBlockSource));
    RK_JSR_RET(0x9B99, kCallee_A49C32, 5 + 2 + 3 + 2 + 6);
    rk_pla(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kBlockSize));
    rk_tax(cpu);
    RK_RTS(0x9BA2);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x249BA3, 4 + 5 + 4 + 6 + 4 + 6 + 4 + 3 + 4 + 3 + 5 + 4 + 4);
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpRowVram));
  rk_plx(cpu);
  rk_phx(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kPathBank | kBlockSource));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRowSource));
  rk_lda_at(cpu, rk_ea_longx(cpu, kPathBank | kBlockNextSource));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRowSource2));
  rk_lda(cpu, kBlockRows);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRowsLeft));
  data_bank_to_tiles(cpu);
  for (;;) {
    RK_BLOCK(0x249BBE, 4 + 8);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDpRowVram));
    RK_JSL_RET(0x9BC0, kCallee_808DE8, 4 + 4 + 8 * 11 + 4 + 7 * 3 + 8);
    rk_ldx_at(cpu, rk_ea_dp(cpu, (uint8_t)kVramQueueData));
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDpRowSource));
    copy_block_row(cpu, 0);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDpRowSource2));
    copy_block_row(cpu, kBlockRowBytes);
    add_to_dp(cpu, kDpRowSource, kBlockRowBytes);
    add_index_to_dp(cpu, true, kDpRowSource2, kBlockRowBytes);
    add_index_to_dp(cpu, false, (uint8_t)kVramQueueData, kPairRowBytes);
    RK_JSL_RET(0x9C18, kCallee_808E22, 7 + 2);
    rk_dec_at(cpu, rk_ea_dp(cpu, kDpRowsLeft));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x249C20, 4 + 2 + 3 + 4 + 3);
    add_to_dp(cpu, kDpRowVram, kTilemapRowWords);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x249C2A, 4 + 5 + 2 + 3 + 2 + 6);
  rk_plb(cpu);
  rk_pla(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 2 * kBlockSize));
  rk_tax(cpu);
  RK_RTS(0x9C31);
}

// $A4:9C32, Y = VRAM word address, A = the block's words in bank $7F: four
// queue entries of one block row each, 32 tilemap words apart.
RECOMP_ROUTINE(bank_24_9C32_M0X0) {
  RK_ENTER(0x249C32, 4 + 4 + 3 + 4 + 3 + 5 + 4 + 4);
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpRowVram));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRowSource));
  rk_lda(cpu, kBlockRows);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRowsLeft));
  data_bank_to_tiles(cpu);
  for (;;) {
    RK_BLOCK(0x249C41, 4 + 8);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDpRowVram));
    RK_JSL_RET(0x9C43, kCallee_808DE8, 4 + 4 + 11 * 4 + 7 + 8);
    rk_ldx_at(cpu, rk_ea_dp(cpu, (uint8_t)kVramQueueData));
    rk_ldy_at(cpu, rk_ea_dp(cpu, kDpRowSource));
    copy_block_row(cpu, 0);
    add_index_to_dp(cpu, false, (uint8_t)kVramQueueData, kBlockRowBytes);
    RK_JSL_RET(0x9C6E, kCallee_808E22, 7 + 2);
    rk_dec_at(cpu, rk_ea_dp(cpu, kDpRowsLeft));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x249C76, 7 + 9 + 3);
    add_index_to_dp(cpu, true, kDpRowSource, kBlockRowBytes);
    add_to_dp(cpu, kDpRowVram, kTilemapRowWords);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x249C87, 4 + 6);
  rk_plb(cpu);
  RK_RTS(0x9C88);
}
