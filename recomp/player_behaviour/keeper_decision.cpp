// The goalkeeper's decision routine $84:DBF4, run once a frame for the
// keeper at D: it returns with only work fields changed, sets a run-to
// point (target and box selection), or starts one of the keeper's actions
// and, through the action exit (the caller's return address pulled, then
// the start, whose RTS returns to the caller's caller), cuts its caller's
// frame short. The function holds its own copies of the target setters
// $84:DA1B/$84:DA2B, of the action starts $84:EE95-$84:F333 and $84:F609,
// and of the shared tail $84:9C67. The block $84:DEDE, where the hold's box
// selection is written, is the game bridge's goalkeeper hook site.
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/ball_update/ball_update_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_phase/match_phase_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/player_behaviour/keeper_blocks.h"
#include "recomp/player_behaviour/player_behaviour_wram.h"
#include "runtime/core/kit.h"

using namespace player_behaviour;

namespace {

#define DP(off) rk_ea_dp(cpu, (off))
#define ABS(addr) rk_ea_abs(cpu, (addr))
#define ABSX(addr) rk_ea_absx(cpu, (addr))
#define ABSY(addr) rk_ea_absy(cpu, (addr))
#define LDA_IMM(v) rk_lda(cpu, (v))
#define CMP_IMM(v) rk_cmp16(cpu, cpu->a, (v))
#define EOR_IMM(v) rk_set_a16(cpu, rk_eor16(cpu, cpu->a, (v)))
// A taken branch to `label`.
#define BRANCH(cond, label)    \
  do {                         \
    if (cond) {                \
      rk_branch_taken(cpu);    \
      goto label;              \
    }                          \
  } while (0)
// PLA (the caller's return address), then the start at `label` (JMP).
#define ACTION_EXIT(label) \
  do {                     \
    rk_pla(cpu);           \
    goto label;            \
  } while (0)
// STZ $38; STZ $3A; LDY #record; JSL $85:FADE, the ball-box test.
#define BALL_BOX(jsl_site, record, ret_cycles)               \
  do {                                                       \
    rk_stz_at(cpu, DP(kBoxOffsetX));                         \
    rk_stz_at(cpu, DP(kBoxOffsetY));                         \
    rk_ldy(cpu, (record));                                   \
    RK_JSL_RET((jsl_site), kCallee_85FADE, (ret_cycles));    \
  } while (0)
// LDA #$7420; TRB $6E.
#define CLEAR_ACTION_FLAGS()                          \
  do {                                                \
    rk_lda(cpu, kFlagsClearedByKeeperActions);        \
    rk_trb_at(cpu, DP(kFlags));                       \
  } while (0)

constexpr uint16_t kPhaseContact = 0x0019;
constexpr uint16_t kSelectHold = 0x0480;
constexpr uint16_t kSelectChase = 0x8480;

}  // namespace

// $84:DBF4: the goalkeeper's decision for this frame.
RECOMP_ROUTINE(bank_04_DBF4_M0X0) {
  RK_ENTER(0x04DBF4, 2 + 5 + 2);
  rk_tdc(cpu);
  rk_cmp_at(cpu, ABS(kCandidatePage));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);  // BEQ $DBF3
    RK_BLOCK(0x04DBF3, 6);
    RK_RTS(0x04DBF3);
  }
  RK_BLOCK(0x04DBFA, 5 + 5 + 5 + 4 + 2);
  rk_stz_at(cpu, DP(kWork4C));
  rk_ldy_at(cpu, ABS(kCarrierPage));
  rk_lda_at(cpu, ABSY(kPageTeam));
  rk_cmp_at(cpu, DP(kTeam));
  BRANCH(!cpu->flag_z, keeper_mode);
  // $84:DC06: the carrier is of the keeper's team: the contact of phase $19.
  RK_BLOCK(0x04DC06, 5 + 3 + 2);
  rk_ldx_at(cpu, ABS(kPhaseKind));
  rk_cmp_x(cpu, cpu->x, kPhaseContact);
  BRANCH(!cpu->flag_z, hold_test);
  RK_BLOCK(0x04DC0E, 5 + 3 + 2);
  rk_lda_at(cpu, ABS(kBallWholeHeight));
  CMP_IMM(0xFFF0);
  BRANCH(cpu->flag_n, hold_test);
  RK_BLOCK(0x04DC16, 5 + 3 + 2);
  rk_lda_at(cpu, ABS(kBallStateWord));
  CMP_IMM(0x0002);
  BRANCH(cpu->flag_c, hold_test);
  RK_BLOCK(0x04DC1E, 4 + 4 + 3 + 8);
  BALL_BOX(0xDC25, kContactBoxNear, 2);  // block $DC29
  BRANCH(cpu->flag_c, keeper_done);
  RK_BLOCK(0x04DC2B, 5 + 3);
  ACTION_EXIT(contact);
hold_test:
  // $84:DC2F: a phase that holds the keeper.
  RK_BLOCK(0x04DC2F, 5 + 3 + 2);
  rk_lda_at(cpu, ABSX(kSituationFlagTable));
  rk_and_imm(cpu, 0x0008);
  BRANCH(cpu->flag_z, keeper_mode);
  RK_BLOCK(0x04DC37, 7 + 4 + 2);
  rk_inc_at(cpu, DP(kWork4C));
  rk_lda_at(cpu, DP(kUploadHold));
  BRANCH(!cpu->flag_z, keeper_done);
  RK_BLOCK(0x04DC3D, 3);
  goto keeper_shot;  // JMP $DD65
keeper_mode:
  RK_BLOCK(0x04DC40, 4 + 2);
  rk_lda_at(cpu, DP(kModeBits));
  BRANCH(cpu->flag_n, keeper_done);
  // $84:DC44: a restart of the other team?
  RK_BLOCK(0x04DC44, 5 + 2);
  rk_ldx_at(cpu, ABS(kRestartPlayer));
  BRANCH(!cpu->flag_z, restarter);
  RK_BLOCK(0x04DC49, 5 + 2);
  rk_ldx_at(cpu, ABS(kPendingPhasePage));
  BRANCH(!cpu->flag_z, restarter);
  RK_BLOCK(0x04DC4E, 3);
  goto keeper_free;  // JMP $DD36
restarter:
  RK_BLOCK(0x04DC51, 5 + 4 + 2);
  rk_lda_at(cpu, ABSX(kPageTeam));
  rk_cmp_at(cpu, DP(kTeam));
  BRANCH(!cpu->flag_z, restart_side);
keeper_done:
  RK_BLOCK(0x04DC58, 6);
  RK_RTS(0x04DC58);

restart_side:
  // $84:DC59: the restarter near the keeper's goal line, nearer than the
  // team's reference player.
  RK_BLOCK(0x04DC59, 4 + 5 + 2 + 4 + 2 + 2);
  rk_ldy_at(cpu, DP(kTeam));
  rk_lda_at(cpu, ABSY(kTeamRefPage));
  rk_tay(cpu);
  rk_lda_at(cpu, DP(kFlags));
  rk_lsr_a(cpu);
  BRANCH(cpu->flag_c, restart_far);
  RK_BLOCK(0x04DC64, 5 + 3 + 2);
  rk_lda_at(cpu, ABSX(kPageViewX));
  CMP_IMM(0x0180);
  BRANCH(!cpu->flag_n, restart_off);
  RK_BLOCK(0x04DC6C, 5 + 2);
  rk_cmp_at(cpu, ABSY(kPageViewX));
  BRANCH(!cpu->flag_n, restart_off);
  RK_BLOCK(0x04DC71, 3);
  rk_branch_taken(cpu);  // BRA $DC80
  goto restart_dir;
restart_far:
  RK_BLOCK(0x04DC73, 5 + 5 + 2);
  rk_lda_at(cpu, ABSX(kPageViewX));
  rk_cmp_at(cpu, ABS(kEndLineX));
  BRANCH(cpu->flag_n, restart_off);
  RK_BLOCK(0x04DC7B, 5 + 2);
  rk_cmp_at(cpu, ABSY(kPageViewX));
  BRANCH(cpu->flag_n, restart_off);
restart_dir:
  // $84:DC80: the team's ball direction in the window of the keeper's goal.
  RK_BLOCK(0x04DC80, 4 + 4 + 4 + 2 + 5 + 2);
  rk_stx_at(cpu, DP(kWork7A));
  rk_ldy_at(cpu, DP(kTeam));
  rk_lda_at(cpu, DP(kFlags));
  rk_lsr_a(cpu);
  rk_lda_at(cpu, ABSY(kTeamBallDir));
  BRANCH(cpu->flag_c, restart_dir_far);
  RK_BLOCK(0x04DC8C, 3 + 2 + 3 + 3 + 3);
  rk_ldx(cpu, 0x0000);
  rk_clc(cpu);
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 0x0008));
  rk_and_imm(cpu, 0x003F);
  rk_branch_taken(cpu);  // BRA $DC9F
  goto restart_dir_test;
restart_dir_far:
  RK_BLOCK(0x04DC98, 5 + 2 + 3);
  rk_ldx_at(cpu, ABS(kPitchLength));
  rk_sec(cpu);
  rk_set_a16(cpu, rk_sbc16(cpu, cpu->a, 0x0018));
restart_dir_test:
  RK_BLOCK(0x04DC9F, 3 + 2);
  CMP_IMM(0x0010);
  BRANCH(cpu->flag_c, restart_off);
  RK_BLOCK(0x04DCA4, 3);
  rk_branch_taken(cpu);  // BRA $DCA9
  goto restart_goal;
restart_off:
  RK_BLOCK(0x04DCA6, 3);
  goto restart_box;  // JMP $DD27
restart_goal:
  // $84:DCA9: the distance R from the ball to the goal centre.
  RK_BLOCK(0x04DCA9, 5 + 4 + 5 + 4 + 5 + 8);
  rk_lda_at(cpu, ABS(kBallWholeX));
  rk_sta_at(cpu, DP(kAimX));
  rk_lda_at(cpu, ABS(kBallWholeY));
  rk_sta_at(cpu, DP(kAimY));
  rk_ldy_at(cpu, ABS(kPitchHalfWidth));
  RK_JSL_RET(0xDCB6, kCallee_80E19B, 4 + 4 + 8);  // block $DCBA
  rk_stx_at(cpu, DP(kWork44));
  rk_sty_at(cpu, DP(kWork46));
  RK_JSL_RET(0xDCBE, kCallee_80E1FC, 2 + 3 + 2);  // block $DCC2
  rk_tay(cpu);
  CMP_IMM(0x0180);
  BRANCH(cpu->flag_c, restart_box);
  RK_BLOCK(0x04DCC8, 2 + 2 + 3 + 2);
  rk_tya(cpu);
  rk_sec(cpu);
  rk_set_a16(cpu, rk_sbc16(cpu, cpu->a, 0x0080));
  BRANCH(cpu->flag_c, restart_radius);
  RK_BLOCK(0x04DCCF, 4 + 4 + 3);
  rk_stz_at(cpu, DP(kAimX));
  rk_stz_at(cpu, DP(kAimY));
  rk_branch_taken(cpu);  // BRA $DD02
  goto restart_place;
restart_radius:
  RK_BLOCK(0x04DCD5, 2 * 4 + 2 + 5 + 3 + 2 + 4 + 5 + 4 + 3 + 2);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, ABSX(kRestartRadius));
  rk_and_imm(cpu, 0x00FF);
  rk_tay(cpu);
  rk_ldx_at(cpu, DP(kTeam));
  rk_lda_at(cpu, ABSX(kTeamBallDir));
  rk_sta_at(cpu, DP(kAimX));
  rk_and_imm(cpu, 0x001F);
  rk_tax(cpu);
  rk_lda_at(cpu, ABSX(kRestartDirFix));
  rk_and_imm(cpu, 0x00FF);
  if (!cpu->flag_z) {
    RK_BLOCK(0x04DCF4, 2 + 4 + 4);
    rk_clc(cpu);
    rk_adc_at(cpu, DP(kAimX));
    rk_sta_at(cpu, DP(kAimX));
  } else {
    rk_branch_taken(cpu);  // BEQ $DCF9
  }
  RK_BLOCK(0x04DCF9, 4 + 3 + 8);
  rk_lda_at(cpu, DP(kAimX));
  EOR_IMM(0x0020);
  RK_JSL_RET(0xDCFE, kCallee_80D6D9, 4 + 4 + 3 + 8);  // block $DD02
  goto restart_place_box;
restart_place:
  RK_BLOCK(0x04DD02, 4 + 4 + 3 + 8);
restart_place_box:
  // $84:DD02: the ball-contact box; outside, the run-to point.
  BALL_BOX(0xDD09, kContactBox, 2);  // block $DD0D
  BRANCH(cpu->flag_c, restart_target);
restart_contact:
  RK_BLOCK(0x04DD0F, 5 + 3);
  ACTION_EXIT(contact);
restart_target:
  RK_BLOCK(0x04DD13, 4 + 2 + 5 + 2 + 4 + 2 + 5 + 2 + 3 + 3);
  rk_lda_at(cpu, DP(kAimX));
  rk_clc(cpu);
  rk_adc_at(cpu, ABS(kBallPitchX));
  rk_tax(cpu);
  rk_lda_at(cpu, DP(kAimY));
  rk_clc(cpu);
  rk_adc_at(cpu, ABS(kBallPitchY));
  rk_tay(cpu);
  LDA_IMM(kSelectHold);
  TARGET_XY_RTS();  // JMP $DA2B
restart_box:
  // $84:DD27: not positioning: only the ball-contact box.
  RK_BLOCK(0x04DD27, 4 + 4 + 3 + 8);
  BALL_BOX(0xDD2E, kContactBox, 2);  // block $DD32
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);  // BCC $DD0F
    goto restart_contact;
  }
  RK_BLOCK(0x04DD34, 6);
  RK_RTS(0x04DD34);

keeper_free:
  // $84:DD36: nobody restarting.
  RK_BLOCK(0x04DD36, 4 + 3 + 2);
  rk_lda_at(cpu, DP(kMate));
  CMP_IMM(0x0180);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);  // BCS $DD35
    RK_BLOCK(0x04DD35, 6);
    RK_RTS(0x04DD35);
  }
  RK_BLOCK(0x04DD3D, 5 + 2);
  rk_lda_at(cpu, ABS(kProbeFlag));
  BRANCH(cpu->flag_z, keeper_shot);
  RK_BLOCK(0x04DD42, 4 + 3 + 2);
  rk_lda_at(cpu, DP(kModeBits));
  rk_and_imm(cpu, kModeCounterGap);
  BRANCH(cpu->flag_z, keeper_reach);
  RK_BLOCK(0x04DD49, 5 + 2 + 5 + 3 + 2);
  rk_lda_at(cpu, ABS(kBallArrivalCount));
  rk_sec(cpu);
  rk_sbc_at(cpu, ABS(kBallFrameCount));
  CMP_IMM(0x0010);
  BRANCH(!cpu->flag_c, free_done);
  RK_BLOCK(0x04DD55, 3 + 2);
  CMP_IMM(0x0020);
  BRANCH(cpu->flag_c, free_done);
  RK_BLOCK(0x04DD5A, 5 + 3);
  ACTION_EXIT(rise);
keeper_reach:
  RK_BLOCK(0x04DD5E, 8);
  RK_JSL_RET(0xDD5E, kCallee_80EDF8, 2);  // block $DD62
  BRANCH(!cpu->flag_c, keeper_shot);
free_done:
  RK_BLOCK(0x04DD64, 6);
  RK_RTS(0x04DD64);

keeper_shot:
  // $84:DD65: the chase, or the shot prediction.
  RK_BLOCK(0x04DD65, 4 + 3 + 2);
  rk_lda_at(cpu, DP(kModeBits));
  rk_and_imm(cpu, kModeChaseBall);
  BRANCH(cpu->flag_z, shot_predict);
  RK_BLOCK(0x04DD6C, 3);
  goto chase;  // JMP $DEC6
shot_predict:
  RK_BLOCK(0x04DD6F, 8);
  RK_JSL_RET(0xDD6F, kCallee_80D878, 2);  // block $DD73
  BRANCH(cpu->flag_n, shot_away);
  RK_BLOCK(0x04DD75, 3 + 2);
  rk_cmp_x(cpu, cpu->y, 0x0080);
  BRANCH(!cpu->flag_c, shot_frames);
shot_away:
  RK_BLOCK(0x04DD7A, 4 + 2);
  rk_lda_at(cpu, DP(kWork4C));
  BRANCH(!cpu->flag_z, free_done);
  RK_BLOCK(0x04DD7E, 3);
  goto crossing;  // JMP $DF15
shot_frames:
  RK_BLOCK(0x04DD81, 4 + 4 + 8);
  rk_sty_at(cpu, DP(kWork76));
  rk_sty_at(cpu, DP(kOpponentPage));
  RK_JSL_RET(0xDD85, kCallee_80D8F3, 4 + 3 + 2 + 5 + 4 + 2 + 3 + 2);  // block $DD89
  // $84:DD89: the crossing within $40 of the goal centre?
  rk_sta_at(cpu, DP(kWork78));
  LDA_IMM(0x0040);
  rk_clc(cpu);
  rk_adc_at(cpu, ABS(kPitchHalfWidth));
  rk_sbc_at(cpu, DP(kWork78));
  rk_sec(cpu);
  rk_set_a16(cpu, rk_sbc16(cpu, cpu->a, 0x0080));
  BRANCH(!cpu->flag_c, save_height);
  RK_BLOCK(0x04DD9A, 3);
  goto intercept_off;  // JMP $DEE8

save_height:
  // $84:DD9D: the save decisions against a shot on target.
  RK_BLOCK(0x04DD9D, 4 + 3 + 2);
  rk_ldx_at(cpu, DP(kWork76));
  rk_cmp_x(cpu, cpu->x, 0x0010);
  BRANCH(cpu->flag_c, save_state);
  RK_BLOCK(0x04DDA4, 8);
  RK_JSL_RET(0xDDA4, kCallee_80E9D5, 3 + 2);  // block $DDA8
  CMP_IMM(0xFFB4);
  BRANCH(!cpu->flag_n, save_state);
  RK_BLOCK(0x04DDAD, 6);
  RK_RTS(0x04DDAD);
save_state:
  RK_BLOCK(0x04DDAE, 5 + 3 + 2);
  rk_lda_at(cpu, ABS(kBallStateWord));
  CMP_IMM(0x0004);
  BRANCH(cpu->flag_z, save_own_line);
  RK_BLOCK(0x04DDB6, 3 + 2);
  CMP_IMM(0x0010);
  BRANCH(cpu->flag_z, save_own_line);
  RK_BLOCK(0x04DDBB, 6);
  RK_JSR_RET(0xDDBB, kCallee_84E003, 2);  // block $DDBE
  BRANCH(cpu->flag_c, save_line_far);
  RK_BLOCK(0x04DDC0, 5 + 3 + 3 + 2);
  rk_lda_at(cpu, ABS(kBallHeadingWord));
  rk_and_imm(cpu, 0x001F);
  CMP_IMM(0x0006);
  BRANCH(!cpu->flag_c, save_own_line);
  RK_BLOCK(0x04DDCB, 3 + 2);
  CMP_IMM(0x0009);
  BRANCH(!cpu->flag_c, save_line_far);
save_own_line:
  RK_BLOCK(0x04DDD0, 8);
  RK_JSL_RET(0xDDD0, kCallee_80D84E, 4 + 2);  // block $DDD4
  rk_sty_at(cpu, DP(kWork76));
  BRANCH(!cpu->flag_n, save_cross);
save_line_far:
  RK_BLOCK(0x04DDD8, 3);
  goto y_line_shot;  // JMP $DF49
save_cross:
  RK_BLOCK(0x04DDDB, 8);
  RK_JSL_RET(0xDDDB, kCallee_80D8F3, 4 + 2 + 4 + 4 + 6);  // block $DDDF
  rk_sta_at(cpu, DP(kWork78));
  rk_sec(cpu);
  rk_sbc_at(cpu, DP(kViewY));
  rk_sta_at(cpu, DP(kWork7A));
  RK_JSR_RET(0xDDE6, kCallee_84DFD8, 2);  // block $DDE9
  BRANCH(!cpu->flag_c, save_pos_chain);
  RK_BLOCK(0x04DDEB, 6);
  RK_JSR_RET(0xDDEB, kCallee_84E026, 2);  // block $DDEE
  BRANCH(!cpu->flag_c, save_pos_chain);
  RK_BLOCK(0x04DDF0, 5 + 2 + 3 + 3 + 2);
  rk_lda_at(cpu, ABS(kBallVelXMid));
  rk_clc(cpu);
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 0x0180));
  CMP_IMM(0x0300);
  BRANCH(cpu->flag_c, save_lateral);
  RK_BLOCK(0x04DDFC, 5 + 2 + 3 + 3);
  rk_lda_at(cpu, ABS(kBallVelYMid));
  rk_clc(cpu);
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 0x0100));
  CMP_IMM(0x0200);
save_pos_chain:
  // $84:DE06: BCC to the positioning; the step tests above branch here.
  RK_BLOCK(0x04DE06, 2);
  BRANCH(!cpu->flag_c, position);
save_lateral:
  RK_BLOCK(0x04DE08, 4 + 2 + 3 + 3 + 2);
  rk_lda_at(cpu, DP(kWork7A));
  rk_clc(cpu);
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 0x0008));
  CMP_IMM(0x0010);
  BRANCH(!cpu->flag_c, save_table);
  RK_BLOCK(0x04DE13, 4 + 2);
  rk_lda_at(cpu, DP(kWork4C));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $DE1B, then BRA $DE6D
    RK_BLOCK(0x04DE1B, 3);
    rk_branch_taken(cpu);
    goto save_done;
  }
  RK_BLOCK(0x04DE17, 5 + 3);
  ACTION_EXIT(across);
save_table:
  RK_BLOCK(0x04DE1D, 5 + 5 + 3 + 2);
  rk_ldx_at(cpu, ABS(kBallStateWord));
  rk_lda_at(cpu, ABSX(kSituationFlagTable));
  rk_and_imm(cpu, 0x0004);
  BRANCH(cpu->flag_z, save_probe);
  RK_BLOCK(0x04DE28, 4 + 3 + 2);
  rk_ldx_at(cpu, DP(kWork76));
  rk_cmp_x(cpu, cpu->x, 0x0008);
  BRANCH(cpu->flag_c, position);
  RK_BLOCK(0x04DE2F, 8);
  RK_JSL_RET(0xDE2F, kCallee_80E9D5, 2 + 3 + 2);  // block $DE33
  rk_tay(cpu);
  CMP_IMM(0xFFD8);
  BRANCH(!cpu->flag_n, save_low_count);
  RK_BLOCK(0x04DE39, 5 + 3);
  ACTION_EXIT(save_up);
save_low_count:
  RK_BLOCK(0x04DE3D, 5 + 3 + 2);
  rk_lda_at(cpu, ABS(kBallFrameCount));
  CMP_IMM(0x0010);
  BRANCH(cpu->flag_c, position);
  RK_BLOCK(0x04DE45, 5 + 3);
  ACTION_EXIT(save_low_start);
save_probe:
  RK_BLOCK(0x04DE49, 5 + 2);
  rk_lda_at(cpu, ABS(kProbeFlag));
  BRANCH(cpu->flag_z, position);
  RK_BLOCK(0x04DE4E, 4 + 8);
  rk_ldx_at(cpu, DP(kWork76));
  RK_JSL_RET(0xDE50, kCallee_80E9D5, 3 + 2);  // block $DE54
  CMP_IMM(0xFFD8);
  BRANCH(!cpu->flag_n, save_done);
  RK_BLOCK(0x04DE59, 4 + 2);
  rk_lda_at(cpu, DP(kWork4C));
  BRANCH(!cpu->flag_z, save_high_hold);
  RK_BLOCK(0x04DE5D, 5 + 2 + 5 + 3 + 2);
  rk_lda_at(cpu, ABS(kBallArrivalCount));
  rk_sec(cpu);
  rk_sbc_at(cpu, ABS(kBallFrameCount));
  CMP_IMM(0x0020);
  BRANCH(cpu->flag_c, position);
  RK_BLOCK(0x04DE69, 5 + 3);
  ACTION_EXIT(rise);
save_done:
  RK_BLOCK(0x04DE6D, 6);
  RK_RTS(0x04DE6D);
save_high_hold:
  RK_BLOCK(0x04DE6E, 4 + 5 + 3);
  rk_ldx_at(cpu, DP(kWork76));
  ACTION_EXIT(save_high);

position:
  // $84:DE79: the goal-line point the shot crosses.
  RK_BLOCK(0x04DE79, 4 + 2);
  rk_lda_at(cpu, DP(kWork4C));
  BRANCH(!cpu->flag_z, save_done);
  RK_BLOCK(0x04DE7D, 8);
  RK_JSL_RET(0xDE7D, kCallee_80DCA9, 4 + 8);  // block $DE81
  rk_ldy_at(cpu, DP(kWork76));
  RK_JSL_RET(0xDE83, kCallee_80D8F3, 4 + 3 + 4 + 2 + 2);  // block $DE87
  rk_sta_at(cpu, DP(kTargetY));
  rk_ldx(cpu, 0x0010);
  rk_lda_at(cpu, DP(kFlags));
  rk_lsr_a(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x04DE91, 5 + 2 + 3 + 2);
    rk_lda_at(cpu, ABS(kPitchLength));
    rk_sec(cpu);
    rk_set_a16(cpu, rk_sbc16(cpu, cpu->a, 0x0010));
    rk_tax(cpu);
  } else {
    rk_branch_taken(cpu);  // BCC $DE99
  }
  RK_BLOCK(0x04DE99, 4 + 6);
  rk_stx_at(cpu, DP(kTargetX));
  RK_JSR_RET(0xDE9B, kCallee_84DF7F, 2);  // block $DE9E
  BRANCH(!cpu->flag_c, hold);
  RK_BLOCK(0x04DEA0, 8);
  RK_JSL_RET(0xDEA0, kCallee_80D958, 2);  // block $DEA4
  BRANCH(cpu->flag_c, hold);
  RK_BLOCK(0x04DEA6, 5 + 5 + 3 + 2);
  rk_ldx_at(cpu, ABS(kBallStateWord));
  rk_lda_at(cpu, ABSX(kSituationFlagTable));
  rk_and_imm(cpu, 0x0080);
  BRANCH(cpu->flag_z, position_late);
  RK_BLOCK(0x04DEB1, 5 + 2);
  rk_lda_at(cpu, ABS(kProbeFlag));
  BRANCH(cpu->flag_z, chase);
position_late:
  RK_BLOCK(0x04DEB6, 3 + 2);
  rk_cmp_x(cpu, cpu->x, 0x0003);
  BRANCH(cpu->flag_c, hold);
  RK_BLOCK(0x04DEBB, 5 + 3 + 2);
  rk_lda_at(cpu, ABS(kBallFrameCount));
  CMP_IMM(0x0020);
  BRANCH(cpu->flag_c, chase);
  RK_BLOCK(0x04DEC3, 3);
  goto hold;  // JMP $DEDE
chase:
  // $84:DEC6: go for a loose ball.
  RK_BLOCK(0x04DEC6, 4 + 4 + 3 + 8);
  BALL_BOX(0xDECD, kContactBox, 2);  // block $DED1
  BRANCH(!cpu->flag_c, chase_contact);
  RK_BLOCK(0x04DED3, 3 + 7 + 3 + 3);
  LDA_IMM(kModeChaseBall);
  rk_tsb_at(cpu, DP(kModeBits));
  LDA_IMM(kSelectChase);
  TARGET_BALL_RTS();  // JMP $DA1B
hold:
  // $84:DEDE: hold the goal-line point (the goalkeeper hook's site).
  RK_BLOCK(0x04DEDE, 3 + 4 + 6);
  LDA_IMM(kSelectHold);
  rk_sta_at(cpu, DP(kBoxSelect));
  RK_RTS(0x04DEE3);
chase_contact:
  RK_BLOCK(0x04DEE4, 5 + 3);
  ACTION_EXIT(contact);

intercept_off:
  // $84:DEE8: a shot off target the keeper may cut out.
  RK_BLOCK(0x04DEE8, 4 + 2);
  rk_lda_at(cpu, DP(kWork4C));
  BRANCH(!cpu->flag_z, intercept_off_done);
  RK_BLOCK(0x04DEEC, 6);
  RK_JSR_RET(0xDEEC, kCallee_84DF7F, 2);  // block $DEEF
  BRANCH(!cpu->flag_c, intercept_off_done);
  RK_BLOCK(0x04DEF1, 8);
  RK_JSL_RET(0xDEF1, kCallee_80D958, 2);  // block $DEF5
  BRANCH(cpu->flag_c, intercept_off_done);
  RK_BLOCK(0x04DEF7, 5 + 3 + 2);
  rk_lda_at(cpu, ABS(kBallStateWord));
  CMP_IMM(0x0003);
  BRANCH(cpu->flag_c, intercept_off_done);
  RK_BLOCK(0x04DEFF, 6);
  RK_JSR_RET(0xDEFF, kCallee_84D0D9, 3 + 7 + 4 + 4 + 3 + 8);  // block $DF02
  LDA_IMM(0x0400);
  rk_tsb_at(cpu, DP(kBoxSelect));
  BALL_BOX(0xDF0E, kContactBox, 2);  // block $DF12
  BRANCH(!cpu->flag_c, chase_contact);
intercept_off_done:
  RK_BLOCK(0x04DF14, 6);
  RK_RTS(0x04DF14);

crossing:
  // $84:DF15: no shot coming: the ball crossing the keeper's y line.
  RK_BLOCK(0x04DF15, 5 + 2);
  rk_lda_at(cpu, ABS(kProbeFlag));
  BRANCH(!cpu->flag_z, intercept_off_done);
  RK_BLOCK(0x04DF1A, 8);
  RK_JSL_RET(0xDF1A, kCallee_80D82F, 4 + 2);  // block $DF1E
  rk_sty_at(cpu, DP(kWork76));
  BRANCH(cpu->flag_n, crossing_done);
  RK_BLOCK(0x04DF22, 8);
  RK_JSL_RET(0xDF22, kCallee_80D923, 4 + 2 + 4 + 6);  // block $DF26
  rk_sta_at(cpu, DP(kAimX));
  rk_sec(cpu);
  rk_sbc_at(cpu, DP(kX));
  RK_JSR_RET(0xDF2B, kCallee_84DF93, 2);  // block $DF2E
  BRANCH(!cpu->flag_c, crossing_done);
  RK_BLOCK(0x04DF30, 4 + 2 + 4 + 4 + 2);
  rk_lda_at(cpu, DP(kAimX));
  rk_sec(cpu);
  rk_sbc_at(cpu, DP(kX));
  rk_sta_at(cpu, DP(kWork78));
  if (cpu->flag_n) {
    RK_BLOCK(0x04DF39, 3 + 2);
    EOR_IMM(0xFFFF);
    rk_inc_a(cpu);
  } else {
    rk_branch_taken(cpu);  // BPL $DF3D
  }
  RK_BLOCK(0x04DF3D, 4 + 3 + 2);
  rk_sta_at(cpu, DP(kWork7A));
  CMP_IMM(0x0060);
  BRANCH(cpu->flag_c, crossing_done);
  RK_BLOCK(0x04DF44, 5 + 3);
  ACTION_EXIT(step_across);
crossing_done:
  RK_BLOCK(0x04DF48, 6);
  RK_RTS(0x04DF48);

y_line_shot:
  // $84:DF49: after the shot tests: the ball crossing the keeper's y line.
  RK_BLOCK(0x04DF49, 4 + 2);
  rk_lda_at(cpu, DP(kWork4C));
  BRANCH(!cpu->flag_z, crossing_done);
  RK_BLOCK(0x04DF4D, 8);
  RK_JSL_RET(0xDF4D, kCallee_80D82F, 4 + 2);  // block $DF51
  rk_sty_at(cpu, DP(kWork76));
  BRANCH(cpu->flag_n, crossing_done);
  RK_BLOCK(0x04DF55, 8);
  RK_JSL_RET(0xDF55, kCallee_80D923, 4 + 2 + 4 + 4 + 2 + 3 + 3 + 2);  // block $DF59
  rk_sta_at(cpu, DP(kAimX));
  rk_sec(cpu);
  rk_sbc_at(cpu, DP(kX));
  rk_sta_at(cpu, DP(kWork7A));
  rk_clc(cpu);
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 0x0008));
  CMP_IMM(0x0010);
  BRANCH(cpu->flag_c, y_line_done);
  RK_BLOCK(0x04DF69, 4 + 6);
  rk_lda_at(cpu, DP(kWork7A));
  RK_JSR_RET(0xDF6B, kCallee_84DF97, 2);  // block $DF6E
  BRANCH(!cpu->flag_c, y_line_done);
  RK_BLOCK(0x04DF70, 6);
  RK_JSR_RET(0xDF70, kCallee_84E026, 2);  // block $DF73
  BRANCH(!cpu->flag_c, y_line_done);
  RK_BLOCK(0x04DF75, 5 + 4 + 5 + 3);
  rk_lda_at(cpu, ABS(kBallPitchY));
  rk_sta_at(cpu, DP(kWork78));
  ACTION_EXIT(across);
y_line_done:
  RK_BLOCK(0x04DF7E, 6);
  RK_RTS(0x04DF7E);

  // ---- The action starts (the caller's return address already pulled) ----
rise:
  // $84:EE95: action $0630, rising at a speed by the per-player value.
  RK_BLOCK(0x04EE95, 3 + 7 + 3 + 6);
  CLEAR_ACTION_FLAGS();
  LDA_IMM(0x0630);
  RK_JSR_RET(0xEE9D, kCallee_84854E, 3 + 8);  // block $EEA0
  LDA_IMM(0x0003);
  RK_JSL_RET(0xEEA3, kCallee_80E8AD, 3 + 2 + 2 + 4 + 5 + 4 + 3 + 7 + 5 + 3 + 4 + 5 + 3 + 3 + 2 + 4 + 3);  // block $EEA7
  rk_and_imm(cpu, 0x000F);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_stz_at(cpu, DP(kVerticalVelFrac));
  rk_lda_at(cpu, ABSY(kRiseSpeeds));
  rk_sta_at(cpu, DP(kVerticalVelMid));
  LDA_IMM(0xFF00);
  rk_tsb_at(cpu, DP(kVerticalVel));
  rk_lda_at(cpu, ABSY(kLeadPairs));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, DP(kWork76));
  rk_lda_at(cpu, ABSY(kLeadPairs));
  rk_xba(cpu);
  rk_and_imm(cpu, 0x00FF);
  EOR_IMM(0xFFFF);
  rk_inc_a(cpu);
  rk_sta_at(cpu, DP(kWork78));
  // JMP $9C67: aim at the ball's point ahead, face it, start the animation.
  RK_BLOCK(0x049C67, 6);
  RK_JSR_RET(0x9C67, kCallee_849C7F, 4 + 8);  // block $9C6A
  rk_ldy_at(cpu, DP(kAimDirection));
  RK_JSL_RET(0x9C6C, kCallee_80DE36, 4 + 8);  // block $9C70
  rk_sta_at(cpu, DP(kDirection));
  RK_JSL_RET(0x9C72, kCallee_80DD82, 3 + 3 + 3);  // block $9C76
  LDA_IMM(0xDA66);
  rk_ldy(cpu, 0x68C4);
  RK_JMP_CALLEE(kCallee_84E60C, 0x84E60C);

save_up:
  // $84:EFAD: action $0650, the high save.
  RK_BLOCK(0x04EFAD, 3 + 7 + 3 + 6);
  CLEAR_ACTION_FLAGS();
  LDA_IMM(0x0650);
  RK_JSR_RET(0xEFB5, kCallee_84854E, 3 + 8);  // block $EFB8
  rk_ldy(cpu, kReachRecordLow);
  RK_JSL_RET(0xEFBB, kCallee_85FA91, 3 + 3);  // block $EFBF
  rk_ldy(cpu, 0x675B);
  RK_JMP_CALLEE(kCallee_84E60C, 0x84E60C);

rush:
  // $84:F043: action $0670, a run at the ball.
  RK_BLOCK(0x04F043, 3 + 6);
  LDA_IMM(0x0670);
  RK_JSR_RET(0xF046, kCallee_84854E, 3 + 8);  // block $F049
  rk_ldy(cpu, kReachRecordLow);
  RK_JSL_RET(0xF04C, kCallee_85FA91, 8);  // block $F050
  RK_JSL_RET(0xF050, kCallee_80F46D, 4 + 8);  // block $F054
  rk_sta_at(cpu, DP(kMoveDirection));
  RK_JSL_RET(0xF056, kCallee_80DE35, 4 + 3 + 4 + 4 + 3 + 8);  // block $F05A
  rk_sta_at(cpu, DP(kDirection));
  LDA_IMM(0x0010);
  rk_sta_at(cpu, DP(kWork64));
  rk_lda_at(cpu, DP(kMoveDirection));
  rk_ldy(cpu, 0x0010);
  RK_JSL_RET(0xF066, kCallee_80DDC6, 3 + 4 + 3 + 3);  // block $F06A
  LDA_IMM(0x0018);
  rk_sta_at(cpu, DP(kWork70));
  rk_ldy(cpu, 0xEA28);
  RK_JMP_CALLEE(kCallee_84E60C, 0x84E60C);

save_low_start:
  // $84:F08D: the low shot, Y = the predicted height.
  RK_BLOCK(0x04F08D, 4 + 3 + 7 + 8);
  rk_sty_at(cpu, DP(kWork44));
  CLEAR_ACTION_FLAGS();
  RK_JSL_RET(0xF094, kCallee_85FB37, 3 + 2);  // block $F098
  CMP_IMM(0x0002);
  BRANCH(!cpu->flag_c, save_low_pick);
  RK_BLOCK(0x04F09D, 4 + 5 + 2 + 5 + 3 + 5 + 2);
  rk_ldy_at(cpu, DP(kTeam));
  rk_lda_at(cpu, ABSY(kTeamLevel));
  rk_tax(cpu);
  rk_lda_at(cpu, ABSX(kLevelMasks));
  rk_and_imm(cpu, 0x00FF);
  rk_and_at(cpu, ABS(kIdleSum));
  BRANCH(!cpu->flag_z, save_low_pick);
  RK_BLOCK(0x04F0AE, 4 + 3 + 2);
  rk_lda_at(cpu, DP(kWork44));
  CMP_IMM(0xFFE8);
  BRANCH(cpu->flag_n, save_high);
  RK_BLOCK(0x04F0B5, 3 + 7 + 3 + 3);
  LDA_IMM(kFlagBallInBox);
  rk_tsb_at(cpu, DP(kFlags));
  LDA_IMM(0xEB92);
  rk_branch_taken(cpu);  // BRA $F0CA
  goto save_dive;
save_low_pick:
  RK_BLOCK(0x04F0BF, 5 + 2);
  rk_lda_at(cpu, ABS(kIdleSum));
  if (cpu->flag_n) {
    RK_BLOCK(0x04F0C4, 3);
    goto rush;  // JMP $F043
  }
  rk_branch_taken(cpu);  // BPL $F0C7
  RK_BLOCK(0x04F0C7, 3);
  LDA_IMM(0xEB8E);
save_dive:
  // $84:F0CA: action $0668, the dive with the time list in A.
  RK_BLOCK(0x04F0CA, 4 + 3 + 6);
  rk_sta_at(cpu, DP(kWork76));
  LDA_IMM(0x0668);
  RK_JSR_RET(0xF0CF, kCallee_84854E, 3 + 8);  // block $F0D2
  rk_ldy(cpu, kReachRecordLow);
  RK_JSL_RET(0xF0D5, kCallee_85FA91, 8);  // block $F0D9
  RK_JSL_RET(0xF0D9, kCallee_80F46D, 4 + 8);  // block $F0DD
  rk_sta_at(cpu, DP(kMoveDirection));
  RK_JSL_RET(0xF0DF, kCallee_80DE35, 4 + 4 + 8);  // block $F0E3
  rk_sta_at(cpu, DP(kDirection));
  rk_stz_at(cpu, DP(kSpriteTableOffset));
  RK_JSL_RET(0xF0E7, kCallee_80DD82, 5 + 8);  // block $F0EB
  rk_lda_at(cpu, ABS(kBallHeadingWord));
  RK_JSL_RET(0xF0EE, kCallee_80E47F, 3 + 3 + 2);  // block $F0F2
  rk_ldy(cpu, 0xEB96);
  rk_and_imm(cpu, 0x0040);
  if (cpu->flag_z) {
    RK_BLOCK(0x04F0FA, 3);
    rk_ldy(cpu, 0xEBC4);
  } else {
    rk_branch_taken(cpu);  // BNE $F0FD
  }
  RK_BLOCK(0x04F0FD, 4 + 3);
  rk_lda_at(cpu, DP(kWork76));
  RK_JMP_CALLEE(kCallee_84E600, 0x84E600);

save_high:
  // $84:F10F: action $0700, the leap.
  RK_BLOCK(0x04F10F, 6 + 3 + 4 + 3 + 6);
  rk_lda_at(cpu, rk_ea_long(kHighSaveCount));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, DP(kWork70));
  LDA_IMM(0x0700);
  RK_JSR_RET(0xF11B, kCallee_84854E, 8);  // block $F11E
  RK_JSL_RET(0xF11E, kCallee_80E4CF, 3 + 3);  // block $F122
  rk_ldy(cpu, 0xEAFD);
  RK_JMP_CALLEE(kCallee_84E60C, 0x84E60C);

contact:
  // $84:F140: the ball contact.
  RK_BLOCK(0x04F140, 3 + 7 + 2 + 5 + 2);
  CLEAR_ACTION_FLAGS();
  rk_tdc(cpu);
  rk_cmp_at(cpu, ABS(kCarrierPage));
  BRANCH(!cpu->flag_z, contact_take);
  RK_BLOCK(0x04F14B, 5 + 2 + 3 + 3 + 2);
  rk_lda_at(cpu, ABS(kBallVelXMid));
  rk_clc(cpu);
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 0x0100));
  CMP_IMM(0x0200);
  BRANCH(cpu->flag_c, contact_take);
  RK_BLOCK(0x04F157, 5 + 2 + 3 + 3 + 2);
  rk_lda_at(cpu, ABS(kBallVelYMid));
  rk_clc(cpu);
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 0x0100));
  CMP_IMM(0x0200);
  BRANCH(cpu->flag_c, contact_take);
  RK_BLOCK(0x04F163, 3);
  goto contact_hold;  // JMP $F609
contact_take:
  RK_BLOCK(0x04F166, 3 + 6);
  LDA_IMM(0x0678);
  RK_JSR_RET(0xF169, kCallee_84854E, 8);  // block $F16C
  RK_JSL_RET(0xF16C, kCallee_98FE0F, 6);  // block $F170
  RK_JSR_RET(0xF170, kCallee_84E60C, 3 + 8);  // block $F173
  rk_ldy(cpu, kReachRecordSide);
  RK_JSL_RET(0xF176, kCallee_85FA91, 6);  // block $F17A
  RK_RTS(0x04F17A);

step_across:
  // $84:F1A6: action $06A0, the step to the ball's crossing of the y line.
  RK_BLOCK(0x04F1A6, 3 + 6);
  LDA_IMM(0x06A0);
  RK_JSR_RET(0xF1A9, kCallee_84854E, 3 + 7 + 4 + 3 + 2);  // block $F1AC
  CLEAR_ACTION_FLAGS();
  rk_ldx_at(cpu, DP(kWork7A));
  rk_cmp_x(cpu, cpu->x, 0x0020);
  if (!cpu->flag_c) {
    RK_BLOCK(0x04F1B8, 5 + 3 + 3);
    rk_lda_at(cpu, ABSX(kReachCounts));
    rk_and_imm(cpu, 0x00FF);
    rk_branch_taken(cpu);  // BRA $F1C3
  } else {
    rk_branch_taken(cpu);  // BCS $F1C0
    RK_BLOCK(0x04F1C0, 3);
    LDA_IMM(0x0002);
  }
  RK_BLOCK(0x04F1C3, 4 + 3 + 4 + 2);
  rk_sta_at(cpu, DP(kWork70));
  rk_ldy(cpu, 0x0000);
  rk_lda_at(cpu, DP(kWork78));
  if (cpu->flag_n) {
    RK_BLOCK(0x04F1CC, 3);
    rk_ldy(cpu, 0x0004);
  } else {
    rk_branch_taken(cpu);  // BPL $F1CF
  }
  RK_BLOCK(0x04F1CF, 4 + 3);
  rk_sty_at(cpu, DP(kHeading));
  goto turn;  // JMP $F305

across:
  // $84:F1D5: the move across the goal line.
  RK_BLOCK(0x04F1D5, 3 + 7 + 4 + 2);
  CLEAR_ACTION_FLAGS();
  rk_lda_at(cpu, DP(kWork7A));
  if (cpu->flag_n) {
    RK_BLOCK(0x04F1DE, 3 + 2);
    EOR_IMM(0xFFFF);
    rk_inc_a(cpu);
  } else {
    rk_branch_taken(cpu);  // BPL $F1E2
  }
  RK_BLOCK(0x04F1E2, 2 + 3 + 2);
  rk_tax(cpu);
  CMP_IMM(0x0020);
  if (!cpu->flag_c) {
    RK_BLOCK(0x04F1E8, 5 + 3 + 3);
    rk_lda_at(cpu, ABSX(kReachCounts));
    rk_and_imm(cpu, 0x00FF);
    rk_branch_taken(cpu);  // BRA $F1F3
  } else {
    rk_branch_taken(cpu);  // BCS $F1F0
    RK_BLOCK(0x04F1F0, 3);
    LDA_IMM(0x0001);
  }
  RK_BLOCK(0x04F1F3, 4 + 8);
  rk_sta_at(cpu, DP(kWork70));
  RK_JSL_RET(0xF1F5, kCallee_80F46D, 4 + 5 + 4 + 2);  // block $F1F9
  rk_sta_at(cpu, DP(kMoveDirection));
  rk_lda_at(cpu, ABS(kBallPitchY));
  rk_cmp_at(cpu, DP(kViewY));
  BRANCH(!cpu->flag_n, across_below);
  RK_BLOCK(0x04F202, 3 + 4 + 4 + 5 + 2);
  rk_ldx(cpu, 0xFFD0);
  rk_stz_at(cpu, DP(kDirectionBits));
  rk_lda_at(cpu, DP(kViewY));
  rk_cmp_at(cpu, ABS(kPitchHalfWidth));
  BRANCH(!cpu->flag_n, across_side);
  RK_BLOCK(0x04F20E, 4 + 2);
  rk_cmp_at(cpu, DP(kWork78));
  BRANCH(!cpu->flag_n, across_goal);
across_side:
  RK_BLOCK(0x04F212, 3);
  goto side_step;  // JMP $F2C7
across_below:
  RK_BLOCK(0x04F215, 3 + 3 + 4 + 4 + 5 + 2);
  rk_ldx(cpu, 0x0030);
  LDA_IMM(0x0080);
  rk_sta_at(cpu, DP(kDirectionBits));
  rk_lda_at(cpu, DP(kViewY));
  rk_cmp_at(cpu, ABS(kPitchHalfWidth));
  BRANCH(cpu->flag_n, across_side);
  RK_BLOCK(0x04F224, 4 + 2);
  rk_cmp_at(cpu, DP(kWork78));
  BRANCH(!cpu->flag_n, across_side);
across_goal:
  // $84:F228: the goal-line point beside the goal mouth, in pitch coordinates.
  RK_BLOCK(0x04F228, 2 + 2 + 5 + 2 + 3 + 4 + 2 + 2);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, ABS(kPitchHalfWidth));
  rk_tay(cpu);
  rk_ldx(cpu, 0x0000);
  rk_lda_at(cpu, DP(kFlags));
  rk_lsr_a(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x04F236, 4 + 3 + 4 + 5);
    rk_lda_at(cpu, DP(kDirectionBits));
    EOR_IMM(0x0080);
    rk_sta_at(cpu, DP(kDirectionBits));
    rk_ldx_at(cpu, ABS(kPitchLength));
  } else {
    rk_branch_taken(cpu);  // BCC $F240
  }
  RK_BLOCK(0x04F240, 8);
  RK_JSL_RET(0xF240, kCallee_80E19B, 4 + 2 + 4 + 2);  // block $F244
  // $84:F244: near the goal mouth the fixed direction, else aim at the point.
  rk_lda_at(cpu, DP(kFlags));
  rk_lsr_a(cpu);
  rk_lda_at(cpu, DP(kViewX));
  BRANCH(cpu->flag_n, across_aim);
  RK_BLOCK(0x04F24B, 2);
  if (cpu->flag_c) {
    RK_BLOCK(0x04F24D, 5 + 4);
    rk_lda_at(cpu, ABS(kPitchLength));
    rk_sbc_at(cpu, DP(kViewX));
  } else {
    rk_branch_taken(cpu);  // BCC $F252
  }
  RK_BLOCK(0x04F252, 2);
  BRANCH(cpu->flag_n, across_aim);
  RK_BLOCK(0x04F254, 3 + 2);
  CMP_IMM(0x0040);
  BRANCH(cpu->flag_c, across_fixed);
  RK_BLOCK(0x04F259, 3 + 2);
  CMP_IMM(0x0030);
  BRANCH(cpu->flag_c, across_near_wide);
  RK_BLOCK(0x04F25E, 4 + 2 + 5 + 2 + 3 + 3 + 2);
  rk_lda_at(cpu, DP(kViewY));
  rk_sec(cpu);
  rk_sbc_at(cpu, ABS(kPitchHalfWidth));
  rk_clc(cpu);
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 0x0030));
  CMP_IMM(0x0060);
  BRANCH(!cpu->flag_c, across_aim);
  RK_BLOCK(0x04F26D, 3);
  rk_branch_taken(cpu);  // BRA $F27D
  goto across_fixed;
across_near_wide:
  RK_BLOCK(0x04F26F, 4 + 5 + 2 + 3 + 3 + 2);
  rk_lda_at(cpu, DP(kViewY));
  rk_sbc_at(cpu, ABS(kPitchHalfWidth));
  rk_clc(cpu);
  rk_set_a16(cpu, rk_adc16(cpu, cpu->a, 0x0020));
  CMP_IMM(0x0040);
  BRANCH(!cpu->flag_c, across_aim);
across_fixed:
  // $84:F27D: a fixed direction along the line; the counts doubled.
  RK_BLOCK(0x04F27D, 3 + 4 + 2);
  rk_ldx(cpu, 0x0004);
  rk_lda_at(cpu, DP(kDirectionBitsHigh));
  if (cpu->flag_n) {
    RK_BLOCK(0x04F284, 3);
    rk_ldx(cpu, 0x0038);
  } else {
    rk_branch_taken(cpu);  // BPL $F287
  }
  RK_BLOCK(0x04F287, 4 + 2 + 2 + 2);
  rk_lda_at(cpu, DP(kFlags));
  rk_lsr_a(cpu);
  rk_txa(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x04F28D, 3);
    EOR_IMM(0x0020);
  } else {
    rk_branch_taken(cpu);  // BCC $F290
  }
  RK_BLOCK(0x04F290, 4 + 7 + 7 + 3);
  rk_sta_at(cpu, DP(kWork78));
  rk_asl_at(cpu, DP(kWork76));
  rk_asl_at(cpu, DP(kWork7A));
  rk_branch_taken(cpu);  // BRA $F2AA
  goto across_start;
across_aim:
  RK_BLOCK(0x04F29A, 4 + 4 + 8);
  rk_stx_at(cpu, DP(kAimX));
  rk_sty_at(cpu, DP(kAimY));
  RK_JSL_RET(0xF29E, kCallee_80F477, 4 + 8);  // block $F2A2
  rk_sta_at(cpu, DP(kWork78));
  RK_JSL_RET(0xF2A4, kCallee_80E200, 4);  // block $F2A8
  rk_sta_at(cpu, DP(kWork7A));
across_start:
  // $84:F2AA: action $0690 facing the run direction.
  RK_BLOCK(0x04F2AA, 4 + 8);
  rk_ldy_at(cpu, DP(kMoveDirection));
  RK_JSL_RET(0xF2AC, kCallee_80DE36, 4 + 3 + 6);  // block $F2B0
  rk_sta_at(cpu, DP(kDirection));
  LDA_IMM(0x0690);
  RK_JSR_RET(0xF2B5, kCallee_84854E, 3 + 4 + 2);  // block $F2B8
  rk_ldy(cpu, 0x6924);
  rk_lda_at(cpu, DP(kDirectionBitsHigh));
  if (cpu->flag_n) {
    RK_BLOCK(0x04F2BF, 3);
    rk_ldy(cpu, 0x69A6);
  } else {
    rk_branch_taken(cpu);  // BPL $F2C2
  }
  RK_BLOCK(0x04F2C2, 3);
  rk_branch_taken(cpu);  // BRA $F329
  goto anim_reach;

side_step:
  // $84:F2C7: action $0698, a side step towards the crossing.
  RK_BLOCK(0x04F2C7, 3 + 6);
  LDA_IMM(0x0698);
  RK_JSR_RET(0xF2CA, kCallee_84854E, 3 + 4 + 2 + 4 + 2);  // block $F2CD
  rk_ldy(cpu, 0x0006);
  rk_lda_at(cpu, DP(kViewY));
  rk_sec(cpu);
  rk_sbc_at(cpu, DP(kWork78));
  if (cpu->flag_n) {
    RK_BLOCK(0x04F2D7, 3 + 2 + 3);
    EOR_IMM(0xFFFF);
    rk_inc_a(cpu);
    rk_ldy(cpu, 0x0002);
  } else {
    rk_branch_taken(cpu);  // BPL $F2DE
  }
  RK_BLOCK(0x04F2DE, 4 + 4 + 3);
  rk_sta_at(cpu, DP(kWork7A));
  rk_sty_at(cpu, DP(kHeading));
  rk_branch_taken(cpu);  // BRA $F305
turn:
  // $84:F305: the turn of $06A0 and $0698 (Y = `heading`).
  RK_BLOCK(0x04F305, 5 + 3 + 8);
  rk_lda_at(cpu, ABSY(kFacingDirections));
  rk_and_imm(cpu, 0x00FF);
  RK_JSL_RET(0xF30B, kCallee_80E46B, 3 + 3 + 3 + 2);  // block $F30F
  rk_ldx(cpu, 0x0002);
  rk_ldy(cpu, 0x6924);
  rk_and_imm(cpu, 0x0080);
  if (!cpu->flag_z) {
    RK_BLOCK(0x04F31A, 3 + 3);
    rk_ldx(cpu, 0xFFFE);
    rk_ldy(cpu, 0x69A6);
  } else {
    rk_branch_taken(cpu);  // BEQ $F320
  }
  RK_BLOCK(0x04F320, 2 + 2 + 4 + 3 + 4);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, DP(kHeading));
  rk_and_imm(cpu, 0x0007);
  rk_sta_at(cpu, DP(kDirection));
anim_reach:
  RK_BLOCK(0x04F329, 6);
  RK_JSR_RET(0xF329, kCallee_84E60C, 3 + 8);  // block $F32C
  rk_ldy(cpu, kReachRecordSide);
  RK_JSL_RET(0xF32F, kCallee_85FA91, 6);  // block $F333
  RK_RTS(0x04F333);

contact_hold:
  // $84:F609: action $06E0, the carrier's slow ball taken in hand.
  RK_BLOCK(0x04F609, 3 + 6);
  LDA_IMM(0x06E0);
  RK_JSR_RET(0xF60C, kCallee_84854E, 8);  // block $F60F
  RK_JSL_RET(0xF60F, kCallee_80F46D, 8);  // block $F613
  RK_JSL_RET(0xF613, kCallee_80DE35, 4 + 3 + 3);  // block $F617
  rk_sta_at(cpu, DP(kDirection));
  rk_ldy(cpu, 0x66AB);
  RK_JMP_CALLEE(kCallee_84E60C, 0x84E60C);
}
