// The display-list services of bank $83 that other screens call: the VRAM
// fill of ten tile slots with one pattern, and the sprite display list
// (the 47 sprite blocks collected with their depth words, Shell-sorted with
// the gaps 8, 4, 2, 1, largest depth first, then the fixed block $1C40).
#include "recomp/common/kit_extra.h"
#include "recomp/prematch_flow/flow_present.h"
#include "recomp/sprites/sprites_wram.h"
#include "runtime/core/kit.h"

namespace {

using namespace flow_present;

// $83:AE74 body.
uint32_t tile_fill(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03AE74, 3 + 4 + 3);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x9A);
    RK_HAND_OVER(0x83AE76);  // the 8-bit reading stops at the $00
  }
  rk_lda(cpu, kTilePatternBank);
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x00));
  rk_ldy(cpu, kTileFillFirst);
  for (;;) {
    RK_BLOCK(0x03AE7C, 5 + 3 + 3 + 8);
    rk_sty_at(cpu, rk_ea_dp(cpu, kFillVram));
    rk_lda(cpu, kTilePattern);
    rk_ldx(cpu, 0x0010);
    RK_JSL_RET(0xAE84, kCallee_808E37, 5 + 2 + 3 + 2 + 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kFillVram));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0008));
    rk_tay(cpu);
    rk_cmp_x(cpu, cpu->y, kTileFillEnd);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      continue;
    }
    break;
  }
  RK_BLOCK(0x03AE94, 6);
  RK_RTL(0xAE94);
}

// $83:AE95 body: PHD; JSR $AE9B; PLD; RTL.
uint32_t list_build(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03AE95, 4 + 6);
  rk_phd(cpu);
  RK_JSR_RET(0xAE96, kCallee_83AE9B, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xAE9A);
}

// One collection loop of $83:AE9B: the block at D (A = D) listed with its
// depth word, then D steps on to the next block until `bound`.
#define COLLECT_LOOP(site, step, bound)                          \
  for (;;) {                                                     \
    RK_BLOCK((site), 6 + 4 + 6 + 4 + 2 + 2 + 3 + 2 + 3 + 2);     \
    rk_sta_at(cpu, rk_ea_absx(cpu, 0x0000));                     \
    rk_lda_at(cpu, rk_ea_dp(cpu, kBlockDepth));                  \
    rk_sta_at(cpu, rk_ea_absx(cpu, kListKey));                   \
    rk_inx(cpu);                                                 \
    rk_inx(cpu);                                                 \
    rk_tdc(cpu);                                                 \
    rk_clc(cpu);                                                 \
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, (step)));               \
    rk_tcd(cpu);                                                 \
    rk_cmp_m(cpu, cpu->a, (bound));                              \
    if (!cpu->flag_c) {                                          \
      rk_branch_taken(cpu);                                      \
      continue;                                                  \
    }                                                            \
    break;                                                       \
  }

// $83:AE9B body.
uint32_t list_collect(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03AE9B, 3 + 2 + 3);
  if (cpu->flag_m) {
    // The 8-bit bytes: LDA #$00, TSB $5B, LDX #$40, ORA $009D,X.
    rk_lda(cpu, 0x00);
    rk_tsb_at(cpu, rk_ea_dp(cpu, 0x5B));
    rk_ldx(cpu, 0x40);
    rk_ora_at(cpu, rk_ea_absx(cpu, 0x009D));
    RK_HAND_OVER(0x83AEA4);
  }
  rk_lda(cpu, kBallPage);
  rk_tcd(cpu);
  rk_ldx(cpu, kDisplayList);
  COLLECT_LOOP(0x03AEA2, 0x0040, 0x0C00);  // $0400-$0BC0
  COLLECT_LOOP(0x03AEB7, 0x0100, 0x1200);  // $0C00-$1100
  RK_BLOCK(0x03AECC, 3 + 2);
  rk_lda(cpu, 0x1A00);
  rk_tcd(cpu);
  COLLECT_LOOP(0x03AED0, 0x0040, 0x1C40);  // $1A00-$1C00
  RK_BLOCK(0x03AEE5, 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_JSR_RET(0xAEE9, kCallee_83AEF3, 3 + 5 + 6);
  rk_lda(cpu, kDisplayListTailRecord);
  rk_sta_at(cpu, rk_ea_abs(cpu, kDisplayListLastFixed));
  RK_RTS(0xAEF2);
}

// The swap of the entries at X and X + `off` bytes with their keys, through
// Y (A holds the key at X).
#define SORT_SWAP(off)                                      \
  rk_ldy_at(cpu, rk_ea_dpx(cpu, (uint8_t)(kListKey + (off)))); \
  rk_sta_at(cpu, rk_ea_dpx(cpu, (uint8_t)(kListKey + (off)))); \
  rk_sty_at(cpu, rk_ea_dpx(cpu, kListKey));                  \
  rk_lda_at(cpu, rk_ea_dpx(cpu, 0x00));                      \
  rk_ldy_at(cpu, rk_ea_dpx(cpu, (uint8_t)(off)));            \
  rk_sta_at(cpu, rk_ea_dpx(cpu, (uint8_t)(off)));            \
  rk_sty_at(cpu, rk_ea_dpx(cpu, 0x00))

// The outer loop of a gap pass from its first outer step: `outer`, `cmp`,
// `swap` and `next` are the sites of its blocks, `off` the gap in bytes;
// `back` steps X back by the gap and sets the flags of the index test.
#define SORT_PASS_LOOPS(outer, cmp, swap, next, off, back)        \
  for (;;) {                                                      \
    RK_BLOCK((outer), 4);                                         \
    rk_stx_at(cpu, rk_ea_dp(cpu, kSortOuter));                    \
    for (;;) {                                                    \
      RK_BLOCK((cmp), 5 + 5 + 2);                                 \
      rk_lda_at(cpu, rk_ea_dpx(cpu, kListKey));                   \
      rk_cmp_at(cpu, rk_ea_dpx(cpu, (uint8_t)(kListKey + (off)))); \
      if (cpu->flag_c) {                                          \
        rk_branch_taken(cpu);                                     \
        break;                                                    \
      }                                                           \
      RK_BLOCK((swap), 7 * 5 + 12);                               \
      SORT_SWAP(off);                                             \
      back;                                                       \
      if (!cpu->flag_n) {                                         \
        rk_branch_taken(cpu);                                     \
        continue;                                                 \
      }                                                           \
      break;                                                      \
    }                                                             \
    RK_BLOCK((next), 4 + 2 + 2 + 4 + 2);                          \
    rk_ldx_at(cpu, rk_ea_dp(cpu, kSortOuter));                    \
    rk_inx(cpu);                                                  \
    rk_inx(cpu);                                                  \
    rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, kSortPassEnd))); \
    if (!cpu->flag_c) {                                           \
      rk_branch_taken(cpu);                                       \
      continue;                                                   \
    }                                                             \
    break;                                                        \
  }

// A pass with gap 8, 4 or 2 at `base`: $12 := $10 - 2g, X := $1D40, then
// the loops; X steps back by TXA, SEC, SBC, TAX and CMP #$1D40.
#define SORT_PASS(base, off)                                                  \
  do {                                                                        \
    RK_BLOCK((base), 4 + 2 + 3 + 4 + 3);                                      \
    rk_lda_at(cpu, rk_ea_dp(cpu, kSortEnd));                                  \
    rk_sec(cpu);                                                              \
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, (off)));                             \
    rk_sta_at(cpu, rk_ea_dp(cpu, kSortPassEnd));                              \
    rk_ldx(cpu, kDisplayList);                                                \
    SORT_PASS_LOOPS((base) + 11, (base) + 13, (base) + 19, (base) + 44, (off), \
                    rk_txa(cpu); rk_sec(cpu); rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, (off))); \
                    rk_tax(cpu); rk_cmp_m(cpu, cpu->a, kDisplayList));       \
  } while (0)

// $83:AEF3 body: D = 0, X = the list end.
uint32_t list_sort(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x03AEF3, 6 + 4 + 2 + 3 + 2);
  rk_stz_at(cpu, rk_ea_dpx(cpu, 0x00));
  rk_stx_at(cpu, rk_ea_dp(cpu, kSortEnd));
  rk_txa(cpu);
  rk_cmp_m(cpu, cpu->a, 0x1D44);
  int first = 0;  // the first gap, 0: nothing to sort
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x03AF00, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x1D52);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      first = 8;
    } else {
      RK_BLOCK(0x03AF05, 3 + 2);
      rk_cmp_m(cpu, cpu->a, 0x1D4A);
      if (cpu->flag_c) {
        rk_branch_taken(cpu);
        first = 4;
      } else {
        RK_BLOCK(0x03AF0A, 3 + 2);
        rk_cmp_m(cpu, cpu->a, 0x1D46);
        if (cpu->flag_c) {
          rk_branch_taken(cpu);
          first = 2;
        } else {
          RK_BLOCK(0x03AF0F, 3);
          first = 1;
        }
      }
    }
  } else {
    RK_BLOCK(0x03AEFD, 3);  // JMP to the end
  }
  if (first >= 8) SORT_PASS(0x03AF12, 0x10);
  if (first >= 4) SORT_PASS(0x03AF46, 0x08);
  if (first >= 2) SORT_PASS(0x03AF7A, 0x04);
  if (first >= 1) {
    // The pass with gap 1: $12 := $10 - 2 by DEC A twice; X steps back by
    // DEX, DEX and CPX #$1D40.
    RK_BLOCK(0x03AFAE, 4 + 2 + 2 + 4 + 3);
    rk_lda_at(cpu, rk_ea_dp(cpu, kSortEnd));
    rk_dec_a(cpu);
    rk_dec_a(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kSortPassEnd));
    rk_ldx(cpu, kDisplayList);
    SORT_PASS_LOOPS(0x03AFB7, 0x03AFB9, 0x03AFBF, 0x03AFD4, 0x02,
                    rk_dex(cpu); rk_dex(cpu); rk_cmp_x(cpu, cpu->x, kDisplayList));
  }
  RK_BLOCK(0x03AFDC, 4 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kDisplayListKeys));
  RK_RTS(0xAFDF);
}

}  // namespace

// $83:AE74: ten VRAM transfer-queue entries of the 16-byte pattern $9A:B529
// for the tile slots $5F80-$5FCF (the caller's direct-page words $00, $08).
RECOMP_ROUTINE(CODE_83AE74_M0X0) { return tile_fill(cpu, __func__); }
RECOMP_ROUTINE(CODE_83AE74_M1X1) { return tile_fill(cpu, __func__); }

// $83:AE95: the sprite display list built, the caller's direct page kept.
RECOMP_ROUTINE(CODE_83AE95_M0X0) { return list_build(cpu, __func__); }
RECOMP_ROUTINE(CODE_83AE95_M1X1) { return list_build(cpu, __func__); }

// $83:AE9B: the 47 sprite blocks collected, sorted, and $1C40 put last.
RECOMP_ROUTINE(bank_03_AE9B_M0X0) { return list_collect(cpu, __func__); }
RECOMP_ROUTINE(bank_03_AE9B_M1X1) { return list_collect(cpu, __func__); }

// $83:AEF3: the list up to X sorted by the key words $60 above it, largest
// first, and ended with 0.
RECOMP_ROUTINE(bank_03_AEF3_M0X0) { return list_sort(cpu, __func__); }
