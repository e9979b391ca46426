// Timed colour steps (operations 26-30): once per period of passes each
// colour of the script's entry list is stepped in the working buffer (op 26
// fades in from black toward the second buffer, 27 darkens, 28 moves toward
// a target colour, 29 brightens, 30 moves toward the second buffer) with an
// upload request; after the counted periods the list is skipped and the
// next operation runs in the same pass.
#include "recomp/common/kit_extra.h"
#include "recomp/palette/palette.h"
#include "recomp/palette/palette_ops.h"
#include "recomp/palette/palette_wram.h"

namespace {

// Direct-page scratch of the steps (D = 0).
enum ColourStepDp : uint8_t {
  kStepCollect = 0x08,  // word: the result so far (ops 28-30); op 26: the red level
  kStepField1 = 0x0A,   // word: op 26 green level; ops 28, 30 the target's red field
  kStepField2 = 0x0C,   // word: op 26 blue level; ops 28, 30 the target's green field
  kStepField3 = 0x0E,   // word: op 26 the result so far; ops 28, 30 the target's blue field
  kStepTarget = 0x04,   // word: op 28 the target colour T
  kStepEntries = 0x06,  // word: entries still to walk in this period
};

// The head of one list entry at $81:Y (byte i0, byte r): Y past it; X, Y
// and DB saved; X := 2 i0, Y := r; DB := $7E.
#define TIMED_ENTRY_HEAD()                 \
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000)); \
  rk_iny(cpu);                             \
  rk_iny(cpu);                             \
  rk_phx(cpu);                             \
  rk_phy(cpu);                             \
  rk_phb(cpu);                             \
  rk_pha(cpu);                             \
  rk_and_imm(cpu, 0x00FF);                 \
  rk_asl_a(cpu);                           \
  rk_tax(cpu);                             \
  rk_pla(cpu);                             \
  rk_xba(cpu);                             \
  rk_and_imm(cpu, 0x00FF);                 \
  rk_tay(cpu);                             \
  rk_push16(cpu, 0x7E7E);                  \
  rk_plb(cpu);                             \
  rk_plb(cpu)

// The fields of the colour in A into $0A, $0C, $0E (PHA/PLA around each).
#define TIMED_TARGET_FIELDS()                 \
  rk_pha(cpu);                                \
  rk_and_imm(cpu, 0x001F);                    \
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepField1)); \
  rk_pla(cpu);                                \
  rk_pha(cpu);                                \
  rk_and_imm(cpu, 0x03E0);                    \
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepField2)); \
  rk_pla(cpu);                                \
  rk_and_imm(cpu, 0x7C00);                    \
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepField3))

// One component of op 27's step at base + `down`: BIT #mask; BEQ past;
// one unit down (the carry is set); then the block at base + `next`.
#define TIMED_ONE_DOWN(mask, unit, down, next)        \
  rk_bit_imm(cpu, mask);                              \
  if (!cpu->flag_z) {                                 \
    RK_BLOCK(at(down), (unit) == 1 ? 2 : 3);          \
    if ((unit) == 1) rk_dec_a(cpu);                   \
    else rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, unit)); \
  } else {                                            \
    rk_branch_taken(cpu);                             \
  }                                                   \
  RK_BLOCK(at(next), 3 + 2)

// Y past the list when A = E: ASL; STA $06; TYA; SEC; ADC $06; TAY (Y +
// 2E + 1).
#define TIMED_SKIP_LIST()                      \
  rk_asl_a(cpu);                               \
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepEntries)); \
  rk_tya(cpu);                                 \
  rk_sec(cpu);                                 \
  rk_adc_at(cpu, rk_ea_dp(cpu, kStepEntries)); \
  rk_tay(cpu)

// The end of a run at `store` (STA $2C00,X; INX INX; DEY; BPL colour): the
// blocks after the run (PLB PLY PLX; DEC $06; BNE entry) and, past the last
// entry, the upload request and the return; `colour_loop` and `entry_loop`
// are the labels the loops go back to.
#define TIMED_RUN_TAIL(base, store, colour_loop, entry_loop)          \
  rk_sta_at(cpu, rk_ea_absx(cpu, kWorkingColours));                   \
  rk_inx(cpu);                                                        \
  rk_inx(cpu);                                                        \
  rk_dey(cpu);                                                        \
  if (!cpu->flag_n) {                                                 \
    rk_branch_taken(cpu);                                             \
    goto colour_loop;                                                 \
  }                                                                   \
  RK_BLOCK((uint16_t)((base) + (store) + 0x08), 4 + 5 + 5 + 7 + 2);   \
  rk_plb(cpu);                                                        \
  rk_ply(cpu);                                                        \
  rk_plx(cpu);                                                        \
  rk_dec_at(cpu, rk_ea_dp(cpu, kStepEntries));                        \
  if (!cpu->flag_z) {                                                 \
    rk_branch_taken(cpu);                                             \
    goto entry_loop;                                                  \
  }                                                                   \
  RK_BLOCK((uint16_t)((base) + (store) + 0x0F), 8);                   \
  RK_JSL_RET((uint16_t)((base) + (store) + 0x0F), kCallee_80A310, 6); \
  RK_RTS((uint16_t)((base) + (store) + 0x13))

// One component of $80:ADBF / $80:AE8F: CMP target; BEQ done; BCC up;
// down one unit; BRA done; up one unit (the carry from the CMP serves).
#define TOWARD_COMPONENT(mask, field, unit, at, down, up, done) \
  rk_and_imm(cpu, mask);                                        \
  rk_cmp_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, field)));    \
  if (!cpu->flag_z) {                                           \
    RK_BLOCK((uint16_t)(base + (at)), 2);                       \
    if (cpu->flag_c) {                                          \
      RK_BLOCK((uint16_t)(base + (down)), 3 + 3);               \
      if ((unit) == 1) rk_dec_a(cpu);                           \
      else rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, unit));         \
      rk_branch_taken(cpu);                                     \
    } else {                                                    \
      rk_branch_taken(cpu);                                     \
      RK_BLOCK((uint16_t)(base + (up)), 3);                     \
      if ((unit) == 1) rk_inc_a(cpu);                           \
      else rk_set_am(cpu, rk_adc_m(cpu, cpu->a, unit));         \
    }                                                           \
  } else {                                                      \
    rk_branch_taken(cpu);                                       \
  }                                                             \
  RK_BLOCK((uint16_t)(base + (done)), 5 + 4 + 3 + 3 + 2)

// $80:ADBF and its copy $80:AE8F: each component one unit toward the
// target fields $0A, $0C, $0E; $08 collects.
uint32_t toward_target(CpuState *cpu, const char *name, uint16_t base) {
  RK_ENTER_AS(name, base, 4 + 3 + 4 + 2);
  rk_pha(cpu);
  TOWARD_COMPONENT(0x001F, kStepField1, 1, 0x08, 0x0A, 0x0D, 0x0E);
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepCollect));
  rk_pla(cpu);
  rk_pha(cpu);
  TOWARD_COMPONENT(0x03E0, kStepField2, 0x0020, 0x19, 0x1B, 0x20, 0x23);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kStepCollect));
  rk_pla(cpu);
  TOWARD_COMPONENT(0x7C00, kStepField3, 0x0400, 0x2D, 0x2F, 0x34, 0x37);
  rk_ora_at(cpu, rk_ea_dp(cpu, kStepCollect));
  RK_RTS((uint16_t)(base + 0x39));
}

// One component of $80:AD07: AND mask; CMP mask; below the top: one unit up
// (the carry is clear after the compare).
#define RAISE_COMPONENT(mask, unit, up_site, done_site) \
  rk_and_imm(cpu, mask);                                \
  rk_cmp_m(cpu, cpu->a, mask);                          \
  if (!cpu->flag_z) {                                   \
    RK_BLOCK(up_site, 3);                               \
    if ((unit) == 1) rk_inc_a(cpu);                     \
    else rk_set_am(cpu, rk_adc_m(cpu, cpu->a, unit));   \
  } else {                                              \
    rk_branch_taken(cpu);                               \
  }                                                     \
  RK_BLOCK(done_site, 5 + 5 + 4 + 3 + 3 + 2)

// $80:ABEB / $80:AC8F / $80:AD31 / $80:ADF9: one pass of operation `kind`
// (27, 29, 30, 28) for the slot in A; the script pointer in Y.
uint32_t timed_step(CpuState *cpu, const char *name, uint16_t base, int kind) {
  const bool target = kind == 28;
  const uint16_t e = target ? 0x31 : 0x2C;  // the AND #$00FF after E
  const uint16_t entry = target ? 0x39 : 0x32;
  const uint16_t colour = (uint16_t)(entry + 0x19);
  const uint16_t store = kind == 27 ? 0x65 : kind == 29 ? 0x51 : kind == 30 ? 0x67 : 0x6D;
  const uint16_t end = kind == 27 ? 0x79 : kind == 29 ? 0x65 : kind == 30 ? 0x7B : 0x81;
  const auto at = [base](int off) { return (uint16_t)(base + off); };
  RK_ENTER_AS(name, base, 2 + 5 + 2);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotState));
  if (cpu->flag_z) {  // first pass: D + 1 into +2 and +8, C into +$0A
    RK_BLOCK(at(0x05), 5 + 2 + 5 + 5 + 5 + 3);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_inc_a(cpu);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotCount));
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotState));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
    rk_and_imm(cpu, 0x00FF);
    if (cpu->flag_m) RK_HAND_OVER(0x800000u | at(0x12));  // the AND's high operand byte
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotExtra));
    rk_iny(cpu);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_sty_at(cpu, rk_ea_dpx(cpu, kSlotPtr));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(at(0x1A), 8 + 2);
  rk_dec_at(cpu, rk_ea_dpx(cpu, kSlotCount));
  if (!cpu->flag_z) {
    RK_BLOCK(at(0x1E), 3);
    PALETTE_SAVE_POINTER();
  }
  rk_branch_taken(cpu);
  RK_BLOCK(at(0x21), 5 + 5 + 8 + 2);  // a period
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotState));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotCount));
  rk_dec_at(cpu, rk_ea_dpx(cpu, kSlotExtra));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto end_of_list;
  }
  RK_BLOCK(at(0x27), 5 + 3 + 4 + 2);
  if (target) {
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_sta_at(cpu, rk_ea_dp(cpu, kStepTarget));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0002));
  } else {
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  }
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x800000u | at(e + 2));
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepEntries));
  rk_iny(cpu);
  if (target) {
    rk_iny(cpu);
    rk_iny(cpu);
  }
entry_loop:
  RK_BLOCK(at(entry), 6 + 4 + 4 + 3 + 3 + 4 + 3 + 2 + 2 + 5 + 3 + 3 + 2 + 5 + 4 + 4);
  TIMED_ENTRY_HEAD();
colour_loop:
  RK_BLOCK(at(colour), 6 + 2);
  if (kind == 28) {
    rk_lda_at(cpu, rk_ea_dp(cpu, kStepTarget));
    TIMED_TARGET_FIELDS();
  } else if (kind == 30) {
    rk_lda_at(cpu, rk_ea_absx(cpu, kSecondColours));
    TIMED_TARGET_FIELDS();
  }
  rk_lda_at(cpu, rk_ea_absx(cpu, kWorkingColours));
  if (kind == 27) {  // each non-zero component one down
    rk_sec(cpu);
    TIMED_ONE_DOWN(0x001F, 1, 0x54, 0x55);
    TIMED_ONE_DOWN(0x03E0, 0x0020, 0x5A, 0x5D);
    TIMED_ONE_DOWN(0x7C00, 0x0400, 0x62, store);
  } else {
    const RkCallee &step = kind == 29 ? kCallee_80AD07 : kind == 30 ? kCallee_80ADBF : kCallee_80AE8F;
    RK_JSR_RET(at(store - 3), step, 6 + 2 + 2 + 2 + 2);
  }
  TIMED_RUN_TAIL(base, store, colour_loop, entry_loop);
end_of_list:  // past the last period: Y past the list, +$0A := 0, the next operation
  RK_BLOCK(at(end), 5 + 3 + 2 + 4 + 2 + 2 + 4 + 2 + 5 + 3);
  rk_lda_at(cpu, rk_ea_absy(cpu, target ? 0x0002 : 0x0000));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_m) RK_HAND_OVER(0x800000u | at(end + 5));
  TIMED_SKIP_LIST();
  if (target) {
    rk_iny(cpu);
    rk_iny(cpu);
  }
  rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotExtra));
  goto palette_step;
  PALETTE_NEXT_OP_STEP();
}

// $80:AB2B: one pass of operation 26 for the slot in A: period k writes the
// listed colours of the second buffer less the level 32 - k.
uint32_t level_in_op(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00AB2B, 2 + 5 + 2);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotState));
  if (cpu->flag_z) {  // first pass: +8 := D + 1, +2 := 1, +$0A := 0
    RK_BLOCK(0x00AB30, 5 + 2 + 5 + 3 + 5 + 5 + 4 + 5);
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
    rk_inc_a(cpu);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotState));
    rk_lda(cpu, 0x0001);
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotCount));
    rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotExtra));
    rk_iny(cpu);
    rk_iny(cpu);
    rk_sty_at(cpu, rk_ea_dpx(cpu, kSlotPtr));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00AB41, 8 + 2);
  rk_dec_at(cpu, rk_ea_dpx(cpu, kSlotCount));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00AB45, 3);
    PALETTE_SAVE_POINTER();
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00AB48, 5 + 5 + 5 + 3 + 5 + 2);  // a period: N against the periods done
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotState));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotCount));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_and_imm(cpu, 0x00FF);
  rk_cmp_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dpx(cpu, kSlotExtra)));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto end_of_list;
  }
  RK_BLOCK(0x00AB56, 8 + 3 + 2 + 5 + 4 + 10 + 4 + 10 + 4 + 5 + 3 + 4 + 4);
  rk_inc_at(cpu, rk_ea_dpx(cpu, kSlotExtra));
  rk_lda(cpu, 0x0020);
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dpx(cpu, kSlotExtra))));
  PALETTE_LEVEL_POSITIONS(kStepCollect, kStepField1, kStepField2);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0001));
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepEntries));
  rk_iny(cpu);
  rk_iny(cpu);
entry_loop:
  RK_BLOCK(0x00AB78, 6 + 4 + 4 + 3 + 3 + 4 + 3 + 2 + 2 + 5 + 3 + 3 + 2 + 5 + 4 + 4);
  TIMED_ENTRY_HEAD();
colour_loop:
  RK_BLOCK(0x00AB91, 6 + 6);
  rk_lda_at(cpu, rk_ea_absx(cpu, kSecondColours));
  RK_JSR_RET(0xAB94, kCallee_80ABBF, 6 + 2 + 2 + 2 + 2);
  TIMED_RUN_TAIL(0xAB2B, 0x6C, colour_loop, entry_loop);
end_of_list:  // Y past the list, +$0A := 0, the next operation
  RK_BLOCK(0x00ABAB, 5 + 3 + 2 + 4 + 2 + 2 + 4 + 2 + 2 + 5 + 3);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0001));
  rk_and_imm(cpu, 0x00FF);
  TIMED_SKIP_LIST();
  rk_iny(cpu);
  rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotExtra));
  goto palette_step;
  PALETTE_NEXT_OP_STEP();
}

}  // namespace

// $80:ABBF: operation 26's step: each component less the level words $08,
// $0A, $0C, not below 0; $0E collects; bit 15 dropped.
RECOMP_ROUTINE(bank_00_ABBF_M0X0) {
  RK_ENTER(0x00ABBF, 4 + 3 + 2 + 4 + 2);
  rk_pha(cpu);
  PALETTE_LEVEL_DOWN(0x001F, kStepCollect, 0x00ABC8, 0x00ABCB);
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepField3));
  rk_pla(cpu);
  rk_pha(cpu);
  PALETTE_LEVEL_DOWN(0x03E0, kStepField1, 0x00ABD7, 0x00ABDA);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kStepField3));
  rk_pla(cpu);
  PALETTE_LEVEL_DOWN(0x7C00, kStepField2, 0x00ABE5, 0x00ABE8);
  rk_ora_at(cpu, rk_ea_dp(cpu, kStepField3));
  RK_RTS(0xABEA);
}

// $80:AD07: operation 29's step: each component below 31 one unit up; $08
// collects; bit 15 dropped.
RECOMP_ROUTINE(bank_00_AD07_M0X0) {
  RK_ENTER(0x00AD07, 4 + 3 + 3 + 2);
  rk_pha(cpu);
  RAISE_COMPONENT(0x001F, 1, 0x00AD10, 0x00AD11);
  rk_sta_at(cpu, rk_ea_dp(cpu, kStepCollect));
  rk_pla(cpu);
  rk_pha(cpu);
  RAISE_COMPONENT(0x03E0, 0x0020, 0x00AD1D, 0x00AD20);
  rk_tsb_at(cpu, rk_ea_dp(cpu, kStepCollect));
  rk_pla(cpu);
  RAISE_COMPONENT(0x7C00, 0x0400, 0x00AD2B, 0x00AD2E);
  rk_ora_at(cpu, rk_ea_dp(cpu, kStepCollect));
  RK_RTS(0xAD30);
}

// $80:ADBF: operation 30's step; $80:AE8F: operation 28's (the same bytes).
RECOMP_ROUTINE(bank_00_ADBF_M0X0) { return toward_target(cpu, __func__, 0xADBF); }
RECOMP_ROUTINE(bank_00_AE8F_M0X0) { return toward_target(cpu, __func__, 0xAE8F); }

// $80:AB2B: operation 26, the fade in from black toward the second buffer.
RECOMP_ROUTINE(bank_00_AB2B_M0X0) { return level_in_op(cpu, __func__); }
// $80:ABEB: operation 27, each listed colour one unit darker per period.
RECOMP_ROUTINE(bank_00_ABEB_M0X0) { return timed_step(cpu, __func__, 0xABEB, 27); }
RECOMP_ROUTINE(bank_00_ABEB_M1X1) { return timed_step(cpu, __func__, 0xABEB, 27); }
// $80:AC8F: operation 29, each listed colour one unit brighter per period.
RECOMP_ROUTINE(bank_00_AC8F_M0X0) { return timed_step(cpu, __func__, 0xAC8F, 29); }
RECOMP_ROUTINE(bank_00_AC8F_M1X1) { return timed_step(cpu, __func__, 0xAC8F, 29); }
// $80:AD31: operation 30, each listed colour one unit toward the second
// buffer's colour per period.
RECOMP_ROUTINE(bank_00_AD31_M0X0) { return timed_step(cpu, __func__, 0xAD31, 30); }
RECOMP_ROUTINE(bank_00_AD31_M1X1) { return timed_step(cpu, __func__, 0xAD31, 30); }
// $80:ADF9: operation 28, each listed colour one unit toward the target
// colour per period.
RECOMP_ROUTINE(bank_00_ADF9_M0X0) { return timed_step(cpu, __func__, 0xADF9, 28); }
RECOMP_ROUTINE(bank_00_ADF9_M1X1) { return timed_step(cpu, __func__, 0xADF9, 28); }
