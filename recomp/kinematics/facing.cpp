// Facings and the sprite word: the facing a pad's direction buttons point to
// ($80:DD31, $80:DD34), one turning step towards a wanted facing
// ($80:DD47), the sprite word of a facing ($80:DD80, $80:DD82), the facing
// step through its table ($80:DD91) and the short 8-bit entries $80:DD72,
// $80:DD76 and $80:DD7B. The tables are cartridge data read through the data
// bank.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kin_motion.h"
#include "recomp/kinematics/kinematics_wram.h"

namespace {

using namespace kin_motion;

// The cycles of an immediate's high byte that the interpreter runs as BRK
// where an 8-bit variant hands over.
constexpr uint32_t kBrkCycles = 8;

// $80:DD31 and $80:DD34 body (`entry` is the one called): A = bits 3-0 of
// the pad byte at $0013 + X (X from $0088 for $80:DD31); none held: C = 0,
// A = 0; held: Y = the combination, A = its table byte, C = 1. With 8-bit
// registers the interpreter goes on after AND #$0F.
uint32_t pad_facing(CpuState *cpu, const char *name, uint32_t entry) {
  const uint32_t w = cpu->flag_m ? 0 : 1;
  const uint32_t head = 4 + w + 2 + w + (cpu->flag_m ? kBrkCycles : 2);  // LDA, AND, BEQ or the BRK
  RK_ENTER_AS(name, entry, entry == 0x00DD31 ? 4 + w : head);
  if (entry == 0x00DD31) {
    rk_ldx_at(cpu, rk_ea_abs(cpu, kPadOffset));
    RK_BLOCK(0x00DD34, head);
  }
  rk_lda_at(cpu, rk_ea_absx(cpu, kPadHighBytes));
  rk_and_imm(cpu, 0x000F);
  if (cpu->flag_m) RK_HAND_OVER(0x80DD39);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00DD45, 2 + 6);
    rk_clc(cpu);
    RK_RTL(0xDD46);
  }
  RK_BLOCK(0x00DD3C, 2 + 5 + 3 + 2 + 6);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPadDirectionTable));
  rk_and_imm(cpu, 0x00FF);
  rk_sec(cpu);
  RK_RTL(0xDD44);
}

// $80:DD47 body: A = the wanted facing. The facing moves one step (up, or
// down when the turn-sign word at $9629 + ((wanted - facing) AND 7) is
// negative), wraps to 0-7 and sets the sprite word; the flags compare the
// wanted facing with the new one. With 8-bit registers the interpreter goes
// on after AND #$07.
uint32_t turn_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00DD47, cpu->flag_m ? 2 + 2 + 3 + 2 + kBrkCycles : 2 + 2 + 4 + 3 + 2 + 6 + 2);
  rk_tay(cpu);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kPageFacing))));
  rk_and_imm(cpu, 0x0007);
  if (cpu->flag_m) RK_HAND_OVER(0x80DD4D);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kTurnSignTable));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00DD59, 4 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPageFacing));
    rk_dec_a(cpu);
  } else {
    RK_BLOCK(0x00DD54, 4 + 2 + 3);
    rk_lda_at(cpu, rk_ea_dp(cpu, kPageFacing));
    rk_inc_a(cpu);
  }
  RK_BLOCK(0x00DD5C, 3 + 4 + 2 + 4 + 2 + 4 + 3 + 5 + 4 + 4 + 6);
  rk_and_imm(cpu, 0x0007);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageFacing));
  rk_asl_a(cpu);  // $80:DD61: the sprite-word steps of this routine's own
  rk_adc_at(cpu, rk_ea_dp(cpu, kPageSpriteRow));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageSprite));
  rk_and_imm(cpu, 0xFFBF);
  rk_ora_at(cpu, rk_ea_absx(cpu, kSpriteWordTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageSprite));
  rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_dp(cpu, kPageFacing)));
  RK_RTL(0xDD71);
}

// $80:DD80 and $80:DD82 body (`entry` is the one called): X = 2 x facing +
// sprite row (+ the ASL's carry); the sprite word loses bit 6 and takes the
// table word at $967A + X. With 8-bit registers the mask's high byte and the
// ORA read as SBC $96:7A1D,X, which the routine runs as such.
uint32_t sprite_word(CpuState *cpu, const char *name, uint32_t entry) {
  const uint32_t w = cpu->flag_m ? 0 : 1;
  const uint32_t tail = 2 + 3 + w + 2 + 3 + w + (cpu->flag_m ? 2 + 5 : 3 + 5) + 3 + w + 6;
  RK_ENTER_AS(name, entry, entry == 0x00DD80 ? 3 + w : tail);
  if (entry == 0x00DD80) {
    rk_lda_at(cpu, rk_ea_dp(cpu, kPageFacing));
    RK_BLOCK(0x00DD82, tail);
  }
  rk_asl_a(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kPageSpriteRow));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageSprite));
  if (cpu->flag_m) {
    rk_and_imm(cpu, 0xBF);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0x967A1D))));
  } else {
    rk_and_imm(cpu, 0xFFBF);
    rk_ora_at(cpu, rk_ea_absx(cpu, kSpriteWordTable));
  }
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageSprite));
  RK_RTL(0xDD90);
}

// $80:DD91 body: the facing becomes its byte of the step table (not masked)
// and the routine goes on in $80:DD82 with it. With 8-bit registers the
// interpreter goes on after AND #$FF.
uint32_t facing_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00DD91, cpu->flag_m ? 3 + 4 + 2 + kBrkCycles : 4 + 5 + 3 + 4 + 3);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kPageFacing));
  rk_lda_at(cpu, rk_ea_absx(cpu, kFacingStepTable));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x80DD98);
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageFacing));
  RK_JMP_CALLEE(kCallee_80DD82, 0x80DD82);  // BRA $DD82
}

}  // namespace

// $80:DD31: the facing the direction buttons of the pad at [$0088] point to.
RECOMP_ROUTINE(CODE_80DD31_M0X0) { return pad_facing(cpu, __func__, 0x00DD31); }
RECOMP_ROUTINE(CODE_80DD31_M1X1) { return pad_facing(cpu, __func__, 0x00DD31); }
// $80:DD34: the same for the pad byte at $0013 + X.
RECOMP_ROUTINE(CODE_80DD34_M0X0) { return pad_facing(cpu, __func__, 0x00DD34); }
RECOMP_ROUTINE(CODE_80DD34_M1X1) { return pad_facing(cpu, __func__, 0x00DD34); }
// $80:DD47: turn the facing one step towards the wanted facing in A.
RECOMP_ROUTINE(CODE_80DD47_M0X0) { return turn_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_80DD47_M1X1) { return turn_step(cpu, __func__); }

// $80:DD72: sprite row 0, then the sprite word of the facing.
RECOMP_ROUTINE(CODE_80DD72_M1X1) {
  RK_ENTER(0x00DD72, 3 + 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageSpriteRow));
  RK_JMP_CALLEE(kCallee_80DD80, 0x80DD80);  // BRA $DD80
}
// $80:DD76: LDA #$20, then the interpreter at the immediate's high byte.
RECOMP_ROUTINE(CODE_80DD76_M1X1) {
  RK_ENTER(0x00DD76, 2 + kBrkCycles);
  rk_lda(cpu, 0x0020);
  RK_HAND_OVER(0x80DD78);
}
// $80:DD7B: LDA #$10, then the interpreter at the immediate's high byte.
RECOMP_ROUTINE(CODE_80DD7B_M1X1) {
  RK_ENTER(0x00DD7B, 2 + kBrkCycles);
  rk_lda(cpu, 0x0010);
  RK_HAND_OVER(0x80DD7D);
}

// $80:DD80: the sprite word of the object's facing.
RECOMP_ROUTINE(CODE_80DD80_M0X0) { return sprite_word(cpu, __func__, 0x00DD80); }
RECOMP_ROUTINE(CODE_80DD80_M1X1) { return sprite_word(cpu, __func__, 0x00DD80); }
// $80:DD82: the sprite word of the facing in A.
RECOMP_ROUTINE(CODE_80DD82_M0X0) { return sprite_word(cpu, __func__, 0x00DD82); }
RECOMP_ROUTINE(CODE_80DD82_M1X1) { return sprite_word(cpu, __func__, 0x00DD82); }
// $80:DD91: the facing's successor from the step table, with its sprite word.
RECOMP_ROUTINE(CODE_80DD91_M0X0) { return facing_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_80DD91_M1X1) { return facing_step(cpu, __func__); }
