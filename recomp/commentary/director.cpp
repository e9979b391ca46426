// The commentary queue and its director: the push of an event word and the
// submission (the word, then $00AB), the director that each frame counts
// its wait down or takes the oldest word and starts its voice line, the
// drop of the oldest word, the director reset and the queue emptying, and
// the three checks the requests make before they comment.
#include "recomp/commentary/commentary.h"
#include "recomp/commentary/commentary_wram_c.h"
#include "recomp/commentary/queue_reset.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

namespace {

// $86:D485-$86:D4A8, the push without its store of $14EA (the submission
// jumps here for $00AB): nothing while the option word or the mute is
// set (Y keeps that word); else A into the slot of $17A2 (the last slot
// when the queue is full), $17A2 + 2, $17A8 := $0200; RTS.
#define PUSH_GATED_RTS()                                              \
  do {                                                                \
    RK_BLOCK(0x06D485, 5 + 2);                                        \
    rk_ldy_at(cpu, rk_ea_abs(cpu, kMatchCommentary));                 \
    if (!cpu->flag_z) {                                               \
      rk_branch_taken(cpu);                                           \
      goto push_ret;                                                  \
    }                                                                 \
    RK_BLOCK(0x06D48A, 5 + 2);                                        \
    rk_ldy_at(cpu, rk_ea_abs(cpu, kCommentaryMute));                  \
    if (!cpu->flag_z) {                                               \
      rk_branch_taken(cpu);                                           \
      goto push_ret;                                                  \
    }                                                                 \
    RK_BLOCK(0x06D48F, 5 + 3 + 2);                                    \
    rk_ldy_at(cpu, rk_ea_abs(cpu, kCommentaryWriteOffset));           \
    if (cpu->flag_x) {                                                \
      rk_cmp_x(cpu, cpu->y, (uint8_t)kQueueFullOffset);               \
      RK_HAND_OVER(0x86D494);                                         \
    }                                                                 \
    rk_cmp_x(cpu, cpu->y, kQueueFullOffset);                          \
    if (cpu->flag_c) {                                                \
      RK_BLOCK(0x06D497, 3);                                          \
      rk_ldy(cpu, kQueueFullOffset - 2);                              \
    } else {                                                          \
      rk_branch_taken(cpu);                                           \
    }                                                                 \
    RK_BLOCK(0x06D49A, 6 + 2 + 2 + 5 + 3 + 5);                        \
    rk_sta_at(cpu, rk_ea_absy(cpu, kCommentaryQueueHead));            \
    rk_iny(cpu);                                                      \
    rk_iny(cpu);                                                      \
    rk_sty_at(cpu, rk_ea_abs(cpu, kCommentaryWriteOffset));           \
    rk_lda(cpu, kQueueIdleFrames);                                    \
    rk_sta_at(cpu, rk_ea_abs(cpu, kCommentaryIdleTimer));             \
  push_ret:                                                           \
    RK_BLOCK(0x06D4A8, 6);                                            \
    RK_RTS(0xD4A8);                                                   \
  } while (0)

// $86:D482 body: A = the event word. With 8-bit registers the gates and
// CPY #$30, then $86:D494.
uint32_t push(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D482, 5);
  rk_sta_at(cpu, rk_ea_abs(cpu, kLastPushedWord));
  PUSH_GATED_RTS();
}

// $86:D4A9 body: the event word through the push, then $00AB through its
// second entry, whose RTS returns to the submission's caller. With an
// 8-bit accumulator LDA #$AB ends at $86:D4AE.
uint32_t submit(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D4A9, 6);
  RK_JSR_RET(0xD4A9, kCallee_86D482, 3 + 3);
  rk_lda(cpu, kEventTrailer);
  if (cpu->flag_m) RK_HAND_OVER(0x86D4AE);
  rk_branch_taken(cpu);  // BRA $D485
  PUSH_GATED_RTS();
}

// $86:D4B9 body, at the widths live at each instruction. With 8-bit
// registers the count-down path ends at CMP #$FF ($86:D4EB); the take
// path reads AND #$03FF and its BEQ as AND #$FF, ORA $F0,S and ASL $5A, so
// the voice line is asked for unconditionally and PLY pulls the caller's
// data bank pushed by PHB; AND #$FF then ends at $86:D4DD.
uint32_t director(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D4B9, 3 + 5 + 4 + 4 + 5 + 2 + 2);
  rk_phb(cpu);
  rk_push16(cpu, kDirectorBanks);  // PEA $8181; PLB; PLB: DB = $81
  rk_plb(cpu);
  rk_plb(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCommentaryWait));
  rk_dec_a(cpu);
  if (!cpu->flag_n) {
    // The wait runs: store it, and clear one of $00FF or more.
    rk_branch_taken(cpu);
    RK_BLOCK(0x06D4E6, 5 + 3 + 2);
    rk_sta_at(cpu, rk_ea_abs(cpu, kCommentaryWait));
    if (cpu->flag_m) {
      rk_cmp_m(cpu, cpu->a, 0xFF);
      RK_HAND_OVER(0x86D4EB);
    }
    rk_cmp_m(cpu, cpu->a, 0x00FF);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      goto done;
    }
    RK_BLOCK(0x06D4EE, 5 + 3);
    rk_stz_at(cpu, rk_ea_abs(cpu, kCommentaryWait));
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x06D4C5, 5 + 2);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kCommentaryQueueHead));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x06D4CA, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_absy(cpu, kVoiceLineRecords));
  if (cpu->flag_m) {
    rk_and_imm(cpu, 0xFF);
    rk_ora_at(cpu, rk_ea_sr(cpu, 0xF0));
    rk_asl_at(cpu, rk_ea_dp(cpu, 0x5A));
    RK_JSL(0xD4D3, kCallee_80BFAE);
    RK_BLOCK(0x06D4D7, 4);
    rk_ply(cpu);
  } else {
    rk_and_imm(cpu, kVoiceLineField);
    if (!cpu->flag_z) {
      RK_BLOCK(0x06D4D2, 4 + 8);
      rk_phy(cpu);
      RK_JSL_RET(0xD4D3, kCallee_80BFAE, 5);
      rk_ply(cpu);
    } else {
      rk_branch_taken(cpu);
    }
  }
  RK_BLOCK(0x06D4D8, 5 + 3 + 5 + 6);
  rk_lda_at(cpu, rk_ea_absy(cpu, kVoiceLineWaits));
  if (cpu->flag_m) {
    rk_and_imm(cpu, 0xFF);
    RK_HAND_OVER(0x86D4DD);
  }
  rk_and_imm(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_abs(cpu, kCommentaryWait));
  RK_JSR(0xD4E1, kCallee_86DB56);
done:
  RK_BLOCK(0x06D4E4, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0xD4E5);
}

// $86:DB56 body: slots 1-23 one down, the last slot cleared, $17A2 down by
// 2 unless it is 0; X = the new $17A2, Y = $2E. With an 8-bit index
// LDX #$02 ends at $86:DB58.
uint32_t drop_oldest(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06DB56, 3 + 3);
  if (cpu->flag_x) {
    rk_ldx(cpu, 0x02);
    RK_HAND_OVER(0x86DB58);
  }
  rk_ldx(cpu, 0x0002);
  rk_ldy(cpu, 0x0000);
  for (;;) {
    RK_BLOCK(0x06DB5C, 6 + 6 + 2 + 2 + 2 + 2 + 3 + 3);
    rk_lda_at(cpu, rk_ea_absx(cpu, kCommentaryQueueHead));
    rk_sta_at(cpu, rk_ea_absy(cpu, kCommentaryQueueHead));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_iny(cpu);
    rk_iny(cpu);
    rk_cmp_x(cpu, cpu->x, kQueueFullOffset);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06DB6B, 5 + 5 + 2);
  rk_stz_at(cpu, rk_ea_abs(cpu, kQueueLastSlot));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kCommentaryWriteOffset));
  if (!cpu->flag_z) {
    RK_BLOCK(0x06DB73, 2 + 2 + 5);
    rk_dex(cpu);
    rk_dex(cpu);
    rk_stx_at(cpu, rk_ea_abs(cpu, kCommentaryWriteOffset));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06DB78, 6);
  RK_RTS(0xDB78);
}

// $86:D464 body: $17A6 := 0, $17A8 := $0200, on into the emptying. With an
// 8-bit accumulator STZ stores a byte and LDA #$00 ends at $86:D469.
uint32_t director_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D464, 5 + 3 + 5);
  if (cpu->flag_m) {
    rk_stz_at(cpu, rk_ea_abs(cpu, kCommentaryWait));
    rk_lda(cpu, 0x00);
    RK_HAND_OVER(0x86D469);
  }
  COMMENTARY_DIRECTOR_RESET_STEPS();
  COMMENTARY_QUEUE_EMPTY_RTL();
}

// $86:D46D body: $17A2 := 0 and the 24 slots cleared. With an 8-bit index
// LDX #$00 ends at $86:D472.
uint32_t queue_empty(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D46D, 5 + 3);
  if (cpu->flag_x) {
    rk_stz_at(cpu, rk_ea_abs(cpu, kCommentaryWriteOffset));
    rk_ldx(cpu, 0x00);
    RK_HAND_OVER(0x86D472);
  }
  COMMENTARY_QUEUE_EMPTY_STEPS_RTL();
}

// $86:D709 body: A = 1 with two or more words queued, else the play word
// $00BC. With an 8-bit accumulator CMP #$03 ends at $86:D70E.
uint32_t queue_busy(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D709, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCommentaryWriteOffset));
  if (cpu->flag_m) {
    rk_cmp_m(cpu, cpu->a, 0x03);
    RK_HAND_OVER(0x86D70E);
  }
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (cpu->flag_c) {
    RK_BLOCK(0x06D711, 3 + 6);
    rk_lda(cpu, 0x0001);
    RK_RTS(0xD714);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x06D715, 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kRestartKind));
  RK_RTS(0xD718);
}

// $86:D719 body (bytes): the write offset OR the play word.
uint32_t queue_idle(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D719, 4 + 4 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCommentaryWriteOffset));
  rk_ora_at(cpu, rk_ea_abs(cpu, kRestartKind));
  RK_RTS(0xD71F);
}

// $86:D74D body (bytes): the write offset, else the play word, else the
// match-over word, whichever is first non-zero.
uint32_t queue_quiet(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x06D74D, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCommentaryWriteOffset));
  if (cpu->flag_z) {
    RK_BLOCK(0x06D752, 4 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kRestartKind));
    if (cpu->flag_z) {
      RK_BLOCK(0x06D757, 4);
      rk_lda_at(cpu, rk_ea_abs(cpu, kGoalEventCount));
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x06D75A, 6);
  RK_RTS(0xD75A);
}

}  // namespace

// $86:D482: push an event word onto the commentary queue.
RECOMP_ROUTINE(bank_06_D482_M0X0) { return push(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D482_M1X1) { return push(cpu, __func__); }

// $86:D4A9: submit an event word, followed by $00AB.
RECOMP_ROUTINE(bank_06_D4A9_M0X0) { return submit(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D4A9_M1X1) { return submit(cpu, __func__); }

// $86:D4B9: the commentary director, once per frame.
RECOMP_ROUTINE(CODE_86D4B9_M0X0) { return director(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D4B9_M0X1) { return director(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D4B9_M1X1) { return director(cpu, __func__); }

// $86:DB56: drop the oldest queued word.
RECOMP_ROUTINE(bank_06_DB56_M0X0) { return drop_oldest(cpu, __func__); }
RECOMP_ROUTINE(bank_06_DB56_M0X1) { return drop_oldest(cpu, __func__); }

// $86:D464: the director reset.
RECOMP_ROUTINE(CODE_86D464_M0X0) { return director_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D464_M1X1) { return director_reset(cpu, __func__); }

// $86:D46D: empty the commentary queue.
RECOMP_ROUTINE(CODE_86D46D_M0X0) { return queue_empty(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D46D_M0X1) { return queue_empty(cpu, __func__); }
RECOMP_ROUTINE(CODE_86D46D_M1X1) { return queue_empty(cpu, __func__); }

// $86:D709, $86:D719, $86:D74D: may a request comment now (A zero: yes)?
RECOMP_ROUTINE(bank_06_D709_M0X0) { return queue_busy(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D709_M1X1) { return queue_busy(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D719_M1X1) { return queue_idle(cpu, __func__); }
RECOMP_ROUTINE(bank_06_D74D_M1X1) { return queue_quiet(cpu, __func__); }
