// The match-type resources loaded before the scene graphics, and the
// restart view: the camera placed for the situation the match resumes with
// (the stadium's default view, or a view centred on the restart point; the
// special match types first fix their teams and restart point).
#include "recomp/common/kit_extra.h"
#include "recomp/kickoff/kickoff_scene.h"

using namespace kickoff_scene;

// $A4:D652 (16-bit registers): the special match types' resource (type 4
// takes its option word from the settings, type 5 and up the fixed layout
// 3 and option 1), then set 6's extra resource.
RECOMP_ROUTINE(CODE_A4D652_M0X0) {
  RK_ENTER(0x24D652, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpMatchType));
  rk_cmp_m(cpu, cpu->a, kSpecialTypeFirst);
  if (cpu->flag_c) {
    RK_BLOCK(0x24D659, 2);
    if (cpu->flag_z) {  // type 4: its option word from the settings
      RK_BLOCK(0x24D65B, 5 + 5 + 3);
      rk_lda_at(cpu, rk_ea_abs(cpu, kOptStateBlocks));
      rk_sta_at(cpu, rk_ea_abs(cpu, kMatchSetting));
      rk_branch_taken(cpu);  // BRA $D66E
    } else {  // type 5 and up
      rk_branch_taken(cpu);  // BNE $D663
      RK_BLOCK(0x24D663, 3 + 5 + 3 + 4);
      rk_lda(cpu, 0x0001);
      rk_sta_at(cpu, rk_ea_abs(cpu, kMatchSetting));
      rk_lda(cpu, 0x0003);
      rk_sta_at(cpu, rk_ea_dp(cpu, kDpBaseLayout));
    }
    RK_BLOCK(0x24D66E, 3 + 8);
    rk_ldx(cpu, kSpecialResource);
    RK_JSL_RET_WIDTHS(0xD671, kCallee_80B527, 0, 0, 5 + 3 + 2);
  } else {
    rk_branch_taken(cpu);  // BCC $D675
    RK_BLOCK(0x24D675, 5 + 3 + 2);
  }
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_cmp_m(cpu, cpu->a, 0x0006);
  if (cpu->flag_z) {
    RK_BLOCK(0x24D67D, 3 + 8);
    rk_ldx(cpu, kSet6Resource);
    RK_JSL_RET(0xD680, kCallee_80B527, 6);
  } else {
    rk_branch_taken(cpu);  // BNE $D684
    RK_BLOCK(0x24D684, 6);
  }
  RK_RTL(0x24D684);
}

// $A4:D652 (8-bit registers): the match-type compare at 8 bits; the
// interpreter goes on at the 16-bit compare's high byte.
RECOMP_ROUTINE(CODE_A4D652_M1X1) {
  RK_ENTER(0x24D652, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpMatchType));
  rk_cmp_m(cpu, cpu->a, kSpecialTypeFirst);
  RK_HAND_OVER(0xA4D656);
}

// $A4:D685 (16-bit registers): the view for an ordinary match through the
// view table by the restart kind; the special types' restart point first.
RECOMP_ROUTINE(CODE_A4D685_M0X0) {
  RK_ENTER(0x24D685, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpMatchType));
  rk_cmp_m(cpu, cpu->a, kSpecialTypeFirst);
  if (!cpu->flag_c) {
    RK_BLOCK(0x24D68C, 4 + 2 + 2 + 6);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpRestartKind));
    rk_asl_a(cpu);
    rk_tax(cpu);
    // The view table is read through the bus at every jump; any other
    // target than the two views runs in the interpreter.
    static const RkTarget kViews[] = {kCallee_A4D6B2, kCallee_A4D6C5};
    const uint16_t target = rk_rd16(cpu, rk_ea_long(((uint32_t)cpu->pb << 16) | (uint16_t)(kViewTable + cpu->x)));
    RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x24D690, kViews, 2);
  }
  rk_branch_taken(cpu);  // BCS $D693
  RK_BLOCK(0x24D693, 3);  // JMP $D73F: the special types' restart point
  RK_BLOCK(0x24D73F, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kSpecialType5);
  if (cpu->flag_z) {
    RK_BLOCK(0x24D744, 3 + 5 + 5 + 6 + 2 + 2 + 2 + 5 + 5 + 5 + 5 + 3);
    rk_lda(cpu, kSpecialTeam);
    rk_sta_at(cpu, rk_ea_abs(cpu, kTeam1Id));
    rk_sta_at(cpu, rk_ea_abs(cpu, kTeam2Id));
    rk_lda_at(cpu, rk_ea_long(0x7E0000u | kSpecialKind5));
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kSpotsType5));
    rk_sta_at(cpu, rk_ea_abs(cpu, kRestartPointX));
    rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kSpotsType5 + 2)));
    rk_sta_at(cpu, rk_ea_abs(cpu, kRestartPointY));
    RK_JMP_CALLEE(kCallee_A4D6C5, 0xA4D6C5);
  }
  rk_branch_taken(cpu);  // BNE $D763: match type 4
  RK_BLOCK(0x24D763, 3 + 5 + 4 + 2 + 2 + 2 + 6 + 3 + 2);
  rk_lda(cpu, kSpecialTeam);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam2Id));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpBaseLayout));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_long(0x7E0000u | kSpecialKind4));
  rk_cmp_m(cpu, cpu->a, 0x0002);
  if (cpu->flag_z) {
    // Kind 2: twice the layout's x offset added to the word of a record
    // chosen by the direct-page word $78.
    RK_BLOCK(0x24D777, 4 + 3 + 2 + 3 + 2 + 5 + 2 + 2 + 6 + 5 + 6 + 3);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpSpotPointer));
    rk_and_imm(cpu, kKind2RecordMask);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kKind2RecordBase));
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kLayoutSpotOffsets));
    rk_asl_a(cpu);
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_sta_at(cpu, rk_ea_abs(cpu, kRestartPointX));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
    rk_branch_taken(cpu);  // BRA $D7AB
  } else {
    // The other kinds: the record of the kind, its x with the layout's x
    // offset added except for kinds 1 and 3 (Y = 4 or 12).
    rk_branch_taken(cpu);  // BNE $D791
    RK_BLOCK(0x24D791, 2 + 2 + 2 + 5 + 3 + 2);
    rk_asl_a(cpu);
    rk_asl_a(cpu);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kSpotsType4));
    rk_cmp_x(cpu, cpu->y, 0x0004);
    bool plain = cpu->flag_z;
    if (!plain) {
      RK_BLOCK(0x24D79C, 3 + 2);
      rk_cmp_x(cpu, cpu->y, 0x000C);
      plain = cpu->flag_z;
    }
    if (plain) {
      rk_branch_taken(cpu);  // BEQ $D7A5
    } else {
      RK_BLOCK(0x24D7A1, 2 + 5);
      rk_clc(cpu);
      rk_adc_at(cpu, rk_ea_absx(cpu, kLayoutSpotOffsets));
    }
    RK_BLOCK(0x24D7A5, 5 + 5);
    rk_sta_at(cpu, rk_ea_abs(cpu, kRestartPointX));
    rk_lda_at(cpu, rk_ea_absy(cpu, (uint16_t)(kSpotsType4 + 2)));
  }
  RK_BLOCK(0x24D7AB, 2 + 5 + 5 + 3);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absx(cpu, (uint16_t)(kLayoutSpotOffsets + 2)));
  rk_sta_at(cpu, rk_ea_abs(cpu, kRestartPointY));
  RK_JMP_CALLEE(kCallee_A4D6C5, 0xA4D6C5);
}

// $A4:D685 (8-bit registers): the match-type compare at 8 bits; the
// interpreter goes on at the 16-bit compare's high byte.
RECOMP_ROUTINE(CODE_A4D685_M1X1) {
  RK_ENTER(0x24D685, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpMatchType));
  rk_cmp_m(cpu, cpu->a, kSpecialTypeFirst);
  RK_HAND_OVER(0xA4D689);
}

// $A4:D6B2: the stadium's default view origin from the layout's view
// record; the streamer then takes the layout's default position.
RECOMP_ROUTINE(bank_24_D6B2_M0X0) {
  RK_ENTER(0x24D6B2, 4 + 2 + 2 + 2 + 5 + 4 + 5 + 4 + 4);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpBaseLayout));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kViewRecords));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpViewX));
  rk_lda_at(cpu, rk_ea_absx(cpu, (uint16_t)(kViewRecords + 2)));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpViewY));
  RK_JML_CALLEE(0x8B, kCallee_8B8C90, 0x8B8C90);
}

// $A4:D6C5: the ball to the restart point and the view centred on it (on
// the middle of the far touchline while a player change is pending, which
// also makes the kind 14): the streamer moves from the layout's default
// position by the point's offset from the pitch centre, rounded down to 8.
RECOMP_ROUTINE(bank_24_D6C5_M0X0) {
  RK_ENTER(0x24D6C5, 8);
  RK_JSL_RET_WIDTHS(0xD6C5, kCallee_83C71D, 0, 0, 5 + 5 + 4 + 5 + 5 + 4 + 4 + 2 + 2 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartPointX));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPitchX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpPointX));
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartPointY));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBallPitchY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpPointY));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpBaseLayout));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPlayerChange1));
  bool change = !cpu->flag_n;
  if (change) {
    rk_branch_taken(cpu);  // BPL $D6E8
  } else {
    RK_BLOCK(0x24D6E3, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPlayerChange2));
    change = !cpu->flag_n;
    if (!change) rk_branch_taken(cpu);  // BMI $D6F8
  }
  if (change) {
    // A player change is pending: kind 14, and the view on the middle of
    // the far touchline.
    RK_BLOCK(0x24D6E8, 3 + 4 + 5 + 2 + 4 + 5 + 4);
    rk_lda(cpu, kPendingChangeKind);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpRestartKind));
    rk_lda_at(cpu, rk_ea_absx(cpu, kPitchSizes));
    rk_lsr_a(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpPointX));
    rk_lda_at(cpu, rk_ea_absx(cpu, (uint16_t)(kPitchSizes + 2)));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpPointY));
  }
  RK_BLOCK(0x24D6F8, 5 + 2 + 3 + 2 + 2 + 4 + 4 + 2 + 5 + 3 + 2);
  // $00 := $06 - W/2 (a negation, then an addition).
  rk_lda_at(cpu, rk_ea_absx(cpu, (uint16_t)(kPitchSizes + 2)));
  rk_lsr_a(cpu);
  rk_set_am(cpu, cpu->flag_m ? rk_eor8(cpu, (uint8_t)cpu->a, 0xFF) : rk_eor16(cpu, cpu->a, 0xFFFF));
  rk_inc_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpPointY));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpScratch0));
  // Y := ($00 + Sy) AND $FFF8.
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absx(cpu, (uint16_t)(kStreamerStarts + 2)));
  rk_and_imm(cpu, 0xFFF8);
  rk_tay(cpu);
  // $02 := ($04 - L/2 + Sx + $00) AND $FFF8.
  rk_lda_at(cpu, rk_ea_absx(cpu, kPitchSizes));
  rk_lsr_a(cpu);
  rk_set_am(cpu, cpu->flag_m ? rk_eor8(cpu, (uint8_t)cpu->a, 0xFF) : rk_eor16(cpu, cpu->a, 0xFFFF));
  rk_inc_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpPointX));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absx(cpu, kStreamerStarts));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpScratch0));
  rk_and_imm(cpu, 0xFFF8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpScratch2));
  // The view origin keeps the layout's distance from the streamer.
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absx(cpu, kViewRecords));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_absx(cpu, kStreamerStarts))));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpViewX));
  rk_tya(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_absx(cpu, (uint16_t)(kViewRecords + 2)));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_absx(cpu, (uint16_t)(kStreamerStarts + 2)))));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpViewY));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kDpScratch2));
  RK_JML_CALLEE(0x8B, kCallee_8B8BA0, 0x8B8BA0);
}
