// The match situation set-up of the game mode that starts a match from a
// stored situation: the situation's record of bank $8B gives the clock,
// both teams' numbers and scores, the restart words, the base layout, the
// ball and the page that holds it; the match words are set, the set-up
// services run in their order, and the set-up ends in the long jump into
// the large set-up step $83:C593, whose RTL returns to the mode's handler.
// The per-situation step lets situation 7 move the teams' +$E8 words.
#include "recomp/common/kit_extra.h"
#include "port/wram/match_setup.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/kickoff/kickoff_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/modes/modes_wram.h"
#include "recomp/presentation_sequence/presentation_sequence.h"
#include "recomp/presentation_sequence/presentation_sequence_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/special_matches/special_matches_wram.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "runtime/core/kit.h"

using namespace presentation_sequence_wram;

namespace {

constexpr uint32_t kBank7E = 0x7E0000;
constexpr uint32_t kBank87 = 0x870000;
constexpr uint32_t kBank8B = 0x8B0000;
// The situation tables of bank $8B.
constexpr uint16_t kSituationRecords = 0xFCE0;  // a record address by 2 x situation (data bank $8B)
constexpr uint16_t kSituationScenes = 0xFDAC;   // a byte by situation: the match word $1E58
constexpr uint16_t kSituationWords78 = 0xFDB8;  // a word by 2 x situation: direct page $78
constexpr uint16_t kFormationOffsets = 0xEF48;  // a word by team number: the formation byte's offset in bank $87
constexpr uint16_t kSituationSteps = 0xDBC4;    // bank $0B: the per-situation step by 2 x situation
// The record's fields.
enum RecordField : uint16_t {
  kRecClock = 0x00,
  kRecDisplayClock = 0x02,
  kRecTeam1 = 0x04,
  kRecTeam2 = 0x05,
  kRecScore1 = 0x06,
  kRecScore2 = 0x07,
  kRecRestart = 0x08,
  kRecLayout = 0x09,
  kRecHolder = 0x0A,  // bit 7: a page number in bits 0-6
  kRecBallX = 0x0B,
  kRecBallY = 0x0D,
};
// Direct-page words the set-up leaves for the match code.
constexpr uint8_t kDpHolder = 0xC4;  // word: v x $100 of a holder page
constexpr uint8_t kDpHolderHi = 0xC5;
constexpr uint8_t kDpHolderPage = 0xC6;  // word: the page that gets the ball's position
constexpr uint8_t kDpHolderPageHi = 0xC7;
constexpr uint8_t kDpHolderByte = 0xC8;  // word: the holder byte in its high half
constexpr uint8_t kDpHolderByteHi = 0xC9;
constexpr uint8_t kDpSetupWord = 0x78;  // word: read by $83:C593
constexpr uint16_t kPageX = 0x002A, kPageY = 0x002C;
constexpr uint16_t kHolderKeeperPage = 0x0010;  // v = $10: the page word $0500
// The match words the set-up fixes.
constexpr uint16_t kNoChange = 0xFFFF;
constexpr uint16_t kTeam2ControlValue = 0x8003;
constexpr uint16_t kTeam1WordFEValue = 0x0808;

// LDX number; LDA $8B:EF48,X; TAX; LDA $87:0000,X; AND #$00FF; STA
// formation: a team's formation byte by its number word.
void formation_byte(CpuState *cpu, uint16_t number, uint16_t formation) {
  rk_ldx_at(cpu, rk_ea_abs(cpu, number));
  rk_lda_at(cpu, rk_ea_longx(cpu, kBank8B | kFormationOffsets));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kBank87));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_abs(cpu, formation));
}

// $0B:DA6A body; `x16` and `a16` are the entry widths, which the cycle
// counts of the blocks before the accumulator is made 16-bit follow.
uint32_t situation_setup(CpuState *cpu, const char *name, uint32_t a16, uint32_t x16) {
  RK_ENTER_AS(name, 0x0BDA6A, 116 + 8 * a16 + 10 * x16);
  rk_phb(cpu);
  rk_push16(cpu, 0x8B00);  // PEA $8B00; PLB; PLB
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_long(kBank7E | kSituationDifficulty));
  rk_dec_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatch1E54));
  rk_lda_at(cpu, rk_ea_long(kBank7E | kSituationIndex));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kSituationRecords));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecClock));
  rk_sta_at(cpu, rk_ea_abs(cpu, kGameClock));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecDisplayClock));
  rk_sta_at(cpu, rk_ea_abs(cpu, kDisplayClock));
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecTeam1));
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecTeam2));
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam2Id));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecScore1));
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam1Score));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecScore2));
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam2Score));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecRestart));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kStoppageWord));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kRestartKind));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecLayout));
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kBaseLayout));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecHolder));
  if (cpu->flag_n) {
    // A holder page: word $C4 := v x $100, word $C6 := $0500 for v = $10,
    // else $1000 (the index word $0005 or $0010 stored at $C7).
    RK_BLOCK(0x0BDAB9, x16 ? 2 + 3 + 3 + 3 + 3 + 2 + 2 : 2 + 3 + 3 + 3 + 2 + 8);
    rk_and_imm(cpu, 0x7F);
    rk_stz_at(cpu, rk_ea_dp(cpu, kDpHolder));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpHolderHi));
    rk_stz_at(cpu, rk_ea_dp(cpu, kDpHolderPage));
    rk_ldx(cpu, 0x0005);
    if (cpu->flag_x) RK_HAND_OVER(0x8BDAC3);  // LDX #$05 ends on the immediate's $00
    rk_cmp_m(cpu, cpu->a, kHolderKeeperPage);
    if (!cpu->flag_z) {
      RK_BLOCK(0x0BDAC8, 3);
      rk_ldx(cpu, 0x0010);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x0BDACB, 4 + 2);
    rk_stx_at(cpu, rk_ea_dp(cpu, kDpHolderPageHi));
    rk_branch_taken(cpu);
  } else {
    // The holder byte itself into $C9, $C8 cleared.
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BDACF, 3 + 3);
    rk_stz_at(cpu, rk_ea_dp(cpu, kDpHolderByte));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpHolderByteHi));
  }
  // The ball's position into the ball, the holder's page and $11FE, through
  // the data bank $8B, whose first 8 KB are work RAM.
  RK_BLOCK(0x0BDAD3, 55 + 3 * x16);
  rk_rep(cpu, 0x20);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kDpHolderPage));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecBallX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_sta_at(cpu, rk_ea_absx(cpu, kPageX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kKickoffHalfLength));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecBallY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  rk_sta_at(cpu, rk_ea_absx(cpu, kPageY));
  rk_plb(cpu);
  RK_JSL(0xDAED, kCallee_86D200);
  // The bytes after each call that hold 16-bit immediates read otherwise
  // with an 8-bit accumulator: the interpreter goes on there.
  if (cpu->flag_m) RK_HAND_OVER(0x8BDAF1);
  RK_BLOCK(0x0BDAF1, 93);
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_lda(cpu, kNoChange);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPlayerChange1));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPlayerChange2));
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchWordA8));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatchSetting));
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatchClockTime));
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatch1E4A));
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatch1E50));
  rk_stz_at(cpu, rk_ea_abs(cpu, kMatch1E52));
  rk_lda_at(cpu, rk_ea_long(kBank7E | kSituationIndex));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kBank8B | kSituationScenes));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatchScene));
  rk_stz_at(cpu, rk_ea_abs(cpu, kTeam1Control));
  rk_lda(cpu, kTeam2ControlValue);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam2Control));
  RK_JSL_RET(0xDB29, kCallee_98FA53, 8);
  RK_JSL(0xDB2D, kCallee_A4BC1B);
  if (cpu->flag_m) RK_HAND_OVER(0x8BDB31);
  // Each team's formation byte, by the team number word.
  RK_BLOCK(0x0BDB31, 60 + 2 * x16);
  formation_byte(cpu, kTeam1Id, kTeam1Formation);
  formation_byte(cpu, kTeam2Id, kTeam2Formation);
  RK_JSL_RET(0xDB55, kCallee_85AA33, 8);
  RK_JSL_RET(0xDB59, kCallee_83C6E6, 8);
  RK_JSL_RET(0xDB5D, kCallee_83C65C, 8);
  RK_JSL_RET(0xDB61, kCallee_A4E0B3, 8);  // $0B:DB65, the constructor's return
  RK_JSL_RET(0xDB65, kCallee_83C3C3, 8);
  RK_JSL_RET(0xDB69, kCallee_83C69A, 8);
  RK_JSL_RET(0xDB6D, kCallee_83C67A, 8);
  RK_JSL(0xDB71, kCallee_83B076);
  if (cpu->flag_m) RK_HAND_OVER(0x8BDB75);
  // Each team's +$E8 word from the ball's x, with the team's page in D.
  RK_BLOCK(0x0BDB75, 4 + 3 + 2 + 5 + 8);
  rk_phd(cpu);
  rk_lda(cpu, kTeam1Page);
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kKickoffHalfLength));
  RK_JSL(0xDB7D, kCallee_A4A4F7);
  if (cpu->flag_m) RK_HAND_OVER(0x8BDB81);
  RK_BLOCK(0x0BDB81, 3 + 2 + 5 + 8);
  rk_lda(cpu, kTeam2Page);
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kKickoffHalfLength));
  RK_JSL(0xDB88, kCallee_A4A4F7);
  if (cpu->flag_m) RK_HAND_OVER(0x8BDB8C);
  RK_BLOCK(0x0BDB8C, 5 + 3 + 5 + 8);
  rk_pld(cpu);
  rk_lda(cpu, kTeam1WordFEValue);
  rk_sta_at(cpu, rk_ea_abs(cpu, special_matches_wram::kTeam1WordFE));
  RK_JSL_RET(0xDB93, kCallee_8BDBBB, 8);
  RK_JSL_RET(0xDB97, kCallee_83C94F, 8);
  RK_JSL_RET(0xDB9B, kCallee_83CC80, 8);
  RK_JSL_RET(0xDB9F, kCallee_A4DB90, 8);
  RK_JSL_RET(0xDBA3, kCallee_86D407, 8);
  RK_JSL_RET(0xDBA7, kCallee_80CF2A, 6 + 2 + 2 + 6 + 4 + 4);
  rk_lda_at(cpu, rk_ea_long(kBank7E | kSituationIndex));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kBank8B | kSituationWords78));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpSetupWord));
  RK_JML_CALLEE(0x83, kCallee_83C593, 0x83C593);  // its RTL returns to our caller
}

// $0B:DBBB body: the step of the situation $7E:E52A through the table
// $0B:DBC4, read from the program bank at each jump; a number past the
// table goes on wherever the word found there points.
uint32_t situation_step(CpuState *cpu, const char *name, uint32_t a16) {
  RK_ENTER_AS(name, 0x0BDBBB, 5 + a16 + 2 + 2 + 6);
  rk_lda_at(cpu, rk_ea_long(kBank7E | kSituationIndex));
  rk_asl_a(cpu);
  rk_tax(cpu);
  const uint32_t bank = (uint32_t)cpu->pb << 16;
  const uint16_t step = rk_rd16(cpu, rk_ea_long(bank | (uint16_t)(kSituationSteps + cpu->x)));
  static const RkTarget kSteps[] = {kCallee_8BDBDC, kCallee_8BDBDD};
  RK_JMP_INDIRECT(bank | step, 0x0BDBC1, kSteps, 2);
}

// $0B:DBDD body with a 16-bit accumulator: situation 7's +$E8 words.
uint32_t seventh_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BDBDD, 3 + 5 + 3 + 5 + 6);
  rk_lda(cpu, 0x0300);
  rk_sta_at(cpu, rk_ea_abs(cpu, special_matches_wram::kTeam1WordE8));
  rk_lda(cpu, 0x0500);
  rk_sta_at(cpu, rk_ea_abs(cpu, special_matches_wram::kTeam2WordE8));
  RK_RTL(0xDBE9);
}

uint32_t no_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BDBDC, 6);
  RK_RTL(0xDBDC);
}

}  // namespace

// $0B:DA6A: the match set up from its stored situation. With 8-bit
// registers every load and store up to $0B:DAD3 moves a byte and the
// record is read at the pointer's low byte; a holder page hands over at
// the $00 of LDX #$0005, the other branch goes on with a 16-bit
// accumulator and 8-bit index registers.
RECOMP_ROUTINE(CODE_8BDA6A_M0X0) { return situation_setup(cpu, __func__, 1, 1); }
RECOMP_ROUTINE(CODE_8BDA6A_M1X1) { return situation_setup(cpu, __func__, 0, 0); }

// $0B:DBBB: the per-situation step.
RECOMP_ROUTINE(CODE_8BDBBB_M0X0) { return situation_step(cpu, __func__, 1); }
RECOMP_ROUTINE(CODE_8BDBBB_M0X1) { return situation_step(cpu, __func__, 1); }
RECOMP_ROUTINE(CODE_8BDBBB_M1X1) { return situation_step(cpu, __func__, 0); }

// $0B:DBDC: the step of every situation but 7: nothing.
RECOMP_ROUTINE(bank_0B_DBDC_M0X0) { return no_step(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_DBDC_M0X1) { return no_step(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_DBDC_M1X1) { return no_step(cpu, __func__); }

// $0B:DBDD: situation 7's step: team 1's +$E8 word $0300, team 2's $0500.
RECOMP_ROUTINE(bank_0B_DBDD_M0X0) { return seventh_step(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_DBDD_M0X1) { return seventh_step(cpu, __func__); }
// With an 8-bit accumulator LDA #$0300 reads LDA #$00, and the bytes after
// it are other instructions: the interpreter goes on there.
// $8B:DBDD with 8-bit registers.
RECOMP_ROUTINE(bank_0B_DBDD_M1X1) {
  RK_ENTER(0x0BDBDD, 2);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x8BDBDF);
}
