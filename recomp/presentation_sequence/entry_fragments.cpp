// Entry points of the competition screens' task code outside the option
// menu, with 8-bit registers: tests of the competition word, the record
// page's set-up, the step subtracted from the BG3 scroll word and two
// compares of task counters. The game enters these bytes with 16-bit
// registers, so the interpreter runs them there; each 8-bit variant runs
// its bytes until the interpreter goes on.
#include "recomp/common/kit_extra.h"
#include "recomp/modes/modes_wram.h"  // kBg3V ($13F0)
#include "recomp/presentation_sequence/competition_screens.h"
#include "recomp/presentation_sequence/presentation_sequence_wram.h"
#include "recomp/script/script_wram.h"  // kCompKind ($1648)
#include "runtime/core/kit.h"

using namespace competition_screens;
using namespace presentation_sequence_wram;

// $0B:BF46: the task's pick from $7E:E322, its row cleared, the competition
// word's bit 5 tested; the interpreter goes on.
RECOMP_ROUTINE(CODE_8BBF46_M1X1) {
  RK_ENTER(0x0BBF46, 3 + 5 + 3 + 4 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kTaskRow));
  rk_lda_at(cpu, rk_ea_long(0x7E0000 | kCompPickByte));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTaskPick));
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_bit_imm(cpu, 0x20);
  RK_HAND_OVER(0x8BBF53);
}

// $0B:C01D: the competition word's bit 6 tested; the interpreter goes on.
RECOMP_ROUTINE(CODE_8BC01D_M1X1) {
  RK_ENTER(0x0BC01D, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_bit_imm(cpu, 0x40);
  RK_HAND_OVER(0x8BC022);
}

// $0B:C042: the competition word loaded and the 16-bit bit-10 test's bytes
// read at 8 bits (BIT #$00, TSB $D0, AND ($AF,X), AND #$FF); the
// interpreter goes on where they end.
RECOMP_ROUTINE(CODE_8BC042_M1X1) {
  RK_ENTER(0x0BC042, 4 + 2 + 5 + 6 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_bit_imm(cpu, 0x00);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kFragTsb));
  rk_and_at(cpu, rk_ea_dpxind(cpu, kFragAndPointer));
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x8BC04D);
}

// $0B:C07A: the task's step less direct page $60, compared with the byte
// at [$A8],Y; X := $AD; the interpreter goes on.
RECOMP_ROUTINE(CODE_8BC07A_M1X1) {
  RK_ENTER(0x0BC07A, 2 + 3 + 3 + 6 + 2);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTaskStep));
  rk_sbc_at(cpu, rk_ea_dp(cpu, kFragSubtrahend));
  rk_cmp_at(cpu, rk_ea_dpindly(cpu, kFragLongPointer));
  rk_ldx(cpu, 0xAD);
  RK_HAND_OVER(0x8BC083);
}

// $0B:C08C: Y := 2; the interpreter goes on.
RECOMP_ROUTINE(CODE_8BC08C_M1X1) {
  RK_ENTER(0x0BC08C, 2);
  rk_ldy(cpu, 0x02);
  RK_HAND_OVER(0x8BC08E);
}

// $0B:C142: the record page's set-up, its first bytes read at 8 bits
// (PHD; LDA #$00; TSB $AD5B; LSR $15 and a branch on it): A := 1 and the
// interpreter goes on, or $34 := 0, the record's byte entry $98:F8E3 for
// X = $1544, and the interpreter goes on after PHD; LDA #$00.
RECOMP_ROUTINE(CODE_8BC142_M1X1) {
  RK_ENTER(0x0BC142, 4 + 2 + 6 + 5 + 2);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  rk_tsb_at(cpu, rk_ea_abs(cpu, kFragTsbAbs));
  rk_lsr_at(cpu, rk_ea_dp(cpu, kFragShift));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BC14C, 2);
    rk_lda(cpu, 0x01);
    RK_HAND_OVER(0x8BC14E);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BC14F, 3 + 2 + 3 + 3 + 4 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kFragPageFlag));
  rk_lda(cpu, 0x00);
  rk_php(cpu);
  rk_stz_at(cpu, rk_ea_dp(cpu, kFragCleared));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kCompRecordIndex));
  RK_JSL_RET_WIDTHS(0xC159, kCallee_98F8E3, 1, 1, 4 + 2);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x8BC160);
}

// $0B:C241: the screen flag cleared, the competition word's bit 5 taken;
// the interpreter goes on.
RECOMP_ROUTINE(CODE_8BC241_M1X1) {
  RK_ENTER(0x0BC241, 4 + 4 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kCompScreenFlag));
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_and_imm(cpu, 0x20);
  RK_HAND_OVER(0x8BC249);
}

// $0B:C6CE: the two-band line table's build; its 8-bit decode is left open
// (it would write the table into low WRAM): the interpreter runs it.
RECOMP_ROUTINE(CODE_8BC6CE_M1X1) { RK_ENTER_HAND_OVER(0x8BC6CE); }

// $0B:C74D: the task's step subtracted from the BG3 scroll word.
RECOMP_ROUTINE(CODE_8BC74D_M1X1) {
  RK_ENTER(0x0BC74D, 4 + 2 + 3 + 4 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBg3V));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kTaskStep));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg3V));
  RK_RTL(0xC756);
}

// $0B:C757: the task's pass count compared with 2; the interpreter goes on.
RECOMP_ROUTINE(CODE_8BC757_M1X1) {
  RK_ENTER(0x0BC757, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTaskPasses));
  rk_cmp_m(cpu, cpu->a, 0x02);
  RK_HAND_OVER(0x8BC75B);
}

// $0B:C76E: the task's row compared with $DE; the interpreter goes on.
RECOMP_ROUTINE(CODE_8BC76E_M1X1) {
  RK_ENTER(0x0BC76E, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTaskRow));
  rk_cmp_m(cpu, cpu->a, 0xDE);
  RK_HAND_OVER(0x8BC772);
}
