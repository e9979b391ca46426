// The five pad controller records ($1AA0, 48 bytes each), built at every
// kick-off set-up and replay scene rebuild: the binding of the first records
// to the set's controller list (their word +$00, their team word +$2A and
// their flag words +$0E and +$2E), and the mapping of each pad's buttons A,
// B, X and Y to the game functions through the pad's button sets.
#include "recomp/ball_update/ball_control.h"
#include "recomp/ball_update/ball_update_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/match_setup/match_setup_wram.h"  // kLinkRecords: the first controller record
#include "recomp/script/script_wram.h"            // kMatchSetIndex, kOptPadMasks
#include "runtime/core/kit.h"

namespace {
namespace pads {

// Direct-page scratch (D = 0).
constexpr uint8_t kDpMask = 0x00;   // the button the lookup maps
constexpr uint8_t kDpCount = 0x02;  // the mapping's record counter
// Controller record fields: through the direct page indexed by X in the
// mapping, D-relative (D = the record) in the binding.
constexpr uint8_t kRecId = 0x00;
constexpr uint8_t kRecFixed2 = 0x02;
constexpr uint8_t kRecFixed4 = 0x04;
constexpr uint8_t kRecOptions = 0x0E;
constexpr uint8_t kRecIndex = 0x10;
constexpr uint8_t kRecFunctionA = 0x16;
constexpr uint8_t kRecFunctionB = 0x18;
constexpr uint8_t kRecFunctionX = 0x1A;
constexpr uint8_t kRecFunctionY = 0x1C;
constexpr uint8_t kRecLive22 = 0x22;
constexpr uint8_t kRecFixed24 = 0x24;
constexpr uint8_t kRecFunctions = 0x26;
constexpr uint8_t kRecTeamWord = 0x2A;
constexpr uint8_t kRecFlags = 0x2E;
constexpr uint16_t kRecordSize = 0x0030;
constexpr uint16_t kRecordsEnd = 0x1B90;       // past record 4
constexpr uint16_t kButtonSetsSize = 0x000C;   // six masks a pad
constexpr uint16_t kControllerLists = 0x9BA7;  // one list address a set, in the data bank
// The game functions: the joypad bits of A, B, X and Y.
constexpr uint16_t kFunctions[4] = {0x0080, 0x8000, 0x0040, 0x4000};

}  // namespace pads
}  // namespace

// $83:8000 with 16-bit registers: all five records get their index, the
// fixed words and the game functions of buttons A, B, X and Y.
RECOMP_ROUTINE(CODE_838000_M0X0) {
  using namespace pads;
  RK_ENTER(0x038000, 3 + 3 + 4);
  rk_ldx(cpu, kLinkRecords);
  rk_ldy(cpu, kOptPadMasks);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpCount));
  for (;;) {
    RK_BLOCK(0x038008, 4 + 5 + 7 + 3 + 5 + 3 + 5 + 3);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpCount));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kRecIndex));
    rk_inc_at(cpu, rk_ea_dp(cpu, kDpCount));
    rk_lda(cpu, 0x0E00);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kRecFixed2));
    rk_lda(cpu, 0xA000);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kRecFixed4));
    rk_lda(cpu, kFunctions[0]);
    RK_JSR_RET(0x801B, kCallee_838059, 5 + 3);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kRecFunctionA));
    rk_lda(cpu, kFunctions[1]);
    RK_JSR_RET(0x8023, kCallee_838059, 5 + 3);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kRecFunctionB));
    rk_lda(cpu, kFunctions[2]);
    RK_JSR_RET(0x802B, kCallee_838059, 5 + 3);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kRecFunctionX));
    rk_lda(cpu, kFunctions[3]);
    RK_JSR_RET(0x8033, kCallee_838059, 5 + 5 + 3 + 5 + 4 + 5 + 5 + 5 + 2 + 2 + 3 + 2 + 2 + 2 + 3 + 2 + 3 + 2);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kRecFunctionY));
    rk_stz_at(cpu, rk_ea_dpx(cpu, kRecLive22));
    rk_lda(cpu, 0x0010);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kRecFixed24));
    rk_lda_at(cpu, rk_ea_dpx(cpu, kRecFunctionA));
    rk_ora_at(cpu, rk_ea_dpx(cpu, kRecFunctionB));
    rk_ora_at(cpu, rk_ea_dpx(cpu, kRecFunctionX));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kRecFunctions));
    rk_tya(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kButtonSetsSize));
    rk_tay(cpu);
    rk_txa(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kRecordSize));
    rk_tax(cpu);
    rk_cmp_x(cpu, cpu->x, kRecordsEnd);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x038058, 6);
  RK_RTL(0x8058);
}

// $83:8000 with 8-bit registers runs whole in the interpreter: no caller
// enters it so.
RECOMP_ROUTINE(CODE_838000_M1X1) { RK_ENTER_HAND_OVER(0x838000); }

// $83:8059: the game function of the button in A by the pad's sets at Y:
// the first of the A, B and X sets that holds the button wins, else Y.
RECOMP_ROUTINE(bank_03_8059_M0X0) {
  using namespace pads;
  RK_ENTER(0x038059, 4 + 4 + 3 + 5 + 4 + 2);
  rk_phx(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpMask));
  for (uint16_t set = 0;; set++) {
    rk_ldx(cpu, kFunctions[set]);
    if (set == 3) break;
    rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(2 * set)));
    rk_and_at(cpu, rk_ea_dp(cpu, kDpMask));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x038066 + 10 * set, set == 2 ? 3 : 3 + 5 + 4 + 2);
  }
  RK_BLOCK(0x03807D, 2 + 5 + 6);
  rk_txa(cpu);
  rk_plx(cpu);
  RK_RTS(0x807F);
}

// $83:8080 with 16-bit registers: the list of the set $11E6 binds records
// 0, 1, ... until its terminating word 0; the record where the terminator
// is met has its flag word +$2E cleared too. Returns with D, A and X 0.
RECOMP_ROUTINE(CODE_838080_M0X0) {
  using namespace pads;
  RK_ENTER(0x038080, 5 + 2 + 2 + 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_absx(cpu, kControllerLists));
  rk_lda(cpu, kLinkRecords);
  rk_tcd(cpu);
  for (;;) {
    RK_BLOCK(0x03808C, 5 + 6 + 2);
    rk_stz_at(cpu, rk_ea_dp(cpu, kRecFlags));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x038093, 2);
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      // A marked entry: its word 0 without bit 15, bit 13 of +$0E and bit 15 of +$2E.
      RK_BLOCK(0x038095, 3 + 2 + 3 + 7 + 3 + 7 + 2);
      rk_and_imm(cpu, 0x7FFF);
      rk_tax(cpu);
      rk_lda(cpu, 0x2000);
      rk_tsb_at(cpu, rk_ea_dp(cpu, kRecOptions));
      rk_lda(cpu, 0x8000);
      rk_tsb_at(cpu, rk_ea_dp(cpu, kRecFlags));
      rk_txa(cpu);
    }
    RK_BLOCK(0x0380A4, 4 + 6 + 2);
    rk_sta_at(cpu, rk_ea_dp(cpu, kRecId));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0380B7, 4 + 5);
      rk_sta_at(cpu, rk_ea_dp(cpu, kRecTeamWord));
      rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1SideWord));
    } else {
      // Team 2: the team word with bit 15 set, and bit 0 of +$2E.
      RK_BLOCK(0x0380AB, 3 + 4 + 7 + 5 + 3);
      rk_ora_imm(cpu, 0x8000);
      rk_sta_at(cpu, rk_ea_dp(cpu, kRecTeamWord));
      rk_inc_at(cpu, rk_ea_dp(cpu, kRecFlags));
      rk_lda_at(cpu, rk_ea_abs(cpu, kTeam2SideWord));
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x0380BC, 2);
    if (!cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0380BE, 3 + 7);
      rk_lda(cpu, 0x4000);
      rk_tsb_at(cpu, rk_ea_dp(cpu, kRecFlags));
    }
    RK_BLOCK(0x0380C3, 2 + 2 + 2 + 2 + 2 + 2 + 3 + 2 + 3);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_tdc(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kRecordSize));
    rk_tcd(cpu);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0380CF, 2 + 2 + 6);
  rk_tax(cpu);
  rk_tcd(cpu);
  RK_RTL(0x80D1);
}

// $83:8080 with 8-bit registers: no caller enters it so, and its 8-bit
// decoding of the list walk is not given; the interpreter runs it.
RECOMP_ROUTINE(CODE_838080_M1X1) { RK_ENTER_HAND_OVER(0x838080); }
