// The after-match status update: every player of both squads gets his
// status byte rewritten by the rule of $0B:9FF8 (marks cleared, the last
// match's count added to the running count, a total of 3 marking him).
#include "recomp/common/kit_extra.h"
#include "recomp/team_presentation/team_presentation_wram.h"
#include "runtime/core/kit.h"

namespace {

// One squad's status byte at `record` + X: load the word, run the rule,
// store its low byte back with an 8-bit accumulator (`jsr`: the JSR's
// address).
#define STATUS_BYTE(jsr, record)                                       \
  do {                                                                 \
    rk_lda_at(cpu, rk_ea_longx(cpu, (record)));                        \
    RK_JSR_RET((jsr), kCallee_8B9FF8, 2 + 3 + 5 + 3);                  \
    rk_sep(cpu, 0x20);                                                 \
    rk_sta_at(cpu, rk_ea_longx(cpu, (record)));                        \
    rk_rep(cpu, 0x20);                                                 \
  } while (0)

// $0B:9FC3 body (16-bit): the player index in direct-page $18 and in A from
// one compare to the next multiply; X := 10 x i through the multiplier.
uint32_t status_update(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9FC3, 3 + 4);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0x8B9FC5);  // 8-bit: LDA #$00 ends there
  rk_sta_at(cpu, rk_ea_dp(cpu, kStatusDpPlayer));
  for (;;) {
    RK_BLOCK(0x0B9FC8, 3 + 8);
    rk_ldy(cpu, kSquadRecordSize);
    RK_JSL_RET(0x9FCB, kCallee_808AD8, 2 + 5 + 6);
    rk_tax(cpu);
    STATUS_BYTE(0x9FD4, kSquadFlags1);
    STATUS_BYTE(0x9FE3, kSquadFlags2);
    rk_inc_at(cpu, rk_ea_dp(cpu, kStatusDpPlayer));
    rk_lda_at(cpu, rk_ea_dp(cpu, kStatusDpPlayer));
    rk_cmp_m(cpu, cpu->a, 0x0014);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0B9FF7, 6);
  RK_RTL(0x9FF7);
}

// $0B:9FF8 body: A = the word at a status byte; returns the new byte.
uint32_t status_rule(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0B9FF8, 3 + 3 + 2);
  rk_and_imm(cpu, 0x00FF);
  rk_bit_imm(cpu, 0x0008);
  if (!cpu->flag_z) {  // marked in bit 3
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BA028, 3 + 6);
    rk_lda(cpu, 0x0000);
    RK_BLOCK(0x0BA02B, 6);  // the shared RTS is a branch target
    RK_RTS(0xA02B);
  }
  RK_BLOCK(0x0BA000, 3 + 2);
  rk_bit_imm(cpu, 0x0080);
  if (!cpu->flag_z) {  // marked in bit 7
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BA024, 3 + 6);
    rk_lda(cpu, 0x0000);
    RK_RTS(0xA027);
  }
  RK_BLOCK(0x0BA005, 3 + 2);
  rk_bit_imm(cpu, 0x0030);
  if (cpu->flag_z) {  // no count from the last match
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BA02B, 6);
    RK_RTS(0xA02B);
  }
  RK_BLOCK(0x0BA00A, 4 + 3 + 4 + 5 + 3 + 2 * 4 + 2 + 4 + 3 + 2);
  rk_pha(cpu);
  rk_and_imm(cpu, 0x0003);
  rk_sta_at(cpu, rk_ea_dp(cpu, kStatusDpScratch));
  rk_pla(cpu);
  rk_and_imm(cpu, 0x0030);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kStatusDpScratch));
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0BA02B, 6);
    RK_RTS(0xA02B);
  }
  RK_BLOCK(0x0BA020, 3 + 6);
  rk_ora_imm(cpu, 0x000B);
  RK_RTS(0xA023);
}

}  // namespace

// $0B:9FC3: rewrite the status bytes of both squads after a campaign match.
RECOMP_ROUTINE(CODE_8B9FC3_M0X0) { return status_update(cpu, __func__); }
RECOMP_ROUTINE(CODE_8B9FC3_M1X1) { return status_update(cpu, __func__); }
// $0B:9FF8: one player's new status byte.
RECOMP_ROUTINE(bank_0B_9FF8_M0X0) { return status_rule(cpu, __func__); }
