// The results screen's pages on the two-screen BG3 map: the window
// screen's frame routine, the page sequence keyed on the frame count (twelve
// score pages, the total, the verdict), the page slide, the score reader
// and the object pass over the object pages $0500-$1900.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"

namespace {

constexpr uint16_t kBg3H = kBgScrollBlock + 0x40;  // $13E0: BG3 horizontal scroll
constexpr uint16_t kDigitTile = 0xD983;            // tile word of the digit cells

// The frames of the sequence, in the order they are compared.
constexpr uint16_t kPageFrames[15] = {0x0046, 0x00D2, 0x015E, 0x01EA, 0x0276, 0x0302, 0x038E, 0x041A,
                                      0x04A6, 0x0532, 0x05BE, 0x064A, 0x06D4, 0x06D6, 0x0816};

// One text drawn: Y, X, A loaded, then the JSL at `site`.
#define PAGE_TEXT(site, callee, text, cell, size, cycles) \
  do {                                                    \
    rk_ldy(cpu, (text));                                  \
    rk_ldx(cpu, (cell));                                  \
    rk_lda(cpu, (size));                                  \
    RK_JSL_RET((site), (callee), (cycles));               \
  } while (0)

// $8A:BCD7 (runs on into $8A:BCDF while the scroll is not on a screen's
// edge) and $8A:BCDF: the slide's step of 8 pixels.
uint32_t slide(CpuState *cpu, const char *name, bool check) {
  RK_ENTER_AS(name, check ? 0x0ABCD7 : 0x0ABCDF, check ? 5 + 3 + 2 : 5 + 2 + 3 + 5);
  if (check) {
    rk_lda_at(cpu, rk_ea_abs(cpu, kBg3H));
    rk_bit_imm(cpu, 0x00FF);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0ABCE9, 6);
      RK_RTS(0xBCE9);
    }
    RK_BLOCK(0x0ABCDF, 5 + 2 + 3 + 5);
  }
  rk_lda_at(cpu, rk_ea_abs(cpu, kBg3H));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0008));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg3H));
  RK_RTS(0xBCE9);
}

}  // namespace

// $8A:BCCD: the page sequence, the slide and the object pass of one frame.
RECOMP_ROUTINE(bank_0A_BCCD_M0X0) {
  RK_ENTER(0x0ABCCD, 6);
  RK_JSR_RET(0xBCCD, kCallee_8ABCEA, 6);
  RK_JSR_RET(0xBCD0, kCallee_8ABCD7, 6);
  RK_JSR_RET(0xBCD3, kCallee_8AC0D3, 6);
  RK_RTS(0xBCD6);
}

// $8A:BCD7: the slide, while one is under way.
RECOMP_ROUTINE(bank_0A_BCD7_M0X0) { return slide(cpu, __func__, true); }

// $8A:BCDF: the slide's step; also the call that starts a slide.
RECOMP_ROUTINE(bank_0A_BCDF_M0X0) { return slide(cpu, __func__, false); }

// $8A:BEB3: the next score byte of ResultScores (A), from the offset in X.
RECOMP_ROUTINE(bank_0A_BEB3_M0X0) {
  RK_ENTER(0x0ABEB3, 5 + 8 + 6 + 3 + 6);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kResultsScoreOffset));
  rk_inc_at(cpu, rk_ea_abs(cpu, kResultsScoreOffset));
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0000 | kResultScores));
  rk_and_imm(cpu, 0x00FF);
  RK_RTS(0xBEC0);
}

// $8A:BCEA: on the listed frames, a score page (number, score and mark, on
// the screen out of view, then the slide), the total title, the total or
// the verdict with its two closing lines.
RECOMP_ROUTINE(bank_0A_BCEA_M0X0) {
  RK_ENTER(0x0ABCEA, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kResultsFrames));
  int hit = -1;
  for (int i = 0; i < 15; i++) {
    const uint16_t at = (uint16_t)(0xBCED + 8 * i);
    if (i > 0) RK_BLOCK(0x0A0000 | at, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kPageFrames[i]);
    if (cpu->flag_z) {
      RK_BLOCK(0x0A0000 | (uint16_t)(at + 5), 3);  // JMP to the action
      hit = i;
      break;
    }
    rk_branch_taken(cpu);
  }
  if (hit < 0) {
    RK_BLOCK(0x0ABD65, 6);
    RK_RTS(0xBD65);
  }
  if (hit == 13) {  // $8A:BD66: the total over the label row of the right screen
    RK_BLOCK(0x0ABD66, 5 + 3 + 3 + 8);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kResultsTotal));
    rk_ldy(cpu, 0x340D);
    rk_lda(cpu, kDigitTile);
    RK_JSL_RET(0xBD6F, kCallee_8594E4, 6);
    RK_JSR_RET(0xBD73, kCallee_8ABCDF, 6);
    RK_RTS(0xBD76);
  }
  if (hit == 12) {  // $8A:BE92: the total title and label; no slide
    RK_BLOCK(0x0ABE92, 3 + 3 + 3 + 8);
    PAGE_TEXT(0xBE9B, kCallee_858BB4, 0xF945, 0x0625, 0x0115, 3 + 3 + 3 + 8);
    PAGE_TEXT(0xBEA8, kCallee_858BB4, 0xF95A, 0x068A, 0x010C, 6);
    RK_RTS(0xBEAC);
  }
  if (hit == 14) {  // $8A:BF03: the verdict by the two grades, the closing lines
    RK_BLOCK(0x0ABF03, 3 + 5 + 3 + 5 + 3 + 2);
    rk_lda(cpu, 0x0001);
    rk_sta_at(cpu, rk_ea_abs(cpu, 0x0000));
    rk_ldy(cpu, 0xF966);
    rk_lda_at(cpu, rk_ea_abs(cpu, kResultsDifficulty));
    rk_cmp_m(cpu, cpu->a, 0x0003);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0ABF14, 5 + 3 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kResultsPoints));
      rk_cmp_m(cpu, cpu->a, 0x0003);
      if (!cpu->flag_z) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x0ABF1C, 3);
        rk_ldy(cpu, 0xF990);
      }
    }
    RK_BLOCK(0x0ABF1F, 3 + 3 + 8);
    rk_ldx(cpu, 0x0226);
    rk_lda(cpu, 0x0215);
    RK_JSL_RET(0xBF25, kCallee_858BB7, 3 + 3 + 3 + 8);
    PAGE_TEXT(0xBF32, kCallee_858DF8, 0xF9E9, 0x02C6, 0x0114, 3 + 3 + 3 + 8);
    PAGE_TEXT(0xBF3F, kCallee_858DF8, 0xF9FF, 0x0306, 0x0114, 6);
    RK_JSR_RET(0xBF43, kCallee_8ABCDF, 6);
    RK_RTS(0xBF46);
  }
  // Score page k = hit + 1: $8A:BDB0, the headers first on page 2.
  const int k = hit + 1;
  const uint16_t page = k == 1 ? 0xBDB0 : k == 2 ? 0xBDB9 : (uint16_t)(0xBDF6 + 9 * (k - 3));
  RK_BLOCK(0x0A0000 | page, 3 + 3 + 3 + 8);
  uint16_t at = page;
  if (k == 2) {
    static const uint16_t kHeaders[4][3] = {
        {0xF928, 0x0227, 0x010F}, {0xF938, 0x028A, 0x0102}, {0xF93A, 0x0292, 0x0104}, {0xF93E, 0x0232, 0x0107}};
    for (int j = 0; j < 4; j++) {
      PAGE_TEXT((uint16_t)(at + 9), kCallee_858BB4, kHeaders[j][0], kHeaders[j][1], kHeaders[j][2],
                j < 3 ? 3 + 3 + 3 + 8 : 6);
      at = (uint16_t)(at + 13);
    }
  }
  RK_JSR_RET(at, kCallee_8ABEB3, 3 + 3);
  rk_ldx(cpu, (uint16_t)k);
  // The layout of an odd page ($8A:BE50, the right screen) or an even one
  // ($8A:BEC1, the left screen).
  const bool odd = (k & 1) != 0;
  const uint16_t L = odd ? 0xBE50 : 0xBEC1;
  RK_BLOCK(0x0A0000 | L, 4 + 3 + 3 + 8);
  rk_pha(cpu);
  rk_ldy(cpu, odd ? 0x3110 : 0x1110);
  rk_lda(cpu, kDigitTile);
  RK_JSL_RET((uint16_t)(L + 0x07), kCallee_859495, 5 + 2 + 4 + 3 + 3 + 8);
  rk_pla(cpu);
  rk_tax(cpu);
  rk_pha(cpu);
  rk_ldy(cpu, odd ? 0x340D : 0x140D);
  rk_lda(cpu, kDigitTile);
  RK_JSL_RET((uint16_t)(L + 0x14), kCallee_8594E4, 5 + 3 + 3 + 2);
  rk_pla(cpu);
  static const uint16_t kMarks[3] = {0xFA15, 0xFA17, 0xFA19};
  int mark = 0;
  for (; mark < 3; mark++) {
    const uint16_t m = (uint16_t)(L + 0x19 + 8 * mark);
    if (mark > 0) RK_BLOCK(0x0A0000 | m, 3 + 3 + 2);
    rk_ldy(cpu, kMarks[mark]);
    rk_cmp_m(cpu, cpu->a, (uint16_t)(mark + 1));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      break;
    }
  }
  if (mark == 3) {
    RK_BLOCK(0x0A0000 | (uint16_t)(L + 0x31), 3);
    rk_ldy(cpu, 0xFA1B);
  }
  RK_BLOCK(0x0A0000 | (uint16_t)(L + 0x34), 3 + 3 + 8);
  rk_ldx(cpu, odd ? 0x068F : 0x028F);
  rk_lda(cpu, 0x0102);
  RK_JSL_RET((uint16_t)(L + 0x3A), kCallee_858BB4, 6);
  RK_JSR_RET((uint16_t)(L + 0x3E), kCallee_8ABCDF, 6);
  RK_RTS((uint16_t)(L + 0x41));
}

// $8A:C0D3: the object code $8A:C111 for every object page $0500-$1900
// whose kind word +$5E is not zero; ends with D = $1900, A = $1A00.
RECOMP_ROUTINE(bank_0A_C0D3_M0X0) {
  RK_ENTER(0x0AC0D3, 3);
  rk_lda(cpu, 0x0500);
  do {
    RK_BLOCK(0x0AC0D6, 2 + 4 + 2);
    rk_tcd(cpu);
    rk_lda_at(cpu, rk_ea_dp(cpu, kResultsObjKind));
    if (!cpu->flag_z) {
      RK_BLOCK(0x0AC0DB, 6);
      RK_JSR(0xC0DB, kCallee_8AC111);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x0AC0DE, 2 + 2 + 3 + 3 + 2);
    rk_tdc(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
    rk_cmp_m(cpu, cpu->a, 0x1A00);
    if (cpu->flag_z) break;
    rk_branch_taken(cpu);
  } while (true);
  RK_BLOCK(0x0AC0E8, 6);
  RK_RTS(0xC0E8);
}

// $8A:C111: the object code of the results screen runs in the interpreter
// from the cartridge.
RECOMP_ROUTINE(bank_0A_C111_M0X0) { RK_ENTER_HAND_OVER(0x8AC111); }
