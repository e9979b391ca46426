// The state blocks' animation steps: one step of the first block ($83:AA96)
// or of the second ($83:ACCF), each with its event ($83:AC48, $83:AC8D), and
// the tile transfers that queue a slot's picture ($83:AE5A, $83:AE40).
#include "recomp/common/kit_extra.h"
#include "recomp/match_clock/match_clock_wram.h"
#include "recomp/prematch_flow/prematch_flow_wram.h"

namespace {

using namespace state_blocks;

// A slot's picture: LDA F; ASL A; TAX; LDA T,X; CMP #$FFFF (Z set: resting).
void slot_entry(CpuState *cpu, uint16_t frame, uint16_t table) {
  rk_lda_at(cpu, rk_ea_abs(cpu, frame));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, table));
  rk_cmp_m(cpu, cpu->a, 0xFFFF);
}

// CMP #n at the accumulator's width.
void cmp_imm(CpuState *cpu, uint16_t n) { rk_cmp_m(cpu, cpu->a, n); }

// A conditional branch taken to `label`.
#define GO_IF(cond, label)   \
  if (cond) {                \
    rk_branch_taken(cpu);    \
    goto label;              \
  }

// The picture and its transfer: the slot's block at `entry`, a resting
// entry to `rest`; LDY at `fall`, the JSR at `jsr`, the rules' block after it.
#define SLOT_SHOW(entry, fall, jsr, frame, table, offset, rest, transfer) \
  RK_BLOCK(entry, 5 + 2 + 2 + 5 + 3 + 2);                                 \
  slot_entry(cpu, frame, table);                                          \
  if (cpu->flag_z) {                                                      \
    rk_branch_taken(cpu);                                                 \
    goto rest;                                                            \
  }                                                                       \
  RK_BLOCK(fall, 3 + 6);                                                  \
  rk_ldy(cpu, offset);                                                    \
  RK_JSR_RET(jsr, transfer, 5 + 3 + 2)

// The same for a follower: $FFFE rests it too (CMP #$FFFE; BEQ at `fe`).
#define FOLLOWER_SHOW(entry, fe, fall, jsr, frame, table, offset, rest, transfer) \
  RK_BLOCK(entry, 5 + 2 + 2 + 5 + 3 + 2);                                        \
  slot_entry(cpu, frame, table);                                                 \
  if (cpu->flag_z) {                                                             \
    rk_branch_taken(cpu);                                                        \
    goto rest;                                                                   \
  }                                                                              \
  RK_BLOCK(fe, 3 + 2);                                                           \
  cmp_imm(cpu, 0xFFFE);                                                          \
  if (cpu->flag_z) {                                                             \
    rk_branch_taken(cpu);                                                        \
    goto rest;                                                                   \
  }                                                                              \
  RK_BLOCK(fall, 3 + 6);                                                         \
  rk_ldy(cpu, offset);                                                           \
  RK_JSR_RET(jsr, transfer, 5 + 3 + 2)

// One rule: CMP #n; BNE over; STZ restarted (the STZ at `fall`).
#define RESTART_IF(fall, n, restarted, over) \
  cmp_imm(cpu, n);                           \
  if (!cpu->flag_z) {                        \
    rk_branch_taken(cpu);                    \
    goto over;                               \
  }                                          \
  RK_BLOCK(fall, 5);                         \
  rk_stz_at(cpu, rk_ea_abs(cpu, restarted))

// A leader of the first block (slots 4 and 6, sites from `entry`): one frame
// on first; its $FFFE entry restarts the follower and shows nothing.
#define LEADER_SLOT(entry, frame, follower, offset, next, show)      \
  RK_BLOCK(entry, 5 + 2 + 2 + 5 + 3 + 2);                           \
  slot_entry(cpu, frame, kFirstFramesPairs);                        \
  GO_IF(cpu->flag_z, next);                                         \
  RK_BLOCK((entry) + 0x0D, 8 + 3 + 2);                              \
  rk_inc_at(cpu, rk_ea_abs(cpu, frame));                            \
  cmp_imm(cpu, 0xFFFE);                                             \
  GO_IF(!cpu->flag_z, show);                                        \
  RK_BLOCK((entry) + 0x15, 5 + 3);                                  \
  rk_stz_at(cpu, rk_ea_abs(cpu, follower));                         \
  rk_branch_taken(cpu); /* BRA to the follower */                   \
  goto next;                                                        \
  show:                                                             \
  RK_BLOCK((entry) + 0x1A, 3 + 6);                                  \
  rk_ldy(cpu, offset);                                              \
  RK_JSR(((entry) + 0x1D) & 0xFFFF, kCallee_83AE5A)

// A plain slot with one restart rule, then its frame one on (the increment's
// block `inc` at `inc_site`).
#define RULE_SLOT(entry, fall, jsr, frame, table, offset, next, transfer, stz, n, restarted, inc_site, inc) \
  SLOT_SHOW(entry, fall, jsr, frame, table, offset, next, transfer);                                      \
  rk_lda_at(cpu, rk_ea_abs(cpu, frame));                                                                  \
  RESTART_IF(stz, n, restarted, inc);                                                                     \
  inc:                                                                                                    \
  RK_BLOCK(inc_site, 8);                                                                                  \
  rk_inc_at(cpu, rk_ea_abs(cpu, frame))

// The last two slots by the cycle position: at 2 both step (from `first`),
// at 1 the first only when it does not rest on `rest`, else neither.
#define LAST_SLOTS_GATE(site, pos, frame, rest, first, second, done) \
  RK_BLOCK(site, 5 + 3 + 2);                                         \
  rk_lda_at(cpu, rk_ea_abs(cpu, pos));                               \
  cmp_imm(cpu, 0x0002);                                              \
  GO_IF(cpu->flag_z, first);                                         \
  RK_BLOCK((site) + 0x08, 3 + 2);                                    \
  cmp_imm(cpu, 0x0001);                                              \
  GO_IF(!cpu->flag_z, done);                                         \
  RK_BLOCK((site) + 0x0D, 5 + 3 + 2);                                \
  rk_lda_at(cpu, rk_ea_abs(cpu, frame));                             \
  cmp_imm(cpu, rest);                                                \
  GO_IF(cpu->flag_z, second)

// The last slot's rule, skipped at cycle position 1 while its partner rests
// (the partner's test at `site`).
#define PARTNER_RESTING_SKIPS(site, pos, partner, rest, rule, inc) \
  rk_lda_at(cpu, rk_ea_abs(cpu, pos));                             \
  cmp_imm(cpu, 0x0001);                                            \
  GO_IF(!cpu->flag_z, rule);                                       \
  RK_BLOCK(site, 5 + 3 + 2);                                       \
  rk_lda_at(cpu, rk_ea_abs(cpu, partner));                         \
  cmp_imm(cpu, rest);                                              \
  GO_IF(cpu->flag_z, inc)

// A step's start: the step delay reloaded; when the event timer is negative
// a new delay and the event.
#define STEP_START(entry, delay, reload, timer, pick, event, slot0) \
  RK_ENTER_AS(name, entry, 3 + 5 + 5 + 2);                          \
  rk_lda(cpu, reload);                                              \
  if (cpu->flag_m) RK_HAND_OVER(0x800000 | ((entry) + 2));            \
  rk_sta_at(cpu, rk_ea_abs(cpu, delay));                            \
  rk_lda_at(cpu, rk_ea_abs(cpu, timer));                            \
  if (!cpu->flag_n) {                                               \
    rk_branch_taken(cpu);                                           \
    goto slot0;                                                     \
  }                                                                 \
  RK_BLOCK((entry) + 11, 6);                                        \
  RK_JSR_RET(pick, kCallee_83A9EB, 5 + 6);                          \
  rk_sta_at(cpu, rk_ea_abs(cpu, timer));                            \
  RK_JSR((pick) + 6, event)  // the slots' block follows

// $83:AA96 body. With 8-bit registers LDA #$01 reads short and the
// interpreter goes on at $83:AA98.
uint32_t first_step(CpuState *cpu, const char *name) {
  STEP_START(0x03AA96, kFirstStepDelay, 0x0001, kFirstEventTimer, 0xAAA1, kCallee_83AC48, slot0);
slot0:
  SLOT_SHOW(0x03AAAA, 0x03AAB7, 0xAABA, kFirstSlot0, kFirstFrames, 0x0000, slot1, kCallee_83AE5A);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFirstSlot0));
  RESTART_IF(0x03AAC5, 0x0004, kFirstSlot1, s0_six);
s0_six:
  RK_BLOCK(0x03AAC8, 3 + 2);
  RESTART_IF(0x03AACD, 0x0006, kFirstSlot2, s0_inc);
s0_inc:
  RK_BLOCK(0x03AAD0, 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kFirstSlot0));
slot1:
  SLOT_SHOW(0x03AAD3, 0x03AAE0, 0xAAE3, kFirstSlot1, kFirstFrames, 0x0002, slot2, kCallee_83AE5A);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFirstSlot1));
  RESTART_IF(0x03AAEE, 0x0003, kFirstSlot0, s1_six);
s1_six:
  RK_BLOCK(0x03AAF1, 3 + 2);
  RESTART_IF(0x03AAF6, 0x0006, kFirstSlot3, s1_inc);
s1_inc:
  RK_BLOCK(0x03AAF9, 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kFirstSlot1));
slot2:
  SLOT_SHOW(0x03AAFC, 0x03AB09, 0xAB0C, kFirstSlot2, kFirstFramesMid, 0x0004, slot3, kCallee_83AE5A);
  rk_inc_at(cpu, rk_ea_abs(cpu, kFirstSlot2));
slot3:
  SLOT_SHOW(0x03AB12, 0x03AB1F, 0xAB22, kFirstSlot3, kFirstFramesMid, 0x0006, slot4, kCallee_83AE5A);
  rk_inc_at(cpu, rk_ea_abs(cpu, kFirstSlot3));
slot4:  // the leader of slot 5
  LEADER_SLOT(0x03AB28, kFirstSlot4, kFirstSlot5, 0x0008, slot5, s4_show);
slot5:
  FOLLOWER_SHOW(0x03AB48, 0x03AB55, 0x03AB5A, 0xAB5D, kFirstSlot5, kFirstFramesPairs, 0x000A, slot6,
                kCallee_83AE5A);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFirstSlot5));
  RESTART_IF(0x03AB68, 0x0005, kFirstSlot4, s5_inc);
s5_inc:
  RK_BLOCK(0x03AB6B, 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kFirstSlot5));
slot6:  // the leader of slot 7
  LEADER_SLOT(0x03AB6E, kFirstSlot6, kFirstSlot7, 0x000C, slot7, s6_show);
slot7:
  FOLLOWER_SHOW(0x03AB8E, 0x03AB9B, 0x03ABA0, 0xABA3, kFirstSlot7, kFirstFramesPairs, 0x000E, gate,
                kCallee_83AE5A);
  // Slot 7's rule: its own frame 5 restarts slot 6, but at cycle position 0
  // slot 6's frame decides (7: no restart, 5: restart).
  rk_lda_at(cpu, rk_ea_abs(cpu, kFirstCyclePos));
  GO_IF(cpu->flag_z, s7_look);
  RK_BLOCK(0x03ABAB, 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFirstSlot7));
  rk_branch_taken(cpu);  // BRA $ABB8
  goto s7_five;
s7_look:
  RK_BLOCK(0x03ABB0, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFirstSlot6));
  cmp_imm(cpu, 0x0007);
  GO_IF(cpu->flag_z, s7_inc);
s7_five:
  RK_BLOCK(0x03ABB8, 3 + 2);
  RESTART_IF(0x03ABBD, 0x0005, kFirstSlot6, s7_inc);
s7_inc:
  RK_BLOCK(0x03ABC0, 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kFirstSlot7));
gate:  // slots 8 and 9 by the cycle position
  LAST_SLOTS_GATE(0x03ABC3, kFirstCyclePos, kFirstSlot8, 0x0007, slot8, slot9, done);
slot8:
  RULE_SLOT(0x03ABD8, 0x03ABE5, 0xABE8, kFirstSlot8, kFirstFrames, 0x0010, slot9, kCallee_83AE5A, 0x03ABF3, 0x0004,
            kFirstSlot9, 0x03ABF6, s8_inc);
slot9:
  SLOT_SHOW(0x03ABF9, 0x03AC06, 0xAC09, kFirstSlot9, kFirstFrames, 0x0012, done, kCallee_83AE5A);
  PARTNER_RESTING_SKIPS(0x03AC14, kFirstCyclePos, kFirstSlot8, 0x0007, s9_rule, s9_inc);
s9_rule:
  RK_BLOCK(0x03AC1C, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kFirstSlot9));
  RESTART_IF(0x03AC24, 0x0003, kFirstSlot8, s9_inc);
s9_inc:
  RK_BLOCK(0x03AC27, 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kFirstSlot9));
done:
  RK_BLOCK(0x03AC2A, 6);
  RK_RTL(0xAC2A);
}

// $83:ACCF body: the second block's twin. With 8-bit registers LDA #$0A
// reads short and the interpreter goes on at $83:ACD1.
uint32_t second_step(CpuState *cpu, const char *name) {
  STEP_START(0x03ACCF, kSecondStepDelay, 0x000A, kSecondEventTimer, 0xACDA, kCallee_83AC8D, slot0);
slot0:
  SLOT_SHOW(0x03ACE3, 0x03ACF0, 0xACF3, kSecondSlot0, kSecondFramesEven, 0x0000, slot1, kCallee_83AE40);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSecondSlot0));
  RESTART_IF(0x03ACFE, 0x0008, kSecondSlot1, s0_inc);
  rk_stz_at(cpu, rk_ea_abs(cpu, kSecondSlot2));
s0_inc:
  RK_BLOCK(0x03AD04, 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSecondSlot0));
slot1:
  RULE_SLOT(0x03AD07, 0x03AD14, 0xAD17, kSecondSlot1, kSecondFramesOdd, 0x0002, slot2, kCallee_83AE40, 0x03AD22,
            0x0007, kSecondSlot0, 0x03AD25, s1_inc);
slot2:
  RULE_SLOT(0x03AD28, 0x03AD35, 0xAD38, kSecondSlot2, kSecondFramesEven, 0x0004, slot3, kCallee_83AE40, 0x03AD43,
            0x0008, kSecondSlot3, 0x03AD46, s2_inc);
slot3:
  RULE_SLOT(0x03AD49, 0x03AD56, 0xAD59, kSecondSlot3, kSecondFramesOdd, 0x0006, slot4, kCallee_83AE40, 0x03AD64,
            0x0007, kSecondSlot2, 0x03AD67, s3_inc);
slot4:
  RULE_SLOT(0x03AD6A, 0x03AD77, 0xAD7A, kSecondSlot4, kSecondFramesEven, 0x0008, slot5, kCallee_83AE40, 0x03AD85,
            0x0008, kSecondSlot5, 0x03AD88, s4_inc);
slot5:
  SLOT_SHOW(0x03AD8B, 0x03AD98, 0xAD9B, kSecondSlot5, kSecondFramesOdd, 0x000A, gate, kCallee_83AE40);
  // Slot 5's rule pushes slot 4 one frame on (its own frame 7; at cycle
  // position 0 slot 4's frame decides: 9 nothing, 7 on).
  rk_lda_at(cpu, rk_ea_abs(cpu, kSecondCyclePos));
  GO_IF(cpu->flag_z, s5_look);
  RK_BLOCK(0x03ADA3, 5 + 3);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSecondSlot5));
  rk_branch_taken(cpu);  // BRA $ADB0
  goto s5_seven;
s5_look:
  RK_BLOCK(0x03ADA8, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSecondSlot4));
  cmp_imm(cpu, 0x0009);
  GO_IF(cpu->flag_z, s5_inc);
s5_seven:
  RK_BLOCK(0x03ADB0, 3 + 2);
  cmp_imm(cpu, 0x0007);
  GO_IF(!cpu->flag_z, s5_inc);
  RK_BLOCK(0x03ADB5, 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSecondSlot4));
s5_inc:
  RK_BLOCK(0x03ADB8, 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSecondSlot5));
gate:  // slots 6 and 7 by the cycle position
  LAST_SLOTS_GATE(0x03ADBB, kSecondCyclePos, kSecondSlot6, 0x0009, slot6, slot7, done);
slot6:
  RULE_SLOT(0x03ADD0, 0x03ADDD, 0xADE0, kSecondSlot6, kSecondFramesEven, 0x000C, slot7, kCallee_83AE40, 0x03ADEB,
            0x0008, kSecondSlot7, 0x03ADEE, s6_inc);
slot7:
  SLOT_SHOW(0x03ADF1, 0x03ADFE, 0xAE01, kSecondSlot7, kSecondFramesOdd, 0x000E, done, kCallee_83AE40);
  PARTNER_RESTING_SKIPS(0x03AE0C, kSecondCyclePos, kSecondSlot6, 0x0009, s7_rule, s7_inc);
s7_rule:
  RK_BLOCK(0x03AE14, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSecondSlot7));
  RESTART_IF(0x03AE1C, 0x0007, kSecondSlot6, s7_inc);
s7_inc:
  RK_BLOCK(0x03AE1F, 8);
  rk_inc_at(cpu, rk_ea_abs(cpu, kSecondSlot7));
done:
  RK_BLOCK(0x03AE22, 6);
  RK_RTL(0xAE22);
}

// The event: the cycle position one place on, turning at 0 and at 2; a
// rise to 1 or to 2 restarts a slot. Sites from `entry` on.
#define CYCLE_EVENT(entry, pos, dir, restart1, restart2)  \
  RK_ENTER(entry, 5 + 2);                                  \
  rk_lda_at(cpu, rk_ea_abs(cpu, dir));                     \
  if (cpu->flag_z) {                                       \
    rk_branch_taken(cpu);                                  \
    goto rising;                                           \
  }                                                        \
  RK_BLOCK((entry) + 0x05, 5 + 2);                         \
  rk_lda_at(cpu, rk_ea_abs(cpu, pos));                     \
  if (!cpu->flag_z) {                                      \
    rk_branch_taken(cpu);                                  \
    goto down;                                             \
  }                                                        \
  RK_BLOCK((entry) + 0x0A, 5 + 2 + 3);                     \
  rk_stz_at(cpu, rk_ea_abs(cpu, dir));                     \
  rk_inc_a(cpu);                                           \
  rk_branch_taken(cpu);                                    \
  goto store;                                              \
  down:                                                    \
  RK_BLOCK((entry) + 0x10, 2 + 3);                         \
  rk_dec_a(cpu);                                           \
  rk_branch_taken(cpu);                                    \
  goto store;                                              \
  rising:                                                  \
  RK_BLOCK((entry) + 0x13, 5 + 3 + 2);                     \
  rk_lda_at(cpu, rk_ea_abs(cpu, pos));                     \
  cmp_imm(cpu, 0x0002);                                    \
  if (!cpu->flag_c) {                                      \
    rk_branch_taken(cpu);                                  \
    goto up;                                               \
  }                                                        \
  RK_BLOCK((entry) + 0x1B, 8 + 2 + 3);                     \
  rk_inc_at(cpu, rk_ea_abs(cpu, dir));                     \
  rk_dec_a(cpu);                                           \
  rk_branch_taken(cpu);                                    \
  goto store;                                              \
  up:                                                      \
  RK_BLOCK((entry) + 0x21, 2);                             \
  rk_inc_a(cpu);                                           \
  store:                                                   \
  RK_BLOCK((entry) + 0x22, 5 + 5 + 2);                     \
  rk_sta_at(cpu, rk_ea_abs(cpu, pos));                     \
  rk_ldx_at(cpu, rk_ea_abs(cpu, dir));                     \
  if (!cpu->flag_z) {                                      \
    rk_branch_taken(cpu);                                  \
    goto done;                                             \
  }                                                        \
  RK_BLOCK((entry) + 0x2A, 3 + 2);                         \
  cmp_imm(cpu, 0x0001);                                    \
  if (!cpu->flag_z) {                                      \
    rk_branch_taken(cpu);                                  \
    goto two;                                              \
  }                                                        \
  RK_BLOCK((entry) + 0x2F, 5);                             \
  rk_stz_at(cpu, rk_ea_abs(cpu, restart1));                \
  two:                                                     \
  RK_BLOCK((entry) + 0x32, 3 + 2);                         \
  cmp_imm(cpu, 0x0002);                                    \
  if (!cpu->flag_z) {                                      \
    rk_branch_taken(cpu);                                  \
    goto done;                                             \
  }                                                        \
  RK_BLOCK((entry) + 0x37, 5);                             \
  rk_stz_at(cpu, rk_ea_abs(cpu, restart2));                \
  done:                                                    \
  RK_BLOCK((entry) + 0x3A, 6);                             \
  RK_RTS(((entry) + 0x3A) & 0xFFFF)

// The tile transfer: A = the picture in bank $9A, Y = the slot offset; the
// tile layout select picks the table of VRAM positions.
#define TILE_TRANSFER(entry, table, alt)              \
  RK_ENTER(entry, 5 + 4 + 2);                         \
  rk_ldx_at(cpu, rk_ea_abs(cpu, kBandResetHold));     \
  rk_pha(cpu);                                        \
  if (!cpu->flag_z) {                                 \
    rk_branch_taken(cpu);                             \
    goto alt_table;                                   \
  }                                                   \
  RK_BLOCK((entry) + 0x06, 5 + 3);                    \
  rk_lda_at(cpu, rk_ea_absy(cpu, table));             \
  rk_branch_taken(cpu);                               \
  goto queue;                                         \
  alt_table:                                          \
  RK_BLOCK((entry) + 0x0B, 5);                        \
  rk_lda_at(cpu, rk_ea_absy(cpu, alt));               \
  queue:                                              \
  RK_BLOCK((entry) + 0x0E, 2 + 5 + 3 + 8);            \
  rk_tay(cpu);                                        \
  rk_pla(cpu);                                        \
  rk_ldx(cpu, 0x0010);                                \
  RK_JSL_RET(((entry) + 0x13) & 0xFFFF, kCallee_808E37, 6); \
  RK_RTS(((entry) + 0x17) & 0xFFFF)

}  // namespace

// $83:AA96: one step of the first block (10 slots; slots 8 and 9 by the cycle position).
RECOMP_ROUTINE(CODE_83AA96_M0X0) { return first_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_83AA96_M1X1) { return first_step(cpu, __func__); }

// $83:ACCF: one step of the second block (8 slots; slots 6 and 7 by the cycle position).
RECOMP_ROUTINE(CODE_83ACCF_M0X0) { return second_step(cpu, __func__); }
RECOMP_ROUTINE(CODE_83ACCF_M1X1) { return second_step(cpu, __func__); }

// $83:AC48: the first block's event (cycle position $15CE, direction $15DA).
RECOMP_ROUTINE(bank_03_AC48_M0X0) { CYCLE_EVENT(0x03AC48, kFirstCyclePos, kFirstCycleDir, kFirstSlot6, kFirstSlot8); }

// $83:AC8D: the second block's event (cycle position $15EE, direction $15FA).
RECOMP_ROUTINE(bank_03_AC8D_M0X0) {
  CYCLE_EVENT(0x03AC8D, kSecondCyclePos, kSecondCycleDir, kSecondSlot4, kSecondSlot6);
}

// $83:AE40: the second block's tile transfer.
RECOMP_ROUTINE(bank_03_AE40_M0X0) { TILE_TRANSFER(0x03AE40, kSecondVram, kSecondVramAlt); }

// $83:AE5A: the first block's tile transfer.
RECOMP_ROUTINE(bank_03_AE5A_M0X0) { TILE_TRANSFER(0x03AE5A, kFirstVram, kFirstVramAlt); }
