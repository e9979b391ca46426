// The highlight-bar tables of the choice screens in the double buffer
// $7E:EF00-$7E:EF4F: the three-bar table ($83:C0B3, clearing entry
// $83:C0AC), the two-bar table ($83:C149, clearing entry $83:C142) and the
// shared tail $83:C1D0 that flips the selector byte.
#include "recomp/common/kit_extra.h"
#include "recomp/prematch_flow_helpers/prematch_flow_helpers_wram.h"

namespace {

using namespace highlight_bars;

// SEP #$20; LDX #$EF10; LDA $7E:EF00; BNE +3; LDX #$EF30 from `site`
// (bank $03): the half the selector does not name; the block after the
// branch opens at `site` + $0E with `cycles`.
#define HALF_SELECT(site, cycles)                           \
  rk_sep(cpu, 0x20);                                        \
  rk_ldx(cpu, kHalfA);                                      \
  rk_lda_at(cpu, rk_ea_long(kSelector));                    \
  if (!cpu->flag_z) {                                       \
    rk_branch_taken(cpu); /* BNE */                         \
  } else {                                                  \
    RK_BLOCK((site) + 0x0B, 3);                             \
    rk_ldx(cpu, kHalfB);                                    \
  }                                                         \
  RK_BLOCK((site) + 0x0E, cycles)

// LDA #value; STA $7E0000+offset,X.
void put_byte(CpuState *cpu, uint8_t value, uint16_t offset) {
  rk_lda(cpu, value);
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | offset));
}

// One bar of the three-bar table from `site` (bank $03): LDA #$58; LDY word;
// BEQ +2; LDA #$FF; STA +offset,X; LDA #$B7; STA +offset+1,X.
#define THREE_BAR(site, word, offset)                         \
  rk_lda(cpu, 0x58);                                          \
  rk_ldy_at(cpu, rk_ea_abs(cpu, (word)));                     \
  if (cpu->flag_z) {                                          \
    rk_branch_taken(cpu); /* BEQ */                           \
  } else {                                                    \
    RK_BLOCK((site) + 0x07, 2);                               \
    rk_lda(cpu, 0xFF);                                        \
  }                                                           \
  RK_BLOCK((site) + 0x09, 5 + 2 + 5);                         \
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | (offset)));       \
  rk_lda(cpu, 0xB7);                                          \
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | ((offset) + 1)))

// One bar of the two-bar table from `site` (bank $03): hidden ($FF) when the
// blink byte $19AE is non-zero and the choice byte $19AC is non-zero
// (`hide_on_nonzero`) or zero, else $78 + inset; the right edge $98 - inset.
#define TWO_BAR(site, hide_on_nonzero, offset)                        \
  rk_lda_at(cpu, rk_ea_abs(cpu, kFlowBlinkPhase));                    \
  if (cpu->flag_z) {                                                  \
    rk_branch_taken(cpu); /* BEQ left */                              \
  } else {                                                            \
    RK_BLOCK((site) + 0x05, 4 + 2);                                   \
    rk_lda_at(cpu, rk_ea_abs(cpu, kFlowTossCall));                    \
    if ((cpu->flag_z != 0) == (hide_on_nonzero)) {                    \
      rk_branch_taken(cpu); /* BNE / BEQ left */                      \
    } else {                                                          \
      RK_BLOCK((site) + 0x0A, 2 + 3);                                 \
      rk_lda(cpu, 0xFF);                                              \
      rk_branch_taken(cpu); /* BRA store */                           \
      goto store_##offset;                                            \
    }                                                                 \
  }                                                                   \
  RK_BLOCK((site) + 0x0E, 2 + 2 + 4);                                 \
  rk_clc(cpu);                                                        \
  rk_lda(cpu, 0x78);                                                  \
  rk_adc_at(cpu, rk_ea_abs(cpu, kFlowHighlightInset));                \
  store_##offset:                                                     \
  RK_BLOCK((site) + 0x14, 5 + 2 + 2 + 4 + 5);                         \
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | (offset)));               \
  rk_sec(cpu);                                                        \
  rk_lda(cpu, 0x98);                                                  \
  rk_sbc_at(cpu, rk_ea_abs(cpu, kFlowHighlightInset));                \
  rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | ((offset) + 1)))

// $83:C1D0-$83:C1DE: the selector's bit 0 flips; RTS.
#define BARS_TAIL()                                      \
  RK_BLOCK(0x03C1D0, 3 + 5 + 2 + 5 + 3 + 6);             \
  rk_sep(cpu, 0x20);                                     \
  rk_lda_at(cpu, rk_ea_long(kSelector));                 \
  rk_set_a8(cpu, (uint8_t)(cpu->a ^ 0x01));              \
  rk_sta_at(cpu, rk_ea_long(kSelector));                 \
  rk_rep(cpu, 0x20);                                     \
  RK_RTS(0xC1DE)

// $83:C0B3 body: the three-bar table in the half not written last.
uint32_t three_bars(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03C0B3, 3 + 3 + 5 + 2);
  HALF_SELECT(0x03C0B3, 8 * (2 + 5));
  const uint8_t fixed[8][2] = {{0x1C, 0x00}, {0x20, 0x03}, {0x02, 0x06}, {0x20, 0x09},
                               {0x02, 0x0C}, {0x20, 0x0F}, {0x01, 0x12}, {0x00, 0x15}};
  for (const auto &f : fixed) put_byte(cpu, f[0], f[1]);
  THREE_BAR(0x03C0F1, choice_states::kOptionHidden + 0, 0x04);
  THREE_BAR(0x03C104, choice_states::kOptionHidden + 2, 0x0A);
  THREE_BAR(0x03C117, choice_states::kOptionHidden + 4, 0x10);
  RK_BLOCK(0x03C12A, 3 + 3 + 4 * 6 + 3);
  rk_rep(cpu, 0x20);
  rk_lda(cpu, 0x0001);
  for (uint16_t off : {0x01, 0x07, 0x0D, 0x13}) rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | off));
  BARS_TAIL();  // JMP $C1D0
}

// With 8-bit registers LDX #$EF10 reads as LDX #$10 and the bytes after it
// as SBC $EF:00AF, ROR $03D0,X, LDX #$30 and SBC $9F:1CA9; the interpreter
// goes on at $83:C0C4.
uint32_t three_bars_8(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03C0B3, 3 + 2 + 5 + 8 + 2 + 5);
  rk_sep(cpu, 0x20);
  rk_ldx(cpu, 0x10);
  rk_sbc_at(cpu, rk_ea_long(0xEF00AF));
  rk_ror_at(cpu, rk_ea_absx(cpu, 0x03D0));
  rk_ldx(cpu, 0x30);
  rk_sbc_at(cpu, rk_ea_long(0x9F1CA9));
  RK_HAND_OVER(0x83C0C4);
}

// $83:C149 body: the two-bar table in the half not written last.
uint32_t two_bars(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03C149, 3 + 3 + 5 + 2);
  HALF_SELECT(0x03C149, 6 * (2 + 5) + 5);
  const uint8_t fixed[6][2] = {{0x10, 0x00}, {0x20, 0x03}, {0x02, 0x06},
                               {0x20, 0x09}, {0x01, 0x0C}, {0x00, 0x0F}};
  for (const auto &f : fixed) put_byte(cpu, f[0], f[1]);
  TWO_BAR(0x03C17B, false, 0x04);  // the upper bar: hidden when the choice byte is 0
  TWO_BAR(0x03C19D, true, 0x0A);   // the lower bar: hidden when it is non-zero
  RK_BLOCK(0x03C1BF, 3 + 3 + 3 * 6);
  rk_rep(cpu, 0x20);
  rk_lda(cpu, 0x0001);
  for (uint16_t off : {0x01, 0x07, 0x0D}) rk_sta_at(cpu, rk_ea_longx(cpu, kBank7E | off));
  BARS_TAIL();
}

uint32_t two_bars_8(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03C149, 3 + 2 + 5 + 8 + 2 + 5);
  rk_sep(cpu, 0x20);
  rk_ldx(cpu, 0x10);
  rk_sbc_at(cpu, rk_ea_long(0xEF00AF));
  rk_ror_at(cpu, rk_ea_absx(cpu, 0x03D0));
  rk_ldx(cpu, 0x30);
  rk_sbc_at(cpu, rk_ea_long(0x9F10A9));
  RK_HAND_OVER(0x83C15A);
}

}  // namespace

// $83:C0AC: the selector word cleared, then the three-bar table.
RECOMP_ROUTINE(bank_03_C0AC_M0X0) {
  RK_ENTER(0x03C0AC, 3 + 6);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(kSelector));
  RK_JMP_CALLEE(kCallee_83C0B3, 0x83C0B3);
}
// $83:C0B3: the three-bar table (bars hidden by the words $19BC-$19C0).
RECOMP_ROUTINE(bank_03_C0B3_M0X0) { return three_bars(cpu, __func__); }
RECOMP_ROUTINE(bank_03_C0B3_M1X1) { return three_bars_8(cpu, __func__); }

// $83:C142: the selector word cleared, then the two-bar table.
RECOMP_ROUTINE(bank_03_C142_M0X0) {
  RK_ENTER(0x03C142, 3 + 6);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(kSelector));
  RK_JMP_CALLEE(kCallee_83C149, 0x83C149);
}
// $83:C149: the two-bar table (inset $19AA, choice $19AC, blink $19AE).
RECOMP_ROUTINE(bank_03_C149_M0X0) { return two_bars(cpu, __func__); }
RECOMP_ROUTINE(bank_03_C149_M1X1) { return two_bars_8(cpu, __func__); }
