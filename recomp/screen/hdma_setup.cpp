// Window-effect set-up: a list names a window record for the window and
// layer-mask shadows and then one 9-byte descriptor per effect record. A
// window-form descriptor fills the record's centre, targets and starting
// extents and builds its HDMA table inside the record; a static-form one
// writes a fixed 6-byte table into bank $7E from the cartridge. Either way
// the record's HDMA slot is switched on in the mask word.
#include "recomp/common/kit_extra.h"
#include "recomp/screen/screen.h"
#include "recomp/screen/screen_wram.h"

namespace {

// $80:C515-$80:C51D: the window record named by A into the shadows, then Y
// past the list's first word.
#define LIST_WINDOW_RECORD()                     \
  RK_BLOCK(0x00C515, 3 + 2 + 8);                 \
  rk_phy(cpu);                                   \
  rk_tay(cpu);                                   \
  RK_JSL_RET(0xC517, kCallee_808AA3, 5 + 2 + 2); \
  rk_ply(cpu);                                   \
  rk_iny(cpu);                                   \
  rk_iny(cpu)

// $80:C511: every descriptor of the list at Y set up; X kept.
uint32_t list_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C511, 4 + 5);
  rk_phx(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  LIST_WINDOW_RECORD();
  // With 8-bit index registers the loop's bytes read as other instructions.
  if (cpu->flag_x) RK_HAND_OVER(0x80C51E);
  for (;;) {
    RK_BLOCK(0x00C51E, 5 + 3 + 2);
    rk_ldx_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_cmp_x(cpu, cpu->x, 0xFFFF);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      break;
    }
    RK_BLOCK(0x00C526, 4 + 4 + 5 + 5 + 5 + 6);
    rk_stx_at(cpu, rk_ea_dp(cpu, kEffectDpRecord));
    rk_sty_at(cpu, rk_ea_dp(cpu, kEffectDpEntry));
    rk_sty_at(cpu, rk_ea_dpx(cpu, kEffectDescriptor));
    rk_sty_at(cpu, rk_ea_dpx(cpu, kEffectPending));
    rk_stz_at(cpu, rk_ea_dpx(cpu, kEffectOp));
    RK_JSR_RET(0xC530, kCallee_80C53B, 3);
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00C535, 5 + 6);
  rk_plx(cpu);
  RK_RTL(0xC536);
}

// Y := the descriptor's end; the shared last steps of both forms.
#define NEXT_DESCRIPTOR_RTS(lda, site)           \
  rk_lda_at(cpu, lda);                           \
  rk_clc(cpu);                                   \
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0009)); \
  rk_tay(cpu);                                   \
  RK_RTS(site)

// $00:C53B: one descriptor (Y) into its record (X).
uint32_t descriptor(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00C53B, 3 + 4 + 4 + 4 + 4 + 2);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0003));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectStep));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectStatic));
  if (!cpu->flag_z) {
    // The static form: a fixed table in bank $7E at bytes 7-8.
    rk_branch_taken(cpu);
    RK_BLOCK(0x00C5B7, 4 + 4 + 4 + 4 + 4 + 4 + 4 + 3 + 5 + 5 + 5 + 3);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0004));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectCentreLine));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0005));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectCentreColumn));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0006));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectVTarget));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectVTargetCopy));
    rk_rep(cpu, 0x20);
    rk_stz_at(cpu, rk_ea_dpx(cpu, kEffectDown));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0007));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectUp));
    rk_ldy(cpu, 0x0000);
    // With 8-bit index registers LDY #$0000 is LDY #$00 and a BRK.
    if (cpu->flag_x) RK_HAND_OVER(0x80C5D4);
    RK_BLOCK(0x00C5D4, 3 + 2);
    rk_cmp_x(cpu, cpu->x, kEffectRecord2);
    if (cpu->flag_c) {
      RK_BLOCK(0x00C5D9, 3);
      rk_ldy(cpu, 0x0004);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x00C5DC, 2 + 3 + 5 + 4 + 4 + 5 + 6 + 5 + 6 + 3 + 6 + 4 + 5 + 3 + 3 + 2);
    rk_tax(cpu);
    rk_phb(cpu);
    rk_push16(cpu, 0x8100);  // PEA $8100; PLB; PLB: data bank $81
    rk_plb(cpu);
    rk_plb(cpu);
    rk_lda_at(cpu, rk_ea_absy(cpu, kStaticHdmaSource));
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0002));
    rk_lda_at(cpu, rk_ea_absy(cpu, kStaticHdmaSource + 2));
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0004));
    rk_lda(cpu, 0x0001);
    rk_sta_at(cpu, rk_ea_longx(cpu, 0x7E0000));
    rk_plb(cpu);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kEffectDpRecord));
    rk_ldy(cpu, 0x0006);
    rk_cmp_x(cpu, cpu->x, kEffectRecord2);
    if (cpu->flag_c) {
      RK_BLOCK(0x00C604, 3);
      rk_ldy(cpu, 0x0008);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x00C607, 6 + 8);
    rk_sty_at(cpu, rk_ea_dpx(cpu, kEffectChannel));
    RK_JSL_RET(0xC609, kCallee_808E70, 5 + 2 + 3 + 2 + 6);
    NEXT_DESCRIPTOR_RTS(rk_ea_abs(cpu, kEffectDpEntry), 0xC615);
  }
  // The window form.
  RK_BLOCK(0x00C549, 4 + 4 + 3 + 4 + 4 + 4 + 4 + 4 + 4 + 4 + 4 + 4 + 4);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0004));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectCloseModes));
  rk_sta_at(cpu, rk_ea_dp(cpu, kEffectDpModes));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0005));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectCentreLine));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0006));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectCentreColumn));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0007));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectVTarget));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0008));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectHTarget));
  rk_stz_at(cpu, rk_ea_abs(cpu, kEffectDpDiffH));
  rk_stz_at(cpu, rk_ea_abs(cpu, kEffectDpDiffV));
  // The 8-bit index variants leave the rest to the interpreter here.
  if (cpu->flag_x) RK_HAND_OVER(0x80C56A);
  RK_BLOCK(0x00C56A, 2 + 4 + 2);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_absy(cpu, 0x0007))));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00C574, 4 + 2 + 4 + 3);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0007));
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_absy(cpu, 0x0008))));
    rk_sta_at(cpu, rk_ea_dp(cpu, kEffectDpDiffV));
  } else {
    RK_BLOCK(0x00C570, 3 + 3);
    rk_sta_at(cpu, rk_ea_dp(cpu, kEffectDpDiffH));
    rk_branch_taken(cpu);
  }
  // Right and left from the horizontal pair, down and up from the vertical.
  RK_BLOCK(0x00C57D, 4 + 4 + 6);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kEffectDpDiffH));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectHTarget));
  RK_JSR_RET(0xC581, kCallee_80C616, 4 + 6);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectRight));
  RK_JSR_RET(0xC586, kCallee_80C61A, 4 + 4 + 4 + 6);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectLeft));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kEffectDpDiffV));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectVTarget));
  RK_JSR_RET(0xC58F, kCallee_80C616, 4 + 6);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectDown));
  RK_JSR_RET(0xC594, kCallee_80C61A, 4 + 3 + 3 + 3 + 2);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kEffectUp));
  rk_rep(cpu, 0x20);
  rk_ldy(cpu, 0x0002);
  rk_cmp_x(cpu, cpu->x, kEffectRecord2);
  if (cpu->flag_c) {
    RK_BLOCK(0x00C5A3, 3);
    rk_ldy(cpu, 0x0004);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00C5A6, 6 + 8);
  rk_sty_at(cpu, rk_ea_dpx(cpu, kEffectChannel));
  RK_JSL_RET(0xC5A8, kCallee_808E70, 6);
  RK_JSR_RET(0xC5AC, kCallee_80C748, 4 + 2 + 3 + 2 + 6);
  NEXT_DESCRIPTOR_RTS(rk_ea_dp(cpu, kEffectDpEntry), 0xC5B6);
}

// A band of A lines ($00:C75B-$00:C76A, $00:C780-$00:C78E): CMP #$71; a
// count of $71 or more is written as $70 lines (its split block at
// `split`), then the rest (block `rest`, whose JSR returns to a block with
// `after` cycles).
#define WRITE_BAND(split, rest, after)                      \
  rk_cmp_m(cpu, cpu->a, 0x71);                              \
  if (cpu->flag_c) {                                        \
    RK_BLOCK(split, 2 + 3 + 2 + 6);                         \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x70));            \
    rk_pha(cpu);                                            \
    rk_lda(cpu, 0x70);                                      \
    RK_JSR_RET((uint16_t)((split) + 5), kCallee_80C79E, 4); \
    rk_pla(cpu);                                            \
  } else {                                                  \
    rk_branch_taken(cpu);                                   \
  }                                                         \
  RK_BLOCK(rest, 6);                                        \
  RK_JSR_RET((uint16_t)(rest), kCallee_80C79E, after)

}  // namespace

// The 8-bit reading of $80:C4ED: LDX #$A0, LDY #$8A and on into the list
// walker's window-record step, as far as its loop.
RECOMP_ROUTINE(CODE_80C4ED_M1X1) {
  RK_ENTER(0x00C4ED, 2 + 2);
  rk_ldx(cpu, 0x00A0);  // BPL: N is set, never taken
  RK_BLOCK(0x00C4F1, 2 + 3);
  rk_ldy(cpu, 0x008A);
  rk_branch_taken(cpu);
  LIST_WINDOW_RECORD();
  RK_HAND_OVER(0x80C51E);
}

// Starts the effects of the list at Y: window shadows, then each record.
// $80:C511.
RECOMP_ROUTINE(CODE_80C511_M0X0) { return list_setup(cpu, __func__); }
RECOMP_ROUTINE(CODE_80C511_M1X1) { return list_setup(cpu, __func__); }

// One descriptor into its record: fields, first extents or static table,
// the HDMA slot switched on and the first table built.
// $80:C53B.
RECOMP_ROUTINE(bank_00_C53B_M0X0) { return descriptor(cpu, __func__); }
RECOMP_ROUTINE(bank_00_C53B_M0X1) { return descriptor(cpu, __func__); }
RECOMP_ROUTINE(bank_00_C53B_M1X1) { return descriptor(cpu, __func__); }

// The first initial extent of a pair: target A and difference Y kept, then
// as $00:C61A.
// $80:C616 with an 8-bit accumulator.
RECOMP_ROUTINE(bank_00_C616_M1X0) {
  RK_ENTER(0x00C616, 5 + 3);
  rk_sty_at(cpu, rk_ea_dp(cpu, kEffectDpDiff));
  rk_sta_at(cpu, rk_ea_dp(cpu, kEffectDpTarget));
  RK_JMP_CALLEE(kCallee_80C61A, 0x80C61A);
}

// The next initial extent by the next close mode: 0 the target, 1 the
// difference, 2 and 3 minus the target.
// $80:C61A with an 8-bit accumulator.
RECOMP_ROUTINE(bank_00_C61A_M1X0) {
  RK_ENTER(0x00C61A, 3 + 5 + 5 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kEffectDpModes));
  rk_lsr_at(cpu, rk_ea_dp(cpu, kEffectDpModes));
  rk_lsr_at(cpu, rk_ea_dp(cpu, kEffectDpModes));
  rk_and_imm(cpu, 0x03);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00C62E, 3 + 6);
    rk_lda_at(cpu, rk_ea_dp(cpu, kEffectDpTarget));
    RK_RTS(0xC630);
  }
  RK_BLOCK(0x00C624, 2 + 2);
  rk_cmp_m(cpu, cpu->a, 0x01);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00C631, 3 + 6);
    rk_lda_at(cpu, rk_ea_dp(cpu, kEffectDpDiff));
    RK_RTS(0xC633);
  }
  RK_BLOCK(0x00C628, 2 + 2 + 3 + 6);
  rk_lda(cpu, 0x00);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, kEffectDpTarget))));
  RK_RTS(0xC62D);
}

// Rebuilds the window table of the record in $001E from its centre and
// extents: the band above, the window band, one closing line.
// $80:C748 with 16-bit registers.
RECOMP_ROUTINE(bank_00_C748_M0X0) {
  RK_ENTER(0x00C748, 3 + 4 + 4 + 4 + 3 + 4 + 3 + 4 + 2 + 4 + 2 + 2);
  rk_rep(cpu, 0x20);
  rk_phy(cpu);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kEffectDpRecord));
  rk_ldy_at(cpu, rk_ea_dp(cpu, kEffectDpRecord));
  rk_lda(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kEffectDpModes));
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectCentreLine));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dpx(cpu, kEffectUp))));
  WRITE_BAND(0x00C75F, 0x00C768, 4 + 2 + 4 + 2 + 3 + 4 + 2 + 4 + 3 + 4 + 2 + 4 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectCentreColumn));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dpx(cpu, kEffectRight))));
  rk_dec_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kEffectDpRightEdge));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectCentreColumn));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dpx(cpu, kEffectLeft))));
  rk_sta_at(cpu, rk_ea_dp(cpu, kEffectDpModes));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kEffectUp));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dpx(cpu, kEffectDown))));
  WRITE_BAND(0x00C783, 0x00C78C, 2 + 3 + 3 + 2 + 6);
  rk_lda(cpu, 0xFF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kEffectDpModes));
  rk_stz_at(cpu, rk_ea_dp(cpu, kEffectDpRightEdge));
  rk_lda(cpu, 0x01);
  RK_JSR_RET(0xC797, kCallee_80C79E, 3 + 5 + 6);
  rk_rep(cpu, 0x20);
  rk_ply(cpu);
  RK_RTS(0xC79D);
}

// One window-table entry at Y + $22: count A, then the edges in
// $0008/$0009; Y past it.
// $80:C79E with an 8-bit accumulator.
RECOMP_ROUTINE(bank_00_C79E_M1X0) {
  RK_ENTER(0x00C79E, 5 + 2 + 3 + 5 + 2 + 3 + 5 + 2 + 6);
  rk_sta_at(cpu, rk_ea_absy(cpu, kEffectTable));
  rk_iny(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kEffectDpModes));
  rk_sta_at(cpu, rk_ea_absy(cpu, kEffectTable));
  rk_iny(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kEffectDpRightEdge));
  rk_sta_at(cpu, rk_ea_absy(cpu, kEffectTable));
  rk_iny(cpu);
  RK_RTS(0xC7AE);
}
