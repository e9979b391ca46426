// The ball's sprite and height graphics. The ball is drawn from one tile
// whose graphic is sent to VRAM $7A00 whenever it changes: the animation
// step counts the page's frames down and advances its animation frame, and
// the graphic update picks the graphic by the direction's octant, the height
// (or the rising lists while the ball climbs in some states) and the frame,
// sets the sprite word's octant bit and queues the 32 bytes. A second tile
// at VRAM $7B00 shows one of three height graphics, queued only when it
// changes. The restarts set the animation's speed and frame count and show
// frame 0 at once.
#include "recomp/ball_motion/ball_sprite.h"
#include "recomp/ball_states/ball_states_wram.h"          // kBallBounceFlags
#include "recomp/ball_update/ball_update_wram.h"          // kBallStateWord, kBallHeightGraphic
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"            // kBallAim ($0436), kRestartPlayer ($00A6)
#include "recomp/object_aiming/object_aiming_wram.h"      // kBallWholeHeight, kBallHeadingWord
#include "runtime/core/kit.h"

namespace {

using namespace ball_sprite;

constexpr uint16_t kGraphicBank = 0x009A;  // bank $9A, no extra VMAIN bits
constexpr uint16_t kBallTileVram = 0x7A00;
constexpr uint16_t kHeightTileVram = 0x7B00;
constexpr uint16_t kTileBytes = 0x0020;

// Octant index of the page's direction: 2 x (((+$52 + 4) AND $3F) >> 3),
// from the AND on (CLC, LDA and ADC come before it).
inline void octant_tail(CpuState *cpu) {
  rk_and_imm(cpu, 0x003F);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_asl_a(cpu);
}

// The graphic update from $83:9CC3 (Y = the octant index, $02 = the frame
// list): the sprite word's octant bit, the frame's graphic from the list,
// queued for VRAM $7A00; RTS. $83:9C47 jumps here.
#define GRAPHIC_QUEUE_TAIL()                                                             \
  RK_BLOCK(0x039CC3, 5 + 3 + 6 + 5 + 5 + 2 + 2 + 6 + 2 + 3 + 4 + 7 + 3 + 3 + 8);        \
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageSprite));                                         \
  rk_and_imm(cpu, 0xFFBF);                                                             \
  rk_ora_at(cpu, rk_ea_absy(cpu, kOctantBits));                                        \
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageSprite));                                         \
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageAnimFrame));                                      \
  rk_asl_a(cpu);                                                                       \
  rk_tay(cpu);                                                                         \
  rk_lda_at(cpu, rk_ea_absy(cpu, kFrameOffsets));                                      \
  rk_tay(cpu);                                                                         \
  rk_lda(cpu, kGraphicBank);                                                           \
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpQueueBank));                                         \
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kDpFrameList));                                     \
  rk_ldy(cpu, kBallTileVram);                                                          \
  rk_ldx(cpu, kTileBytes);                                                             \
  RK_JSL_RET(0x9CE2, kCallee_808E37, 6);                                               \
  RK_RTS(0x9CE6)

// $83:9C8F body: the animation step only while the page moves (the y
// fraction +$26 is not tested: +$28 is ORed twice).
uint32_t frame_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039C8F, 5 * 6 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageVelX));
  rk_ora_at(cpu, rk_ea_dpx(cpu, kPageVelXFrac));
  rk_ora_at(cpu, rk_ea_dpx(cpu, kPageVelY));
  rk_ora_at(cpu, rk_ea_dpx(cpu, kPageVelY));
  rk_ora_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_ora_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x039CE6, 6);
    RK_RTS(0x9CE6);
  }
  RK_JMP_CALLEE(kCallee_839C9D, 0x839C9D);
}

// $83:9C9D body. With 8-bit registers the counters are bytes, and on the
// way to the graphic update CLC, LDA +$52 and ADC #$04 run before the
// interpreter goes on at the ADC's high byte $83:9CB4.
uint32_t anim_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039C9D, 8 + 2);
  rk_dec_at(cpu, rk_ea_dpx(cpu, kPageAnimCount));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x039CE6, 6);
    RK_RTS(0x9CE6);
  }
  RK_BLOCK(0x039CA1, 5 + 5 + 8 + 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageAnimReload));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageAnimCount));
  rk_inc_at(cpu, rk_ea_dpx(cpu, kPageAnimFrame));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageAnimFrame));
  rk_cmp_at(cpu, rk_ea_dpx(cpu, kPageAnimFrames));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x039CAD, 5);
    rk_stz_at(cpu, rk_ea_dpx(cpu, kPageAnimFrame));
  }
  if (!cpu->flag_m) RK_JMP(bank_03_9CAF_M0X0);
  RK_BLOCK(0x039CAF, 2 + 4 + 2);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageDirection));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0004));
  RK_HAND_OVER(0x839CB4);
}

// $83:9D26 body. With an 8-bit accumulator LDA #$00 runs and the
// interpreter goes on at the immediate's high byte $83:9D28.
uint32_t height_update(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039D26, 3 + 5 + 2);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x839D28);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto row;
  }
  RK_BLOCK(0x039D2E, 3 + 2);
  rk_cmp_x(cpu, cpu->y, 0xFFD0);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto row;
  }
  RK_BLOCK(0x039D33, 2 + 3 + 2);
  rk_inc_a(cpu);
  rk_cmp_x(cpu, cpu->y, 0xFFA0);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto row;
  }
  RK_BLOCK(0x039D39, 2);
  rk_inc_a(cpu);
row:
  RK_BLOCK(0x039D3A, 2 + 2 + 5 + 5 + 2);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kHeightGraphics));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBallHeightGraphic));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x039D44, 5 + 3 + 4 + 3 + 3 + 8);
    rk_sta_at(cpu, rk_ea_abs(cpu, kBallHeightGraphic));
    rk_ldy(cpu, kGraphicBank);
    rk_sty_at(cpu, rk_ea_dp(cpu, kDpQueueBank));
    rk_ldy(cpu, kHeightTileVram);
    rk_ldx(cpu, kTileBytes);
    RK_JSL(0x9D52, kCallee_808E37);
  }
  RK_BLOCK(0x039D56, 6);
  RK_RTL(0x9D56);
}

// $83:9C66 body. With an 8-bit accumulator LDA #$02 runs and the
// interpreter goes on at the immediate's high byte $83:9C68.
uint32_t front_end(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039C66, 3 + 5 + 4 + 8);
  rk_lda(cpu, 0x0002);
  if (cpu->flag_m) RK_HAND_OVER(0x839C68);
  rk_sty_at(cpu, rk_ea_abs(cpu, kBallHeadingWord));
  rk_pha(cpu);
  RK_JSL_RET(0x9C6D, kCallee_8386F4, 5 + 3 + 6);
  rk_pla(cpu);
  rk_ldy(cpu, 0x0004);
  RK_JSR_RET(0x9C75, kCallee_839C85, 8);
  RK_JSL_RET(0x9C78, kCallee_839D26, 6);
  RK_RTL(0x9C7C);
}

}  // namespace

// $83:9C47: the animation restarted for the height step's first bounce (A
// the countdown reload, Y the frame count), the frame list chosen by the
// height alone.
RECOMP_ROUTINE(bank_03_9C47_M0X0) {
  RK_ENTER(0x039C47, 5 * 4 + 2 + 5 + 3 + 6);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageAnimCount));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageAnimReload));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageAnimFrame));
  rk_sty_at(cpu, rk_ea_dpx(cpu, kPageAnimFrames));
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageDirection));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0004));
  octant_tail(cpu);
  rk_pha(cpu);
  RK_JSR_RET(0x9C5D, kCallee_839D05, 4 + 5 + 3);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpFrameList));
  rk_ply(cpu);
  GRAPHIC_QUEUE_TAIL();
}

// $83:9C66: the ball set up for a front-end screen with the direction in Y:
// the ball reset, the animation restarted (reload 2, 4 frames) on the page
// in X and the height graphic.
RECOMP_ROUTINE(CODE_839C66_M0X0) { return front_end(cpu, __func__); }
RECOMP_ROUTINE(CODE_839C66_M1X1) { return front_end(cpu, __func__); }

// $83:9C7D: the animation step for callers outside the bank.
RECOMP_ROUTINE(CODE_839C7D_M1X1) {
  RK_ENTER(0x039C7D, 6);
  RK_JSR_RET(0x9C7D, kCallee_839C9D, 6);
  RK_RTL(0x9C80);
}

// $83:9C85: the animation restarted (A the countdown reload, Y the frame
// count), frame 0 shown at once.
RECOMP_ROUTINE(bank_03_9C85_M0X0) {
  RK_ENTER(0x039C85, 5 * 4 + 3);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageAnimCount));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageAnimReload));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageAnimFrame));
  rk_sty_at(cpu, rk_ea_dpx(cpu, kPageAnimFrames));
  rk_branch_taken(cpu);  // BRA $9CAF
  RK_JMP(bank_03_9CAF_M0X0);
}

// $83:9C8F: the page's animation step while any tested velocity word is set.
RECOMP_ROUTINE(bank_03_9C8F_M0X0) { return frame_step(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9C8F_M1X1) { return frame_step(cpu, __func__); }

// $83:9C9D: one animation step; a new frame updates the graphic.
RECOMP_ROUTINE(bank_03_9C9D_M0X0) { return anim_step(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9C9D_M1X1) { return anim_step(cpu, __func__); }

// $83:9CAF: the graphic update: octant, frame list, sprite bit, upload.
RECOMP_ROUTINE(bank_03_9CAF_M0X0) {
  RK_ENTER(0x039CAF, 2 + 5 + 3 + 3 + 2 * 4 + 4 + 6);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageDirection));
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0004));
  octant_tail(cpu);
  rk_pha(cpu);
  RK_JSR_RET(0x9CBD, kCallee_839CE7, 4 + 5);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpFrameList));
  rk_ply(cpu);
  GRAPHIC_QUEUE_TAIL();
}

// $83:9CE7: the frame list of the octant index in A: the rising list while
// the ball climbs before its first bounce in a state that has one, else by
// the height.
RECOMP_ROUTINE(bank_03_9CE7_M0X0) {
  RK_ENTER(0x039CE7, 4 + 5 + 3 + 2);
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallBounceFlags));
  rk_and_imm(cpu, 0x0001);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto by_height;
  }
  RK_BLOCK(0x039CF0, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallAim));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto by_height;
  }
  RK_BLOCK(0x039CF5, 5 + 2 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallStateWord));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRisingStates));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto by_height;
  }
  RK_BLOCK(0x039CFF, 5 + 5 + 6);
  rk_ply(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRisingLists));
  RK_RTS(0x9D03);
by_height:
  RK_BLOCK(0x039D04, 5);
  rk_pla(cpu);
  RK_JMP(bank_03_9D05_M0X0);
}

// $83:9D05: the frame list of the octant index in A by the height: rows
// from -97 and from -145 (the row step's ADC finds the carry clear).
RECOMP_ROUTINE(bank_03_9D05_M0X0) {
  RK_ENTER(0x039D05, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto row;
  }
  RK_BLOCK(0x039D0A, 3 + 2);
  rk_cmp_x(cpu, cpu->y, 0xFFA0);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto row;
  }
  RK_BLOCK(0x039D0F, 3 + 3 + 2);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0010));
  rk_cmp_x(cpu, cpu->y, 0xFF70);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto row;
  }
  RK_BLOCK(0x039D17, 3);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0010));
row:
  RK_BLOCK(0x039D1A, 2 + 5 + 6);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kHeightLists));
  RK_RTS(0x9D1E);
}

// $83:9D1F: the ball's graphic update for callers outside the bank. With
// 8-bit registers LDX #$00 runs, the index's high byte reads TSB $20 and the
// call's bytes a load from $A9:6B9C; the interpreter goes on at $83:9D27.
RECOMP_ROUTINE(CODE_839D1F_M0X0) {
  RK_ENTER(0x039D1F, 3 + 6);
  rk_ldx(cpu, kBallPage);
  RK_JSR_RET(0x9D22, kCallee_839CAF, 6);
  RK_RTL(0x9D25);
}
RECOMP_ROUTINE(CODE_839D1F_M1X1) {
  RK_ENTER(0x039D1F, 2 + 5 + 5);
  rk_ldx(cpu, kBallPage);
  rk_tsb_at(cpu, rk_ea_dp(cpu, 0x20));
  rk_lda_at(cpu, rk_ea_long(0xA96B9C));
  RK_HAND_OVER(0x839D27);
}

// $83:9D26: the height graphic by the ball's height (from -49 and from
// -97; a height below the ground takes the highest one), queued for VRAM
// $7B00 only when it differs from the one sent last.
RECOMP_ROUTINE(CODE_839D26_M0X0) { return height_update(cpu, __func__); }
RECOMP_ROUTINE(CODE_839D26_M1X1) { return height_update(cpu, __func__); }

// $83:9D57: the animation step of the page in X while the player whose page
// $00A6 holds moves on the ground.
RECOMP_ROUTINE(bank_03_9D57_M0X0) {
  RK_ENTER(0x039D57, 4 + 5 + 5 * 4 + 2);
  rk_phx(cpu);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kRestartPlayer));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageVelX));
  rk_ora_at(cpu, rk_ea_dpx(cpu, kPageVelXFrac));
  rk_ora_at(cpu, rk_ea_dpx(cpu, kPageVelY));
  rk_ora_at(cpu, rk_ea_dpx(cpu, kPageVelYFrac));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x039D67, 5 + 6);
    rk_plx(cpu);
    RK_JSR_RET(0x9D68, kCallee_839C9D, 6);
    RK_RTS(0x9D6B);
  }
  RK_BLOCK(0x039D65, 5 + 6);
  rk_plx(cpu);
  RK_RTS(0x9D66);
}
