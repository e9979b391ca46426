// The score screen's goal list: the per-frame scroll step (a held Up or
// Down on any pad moves the list by one 24-line entry in 12 frames of 2
// lines, drawing the entry that enters the four-slot ring) and the HDMA
// table of the 48-line window over the 96-line ring, split in two bands
// where the window crosses the ring's end, built into one of two buffers
// each frame.
#include "recomp/action_replay/action_replay_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"            // kPadHeld
#include "recomp/match_clock/match_clock_wram.h"  // kBandSelector
#include "runtime/core/kit.h"
#include "recomp/match_passes/match_passes_wram_c.h"

namespace {

constexpr uint32_t kSelector = 0x7E0000 | kBandSelector;
constexpr uint32_t kLogCount = 0x7E0000 | kGoalLogCount;
constexpr uint32_t kTables = 0x7E0000;
constexpr uint16_t kBufferA = 0xEFA0, kBufferB = 0xEFC0;
constexpr uint16_t kRingLines = 0x0060;
constexpr uint16_t kWindowLines = 0x0030;
constexpr uint16_t kBandsEven = 0x0031;  // below: both bands 24 lines
constexpr uint16_t kRingLowest = 0xFFD1; // -47
constexpr uint16_t kUpOrDown = 0x0C00, kUp = 0x0800;
constexpr uint16_t kStepFrames = 12;
// Direct-page words.
constexpr uint8_t kDpEntering = 0x00;  // log index of the entry that enters the ring
constexpr uint8_t kDpPads = 0x18;      // the four pads held, ORed
constexpr uint8_t kDpBand1 = 0x08, kDpBand2 = 0x0A;      // band line counts
constexpr uint8_t kDpRing1 = 0x0C, kDpRing2 = 0x0E;      // band ring offsets

// $8B:A7E2: RTS (the band lengths' last block).
#define BANDS_RTS()          \
  do {                       \
    RK_BLOCK(0x0BA7E2, 6);   \
    RK_RTS(0xA7E2);          \
  } while (0)
// $8B:A855: RTS.
#define STEP_START_RTS()     \
  do {                       \
    RK_BLOCK(0x0BA855, 6);   \
    RK_RTS(0xA855);          \
  } while (0)
// $8B:A882: STZ $19AC, then the RTS at $8B:A885.
#define STEP_END_RTS()                                   \
  do {                                                   \
    RK_BLOCK(0x0BA882, 5);                               \
    rk_stz_at(cpu, rk_ea_abs(cpu, kListStepActive));     \
    RK_BLOCK(0x0BA885, 6);                               \
    RK_RTS(0xA885);                                      \
  } while (0)

// $8B:A71A body. With 8-bit index registers LDX #$C0 is followed by SBC
// $EF:50AF, ROR $03F0,X, LDX #$A0 and SBC $9F:7FA9 up to $8B:A72E.
uint32_t build(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA71A, 6);
  RK_JSR_RET(0xA71A, kCallee_8BA786, 3 + 3 + 5 + 2);
  rk_sep(cpu, 0x20);
  if (cpu->flag_x) {
    rk_ldx(cpu, 0xC0);
    rk_sbc_at(cpu, rk_ea_long(0xEF50AF));
    rk_ror_at(cpu, rk_ea_absx(cpu, kDispatchByte03F0));
    rk_ldx(cpu, 0xA0);
    rk_sbc_at(cpu, rk_ea_long(0x9F7FA9));
    RK_HAND_OVER(0x8BA72E);
  }
  rk_ldx(cpu, kBufferB);
  rk_lda_at(cpu, rk_ea_long(kSelector));
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BA728, 3);
    rk_ldx(cpu, kBufferA);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BA72B, 6 * (2 + 6) + 3 + 2 * (3 + 6) + 2 * (3 + 6) + 2 * (4 + 2 + 3 + 6) + 3 + 5 + 2 + 5 + 3 + 6);
  rk_lda(cpu, 0x7F);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 0));
  rk_lda(cpu, 0x24);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 3));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpBand1));
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 6));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpBand2));
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 9));
  rk_lda(cpu, 0x08);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 12));
  rk_lda(cpu, 0x00);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 15));
  rk_rep(cpu, 0x20);
  rk_lda(cpu, 0x0003);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 1));
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 4));
  rk_lda(cpu, 0x0034);
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 13));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpRing1));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0004));
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 7));
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpRing2));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0004));
  rk_sta_at(cpu, rk_ea_longx(cpu, kTables + 10));
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_long(kSelector));
  rk_set_am(cpu, rk_eor8(cpu, (uint8_t)cpu->a, 0x01));
  rk_sta_at(cpu, rk_ea_long(kSelector));
  rk_rep(cpu, 0x20);
  RK_RTS(0xA785);
}

// $8B:A786 body. With an 8-bit accumulator the ring line is read as a
// byte: CMP #$31 (non-negative) or SEC and LDA #$00 (negative) before an
// immediate's high byte, where the interpreter goes on.
uint32_t split(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA786, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kListRingLine));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BA7B5, 2 + 3 + 5 + 6);
    rk_sec(cpu);
    rk_lda(cpu, 0x0000);
    if (cpu->flag_m) RK_HAND_OVER(0x8BA7B8);
    rk_sbc_at(cpu, rk_ea_abs(cpu, kListRingLine));
    RK_JSR_RET(0xA7BC, kCallee_8BA7CE, 5 + 2 + 3 + 4 + 5 + 4 + 6);
    rk_lda_at(cpu, rk_ea_abs(cpu, kListRingLine));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kRingLines));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpRing1));
    rk_lda_at(cpu, rk_ea_abs(cpu, kListRingLine));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpRing2));
    RK_RTS(0xA7CD);
  }
  RK_BLOCK(0x0BA78B, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kBandsEven);
  if (cpu->flag_m) RK_HAND_OVER(0x8BA78D);
  if (!cpu->flag_c) {
    RK_BLOCK(0x0BA790, 3 + 4 + 4 + 5 + 4 + 4 + 6);
    rk_lda(cpu, 0x0018);
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpBand1));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpBand2));
    rk_lda_at(cpu, rk_ea_abs(cpu, kListRingLine));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpRing1));
    rk_sta_at(cpu, rk_ea_dp(cpu, kDpRing2));
    RK_RTS(0xA79E);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0BA79F, 2 + 3 + 5 + 6);
  rk_sec(cpu);
  rk_lda(cpu, kRingLines);
  rk_sbc_at(cpu, rk_ea_abs(cpu, kListRingLine));
  RK_JSR_RET(0xA7A6, kCallee_8BA7CE, 5 + 4 + 2 + 3 + 4 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kListRingLine));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRing1));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kRingLines));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpRing2));
  RK_RTS(0xA7B4);
}

}  // namespace

// The first build of the list window table: the buffer byte zeroed, then
// the per-frame build.
// $8B:A713 with 16-bit registers.
RECOMP_ROUTINE(bank_0B_A713_M0X0) {
  RK_ENTER(0x0BA713, 3 + 6);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_long(kSelector));
  RK_JMP(bank_0B_A71A_M0X0);
}
// The list window table into the buffer the byte names, the byte flipped.
// $8B:A71A.
RECOMP_ROUTINE(bank_0B_A71A_M0X0) { return build(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_A71A_M1X1) { return build(cpu, __func__); }
// The window's two bands from the ring line.
// $8B:A786.
RECOMP_ROUTINE(bank_0B_A786_M0X0) { return split(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_A786_M1X1) { return split(cpu, __func__); }

// Band lengths of a split window from band 1's count in A (0 counts as 1).
// $8B:A7CE with 16-bit registers.
RECOMP_ROUTINE(bank_0B_A7CE_M0X0) {
  RK_ENTER(0x0BA7CE, 2);
  if (cpu->flag_z) {
    RK_BLOCK(0x0BA7D0, 3);
    rk_lda(cpu, 0x0001);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BA7D3, 4 + 3 + 2 + 4 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpBand1));
  rk_lda(cpu, kWindowLines);
  rk_sec(cpu);
  rk_sbc_at(cpu, rk_ea_dp(cpu, kDpBand1));
  if (cpu->flag_z) {
    RK_BLOCK(0x0BA7DD, 3);
    rk_lda(cpu, 0x0001);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BA7E0, 4);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpBand2));
  BANDS_RTS();
}

// One frame of the list scroll: a step started by Up or Down, or the
// running step moved on by its two lines.
// $8B:A7E3 with 16-bit registers.
RECOMP_ROUTINE(bank_0B_A7E3_M0X0) {
  RK_ENTER(0x0BA7E3, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kListStepActive));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BA856, 5 + 2 + 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kListStepDelta));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kListScrollLine));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      STEP_END_RTS();
    }
    RK_BLOCK(0x0BA85F, 5 + 2);
    rk_cmp_at(cpu, rk_ea_abs(cpu, kListScrollLimit));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BA864, 2);
      if (cpu->flag_c) {
        rk_branch_taken(cpu);
        STEP_END_RTS();
      }
    }
    RK_BLOCK(0x0BA866, 5 + 5 + 2 + 5 + 2);
    rk_sta_at(cpu, rk_ea_abs(cpu, kListScrollLine));
    rk_lda_at(cpu, rk_ea_abs(cpu, kListStepDelta));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kListRingLine));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0BA886, 3 + 2);
      rk_cmp_m(cpu, cpu->a, kRingLowest);
      if (!cpu->flag_c) {
        RK_BLOCK(0x0BA88B, 3 + 3);
        rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kRingLines));  // the carry is clear
      }
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BA872, 3 + 2);
      rk_cmp_m(cpu, cpu->a, kRingLines);
      if (cpu->flag_c) {
        RK_BLOCK(0x0BA877, 3);
        rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, kRingLines));  // the carry is set
      } else {
        rk_branch_taken(cpu);
      }
    }
    RK_BLOCK(0x0BA87A, 5 + 6 + 2);
    rk_sta_at(cpu, rk_ea_abs(cpu, kListRingLine));
    rk_dec_at(cpu, rk_ea_abs(cpu, kListStepFrames));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0BA885, 6);
      RK_RTS(0xA885);
    }
    STEP_END_RTS();
  }
  RK_BLOCK(0x0BA7E8, 4 * 5 + 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPadHeld));
  rk_ora_at(cpu, rk_ea_abs(cpu, kPadHeld + 2));
  rk_ora_at(cpu, rk_ea_abs(cpu, kPadHeld + 4));
  rk_ora_at(cpu, rk_ea_abs(cpu, kPadHeld + 6));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpPads));
  rk_bit_imm(cpu, kUpOrDown);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    BANDS_RTS();
  }
  RK_BLOCK(0x0BA7FB, 3 + 2);
  rk_bit_imm(cpu, kUp);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0BA800, 3 + 3 + 3);
    rk_ldx(cpu, 0xFFFF);
    rk_ldy(cpu, 0xFFFE);
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BA808, 3 + 3);
    rk_ldx(cpu, 0x0001);
    rk_ldy(cpu, 0x0002);
  }
  RK_BLOCK(0x0BA80E, 5 + 2 + 2);
  rk_sty_at(cpu, rk_ea_abs(cpu, kListStepDelta));
  rk_txa(cpu);
  if (cpu->flag_n) {
    RK_BLOCK(0x0BA814, 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kListScrollLine));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      STEP_START_RTS();
    }
    RK_BLOCK(0x0BA819, 4 + 3);
    rk_stx_at(cpu, rk_ea_dp(cpu, kDpEntering));
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BA81D, 5 + 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kListScrollLine));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kListScrollLimit));
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      STEP_START_RTS();
    }
    RK_BLOCK(0x0BA825, 4);
    rk_sty_at(cpu, rk_ea_dp(cpu, kDpEntering));
  }
  RK_BLOCK(0x0BA827, 2 + 2 + 5 + 5 + 2 + 4 + 4 + 6 + 2 + 4 + 2);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kListTopEntry));
  rk_sta_at(cpu, rk_ea_abs(cpu, kListTopEntry));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kDpEntering));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpEntering));
  rk_lda_at(cpu, rk_ea_long(kLogCount));
  rk_dec_a(cpu);
  rk_cmp_at(cpu, rk_ea_dp(cpu, kDpEntering));
  if (cpu->flag_c) {
    RK_BLOCK(0x0BA83D, 4 + 3 + 8);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpEntering));
    rk_ldy(cpu, 0x0004);
    RK_JSL_RET(0xA842, kCallee_808B4C, 4 + 8);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpEntering));
    RK_JSL(0xA848, kCallee_80CDAE);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BA84C, 8 + 3 + 5);
  rk_inc_at(cpu, rk_ea_abs(cpu, kListStepActive));
  rk_lda(cpu, kStepFrames);
  rk_sta_at(cpu, rk_ea_abs(cpu, kListStepFrames));
  STEP_START_RTS();
}
// The same bytes with 8-bit registers. With no step running: the pads ORed
// into $18 byte-wide, then BIT #$0C00 reads as BIT #$00 and TSB $E7F0 (the
// BEQ's bytes), BIT #$0800 as BIT #$00 and PHP, and the BEQ, always taken
// after BIT #$00, leads to $8B:A808, where the interpreter goes on. A
// running step moves the scroll line byte-wide and, with a negative ring
// line, reads CMP #$FFD1 as CMP #$D1, SBC $69:EFB0,X (the BCS and the ADC's
// opcode) and the RTS of ADC #$0060's $60; else CMP #$0060 as CMP #$60,
// and the interpreter goes on at its $00.
// $8B:A7E3 with 8-bit registers.
RECOMP_ROUTINE(bank_0B_A7E3_M1X1) {
  RK_ENTER(0x0BA7E3, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kListStepActive));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BA856, 4 + 2 + 4 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kListStepDelta));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kListScrollLine));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      STEP_END_RTS();
    }
    RK_BLOCK(0x0BA85F, 4 + 2);
    rk_cmp_at(cpu, rk_ea_abs(cpu, kListScrollLimit));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BA864, 2);
      if (cpu->flag_c) {
        rk_branch_taken(cpu);
        STEP_END_RTS();
      }
    }
    RK_BLOCK(0x0BA866, 4 + 4 + 2 + 4 + 2);
    rk_sta_at(cpu, rk_ea_abs(cpu, kListScrollLine));
    rk_lda_at(cpu, rk_ea_abs(cpu, kListStepDelta));
    rk_clc(cpu);
    rk_adc_at(cpu, rk_ea_abs(cpu, kListRingLine));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0BA886, 2 + 5 + 6);
      rk_cmp_m(cpu, cpu->a, (uint8_t)kRingLowest);
      rk_sbc_at(cpu, rk_ea_longx(cpu, 0x69EFB0));
      RK_RTS(0xA88C);
    }
    RK_BLOCK(0x0BA872, 2);
    rk_cmp_m(cpu, cpu->a, (uint8_t)kRingLines);
    RK_HAND_OVER(0x8BA874);
  }
  RK_BLOCK(0x0BA7E8, 4 * 4 + 3 + 2 + 6 + 2 + 3 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kPadHeld));
  rk_ora_at(cpu, rk_ea_abs(cpu, kPadHeld + 2));
  rk_ora_at(cpu, rk_ea_abs(cpu, kPadHeld + 4));
  rk_ora_at(cpu, rk_ea_abs(cpu, kPadHeld + 6));
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpPads));
  rk_bit_imm(cpu, (uint8_t)kUpOrDown);
  rk_tsb_at(cpu, rk_ea_abs(cpu, 0xE7F0));
  rk_bit_imm(cpu, (uint8_t)kUp);
  rk_php(cpu);
  rk_branch_taken(cpu);  // BEQ $A808: Z is set
  RK_HAND_OVER(0x8BA808);
}
