// The view-anchored object ($83:D4F2-$83:D5B3): the page-top record at
// $09A0 is kept on the pitch boundary point nearest the view point (a corner
// or an end of the halfway line) and animated through four frames, one frame
// change every six steps, each change queueing three transfers of the frame's
// tiles from bank $A1. The set-up marks the record present and uploads frame
// 0 at once; $83:D508 steps the timer every frame, $83:D50D only while the
// object is inside its window. A frame change waits a step while two or
// more sprite uploads are queued in the frame.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_passes/match_passes_wram.h"
#include "recomp/scene/scene_wram.h"
#include "runtime/core/kit.h"

using namespace anchor;

namespace {

constexpr uint32_t kSetUp = 0x03D4F2;
constexpr uint32_t kEveryFrame = 0x03D508;
constexpr uint32_t kWhenShown = 0x03D50D;

constexpr uint16_t kFrameMark = 0x55D8;
constexpr uint16_t kAttrWord = 0xB000;
constexpr uint16_t kTileWord = 0x0E00;
constexpr uint16_t kBusyUploads = 0x0002;  // uploads already queued that defer the change
constexpr uint16_t kTileBank = 0x00A1;     // source bank $A1, no extra VMAIN bits
constexpr uint8_t kDpBank = 0x00;          // D+$00: the append's bank bytes, then the pitch y
constexpr uint8_t kDpFrame = 0x02;         // D+$02: twice the frame
constexpr uint16_t kSourcesTop = 0xB0A3;   // the three tables of frame sources, data bank
constexpr uint16_t kSourcesLow = 0xB0AB;
constexpr uint16_t kSourcesSide = 0xB0B3;
constexpr uint16_t kFrameSteps = 0x0006;
constexpr uint16_t kViewPoint = 0x0080;   // the view point (+$80, +$80)
constexpr uint16_t kEndMargin = 0x0180;   // pitch x within $180 of an end: that end

// LDX D+$02; LDA table,X; LDY #vram; LDX #bytes: one transfer's registers.
void transfer_registers(CpuState *cpu, uint16_t table, uint16_t vram, uint16_t bytes) {
  rk_ldx_at(cpu, rk_ea_dp(cpu, kDpFrame));
  rk_lda_at(cpu, rk_ea_absx(cpu, table));
  rk_ldy(cpu, vram);
  rk_ldx(cpu, bytes);
}

uint32_t view_step(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry, entry == kWhenShown ? 3 + 5 + 2 : 3 + 3);
  if (entry == kSetUp) {
    if (cpu->flag_x) {
      // LDX #$A0; ORA #$A9; CLD; EOR $95,X; then the $00 of STA $00,X.
      rk_ldx(cpu, 0x00A0);
      rk_ora_imm(cpu, 0x00A9);
      rk_cld(cpu);
      rk_set_am(cpu, cpu->flag_m ? rk_eor8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, rk_ea_dpx(cpu, 0x95)))
                                 : rk_eor16(cpu, cpu->a, rk_rd16(cpu, rk_ea_dpx(cpu, 0x95))));
      RK_HAND_OVER(0x83D4F9);
    }
    rk_ldx(cpu, kAnchorObject);
    rk_lda(cpu, kFrameMark);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kFrameWord));
    rk_lda(cpu, kAttrWord);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kAttr));
    rk_lda(cpu, kTileWord);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kTiles));
    rk_stz_at(cpu, rk_ea_dpx(cpu, kCounter));
    rk_branch_taken(cpu);
    goto change;
  }
  if (entry == kEveryFrame) {
    rk_ldx(cpu, kAnchorObject);
    if (cpu->flag_x) {
      // ORA #$80; ORA [$A2]; LDY #$09; then $83:D50D's LDA $1E,X; BNE.
      rk_ora_imm(cpu, 0x0080);
      rk_ora_at(cpu, rk_ea_dpindl(cpu, 0xA2));
      rk_ldy(cpu, 0x0009);
      rk_lda_at(cpu, rk_ea_dpx(cpu, kOutside));
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
        goto place;
      }
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_ldx(cpu, kAnchorObject);
    if (cpu->flag_x && !cpu->flag_m) {
      // ORA #$1EB5 is never zero: the BNE goes to the placement.
      rk_ora_imm(cpu, 0x1EB5);
      rk_branch_taken(cpu);
      RK_HAND_OVER(0x83D56A);
    }
    if (cpu->flag_x) {
      rk_ora_imm(cpu, 0x00B5);
      rk_asl_at(cpu, rk_ea_absx(cpu, 0x56D0));
    } else {
      rk_lda_at(cpu, rk_ea_dpx(cpu, kOutside));
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
        goto place;
      }
    }
  }

  // $83:D514: the timer step.
  RK_BLOCK(0x03D514, 8 + 2);
  rk_dec_at(cpu, rk_ea_dpx(cpu, kTimer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto place;
  }
  RK_BLOCK(0x03D518, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSpriteUploadCount));
  rk_cmp_m(cpu, cpu->a, kBusyUploads);  // 8-bit: CMP #$02, then BRK
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto change;
  }
  RK_BLOCK(0x03D520, 3 + 5 + 3);
  rk_lda(cpu, 0x0001);  // 8-bit: LDA #$01, then BRK
  rk_sta_at(cpu, rk_ea_dpx(cpu, kTimer));
  rk_branch_taken(cpu);
  goto place;

change:
  // $83:D527: the frame change, three transfers through $80:8E37.
  RK_BLOCK(0x03D527, 3 + 4 + 5 + 8 + 3 + 2 + 4 + 2 + 5 + 3 + 3 + 8);
  rk_lda(cpu, kTileBank);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpBank));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kCounter));
  rk_inc_at(cpu, rk_ea_dpx(cpu, kCounter));
  rk_and_imm(cpu, 0x0003);
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpFrame));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kSourcesTop));
  rk_ldy(cpu, 0x7EC0);
  if (cpu->flag_x) {
    rk_ror_at(cpu, rk_ea_absx(cpu, 0x40A2));  // the VRAM address's high byte and the count read ROR
  } else {
    rk_ldx(cpu, 0x0040);
  }
  RK_JSL_RET(0xD540, kCallee_808E37, 4 + 5 + 3 + 3 + 8);
  if (cpu->flag_x) {
    rk_ldx_at(cpu, rk_ea_dp(cpu, kDpFrame));
    rk_lda_at(cpu, rk_ea_absx(cpu, kSourcesLow));
    rk_ldy(cpu, 0x7FC0);
    rk_adc_at(cpu, rk_ea_longx(cpu, 0x0040A2));
  } else {
    transfer_registers(cpu, kSourcesLow, 0x7FC0, 0x0040);
  }
  RK_JSL_RET(0xD54F, kCallee_808E37, 4 + 5 + 3 + 3 + 8);
  if (cpu->flag_x) {
    rk_ldx_at(cpu, rk_ea_dp(cpu, kDpFrame));
    rk_lda_at(cpu, rk_ea_absx(cpu, kSourcesSide));
    rk_ldy(cpu, 0x7EF0);
    rk_ror_at(cpu, rk_ea_absx(cpu, 0x20A2));
  } else {
    transfer_registers(cpu, kSourcesSide, 0x7EF0, 0x0020);
  }
  RK_JSL_RET(0xD55E, kCallee_808E37, 3 + 3 + 7);
  rk_ldx(cpu, kAnchorObject);
  if (cpu->flag_x) {
    // LDX #$A0; ORA #$A9; ASL $00; STA $16,X.
    rk_ora_imm(cpu, 0x00A9);
    rk_asl_at(cpu, rk_ea_dp(cpu, 0x00));
  } else {
    rk_lda(cpu, kFrameSteps);
  }
  rk_sta_at(cpu, rk_ea_dpx(cpu, kTimer));

place:
  // $83:D56A: the placement at the pitch point nearest the view point.
  RK_BLOCK(0x03D56A, 4 + 2 + 3 + 6 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kViewOriginY));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kViewPoint));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPitchY));
  rk_sec(cpu);
  if (cpu->flag_m) RK_HAND_OVER(0x83D573);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kViewOriginX));
  rk_sbc_at(cpu, rk_ea_dp(cpu, (uint8_t)kViewOriginY));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kPitchX));
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchWidth));
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kPitchY));
  rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_abs(cpu, kPitchHalfWidth)));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto edge_y;
  }
  RK_BLOCK(0x03D583, 3);
  rk_lda(cpu, 0x0000);
edge_y:
  RK_BLOCK(0x03D586, 4 + 2 + 4 + 6 + 3 + 5 + 3 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpBank));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_dp(cpu, (uint8_t)kViewOriginY));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kY));
  rk_ldy(cpu, 0x0000);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kPitchX));
  rk_cmp_m(cpu, cpu->a, kEndMargin);
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto edge_x;
  }
  RK_BLOCK(0x03D597, 5 + 2 + 3 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kEndMargin));
  rk_cmp_at(cpu, rk_ea_dpx(cpu, kPitchX));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto far_end;
  }
  RK_BLOCK(0x03D5A2, 5 + 3);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));
  rk_branch_taken(cpu);
  goto edge_x;
far_end:
  RK_BLOCK(0x03D5A7, 5);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kPitchLength));
edge_x:
  RK_BLOCK(0x03D5AA, 2 + 2 + 4 + 2 + 4 + 6 + 6);
  rk_tya(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpBank));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_dp(cpu, (uint8_t)kViewOriginX));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kX));
  RK_RTL(0xD5B3);
}

}  // namespace

// $83:D4F2: the set-up: record present, frame 0 uploaded, object placed.
RECOMP_ROUTINE(CODE_83D4F2_M0X0) { return view_step(cpu, __func__, kSetUp); }
RECOMP_ROUTINE(CODE_83D4F2_M1X1) { return view_step(cpu, __func__, kSetUp); }

// $83:D508: the step with the timer run every frame.
RECOMP_ROUTINE(CODE_83D508_M0X0) { return view_step(cpu, __func__, kEveryFrame); }
RECOMP_ROUTINE(CODE_83D508_M1X1) { return view_step(cpu, __func__, kEveryFrame); }

// $83:D50D: the step with the timer held while the object is outside its window.
RECOMP_ROUTINE(CODE_83D50D_M0X0) { return view_step(cpu, __func__, kWhenShown); }
RECOMP_ROUTINE(CODE_83D50D_M0X1) { return view_step(cpu, __func__, kWhenShown); }
RECOMP_ROUTINE(CODE_83D50D_M1X1) { return view_step(cpu, __func__, kWhenShown); }
