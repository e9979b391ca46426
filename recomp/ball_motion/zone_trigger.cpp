// The ball zone trigger $83:9FE9: once the ball's integer position words are
// both within 0-255 it starts the 60-frame timer $00EE, counts the trigger in
// $16BA and starts the sprite path of the zone word that $83:A007 picks for
// the ball's place across the width and its height. Its bytes run on into
// $83:A000 (PHX; JSL $A4:9AF2; PLX; RTS), which this body runs as its own.
#include "recomp/ball_motion/ball_motion.h"
#include "recomp/ball_update/ball_update_wram.h"       // kNetAnimationCount ($16BA)
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/object_aiming_wram.h"   // kBallWholeX/Y ($0408, $040C)
#include "recomp/team_panels/team_panels_wram.h"       // kMatchCounterA ($00EE)
#include "runtime/core/kit.h"

namespace {

constexpr uint16_t kOutsideCorner = 0xFF00;  // any of these bits: a position word past 255
constexpr uint16_t kTimerFrames = 0x003C;

}  // namespace

// $83:9FE9: the trigger near the world origin, once per ball reset.
RECOMP_ROUTINE(bank_03_9FE9_M0X0) {
  RK_ENTER(0x039FE9, 5 + 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallWholeX));
  rk_ora_at(cpu, rk_ea_abs(cpu, kBallWholeY));
  rk_and_imm(cpu, kOutsideCorner);
  if (cpu->flag_z) {
    RK_BLOCK(0x039FF4, 3 + 5 + 6);
    rk_lda(cpu, kTimerFrames);
    rk_sta_at(cpu, rk_ea_abs(cpu, kMatchCounterA));
    RK_JSR_RET(0x9FFA, kCallee_83A007, 8);
    rk_inc_at(cpu, rk_ea_abs(cpu, kNetAnimationCount));
    // $83:A000: the sprite path of the zone word in A, X kept.
    RK_BLOCK(0x03A000, 4 + 8);
    rk_phx(cpu);
    RK_JSL_RET(0xA001, kCallee_A49AF2, 5);
    rk_plx(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03A006, 6);
  RK_RTS(0xA006);
}
