// Steps 8 to 11 of the presentation sequence. Step 8 runs the object trio
// and the wave band every frame until the wave's phase reaches $E8 (a skip
// jumps it there at once), then places the object $0400 from placement
// entry 0, swaps the window channels (entry 6 off, 8 on), sets colour
// addition at half strength, plays sound $36 and loads the timers of the
// steps that follow. Steps 9 and 10 wait their delays and then move the
// objects $0400 and $0440 in, each ending with a palette script (step 10
// also puts BG1 on the subscreen); step 11 waits, switches the band's
// channel off and settles the screen designation and colour maths.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kickoff/kickoff_wram.h"
#include "recomp/presentation_sequence/presentation_sequence.h"
#include "recomp/presentation_sequence/presentation_sequence_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "runtime/core/kit.h"

using namespace presentation_sequence_wram;

namespace {

// The mode work area's words as these steps use them: kSeriesPause ($19A2)
// is the wave phase, kSeriesRowWord ($19B0) the delay counter,
// kRestartWord19B4 the step timer, kRestartWord19B8 the entry flag and
// kPlayWord19C0 the sequence countdown.


// Step 8's picture switch.
constexpr uint16_t kRevealDisplay = 0xED58;
constexpr uint16_t kRevealAttribute = 0x0C00;
constexpr uint16_t kHalfAddition = 0x0072;  // CGADSUB: half addition on BG2, sprites, backdrop
constexpr uint16_t kRevealSound = 0x0036;
constexpr uint16_t kCountdownAfterWave = 0x00C0;
constexpr uint16_t kFirstDelay = 0x0020;
constexpr uint16_t kMoveFrames = 0x0014;

// Steps 9-11.
constexpr uint16_t kFlagOnDelay = 0x0002;  // step 9 sets the flag as its delay goes from 2 to 1
constexpr uint16_t kSecondDelay = 0x0010;
constexpr uint16_t kSecondObject = 0x0440;
constexpr uint16_t kScriptAfterFirst = 0x868C;
constexpr uint16_t kScriptAfterSecond = 0x8694;
constexpr uint16_t kSettledDesignation = 0x0013;  // BG1, BG2 and sprites
constexpr uint16_t kLastWait = 0x0010;
constexpr uint16_t kWord04Value = 0xA000;
constexpr uint16_t kStep12Wait = 0x0020;

}  // namespace

// $0B:D31B, step 8: the wave-band reveal.
RECOMP_ROUTINE(bank_0B_D31B_M0X0) {
  RK_ENTER(0x0BD31B, 6);
  RK_JSR_RET(0xD31B, kCallee_8BD59C, 2);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BD320, 6);
    RK_JSR_RET(0xD320, kCallee_8BD84C, 6);
    RK_JSR_RET(0xD323, kCallee_8BD727, 5 + 2 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesPause));
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kWaveEndPhase));
    if (cpu->flag_n) {
      RK_BLOCK(0x0BD32F, 6);
      RK_RTL(0xD32F);
    }
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BD330, 3 + 3 + 6 + 3 + 6);
  rk_ldx(cpu, kBallPage);
  rk_lda(cpu, kRevealDisplay);
  rk_sta_at(cpu, rk_ea_absx(cpu, kObjDisplay));
  rk_ldy(cpu, 0x0000);
  RK_JSR_RET(0xD33C, kCallee_8BD8D6, 3 + 6 + 3 + 8);
  rk_lda(cpu, kRevealAttribute);
  rk_sta_at(cpu, rk_ea_absx(cpu, kObjAttribute));
  rk_ldy(cpu, 0x0006);
  RK_JSL_RET(0xD348, kCallee_808E9C, 3 + 8);
  rk_ldy(cpu, 0x0008);
  RK_JSL_RET(0xD34F, kCallee_808E7D, 5 + 5 + 3 + 5 + 3 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowTs));
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowTsw));
  rk_lda(cpu, kHalfAddition);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowCgadsub));
  rk_lda(cpu, kRevealSound);
  RK_JSL_RET(0xD362, kCallee_80BF05, (3 + 5) * 3 + 8 + 6);
  rk_lda(cpu, kCountdownAfterWave);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPlayWord19C0));
  rk_lda(cpu, kFirstDelay);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesRowWord));
  rk_lda(cpu, kMoveFrames);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  rk_inc_at(cpu, rk_ea_abs(cpu, kTopStep));
  RK_RTL(0xD37B);
}

// $0B:D37C, step 9: the delay (the flag $19B8 set as it passes 2), then the
// object $0400 moved for its frames and palette script $868C started.
RECOMP_ROUTINE(bank_0B_D37C_M0X0) {
  PRESENTATION_SKIP_TEST(0xD37C);
  RK_BLOCK(0x0BD382, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesRowWord));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BD387, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kFlagOnDelay);
    if (cpu->flag_z) {
      RK_BLOCK(0x0BD38C, 8 + 3 + 5 + 6);
      rk_dec_at(cpu, rk_ea_abs(cpu, kSeriesRowWord));
      rk_lda(cpu, 0x0001);
      rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B8));
      RK_RTL(0xD395);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BD396, 8 + 6);
    rk_dec_at(cpu, rk_ea_abs(cpu, kSeriesRowWord));
    RK_RTL(0xD399);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BD39A, 3 + 8);
  rk_ldx(cpu, kBallPage);
  RK_JSL_RET(0xD39D, kCallee_8BD919, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (cpu->flag_z) {
    RK_BLOCK(0x0BD3A6, 3 + 8);
    rk_ldy(cpu, kScriptAfterFirst);
    RK_JSL_RET(0xD3A9, kCallee_80A31D, (3 + 5) * 2 + 8);
    rk_lda(cpu, kSecondDelay);
    rk_sta_at(cpu, rk_ea_abs(cpu, kSeriesRowWord));
    rk_lda(cpu, kMoveFrames);
    rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
    rk_inc_at(cpu, rk_ea_abs(cpu, kTopStep));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BD3BC, 6);
  RK_RTL(0xD3BC);
}

// $0B:D3BD, step 10: the delay, then the object $0440 moved for its
// frames; BG1 on the subscreen and palette script $8694.
RECOMP_ROUTINE(bank_0B_D3BD_M0X0) {
  PRESENTATION_SKIP_TEST(0xD3BD);
  RK_BLOCK(0x0BD3C3, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSeriesRowWord));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BD3C8, 8 + 2);
    rk_dec_at(cpu, rk_ea_abs(cpu, kSeriesRowWord));
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BD3CD, 3 + 8);
    rk_ldx(cpu, kSecondObject);
    RK_JSL_RET(0xD3D0, kCallee_8BD919, 8 + 2);
    rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
    if (cpu->flag_z) {
      RK_BLOCK(0x0BD3D9, 3 + 5 + 5 + 3 + 8);
      rk_lda(cpu, 0x0001);
      rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTs));
      rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTsw));
      rk_ldy(cpu, kScriptAfterSecond);
      RK_JSL_RET(0xD3E5, kCallee_80A31D, 3 + 5 + 8);
      rk_lda(cpu, kLastWait);
      rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
      rk_inc_at(cpu, rk_ea_abs(cpu, kTopStep));
    } else {
      rk_branch_taken(cpu);
    }
  }
  RK_BLOCK(0x0BD3F2, 6);
  RK_RTL(0xD3F2);
}

// $0B:D3F3, step 11: the wait, then the band's channel (entry 8) off, BG1,
// BG2 and sprites on the main screen only, no colour maths.
RECOMP_ROUTINE(bank_0B_D3F3_M0X0) {
  PRESENTATION_SKIP_TEST(0xD3F3);
  RK_BLOCK(0x0BD3F9, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  if (cpu->flag_z) {
    RK_BLOCK(0x0BD3FE, 3 + 8);
    rk_ldy(cpu, 0x0008);
    RK_JSL_RET(0xD401, kCallee_808E9C, 3 + 5 + 5 + 5 * 3 + (3 + 5) * 2 + 8);
    rk_lda(cpu, kSettledDesignation);
    rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTm));
    rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTmw));
    rk_stz_at(cpu, rk_ea_abs(cpu, kShadowTs));
    rk_stz_at(cpu, rk_ea_abs(cpu, kShadowTsw));
    rk_stz_at(cpu, rk_ea_abs(cpu, kShadowCgadsub));
    rk_lda(cpu, kWord04Value);
    rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(kBallPage + kObjWord04)));
    rk_lda(cpu, kStep12Wait);
    rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
    rk_inc_at(cpu, rk_ea_abs(cpu, kTopStep));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BD426, 6);
  RK_RTL(0xD426);
}
