// The action steps of a player who receives or holds the ball, and his
// countdown steps and action starts (bank $98, $98:FC41-$98:FF3E). Apart
// from $98:FC41 and $98:FC4C they exist only with 8-bit registers, where
// they read the 16-bit bytes at 8 bits and hand the rest to the
// interpreter.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/replay_scene/replay_scene.h"
#include "recomp/replay_scene/replay_scene_wram.h"
#include "runtime/core/kit.h"

using namespace replay_scene_wram;

namespace {

constexpr uint16_t kLowBall = 0xFFFA;          // heights from here up to 0: at most 6 units up
constexpr uint16_t kActionLowBall = 0x0258;
constexpr uint16_t kActionHighBall = 0x0250;
constexpr uint16_t kAnimLowBall = 0xD01F;
constexpr uint16_t kAnimHighBall = 0xD320;
constexpr uint16_t kCountdownStart = 0x0002;
// The misread long operands of the 8-bit readings.
constexpr uint32_t kReceiveSbc = 0xA91130;     // $98:FC54
constexpr uint32_t kCatchSbc = 0x6BCF10;       // $98:FC85
constexpr uint32_t kCarrySbc = 0x4C0330;       // $98:FD0E
constexpr uint8_t kReceiveCmp = 0x20;          // $98:FC6F: LDA #$20
constexpr uint8_t kReceiveStack = 0x22;        // ... CMP ($22,S),Y
constexpr uint8_t kCarryPtr = 0xFC;            // $98:FD12: EOR [$FC],Y
constexpr uint8_t kTurnMask = 0x07;
constexpr uint8_t kCarryDone = 0x04;
constexpr uint8_t kPhaseKind = 0x06;
constexpr uint8_t kAction778 = 0x78, kAction780 = 0x80, kAfterMove = 0x60;
constexpr uint8_t kMoveSource = 0x84, kMoveDest = 0x85;

// $98:FC41 at the widths now: TDC; CMP $00A6; BNE; JSL $80:DE3D; RTS.
uint32_t feet_if_holder(CpuState *cpu, const char *name) {
  const uint32_t w = cpu->flag_m ? 0 : 1;
  RK_ENTER_AS(name, 0x18FC41, 2 + 4 + w + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  if (cpu->flag_z) {
    RK_BLOCK(0x18FC47, 8);
    RK_JSL_RET(0xFC47, kCallee_80DE3D, 6);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x18FC4B, 6);
  }
  RK_RTS(0xFC4B);
}

// The 8-bit action start: A = `action` OR [D+$22], the misread block move,
// then the rest of `resume`'s bytes.
#define ACTION_START(action)                                  \
  rk_lda(cpu, (action));                                      \
  rk_ora_at(cpu, rk_ea_dpindl(cpu, kStepPointer));            \
  rk_mvp(cpu, kMoveDest, kMoveSource)

}  // namespace

// $98:FC41 (JSR): the ball at the feet of the player at D when he is the
// restart player. With 8-bit registers only the low bytes are compared.
RECOMP_ROUTINE(bank_18_FC41_M0X0) { return feet_if_holder(cpu, __func__); }
RECOMP_ROUTINE(bank_18_FC41_M1X1) { return feet_if_holder(cpu, __func__); }

// $98:FC4C: the ball at the feet, then action $0250 and animation $D320
// for a ball more than 6 units up, else a countdown of 2, action $0258 and
// animation $D01F.
RECOMP_ROUTINE(CODE_98FC4C_M0X0) {
  RK_ENTER(0x18FC4C, 6);
  RK_JSR_RET(0xFC4C, kCallee_98FC41, 5 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  rk_cmp16(cpu, cpu->y, kLowBall);
  if (!cpu->flag_n) {
    RK_BLOCK(0x18FC57, 3 + 4 + 3 + 8);
    rk_lda(cpu, kCountdownStart);
    rk_sta_at(cpu, rk_ea_dp(cpu, kStepCountdown));
    rk_lda(cpu, kActionLowBall);
    RK_JSL_RET(0xFC5F, kCallee_848544, 3 + 3);
    rk_lda(cpu, kAnimLowBall);
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x18FC68, 3 + 8);
    rk_lda(cpu, kActionHighBall);
    RK_JSL_RET(0xFC6B, kCallee_848544, 3);
    rk_lda(cpu, kAnimHighBall);
  }
  RK_BLOCK(0x18FC72, 8);
  RK_JSL_RET(0xFC72, kCallee_84E898, 2 + 6);
  rk_clc(cpu);
  RK_RTL(0xFC77);
}

// With 8-bit registers: the ball at the feet, the height byte compared with
// $FA and the misread SBC, then the interpreter.
// $98:FC4C with 8-bit registers.
RECOMP_ROUTINE(CODE_98FC4C_M1X1) {
  RK_ENTER(0x18FC4C, 6);
  RK_JSR_RET(0xFC4C, kCallee_98FC41, 4 + 2 + 5);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  rk_cmp_x(cpu, cpu->y, (uint8_t)kLowBall);
  rk_sbc_at(cpu, rk_ea_longx(cpu, kReceiveSbc));
  RK_HAND_OVER(0x98FC58);
}

// $98:FC6F (8-bit registers), the second animation value of $98:FC4C read
// at 8 bits: a compare through the stack, then D+$18 := Y.
RECOMP_ROUTINE(CODE_98FC6F_M1X1) {
  RK_ENTER(0x18FC6F, 2 + 7 + 2 + 2 + 3 + 6);
  rk_lda(cpu, kReceiveCmp);
  rk_cmp_at(cpu, rk_ea_srindy(cpu, kReceiveStack));
  rk_tya(cpu);
  rk_inx(cpu);
  rk_sty_at(cpu, rk_ea_dp(cpu, kStepSeq));
  RK_RTL(0xFC77);
}

// $98:FC78 (8-bit registers): nothing while the ball rises; then the height
// byte's misread test and the countdown step of $98:FC89.
RECOMP_ROUTINE(CODE_98FC78_M1X1) {
  RK_ENTER(0x18FC78, 6);
  RK_JSR_RET(0xFC78, kCallee_98FC41, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallAim));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x18FC88, 6);
    RK_RTL(0xFC88);
  }
  RK_BLOCK(0x18FC80, 4 + 2 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  rk_cmp_m(cpu, cpu->a, (uint8_t)kLowBall);
  rk_sbc_at(cpu, rk_ea_longx(cpu, kCatchSbc));
  RK_JMP(CODE_98FC89_M1X1);
}

// $98:FC89 (8-bit registers): the ball at the feet, the countdown with the
// phase set-up $85:F3FE when it runs out, the animation step, and the
// facing less 1 (plus 2 while bit 7 of $0078 is clear) masked to 0-7;
// then the interpreter.
RECOMP_ROUTINE(CODE_98FC89_M1X1) {
  RK_ENTER(0x18FC89, 6);
  RK_JSR_RET(0xFC89, kCallee_98FC41, 5 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kStepCountdown));
  if (cpu->flag_z) {
    RK_BLOCK(0x18FC90, 8);
    RK_JSL_RET(0xFC90, kCallee_85F3FE, 8);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x18FC94, 8);
  }
  RK_JSL_RET_WIDTHS(0xFC94, kCallee_84E8A0, 1, 1, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x18FC88, 6);
    RK_RTL(0xFC88);
  }
  RK_BLOCK(0x18FC9A, 3 + 2 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kStepFacing));
  rk_dec_a(cpu);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kIdleSum));
  if (!cpu->flag_n) {
    RK_BLOCK(0x18FCA2, 2 + 2);
    rk_inc_a(cpu);
    rk_inc_a(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x18FCA4, 2);
  rk_and_imm(cpu, kTurnMask);
  RK_HAND_OVER(0x98FCA6);
}

// $98:FCF5 (8-bit registers): while the pad byte at $0012 + the pad offset
// has a bit of its mask, the carried ball moves on and, once the ball
// falls, the misread height test and the countdown; without, the restart
// phase once the ball is down and falling (carry set).
RECOMP_ROUTINE(CODE_98FCF5_M1X1) {
  RK_ENTER(0x18FCF5, 4 + 5 + 5 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPadOffset));
  rk_lda_at(cpu, rk_ea_absx(cpu, kPadBytes));
  rk_bit_at(cpu, rk_ea_absx(cpu, kPadMaskBytes));
  if (!cpu->flag_z) {
    RK_BLOCK(0x18FD00, 8);
    RK_JSL_RET_WIDTHS(0xFD00, kCallee_83F43E, 1, 1, 4 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallAim));
    if (!cpu->flag_n) {
      RK_BLOCK(0x18FD09, 4 + 2 + 5 + 7 + 5 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
      rk_cmp_m(cpu, cpu->a, (uint8_t)kLowBall);
      rk_sbc_at(cpu, rk_ea_longx(cpu, kCarrySbc));
      rk_set_a8(cpu, rk_eor8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, rk_ea_dpindly(cpu, kCarryPtr))));
      rk_dec_at(cpu, rk_ea_dp(cpu, kStepCountdown));
      if (cpu->flag_z) {
        RK_BLOCK(0x18FD18, 2);
        rk_lda(cpu, kCarryDone);
        RK_HAND_OVER(0x98FD1A);
      }
    }
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x18FD2D, 4 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kBallAim));
    if (!cpu->flag_n) {
      RK_BLOCK(0x18FD32, 4 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
      if (!cpu->flag_n) {
        RK_BLOCK(0x18FD37, 8);
        RK_JSL_RET(0xFD37, kCallee_85EECE, 2 + 6);
        rk_sec(cpu);
        RK_RTL(0xFD3C);
      }
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x18FD2B, 2 + 6);
  rk_clc(cpu);
  RK_RTL(0xFD2C);
}

// $98:FD3D (8-bit registers): the countdown; when it runs out the match
// phase starts, the carried ball is reset and the interpreter goes on
// after the facing and the kind are loaded.
RECOMP_ROUTINE(CODE_98FD3D_M1X1) {
  RK_ENTER(0x18FD3D, 5 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kStepCountdown));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x18FDAF, 6);
    RK_RTL(0xFDAF);
  }
  RK_BLOCK(0x18FD41, 8);
  RK_JSL_RET_WIDTHS(0xFD41, kCallee_85F410, 1, 1, 6);
  RK_JSR_RET(0xFD45, kCallee_98FDB0, 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kStepFacing));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kStepKindB));
  rk_cmp_x(cpu, cpu->y, kPhaseKind);
  RK_HAND_OVER(0x98FD4E);
}

// $98:FDB0 (JSR, 8-bit registers): the carried-ball motion bytes cleared
// and D+$42 := D+$84 shifted left twice (through X).
RECOMP_ROUTINE(bank_18_FDB0_M1X1) {
  RK_ENTER(0x18FDB0, 6 * 3 + 3 + 2 + 2 + 2 + 3 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, kStepCarryD));
  rk_stz_at(cpu, rk_ea_dp(cpu, kStepBallHeading));
  rk_stz_at(cpu, rk_ea_dp(cpu, kStepCarryE));
  rk_stz_at(cpu, rk_ea_dp(cpu, kStepCarryA));
  rk_stz_at(cpu, rk_ea_dp(cpu, kStepCarryB));
  rk_stz_at(cpu, rk_ea_dp(cpu, kStepCarryC));
  rk_lda_at(cpu, rk_ea_dp(cpu, kStepTargetSrc));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kStepTargetY));
  RK_RTS(0xFDC3);
}

// $98:FEE0 (8-bit registers): LDA #$0778; JSL $84:8544 read at 8 bits (an
// ORA through D+$22 and a block move from $84 to $85), then A = $60 and
// the interpreter.
RECOMP_ROUTINE(CODE_98FEE0_M1X1) {
  RK_ENTER(0x18FEE0, 2 + 7);
  ACTION_START(kAction778);
  RK_BLOCK(0x18FEE7, 2);
  rk_lda(cpu, kAfterMove);
  RK_HAND_OVER(0x98FEE9);
}

// $98:FEF6 (8-bit registers): the countdown; carry set when it runs out,
// else the animation step and carry clear.
RECOMP_ROUTINE(CODE_98FEF6_M1X1) {
  RK_ENTER(0x18FEF6, 5 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kStepCountdown));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x18FF00, 2 + 6);
    rk_sec(cpu);
    RK_RTL(0xFF01);
  }
  RK_BLOCK(0x18FEFA, 8);
  RK_JSL_RET(0xFEFA, kCallee_84E8A0, 2 + 6);
  rk_clc(cpu);
  RK_RTL(0xFEFF);
}

// $98:FF02 (8-bit registers): LDA #$0780; JSL $84:8544 read at 8 bits, the
// player's x compared with the byte $08A8, A = 0, then the interpreter.
RECOMP_ROUTINE(CODE_98FF02_M1X1) {
  RK_ENTER(0x18FF02, 2 + 7);
  ACTION_START(kAction780);
  RK_BLOCK(0x18FF09, 3 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kStepPosX));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kLineMarkX));
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x98FF10);
}

// $98:FF30 (8-bit registers): the countdown; carry set when it runs out,
// else the animation advanced, A = 0 and on into $98:FEE0.
RECOMP_ROUTINE(CODE_98FF30_M1X1) {
  RK_ENTER(0x18FF30, 5 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kStepCountdown));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x18FF3D, 2 + 6);
    rk_sec(cpu);
    RK_RTL(0xFF3E);
  }
  RK_BLOCK(0x18FF34, 8);
  RK_JSL_RET_WIDTHS(0xFF34, kCallee_84E894, 1, 1, 2 + 3);
  rk_lda(cpu, 0x00);
  RK_JMP(CODE_98FEE0_M1X1);
}
