// The rolling ball: the bounce-and-roll handlers $83:91F6, $83:928D and
// $83:92A9 (bouncing frames while the launch row is non-zero, then rolling
// frames with a fixed countdown reload), the rolling handlers $83:922F
// (reload by the x speed) and $83:9240 (reload from the pace table), and
// their shared rolling tail $83:924F (decay, stop check) and height step
// $83:9264 (a landing clamps the height integer and the vertical velocity).
#include "recomp/ball_states/ball_states.h"
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"        // kProbeFlag ($1BAC)
#include "recomp/object_aiming/object_aiming_wram.h"  // kMoveProbePage ($1B90)
#include "recomp/script/script_wram.h"                // kMatchSetting ($1E4C)

using namespace ball_states;

namespace {

constexpr uint16_t kFastLimit = 0x0003;      // an integer speed of 3 or more is fast
constexpr uint16_t kFastFraction = 0xC000;   // ... and so is a fraction of 0.75 or more
constexpr uint16_t kFastReload = 0x0002;
constexpr uint16_t kSlowReload = 0x000A;

// The height step from $83:9264: the height moves by the vertical velocity;
// at 0 or below the ground the height integer and the vertical velocity
// become 0 (the fraction keeps the sum). RTL at $83:927A. With an 8-bit
// accumulator LDA #$0000 reads LDA #$00 and the interpreter goes on at
// $83:9277.
#define HEIGHT_STEP()                                          \
  RK_BLOCK(0x039264, 2 + 5 + 5 + 5 + 5 + 5 + 2);               \
  rk_clc(cpu);                                                 \
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageHeightFrac));             \
  rk_adc_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));               \
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageHeightFrac));             \
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageHeight));                 \
  rk_adc_at(cpu, rk_ea_dpx(cpu, kPageLift));                   \
  if (cpu->flag_n) {                                           \
    rk_branch_taken(cpu);                                      \
  } else {                                                     \
    RK_BLOCK(0x039271, 5 + 5 + 3);                             \
    rk_stz_at(cpu, rk_ea_dpx(cpu, kPageLiftFrac));             \
    rk_stz_at(cpu, rk_ea_dpx(cpu, kPageLift));                 \
    rk_lda(cpu, 0x0000);                                       \
    if (cpu->flag_m) RK_HAND_OVER(0x839277);                   \
  }                                                            \
  RK_BLOCK(0x039278, 5 + 6);                                   \
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageHeight));                 \
  RK_RTL(0x927A)

// The rolling tail from $83:924F: the ground velocity decays; a ball whose
// four velocity words are then 0 stops (state 0, the move probe's flag and
// first word cleared); on into the height step.
#define ROLL_TAIL()                                      \
  RK_BLOCK(0x03924F, 6);                                 \
  RK_JSR_RET(0x924F, kCallee_83933B, 5 + 5 + 5 + 5 + 2); \
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPageVelY));             \
  rk_ora_at(cpu, rk_ea_dpx(cpu, kPageVelYFrac));         \
  rk_ora_at(cpu, rk_ea_dpx(cpu, kPageVelX));             \
  rk_ora_at(cpu, rk_ea_dpx(cpu, kPageVelXFrac));         \
  if (!cpu->flag_z) {                                    \
    rk_branch_taken(cpu);                                \
  } else {                                               \
    RK_BLOCK(0x03925C, 5 + 5 + 5);                       \
    rk_stz_at(cpu, rk_ea_dpx(cpu, kPageState));          \
    rk_stz_at(cpu, rk_ea_abs(cpu, kProbeFlag));          \
    rk_stz_at(cpu, rk_ea_abs(cpu, kMoveProbePage));      \
  }                                                      \
  HEIGHT_STEP()

// The bounce-and-roll handlers: `entry` the handler, `reload` its fixed
// countdown reload, `steer` the steering step of its bouncing frames. The
// rolling frame's store of the reload is the piece $83:920F of $83:91F6,
// which the other two reach by JMP. With 8-bit index registers the rolling
// frame reads LDX #$00, TSB $D6, MVN $30,$03 and the JMP to the height step.
uint32_t bounce_roll(CpuState *cpu, const char *name, uint32_t entry, uint16_t reload, bool steer) {
  RK_ENTER_AS(name, entry, 6);
  const uint16_t at = (uint16_t)entry;
  RK_JSR_RET(at, kCallee_83941F, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kLaunchRowWord));
  const uint16_t roll = (uint16_t)(at + (steer ? 0x0F : 0x0C));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x030000 | roll, 3 + 8 + 2);
    rk_ldx(cpu, kBallPage);
    if (cpu->flag_x) {
      rk_tsb_at(cpu, rk_ea_dp(cpu, 0xD6));
      RK_MVN(0x030000 | (uint16_t)(roll + 4), 0x30, 0x03);
      RK_BLOCK(0x030000 | (uint16_t)(roll + 7), 3);
      HEIGHT_STEP();
    }
    rk_dec_at(cpu, rk_ea_dpx(cpu, kPageCountdown));
    if (!cpu->flag_n) {
      RK_BLOCK(0x030000 | (uint16_t)(roll + 7), 3);
      HEIGHT_STEP();
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x030000 | (uint16_t)(roll + 10), 3 + 3);
    rk_lda(cpu, reload);
    // $83:920F: the reload stored, the animation one frame slower, on to
    // the rolling tail.
    RK_BLOCK(0x03920F, 5 + 7 + 3);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kPageCountdown));
    rk_inc_at(cpu, rk_ea_dpx(cpu, kPageAnimPeriod));
    ROLL_TAIL();
  }
  RK_BLOCK(0x030000 | (uint16_t)(at + 8), 6);
  RK_JSR_RET((uint16_t)(at + 8), kCallee_83882A, 6);
  if (steer) {
    RK_JSR_RET((uint16_t)(at + 11), kCallee_839ED7, 6);
    RK_RTL((uint16_t)(at + 14));
  }
  RK_RTL((uint16_t)(at + 11));
}

// The rolling handlers $83:922F and $83:9240: the countdown reloaded by
// `reload_fn` (the x speed or the pace table) when it runs out. With 8-bit
// index registers the countdown's bytes read LDX #$00, TSB $D6 and MVN
// $10,`src`, and the reload, the animation step and the tail follow
// whatever the countdown holds.
uint32_t rolling(CpuState *cpu, const char *name, uint32_t entry, const RkCallee &reload_fn, uint8_t src) {
  RK_ENTER_AS(name, entry, 6);
  const uint16_t at = (uint16_t)entry;
  RK_JSR_RET(at, kCallee_83941F, 3 + 8 + 2);
  rk_ldx(cpu, kBallPage);
  if (cpu->flag_x) {
    rk_tsb_at(cpu, rk_ea_dp(cpu, 0xD6));
    RK_MVN(0x030000 | (uint16_t)(at + 7), 0x10, src);
  } else {
    rk_dec_at(cpu, rk_ea_dpx(cpu, kPageCountdown));
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
      HEIGHT_STEP();
    }
  }
  RK_BLOCK(0x030000 | (uint16_t)(at + 10), 6);
  RK_JSR_RET((uint16_t)(at + 10), reload_fn, 7);
  rk_inc_at(cpu, rk_ea_dpx(cpu, kPageAnimPeriod));
  if (entry == 0x03922F) rk_branch_taken(cpu);  // BRA $924F
  ROLL_TAIL();
}

// $83:927B: +$54 := the pace table's word for the match option.
uint32_t option_reload(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03927B, 5 + 2 + 2 + 5 + 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPaceTable));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPageCountdown));
  RK_RTS(0x9285);
}

// One speed test of $83:92E7 from `at` (LDY fraction; STY $00; LDA integer;
// the magnitude when negative): the carry set when the speed is fast, with
// the blocks it opens.
#define SPEED_TEST(at, frac, whole, fast)                                \
  rk_ldy_at(cpu, rk_ea_dpx(cpu, (frac)));                                \
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpHigh));                                \
  rk_lda_at(cpu, rk_ea_dpx(cpu, (whole)));                               \
  if (cpu->flag_n) {                                                     \
    RK_BLOCK(0x030000 | ((at) + 8), 6);                                  \
    RK_JSR((at) + 8, kCallee_83932A);                                    \
  } else {                                                               \
    rk_branch_taken(cpu);                                                \
  }                                                                      \
  RK_BLOCK(0x030000 | ((at) + 11), 3 + 2);                               \
  rk_cmp_m(cpu, cpu->a, kFastLimit);                                     \
  if (cpu->flag_c) {                                                     \
    rk_branch_taken(cpu);                                                \
    goto fast;                                                           \
  }                                                                      \
  RK_BLOCK(0x030000 | ((at) + 16), 3 + 3 + 2);                           \
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpHigh));                                \
  rk_cmp_m(cpu, cpu->a, kFastFraction);                                  \
  if (cpu->flag_c) {                                                     \
    rk_branch_taken(cpu);                                                \
    goto fast;                                                           \
  }

// $83:92E7 body: +$54 := 2 when the x speed is fast, else 10 (the y
// velocity is tested too and changes nothing). With an 8-bit accumulator
// LDA #$0002 reads LDA #$02 and the interpreter goes on at $83:92E9.
uint32_t speed_reload(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0392E7, 3 + 4 + 5 + 4 + 5 + 2);
  rk_lda(cpu, kFastReload);
  if (cpu->flag_m) RK_HAND_OVER(0x8392E9);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpReload));
  SPEED_TEST(0x92EC, kPageVelXFrac, kPageVelX, fast);
  RK_BLOCK(0x039303, 3 + 4 + 5 + 4 + 5 + 2);
  rk_lda(cpu, kSlowReload);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpReload));
  SPEED_TEST(0x9308, kPageVelYFrac, kPageVelY, fast);
  RK_BLOCK(0x03931F, 3 + 4);
  rk_lda(cpu, kSlowReload);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpReload));
fast:
  RK_BLOCK(0x039324, 4 + 6 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpReload));
  rk_sta_at(cpu, rk_ea_absx(cpu, kPageCountdownAbs));
  RK_RTS(0x9329);
}

}  // namespace

// $83:91F6: bounce, then roll with the countdown reloaded to 5.
RECOMP_ROUTINE(bank_03_91F6_M0X0) { return bounce_roll(cpu, __func__, 0x0391F6, 0x0005, false); }
RECOMP_ROUTINE(bank_03_91F6_M1X1) { return bounce_roll(cpu, __func__, 0x0391F6, 0x0005, false); }
// $83:928D: bounce, then roll with the countdown reloaded to 10.
RECOMP_ROUTINE(bank_03_928D_M0X0) { return bounce_roll(cpu, __func__, 0x03928D, 0x000A, false); }
RECOMP_ROUTINE(bank_03_928D_M1X1) { return bounce_roll(cpu, __func__, 0x03928D, 0x000A, false); }
// $83:92A9: bounce with the steering step, then roll with reload 5.
RECOMP_ROUTINE(bank_03_92A9_M0X0) { return bounce_roll(cpu, __func__, 0x0392A9, 0x0005, true); }
RECOMP_ROUTINE(bank_03_92A9_M1X1) { return bounce_roll(cpu, __func__, 0x0392A9, 0x0005, true); }
// $83:922F: roll, the countdown reloaded by the x speed.
RECOMP_ROUTINE(bank_03_922F_M0X0) { return rolling(cpu, __func__, 0x03922F, kCallee_8392E7, 0x2B); }
RECOMP_ROUTINE(bank_03_922F_M1X1) { return rolling(cpu, __func__, 0x03922F, kCallee_8392E7, 0x2B); }
// $83:9240: roll, the countdown reloaded from the pace table.
RECOMP_ROUTINE(bank_03_9240_M0X0) { return rolling(cpu, __func__, 0x039240, kCallee_83927B, 0x1A); }
RECOMP_ROUTINE(bank_03_9240_M1X1) { return rolling(cpu, __func__, 0x039240, kCallee_83927B, 0x1A); }
// $83:927B: the countdown reload from the pace table.
RECOMP_ROUTINE(bank_03_927B_M0X0) { return option_reload(cpu, __func__); }
RECOMP_ROUTINE(bank_03_927B_M1X1) { return option_reload(cpu, __func__); }
// $83:92E7: the countdown reload from the x speed.
RECOMP_ROUTINE(bank_03_92E7_M0X0) { return speed_reload(cpu, __func__); }
RECOMP_ROUTINE(bank_03_92E7_M1X1) { return speed_reload(cpu, __func__); }

// $83:932A: the magnitude of a negative 16.16 (A integer, $00 fraction) into
// $00/$02, with the carry as found (no SEC).
RECOMP_ROUTINE(bank_03_932A_M0X0) {
  RK_ENTER(0x03932A, 4 + 3 + 4 + 4 + 3 + 4 + 4 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_lda(cpu, 0x0000);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpHigh));
  rk_lda(cpu, 0x0000);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kDpLow));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpLow));
  RK_RTS(0x933A);
}
