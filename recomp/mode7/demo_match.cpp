// The demonstration match: the reset of its idle countdown, its set-up
// with the next of eight team pairings (read through the data bank) and
// the stadium base layout of the same number, the countdown of the frames
// at full brightness and the end of the demonstration that it runs on into.
#include "recomp/common/kit_extra.h"
#include "port/wram/match_setup.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/mode7/mode7.h"
#include "recomp/mode7/mode7_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/special_matches/special_matches_wram.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "runtime/core/kit.h"

using namespace mode7_wram;

namespace {

constexpr uint32_t kCompetitionWordLong = 0x7E0000u | kCompetitionWord;
constexpr uint16_t kIdleFrames = 0x0B40;  // 2,880 frames at full brightness
constexpr uint16_t kFullBrightness = 0x000F;
constexpr uint16_t kDemoMatches = 0x0008;
constexpr uint16_t kDemoTeam1Control = 0x8002;
constexpr uint16_t kDemoTeam2Control = 0x0002;
constexpr uint16_t kDemoSetIndex = 0x0008;
constexpr uint16_t kDemoEndSound = 0x00ED;
// The 8-bit set-up's misread operands: ORA $EA8D (the bytes of STA
// $11EA) and ORA ($A9),Y (the bytes of LDA #$0002).
constexpr uint16_t kSetupOraOperand = 0xEA8D;
constexpr uint8_t kSetupDpPointer = 0xA9;

uint32_t idle_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B3D3, 5 + 4 + 3 + 4 + 3 + 4);
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  rk_stz_at(cpu, rk_ea_dp(cpu, kPauseWord));
  rk_lda(cpu, kIdleFrames);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTopDelay));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, kMatchCueWord));
  RK_RTL(0xB3E2);
}

uint32_t demo_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B3E3, 3 + 5 + 3 + 5 + 3 + 5 + 3 + 4 + 5 + 3 + 2);
  rk_lda(cpu, kTeam1Page);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeamPage));
  rk_lda(cpu, kDemoTeam2Control);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  rk_lda(cpu, kDemoTeam1Control);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, kMatchCueWord));
  // The counter, taken as 0 from 8 up, is also the base layout.
  rk_lda_at(cpu, rk_ea_abs(cpu, kDemoMatchCounter));
  rk_cmp_m(cpu, cpu->a, kDemoMatches);
  if (cpu->flag_c) {
    RK_BLOCK(0x24B402, 3);
    rk_lda(cpu, 0x0000);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24B405, 5 + 5 + 2 + 2 + 2 + 6 + 5 + 6 + 5 + 5 + 5 + 3 + 5 + 3 + 5 + 3 + 5 + 5 + 5 + 3 + 8);
  rk_sta_at(cpu, rk_ea_abs(cpu, kDemoMatchCounter));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBaseLayout));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kPairingTable));
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPairingTable + 2));
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam2Id));
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatchWordA8));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPlayHoldWord));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_lda(cpu, kDemoSetIndex);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatch1E54));
  rk_stz_at(cpu, rk_ea_abs(cpu, special_matches_wram::kTeam1WordE2));
  rk_stz_at(cpu, rk_ea_abs(cpu, special_matches_wram::kTeam2WordE2));
  rk_lda(cpu, 0x0000);
  // The two 10-byte blocks 0 and 1, the competition word, then the
  // set-up services in turn.
  RK_JSL_RET(0xB43B, kCallee_86C0DB, 3 + 8);
  rk_lda(cpu, 0x0001);
  RK_JSL_RET(0xB442, kCallee_86C0DB, 3 + 6 + 8);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(kCompetitionWordLong));
  RK_JSL_RET(0xB44D, kCallee_85AA33, 8);
  RK_JSL_RET(0xB451, kCallee_83C6E6, 8);  // with the A that $85:AA33 returned
  RK_JSL_RET(0xB455, kCallee_83C69A, 8);
  RK_JSL_RET(0xB459, kCallee_83C67A, 8);
  RK_JSL_RET(0xB45D, kCallee_83C593, 8);
  RK_JSL_RET(0xB461, kCallee_98FA2D, 8);
  RK_JSL_RET(0xB465, kCallee_A4BC1B, 8);
  RK_JSL_RET(0xB469, kCallee_83CBF2, 8);
  RK_JSL_RET(0xB46D, kCallee_80CF2A, 5 + 2 + 3 + 2);
  // The next demonstration's number.
  rk_lda_at(cpu, rk_ea_abs(cpu, kDemoMatchCounter));
  rk_inc_a(cpu);
  rk_cmp_m(cpu, cpu->a, kDemoMatches);
  if (cpu->flag_c) {
    RK_BLOCK(0x24B47A, 3);
    rk_lda(cpu, 0x0000);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24B47D, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kDemoMatchCounter));
  RK_RTL(0xB480);
}

uint32_t idle_count(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B481, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  rk_cmp_m(cpu, cpu->a, kFullBrightness);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24B48D, 6);
    RK_RTL(0xB48D);
  }
  RK_BLOCK(0x24B489, 7 + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, kTopDelay));
  if (!cpu->flag_z) {
    RK_BLOCK(0x24B48D, 6);
    RK_RTL(0xB48D);
  }
  // The last counted frame: the end runs in place of the rest, and its
  // RTL returns to this routine's caller.
  rk_branch_taken(cpu);
  RK_JMP(CODE_A4B48E_M0X0);
}

uint32_t demo_end(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24B48E, 3 + 4 + 3 + 8);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTopPhase));
  rk_lda(cpu, kDemoEndSound);
  RK_JSL_RET(0xB496, kCallee_80BF05, 8);
  RK_JSL_RET(0xB49A, kCallee_80A294, 8);
  RK_JSL_RET(0xB49E, kCallee_86D46D, 6);
  RK_RTL(0xB4A2);
}

}  // namespace

// $A4:B3D3: the countdown's reset at the start of the demonstration.
RECOMP_ROUTINE(CODE_A4B3D3_M0X0) { return idle_reset(cpu, __func__); }
// With 8-bit registers: LDA #$40 and the PHD that the load's high byte
// reads as, as far as the high byte of LDA #$0001.
// $A4:B3D3 with 8-bit registers.
RECOMP_ROUTINE(CODE_A4B3D3_M1X1) {
  RK_ENTER(0x24B3D3, 4 + 3 + 2 + 4 + 3 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  rk_stz_at(cpu, rk_ea_dp(cpu, kPauseWord));
  rk_lda(cpu, (uint8_t)kIdleFrames);
  rk_phd(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTopDelay));
  rk_lda(cpu, 0x01);
  RK_HAND_OVER(0xA4B3DF);
}
// $A4:B3E3: the set-up of the demonstration match.
RECOMP_ROUTINE(CODE_A4B3E3_M0X0) { return demo_setup(cpu, __func__); }
// With 8-bit registers: LDA #$00, then the ORAs that the bytes of STA
// $11EA and LDA #$0002 read as, up to the $02 (COP).
// $A4:B3E3 with 8-bit registers.
RECOMP_ROUTINE(CODE_A4B3E3_M1X1) {
  RK_ENTER(0x24B3E3, 2 + 4 + 5);
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_abs(cpu, kSetupOraOperand));
  rk_ora_at(cpu, rk_ea_dpindy(cpu, kSetupDpPointer));
  RK_HAND_OVER(0xA4B3EA);
}
// $A4:B481: the idle countdown of every frame of the demonstration.
RECOMP_ROUTINE(CODE_A4B481_M0X0) { return idle_count(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4B481_M1X1) {
  RK_ENTER(0x24B481, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  rk_cmp8(cpu, (uint8_t)cpu->a, (uint8_t)kFullBrightness);
  RK_HAND_OVER(0xA4B486);
}
// $A4:B48E: the end of the demonstration.
RECOMP_ROUTINE(CODE_A4B48E_M0X0) { return demo_end(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4B48E_M1X1) {
  RK_ENTER(0x24B48E, 2);
  rk_lda(cpu, 0x01);
  RK_HAND_OVER(0xA4B490);
}
