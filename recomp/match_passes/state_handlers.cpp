// The object state handlers at $83:D774 with 8-bit registers, the only
// widths they run natively with: the dispatcher (the byte +$5B shifted, the
// state +$32 through the table $83:D77F) and its handlers, each as far as
// its 8-bit code reads alike; the rest of each is the cartridge's code in
// the interpreter.
#include "recomp/common/kit_extra.h"
#include "recomp/match_passes/match_passes_wram_b.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "runtime/core/kit.h"

namespace {

// Fields of the record in D (bytes).
constexpr uint8_t kObjX = 0x08, kObjY = 0x0C, kObjStep = 0x1A, kObjState = 0x32, kObjFlag36 = 0x36;
constexpr uint8_t kObjWork4C = 0x4C, kObjShift5B = 0x5B, kObjMaskD8 = 0xD8;

// Absolute operands (through the data bank).
constexpr uint16_t kPageAt2A = 0x002A, kPageAt0C = 0x000C, kPageAt10 = 0x0010;
constexpr uint16_t kStepBytesB047 = 0xB047, kStepBytesB051 = 0xB051, kStepBytesB05D = 0xB05D;
constexpr uint16_t kSubtrahend63A0 = 0x63A0, kSubtrahend9022 = 0x9022;

}  // namespace

// $83:D914, the tail of state 6 that state 4 also takes: the step's byte
// of $B05D to $0010 + the page in $00C6.
#define OBJ_STEP_TAIL_RTL()                                        \
  RK_BLOCK(0x03D914, 3 + 4 + 5 + 5 + 6);                           \
  rk_ldy_at(cpu, rk_ea_dp(cpu, kObjStep));                         \
  rk_ldx_at(cpu, rk_ea_abs(cpu, kFouledPlayer));                   \
  rk_lda_at(cpu, rk_ea_absy(cpu, kStepBytesB05D));                 \
  rk_sta_at(cpu, rk_ea_absx(cpu, kPageAt10));                      \
  RK_RTL(0x03D91F)

// The step's bytes of $B051 and $B047 to $07A0 and $08A0.
#define OBJ_STEP_BYTES()                                           \
  rk_ldy_at(cpu, rk_ea_dp(cpu, kObjStep));                         \
  rk_lda_at(cpu, rk_ea_absy(cpu, kStepBytesB051));                 \
  rk_sta_at(cpu, rk_ea_abs(cpu, kSecondObjectByte2));              \
  rk_lda_at(cpu, rk_ea_absy(cpu, kStepBytesB047));                 \
  rk_sta_at(cpu, rk_ea_abs(cpu, kChangeObjectWord1))

// $83:D774: the state dispatcher of the record in D.
RECOMP_ROUTINE(CODE_83D774_M1X1) {
  RK_ENTER(0x03D774, 2 + 5 + 3 + 2 + 2 + 6);
  rk_lda(cpu, 0xA0);
  rk_asl_at(cpu, rk_ea_dp(cpu, kObjShift5B));
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjState));
  rk_asl_a(cpu);
  rk_tax(cpu);
  // JMP ($D77F,X): the handler word is read at each dispatch; a state of 8
  // or more takes the bytes after the table.
  static const RkTarget kHandlers[] = {kCallee_83D78F, kCallee_83D82C, kCallee_83D881, kCallee_83D8A8,
                                       kCallee_83D8A9, kCallee_83D8E6, kCallee_83D910};
  const uint16_t handler = rk_rd16(cpu, rk_ea_long(0x830000u | (uint16_t)(0xD77F + cpu->x)));
  RK_JMP_INDIRECT(0x830000u | handler, 0x03D77C, kHandlers, 7);
}

// $83:D78F: state 0, as far as LDX #$30.
RECOMP_ROUTINE(bank_03_D78F_M1X1) {
  RK_ENTER(0x03D78F, 4 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kFouledPlayer));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageAt2A));
  rk_ldx(cpu, 0x30);
  RK_HAND_OVER(0x83D797);
}

// $83:D82C: state 1, one step up and left, as far as SBC #$10.
RECOMP_ROUTINE(bank_03_D82C_M1X1) {
  RK_ENTER(0x03D82C, 5 + 5 + 6);
  rk_dec_at(cpu, rk_ea_dp(cpu, kObjX));
  rk_dec_at(cpu, rk_ea_dp(cpu, kObjY));
  RK_JSR_RET_WIDTHS(0xD830, kCallee_83D854, 1, 1, 4 + 5 + 2 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kFouledPlayer));
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageAt0C));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x10));
  RK_HAND_OVER(0x83D83C);
}

// $83:D854: x + 15, as far as the ADC.
RECOMP_ROUTINE(bank_03_D854_M1X1) {
  RK_ENTER(0x03D854, 3 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjX));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0F));
  RK_HAND_OVER(0x83D859);
}

// $83:D881: state 2, the frame timer and the step's bytes, as far as the
// step's compare with 6.
RECOMP_ROUTINE(CODE_83D881_M1X1) {
  RK_ENTER(0x03D881, 8);
  RK_JSL_RET_WIDTHS(0xD881, kCallee_84E8A0, 1, 1, 3 + 4 + 4 + 4 + 4 + 2);
  OBJ_STEP_BYTES();
  rk_cmp_x(cpu, cpu->y, 0x06);
  RK_HAND_OVER(0x83D895);
}

// $83:D8A8: states 3 and 7 change nothing.
RECOMP_ROUTINE(bank_03_D8A8_M1X1) {
  RK_ENTER(0x03D8A8, 6);
  RK_RTL(0x03D8A8);
}

// $83:D8A9: state 4. While the frame timer runs (zero flag clear) the
// step's bytes, then state 6's tail when +$36 is set; at a new frame the
// state moves on and the bytes run on into state 5.
RECOMP_ROUTINE(bank_03_D8A9_M1X1) {
  RK_ENTER(0x03D8A9, 8);
  RK_JSL_RET_WIDTHS(0xD8A9, kCallee_84E8A0, 1, 1, 2);
  if (!cpu->flag_z) {
    RK_BLOCK(0x03D8AF, 3 + 4 + 4 + 4 + 4 + 3 + 2);
    OBJ_STEP_BYTES();
    rk_lda_at(cpu, rk_ea_dp(cpu, kObjFlag36));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      OBJ_STEP_TAIL_RTL();
    }
    RK_BLOCK(0x03D8C1, 2);
    rk_cmp_x(cpu, cpu->y, 0x08);
    RK_HAND_OVER(0x83D8C3);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x03D8D7, 5 + 2 + 4 + 4 + 2 + 3 + 3);
  rk_inc_at(cpu, rk_ea_dp(cpu, kObjState));
  rk_lda(cpu, 0x5D);
  rk_sbc_at(cpu, rk_ea_abs(cpu, kSubtrahend63A0));
  rk_sbc_at(cpu, rk_ea_abs(cpu, kSubtrahend9022));
  rk_inx(cpu);
  rk_sty_at(cpu, rk_ea_dp(cpu, kObjWork4C));
  rk_set_am(cpu, rk_eor8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, rk_ea_dp(cpu, kObjMaskD8))));
  RK_JMP_CALLEE(kCallee_83D8E6, 0x83D8E6);
}

// $83:D8E6: state 5, one step up and left and x + 15, as far as the ADC #$08.
RECOMP_ROUTINE(bank_03_D8E6_M1X1) {
  RK_ENTER(0x03D8E6, 5 + 5 + 6);
  rk_dec_at(cpu, rk_ea_dp(cpu, kObjX));
  rk_dec_at(cpu, rk_ea_dp(cpu, kObjY));
  RK_JSR_RET_WIDTHS(0xD8EA, kCallee_83D854, 1, 1, 4 + 3 + 2 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kFouledPlayer));
  rk_lda_at(cpu, rk_ea_dp(cpu, kObjX));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x08));
  RK_HAND_OVER(0x83D8F5);
}

// $83:D910: state 6, state 2 then the step's byte of $B05D.
RECOMP_ROUTINE(bank_03_D910_M1X1) {
  RK_ENTER(0x03D910, 8);
  RK_JSL(0xD910, kCallee_83D881);
  RK_WIDTH_GUARD(1, 1, 0x83D914);
  OBJ_STEP_TAIL_RTL();
}
