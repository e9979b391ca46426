// The steps the control-slot pass runs for a pad-driven slot (D = 0, X =
// the slot): the Select handler $84:8416, which toggles the side's Select
// bit and draws or erases its marker, the command-button step $84:84A3, by
// which the slot's pad shows and closes one of four commands of its side,
// and $84:8538, the side's team record by the slot's team bit.
#include "recomp/common/kit_extra.h"
#include "recomp/match_objects/match_objects.h"
#include "recomp/modes/modes_wram.h"            // kMatchType, kPlayHoldWord
#include "recomp/kinematics/kinematics_wram.h"  // kPadOffset ($0088: the slot), kRestartPlacement ($12F6)
#include "recomp/match_objects/match_objects_wram.h"
#include "runtime/core/kit.h"

namespace {

using namespace match_objects;

constexpr uint16_t kSelectToggle = 0x4000;
constexpr uint16_t kRestartBit4 = 0x0010;
constexpr uint16_t kButtonA = 0x0080, kButtonB = 0x8000, kButtonX = 0x0040, kButtonY = 0x4000;
constexpr uint16_t kButtonL = 0x0020, kButtonR = 0x0010;
constexpr uint16_t kHoldingL = 0x0080;  // slot +$2E bit 7
constexpr uint16_t kChosenOrTap = 0x0040;  // slot +$2E bit 6
constexpr uint16_t kCommandShown = 0x0080;
constexpr uint8_t kDpCommand = 0x00;

}  // namespace

// $84:8416: Select pressed on the slot's pad: the Select toggle of the
// driven player's side flips and its marker is drawn or erased; while the
// stoppage allows it and bit 4 of $12F6 is set, the closing step $A4:E02D
// runs. Nothing below match type 3.
RECOMP_ROUTINE(bank_04_8416_M0X0) {
  RK_ENTER(0x048416, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchType));
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (!cpu->flag_c) {
    RK_BLOCK(0x04841D, 5 + 2 + 5 + 2 + 5 + 3 + 4 + 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotObject));
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kObjTeamPage));
    rk_tax(cpu);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kTeamCommand));
    rk_set_a16(cpu, rk_eor16(cpu, cpu->a, kSelectToggle));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpCommand));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kTeamCommand));
    rk_and_imm(cpu, kSelectToggle);
    if (cpu->flag_z) {
      RK_BLOCK(0x048431, 4 + 8);
      rk_lda_at(cpu, rk_ea_dp(cpu, kDpCommand));
      RK_JSL_RET(0x8433, kCallee_A4954B, 3);
      rk_branch_taken(cpu);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x048439, 4 + 8);
      rk_lda_at(cpu, rk_ea_dp(cpu, kDpCommand));
      RK_JSL_RET(0x843B, kCallee_A49519, 4 + 5 + 3 + 2);
      rk_ldy_at(cpu, rk_ea_dp(cpu, (uint8_t)kPlayHoldWord));
      rk_lda_at(cpu, rk_ea_absy(cpu, kStoppageFlags));
      rk_and_imm(cpu, kSelectToggle);
      if (cpu->flag_z) {
        RK_BLOCK(0x048449, 5 + 3 + 2);
        rk_lda_at(cpu, rk_ea_abs(cpu, kRestartPlacement));
        rk_and_imm(cpu, kRestartBit4);
        if (!cpu->flag_z) {
          RK_BLOCK(0x048451, 8);
          RK_JSL(0x8451, kCallee_A4E02D);
        } else {
          rk_branch_taken(cpu);
        }
      } else {
        rk_branch_taken(cpu);
      }
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x048455, 4 + 4 + 6);
  rk_ldx_at(cpu, rk_ea_dp(cpu, (uint8_t)kPadOffset));
  rk_ldy_at(cpu, rk_ea_dp(cpu, (uint8_t)kSlotPadOffset));
  RK_RTS(0x048459);
}

// The close steps from $84:848E (Y = the team record): the command and its
// shown bit cleared, the row cleared, then the slot's bits 7 and 6 cleared
// at $84:849B.
#define CLOSE_STEPS()                                                   \
  do {                                                                  \
    RK_BLOCK(0x04848E, 5 + 3 + 5 + 8);                                  \
    rk_lda_at(cpu, rk_ea_absy(cpu, kTeamCommandAbs));                   \
    rk_and_imm(cpu, 0xFF7C);                                            \
    rk_sta_at(cpu, rk_ea_absy(cpu, kTeamCommandAbs));                   \
    RK_JSL(0x8497, kCallee_A4963C);                                     \
    CLEAR_HELD();                                                       \
  } while (0)
#define CLEAR_HELD()                                                    \
  do {                                                                  \
    RK_BLOCK(0x04849B, 5 + 3 + 5 + 6);                                  \
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotControl));                       \
    rk_and_imm(cpu, 0xFF3F);                                            \
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotControl));                       \
    RK_RTS(0x0484A2);                                                   \
  } while (0)
// The choose steps from $84:8467 (A = the command): shown bit set, +$F0 and
// +$F2 cleared, the command merged in, its tiles drawn.
#define CHOOSE_STEPS()                                                  \
  do {                                                                  \
    RK_BLOCK(0x048467, 4 + 6);                                          \
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpCommand));                          \
    RK_JSR_RET(0x8469, kCallee_848538, 5 + 3 + 6 + 3 + 6 + 6 + 5 + 3 + 4 + 6 + 8); \
    rk_lda_at(cpu, rk_ea_absy(cpu, kTeamCommandAbs));                   \
    rk_ora_imm(cpu, kCommandShown);                                     \
    rk_sta_at(cpu, rk_ea_absy(cpu, kTeamCommandAbs));                   \
    rk_lda(cpu, 0x0000);                                                \
    rk_sta_at(cpu, rk_ea_absy(cpu, kTeamWordF0));                       \
    rk_sta_at(cpu, rk_ea_absy(cpu, kTeamWordF2));                       \
    rk_lda_at(cpu, rk_ea_absy(cpu, kTeamCommandAbs));                   \
    rk_and_imm(cpu, 0xFFFC);                                            \
    rk_ora_at(cpu, rk_ea_dp(cpu, kDpCommand));                          \
    rk_sta_at(cpu, rk_ea_absy(cpu, kTeamCommandAbs));                   \
    RK_JSL_RET(0x8489, kCallee_A495B8, 6);                              \
    RK_RTS(0x04848D);                                                   \
  } while (0)

// $84:84A3: the command buttons of a pad-driven slot. Layout A: a tap of L
// (pressed, released without R) shows command 0, or closes the command
// shown. Layout B: while L is held, A, B, X or Y shows command 0-3;
// releasing L without a choice closes the command. Nothing from match type 4.
RECOMP_ROUTINE(bank_04_84A3_M0X0) {
  RK_ENTER(0x0484A3, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kMatchType));
  rk_cmp_m(cpu, cpu->a, 0x0004);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04850F, 6);
    RK_RTS(0x04850F);
  }
  RK_BLOCK(0x0484AA, 5 + 2);
  rk_bit_at(cpu, rk_ea_dpx(cpu, kSlotControl));
  if (cpu->flag_v) {
    // Layout B.
    RK_BLOCK(0x0484AE, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotHeld));
    rk_and_imm(cpu, kButtonL);
    if (cpu->flag_z) {
      RK_BLOCK(0x0484B5, 5 + 3 + 2);
      rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotControl));
      rk_bit_imm(cpu, kHoldingL);
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
        RK_BLOCK(0x04850F, 6);
        RK_RTS(0x04850F);
      }
      RK_BLOCK(0x0484BC, 3 + 2);
      rk_bit_imm(cpu, kChosenOrTap);
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
        CLEAR_HELD();
      }
      // L released without a choice: the command shown is closed.
      RK_BLOCK(0x0484C1, 6);
      RK_JSR_RET(0x84C1, kCallee_848538, 3);
      CLOSE_STEPS();
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x0484C7, 5 + 3 + 5 + 5 + 3 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotControl));
    rk_ora_imm(cpu, kHoldingL);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotControl));
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotHeld));
    rk_ldy(cpu, 0x0000);
    // The first of A, B, X, Y that is held is command 0, 1, 2, 3.
    const uint16_t buttons[4] = {kButtonA, kButtonB, kButtonX, kButtonY};
    const uint32_t next[3] = {0x0484D8, 0x0484DE, 0x0484E4};
    bool chosen = false;
    for (int i = 0; i < 4 && !chosen; i++) {
      if (i > 0) {
        RK_BLOCK(next[i - 1], 2 + 3 + 2);
        rk_iny(cpu);
      }
      rk_bit_imm(cpu, buttons[i]);
      chosen = !cpu->flag_z;
    }
    if (!chosen) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x04850F, 6);
      RK_RTS(0x04850F);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x0484EA, 5 + 3 + 5 + 2 + 3);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotControl));
    rk_ora_imm(cpu, kChosenOrTap);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotControl));
    rk_tya(cpu);
    CHOOSE_STEPS();
  }
  // Layout A.
  rk_branch_taken(cpu);
  RK_BLOCK(0x0484F5, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotHeld));
  rk_bit_imm(cpu, kButtonR);
  if (!cpu->flag_z) {
    // R held: no tap.
    rk_branch_taken(cpu);
    RK_BLOCK(0x048510, 5 + 3 + 5 + 6);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotControl));
    rk_and_imm(cpu, (uint16_t)~kChosenOrTap);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotControl));
    RK_RTS(0x048517);
  }
  RK_BLOCK(0x0484FC, 3 + 2);
  rk_bit_imm(cpu, kButtonL);
  if (!cpu->flag_z) {
    RK_BLOCK(0x048501, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotPressed));
    rk_and_imm(cpu, kButtonL);
    if (!cpu->flag_z) {
      // L newly pressed: the tap is armed.
      RK_BLOCK(0x048508, 5 + 3 + 5);
      rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotControl));
      rk_ora_imm(cpu, kChosenOrTap);
      rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotControl));
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x04850F, 6);
    RK_RTS(0x04850F);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x048518, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotControl));
  rk_bit_imm(cpu, kChosenOrTap);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04850F, 6);
    RK_RTS(0x04850F);
  }
  // L released after a tap: close the command shown, else show command 0.
  RK_BLOCK(0x04851F, 3 + 5 + 6);
  rk_and_imm(cpu, (uint16_t)~kChosenOrTap);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotControl));
  RK_JSR_RET(0x8524, kCallee_848538, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamCommandAbs));
  rk_bit_imm(cpu, kCommandShown);
  if (!cpu->flag_z) {
    RK_BLOCK(0x04852F, 3);
    CLOSE_STEPS();
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x048532, 3);
  RK_BLOCK(0x048464, 3);
  rk_lda(cpu, 0x0000);
  CHOOSE_STEPS();
}

// $84:8538: Y := the team record of the slot's side ($0D00 for team bit 0
// clear, $0E00 set), A := slot +$2E shifted right by one.
RECOMP_ROUTINE(bank_04_8538_M0X0) {
  RK_ENTER(0x048538, 5 + 2 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotControl));
  rk_lsr_a(cpu);
  rk_ldy(cpu, kTeam1Page);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x048540, 3);
    rk_ldy(cpu, kTeam2Page);
  }
  RK_BLOCK(0x048543, 6);
  RK_RTS(0x048543);
}
