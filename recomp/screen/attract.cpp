// The boot and attract sequence: one step per frame of a small state
// machine that builds the title picture, scrolls it in with a line of text,
// cycles and fades colours, waits and fades out. Start or Select on any pad
// adds 2 to the exit word, the end of the fade-out adds 1; top-level state 0
// reads it after each step.
#include "recomp/common/kit_extra.h"
#include "recomp/screen/screen.h"
#include "recomp/screen/screen_wram.h"
#include "port/wram/palette.h"  // kWorkingColours

namespace {

// The shared tail $00:A1B6: the waits' counter := 1, next step, RTL.
#define STEP_DONE_RTL()                           \
  RK_BLOCK(0x00A1B6, 3 + 5 + 8 + 6);              \
  rk_lda(cpu, 0x0001);                            \
  rk_sta_at(cpu, rk_ea_abs(cpu, kHdmaStepTimer)); \
  rk_inc_at(cpu, rk_ea_abs(cpu, kBootState));     \
  RK_RTL(0xA1BF)

// $80:A0A8: Start/Select adds 2 to the exit word, then the handler of the
// current step runs through the cartridge's table $80:A0C9.
uint32_t attract_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00A0A8, 3 + 5 + 3 + 2);
  rk_rep(cpu, 0x30);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPadPressedAny));
  rk_set_am(cpu, rk_and16(cpu, cpu->a, 0x3000));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00A0B2, 8 + 8);
    rk_inc_at(cpu, rk_ea_abs(cpu, kBootResult));
    rk_inc_at(cpu, rk_ea_abs(cpu, kBootResult));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A0B8, 5 + 2 + 4 + 2 + 6 + 5 + 5 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBootState));
  rk_asl_a(cpu);
  rk_phx(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kAttractStateTable));
  rk_plx(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kAttractVector));
  static const RkTarget kHandlers[] = {kCallee_80A0DF, kCallee_80A15B, kCallee_80A191, kCallee_80A1A7, kCallee_80A1C0,
                                       kCallee_80A1DE, kCallee_80A234, kCallee_80A25A, kCallee_80A261, kCallee_80A26A};
  uint16_t target = rk_rd16(cpu, rk_ea_abs(cpu, kAttractVector));
  RK_JMP_INDIRECT(((uint32_t)cpu->pb << 16) | target, 0x00A0C6, kHandlers, 10);
}

}  // namespace

// One step of the boot and attract sequence.
// $80:A0A8.
RECOMP_ROUTINE(CODE_80A0A8_M0X0) { return attract_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_80A0A8_M1X1) { return attract_step(cpu, __func__); }

// Set-up: screen cleared, sequence words cleared, video mode, graphics,
// palette script $81:8889, scroll positions; three colour rotations next.
// $80:A0DF with 16-bit registers.
RECOMP_ROUTINE(bank_00_A0DF_M0X0) {
  RK_ENTER(0x00A0DF, 8);
  RK_JSL_RET(0xA0DF, kCallee_808305, 8);
  RK_JSL_RET(0xA0E3, kCallee_8082E0, 8);
  RK_JSL_RET(0xA0E7, kCallee_80B3DA, 8);
  RK_JSL_RET_WIDTHS(0xA0EB, kCallee_809F13, 0, 0, kRkFillCycles);
  RK_FILL_BLOCK(0xA0EF, true, 0x00, kBootState, 0x12, 0x0000);
  rk_stz_at(cpu, rk_ea_abs(cpu, kCupWord));
  RK_JSL_RET_WIDTHS(0xA108, kCallee_808A5B, 0, 0, 8);
  RK_JSL_RET_WIDTHS(0xA10C, kCallee_808AA0, 0, 0, 8);
  RK_JSL_RET_WIDTHS(0xA110, kCallee_8082E0, 0, 0, 3 + 2 + 4 + 3 + 8);
  rk_sep(cpu, 0x20);
  rk_lda(cpu, 0x22);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg12nba));
  rk_rep(cpu, 0x20);
  RK_JSL_RET_WIDTHS(0xA11D, kCallee_8082F2, 0, 0, 3 + 5 + 3 + 8);
  rk_lda(cpu, 0x0013);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowTm));
  rk_ldx(cpu, 0x84E8);
  RK_JSL_RET_WIDTHS(0xA12A, kCallee_80B527, 0, 0, 3 + 8);
  rk_ldy(cpu, 0x8889);
  RK_JSL_RET_WIDTHS(0xA131, kCallee_80A31D, 0, 0, 8);
  RK_JSL_RET_WIDTHS(0xA135, kCallee_80A310, 0, 0, 3 + 5 + 3 + 5 + 5 + 5 + 3 + 5 + 3 + 5 + 8 + 6);
  rk_lda(cpu, 0x0400);
  rk_sta_at(cpu, rk_ea_abs(cpu, kAttractBg1V));
  rk_lda(cpu, 0x0100);
  rk_sta_at(cpu, rk_ea_abs(cpu, kBgScrollBlock));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg2H));
  rk_stz_at(cpu, rk_ea_abs(cpu, kBg2V));
  rk_lda(cpu, 0x0019);
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowBgmode));
  rk_lda(cpu, 0x0003);
  rk_sta_at(cpu, rk_ea_abs(cpu, kAttractCount));
  rk_inc_at(cpu, rk_ea_abs(cpu, kBootState));
  RK_RTL(0xA15A);
}

// Horizontal scroll-in: on even frames the text line $81:8527 is queued with
// its last tile animated (phase in $0064); every frame BG1 moves 8 pixels.
// $80:A15B with 16-bit registers.
RECOMP_ROUTINE(bank_00_A15B_M0X0) {
  RK_ENTER(0x00A15B, 4 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kLogicFrameCounter));
  rk_lsr_a(cpu);
  if (!cpu->flag_c) {
    RK_BLOCK(0x00A160, 3 + 8);
    rk_ldx(cpu, 0x8527);
    RK_JSL_RET_WIDTHS(0xA163, kCallee_80A031, 0, 0, 5 + 2 + 3 + 5 + 2 + 2 + 3 + 4 + 2 + 2 + 6);
    rk_lda_at(cpu, rk_ea_abs(cpu, kTopDelay));
    rk_set_am(cpu, rk_inc16(cpu, cpu->a));
    rk_set_am(cpu, rk_and16(cpu, cpu->a, 0x0003));
    rk_sta_at(cpu, rk_ea_abs(cpu, kTopDelay));
    rk_asl_a(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x2C06));
    rk_ldx_at(cpu, rk_ea_dp(cpu, (uint8_t)kVramQueueData));
    rk_dex(cpu);
    rk_dex(cpu);
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A17E, 5 + 2 + 3 + 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBgScrollBlock));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0008));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBgScrollBlock));
  if (cpu->flag_z) {
    RK_BLOCK(0x00A18A, 5 + 8);
    rk_stz_at(cpu, rk_ea_abs(cpu, kBg2H));
    rk_inc_at(cpu, rk_ea_abs(cpu, kBootState));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A190, 6);
  RK_RTL(0xA190);
}

// Colour cycle of row 3, every fourth frame, $0066 times.
// $80:A191 with 16-bit registers.
RECOMP_ROUTINE(bank_00_A191_M0X0) {
  RK_ENTER(0x00A191, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kLogicFrameCounter));
  rk_set_am(cpu, rk_and16(cpu, cpu->a, 0x0003));
  if (cpu->flag_z) {
    RK_BLOCK(0x00A198, 3 + 6);
    rk_ldx(cpu, 0x2C64);
    RK_JSR_RET_WIDTHS(0xA19B, kCallee_80A273, 0, 0, 8 + 2);
    rk_dec_at(cpu, rk_ea_abs(cpu, kAttractCount));
    if (cpu->flag_z) {
      RK_BLOCK(0x00A1A3, 8);
      rk_inc_at(cpu, rk_ea_abs(cpu, kBootState));
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A1A6, 6);
  RK_RTL(0xA1A6);
}

// Vertical scroll: BG1 up 2 lines a frame until bit 8 of its position clears.
// $80:A1A7 with 16-bit registers.
RECOMP_ROUTINE(bank_00_A1A7_M0X0) {
  RK_ENTER(0x00A1A7, 5 + 2 + 3 + 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kAttractBg1V));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0002));
  rk_sta_at(cpu, rk_ea_abs(cpu, kAttractBg1V));
  rk_bit_imm(cpu, 0x0100);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00A1BF, 6);
    RK_RTL(0xA1BF);
  }
  STEP_DONE_RTL();
}

// Counters of the colour phases := 10, palette script $81:88AE, sound data 0.
// $80:A1C0 with 16-bit registers.
RECOMP_ROUTINE(bank_00_A1C0_M0X0) {
  RK_ENTER(0x00A1C0, 3 + 5 + 5 + 5 + 3 + 8);
  rk_lda(cpu, 0x000A);
  rk_sta_at(cpu, rk_ea_abs(cpu, kTopDelay));
  rk_sta_at(cpu, rk_ea_abs(cpu, kAttractCount));
  rk_sta_at(cpu, rk_ea_abs(cpu, kPauseWord));
  rk_ldy(cpu, 0x88AE);
  RK_JSL_RET_WIDTHS(0xA1CF, kCallee_80A31D, 0, 0, 3 + 8);
  rk_lda(cpu, 0x0000);
  RK_JSL_RET_WIDTHS(0xA1D6, kCallee_80C048, 0, 0, 8 + 6);
  rk_inc_at(cpu, rk_ea_abs(cpu, kBootState));
  RK_RTL(0xA1DD);
}

// Colour-cycling phases: rows 1 and 2 together, row 2 once more, a delay
// that ends in palette script $81:88A6, then row 0 on even frames.
// $80:A1DE with 16-bit registers.
RECOMP_ROUTINE(bank_00_A1DE_M0X0) {
  RK_ENTER(0x00A1DE, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTopDelay));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00A1E3, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x000A);
    if (cpu->flag_z) {
      RK_BLOCK(0x00A1E8, 3 + 8);
      rk_ldy(cpu, 0x88B6);
      RK_JSL_RET_WIDTHS(0xA1EB, kCallee_80A31D, 0, 0, 8 + 3 + 6);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00A1EF, 8 + 3 + 6);
    }
    rk_dec_at(cpu, rk_ea_abs(cpu, kTopDelay));
    rk_ldx(cpu, 0x2C2C);
    RK_JSR_RET_WIDTHS(0xA1F5, kCallee_80A273, 0, 0, 5 + 2);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00A1F8, 5 + 2);
  }
  rk_lda_at(cpu, rk_ea_abs(cpu, kAttractCount));
  if (!cpu->flag_n) {
    RK_BLOCK(0x00A1FD, 3 + 6);
    rk_ldx(cpu, 0x2C4C);
    RK_JSR_RET_WIDTHS(0xA200, kCallee_80A273, 0, 0, 8 + 3 + 5 + 6);
    rk_dec_at(cpu, rk_ea_abs(cpu, kAttractCount));
    rk_lda(cpu, 0x0003);
    rk_sta_at(cpu, rk_ea_abs(cpu, kHdmaStepTimer));
    RK_RTL(0xA20C);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00A20D, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kHdmaStepTimer));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00A212, 8 + 2);
    rk_dec_at(cpu, rk_ea_abs(cpu, kHdmaStepTimer));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x00A233, 6);
      RK_RTL(0xA233);
    }
    RK_BLOCK(0x00A217, 3 + 4);
    rk_ldy(cpu, 0x88A6);
    // JML $80:A31D: its RTL ends the step; without a native form for these
    // widths the interpreter takes the jump.
    RecompFn script = kCallee_80A31D.variants.v[rk_variant(cpu)];
    if (!script) RK_HAND_OVER(0x80A21A);
    RK_JML(0x80, script);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00A21E, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPauseWord));
  if (cpu->flag_n) {
    RK_BLOCK(0x00A223, 3);
    rk_branch_taken(cpu);
    STEP_DONE_RTL();
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00A225, 4 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kLogicFrameCounter));
  rk_lsr_a(cpu);
  if (!cpu->flag_c) {
    RK_BLOCK(0x00A22A, 8 + 3 + 6);
    rk_dec_at(cpu, rk_ea_abs(cpu, kPauseWord));
    rk_ldx(cpu, 0x2C0A);
    RK_JSR_RET_WIDTHS(0xA230, kCallee_80A273, 0, 0, 6);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00A233, 6);
  }
  RK_RTL(0xA233);
}

// Backdrop fade to white: colours 0 and 1 one step brighter each frame;
// at $7FFF exactly the 256-frame wait follows.
// $80:A234 with 16-bit registers.
RECOMP_ROUTINE(bank_00_A234_M0X0) {
  RK_ENTER(0x00A234, 6 + 2 + 3 + 6 + 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long(0x7E0000u | kWorkingColours));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0421));
  rk_sta_at(cpu, rk_ea_long(0x7E0000u | kWorkingColours));
  rk_sta_at(cpu, rk_ea_long(0x7E0000u | (kWorkingColours + 2)));
  rk_cmp_m(cpu, cpu->a, 0x7FFF);
  if (cpu->flag_z) {
    RK_BLOCK(0x00A249, 3 + 5 + 8);
    rk_lda(cpu, 0x0100);
    rk_sta_at(cpu, rk_ea_abs(cpu, kHdmaStepTimer));
    rk_inc_at(cpu, rk_ea_abs(cpu, kBootState));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A252, 8);
  RK_JSL_RET_WIDTHS(0xA252, kCallee_80A310, 0, 0, 6);
  RK_RTL(0xA256);
}

// Wait, cut short by Start or Select: falls into the plain wait.
// $80:A25A with 16-bit registers.
RECOMP_ROUTINE(bank_00_A25A_M0X0) {
  RK_ENTER(0x00A25A, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kPadPressedAny));
  rk_set_am(cpu, rk_and16(cpu, cpu->a, 0x3000));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00A266, 8 + 6);
    rk_inc_at(cpu, rk_ea_abs(cpu, kBootState));
    RK_RTL(0xA269);
  }
  RK_JMP(bank_00_A261_M0X0);
}

// Wait: $006A frames, then the next step.
// $80:A261 with 16-bit registers.
RECOMP_ROUTINE(bank_00_A261_M0X0) {
  RK_ENTER(0x00A261, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kHdmaStepTimer));
  if (cpu->flag_z) {
    RK_BLOCK(0x00A266, 8);
    rk_inc_at(cpu, rk_ea_abs(cpu, kBootState));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A269, 6);
  RK_RTL(0xA269);
}

// Brightness fade-out; at 0 the sequence ends (exit word + 1).
// $80:A26A with 16-bit registers.
RECOMP_ROUTINE(bank_00_A26A_M0X0) {
  RK_ENTER(0x00A26A, 8 + 2);
  rk_dec_at(cpu, rk_ea_abs(cpu, kShadowRegisters));  // INIDISP
  if (cpu->flag_z) {
    RK_BLOCK(0x00A26F, 8);
    rk_inc_at(cpu, rk_ea_abs(cpu, kBootResult));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A272, 6);
  RK_RTL(0xA272);
}

// Rotates the colours from $7E:X to the end of its 16-colour row down one
// slot, the first to the end, and requests the colour upload.
// $80:A273 with 16-bit registers.
RECOMP_ROUTINE(bank_00_A273_M0X0) {
  RK_ENTER(0x00A273, 6 + 4 + 2 + 2);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0000));
  rk_pha(cpu);
  rk_inx(cpu);
  rk_inx(cpu);
  for (;;) {
    RK_BLOCK(0x00A27A, 6 + 6 + 2 + 2 + 2 + 3 + 3);
    rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0000));
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7DFFFE));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_txa(cpu);
    rk_set_am(cpu, rk_and16(cpu, cpu->a, 0x001F));
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A28A, 5 + 6 + 8);
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x7DFFFE));
  RK_JSL_RET_WIDTHS(0xA28F, kCallee_80A310, 0, 0, 6);
  RK_RTS(0xA293);
}
