// The bank-$8A number screens: rows of numbers, one data block per set
// word, screen scripts by number and the first team's identity word saved
// and put back. The game runs this code with 16-bit registers (8-bit A at
// $8A:E5B7) in the interpreter; the native variants read the same bytes
// with 8-bit registers as far as those bytes are known and leave the rest
// to the interpreter. The direct page is the caller's record.
#include "recomp/common/kit_extra.h"
#include "recomp/front_end_mode_screens/front_end_mode_screens_wram.h"
#include "recomp/front_end_mode_screens/number_screens.h"
#include "recomp/team_panels/team_panels_wram.h"

namespace {

// The openings that load one register with a 16-bit immediate, read with
// 8-bit registers: the low byte is loaded and the cartridge code goes on
// at the immediate's high byte.
enum class Loaded { kA, kX, kY };
uint32_t immediate_opening(CpuState *cpu, const char *name, uint32_t entry, Loaded reg, uint8_t value) {
  RK_ENTER_AS(name, entry & 0x7FFFFF, 2);
  if (reg == Loaded::kA) rk_lda(cpu, value);
  else if (reg == Loaded::kX) rk_ldx(cpu, value);
  else rk_ldy(cpu, value);
  RK_HAND_OVER(entry + 2);
}

}  // namespace

// Entries whose 8-bit reading runs into bytes that lie in the cartridge:
// $8A:E30C (the BNE's offset opens an ORA [dp] whose operand is the next
// instruction's first byte), $8A:E4BF and $8A:E562 (rows whose printers or
// positions are not known here, and whose address bytes decide the 8-bit
// decoding) and $8A:E5CE (each LDX's high byte opens a TSB, ORA or ASL on
// the cartridge code's first byte). The interpreter runs them whole.
RECOMP_ROUTINE(CODE_8AE30C_M1X1) { RK_ENTER_HAND_OVER(0x8AE30C); }
RECOMP_ROUTINE(CODE_8AE4BF_M1X1) { RK_ENTER_HAND_OVER(0x8AE4BF); }
RECOMP_ROUTINE(CODE_8AE562_M1X1) { RK_ENTER_HAND_OVER(0x8AE562); }
RECOMP_ROUTINE(CODE_8AE5CE_M1X1) { RK_ENTER_HAND_OVER(0x8AE5CE); }

// The first team's identity word into D+$82, 8-bit: LDA $0DA0; STA $82;
// PHB; LDA #$13, then the cartridge code.
// $8A:E349 with 8-bit registers.
RECOMP_ROUTINE(CODE_8AE349_M1X1) {
  RK_ENTER(0x0AE349, 4 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_sta_at(cpu, rk_ea_dp(cpu, kNumberDpTeamId));
  rk_phb(cpu);
  rk_lda(cpu, 0x13);
  RK_HAND_OVER(0x8AE351);
}

// ... and back, 8-bit: LDA $82; STA $0DA0; PHD; LDA #$00, then the
// cartridge code.
// $8A:E36B with 8-bit registers.
RECOMP_ROUTINE(CODE_8AE36B_M1X1) {
  RK_ENTER(0x0AE36B, 3 + 4 + 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kNumberDpTeamId));
  rk_sta_at(cpu, rk_ea_abs(cpu, kTeam1Id));
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x8AE373);
}

// The first of eleven rows of one number, 8-bit: the row counter cleared,
// the row's position from $A4:F8D1; LDA #$D983 reads as LDA #$83 and
// CMP $78A6,Y (the immediate's high byte with LDX $78); the printer
// $85:9498 is called; the counter advanced and compared with 11, then the
// cartridge code.
// $8A:E544 with 8-bit registers.
RECOMP_ROUTINE(CODE_8AE544_M1X1) {
  RK_ENTER(0x0AE544, 3 + 3 + 2 + 2 + 5 + 2 + 2 + 4 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kNumberDpRow));
  rk_lda_at(cpu, rk_ea_dp(cpu, kNumberDpRow));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kNumberRowTable));
  rk_tay(cpu);
  rk_lda(cpu, (uint8_t)kNumberTileWord);
  rk_cmp_at(cpu, rk_ea_absy(cpu, (uint16_t)(kNumberDpCount << 8 | 0xA6)));
  RK_JSL_RET_WIDTHS(0xE554, kCallee_859498, 1, 1, 5 + 3 + 2);
  rk_inc_at(cpu, rk_ea_dp(cpu, kNumberDpRow));
  rk_lda_at(cpu, rk_ea_dp(cpu, kNumberDpRow));
  rk_cmp_m(cpu, cpu->a, 0x000B);
  RK_HAND_OVER(0x8AE55E);
}

// 5 x the byte D+$7A + 13 into Y with X pushed, 8-bit index registers: LDX
// #$38 ends at the immediate's high byte.
// $8A:E5B7 with 8-bit registers.
RECOMP_ROUTINE(CODE_8AE5B7_M1X1) {
  RK_ENTER(0x0AE5B7, 3 + 2 + 2 + 2 + 3 + 2 + 2 + 3 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kNumberDpKit));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kNumberDpKit));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0D));
  rk_phx(cpu);
  rk_tay(cpu);
  rk_ldx(cpu, 0x0038);
  RK_HAND_OVER(0x8AE5C5);
}

// One data block for the first set word of six, 8-bit: each test of 14
// bytes loads the word's low byte and goes to the next when it is 0; else
// LDA #block reads as LDA #lo and the block's high byte opens INC $A2 ($E6)
// or SBC [$A2] ($E7) on the LDX opcode, and the cartridge code goes on at
// the LDX's operand. With all six bytes 0 it returns.
// $8A:E636 with 8-bit registers.
RECOMP_ROUTINE(CODE_8AE636_M1X1) {
  static const uint16_t kTests[6] = {0xE636, 0xE644, 0xE652, 0xE660, 0xE66E, 0xE67C};
  RK_ENTER(0x0AE636, 3 + 2);
  for (int k = 0; k < 6; k++) {
    if (k) RK_BLOCK(0x0A0000 | kTests[k], 3 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kNumberBlockFlags[k]));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      continue;
    }
    const uint16_t block = (uint16_t)(kNumberBlocks + kNumberBlockSize * k);
    RK_BLOCK(0x0A0000 | (uint16_t)(kTests[k] + 4), 2 + 7);
    rk_lda(cpu, (uint8_t)block);
    if ((block >> 8) == 0xE6) {
      rk_inc_at(cpu, rk_ea_dp(cpu, kNumberDpBlockFlag));
    } else {
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dpindl(cpu, kNumberDpBlockFlag))));
    }
    RK_HAND_OVER(0x8A0000 | (uint16_t)(kTests[k] + 8));
  }
  RK_BLOCK(0x0AE68A, 6);
  RK_RTL(0xE68A);
}

// Y into the scratch word $0000 through the data bank, 8-bit: STY $0000;
// LDX #$00, then the cartridge code.
// $8A:E79A with 8-bit registers.
RECOMP_ROUTINE(CODE_8AE79A_M1X1) {
  RK_ENTER(0x0AE79A, 4 + 2);
  rk_sty_at(cpu, rk_ea_abs(cpu, kPasswordScratch));
  rk_ldx(cpu, 0x0000);
  RK_HAND_OVER(0x8AE79F);
}

// The screen script numbered by D+$42, 8-bit: its offset read from the
// table $A4:F8BB with no bound check and run by $85:9FD6.
// $8A:E918 with 8-bit registers.
RECOMP_ROUTINE(CODE_8AE918_M1X1) {
  RK_ENTER(0x0AE918, 3 + 2 + 2 + 5);
  rk_lda_at(cpu, rk_ea_dp(cpu, kNumberDpScript));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kNumberScriptTable));
  RK_JSL_RET_WIDTHS(0xE920, kCallee_859FD6, 1, 1, 6);
  RK_RTL(0xE924);
}

// LDA #$0028 ($8A:E3A1), LDA #$0000 ($8A:E612), LDY #$0008 ($8A:E7B5),
// LDY #$0011 ($8A:E8F3) and LDX #$0000 ($8A:E980) read with 8-bit registers.
RECOMP_ROUTINE(CODE_8AE3A1_M1X1) { return immediate_opening(cpu, __func__, 0x8AE3A1, Loaded::kA, 0x28); }
RECOMP_ROUTINE(CODE_8AE612_M1X1) { return immediate_opening(cpu, __func__, 0x8AE612, Loaded::kA, 0x00); }
RECOMP_ROUTINE(CODE_8AE7B5_M1X1) { return immediate_opening(cpu, __func__, 0x8AE7B5, Loaded::kY, 0x08); }
RECOMP_ROUTINE(CODE_8AE8F3_M1X1) { return immediate_opening(cpu, __func__, 0x8AE8F3, Loaded::kY, 0x11); }
RECOMP_ROUTINE(CODE_8AE980_M1X1) { return immediate_opening(cpu, __func__, 0x8AE980, Loaded::kX, 0x00); }
