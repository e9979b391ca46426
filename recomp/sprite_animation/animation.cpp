// The entries of the sprite animation routine $84:E58F-$84:E875 (D = the
// object's page): the record set-up $84:E58F, the timed steps $84:E5D1 and
// $84:E641, the starts $84:E5FC, $84:E600, $84:E608 and $84:E60C, the
// constant-time entries $84:E65A, $84:E668, $84:E66C and $84:E683, the pose
// $84:E6AC and the queue entries $84:E6C2 and $84:E6C6. Each entry carries
// its own copy of the streaming body (sprite_animation.h). The 8-bit
// variants run the same bytes with 8-bit registers and hand over where the
// 8-bit decoding meets the high byte of a 16-bit immediate.
#include "recomp/sprite_animation/sprite_animation.h"

namespace {

// PHB; PEA $8200; PLB; PLB: the caller's bank saved, the data bank $82.
#define ANIM_SAVE_BANK_82() \
  rk_phb(cpu);              \
  ANIM_DATA_BANK(0x82)

// The common start $84:E645 (reached by a branch, or by falling through
// after the timed step's test): the step's time byte from the time list,
// then the frame lookup. The mask at $84:E651 opens a block of its own:
// the timed step $84:E5D1 branches to it. With 8-bit registers the interpreter goes on at
// $84:E653, the high byte of AND #$00FF.
#define ANIM_COMMON_START()                                                   \
  RK_BLOCK(0x04E645, 3 + 5 + 8 + 3 + ANIM_W + 2 + 2 + 5 + ANIM_W);            \
  ANIM_SAVE_BANK_82();                                                        \
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::step_offset));                      \
  rk_lsr_a(cpu);                                                              \
  rk_tay(cpu);                                                                \
  rk_lda_at(cpu, rk_ea_dpindy(cpu, anim_page::sequence));                     \
  RK_BLOCK(0x04E651, 2 + ANIM_W + 3); /* the timed step's branch target */    \
  rk_and_imm(cpu, 0x00FF);                                                    \
  if (cpu->flag_m) RK_HAND_OVER(0x84E653);                                    \
  rk_branch_taken(cpu); /* BRA $E68F */                                       \
  ANIM_LOOKUP(true);                                                          \
  ANIM_GATE(true, false)

// $84:E58F: the animation record by kind. Kind 1 takes Y with bit 15 set
// and the sprite set by bit 15 of Y (clear: the second set, $10), and its
// sprite word from the facing ($80:DD80); any other kind takes A.
uint32_t record_setup(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x04E58F, 3 + ANIM_W + 2 + ANIM_W + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, anim_page::active));
  rk_cmp_x(cpu, cpu->x, 0x0001);
  if (cpu->flag_x) RK_HAND_OVER(0x84E593);
  if (cpu->flag_z) {
    RK_BLOCK(0x04E596, 5 + 2 + 2);
    rk_stz_at(cpu, rk_ea_dp(cpu, anim_page::sprite_table_offset));
    rk_tya(cpu);
    if (!cpu->flag_n) {
      RK_BLOCK(0x04E59B, 3 + 5);
      rk_lda(cpu, 0x0010);
      rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::sprite_table_offset));
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x04E5A0, 8);
    RK_JSL_RET_WIDTHS(0xE5A0, kCallee_80DD80, 0, 0, 2 + 3);
    rk_tya(cpu);
    rk_ora_imm(cpu, 0x8000);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04E5A8, 5 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::record));
  RK_RTS(0xE5AA);
}

// $84:E5D1: the timed step. While the frame time runs: return. A stopped
// animation (bit 15 of `sequence` clear) returns A = 0 with Z set; a running
// one reads this step's and the next step's time bytes, stops after this
// step when the next one is 0, and shows the step.
uint32_t timed_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x04E5D1, 5 + 2 * ANIM_W + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, anim_page::frame_timer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04E5DC, 6);
    RK_RTS(0xE5DC);
  }
  RK_BLOCK(0x04E5D5, 3 + ANIM_W + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::sequence));
  if (!cpu->flag_n) {
    RK_BLOCK(0x04E5D9, 2 + ANIM_W);
    rk_lda(cpu, 0x0000);
    if (cpu->flag_m) RK_HAND_OVER(0x84E5DB);
    RK_BLOCK(0x04E5DC, 6);
    RK_RTS(0xE5DC);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x04E5DD, 3 + 5 + 8 + 3 + ANIM_W + 2 + 2 + 2 + ANIM_W);
  ANIM_SAVE_BANK_82();
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::step_offset));
  rk_lsr_a(cpu);
  rk_tay(cpu);
  rk_lda(cpu, 0x8000);
  if (cpu->flag_m) {
    // LDA #$00; BRA $E5EF; AND #$00; SBC $A9:05D0,X; then LDA's $00 byte.
    rk_branch_taken(cpu);
    RK_BLOCK(0x04E5EF, 2 + 5);
    rk_and_imm(cpu, 0x00);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_longx(cpu, 0xA905D0))));
    RK_HAND_OVER(0x84E5F5);
  }
  rk_tsb_at(cpu, rk_ea_dp(cpu, anim_page::sequence));
  rk_lda_at(cpu, rk_ea_dpindy(cpu, anim_page::sequence));
  rk_pha(cpu);
  rk_and_imm(cpu, 0xFF00);
  if (cpu->flag_z) {
    RK_BLOCK(0x04E5F4, 3 + 7);
    rk_lda(cpu, 0x8000);  // the next time byte is 0: this step is the last
    rk_trb_at(cpu, rk_ea_dp(cpu, anim_page::sequence));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x04E5F9, 5 + 3);
  rk_pla(cpu);
  rk_branch_taken(cpu);
  RK_BLOCK(0x04E651, 3 + 3);
  rk_and_imm(cpu, 0x00FF);
  rk_branch_taken(cpu);
  ANIM_LOOKUP(true);
  ANIM_GATE(true, false);
}

// $84:E5FC: start at step X with the record Y and the time list A (the
// stores of $84:E600 from its second on).
uint32_t start_at_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x04E5FC, 3 + ANIM_W + 3);
  rk_stx_at(cpu, rk_ea_dp(cpu, anim_page::step_offset));
  rk_branch_taken(cpu);
  RK_BLOCK(0x04E602, 2 * (3 + ANIM_W) + 3);
  rk_sty_at(cpu, rk_ea_dp(cpu, anim_page::record));
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::sequence));
  rk_branch_taken(cpu);
  ANIM_COMMON_START();
}

// $84:E600: start at step 0 with the record Y and the time list A.
uint32_t start_first(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x04E600, 3 * (3 + ANIM_W) + 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, anim_page::step_offset));
  rk_sty_at(cpu, rk_ea_dp(cpu, anim_page::record));
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::sequence));
  rk_branch_taken(cpu);
  ANIM_COMMON_START();
}

// The set-up's call at $84:E60E and the time list after the record's eight
// words (`sequence` := A + $10); with 8-bit registers the interpreter goes
// on at ADC's high byte $84:E614.
#define ANIM_START_BY_KIND()                                                     \
  RK_JSR_RET_WIDTHS(0xE60E, kCallee_84E58F, m, x, 2 + 2 + ANIM_W + 3 + ANIM_W + 3); \
  rk_clc(cpu);                                                                   \
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0010));                                 \
  if (cpu->flag_m) RK_HAND_OVER(0x84E614);                                       \
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::sequence));                            \
  rk_branch_taken(cpu);                                                          \
  ANIM_COMMON_START()

// $84:E608: start at step X from the record the set-up chooses by kind.
uint32_t start_step_by_kind(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x04E608, 3 + ANIM_W + 3);
  rk_stx_at(cpu, rk_ea_dp(cpu, anim_page::step_offset));
  rk_branch_taken(cpu);
  RK_BLOCK(0x04E60E, 6);
  ANIM_START_BY_KIND();
}

// $84:E60C: start at step 0 from the record the set-up chooses by kind.
uint32_t start_by_kind(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x04E60C, 3 + ANIM_W + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, anim_page::step_offset));
  ANIM_START_BY_KIND();
}

// $84:E641: the plain timed step: the next step of the time list when the
// frame time runs out, with no stop test.
uint32_t plain_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x04E641, 5 + 2 * ANIM_W + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, anim_page::frame_timer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04E6AB, 6);
    RK_RTS(0xE6AB);
  }
  ANIM_COMMON_START();
}

// $84:E65A: start a constant-time animation: A = the frame time (kept in
// `sequence`), Y = the record, step 0 shown at once.
uint32_t const_start(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x04E65A, 3 * (3 + ANIM_W) + 3 + 5 + 8 + 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, anim_page::step_offset));
  rk_sty_at(cpu, rk_ea_dp(cpu, anim_page::record));
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::sequence));
  ANIM_SAVE_BANK_82();
  rk_branch_taken(cpu);
  ANIM_LOOKUP(true);
  ANIM_GATE(true, false);
}

// The set-up's call at $84:E66E and the record's first time byte as the
// constant frame time, then the frame lookup.
#define ANIM_CONST_BY_KIND()                                                          \
  RK_JSR_RET_WIDTHS(0xE66E, kCallee_84E58F, m, x, 2 + 6 + 3 + 4 + 3 + 5 + 8 + 3);  \
  rk_tax(cpu);                                                                       \
  rk_lda_at(cpu, rk_ea_longx(cpu, kAnimFrames + 0x10));                              \
  rk_and_imm(cpu, 0x00FF);                                                           \
  rk_sta_at(cpu, rk_ea_dp(cpu, anim_page::sequence));                                \
  ANIM_SAVE_BANK_82();                                                               \
  rk_branch_taken(cpu);                                                              \
  ANIM_LOOKUP(true);                                                                 \
  ANIM_GATE(true, false)

// $84:E668: a constant-time start at step X from the record chosen by kind.
uint32_t const_step_by_kind(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x04E668, 3 + ANIM_W + 3);
  rk_stx_at(cpu, rk_ea_dp(cpu, anim_page::step_offset));
  rk_branch_taken(cpu);
  RK_BLOCK(0x04E66E, 6);
  ANIM_CONST_BY_KIND();
}

// $84:E66C: the same from step 0.
uint32_t const_first_by_kind(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x04E66C, 3 + ANIM_W + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, anim_page::step_offset));
  ANIM_CONST_BY_KIND();
}

// $84:E683: the constant-time step: when the frame time runs out, the next
// step with `sequence` as its frame time.
uint32_t const_step(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x04E683, 5 + 2 * ANIM_W + 2);
  rk_dec_at(cpu, rk_ea_dp(cpu, anim_page::frame_timer));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04E6AB, 6);
    RK_RTS(0xE6AB);
  }
  RK_BLOCK(0x04E687, 3 + 5 + 8 + 3 + ANIM_W);
  ANIM_SAVE_BANK_82();
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::sequence));
  ANIM_LOOKUP(false);
  ANIM_GATE(true, false);
}

// $84:E6AC: show the pose of the record the set-up chooses for the facing:
// the record's word for the facing is the frame itself; the timing fields
// stay.
uint32_t pose(CpuState *cpu, const char *name) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x04E6AC, 6);
  RK_JSR_RET_WIDTHS(0xE6AC, kCallee_84E58F, m, x, 3 + 5 + 8 + 3 + ANIM_W + 2 + 2 + 5 + ANIM_W + 2 + 3);
  ANIM_SAVE_BANK_82();
  rk_lda_at(cpu, rk_ea_dp(cpu, anim_page::direction));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dpindy(cpu, anim_page::record));
  rk_tax(cpu);
  rk_branch_taken(cpu);
  ANIM_GATE(true, false);
}

// $84:E6C6: record the frame X and queue its tiles, with the caller's data
// bank for the gate's words.
uint32_t queue_frame(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x04E6C6, 3);
  rk_phb(cpu);
  ANIM_GATE(true, false);  // the gate at $84:E6C7 is a branch target: its block opens here too
}

// $84:E6C2: queue the current frame's tiles again; nothing when there is
// no frame.
uint32_t requeue_frame(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x04E6C2, 3 + ANIM_W + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, anim_page::current_frame));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x04E6C1, 6);
    RK_RTS(0xE6C1);
  }
  RK_BLOCK(0x04E6C6, 3);
  rk_phb(cpu);
  ANIM_GATE(true, true);
}

}  // namespace

// $84:E58F: the animation record by the object's kind.
RECOMP_ROUTINE(bank_04_E58F_M0X0) { return record_setup(cpu, __func__); }
RECOMP_ROUTINE(bank_04_E58F_M1X1) { return record_setup(cpu, __func__); }
// $84:E5D1: the timed step with its stop at the end of the time list.
RECOMP_ROUTINE(bank_04_E5D1_M0X0) { return timed_step(cpu, __func__); }
RECOMP_ROUTINE(bank_04_E5D1_M1X1) { return timed_step(cpu, __func__); }
// $84:E5FC: start an animation at step X.
RECOMP_ROUTINE(bank_04_E5FC_M0X0) { return start_at_step(cpu, __func__); }
RECOMP_ROUTINE(bank_04_E5FC_M1X1) { return start_at_step(cpu, __func__); }
// $84:E600: start an animation at its first step.
RECOMP_ROUTINE(bank_04_E600_M0X0) { return start_first(cpu, __func__); }
RECOMP_ROUTINE(bank_04_E600_M1X1) { return start_first(cpu, __func__); }
// $84:E608: start at step X from the record chosen by kind.
RECOMP_ROUTINE(bank_04_E608_M0X0) { return start_step_by_kind(cpu, __func__); }
// $84:E60C: start at the first step from the record chosen by kind.
RECOMP_ROUTINE(bank_04_E60C_M0X0) { return start_by_kind(cpu, __func__); }
RECOMP_ROUTINE(bank_04_E60C_M1X1) { return start_by_kind(cpu, __func__); }
// $84:E641: the timed step without a stop.
RECOMP_ROUTINE(bank_04_E641_M0X0) { return plain_step(cpu, __func__); }
RECOMP_ROUTINE(bank_04_E641_M1X1) { return plain_step(cpu, __func__); }
// $84:E65A: start a constant-time animation.
RECOMP_ROUTINE(bank_04_E65A_M0X0) { return const_start(cpu, __func__); }
RECOMP_ROUTINE(bank_04_E65A_M1X1) { return const_start(cpu, __func__); }
// $84:E668: constant-time start at step X from the record chosen by kind.
RECOMP_ROUTINE(bank_04_E668_M0X0) { return const_step_by_kind(cpu, __func__); }
// $84:E66C: the same from the first step.
RECOMP_ROUTINE(bank_04_E66C_M0X0) { return const_first_by_kind(cpu, __func__); }
// $84:E683: the constant-time step.
RECOMP_ROUTINE(bank_04_E683_M0X0) { return const_step(cpu, __func__); }
RECOMP_ROUTINE(bank_04_E683_M1X1) { return const_step(cpu, __func__); }
// $84:E6AC: show the pose for the facing.
RECOMP_ROUTINE(bank_04_E6AC_M0X0) { return pose(cpu, __func__); }
RECOMP_ROUTINE(bank_04_E6AC_M1X1) { return pose(cpu, __func__); }
// $84:E6C2: queue the current frame again.
RECOMP_ROUTINE(bank_04_E6C2_M0X0) { return requeue_frame(cpu, __func__); }
RECOMP_ROUTINE(bank_04_E6C2_M1X1) { return requeue_frame(cpu, __func__); }
// $84:E6C6: queue the frame X.
RECOMP_ROUTINE(bank_04_E6C6_M0X0) { return queue_frame(cpu, __func__); }
RECOMP_ROUTINE(bank_04_E6C6_M1X1) { return queue_frame(cpu, __func__); }
