// The indexed screen-task handler (8-bit registers only): the key sound of
// the task's current index, then the jump through the step table of bank
// $A4 by the X that the key sound leaves. Step 0 marks its index and, once
// every index the set index requires is marked, counts the task's word up
// and yields the task, which goes on at $A4:BEB6 in the interpreter; step
// 1 takes a mark back or leaves the unmarked case to the interpreter; steps
// 6 and 7 step their counters down and up within the task's limit; the
// other steps are a lone RTL. The openings $A4:BF88 and $A4:BF8D run their
// first instruction and hand the rest to the interpreter.
#include "recomp/common/kit_extra.h"
#include "recomp/mode7/mode7.h"
#include "recomp/mode7/mode7_wram.h"
#include "recomp/script/script_wram.h"

using namespace mode7_wram;

namespace {

// A lone RTL at `entry`.
uint32_t step_rtl(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry, 6);
  RK_RTL((uint16_t)entry);
}

// LDA D+$22; ASL A; TAX: X = 2i.
void task_index(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_dp(cpu, kTaskIndex));
  rk_asl_a(cpu);
  rk_tax(cpu);
}

// $A4:BEAE: the RTL that step 0's early returns and the unmark share.
#define STEP_RTL_BEAE()      \
  RK_BLOCK(0x24BEAE, 6);     \
  RK_RTL(0xBEAE)

// $A4:BF8D and the mark test: the opening of steps 1, 6 and 7.
#define STEP_OPENING(site)                                    \
  RK_JSR_RET((site), kCallee_A4BF8D, 6);                      \
  RK_JSR_RET((uint16_t)((site) + 3), kCallee_A4BEFD, 2)

}  // namespace

// $A4:BE53: the key sound of index i, then its step (the step's RTL
// returns to this handler's caller).
RECOMP_ROUTINE(CODE_A4BE53_M1X1) {
  RK_ENTER(0x24BE53, 6);
  RK_JSR_RET(0xBE53, kCallee_A4BF88, 3 + 2 + 2 + 4 + 3 + 8);
  task_index(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kTaskKeySounds));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTaskKeySound));
  RK_JSL_RET(0xBE5F, kCallee_858151, 6);
  // JMP ($BE66,X): the step's address read from the program bank at each
  // call, by the X the key sound left.
  static const RkTarget kSteps[] = {kCallee_A4BE82, kCallee_A4BF08, kCallee_A4BF3F, kCallee_A4BF40,
                                    kCallee_A4BE80, kCallee_A4BF41, kCallee_A4BF57, kCallee_A4BF6E,
                                    kCallee_A4BF6F, kCallee_A4BE81};
  const uint16_t step = rk_rd16(cpu, rk_ea_long((uint32_t)cpu->pb << 16 | (uint16_t)(kTaskSteps + cpu->x)));
  RK_JMP_INDIRECT((uint32_t)cpu->pb << 16 | step, 0x24BE63, kSteps, 10);
}

// The steps that only return: 4 and 5, 10 to 12, 2, 3, 8 and 9.
// $A4:BE80 with 8-bit registers.
RECOMP_ROUTINE(bank_24_BE80_M1X1) { return step_rtl(cpu, __func__, 0x24BE80); }
// $A4:BE81: the indexed task's steps 10-12: return only.
RECOMP_ROUTINE(bank_24_BE81_M1X1) { return step_rtl(cpu, __func__, 0x24BE81); }
// $A4:BF3F: the indexed task's step 2: return only.
RECOMP_ROUTINE(bank_24_BF3F_M1X1) { return step_rtl(cpu, __func__, 0x24BF3F); }
// $A4:BF40: the indexed task's step 3: return only.
RECOMP_ROUTINE(bank_24_BF40_M1X1) { return step_rtl(cpu, __func__, 0x24BF40); }
// $A4:BF6E: the indexed task's step 8: return only.
RECOMP_ROUTINE(bank_24_BF6E_M1X1) { return step_rtl(cpu, __func__, 0x24BF6E); }
// $A4:BF6F: the indexed task's step 9: return only.
RECOMP_ROUTINE(bank_24_BF6F_M1X1) { return step_rtl(cpu, __func__, 0x24BF6F); }

// $A4:BE82 (step 0): an unmarked index marked, sound $3A, and when the
// marks hold every bit the set index requires, the task's word counted up
// and the task yielded with its resume point $A4:BEB6. The accumulator is
// 16-bit after the required-set test.
RECOMP_ROUTINE(bank_24_BE82_M1X1) {
  RK_ENTER(0x24BE82, 6);
  RK_JSR_RET(0xBE82, kCallee_A4BEFD, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    STEP_RTL_BEAE();
  }
  RK_BLOCK(0x24BE87, 6);
  RK_JSR_RET(0xBE87, kCallee_A4BEE7, 8);
  RK_JSL_RET(0xBE8A, kCallee_858063, 4 + 3 + 4 + 5 + 5 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTaskFlagA));
  rk_and_at(cpu, rk_ea_absx(cpu, kTaskRequired));
  rk_cmp_at(cpu, rk_ea_absx(cpu, kTaskRequired));
  rk_rep(cpu, 0x20);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    STEP_RTL_BEAE();
  }
  RK_BLOCK(0x24BEA0, 3);
  rk_branch_taken(cpu);  // BRA $BEAF
  RK_BLOCK(0x24BEAF, 8 + 8);
  rk_inc_at(cpu, rk_ea_dp(cpu, kTaskCount));
  RK_JSL_RET(0xBEB1, kCallee_8586A8, 6);
  RK_RTL(0xBEB5);
}

// $A4:BEE7: the bits of index i set in the flag byte $146A (Z: none was
// set before).
RECOMP_ROUTINE(bank_24_BEE7_M1X1) {
  RK_ENTER(0x24BEE7, 3 + 2 + 2 + 5 + 6 + 6);
  task_index(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kTaskIndexMasks));
  rk_tsb_at(cpu, rk_ea_abs(cpu, kTaskFlagA));
  RK_RTS(0xBEF1);
}

// $A4:BEFD: the mark test of index i (Z: not marked; N, V: bits 7 and 6 of
// its mask).
RECOMP_ROUTINE(bank_24_BEFD_M1X1) {
  RK_ENTER(0x24BEFD, 3 + 2 + 2 + 4 + 5 + 6);
  task_index(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTaskFlagA));
  rk_bit_at(cpu, rk_ea_absx(cpu, kTaskIndexMasks));
  RK_RTS(0xBF07);
}

// $A4:BF08 (step 1): a marked index's bits cleared in $149C and $146A;
// an unmarked one tests bit 0 of its key-choice byte, and the interpreter
// goes on at $A4:BF1A.
RECOMP_ROUTINE(bank_24_BF08_M1X1) {
  RK_ENTER(0x24BF08, 6);
  STEP_OPENING(0xBF08);
  if (!cpu->flag_z) {
    RK_BLOCK(0x24BF10, 3);
    // JMP $BEA2: the unmark that step 0 jumps over.
    RK_BLOCK(0x24BEA2, 5 + 6 + 5 + 6);
    rk_lda_at(cpu, rk_ea_absx(cpu, kTaskIndexMasks));
    rk_trb_at(cpu, rk_ea_abs(cpu, kTaskFlagB));
    rk_lda_at(cpu, rk_ea_absx(cpu, kTaskIndexMasks));
    rk_trb_at(cpu, rk_ea_abs(cpu, kTaskFlagA));
    STEP_RTL_BEAE();
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24BF13, 4 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kTaskKeyChoice));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTaskKeyChoices));
  rk_bit_imm(cpu, 0x0001);
  RK_HAND_OVER(0xA4BF1A);
}

// $A4:BF41 (step 6): an unmarked index's counter down with sound $39, from
// 0 to the limit less 1.
RECOMP_ROUTINE(bank_24_BF41_M1X1) {
  RK_ENTER(0x24BF41, 6);
  STEP_OPENING(0xBF41);
  if (cpu->flag_z) {
    RK_BLOCK(0x24BF49, 8);
    RK_JSL_RET(0xBF49, kCallee_85804B, 8 + 2);
    rk_dec_at(cpu, rk_ea_dpx(cpu, kTaskCounters));
    if (cpu->flag_n) {
      RK_BLOCK(0x24BF51, 3 + 2 + 4);
      rk_lda_at(cpu, rk_ea_dp(cpu, kTaskLimit));
      rk_dec_a(cpu);
      rk_sta_at(cpu, rk_ea_dpx(cpu, kTaskCounters));
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24BF56, 6);
  RK_RTL(0xBF56);
}

// $A4:BF57 (step 7): an unmarked index's counter up with sound $39, the
// limit wrapping to 0.
RECOMP_ROUTINE(bank_24_BF57_M1X1) {
  RK_ENTER(0x24BF57, 6);
  STEP_OPENING(0xBF57);
  if (cpu->flag_z) {
    RK_BLOCK(0x24BF5F, 8);
    RK_JSL_RET(0xBF5F, kCallee_85804B, 8 + 4 + 3 + 2);
    rk_inc_at(cpu, rk_ea_dpx(cpu, kTaskCounters));
    rk_lda_at(cpu, rk_ea_dpx(cpu, kTaskCounters));
    rk_cmp_at(cpu, rk_ea_dp(cpu, kTaskLimit));
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x24BF6B, 4);
      rk_stz_at(cpu, rk_ea_dpx(cpu, kTaskCounters));
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24BF6D, 6);
  RK_RTL(0xBF6D);
}

// $A4:BF88 / $A4:BF8D: LDA #$08 / LDA #$00, then the interpreter.
RECOMP_ROUTINE(bank_24_BF88_M1X1) {
  RK_ENTER(0x24BF88, 2);
  rk_lda(cpu, 0x0008);
  RK_HAND_OVER(0xA4BF8A);
}
RECOMP_ROUTINE(bank_24_BF8D_M1X1) {
  RK_ENTER(0x24BF8D, 2);
  rk_lda(cpu, 0x0000);
  RK_HAND_OVER(0xA4BF8F);
}
