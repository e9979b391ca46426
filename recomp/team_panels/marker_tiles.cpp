// The row below each team panel's name: the fixed marker pairs queued once
// when a play screen is set up, and the three booking-mark cells appended
// to a queue entry that the caller has opened.
#include "recomp/common/kit_extra.h"
#include "recomp/team_panels/team_panels_wram.h"
#include "runtime/core/kit.h"

namespace {

// $80:CC59 body. With an 8-bit index each LDY #$5Bxx reads as LDY #$xx and
// TCD; with 8-bit A as well the high byte of LDA #$20B0 reads as JSR $1722,
// a call into work RAM that the interpreter makes.
uint32_t marker_pairs(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00CC59, 3 + 8);
  rk_ldy(cpu, kMarkerRowLeft);
  if (cpu->flag_x) rk_tcd(cpu);
  RK_JSL_RET(0xCC5C, kCallee_808DE8, 3 + 8);
  rk_lda(cpu, 0x20B0);
  if (cpu->flag_m) RK_HAND_OVER(0x80CC62);
  RK_JSL_RET(0xCC63, kCallee_808E17, 3 + 8);
  rk_lda(cpu, 0x20B1);
  RK_JSL_RET(0xCC6A, kCallee_808E17, 8);
  RK_JSL_RET(0xCC6E, kCallee_808E22, 3 + 8);
  rk_ldy(cpu, kMarkerRowRight);
  if (cpu->flag_x) rk_tcd(cpu);
  RK_JSL_RET(0xCC75, kCallee_808DE8, 3 + 8);
  rk_lda(cpu, 0x20B2);
  RK_JSL_RET(0xCC7C, kCallee_808E17, 3 + 8);
  rk_lda(cpu, 0x20B3);
  RK_JSL_RET(0xCC83, kCallee_808E17, 4);
  RK_JML_CALLEE(0x80, kCallee_808E22, 0x808E22);  // its RTL returns to our caller
}

// $80:CCE2 (the count in $16C2 chooses the words) and $80:CCFC (A, then two
// blanks): three words appended to the open entry either way.
uint32_t booking_marks(CpuState *cpu, const char *name, bool by_count) {
  RK_ENTER_AS(name, by_count ? 0x00CCE2 : 0x00CCFC, by_count ? 5 + 3 + 2 : 8);
  if (by_count) {
    rk_ldy_at(cpu, rk_ea_abs(cpu, kPanelBookings));
    rk_cmp_x(cpu, cpu->y, 0x0004);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00CD0F, 3 + 3);
      rk_lda(cpu, kTileMarkOff);
      rk_branch_taken(cpu);
      goto first;
    }
    RK_BLOCK(0x00CCEA, 3 + 2);
    rk_cmp_x(cpu, cpu->y, 0x0001);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00CD14, 3 + 3);
      rk_lda(cpu, kTileMark);
      rk_branch_taken(cpu);
      goto first;
    }
    RK_BLOCK(0x00CCEF, 3 + 2);
    rk_cmp_x(cpu, cpu->y, 0x0002);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00CD19, 3 + 8);
      rk_lda(cpu, kTileMark);
      RK_JSL_RET(0xCD1C, kCallee_808E17, 3 + 3);
      rk_lda(cpu, kTileMark);
      rk_branch_taken(cpu);
      goto second;
    }
    RK_BLOCK(0x00CCF4, 3 + 2);
    rk_cmp_x(cpu, cpu->y, 0x0003);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00CD25, 3 + 8);
      rk_lda(cpu, kTileMark);
      RK_JSL_RET(0xCD28, kCallee_808E17, 3 + 8);
      rk_lda(cpu, kTileMark);
      RK_JSL_RET(0xCD2F, kCallee_808E17, 3 + 3);
      rk_lda(cpu, kTileMark);
      rk_branch_taken(cpu);
      goto third;
    }
    RK_BLOCK(0x00CCF9, 3);
    rk_lda(cpu, 0x0000);
  first:
    RK_BLOCK(0x00CCFC, 8);  // runs on into $80:CCFC's entry
  }
  RK_JSL_RET(0xCCFC, kCallee_808E17, 3);
  rk_lda(cpu, 0x0000);
second:
  RK_BLOCK(0x00CD03, 8);
  RK_JSL_RET(0xCD03, kCallee_808E17, 3);
  rk_lda(cpu, 0x0000);
third:
  RK_BLOCK(0x00CD0A, 8);
  RK_JSL_RET(0xCD0A, kCallee_808E17, 6);
  RK_RTS(0xCD0E);
}

}  // namespace

// $80:CC59: queue the fixed marker pairs of both panels (row 26).
RECOMP_ROUTINE(CODE_80CC59_M0X0) { return marker_pairs(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CC59_M0X1) { return marker_pairs(cpu, __func__); }
RECOMP_ROUTINE(CODE_80CC59_M1X1) { return marker_pairs(cpu, __func__); }
// $80:CCE2: append the three booking-mark words for the count in $16C2.
RECOMP_ROUTINE(bank_00_CCE2_M0X0) { return booking_marks(cpu, __func__, true); }
// $80:CCFC: append the word in A and two blank words.
RECOMP_ROUTINE(bank_00_CCFC_M0X0) { return booking_marks(cpu, __func__, false); }
