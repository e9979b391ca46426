// The side record that a panel or list object describes its side in: the
// side's team block, list bases, pad control, team number and two flags of
// the match and competition state.
#include "recomp/common/kit_extra.h"
#include "recomp/script/script.h"
#include "recomp/script/script_wram.h"
#include "recomp/tasks/tasks_wram.h"
#include "recomp/modes/modes_wram.h"

namespace {

constexpr uint16_t kSideTableDD = 0xD8DD;  // data bank: per-side word for +$28
constexpr uint16_t kSideTableED = 0xD8ED;  // data bank: per-side word for +$40
constexpr uint16_t kTeamNumber = 0x00A0;
constexpr uint16_t kCompetitionBits = 0x1FFE;
// The side record (D).
enum SideRecordDp : uint8_t {
  kSrFlags = 0x20,
  kSrSide = 0x22,
  kSrTeam = 0x26,
  kSrWord28 = 0x28,
  kSrBlock = 0x2C,
  kSrPad = 0x2E,
  kSrWord40 = 0x40,
};

}  // namespace

// $85:A756 (entered with 8-bit registers): byte $1466 cleared, the record's
// bytes and $1540-$15FF cleared by $85:9E82, which returns with 16-bit
// registers; then the side's fields.
RECOMP_ROUTINE(CODE_85A756_M1X1) {
  RK_ENTER(0x05A756, 4 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kScreenWord1466));
  RK_JSL_RET_WIDTHS(0xA759, kCallee_859E82, 0, 0, 4 + 2 + 2 + 5 * 3 + 5 * 3);  // the entry $85:A75D
  rk_lda_at(cpu, rk_ea_dp(cpu, kSrSide));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kSidePageTable));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSrBlock));
  rk_lda_at(cpu, rk_ea_absy(cpu, kSideTableDD));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSrWord28));
  rk_lda_at(cpu, rk_ea_absy(cpu, kSideTableED));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSrWord40));
  RK_JSL_RET(0xA770, kCallee_8585A0, 4 + 4 + 6 + 4 + 5 + 2);
  rk_sty_at(cpu, rk_ea_dp(cpu, kSrPad));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kSrBlock));
  rk_lda_at(cpu, rk_ea_absx(cpu, kTeamNumber));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSrTeam));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchType));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x05A782, 3);
    rk_lda(cpu, 0x0001);
  }
  RK_BLOCK(0x05A785, 4 + 5 + 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSrFlags));
  rk_lda_at(cpu, rk_ea_abs(cpu, kCompKind));
  rk_and_imm(cpu, kCompetitionBits);
  if (!cpu->flag_z) {
    RK_BLOCK(0x05A78F, 4 + 3 + 4);
    rk_lda_at(cpu, rk_ea_dp(cpu, kSrFlags));
    rk_ora_imm(cpu, 0x0002);
    rk_sta_at(cpu, rk_ea_dp(cpu, kSrFlags));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05A796, 6);
  RK_RTL(0xA796);
}
