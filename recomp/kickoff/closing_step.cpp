// The closing step of a match mode: it tidies the match state (player
// change slots, record words, HDMA, player pages, saved line-ups, a bank-$7F
// work block) and then requests the next game mode from the state the
// match left behind. Also the match-ending setter, which moves the match
// into type 3 with a countdown when a team's record asks for it, and two
// entries of bank $A4 whose work runs in the cartridge's code.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kickoff/kickoff_helpers.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/scene/scene_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "runtime/core/kit.h"

namespace {

using namespace kickoff_helpers;

}  // namespace

// A game-mode request: the block at `block_site` loads the mode and
// branches to the shared long jump at $A4:DB3D.
#define CLOSING_REQUEST(mode, block_site) \
  do {                                    \
    RK_BLOCK(block_site, 3 + 3);          \
    rk_lda(cpu, (mode));                  \
    rk_branch_taken(cpu);                 \
    CLOSING_REQUEST_A();                  \
  } while (0)
// Mode 11 with the word in A: STA $1408, LDA #$000B, JML $80:B2F8 (the
// block $A4:DB37).
#define CLOSING_REQUEST_WITH()                           \
  do {                                                   \
    RK_BLOCK(0x24DB37, 4 + 3 + 4);                       \
    rk_sta_at(cpu, rk_ea_abs(cpu, kPoolKeptWord));     \
    rk_lda(cpu, kModeWithWord);                          \
    RK_JML_CALLEE(0x80, kCallee_80B2F8, 0x80B2F8);       \
  } while (0)
// The shared JML at $A4:DB3D with the mode already in A.
#define CLOSING_REQUEST_A()                            \
  do {                                                 \
    RK_BLOCK(0x24DB3D, 4);                             \
    RK_JML_CALLEE(0x80, kCallee_80B2F8, 0x80B2F8);     \
  } while (0)

namespace {

// $A4:DAC0 body. With 16-bit registers: $1E6C := $1E6E := $FFFF, $006C := 0,
// $7E:D860 := $12F6, the five calls, then the decision. With an 8-bit
// accumulator the two loads of $FFFF read LDA #$FF and SBC long,X over the
// stores; the interpreter takes the decision at $A4:DAE9.
uint32_t closing_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24DAC0, 3 + 5 + 3 + 5 + 4 + 5 + 6 + 8);
  if (cpu->flag_m) {
    rk_lda(cpu, 0xFF);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, kClosing8BitOperand1))));
    rk_lda(cpu, 0xFF);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, kClosing8BitOperand2))));
  } else {
    rk_lda(cpu, 0xFFFF);
    rk_sta_at(cpu, rk_ea_abs(cpu, kPlayerChange1));
    rk_lda(cpu, 0xFFFF);
    rk_sta_at(cpu, rk_ea_abs(cpu, kPlayerChange2));
  }
  rk_stz_at(cpu, rk_ea_dp(cpu, (uint8_t)kGoalSequenceWord));
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartPlacement));
  rk_sta_at(cpu, rk_ea_long(kMatchExitWordLong));
  RK_JSL_RET(0xDAD5, kCallee_83DCB0, 8);
  RK_JSL_RET(0xDAD9, kCallee_808EAE, 8);
  RK_JSL_RET(0xDADD, kCallee_83CC19, 8);
  RK_JSL_RET(0xDAE1, kCallee_83C704, 8);
  RK_JSL(0xDAE5, kCallee_A49575);
  // The decision's comparisons read word immediates.
  if (cpu->flag_m) RK_HAND_OVER(0xA4DAE9);
  RK_BLOCK(0x24DAE9, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayEndWord));
  rk_cmp_m(cpu, cpu->a, kQueuedKindRestart6);
  if (cpu->flag_z) {
    RK_BLOCK(0x24DAF0, 3 + 3);
    rk_lda(cpu, kWordForKind6);
    rk_branch_taken(cpu);
    CLOSING_REQUEST_WITH();
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24DAF5, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kQueuedKindNewPeriod);
  if (cpu->flag_z) {
    RK_BLOCK(0x24DAFA, 4 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchWordA8));
    rk_cmp_m(cpu, cpu->a, kLastPeriod);
    if (cpu->flag_z) CLOSING_REQUEST(kModeEnd, 0x24DB01);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24DB06, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kEventSceneKind));
  if (!cpu->flag_z) CLOSING_REQUEST(kModeEvent, 0x24DB0B);
  rk_branch_taken(cpu);
  RK_BLOCK(0x24DB10, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartPlacement));
  rk_bit_imm(cpu, kRestartFlagsEvent);
  if (!cpu->flag_z) {
    RK_BLOCK(0x24DB18, 2 + 3 + 2);
    rk_lsr_a(cpu);
    rk_lda(cpu, kModeEnd);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      CLOSING_REQUEST_A();
    }
    CLOSING_REQUEST(kModeEvent, 0x24DB1E);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24DB23, 3 + 2);
  rk_bit_imm(cpu, kRestartFlagsTeams);
  if (!cpu->flag_z) {
    RK_BLOCK(0x24DB28, 5 + 5 + 2 + 2 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Status));
    rk_ora_at(cpu, rk_ea_abs(cpu, kTeam2Status));
    rk_asl_a(cpu);  // bit 14 into the carry
    rk_asl_a(cpu);
    rk_lda(cpu, kModeResults);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      CLOSING_REQUEST_WITH();
    }
    RK_BLOCK(0x24DB35, 3);
    rk_branch_taken(cpu);
    CLOSING_REQUEST_A();
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x24DB41, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchType));
  rk_cmp_m(cpu, cpu->a, kFirstSpecialType);
  if (!cpu->flag_c) {
    RK_BLOCK(0x24DB48, 2 + 2);
    rk_dec_a(cpu);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      CLOSING_REQUEST(kModeType1, 0x24DB53);
    }
    RK_BLOCK(0x24DB4B, 2 + 2);
    rk_dec_a(cpu);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x24DB58, 6 + 3 + 2);
      rk_lda_at(cpu, rk_ea_long(kCompetitionWordLong));
      rk_and_imm(cpu, kCompetitionResumeBit);
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
        CLOSING_REQUEST(kModeEnd, 0x24DB01);
      }
      RK_BLOCK(0x24DB61, 6 + 3);
      rk_lda_at(cpu, rk_ea_long(kCloseOptionWordLong));
      rk_branch_taken(cpu);
      CLOSING_REQUEST_WITH();
    }
    RK_BLOCK(0x24DB4E, 3 + 3);
    rk_lda(cpu, kModeResults);
    rk_branch_taken(cpu);
    CLOSING_REQUEST_WITH();
  }
  // The special types: team 1's +$A8 from $7E:D44E, then the line-ups
  // filled with 5 (type 5) or with $06BA, or the next situation set up.
  rk_branch_taken(cpu);
  RK_BLOCK(0x24DB67, 6 + 5 + 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long(kSavedTeam1WordA8Long));
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam1WordA8));
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchType));
  rk_cmp_m(cpu, cpu->a, kSecondSpecialType);
  if (!cpu->flag_z) {
    RK_BLOCK(0x24DB75, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kSpecialLineupWord));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x24DB84, 8);
      RK_JSL(0xDB84, kCallee_8CABBE);
      // The set-up runs in the cartridge's code: the accumulator width it
      // leaves decides how the LDA after it reads.
      if (cpu->flag_m) RK_HAND_OVER(0xA4DB88);
      CLOSING_REQUEST(kModeNextSituation, 0x24DB88);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24DB7A, 8);
  RK_JSL(0xDB7A, kCallee_83C6E6);
  RK_BLOCK(0x24DB7E, 6 + 3);
  rk_lda_at(cpu, rk_ea_long(kCloseOptionWordLong));
  rk_branch_taken(cpu);
  // The LDA #$000B of the request reads a word immediate (the line-up fill
  // comes back with a 16-bit accumulator).
  if (cpu->flag_m) RK_HAND_OVER(0xA4DB37);
  CLOSING_REQUEST_WITH();
}

}  // namespace

// $A4:DAC0: the closing step, entered by the match loop's long jump; it ends
// with the long jump into the mode setter.
RECOMP_ROUTINE(bank_24_DAC0_M0X0) { return closing_step(cpu, __func__); }
RECOMP_ROUTINE(bank_24_DAC0_M1X1) { return closing_step(cpu, __func__); }

// $A4:E026 (8-bit registers): LDA $70; CMP #$08; the interpreter goes on at
// the $00 of the 16-bit immediate.
RECOMP_ROUTINE(CODE_A4E026_M1X1) {
  RK_ENTER(0x24E026, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kGameMode));
  rk_cmp_m(cpu, cpu->a, kEndingPlayMode);
  RK_HAND_OVER(0xA4E02A);
}

// $A4:E02D: the match-ending setter with a countdown of 128: when no
// countdown runs and a team's +$D0 has bit 14, the match type 3 and the
// countdown are set and A = 3; otherwise A = the countdown or 0.
RECOMP_ROUTINE(CODE_A4E02D_M0X0) {
  RK_ENTER(0x24E02D, 3 + 3);
  rk_ldy(cpu, kEndingCountdownShort);
  rk_branch_taken(cpu);
  RK_BLOCK(0x24E035, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kPeriodEndCountdown));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24E04B, 6);
    RK_RTL(0xE04B);
  }
  RK_BLOCK(0x24E039, 5 + 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Status));
  rk_ora_at(cpu, rk_ea_abs(cpu, kTeam2Status));
  rk_and_imm(cpu, kTeamEndingBit);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24E04B, 6);
    RK_RTL(0xE04B);
  }
  RK_BLOCK(0x24E044, 3 + 4 + 4);
  rk_lda(cpu, kEndingMatchType);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchType));
  rk_sty_at(cpu, rk_ea_dp(cpu, (uint8_t)kPeriodEndCountdown));
  RK_BLOCK(0x24E04B, 6);
  RK_RTL(0xE04B);
}

// $A4:E02D (8-bit registers): LDY #$80; the interpreter goes on at the $00.
RECOMP_ROUTINE(CODE_A4E02D_M1X1) {
  RK_ENTER(0x24E02D, 2);
  rk_ldy(cpu, kEndingCountdownShort);
  RK_HAND_OVER(0xA4E02F);
}

// $A4:E032 (8-bit registers): LDY #$00; the interpreter goes on at the $01
// of the 16-bit immediate.
RECOMP_ROUTINE(CODE_A4E032_M1X1) {
  RK_ENTER(0x24E032, 2);
  rk_ldy(cpu, kEndingCountdownLong);
  RK_HAND_OVER(0xA4E034);
}

// $A4:E022 and $A4:F680 (8-bit registers): cartridge code that the
// interpreter runs from the entry.
RECOMP_ROUTINE(bank_24_E022_M1X1) { RK_ENTER_HAND_OVER(0xA4E022); }
RECOMP_ROUTINE(bank_24_F680_M1X1) { RK_ENTER_HAND_OVER(0xA4F680); }
