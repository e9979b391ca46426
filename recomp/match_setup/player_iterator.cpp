// The for-each-player iterator: a per-player body (an address in bank $83)
// runs once for each of the 22 player pages, with D = the page and X = 0;
// and its wrappers, which load the address of their body and go on in the
// iterator (two of them first do work of their own). The bodies that only
// the cartridge holds run in the interpreter through the iterator's
// computed call.
#include "recomp/common/kit_extra.h"
#include "recomp/match_setup/match_setup_wram.h"
#include "recomp/match_setup/setup_iterate.h"
#include "recomp/sprites/sprites_wram.h"

using namespace setup_iterate;

namespace {

// A WAI in an 8-bit reading ends the routine at once with result 0; the
// return address stays on the stack and the caller goes on after its call.
#define WAI_EXIT(site)                 \
  do {                                 \
    RK_BLOCK((site), 3);               \
    RK_YIELD_POINT((site));            \
    rk_leave(&rk_f_);                  \
    return 0;                          \
  } while (0)

// LDA #body; BRA (or JMP) into the iterator.
uint32_t wrapper(CpuState *cpu, const char *name, uint32_t site, uint16_t body, uint32_t cycles) {
  RK_ENTER_AS(name, site, cycles);
  rk_lda(cpu, body);
  RK_JMP_CALLEE(kCallee_83CBFC, 0x83CBFC);
}

// With 8-bit registers: LDA #lo, then the body address's high byte $CB
// read as WAI.
uint32_t wrapper_wai(CpuState *cpu, const char *name, uint32_t site, uint8_t lo) {
  RK_ENTER_AS(name, site, 2);
  rk_lda(cpu, lo);
  WAI_EXIT(site + 2);
}

}  // namespace

// $83:CBFC: the iterator. A = the body's address (bank $83); stores it in
// $12FC and calls it through JSR ($12FC,X) for D = $0500, $0600, ... while
// the next D stays below $1B00 (each next page is the D the body returned
// with plus $100); returns with A = 0 and D = 0.
RECOMP_ROUTINE(CODE_83CBFC_M0X0) {
  RK_ENTER(0x03CBFC, 5 + 3 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kIteratorBody));
  rk_lda(cpu, kFirstPlayerPage);
  rk_tcd(cpu);
  for (;;) {
    RK_BLOCK(0x03CC03, 3 + 8);
    rk_ldx(cpu, 0x0000);
    // JSR ($12FC,X): the body's address through the program bank.
    const uint16_t body =
        rk_rd16(cpu, rk_ea_long(((uint32_t)cpu->pb << 16) | (uint16_t)(kIteratorBody + cpu->x)));
    RK_JSR_COMPUTED(0xCC06, ((uint32_t)cpu->pb << 16) | body);
    // A body that comes back with other widths leaves the step to the
    // interpreter (the bytes hold immediates of both widths).
    RK_WIDTH_GUARD(0, 0, 0x83CC09);
    RK_BLOCK(0x03CC09, 2 + 2 + 3 + 2 + 3 + 2);
    rk_tdc(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kPageStep));
    rk_tcd(cpu);
    rk_cmp_m(cpu, cpu->a, kPagesEnd);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03CC14, 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_RTL(0xCC18);
}
// With 8-bit registers the bytes read STA $12FC (a byte), LDA #$00, ORA $5B
// and LDX #$00; the interpreter goes on at $83:CC05.
// $83:CBFC with 8-bit registers.
RECOMP_ROUTINE(CODE_83CBFC_M1X1) {
  RK_ENTER(0x03CBFC, 4 + 2 + 3);
  rk_sta_at(cpu, rk_ea_abs(cpu, kIteratorBody));
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dp(cpu, 0x5B));
  RK_BLOCK(0x03CC03, 2);
  rk_ldx(cpu, 0x00);
  RK_HAND_OVER(0x83CC05);
}

// The wrappers whose bodies only the cartridge holds: $83:CB88 (three times
// in a row before the restart links), $83:CBB5, $83:CBC5, $83:CBE5,
// $83:CBF2 (LDA #body; BRA), $83:CCBA and $83:CD4D (LDA #body; JMP).
RECOMP_ROUTINE(CODE_83CB88_M0X0) { return wrapper(cpu, __func__, 0x03CB88, kBodyCB8D, 3 + 3); }
RECOMP_ROUTINE(bank_03_CBB5_M0X0) { return wrapper(cpu, __func__, 0x03CBB5, kBodyCBBA, 3 + 3); }
RECOMP_ROUTINE(CODE_83CBC5_M0X0) { return wrapper(cpu, __func__, 0x03CBC5, kBodyCBCA, 3 + 3); }
RECOMP_ROUTINE(CODE_83CBE5_M0X0) { return wrapper(cpu, __func__, 0x03CBE5, kBodyCBEA, 3 + 3); }
RECOMP_ROUTINE(CODE_83CBF2_M0X0) { return wrapper(cpu, __func__, 0x03CBF2, kBodyCBF7, 3 + 3); }
RECOMP_ROUTINE(CODE_83CCBA_M0X0) { return wrapper(cpu, __func__, 0x03CCBA, kBodyCCC0, 3 + 3); }
RECOMP_ROUTINE(CODE_83CD4D_M0X0) { return wrapper(cpu, __func__, 0x03CD4D, kBodyCD53, 3 + 3); }
// With 8-bit registers LDA #lo and a WAI at once.
// $83:CB88 with 8-bit registers.
RECOMP_ROUTINE(CODE_83CB88_M1X1) { return wrapper_wai(cpu, __func__, 0x03CB88, (uint8_t)kBodyCB8D); }
// $83:CBB5: the for-each-player wrapper of the body $83:CBBA; with 8-bit
// registers its LDA and a WAI.
RECOMP_ROUTINE(bank_03_CBB5_M1X1) { return wrapper_wai(cpu, __func__, 0x03CBB5, (uint8_t)kBodyCBBA); }
// $83:CBC5: the for-each-player wrapper of the body $83:CBCA; with 8-bit
// registers its LDA and a WAI.
RECOMP_ROUTINE(CODE_83CBC5_M1X1) { return wrapper_wai(cpu, __func__, 0x03CBC5, (uint8_t)kBodyCBCA); }
// $83:CBE5: the for-each-player wrapper of the body $83:CBEA; with 8-bit
// registers its LDA and a WAI.
RECOMP_ROUTINE(CODE_83CBE5_M1X1) { return wrapper_wai(cpu, __func__, 0x03CBE5, (uint8_t)kBodyCBEA); }
// $83:CBF2: a for-each-player wrapper; with 8-bit registers its LDA and a WAI.
RECOMP_ROUTINE(CODE_83CBF2_M1X1) { return wrapper_wai(cpu, __func__, 0x03CBF2, (uint8_t)kBodyCBF7); }
// With 8-bit registers LDA #lo, then the JMP's bytes as CPY $FC4C, then a
// WAI.
// $83:CCBA with 8-bit registers.
RECOMP_ROUTINE(CODE_83CCBA_M1X1) {
  RK_ENTER(0x03CCBA, 2 + 4);
  rk_lda(cpu, (uint8_t)kBodyCCC0);
  rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_abs(cpu, 0xFC4C)));
  WAI_EXIT(0x03CCBF);
}
// The same with CMP $FC4C.
// $83:CD4D with 8-bit registers.
RECOMP_ROUTINE(CODE_83CD4D_M1X1) {
  RK_ENTER(0x03CD4D, 2 + 4);
  rk_lda(cpu, (uint8_t)kBodyCD53);
  rk_cmp_at(cpu, rk_ea_abs(cpu, 0xFC4C));
  WAI_EXIT(0x03CD52);
}

// $83:CC19 (the closing step): each page's +$9C saved into its stamina word.
RECOMP_ROUTINE(CODE_83CC19_M0X0) { return wrapper(cpu, __func__, 0x03CC19, kBodySave, 3 + 3); }
// $83:CC28 (the set-up sequences): +$9C restored from the stamina word.
RECOMP_ROUTINE(CODE_83CC28_M0X0) { return wrapper(cpu, __func__, 0x03CC28, kBodyRestore, 3 + 3); }
// $83:CC5C: +$1E := 0 and +$20 := 1 on each page, and the cartridge's rest.
RECOMP_ROUTINE(CODE_83CC5C_M0X0) { return wrapper(cpu, __func__, 0x03CC5C, kBodyClear, 3 + 3); }

// With 8-bit registers the wrapper's BRA reads as CPY abs and the body runs
// once with the current D: the stamina word's address in X (its M1X1
// variant, or the interpreter at other widths), then +$9C stored there at
// the widths that call leaves; RTS.
// $83:CC19 with 8-bit registers.
RECOMP_ROUTINE(CODE_83CC19_M1X1) {
  RK_ENTER(0x03CC19, 2 + 4);
  rk_lda(cpu, (uint8_t)kBodySave);
  rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_abs(cpu, 0xDE80)));
  RK_BLOCK(0x03CC1E, 6);
  RK_JSR_RET(0xCC1E, kCallee_83CC37, 3 + 5 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageKept));
  rk_sta_at(cpu, rk_ea_longx(cpu, kWramLong));
  RK_RTS(0xCC27);
}
// The restore the same way: +$9C from the stamina word.
// $83:CC28 with 8-bit registers.
RECOMP_ROUTINE(CODE_83CC28_M1X1) {
  RK_ENTER(0x03CC28, 2 + 4);
  rk_lda(cpu, (uint8_t)kBodyRestore);
  rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_abs(cpu, 0xCF80)));
  RK_BLOCK(0x03CC2D, 6);
  RK_JSR_RET(0xCC2D, kCallee_83CC37, 5 + 3 + 6);
  rk_lda_at(cpu, rk_ea_longx(cpu, kWramLong));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPageKept));
  RK_RTS(0xCC36);
}
// With 8-bit registers the field clear runs once with the current D and an
// 8-bit accumulator: STZ $1E, STZ $20, INC $20, LDA $08, CLC, ADC #$20; the
// interpreter goes on at $83:CC6C.
// $83:CC5C with 8-bit registers.
RECOMP_ROUTINE(CODE_83CC5C_M1X1) {
  RK_ENTER(0x03CC5C, 2 + 4);
  rk_lda(cpu, (uint8_t)kBodyClear);
  rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_abs(cpu, 0x9B80)));
  RK_BLOCK(0x03CC61, 3 + 3 + 5 + 3 + 2 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageWord1E));
  rk_stz_at(cpu, rk_ea_dp(cpu, kPageWord20));
  rk_inc_at(cpu, rk_ea_dp(cpu, kPageWord20));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPageX));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x20));
  RK_HAND_OVER(0x83CC6C);
}

// $83:CCDC: the six list heads of both team records cleared, then the
// iterator over the cartridge's body $83:CCF4.
RECOMP_ROUTINE(CODE_83CCDC_M0X0) {
  RK_ENTER(0x03CCDC, 5 * 6 + 3 + 3);
  for (WramField head : {kTeam1ListC0, kTeam1ListD8, kTeam1ListEC, kTeam2ListC0, kTeam2ListD8, kTeam2ListEC})
    rk_stz_at(cpu, rk_ea_abs(cpu, head));
  rk_lda(cpu, kBodyHeads);
  RK_JMP_CALLEE(kCallee_83CBFC, 0x83CBFC);
}
// With 8-bit registers: the six clears as byte stores, LDA #$F4, CPY $FC4C
// and a WAI.
// $83:CCDC with 8-bit registers.
RECOMP_ROUTINE(CODE_83CCDC_M1X1) {
  RK_ENTER(0x03CCDC, 4 * 6 + 2 + 4);
  for (WramField head : {kTeam1ListC0, kTeam1ListD8, kTeam1ListEC, kTeam2ListC0, kTeam2ListD8, kTeam2ListEC})
    rk_stz_at(cpu, rk_ea_abs(cpu, head));
  rk_lda(cpu, (uint8_t)kBodyHeads);
  rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_abs(cpu, 0xFC4C)));
  WAI_EXIT(0x03CCF3);
}

// $83:CD0D (D = 0): the sorted player list. $001A := $1D40; the iterator runs
// the body $83:CD1F, which appends the pages it selects and their sort
// keys; then X := the list's end and the depth sort $80:9C73 ends the list
// and orders it (its RTL returns to this routine's caller).
RECOMP_ROUTINE(CODE_83CD0D_M0X0) {
  RK_ENTER(0x03CD0D, 3 + 4 + 3 + 8);
  rk_lda(cpu, kDisplayList);
  rk_sta_at(cpu, rk_ea_dp(cpu, kListEnd));
  rk_lda(cpu, kBodySorted);
  RK_JSL_RET(0xCD15, kCallee_83CBFC, 4 + 4);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kListEnd));
  RK_JML_CALLEE(0x80, kCallee_809C73, 0x809C73);
}
// With 8-bit registers: LDA #$40, ORA $1A85,X, LDA #$1F, CMP $FC22 and a
// WAI.
// $83:CD0D with 8-bit registers.
RECOMP_ROUTINE(CODE_83CD0D_M1X1) {
  RK_ENTER(0x03CD0D, 2 + 5 + 2 + 4);
  rk_lda(cpu, (uint8_t)kDisplayList);
  rk_ora_at(cpu, rk_ea_absx(cpu, 0x1A85));
  rk_lda(cpu, (uint8_t)kBodySorted);
  rk_cmp_at(cpu, rk_ea_abs(cpu, 0xFC22));
  WAI_EXIT(0x03CD17);
}
