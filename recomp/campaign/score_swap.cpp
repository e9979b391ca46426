// The home and away score exchange that the match-phase code asks for, with
// 8-bit registers only: $85:CD7B counts $1285 down and tests the value that
// $85:CE41 gives back against direct page $10. A lower value abandons the
// caller (its return address pulled, a long return to the caller's caller);
// otherwise the two score bytes change places and the home team's series
// pair byte is loaded for the interpreted rest. $85:CE41 draws random bytes
// when the series test of $85:CDA6 comes back with carry set.
#include "recomp/campaign/campaign_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/script/script_wram.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"

using namespace campaign_wram;

namespace {

// Direct-page cells of the caller's page.
constexpr uint8_t kSwapHeld = 0x00;     // byte: the home score while the two change places
constexpr uint8_t kDifference = 0x02;   // byte: the non-negative difference of the draw
constexpr uint8_t kThreshold = 0x10;    // byte: the value tested against
constexpr uint8_t kKindBits = 0xD0;     // byte: receives the campaign kind's bits
constexpr uint8_t kSeriesBit = 0x20;
// SBC long,X over the 16-bit code's PLA, PLA, RTL and over its INC A, STA $02.
constexpr uint32_t kExchangeSbc = 0x6B6868;
constexpr uint32_t kNegativeSbc = 0x02851A;

}  // namespace

// $85:CD7B: the decision and the exchange; runs on into $85:CD9B.
RECOMP_ROUTINE(bank_05_CD7B_M1X1) {
  RK_ENTER(0x05CD7B, 6 + 6);
  rk_dec_at(cpu, rk_ea_abs(cpu, kSwapCountdown));
  RK_JSR_RET_WIDTHS(0xCD7E, kCallee_85CE41, 1, 1, 3 + 2);
  rk_cmp_at(cpu, rk_ea_dp(cpu, kThreshold));
  if (!cpu->flag_c) {
    // The caller's return address off the stack: the RTL returns for it.
    rk_branch_taken(cpu);
    RK_BLOCK(0x05CD98, 4 + 4 + 6);
    rk_pla(cpu);
    rk_pla(cpu);
    RK_RTL(0xCD9A);
  }
  RK_BLOCK(0x05CD85, 4 + 3 + 4 + 4 + 3 + 4 + 2 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Score));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSwapHeld));
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2Score));
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam1Score));
  rk_lda_at(cpu, rk_ea_dp(cpu, kSwapHeld));
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam2Score));
  rk_ldy(cpu, 0xFF);
  rk_sbc_at(cpu, rk_ea_longx(cpu, kExchangeSbc));
  RK_JMP(CODE_85CD9B_M1X1);
}

// $85:CE41: A is kept on the stack; after a set carry of the series test
// and a first random byte below $80 the difference from direct page $10 is
// taken, the campaign kind's bits are set into direct page $D0 and a second
// random byte (0-31) goes to the interpreter at $85:CE68. Otherwise A comes
// back as it was.
RECOMP_ROUTINE(bank_05_CE41_M1X1) {
  RK_ENTER(0x05CE41, 3 + 6);
  rk_pha(cpu);
  RK_JSR_RET_WIDTHS(0xCE42, kCallee_85CDA6, 1, 1, 2);
  if (cpu->flag_c) {
    RK_BLOCK(0x05CE47, 8);
    RK_JSL_RET_WIDTHS(0xCE47, kCallee_8583F3, 1, 1, 2);
    if (!cpu->flag_n) {
      RK_BLOCK(0x05CE4D, 4 + 2 + 3 + 2);
      rk_lda_at(cpu, rk_ea_sr(cpu, 1));
      rk_sec(cpu);
      rk_sbc_at(cpu, rk_ea_dp(cpu, kThreshold));
      if (!cpu->flag_n) {
        rk_branch_taken(cpu);
        RK_BLOCK(0x05CE58, 3);
        rk_sta_at(cpu, rk_ea_dp(cpu, kDifference));
      } else {
        // EOR #$FF, then SBC long,X over the 16-bit INC A and STA $02.
        RK_BLOCK(0x05CE54, 2 + 5);
        rk_set_a8(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0xFF));
        rk_sbc_at(cpu, rk_ea_longx(cpu, kNegativeSbc));
      }
      rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
      rk_bit_imm(cpu, 0x02);
      rk_tsb_at(cpu, rk_ea_dp(cpu, kKindBits));
      rk_clc(cpu);
      RK_JSL_RET_WIDTHS(0xCE62, kCallee_8583F3, 1, 1, 2);
      rk_and_imm(cpu, 0x1F);
      RK_HAND_OVER(0x85CE68);
    }
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x05CE7A, 4 + 6);
  rk_pla(cpu);
  RK_RTS(0xCE7B);
}

// $85:CDA6: the series bit of the campaign kind tested; the interpreter goes
// on at $85:CDAB.
RECOMP_ROUTINE(bank_05_CDA6_M1X1) {
  RK_ENTER(0x05CDA6, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_bit_imm(cpu, kSeriesBit);
  RK_HAND_OVER(0x85CDAB);
}

// $85:CD9B: X := the home team number, A := its series pair byte; the
// interpreter goes on at $85:CDA4.
RECOMP_ROUTINE(CODE_85CD9B_M1X1) {
  RK_ENTER(0x05CD9B, 4 + 5 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_lda_at(cpu, rk_ea_longx(cpu, kSeriesTable));
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x85CDA4);
}
