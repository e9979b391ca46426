// The ball's steering after a launch: the launch follow-up arms the
// steering words and runs one steering step; the per-frame entry runs the
// step from the seventeenth entry on while the ball has not touched the
// ground. While the pad's direction buttons point neither along the ball's
// course nor against it, a countdown runs; at each expiry it is reloaded
// from the state's period, the side of the target is found, and (after the
// first expiry, which only records the side) the ground velocity is pushed
// toward it while the target stays on that side. The turn sense goes into
// the direct-page word $10, over the first pad's word.
#include "recomp/ball_motion/ball_sprite.h"
#include "recomp/ball_states/ball_states_wram.h"  // kBallLaunchSpeed, kBallRequestFlags, kBallPushCount
#include "recomp/ball_update/ball_update_wram.h"  // kBallStateWord
#include "recomp/common/kit_extra.h"
#include "recomp/match_phase/match_phase_wram.h"  // kPhaseIndexCopy ($19BA): the steering pad's offset
#include "recomp/object_aiming/object_aiming_wram.h"  // kBallHeadingWord
#include "runtime/core/kit.h"

namespace {

using namespace ball_sprite;

constexpr uint16_t kSteerDelayArm = 0x0010;
constexpr uint16_t kNoSense = 0xFFFF;
constexpr uint16_t kPushStateA = 0x0003;
constexpr uint16_t kPushStateB = 0x0010;
constexpr uint16_t kPushMarkCount = 0x0002;
constexpr uint16_t kPushMarkBit = 0x0002;
constexpr uint16_t kHalfTurn = 0x0020;

// The steering step at $83:9EE1, which the follow-up branches to and the
// per-frame entry runs on into: the target of the pad's direction buttons,
// the countdown, the turn sense, the first expiry's record or the push,
// and the movement step after either. Its early returns take the RTS at
// $83:9F1F (label steer_rts).
#define STEERING_STEP()                                                             \
  RK_BLOCK(0x039EE1, 3 + 5 + 4 + 5 + 6 + 3 + 3 + 2);                                \
  rk_ldy(cpu, 0x0000);                                                              \
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageToucher));                                     \
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpToucher));                                        \
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPhaseIndexCopy));                                  \
  rk_lda_at(cpu, rk_ea_absy(cpu, kSteerPad));                                       \
  rk_xba(cpu);                                                                      \
  rk_and_imm(cpu, 0x000F);                                                          \
  if (cpu->flag_z) {                                                                \
    rk_branch_taken(cpu);                                                           \
    goto steer_rts;                                                                 \
  }                                                                                 \
  RK_BLOCK(0x039EF4, 2 + 2 + 5 + 4 + 5 + 2);                                        \
  rk_asl_a(cpu);                                                                    \
  rk_tay(cpu);                                                                      \
  rk_lda_at(cpu, rk_ea_absy(cpu, kTargetDirs));                                     \
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpTarget));                                         \
  rk_cmp_at(cpu, rk_ea_dpx(cpu, kPageDirection));                                   \
  if (cpu->flag_z) {                                                                \
    rk_branch_taken(cpu);                                                           \
    goto steer_rts;                                                                 \
  }                                                                                 \
  RK_BLOCK(0x039EFF, 2 + 3 + 3 + 5 + 2);                                            \
  rk_clc(cpu);                                                                      \
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kHalfTurn));                                 \
  rk_and_imm(cpu, 0x003F);                                                          \
  rk_cmp_at(cpu, rk_ea_dpx(cpu, kPageDirection));                                   \
  if (cpu->flag_z) {                                                                \
    rk_branch_taken(cpu);                                                           \
    goto steer_rts;                                                                 \
  }                                                                                 \
  RK_BLOCK(0x039F0A, 8 + 2);                                                        \
  rk_dec_at(cpu, rk_ea_dpx(cpu, kPageSteerCount));                                  \
  if (!cpu->flag_n) {                                                               \
    rk_branch_taken(cpu);                                                           \
    goto steer_rts;                                                                 \
  }                                                                                 \
  RK_BLOCK(0x039F0E, 6);                                                            \
  RK_JSR_RET(0x9F0E, kCallee_839F53, 6);                                            \
  RK_JSR_RET(0x9F11, kCallee_839F61, 5 + 2);                                        \
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageSteerSense));                                  \
  if (!cpu->flag_n) {                                                               \
    rk_branch_taken(cpu);                                                           \
    goto steer_recorded;                                                            \
  }                                                                                 \
  RK_BLOCK(0x039F18, 4 + 5 + 6);                                                    \
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpSense));                                          \
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageSteerSense));                                  \
  RK_JSR(0x9F1C, kCallee_839B83);                                                   \
  steer_rts:                                                                        \
  RK_BLOCK(0x039F1F, 6);                                                            \
  RK_RTS(0x9F1F);                                                                   \
  steer_recorded:                                                                   \
  RK_BLOCK(0x039F20, 4 + 2);                                                        \
  rk_cmp_at(cpu, rk_ea_dp(cpu, kDpSense));                                          \
  if (!cpu->flag_z) {                                                               \
    rk_branch_taken(cpu);                                                           \
    goto steer_rts;                                                                 \
  }                                                                                 \
  RK_BLOCK(0x039F24, 5 + 3 + 2);                                                    \
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallStateWord));                                   \
  rk_cmp_m(cpu, cpu->a, kPushStateA);                                               \
  if (cpu->flag_z) {                                                                \
    rk_branch_taken(cpu);                                                           \
    goto steer_count;                                                               \
  }                                                                                 \
  RK_BLOCK(0x039F2C, 3 + 2);                                                        \
  rk_cmp_m(cpu, cpu->a, kPushStateB);                                               \
  if (!cpu->flag_z) {                                                               \
    rk_branch_taken(cpu);                                                           \
    goto steer_push;                                                                \
  }                                                                                 \
  steer_count:                                                                      \
  RK_BLOCK(0x039F31, 5 + 3 + 2);                                                    \
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPushCount));                                  \
  rk_cmp_m(cpu, cpu->a, kPushMarkCount);                                            \
  if (!cpu->flag_z) {                                                               \
    rk_branch_taken(cpu);                                                           \
    goto steer_inc;                                                                 \
  }                                                                                 \
  RK_BLOCK(0x039F39, 5 + 3 + 5);                                                    \
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallRequestFlags));                                \
  rk_ora_imm(cpu, kPushMarkBit);                                                    \
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallRequestFlags));                                \
  steer_inc:                                                                        \
  RK_BLOCK(0x039F42, 8);                                                            \
  rk_inc_at(cpu, rk_ea_abs(cpu, kBallPushCount));                                  \
  steer_push:                                                                       \
  RK_BLOCK(0x039F45, 6);                                                            \
  RK_JSR_RET(0x9F45, kCallee_839F84, 6);                                            \
  RK_JSR_RET(0x9F48, kCallee_839B83, 6);                                            \
  RK_RTS(0x9F4B)

// $83:9F53 body. With 8-bit registers the state, the doubled index and the
// period are bytes, and the interpreter goes on at the SBC's high byte
// $83:9F5D.
uint32_t reload(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x039F53, 5 + 2 + 2 + 5 + 2 + 3);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageState));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kSteerPeriods));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0002));
  if (cpu->flag_m) RK_HAND_OVER(0x839F5D);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageSteerCount));
  RK_RTS(0x9F60);
}

}  // namespace

// $83:9EC4: the launch follow-up: no ground contact yet, the countdown
// from the state's period, no turn sense recorded, the delay of sixteen
// per-frame entries, and one steering step at once.
RECOMP_ROUTINE(bank_03_9EC4_M0X0) {
  RK_ENTER(0x039EC4, 5 + 6);
  rk_stz_at(cpu, rk_ea_absx(cpu, kPageContactAbs));
  RK_JSR_RET(0x9EC7, kCallee_839F53, 3 + 5 + 3 + 5 + 3);
  rk_lda(cpu, kNoSense);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageSteerSense));
  rk_lda(cpu, kSteerDelayArm);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSteerDelay));
  rk_branch_taken(cpu);  // BRA $9EE1
  STEERING_STEP();
}

// With 8-bit registers the follow-up clears the byte +$66 and reloads the
// countdown; the launch words' bytes then read LDA #$FF, SBC $A9:6295,X, a
// BPL to the next byte, STA $0080 and a BRA to the step, whose LDY #$00
// runs before the interpreter goes on at $83:9EE3.
// $83:9EC4 with 8-bit registers.
RECOMP_ROUTINE(bank_03_9EC4_M1X1) {
  RK_ENTER(0x039EC4, 5 + 6);
  rk_stz_at(cpu, rk_ea_absx(cpu, kPageContactAbs));
  RK_JSR_RET_WIDTHS(0x9EC7, kCallee_839F53, 1, 1, 2 + 5 + 2);
  rk_lda(cpu, 0x00FF);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0xA96295))));
  if (!cpu->flag_n) rk_branch_taken(cpu);  // BPL $9ED2
  RK_BLOCK(0x039ED2, 4 + 3);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSteerDelay));
  rk_branch_taken(cpu);  // BRA $9EE1
  RK_BLOCK(0x039EE1, 2);
  rk_ldy(cpu, 0x0000);
  RK_HAND_OVER(0x839EE3);
}

// $83:9ED7: the per-frame entry: the delay counted down, then, while the
// ball has not touched the ground since its launch, the steering step.
RECOMP_ROUTINE(bank_03_9ED7_M0X0) {
  RK_ENTER(0x039ED7, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kSteerDelay));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto steer_rts;
  }
  RK_BLOCK(0x039EDC, 5 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageContactAbs));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto steer_rts;
  }
  STEERING_STEP();
}

// With 8-bit registers the delay and the contact count are bytes; past
// both tests LDY #$00 runs and the interpreter goes on at $83:9EE3.
// $83:9ED7 with 8-bit registers.
RECOMP_ROUTINE(bank_03_9ED7_M1X1) {
  RK_ENTER(0x039ED7, 6 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kSteerDelay));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x039EDC, 4 + 2);
  rk_lda_at(cpu, rk_ea_absx(cpu, kPageContactAbs));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x039EE1, 2);
  rk_ldy(cpu, 0x0000);
  RK_HAND_OVER(0x839EE3);
done:
  RK_BLOCK(0x039F1F, 6);
  RK_RTS(0x9F1F);
}

// $83:9F53: the steering countdown reloaded: the state's period minus 2.
RECOMP_ROUTINE(bank_03_9F53_M0X0) { return reload(cpu, __func__); }
RECOMP_ROUTINE(bank_03_9F53_M1X1) { return reload(cpu, __func__); }

// $83:9F61: the turn sense of the target $18 against the course +$52 into
// $10: 1 when (course - target) mod 64 is below 32, else 0.
RECOMP_ROUTINE(bank_03_9F61_M0X0) {
  RK_ENTER(0x039F61, 4 + 5 + 3 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpSense));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageDirection));
  rk_cmp_m(cpu, cpu->a, kHalfTurn);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto low;
  }
  RK_BLOCK(0x039F6A, 4 + 2);
  rk_cmp_at(cpu, rk_ea_dp(cpu, kDpTarget));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x039F6E, 3 + 4 + 2);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kHalfTurn));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kDpTarget));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
one:
  RK_BLOCK(0x039F75, 7);
  rk_inc_at(cpu, rk_ea_dp(cpu, kDpSense));
done:
  RK_BLOCK(0x039F77, 6);
  RK_RTS(0x9F77);
low:
  RK_BLOCK(0x039F78, 4 + 2);
  rk_cmp_at(cpu, rk_ea_dp(cpu, kDpTarget));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto one;
  }
  RK_BLOCK(0x039F7C, 3 + 4 + 2);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kHalfTurn));
  rk_cmp_at(cpu, rk_ea_dp(cpu, kDpTarget));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto one;
  }
  RK_BLOCK(0x039F83, 6);
  RK_RTS(0x9F83);
}

// $83:9F84: the ground velocity pushed sideways: the size from the launch
// speed and the last toucher's look-up, the direction the course turned by
// the table's offset for the turn sense, the vector of the direction-vector
// routine added to +$22-+$28.
RECOMP_ROUTINE(bank_03_9F84_M0X0) {
  RK_ENTER(0x039F84, 5 + 2 * 4 + 4 + 4 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallLaunchSpeed));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpPushBase));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpToucher));
  RK_JSR_RET(0x9F8F, kCallee_839FD9, 3 + 3 + 8);
  rk_and_imm(cpu, 0x001F);
  rk_ldy(cpu, 0x000A);
  RK_JSL_RET(0x9F98, kCallee_808AD8, 2 + 6 + 3 + 2 + 2 + 4 + 4 + 4 + 2 + 2 + 5 + 2 + 5 + 3 + 5 + 8);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kSizeRow));
  rk_and_imm(cpu, 0x000F);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpPushBase));
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpSense));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPushTurns));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kBallHeadingWord));
  rk_and_imm(cpu, 0x003F);
  rk_ply(cpu);
  RK_JSL_RET(0x9FB7, kCallee_839D6C, 3 + 2 + 4 * 5 + 2 + 4 * 5 + 6);
  rk_ldx(cpu, kBallPage);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageVelXFrac));
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpVecXFrac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageVelXFrac));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageVelX));
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpVecX));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageVelX));
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageVelYFrac));
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpVecYFrac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageVelYFrac));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageVelY));
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpVecY));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageVelY));
  RK_RTS(0x9FD8);
}

// $83:9FD9: the push-size look-up for the player page in Y. The word +$68
// is read first; the second read, by the page address into the register
// window of bank $81, decodes no register and answers with the open-bus
// byte: the last byte on the bus, which is the high byte of that load's own
// operand fetched just before (as the interpreter fetches it), in both
// halves.
RECOMP_ROUTINE(bank_03_9FD9_M0X0) {
  RK_ENTER(0x039FD9, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageSizeAbs));
  rk_cmp_x(cpu, cpu->y, 0x1000);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x039FE5, 6 + 6);
    (void)rk_rd8(cpu, rk_ea_long((uint32_t)cpu->pb << 16 | 0x9FE7));  // the operand's high byte
    rk_lda_at(cpu, rk_ea_absy(cpu, kLineupTeam2));
    RK_RTS(0x9FE8);
  }
  RK_BLOCK(0x039FE1, 6 + 6);
  (void)rk_rd8(cpu, rk_ea_long((uint32_t)cpu->pb << 16 | 0x9FE3));  // the operand's high byte
  rk_lda_at(cpu, rk_ea_absy(cpu, kLineup));
  RK_RTS(0x9FE4);
}
