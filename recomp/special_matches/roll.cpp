// The presentation roll of BG3: its start ($0C:AFC9), one frame of it
// ($0C:AFE8: the 16.16 position, its integer part as the vertical scroll,
// the two cue tables that draw records as the position passes their
// thresholds, and the row blanking $0C:B05A), the byte-list drawing
// $0C:B078, and the first compare of a game-mode handler's body ($0C:B0A4).
#include "recomp/special_matches/bank0c_steps.h"

using namespace bank0c_steps;

namespace {

// The cue counters are the mode work words $19B6 (records of table A used)
// and $19B8 (of table B), named for their other uses in the kernel's and
// the kick-off's headers.
constexpr uint32_t kCueTableA = 0x8CC7A5;  // 7-byte records: threshold, record, VRAM word
constexpr uint32_t kCueTableB = 0x8CC810;  // 6-byte records: threshold, VRAM word, list offset
constexpr uint32_t kListRecords = 0x8CCA6D;  // record addresses by list byte
constexpr uint16_t kHalfLine = 0x8000;
constexpr uint16_t kRowLead = 0x0180;    // 384 lines: the row 16 rows above the scroll line
constexpr uint16_t kRowLines = 0x01F8;
constexpr uint16_t kBg3Map = 0x5000;
constexpr uint16_t kOneRow = 0x1F01;     // one row, length byte $1F
constexpr uint16_t kListBank = 0x0C0C;
constexpr uint16_t kListEnd = 0x00FF;
constexpr uint16_t kListGap = 0x00FE;

enum RollScratch : uint8_t {
  kDpStep = 0x00,     // word: 2 n for the 6 n of table B
  kDpListVram = 0x10, // word: VRAM word of the next list entry
  kDpListAt = 0x12,   // word: offset of the next list byte in bank $0C
  kDpListPtr = 0x14,  // long pointer to bank $0C
  kDpListBank = 0x16,
};

// $0C:AFC9: the roll from 0 at half a line per frame. With 8-bit registers
// the clears store the low bytes and LDA #$00 reads one byte; the
// interpreter goes on at its high byte.
uint32_t roll_start(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0CAFC9, 5 * 6 + 3);
  for (WramField f : {kStartRequestFlag, kRestartWord19B8, kBg3H, kBg3V, kRollPosition, kRollFraction}) rk_stz_at(cpu, rk_ea_abs(cpu, f));
  rk_lda(cpu, 0);
  if (cpu->flag_m) RK_HAND_OVER(0x8CAFDD);
  RK_BLOCK(0x0CAFDE, 5 + 3 + 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRollSpeed));
  rk_lda(cpu, kHalfLine);
  rk_sta_at(cpu, rk_ea_abs(cpu, kRollSpeedFrac));
  RK_RTL(0xAFE7);
}

// $0C:AFE8: one frame of the roll. Table A fires every record whose
// threshold the position has reached, table B at most one. With 8-bit
// registers the sums and table reads are bytes, and a cue of table A hands
// over at the high byte of LDA #$0001.
uint32_t roll_frame(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0CAFE8, 5 + 2 + 5 + 5 + 5 + 5 + 5 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRollFraction));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kRollSpeedFrac));
  rk_sta_at(cpu, rk_ea_abs(cpu, kRollFraction));
  rk_lda_at(cpu, rk_ea_abs(cpu, kRollPosition));
  rk_adc_at(cpu, rk_ea_abs(cpu, kRollSpeed));
  rk_sta_at(cpu, rk_ea_abs(cpu, kRollPosition));
  rk_sta_at(cpu, rk_ea_abs(cpu, kBg3V));
cue_a:
  // Record n of table A lies at 7 n: the walk stops at the first whose
  // threshold is still ahead (position - threshold negative).
  RK_BLOCK(0x0CAFFE, 5 + 2 + 2 + 2 + 2 + 5 + 2 + 5 + 2 + 6 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kStartRequestFlag));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_abs(cpu, kStartRequestFlag));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRollPosition));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_longx(cpu, kCueTableA));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto cue_b;
  }
  RK_BLOCK(0x0CB013, 6 + 2 + 6 + 2 + 8);
  rk_lda_at(cpu, rk_ea_longx(cpu, kCueTableA + 4));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kCueTableA + 2));
  rk_tax(cpu);
  RK_JSL_RET(0xB01D, kCallee_8A988F, 3 + 2 + 5 + 5 + 3);
  rk_lda(cpu, 1);
  if (cpu->flag_m) RK_HAND_OVER(0x8CB023);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kStartRequestFlag));
  rk_sta_at(cpu, rk_ea_abs(cpu, kStartRequestFlag));
  rk_branch_taken(cpu);
  goto cue_a;
cue_b:
  // Record n of table B lies at 6 n = 8 n - 2 n.
  RK_BLOCK(0x0CB02D, 5 + 2 + 4 + 2 + 2 + 2 + 4 + 2 + 5 + 2 + 6 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartWord19B8));
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpStep));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kDpStep));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRollPosition));
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_longx(cpu, kCueTableB));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto rows;
  }
  RK_BLOCK(0x0CB043, 6 + 4 + 6 + 4 + 8);
  rk_lda_at(cpu, rk_ea_longx(cpu, kCueTableB + 2));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpListVram));
  rk_lda_at(cpu, rk_ea_longx(cpu, kCueTableB + 4));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpListAt));
  RK_JSL_RET(0xB04F, kCallee_8CB078, 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kRestartWord19B8));
rows:
  RK_BLOCK(0x0CB056, 6);
  RK_JSR_RET(0xB056, kCallee_8CB05A, 6);
  RK_RTL(0xB059);
}

// $0C:B05A: each time the scroll line reaches a multiple of 8, the tile row
// 16 rows above it is blanked for the roll's next pass over the map. With
// an 8-bit accumulator the bytes after ADC #$80 read as other instructions:
// the interpreter runs them.
uint32_t blank_row(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0CB05A, 5 + 2 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBg3V));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kRowLead));
  if (cpu->flag_m) RK_HAND_OVER(0x8CB060);
  rk_bit_imm(cpu, 0x0007);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x0CB066, 3 + 2 + 2 + 2 + 3 + 2 + 3 + 8);
  rk_and_imm(cpu, kRowLines);
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kBg3Map));
  rk_tay(cpu);
  rk_lda(cpu, kOneRow);
  RK_JSL(0xB073, kCallee_8A9AEE);
done:
  RK_BLOCK(0x0CB077, 6);
  RK_RTS(0xB077);
}

// $0C:B078: the records of a byte list in bank $0C side by side from the
// VRAM word in $10; the list offset is in $12. With 8-bit registers the
// load of the bank word reads LDA #$0C and TSB $1685, and after the first
// list read and AND #$FF the interpreter goes on at the mask's high byte.
uint32_t byte_list(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0CB078, 4 + 3 + 4);
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpListPtr));
  rk_lda(cpu, kListBank);
  if (!cpu->flag_m) {
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpListBank));
  } else {
    RK_BLOCK(0x0CB07C, 6);
    rk_tsb_at(cpu, rk_ea_abs(cpu, 0x1685));
  }
entry:
  RK_BLOCK(0x0CB07F, 4 + 7 + 3);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpListAt));
  rk_lda_at(cpu, rk_ea_dpindly(cpu, kDpListPtr));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x8CB085);
  RK_BLOCK(0x0CB086, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kListEnd);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0CB0A3, 6);
    RK_RTL(0xB0A3);
  }
  RK_BLOCK(0x0CB08B, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kListGap);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto next;
  }
  RK_BLOCK(0x0CB090, 2 + 2 + 6 + 2 + 4 + 8);
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kListRecords));
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpListVram));
  RK_JSL(0xB099, kCallee_8A988F);
next:
  RK_BLOCK(0x0CB09D, 7 + 7 + 3);
  rk_inc_at(cpu, rk_ea_dp(cpu, kDpListVram));
  rk_inc_at(cpu, rk_ea_dp(cpu, kDpListAt));
  rk_branch_taken(cpu);
  goto entry;
}

}  // namespace

// $8C:AFC9: the roll from 0 at half a line per frame.
RECOMP_ROUTINE(CODE_8CAFC9_M0X0) { return roll_start(cpu, __func__); }
RECOMP_ROUTINE(CODE_8CAFC9_M1X1) { return roll_start(cpu, __func__); }
// $8C:AFE8: one frame of the roll.
RECOMP_ROUTINE(CODE_8CAFE8_M0X0) { return roll_frame(cpu, __func__); }
RECOMP_ROUTINE(CODE_8CAFE8_M1X1) { return roll_frame(cpu, __func__); }
// $8C:B05A: each time the scroll line reaches a multiple of 8, the tile row 16
// rows above it is blanked for the roll's next pass over the map.
RECOMP_ROUTINE(bank_0C_B05A_M0X0) { return blank_row(cpu, __func__); }
RECOMP_ROUTINE(bank_0C_B05A_M1X1) { return blank_row(cpu, __func__); }
// $8C:B078: the records of a byte list in bank $0C side by side from the VRAM
// word in $10.
RECOMP_ROUTINE(CODE_8CB078_M0X0) { return byte_list(cpu, __func__); }
RECOMP_ROUTINE(CODE_8CB078_M1X1) { return byte_list(cpu, __func__); }

// $0C:B0A4 (8-bit A and X): the game-mode handler's body opens with the
// submode against 5; the interpreter goes on at $0C:B0A8 with those flags.
RECOMP_ROUTINE(CODE_8CB0A4_M1X1) {
  RK_ENTER(0x0CB0A4, 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, (uint8_t)kSubmode));
  rk_cmp_m(cpu, cpu->a, 5);
  RK_HAND_OVER(0x8CB0A8);
}
