// The bounce sound of a ground contact: queued when the rebound is faster
// than one pixel a frame, the ball lies in the 256 x 256 area at the view
// origin and its pitch y in -32 ... 495; sounds 31/32, or 33/34 under the
// match setting 2, for the first and the later bounces since the launch.
#include "recomp/ball_update/ball_pitch.h"
#include "recomp/ball_update/ball_update_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/script/script_wram.h"

using namespace ball_pitch;

// $83:88BC: queue the bounce sound after a bounce has reversed the vertical
// velocity and put the ball on the ground.
RECOMP_ROUTINE(bank_03_88BC_M0X0) {
  RK_ENTER(0x0388BC, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallAim));  // the vertical velocity's integer word
  if (cpu->flag_z) goto silent;
  RK_BLOCK(0x0388C1, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kSlowRebound);
  if (cpu->flag_z) goto silent;
  // x and y + height both within 0 ... 255.
  RK_BLOCK(0x0388C6, 2 + 5 + 5 + 5 + 3 + 2);
  rk_clc(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeY));
  rk_adc_at(cpu, rk_ea_abs(cpu, kBallWholeHeight));
  rk_ora_at(cpu, rk_ea_abs(cpu, kBallWholeX));
  rk_and_imm(cpu, kViewAreaHigh);
  if (!cpu->flag_z) goto silent;
  RK_BLOCK(0x0388D5, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  if (cpu->flag_n) {
    RK_BLOCK(0x0388DA, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kSoundPitchYLow);
    if (!cpu->flag_c) goto silent;
    RK_BLOCK(0x0388DF, 2);
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0388E1, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kSoundPitchYEnd);
    if (cpu->flag_c) goto silent;
  }
  RK_BLOCK(0x0388E6, 6);
  RK_JSR_RET(0x88E6, kCallee_8388F9, 2 + 8);
  rk_tya(cpu);
  RK_JSL(0x88EA, kCallee_80BF05);
  goto done;
silent:
  rk_branch_taken(cpu);
done:
  RK_BLOCK(0x0388EE, 6);
  RK_RTS(0x88EE);
}

// $83:88F9: the bounce sound's command in Y, by the match setting and by
// bit 0 of the ball's flags (set once the ball has bounced since its launch).
RECOMP_ROUTINE(bank_03_88F9_M0X0) {
  RK_ENTER(0x0388F9, 5 + 3 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_cmp_x(cpu, cpu->y, kSecondSoundSet);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03890D, 3 + 5 + 2 + 2);
    rk_ldy(cpu, kBounceFirst2);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kFieldFlags));
    rk_lsr_a(cpu);
    if (cpu->flag_c) {
      RK_BLOCK(0x038915, 3);
      rk_ldy(cpu, kBounceLater2);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x038918, 6);
    RK_RTS(0x8918);
  }
  RK_BLOCK(0x038901, 3 + 5 + 2 + 2);
  rk_ldy(cpu, kBounceFirst);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kFieldFlags));
  rk_lsr_a(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x038909, 3);
    rk_ldy(cpu, kBounceLater);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03890C, 6);
  RK_RTS(0x890C);
}
