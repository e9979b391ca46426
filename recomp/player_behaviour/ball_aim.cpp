// The run to the predicted ball point $84:9C7F and the facing towards the
// reference point near a pitch end $84:C820.
#include "recomp/ball_states/ball_states_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/player_behaviour/player_behaviour_wram_b.h"
#include "recomp/scene/scene_wram.h"
#include "runtime/core/kit.h"

using namespace player_behaviour;

namespace {
constexpr uint32_t kJsl = 8;  // JSL with its RTL as the block sees it
}  // namespace

// $84:9C7F: the ball's ground position $047C - $046C - `work_76` frames
// ahead becomes the target in view form, with the box record at offset 8,
// and the player runs towards it at speed $1E.
RECOMP_ROUTINE(bank_04_9C7F_M0X0) {
  RK_ENTER(0x049C7F, 5 + 2 + 5 + 2 + 4 + 2 + kJsl);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallArrivalCount));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_abs(cpu, kBallFrameCount));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kWork76));
  rk_tax(cpu);
  RK_JSL_RET(0x9C8A, kCallee_80EA2D, 5 + 2 + 4 + 4 + 5 + 2 + 4 + 2 + 4 + 4 + 3 + 4 + kJsl);
  rk_lda_at(cpu, rk_ea_abs(cpu, kViewOriginY));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kAimY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTargetY));
  rk_lda_at(cpu, rk_ea_abs(cpu, kViewOriginX));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kAimX));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kTargetY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTargetX));
  rk_lda(cpu, 0x0008);
  rk_sta_at(cpu, rk_ea_dp(cpu, kBoxSelect));
  RK_JSL_RET(0x9CA6, kCallee_80F477, 3 + kJsl);
  rk_ldy(cpu, 0x001E);
  RK_JSL_RET(0x9CAD, kCallee_80DDC6, 6);
  RK_RTS(0x049CB1);
}

// $84:C820: while bits $2000 and $4000 of `flags` are clear and the side
// test answers set, `heading` := the facing towards the reference point;
// then the facing mark, `direction_bits` from the difference, and the turn
// at once when the word allows it and `active` is 1. `work_82` := 0.
RECOMP_ROUTINE(bank_04_C820_M0X0) {
  RK_ENTER(0x04C820, 4 + 4 + 3 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kWork82));
  rk_lda_at(cpu, rk_ea_dp(cpu, kFlags));
  rk_bit_imm(cpu, kFlagKeepFacingA);
  bool keep = !cpu->flag_z;
  if (!keep) {
    RK_BLOCK(0x04C829, 3 + 2);
    rk_bit_imm(cpu, kFlagKeepFacingB);
    keep = !cpu->flag_z;
    if (!keep) {
      RK_BLOCK(0x04C82E, kJsl);
      RK_JSL_RET(0xC82E, kCallee_80E770, 2);
      keep = !cpu->flag_c;
      if (!keep) {
        RK_BLOCK(0x04C834, kJsl);
        RK_JSL_RET(0xC834, kCallee_80E7B0, kJsl);
        RK_JSL_RET(0xC838, kCallee_80F455, kJsl);
        RK_JSL_RET(0xC83C, kCallee_80DE35, 4);
        rk_sta_at(cpu, rk_ea_dp(cpu, kHeading));
      }
    }
  }
  if (keep) rk_branch_taken(cpu);
  RK_BLOCK(0x04C842, 3 + 7 + 4 + kJsl);
  rk_lda(cpu, kFlagFacingChosen);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kFlags));
  rk_lda_at(cpu, rk_ea_dp(cpu, kHeading));
  RK_JSL_RET(0xC849, kCallee_80E48D, 2);
  if (!cpu->flag_n) {
    RK_BLOCK(0x04C84F, 4 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kActive));
    rk_cmp_m(cpu, cpu->a, 0x0001);
    if (cpu->flag_z) {
      RK_BLOCK(0x04C856, 4 + 4 + 4);
      rk_lda_at(cpu, rk_ea_dp(cpu, kHeading));
      rk_sta_at(cpu, rk_ea_dp(cpu, kDirection));
      rk_stz_at(cpu, rk_ea_dp(cpu, kDirectionBits));
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04C85C, 6);
  RK_RTS(0x04C85C);
}
