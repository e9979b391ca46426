// The ball's height step: the vertical velocity moves the height; a ball
// that would go below the ground makes a contact, which damps the vertical
// velocity and either brings the ball to rest (state 1, height 0) or makes
// it bounce (velocity reversed, ground velocity damped, bounce sound, bounce
// flag, a fresh movement step). The contact damping halves the velocity,
// or keeps 7/8 of it on a first contact at 1 to under 4 pixels a frame in a
// state flagged at $A873. Heights and velocities are signed 16.16.
#include "recomp/ball_update/ball_height.h"
#include "recomp/ball_update/ball_update_wram.h"       // kMoveStepLatch
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"         // kProbeFlag, kBallAim
#include "recomp/object_aiming/object_aiming_wram.h"   // kMoveProbePage, kBallWholeHeight
#include "runtime/core/kit.h"

using namespace ball_height;

namespace {

constexpr uint16_t kRestFraction = 0x6000;   // a damped speed under 0.375 comes to rest
constexpr uint16_t kRestState = 0x0001;
constexpr uint16_t kSlowReboundFloor = 0xFFFD;  // rebound integer -3 ... -1: no move probe
constexpr uint16_t kKeepLimit = 0x0004;      // 4 pixels a frame: halved, not 7/8
constexpr uint16_t kSpriteSpeed = 0x0001;    // the first bounce's sprite step: A
constexpr uint16_t kSpriteFrames = 0x0004;   // ... and Y

// LSR +$36; ROR +$34: the vertical velocity halved in place.
void halve_lift(CpuState *cpu) {
  rk_lsr_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_ror_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
}

// $83:882A, both widths: with 8-bit registers the same bytes run up to the
// rest test's CMP, whose operand's high byte ($83:886B) the interpreter
// reads as the next instruction.
uint32_t height_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03882A, 2 + 5 + 5 + 5 + 5 + 5 + 2);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageHeightFrac));
  rk_adc_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageHeightFrac));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageHeight));
  rk_adc_at(cpu, rk_ea_dpx(cpu, kPageLift));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto store;
  }
  RK_BLOCK(0x038837, 2);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto store;
  }
  // Below the ground: a contact.
  RK_BLOCK(0x038839, 9 + 8);
  rk_inc_at(cpu, rk_ea_absx(cpu, kPageContacts));
  RK_JSL_RET(0x883C, kCallee_839168, 6);
  RK_JSR_RET(0x8840, kCallee_838941, 3);
  rk_branch_taken(cpu);  // BRA $8867
  RK_BLOCK(0x038867, 5 + 3);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  if (cpu->flag_m) {
    rk_cmp_m(cpu, cpu->a, (uint8_t)kRestFraction);
    RK_HAND_OVER(0x83886B);
  }
  rk_cmp_m(cpu, cpu->a, kRestFraction);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto bounce;
  }
  RK_BLOCK(0x03886E, 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageLift));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto at_rest;
  }

bounce:
  RK_BLOCK(0x038872, 5 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageFlags));
  rk_lsr_a(cpu);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto reverse;
  }
  RK_BLOCK(0x038877, 5 + 2 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageState));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kFirstBounceSprite));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto reverse;
  }
  RK_BLOCK(0x038880, 4 + 3 + 3 + 6);
  rk_phx(cpu);
  rk_lda(cpu, kSpriteSpeed);
  rk_ldy(cpu, kSpriteFrames);
  RK_JSR_RET(0x8887, kCallee_839C47, 5);
  rk_plx(cpu);

reverse:
  // 0 - velocity, fraction word first.
  RK_BLOCK(0x03888B, 2 + 3 + 6 + 6 + 3 + 6 + 6 + 6);
  rk_sec(cpu);
  rk_lda(cpu, 0x0000);
  rk_sbc_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  rk_lda(cpu, 0x0000);
  rk_sbc_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLift));
  RK_JSR_RET(0x889A, kCallee_83898D, 5 + 5 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBallHeightFrac));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  RK_JSR_RET(0x88A3, kCallee_8388BC, 6 + 3 + 6 + 4 + 6);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageFlags));
  rk_ora_imm(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageFlags));
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kMoveStepLatch));
  RK_JSR_RET(0x88AF, kCallee_839B83, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallAim));
  rk_cmp_m(cpu, cpu->a, kSlowReboundFloor);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03885D, 5 + 5 + 6);
    rk_stz_at(cpu, rk_ea_abs(cpu, kProbeFlag));
    rk_stz_at(cpu, rk_ea_abs(cpu, kMoveProbePage));  // the move probe off
    RK_RTS(0x8863);
  }
  RK_BLOCK(0x0388BA, 6);
  RK_RTS(0x88BA);

  // At rest: the move probe's flag off, state 1 and its entry handler, then
  // the move probe and the height cleared.
at_rest:
  RK_BLOCK(0x038845, 4 + 3 + 5);
  rk_stz_at(cpu, rk_ea_abs(cpu, kProbeFlag));
  rk_lda(cpu, kRestState);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageState));
  RK_JSL_RET(0x884D, kCallee_83956E, 5 + 5 + 6 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMoveProbePage));  // the move probe off
  rk_stz_at(cpu, rk_ea_abs(cpu, kBallHeightFrac));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kPageHeight));
  RK_RTS(0x8859);

store:
  RK_BLOCK(0x03885A, 5 + 6);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageHeight));
  RK_RTS(0x885C);
}

// $83:8941, both widths: with 8-bit registers the same bytes run up to the
// CMP #$04 of the speed test; the interpreter goes on at $83:8948.
uint32_t contact_damping(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x038941, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallAim));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto half;
  }
  RK_BLOCK(0x038946, 3 + 2);
  if (cpu->flag_m) {
    rk_cmp_m(cpu, cpu->a, (uint8_t)kKeepLimit);
    RK_HAND_OVER(0x838948);
  }
  rk_cmp_m(cpu, cpu->a, kKeepLimit);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto half;
  }
  RK_BLOCK(0x03894B, 5 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageFlags));
  rk_lsr_a(cpu);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto half;
  }
  RK_BLOCK(0x038950, 5 + 2 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageState));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kFirstContactKeep));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto half;
  }
  // v/2 + v/4 + v/8, each term truncated.
  RK_BLOCK(0x038959, 8 + 8 + 5 + 4 + 5 + 8 + 8 + 2 + 5 + 4 + 4 + 5 + 4 + 8 + 8 + 4 + 2 + 5 + 6 + 4 + 5 + 6 + 6);
  halve_lift(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  halve_lift(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_adc_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHigh));
  halve_lift(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_adc_at(cpu, rk_ea_dpx(cpu, kPageLift));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageLift));
  RK_RTS(0x8983);

half:
  RK_BLOCK(0x038984, 8 + 8 + 6);
  halve_lift(cpu);
  RK_RTS(0x8988);
}

}  // namespace

// $83:882A: the height step of the ball-state handlers.
RECOMP_ROUTINE(bank_03_882A_M0X0) { return height_step(cpu, __func__); }
RECOMP_ROUTINE(bank_03_882A_M1X1) { return height_step(cpu, __func__); }

// $83:8941: the contact damping of the vertical velocity.
RECOMP_ROUTINE(bank_03_8941_M0X0) { return contact_damping(cpu, __func__); }
RECOMP_ROUTINE(bank_03_8941_M1X1) { return contact_damping(cpu, __func__); }
