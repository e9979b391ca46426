// The result check of a finished campaign match: carry clear when the home
// side won, set when the away side did. The home team word decides first
// (bit $1000 the home side, bit $0800 the away side), then the two scores as
// full words, then, with level scores, the two tie-break counts (level
// counts go to the home side). Nothing is written.
//
// With an 8-bit accumulator the same bytes take another course: a clear bit
// 7 of the team word's low byte ends in EOR $ADDB and an RTS, which leaves
// the caller's bank byte on the stack; a set bit 7 always gives the away
// side.
#include "recomp/campaign/campaign_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"

using namespace campaign_wram;

namespace {

constexpr uint16_t kHomeWinsBit = 0x1000;
constexpr uint16_t kAwayWinsBit = 0x0800;
// The byte the 8-bit course takes into A (current data bank).
constexpr uint16_t kEorOperand = 0xADDB;
// ORA $08:0089,X: low work RAM through bank $08.
constexpr uint32_t kOraOperand = 0x080089;

}  // namespace

// $85:DAD6: the winner of the finished match in the carry.
RECOMP_ROUTINE(CODE_85DAD6_M0X0) {
  RK_ENTER(0x05DAD6, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Status));
  rk_bit_imm(cpu, kHomeWinsBit);
  if (!cpu->flag_z) goto home_wins;
  RK_BLOCK(0x05DADE, 3 + 2);
  rk_bit_imm(cpu, kAwayWinsBit);
  if (!cpu->flag_z) goto away_wins;
  RK_BLOCK(0x05DAE3, 5 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Score));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kTeam2Score));
  if (!cpu->flag_c) goto away_wins;
  RK_BLOCK(0x05DAEB, 2);
  if (!cpu->flag_z) goto home_wins;
  RK_BLOCK(0x05DAED, 3 + 5 + 5 + 3 + 2);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_long(kTieBreakHome));
  rk_cmp_at(cpu, rk_ea_long(kTieBreakAway));
  rk_rep(cpu, 0x20);
  if (!cpu->flag_c) goto away_wins;
  RK_BLOCK(0x05DAFB, 3);
home_wins:
  rk_branch_taken(cpu);
  RK_BLOCK(0x05DAFD, 2 + 6);
  rk_clc(cpu);
  RK_RTL(0xDAFE);
away_wins:
  rk_branch_taken(cpu);
  RK_BLOCK(0x05DAFF, 2 + 6);
  rk_sec(cpu);
  RK_RTL(0xDB00);
}

// $85:DAD6 with 8-bit registers: BIT #$00 and BPL on the team word's low
// byte; a clear bit 7 returns near through $85:DAAD, a set one ORs in the
// byte $0089 + X (bit 7 stays, so the BNE always branches) and gives the away
// side.
RECOMP_ROUTINE(CODE_85DAD6_M1X1) {
  RK_ENTER(0x05DAD6, 4 + 2 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Status));
  rk_bit_imm(cpu, 0x00);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x05DAAD, 4 + 6);
    rk_set_a8(cpu, rk_eor8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, rk_ea_abs(cpu, kEorOperand))));
    RK_RTS(0xDAB0);
  }
  RK_BLOCK(0x05DADD, 5 + 2);
  rk_ora_at(cpu, rk_ea_longx(cpu, kOraOperand));
  rk_branch_taken(cpu);
  RK_BLOCK(0x05DAFF, 2 + 6);
  rk_sec(cpu);
  RK_RTL(0xDB00);
}
