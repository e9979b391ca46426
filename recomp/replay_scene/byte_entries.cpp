// Entries of bank $98 between $98:F691 and $98:FA2C that the dispatch table
// holds only for 8-bit registers. Their bytes are code for 16-bit
// registers; each variant runs them at 8 bits, where the high bytes of the
// 16-bit immediates read as further instructions, up to the byte that it
// hands to the interpreter, or to its return.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/replay_scene/replay_scene.h"
#include "recomp/replay_scene/replay_scene_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "runtime/core/kit.h"

using namespace replay_scene_wram;

namespace {

constexpr uint8_t kSecondColourBit = 0x08;  // bit 3 of a team's control word
// Cartridge operands of the misread bytes, in the data bank unless long.
constexpr uint16_t kRolTeam1 = 0x90A9, kRolTeam2 = 0xA4A9;
constexpr uint32_t kAndTeam1 = 0x1700AE, kAndTeam2 = 0x066D18;
constexpr uint8_t kSumPointer = 0xAA;     // [$AA],Y
constexpr uint32_t kColourBytes = 0x7E0000;
constexpr uint8_t kColourMask = 0x1F;
constexpr uint8_t kTeam2Y = 0xC8;
constexpr uint16_t kPickOr = 0x80A3;      // $98:F9A7: ORA $80A3,X
constexpr uint16_t kPickStore = 0x2722;   // the JSL's bytes read as STY $2722
constexpr uint8_t kPickDp = 0x80;
constexpr uint16_t kWalkTsb = 0xAD5B;     // $98:FA01: TSB $AD5B
constexpr uint16_t kWalkSty = 0x84E8;     // $98:FA1A: STY $84E8
constexpr uint8_t kWalkIndirect = 0x5B;   // ORA ($5B,X)
constexpr uint32_t kWalkLong = 0x2BD890;  // ORA $2B:D890
constexpr uint8_t kWalkStack = 0x22;      // CMP $22,S

}  // namespace

// $98:F691: PHD; LDA #$00, then the interpreter.
RECOMP_ROUTINE(CODE_98F691_M1X1) {
  RK_ENTER(0x18F691, 4 + 2);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x98F694);
}

// $98:F703: Z from bit 3 of team 1's control word, or of team 2's when the
// byte $1700 is set; then the interpreter.
RECOMP_ROUTINE(CODE_98F703_M1X1) {
  RK_ENTER(0x18F703, 4 + 4 + 4 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kChosenFlag));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kSideTwoFlag));
  if (!cpu->flag_z) {
    RK_BLOCK(0x18F70E, 4);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x18F711, 2);
  rk_bit_imm(cpu, kSecondColourBit);
  RK_HAND_OVER(0x98F713);
}

// $98:F71C: the colour upload request with D = 0, the upload count cleared,
// a team number stored at $0D3C by the misread tests, and the colour byte
// it picks; then the interpreter.
RECOMP_ROUTINE(CODE_98F71C_M1X1) {
  RK_ENTER(0x18F71C, 4 + 5 + 5 + 8);
  rk_phd(cpu);
  rk_push16(cpu, 0x0000);
  rk_pld(cpu);
  RK_JSL_RET_WIDTHS(0xF721, kCallee_80A310, 1, 1, 5 + 4 + 4 + 4 + 4 + 2 + 7 + 5 + 2);
  rk_pld(cpu);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_phd(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_sta_at(cpu, rk_ea_abs(cpu, kChosenTeam));
  rk_ldy(cpu, 0x00);
  rk_rol_at(cpu, rk_ea_absx(cpu, kRolTeam1));
  rk_and_at(cpu, rk_ea_longx(cpu, kAndTeam1));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x18F747, 2 + 4 + 2);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kSideSum));
    rk_tax(cpu);
  } else {
    RK_BLOCK(0x18F73B, 4 + 4 + 2 + 7 + 5 + 7);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Id));
    rk_sta_at(cpu, rk_ea_abs(cpu, kChosenTeam));
    rk_ldy(cpu, kTeam2Y);
    rk_rol_at(cpu, rk_ea_absx(cpu, kRolTeam2));
    rk_and_at(cpu, rk_ea_longx(cpu, kAndTeam2));
    rk_ora_at(cpu, rk_ea_dpindly(cpu, kSumPointer));
  }
  RK_BLOCK(0x18F74C, 5 + 2);
  rk_lda_at(cpu, rk_ea_longx(cpu, kColourBytes));
  rk_and_imm(cpu, kColourMask);
  RK_HAND_OVER(0x98F752);
}

// $98:F8E3: the long-call shim of $98:F8F0 (JSR, then RTL).
RECOMP_ROUTINE(CODE_98F8E3_M1X1) {
  RK_ENTER(0x18F8E3, 6);
  RK_JSR_RET(0xF8E3, kCallee_98F8F0, 6);
  RK_RTL(0xF8E6);
}

// $98:F8F0: Y := the byte $82:8326 + X, A := $30, then the interpreter.
RECOMP_ROUTINE(bank_18_F8F0_M1X1) {
  RK_ENTER(0x18F8F0, 5 + 2 + 2);
  rk_lda_at(cpu, rk_ea_longx(cpu, kShimTable));
  rk_tay(cpu);
  rk_lda(cpu, 0x30);
  RK_HAND_OVER(0x98F8F7);
}

// $98:F95F: Y := D+$1C, D+$16 counted up into A, X := D+$30 compared with
// 7, then the interpreter.
RECOMP_ROUTINE(bank_18_F95F_M1X1) {
  RK_ENTER(0x18F95F, 3 + 5 + 3 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kStepFrame));
  rk_inc_at(cpu, rk_ea_dp(cpu, kStepDelay));
  rk_lda_at(cpu, rk_ea_dp(cpu, kStepDelay));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kStepKind));
  rk_cmp_x(cpu, cpu->x, 0x07);
  RK_HAND_OVER(0x98F969);
}

// $98:F9A3: Y := $0A; with the carry clear Y := $04 and the interpreter at
// $98:F9CB; with it set the misread bytes, then on into $98:F9B1.
RECOMP_ROUTINE(CODE_98F9A3_M1X1) {
  RK_ENTER(0x18F9A3, 2 + 2);
  rk_ldy(cpu, 0x0A);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x18F9C9, 2);
    rk_ldy(cpu, 0x04);
    RK_HAND_OVER(0x98F9CB);
  }
  RK_BLOCK(0x18F9A7, 4 + 2 + 4 + 4);
  rk_ora_at(cpu, rk_ea_absx(cpu, kPickOr));
  rk_ldx(cpu, 0x05);
  rk_sty_at(cpu, rk_ea_abs(cpu, kPickStore));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPickDp));
  RK_JMP(CODE_98F9B1_M1X1);
}

// $98:F9B1: the upload count cleared, A := 3, then the interpreter.
RECOMP_ROUTINE(CODE_98F9B1_M1X1) {
  RK_ENTER(0x18F9B1, 4 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_lda(cpu, 0x03);
  RK_HAND_OVER(0x98F9B6);
}

// $98:F9F8: the page walk's bytes read at 8 bits. The count $0018 is
// cleared and compared at once, so the frame step $98:F95F always runs;
// the TCD and PLD of the walk are operand bytes here, and the RTL takes its
// return address from the D pushed at the start, where the return check
// hands it over.
RECOMP_ROUTINE(CODE_98F9F8_M1X1) {
  RK_ENTER(0x18F9F8, 4 + 4 + 4 + 2 + 6 + 2 + 4 + 2);
  rk_phd(cpu);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_stz_at(cpu, rk_ea_abs(cpu, kScriptObjectWord));
  rk_lda(cpu, 0x00);
  rk_tsb_at(cpu, rk_ea_abs(cpu, kWalkTsb));
  rk_ldy(cpu, 0x1F);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kScriptObjectWord));
  if (cpu->flag_z) {
    RK_BLOCK(0x18FA0B, 6);
    RK_JSR_RET_WIDTHS(0xFA0B, kCallee_98F95F, 1, 1, 3);
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x18FA10, 3 * 3 + 2 + 5 + 4);
    rk_stz_at(cpu, rk_ea_dp(cpu, kStepSprite));
    rk_stz_at(cpu, rk_ea_dp(cpu, kStepDelay));
    rk_stz_at(cpu, rk_ea_dp(cpu, kStepFrame));
    rk_ldx(cpu, 0x7B);
    rk_cmp_at(cpu, rk_ea_sr(cpu, kWalkStack));
    rk_sty_at(cpu, rk_ea_abs(cpu, kWalkSty));
  }
  RK_BLOCK(0x18FA1D, 6 + 2 + 2 + 2 + 7 + 2 + 5 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kScriptObjectWord));
  rk_tdc(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x00));
  rk_ora_at(cpu, rk_ea_dpxind(cpu, kWalkIndirect));
  rk_cmp_m(cpu, cpu->a, 0x00);
  rk_ora_at(cpu, rk_ea_long(kWalkLong));
  RK_RTL(0xFA2C);
}
