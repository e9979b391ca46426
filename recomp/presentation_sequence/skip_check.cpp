// The Start-button skip of the presentation sequence. Steps 2-5 and 8-15
// call the check first every frame: it notes a fresh Start press in the
// skip flag (with two sound cues) and from then on answers by the step
// number: before step 8 only that a skip is pending; in step 8 it jumps the
// wave to its end and hides the object trio; from step 9 on it cuts the
// sequence to step 16 with the closing object shown, after switching the
// screen designation, the window channels and the palette and placing
// three objects with their text when the cut comes from steps 9-12.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/kickoff/kickoff_wram.h"
#include "recomp/presentation_sequence/presentation_sequence.h"
#include "recomp/presentation_sequence/presentation_sequence_wram.h"
#include "runtime/core/kit.h"
#include "port/wram/ball_states.h"

using namespace presentation_sequence_wram;

namespace {

// kStartRequestFlag ($19B6) is the skip flag and kRestartWord19B4 the step
// timer of the sequence.

constexpr uint16_t kStartButton = 0x1000;
constexpr uint16_t kNothingToSkip = 0xFFFF;
constexpr uint16_t kSkipSound1 = 0x003D, kSkipSound2 = 0x0011;
constexpr uint16_t kCutFromStep = 0x000D;   // 13 or more: straight to step 16
constexpr uint16_t kWaveStep = 0x0008;
constexpr uint16_t kClosingStep = 0x0010;
constexpr uint16_t kClosingTimer = 0x0060;
constexpr uint16_t kScreenDesignation = 0x0013;  // BG1, BG2 and sprites
constexpr uint16_t kPaletteScript = 0x8694;
constexpr uint16_t kClosingDisplay = 0xEDD5;
constexpr uint16_t kClosingAttribute = 0x0600;
constexpr uint16_t kClosingX = 0x0080;
constexpr uint8_t kPairedX = 0x48;              // x of the partner object, from X = the blinking one
constexpr uint16_t kPlacementRecords = 0xF5FF;  // three 8-byte records in the data bank
constexpr uint16_t kPlacementText = 0xF617;
constexpr uint16_t kPlacementTextAttribute = 0x0400;
constexpr uint16_t kWord04Record = 0x07C0;
constexpr uint16_t kWord04Value = 0xA000;

}  // namespace

// $0B:D59C: the skip check. A = $FFFF with N set while there is nothing to
// skip; otherwise N clear (A = 0 before step 8, A = $10 after a cut).
RECOMP_ROUTINE(bank_0B_D59C_M0X0) {
  RK_ENTER(0x0BD59C, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kStartRequestFlag));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BD5A1, 5 + 3 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressedAny));
    rk_and_imm(cpu, kStartButton);
    if (cpu->flag_z) {
      RK_BLOCK(0x0BD5A9, 3 + 6);
      rk_lda(cpu, kNothingToSkip);
      RK_RTS(0xD5AC);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BD5AD, 3 + 8);
    rk_lda(cpu, kSkipSound1);
    RK_JSL_RET(0xD5B0, kCallee_80BF05, 3 + 8);
    rk_lda(cpu, kSkipSound2);
    RK_JSL_RET(0xD5B7, kCallee_80BF05, 3 + 5);
    rk_lda(cpu, 0x0001);
    rk_sta_at(cpu, rk_ea_abs(cpu, kStartRequestFlag));
  }
  RK_BLOCK(0x0BD5C1, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTopStep));
  rk_cmp_m(cpu, cpu->a, kCutFromStep);
  if (cpu->flag_n) {
    RK_BLOCK(0x0BD5C9, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kWaveStep);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0BD5D4, 6);
      RK_JSR_RET(0xD5D4, kCallee_8BD75C, 5 * 3 + 6);
      for (uint16_t n = 0; n < 3; n++) rk_stz_at(cpu, rk_ea_abs(cpu, (uint16_t)(kBallPage + n * kObjectSize)));
      RK_RTS(0xD5E0);
    }
    RK_BLOCK(0x0BD5CE, 2);
    if (cpu->flag_n) {
      RK_BLOCK(0x0BD5D0, 3 + 6);
      rk_lda(cpu, 0x0000);
      RK_RTS(0xD5D3);
    }
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BD5E1, 3 + 8);
    rk_ldy(cpu, 0x0006);
    RK_JSL_RET(0xD5E4, kCallee_808E9C, 3 + 8);
    rk_ldy(cpu, 0x0008);
    RK_JSL_RET(0xD5EB, kCallee_808E9C, 3 + 5 + 5 + 5 * 3 + 3 + 8);
    rk_lda(cpu, kScreenDesignation);
    rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTm));
    rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTmw));
    rk_stz_at(cpu, rk_ea_abs(cpu, kShadowTs));
    rk_stz_at(cpu, rk_ea_abs(cpu, kShadowTsw));
    rk_stz_at(cpu, rk_ea_abs(cpu, kShadowCgadsub));
    rk_ldy(cpu, kPaletteScript);
    RK_JSL_RET(0xD604, kCallee_80A31D, 6);
    RK_JSR(0xD608, kCallee_8BD63B);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BD60B, 3 + 5 + 3 + 3 + 5 + 5 + 3 + 5 + 3 + 5 + 3 + 5 + 6);
  rk_lda(cpu, kClosingTimer);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartWord19B4));
  rk_ldx(cpu, kBlinkingObject);
  rk_lda(cpu, kClosingX);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjX));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPairedX));
  rk_lda(cpu, kClosingDisplay);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjDisplay));
  rk_lda(cpu, kClosingAttribute);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kObjAttribute));
  rk_lda(cpu, kClosingStep);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTopStep));
  RK_RTS(0xD62B);
}

// $0B:D63B: the closing picture's objects for a cut from steps 9-12: the
// record $0400 hidden, +$04 of $07C0 set, the records $0840, $0800 and
// $07C0 from the placement records 2, 1 and 0 (display pointer, x, y,
// attribute word), and the text at $F617.
RECOMP_ROUTINE(bank_0B_D63B_M0X0) {
  RK_ENTER(0x0BD63B, 5 + 3 + 5 + 3 + 5 + 3);
  rk_stz_at(cpu, rk_ea_abs(cpu, kBallPage));  // its display pointer: hidden
  rk_lda(cpu, kWord04Value);
  rk_sta_at(cpu, rk_ea_abs(cpu, (uint16_t)(kWord04Record + kObjWord04)));
  rk_lda(cpu, 0x0002);
  rk_sta_at(cpu, rk_ea_abs(cpu, kDpWork));
  rk_ldx(cpu, kPartnerObject);  // placed first, then $0800 and $07C0
  for (;;) {
    RK_BLOCK(0x0BD64D, 5 + 2 * 3 + 2 + (6 + 5) * 4 + 2 + 2 + 3 + 2 + 7 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kDpWork));
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kPlacementRecords));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjDisplay));
    rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kPlacementRecords + 2)));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjX));
    rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kPlacementRecords + 4)));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjY));
    rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kPlacementRecords + 6)));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kObjAttribute));
    rk_txa(cpu);
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kObjectSize));
    rk_tax(cpu);
    rk_dec_at(cpu, rk_ea_dp(cpu, kDpWork));
    if (cpu->flag_n) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BD672, 3 + 3 + 8);
  rk_ldx(cpu, kPlacementText);
  rk_lda(cpu, kPlacementTextAttribute);
  RK_JSL_RET(0xD678, kCallee_80A022, 6);
  RK_RTS(0xD67C);
}
