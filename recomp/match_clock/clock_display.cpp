// The clock's drawing: the four cells of display_clock (minutes digit,
// separator, tens and units of the seconds) in two tile rows, queued for
// VRAM $583B/$585B or written into the status tilemap copy at $7F:F280.
#include "recomp/common/kit_extra.h"
#include "recomp/match_clock/clock_count.h"
#include "runtime/core/kit.h"

using namespace clock_count;

namespace {

// LDA #$2000; LDY display_clock; BNE; ORA #$0400; STA $18: the attribute,
// palette 1 at 0:00, with the ORA's block and the store's block.
#define CLOCK_ATTRIBUTE(ora_site, store_site)      \
  do {                                             \
    rk_lda(cpu, kAttributeRunning);                \
    rk_ldy_at(cpu, rk_ea_abs(cpu, kDisplayClock)); \
    if (cpu->flag_z) {                             \
      RK_BLOCK((ora_site), 3);                     \
      rk_ora_imm(cpu, kAttributeStopped);          \
    } else {                                       \
      rk_branch_taken(cpu); /* BNE to the store */ \
    }                                              \
    RK_BLOCK((store_site), 4);                     \
    rk_sta_at(cpu, rk_ea_dp(cpu, kAttribute));     \
  } while (0)

// $A4:933B onwards: A OR the attribute into the cell at `bank`:`base` + X,
// X two further on.
#define CELL_STORE(base24, rts_site)            \
  do {                                          \
    rk_ora_at(cpu, rk_ea_dp(cpu, kAttribute));  \
    rk_sta_at(cpu, rk_ea_longx(cpu, (base24))); \
    rk_inx(cpu);                                \
    rk_inx(cpu);                                \
    RK_RTS(rts_site);                           \
  } while (0)

// CLC; ADC $1A; ASL A; TAY; LDA clock_digit_tiles,Y: the digit's tile word
// for the row.
#define DIGIT_TILE()                                   \
  do {                                                 \
    rk_clc(cpu);                                       \
    rk_adc_at(cpu, rk_ea_dp(cpu, kRowOffset));         \
    rk_asl_a(cpu);                                     \
    rk_tay(cpu);                                       \
    rk_lda_at(cpu, rk_ea_absy(cpu, kClockDigitTiles)); \
  } while (0)

// $A4:92CF: draws the clock through the VRAM transfer queue. With 8-bit
// index registers LDY loads the clock's low byte and LDY #$583B/#$585B read
// as LDY #$3B/#$5B and CLI, as the processor does.
uint32_t draw_queue(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x2492CF, 5 + 8 + 3 + 5 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kClockRedrawFlag));
  rk_inc_at(cpu, rk_ea_abs(cpu, kGaugePending));
  CLOCK_ATTRIBUTE(0x2492DD, 0x2492E0);
  if (cpu->flag_x) {
    rk_ldy(cpu, (uint8_t)kClockVramUpper);
    rk_cli(cpu);
  } else {
    rk_ldy(cpu, kClockVramUpper);
  }
  RK_JSL_RET(0x92E5, kCallee_808DE8, 4 + 3 + 4 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kRowOffset));
  rk_lda(cpu, kTileUpperSeparator);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSeparator));
  RK_JSL_RET(0x92F0, kCallee_A49305, 3 + 8);
  if (cpu->flag_x) {
    rk_ldy(cpu, (uint8_t)kClockVramLower);
    rk_cli(cpu);
  } else {
    rk_ldy(cpu, kClockVramLower);
  }
  RK_JSL_RET(0x92F7, kCallee_808DE8, 3 + 4 + 3 + 4);
  rk_lda(cpu, 0x000A);
  rk_sta_at(cpu, rk_ea_dp(cpu, kRowOffset));
  rk_lda(cpu, kTileLowerSeparator);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSeparator));
  RK_JMP_CALLEE(kCallee_A49305, 0xA49305);  // runs on into the row writer
}

// The four cells of a row from `base` on (the first LDA display_clock):
// minutes digit, separator, tens and units of the seconds, each through the
// digit or word cell writer. With an 8-bit accumulator the high byte of
// AND #$000F reads as BRK and the interpreter goes on at the high byte of
// AND #$00F0.
#define ROW_CELLS(base, digit, word)                         \
  do {                                                       \
    rk_lda_at(cpu, rk_ea_abs(cpu, kDisplayClock));           \
    rk_xba(cpu);                                             \
    rk_and_imm(cpu, 0x000F);                                 \
    RK_JSR_RET((uint16_t)((base) + 7), (digit), 4 + 6);      \
    rk_lda_at(cpu, rk_ea_dp(cpu, kSeparator));               \
    RK_JSR_RET((uint16_t)((base) + 12), (word), 5 + 3);      \
    rk_lda_at(cpu, rk_ea_abs(cpu, kDisplayClock));           \
    if (cpu->flag_m) {                                       \
      rk_and_imm(cpu, 0xF0);                                 \
      RK_HAND_OVER(0xA40000 | (uint16_t)((base) + 20));      \
    }                                                        \
    rk_and_imm(cpu, 0x00F0);                                 \
    rk_lsr_a(cpu);                                           \
    rk_lsr_a(cpu);                                           \
    rk_lsr_a(cpu);                                           \
    rk_lsr_a(cpu);                                           \
    RK_JSR_RET((uint16_t)((base) + 25), (digit), 5 + 3 + 6); \
    rk_lda_at(cpu, rk_ea_abs(cpu, kDisplayClock));           \
    rk_and_imm(cpu, 0x000F);                                 \
    RK_JSR_RET((uint16_t)((base) + 34), (digit), 6);         \
  } while (0)

// $A4:9305: the four cells of one row at the queue's data pointer, which
// moves 8 bytes on, and the entry closed.
uint32_t queue_row(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249305, 4 + 5 + 3 + 3 + 6);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kQueueData));
  ROW_CELLS(0x9307, kCallee_A49333, kCallee_A4933B);
  rk_stx_at(cpu, rk_ea_dp(cpu, kQueueData));
  RK_JSL_RET(0x932E, kCallee_808E22, 6);
  RK_RTL(0x249332);
}

// $A4:9333: a digit's cell into bank $7E.
uint32_t cell_digit(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x249333, 2 + 4 + 2 + 2 + 5);
  DIGIT_TILE();
  RK_BLOCK(0x24933B, 4 + 6 + 2 + 2 + 6);
  CELL_STORE(0x7E0000, 0x249343);
}

// $A4:933B: a tile word's cell into bank $7E.
uint32_t cell_word(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24933B, 4 + 6 + 2 + 2 + 6);
  CELL_STORE(0x7E0000, 0x249343);
}

// $A4:936C: one row of cells into the status tilemap copy at X.
uint32_t image_row(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24936C, 5 + 3 + 3 + 6);
  ROW_CELLS(0x936C, kCallee_A49392, kCallee_A4939A);
  RK_RTL(0x249391);
}

}  // namespace

// $A4:92CF: draws the clock through the queue.
RECOMP_ROUTINE(CODE_A492CF_M0X0) { return draw_queue(cpu, __func__); }
RECOMP_ROUTINE(CODE_A492CF_M0X1) { return draw_queue(cpu, __func__); }
// With an 8-bit accumulator the attribute's LDA #$2000 reads as LDA #$00
// and a JSR: the stores before it run here, the interpreter goes on there.
// $A4:92CF with 8-bit registers.
RECOMP_ROUTINE(CODE_A492CF_M1X1) {
  RK_ENTER(0x2492CF, 4 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kClockRedrawFlag));
  rk_inc_at(cpu, rk_ea_abs(cpu, kGaugePending));
  RK_HAND_OVER(0xA492D5);
}

// $A4:9305: one row through the queue.
RECOMP_ROUTINE(CODE_A49305_M0X0) { return queue_row(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49305_M0X1) { return queue_row(cpu, __func__); }
RECOMP_ROUTINE(CODE_A49305_M1X1) { return queue_row(cpu, __func__); }

// $A4:9333 and $A4:933B: one cell at $7E:X.
RECOMP_ROUTINE(bank_24_9333_M0X0) { return cell_digit(cpu, __func__); }
RECOMP_ROUTINE(bank_24_9333_M0X1) { return cell_digit(cpu, __func__); }
RECOMP_ROUTINE(bank_24_933B_M0X0) { return cell_word(cpu, __func__); }
RECOMP_ROUTINE(bank_24_933B_M0X1) { return cell_word(cpu, __func__); }

// $A4:9344: draws the clock into the status tilemap copy (the panel
// sequence's image of the status cells).
RECOMP_ROUTINE(CODE_A49344_M0X0) {
  RK_ENTER(0x249344, 3 + 5 + 2);
  CLOCK_ATTRIBUTE(0x24934C, 0x24934F);
  rk_ldx(cpu, kImageUpper);
  rk_stz_at(cpu, rk_ea_dp(cpu, kRowOffset));
  rk_lda(cpu, kTileUpperSeparator);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSeparator));
  RK_JSL_RET(0x935B, kCallee_A4936C, 3 + 3 + 4 + 3 + 4);
  rk_ldx(cpu, kImageLower);
  rk_lda(cpu, 0x000A);
  rk_sta_at(cpu, rk_ea_dp(cpu, kRowOffset));
  rk_lda(cpu, kTileLowerSeparator);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSeparator));
  RK_JMP_CALLEE(kCallee_A4936C, 0xA4936C);  // runs on into the row writer
}
// The attribute's LDA #$2000 is the first instruction, and with an 8-bit
// accumulator it reads as LDA #$00 and a JSR: the interpreter runs it all.
// $A4:9344 with 8-bit registers.
RECOMP_ROUTINE(CODE_A49344_M1X1) { RK_ENTER_HAND_OVER(0xA49344); }

// $A4:936C: one row into the status tilemap copy.
RECOMP_ROUTINE(CODE_A4936C_M0X0) { return image_row(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4936C_M1X1) { return image_row(cpu, __func__); }

// $A4:9392 and $A4:939A: one cell at $7F:F280 + X.
RECOMP_ROUTINE(bank_24_9392_M0X0) {
  RK_ENTER(0x249392, 2 + 4 + 2 + 2 + 5);
  DIGIT_TILE();
  RK_BLOCK(0x24939A, 4 + 6 + 2 + 2 + 6);
  CELL_STORE(kStatusCopy, 0x2493A2);
}
RECOMP_ROUTINE(bank_24_939A_M0X0) {
  RK_ENTER(0x24939A, 4 + 6 + 2 + 2 + 6);
  CELL_STORE(kStatusCopy, 0x2493A2);
}
