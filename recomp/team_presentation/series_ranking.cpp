// The series ranking: a key per team from its series word (both values'
// low six bits, the favoured team's bit 0) in its display-object record,
// the records sorted by the display-list sort, the ranking list read back
// from the sorted addresses, and the placing of each team counted from the
// keys above its own.
#include "recomp/common/kit_extra.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "runtime/core/kit.h"

namespace {

constexpr uint16_t kObjectAddressTable = 0xEBC5;  // data bank, by team word (slot = team word / 2)
constexpr uint16_t kTeamWordEnd = 0x0048;         // 36 teams
constexpr uint16_t kRankingSprite = 0x5696;
enum KeyField : uint16_t { kObjDefinition = 0x00, kObjKey = 0x12, kObjWork = 0x1E };

// $0B:9F19 body (entered with 8-bit registers): the clear of $1D40-$1DFF
// returns with 16-bit registers, and the rest is 16-bit code; with other
// widths the interpreter goes on after it.
uint32_t ranking_sort(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9F19, 8);
  RK_JSL_RET_WIDTHS(0x9F19, kCallee_8089B8, 0, 0, 3);
  rk_ldx(cpu, 0x0000);
  for (;;) {  // each team's key
    RK_BLOCK(0x0B9F20, 4 + 6 + 3 + 2 + 4 + 6 + 3 + 2 + 4 + 5 + 2);
    rk_stx_at(cpu, rk_ea_dp(cpu, kSeriesDpIndex));
    rk_lda_at(cpu, rk_ea_longx(cpu, kSeriesTable));
    rk_and_imm(cpu, 0x003F);
    rk_asl_a(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kSeriesDpJump));
    rk_lda_at(cpu, rk_ea_longx(cpu, kSeriesTable));
    rk_and_imm(cpu, 0x3F00);
    rk_asl_a(cpu);
    rk_ora_at(cpu, rk_ea_dp(cpu, kSeriesDpJump));
    rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_abs(cpu, kSeriesFavoured)));
    if (cpu->flag_z) {
      RK_BLOCK(0x0B9F3B, 3);
      rk_ora_imm(cpu, 0x0001);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x0B9F3E, 5 + 6 + 3 + 6 + 3 + 6 + 4 + 2 + 2 + 3 + 2);
    rk_ldy_at(cpu, rk_ea_absx(cpu, kObjectAddressTable));
    rk_sta_at(cpu, rk_ea_absy(cpu, kObjKey));
    rk_lda(cpu, 0x0000);
    rk_sta_at(cpu, rk_ea_absy(cpu, kObjWork));
    rk_lda(cpu, kRankingSprite);
    rk_sta_at(cpu, rk_ea_absy(cpu, kObjDefinition));
    rk_ldx_at(cpu, rk_ea_dp(cpu, kSeriesDpIndex));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, kTeamWordEnd);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B9F59, 8);
  RK_JSL_RET(0x9F59, kCallee_83AE95, 3);  // largest key first
  rk_ldx(cpu, 0x0000);
  for (;;) {  // each sorted position back to its team word
    RK_BLOCK(0x0B9F60, 4 + 3);
    rk_stx_at(cpu, rk_ea_dp(cpu, kSeriesDpJump));
    rk_ldy(cpu, 0x0000);
    for (;;) {
      RK_BLOCK(0x0B9F65, 5 + 6 + 2);
      rk_lda_at(cpu, rk_ea_absy(cpu, kObjectAddressTable));
      rk_cmp_at(cpu, rk_ea_absx(cpu, kDisplayList));
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
        break;
      }
      RK_BLOCK(0x0B9F6D, 2 + 2 + 3 + 2);
      rk_iny(cpu);
      rk_iny(cpu);
      rk_cmp_x(cpu, cpu->y, kTeamWordEnd);
      if (cpu->flag_c) break;  // no record matched: $0048
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x0B9F74, 2 + 6 + 4 + 2 + 2 + 3 + 2);
    rk_tya(cpu);
    rk_sta_at(cpu, rk_ea_longx(cpu, kRankingList));
    rk_ldx_at(cpu, rk_ea_dp(cpu, kSeriesDpJump));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, kTeamWordEnd);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B9F82, 6);
  RK_RTS(0x9F82);
}

// $0B:9F83 body (16-bit): each team's placing is one more than the number
// of keys (bit 0 left out) above its own, so tied teams share one. With an
// 8-bit index LDX #$00 ends at $0B:9F85.
uint32_t placing_count(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9F83, 3);
  rk_ldx(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x8B9F85);
  for (;;) {
    RK_BLOCK(0x0B9F86, 4 + 5 + 6 + 3 + 4 + 3 + 4 + 3);
    rk_stx_at(cpu, rk_ea_dp(cpu, kSeriesDpIndex));
    rk_ldy_at(cpu, rk_ea_absx(cpu, kObjectAddressTable));
    rk_lda_at(cpu, rk_ea_absy(cpu, kObjKey));
    rk_and_imm(cpu, 0xFFFE);
    rk_sta_at(cpu, rk_ea_dp(cpu, kSeriesDpJump));
    rk_lda(cpu, 0x0001);
    rk_sta_at(cpu, rk_ea_dp(cpu, kSeriesDpCount));
    rk_ldx(cpu, 0x0000);
    for (;;) {
      RK_BLOCK(0x0B9F9B, 5 + 6 + 3 + 4 + 2);
      rk_ldy_at(cpu, rk_ea_absx(cpu, kObjectAddressTable));
      rk_lda_at(cpu, rk_ea_absy(cpu, kObjKey));
      rk_and_imm(cpu, 0xFFFE);
      rk_cmp_at(cpu, rk_ea_dp(cpu, kSeriesDpJump));
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x0B9FA8, 2);
        if (!cpu->flag_c) {
          rk_branch_taken(cpu);
        } else {
          RK_BLOCK(0x0B9FAA, 7);
          rk_inc_at(cpu, rk_ea_dp(cpu, kSeriesDpCount));  // a key above this team's
        }
      }
      RK_BLOCK(0x0B9FAC, 2 + 2 + 3 + 2);
      rk_inx(cpu);
      rk_inx(cpu);
      rk_cmp_x(cpu, cpu->x, kTeamWordEnd);
      if (cpu->flag_c) break;
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x0B9FB3, 4 + 4 + 6 + 2 + 2 + 3 + 2);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kSeriesDpIndex));
    rk_lda_at(cpu, rk_ea_dp(cpu, kSeriesDpCount));
    rk_sta_at(cpu, rk_ea_longx(cpu, kPlacingTable));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, kTeamWordEnd);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B9FC2, 6);
  RK_RTS(0x9FC2);
}

}  // namespace

// $0B:9F19: rank the 36 teams of the series into the ranking list.
RECOMP_ROUTINE(bank_0B_9F19_M1X1) { return ranking_sort(cpu, __func__); }
// $0B:9F83: count each team's placing.
RECOMP_ROUTINE(bank_0B_9F83_M0X0) { return placing_count(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_9F83_M1X1) { return placing_count(cpu, __func__); }
