// The replay recorder: one record per play frame (camera, ball, two
// rotating player samples, a packed word and a block per recorded player)
// appended to the ring in bank $7F from $0400, its start entered in the
// 512-slot index below the ring; the resets that empty both, and the block
// flag that keeps the recorder still. The record pointer restarts at $0400
// when a record would reach $76FF; from then on the records the new one
// comes close to are dropped from the index.
#include "recomp/action_replay/action_replay_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"            // kBg2H, kBg2V: the camera
#include "recomp/modes/modes_wram.h"              // kReplayBlockFlag
#include "recomp/script/script_wram.h"            // kMatchSetIndex
#include "recomp/team_panels/team_panels_wram.h"  // kTeam1Player, kTeam2RecordTable
#include "port/wram/match_setup.h"                // kFormationPositions: what the misread ASL shifts
#include "runtime/core/kit.h"

namespace {

// Direct-page scratch of the recorder (D = 0).
constexpr uint8_t kDpLastWordAt = 0x00;  // offset of the record's last-block word
constexpr uint8_t kDpCount = 0x02;       // the count, then the first player block's offset
constexpr uint8_t kDpPacked = 0x04;      // the current player word, bytes exchanged
constexpr uint8_t kDpPage = 0x1E;        // the page a player block is written for
constexpr uint8_t kDpIndirect = 0xB9;    // operands of the 8-bit reading's misread bytes
constexpr uint8_t kDpIndexed = 0xA8;
// Object page fields.
constexpr uint16_t kPageHidden = 0x001E;   // non-zero: not recorded
constexpr uint16_t kPageState = 0x0030;    // bit 15 set: not recorded
constexpr uint16_t kPageSample = 0x005E;   // the sampled word
constexpr uint16_t kRecordPlayer = 0x002C; // a team record's current player, ORed into the packed word
constexpr uint16_t kPageWord04 = 0x0004;
constexpr uint16_t kPageWord14 = 0x0014;
constexpr uint16_t kPageX = 0x0008;
constexpr uint16_t kPageY = 0x000C;
constexpr uint16_t kPageHeight = 0x0010;
constexpr uint16_t kPageWord42 = 0x0042;
constexpr uint16_t kPageByte1C = 0x001C;
constexpr uint16_t kBlockSize = 9;
constexpr uint16_t kRecordFixed = 14;  // record length = (n + 1) x 9 + 14
constexpr uint16_t kSample1End = 0x1000;

// Y := Y + $100 (TYA; CLC; ADC #$0100; TAY) and CPY #$1B00.
void next_page(CpuState *cpu) {
  rk_tya(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
  rk_tay(cpu);
  rk_cmp_x(cpu, cpu->y, kReplayPagesEnd);
}

// X := X + 9 (TXA; CLC; ADC #$0009; TAX).
void advance_block(CpuState *cpu) {
  rk_txa(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kBlockSize));
  rk_tax(cpu);
}

// LDA $0000+field,Y; STA $7F0000+to,X.
void copy_field(CpuState *cpu, uint16_t field, uint16_t to) {
  rk_lda_at(cpu, rk_ea_absy(cpu, field));
  rk_sta_at(cpu, rk_ea_longx(cpu, kReplayIndex + to));
}

// $8B:A997 body: the index emptied, its three words cleared. With an 8-bit
// index LDX #$00 is followed by the immediate's high byte, where the
// interpreter goes on.
uint32_t index_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA997, 3);
  rk_ldx(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x8BA999);
  rk_stz_at(cpu, rk_ea_abs(cpu, kReplayNextSlot));
  rk_stx_at(cpu, rk_ea_abs(cpu, kReplayOldestSlot));
  rk_stz_at(cpu, rk_ea_abs(cpu, kReplayIndexWrapped));
  rk_lda(cpu, 0x0000);
  for (;;) {
    RK_BLOCK(0x0BA9A6, 6 + 2 + 2 + 3 + 3);
    rk_sta_at(cpu, rk_ea_longx(cpu, kReplayIndex));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, kReplayIndexEnd);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BA9B1, 6);
  RK_RTL(0xA9B1);
}

// $8B:A9E2 body: sample pages, block flag, wrap flag and write pointer
// reset, $7F:0400-$76FF zeroed. With 8-bit registers the first bytes read
// as LDA #$00, ORA $8D, LDY $A918,X; the interpreter goes on at $8B:A9E9.
uint32_t buffer_reset(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA9E2, 3 + 5 + 3 + 5 + 5 + 5 + 3 + 5 + 2 + 3);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x00);
    rk_ora_at(cpu, rk_ea_dp(cpu, 0x8D));
    rk_ldy_at(cpu, rk_ea_absx(cpu, 0xA918));
    RK_HAND_OVER(0x8BA9E9);
  }
  rk_lda(cpu, kFirstPlayerPage);
  rk_sta_at(cpu, rk_ea_abs(cpu, kReplaySample1));
  rk_lda(cpu, kTeam2FirstPage);
  rk_sta_at(cpu, rk_ea_abs(cpu, kReplaySample2));
  rk_stz_at(cpu, rk_ea_abs(cpu, kReplayBlockFlag));
  rk_stz_at(cpu, rk_ea_abs(cpu, kReplayBufferWrapped));
  rk_lda(cpu, kReplayIndexEnd);
  rk_sta_at(cpu, rk_ea_abs(cpu, kReplayWritePtr));
  rk_tax(cpu);
  rk_lda(cpu, 0x0000);
  for (;;) {
    RK_BLOCK(0x0BA9FE, 6 + 2 + 2 + 3 + 3);
    rk_sta_at(cpu, rk_ea_longx(cpu, kReplayIndex));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, kReplayRingSplit);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BAA09, 3 + 3);
  rk_lda(cpu, 0x0000);
  rk_ldx(cpu, kReplayRingSplit);
  for (;;) {
    RK_BLOCK(0x0BAA0F, 6 + 2 + 2 + 3 + 3);
    rk_sta_at(cpu, rk_ea_longx(cpu, kReplayIndex));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, kReplayRingEnd);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0BAA1A, 6);
  RK_RTL(0xAA1A);
}

// $8B:A966 body: index reset, buffer reset, RTL. The bytes after each call
// read alike at every width.
uint32_t start_recording(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA966, 8);
  RK_JSL_RET(0xA966, kCallee_8BA997, 8);
  RK_JSL_RET(0xA96A, kCallee_8BA9E2, 6);
  RK_RTL(0xA96E);
}

// $8B:A96F body: the block flag raised. With an 8-bit accumulator LDA #$01
// is followed by the immediate's high byte; the interpreter goes on there.
uint32_t block_recording(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA96F, 3 + 5 + 6);
  rk_lda(cpu, 0x0001);
  if (cpu->flag_m) RK_HAND_OVER(0x8BA971);
  rk_sta_at(cpu, rk_ea_abs(cpu, kReplayBlockFlag));
  RK_RTL(0xA975);
}

// $8B:AA1B body.
uint32_t record_frame(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAA1B, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kReplayBlockFlag));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);  // BNE $AA1A: the buffer reset's RTL
    RK_BLOCK(0x0BAA1A, 6);
    RK_RTL(0xAA1A);
  }
  RK_BLOCK(0x0BAA20, 5 + 3);
  if (cpu->flag_m) {
    // $8B:AA1B with 8-bit registers: the byte test of the block flag (RTL at
    // $8B:AA1A when set), then the count's bytes out of step: ORA $B9,
    // ASL $D000,X, ORA [$B9], two BMIs, INC $02, TYA, CLC, ADC #$00,
    // ORA ($A8,X), CPY #$00, TCS (S from the accumulator) and a BCC that the
    // compare never lets through; LDA $02, INC A, LDY #$09 up to $8B:AA41.
    rk_stz_at(cpu, rk_ea_dp(cpu, kDpCount));
    rk_ldy(cpu, 0x00);
    rk_ora_at(cpu, rk_ea_dp(cpu, kDpIndirect));
    rk_asl_at(cpu, rk_ea_absx(cpu, kFormationPositions[0]));  // the 8-bit reading's ASL $D000,X
    rk_ora_at(cpu, rk_ea_dpindl(cpu, kDpIndirect));
    if (cpu->flag_n) rk_branch_taken(cpu);  // BMI $AA2D: there either way
    RK_BLOCK(0x0BAA2D, 2);
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BAA2F, 5);
      rk_inc_at(cpu, rk_ea_dp(cpu, kDpCount));
    }
    RK_BLOCK(0x0BAA31, 2 + 2 + 2 + 6 + 2 + 2 + 2);
    rk_tya(cpu);
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x00));
    rk_ora_at(cpu, rk_ea_dpxind(cpu, kDpIndexed));
    rk_cmp_x(cpu, cpu->y, 0x00);  // an 8-bit Y is never below 0: the carry is set
    rk_tcs(cpu);
    RK_BLOCK(0x0BAA3C, 3 + 2 + 2);
    rk_lda_at(cpu, rk_ea_dp(cpu, kDpCount));
    rk_inc_a(cpu);
    rk_ldy(cpu, 0x09);
    RK_HAND_OVER(0x8BAA41);
  }
  // The pages that will be recorded, counted in $02.
  rk_stz_at(cpu, rk_ea_dp(cpu, kDpCount));
  rk_ldy(cpu, kFirstPlayerPage);
  for (;;) {
    RK_BLOCK(0x0BAA25, 5 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, kPageHidden));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BAA2A, 5 + 2);
      rk_lda_at(cpu, rk_ea_absy(cpu, kPageState));
      if (cpu->flag_n) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x0BAA2F, 7);
        rk_inc_at(cpu, rk_ea_dp(cpu, kDpCount));
      }
    }
    RK_BLOCK(0x0BAA31, 2 + 2 + 3 + 2 + 3 + 3);
    next_page(cpu);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  // The record's length, (n + 1) x 9 + 14, against the ring's end.
  RK_BLOCK(0x0BAA3C, 4 + 2 + 3 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpCount));
  rk_inc_a(cpu);
  rk_ldy(cpu, kBlockSize);
  RK_JSL_RET(0xAA42, kCallee_808AD8, 2 + 3 + 2 + 5 + 3 + 2);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, kRecordFixed));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kReplayWritePtr));
  rk_cmp_m(cpu, cpu->a, kReplayRingLimit);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BAA53, 3 + 5 + 3 + 5);
    rk_lda(cpu, kReplayIndexEnd);
    rk_sta_at(cpu, rk_ea_abs(cpu, kReplayWritePtr));
    rk_lda(cpu, 0x0001);
    rk_sta_at(cpu, rk_ea_abs(cpu, kReplayBufferWrapped));
  }
  // The index entry, then the head: camera, ball block, link word.
  RK_BLOCK(0x0BAA5F, 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kReplayWritePtr));
  RK_JSR_RET(0xAA62, kCallee_8BA9B2, 2 + 5 + 6 + 5 + 6 + 4 * 2 + 3 + 6);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBg2H));
  rk_sta_at(cpu, rk_ea_longx(cpu, kReplayIndex));
  rk_lda_at(cpu, rk_ea_abs(cpu, kBg2V));
  rk_sta_at(cpu, rk_ea_longx(cpu, kReplayIndex + 2));
  for (int k = 0; k < 4; k++) rk_inx(cpu);
  rk_ldy(cpu, kBallPage);
  RK_JSR_RET(0xAA7B, kCallee_8BAF2D, 2 + 2 + 3 + 6 + 2 + 2 + 4 + 2 + 2);
  rk_txa(cpu);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0004));
  rk_sta_at(cpu, rk_ea_longx(cpu, kReplayIndex));
  rk_inx(cpu);
  rk_inx(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kDpLastWordAt));
  rk_inx(cpu);
  rk_inx(cpu);
  // The two samples and the packed word.
  rk_ldy_at(cpu, rk_ea_abs(cpu, kReplaySample1));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageSample));
  rk_sta_at(cpu, rk_ea_longx(cpu, kReplayIndex));
  rk_inx(cpu);
  rk_inx(cpu);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kReplaySample2));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageSample));
  rk_sta_at(cpu, rk_ea_longx(cpu, kReplayIndex));
  rk_inx(cpu);
  rk_inx(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Player));
  rk_xba(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDpPacked));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeam2RecordTable));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecordPlayer));
  rk_ora_at(cpu, rk_ea_dp(cpu, kDpPacked));
  rk_sta_at(cpu, rk_ea_longx(cpu, kReplayIndex));
  rk_inx(cpu);
  rk_inx(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, kDpCount));
  // A block per recorded page.
  rk_ldy(cpu, kFirstPlayerPage);
  for (;;) {
    RK_BLOCK(0x0BAAC4, 5 + 2);
    rk_lda_at(cpu, rk_ea_absy(cpu, kPageHidden));
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BAAC9, 5 + 2);
      rk_lda_at(cpu, rk_ea_absy(cpu, kPageState));
      if (cpu->flag_n) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x0BAACE, 6);
        RK_JSR(0xAACE, kCallee_8BAF87);
      }
    }
    RK_BLOCK(0x0BAAD1, 2 + 2 + 3 + 2 + 3 + 3);
    next_page(cpu);
    if (cpu->flag_c) break;
    rk_branch_taken(cpu);
  }
  // The record end, and the last-block word: the end, less 2 after a block.
  RK_BLOCK(0x0BAADC, 5 + 2 + 4 + 2);
  rk_stx_at(cpu, rk_ea_abs(cpu, kReplayWritePtr));
  rk_txa(cpu);
  rk_cmp_x(cpu, cpu->x, rk_rd_x(cpu, rk_ea_dp(cpu, kDpCount)));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BAAE4, 2 + 3);
    rk_sec(cpu);
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0002));
  }
  // The sample pages move on.
  RK_BLOCK(0x0BAAE8, 4 + 6 + 5 + 2 + 3 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kDpLastWordAt));
  rk_sta_at(cpu, rk_ea_longx(cpu, kReplayIndex));
  rk_lda_at(cpu, rk_ea_abs(cpu, kReplaySample1));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
  rk_cmp_m(cpu, cpu->a, kSample1End);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BAAFA, 3);
    rk_lda(cpu, kFirstPlayerPage);
  }
  RK_BLOCK(0x0BAAFD, 5 + 5 + 2 + 3 + 3 + 2);  // the recorded frame's hook
  rk_sta_at(cpu, rk_ea_abs(cpu, kReplaySample1));
  rk_lda_at(cpu, rk_ea_abs(cpu, kReplaySample2));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
  rk_cmp_m(cpu, cpu->a, kReplayPagesEnd);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BAB0C, 3);
    rk_lda(cpu, kTeam2FirstPage);
  }
  RK_BLOCK(0x0BAB0F, 5 + 5 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kReplaySample2));
  rk_lda_at(cpu, rk_ea_abs(cpu, kReplayBufferWrapped));
  if (cpu->flag_z) {
    RK_BLOCK(0x0BAB17, 6);
    RK_RTL(0xAB17);
  }
  rk_branch_taken(cpu);
  // The drop: the oldest records the write pointer has come within $1000
  // bytes of (or passed) leave the index.
  RK_BLOCK(0x0BAB18, 5);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kReplayOldestSlot));
  for (;;) {
    RK_BLOCK(0x0BAB1B, 5 + 6 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kReplayWritePtr));
    rk_cmp_at(cpu, rk_ea_longx(cpu, kReplayIndex));
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0BAB17, 6);
      RK_RTL(0xAB17);
    }
    RK_BLOCK(0x0BAB24, 6 + 2);
    rk_sbc_at(cpu, rk_ea_longx(cpu, kReplayIndex));
    if (cpu->flag_n) {
      RK_BLOCK(0x0BAB2A, 3 + 2);
      rk_set_am(cpu, rk_eor16(cpu, (uint16_t)cpu->a, 0xFFFF));
      rk_inc_a(cpu);
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x0BAB2E, 3 + 2);
    rk_cmp_m(cpu, cpu->a, kReplayDropReach);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0BAB17, 6);
      RK_RTL(0xAB17);
    }
    RK_BLOCK(0x0BAB33, 2 + 2 + 3 + 2);
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, kReplayIndexEnd);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BAB3A, 3);
      rk_ldx(cpu, 0x0000);
    }
    RK_BLOCK(0x0BAB3D, 5 + 3);
    rk_stx_at(cpu, rk_ea_abs(cpu, kReplayOldestSlot));
    rk_branch_taken(cpu);
  }
}

// $8B:A9B2 body: A = the record start.
uint32_t index_append(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA9B2, 5 + 6 + 2 + 2 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kReplayNextSlot));
  rk_sta_at(cpu, rk_ea_longx(cpu, kReplayIndex));
  rk_inx(cpu);
  rk_inx(cpu);
  rk_cmp_x(cpu, cpu->x, kReplayIndexEnd);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BA9C0, 3 + 5 + 3);
    rk_ldx(cpu, 0x0001);
    rk_stx_at(cpu, rk_ea_abs(cpu, kReplayIndexWrapped));
    rk_ldx(cpu, 0x0000);
  }
  RK_BLOCK(0x0BA9C9, 5 + 5 + 2);
  rk_stx_at(cpu, rk_ea_abs(cpu, kReplayNextSlot));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kReplayIndexWrapped));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0BA9D1, 5 + 2 + 2 + 3 + 2);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kReplayOldestSlot));
    rk_inx(cpu);
    rk_inx(cpu);
    rk_cmp_x(cpu, cpu->x, kReplayIndexEnd);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0BA9DB, 3);
      rk_ldx(cpu, 0x0000);
    }
    RK_BLOCK(0x0BA9DE, 5);
    rk_stx_at(cpu, rk_ea_abs(cpu, kReplayOldestSlot));
  }
  RK_BLOCK(0x0BA9E1, 6);
  RK_RTS(0xA9E1);
}

// $8B:AF2D body: the ball block of the page in Y at $7F:X; X := X + 9.
uint32_t ball_block(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAF2D, 4 * (5 + 6) + 3 + 4 + 5 + 3 + 2 + 2 + 3 + 2 + 6);
  copy_field(cpu, kPageWord42, 0);
  copy_field(cpu, kPageX, 2);
  copy_field(cpu, kPageY, 4);
  copy_field(cpu, kPageHeight, 6);
  rk_sep(cpu, 0x20);
  copy_field(cpu, kPageByte1C, 8);
  rk_rep(cpu, 0x20);
  advance_block(cpu);
  RK_RTS(0xAF5A);
}

// $8B:AF87 body: the player block of the page in Y at $7F:X; X := X + 9.
// With 8-bit registers STY $1E, LDA $0004,Y and AND #$FF; the interpreter
// goes on at the $00 behind them.
uint32_t player_block(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BAF87, 4 + 5 + 3 + 4 + 6 + 3 * (5 + 6) + 3 + 4 + 5 + 3 + 2 + 2 + 3 + 2 + 6);
  rk_sty_at(cpu, rk_ea_dp(cpu, kDpPage));
  rk_lda_at(cpu, rk_ea_absy(cpu, kPageWord04));
  if (cpu->flag_m) {
    rk_and_imm(cpu, 0xFF);
    RK_HAND_OVER(0x8BAF8E);
  }
  rk_and_imm(cpu, 0x00FF);
  rk_ora_at(cpu, rk_ea_dp(cpu, kDpPage));
  rk_sta_at(cpu, rk_ea_longx(cpu, kReplayIndex));
  copy_field(cpu, kPageWord14, 2);
  copy_field(cpu, kPageX, 4);
  copy_field(cpu, kPageY, 6);
  rk_sep(cpu, 0x20);
  copy_field(cpu, kPageHeight, 8);
  rk_rep(cpu, 0x20);
  advance_block(cpu);
  RK_RTS(0xAFBB);
}

// $8B:A976 body: the block flag's low byte cleared.
uint32_t unblock_recording(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA976, 4 + 6);
  rk_stz_at(cpu, rk_ea_abs(cpu, kReplayBlockFlag));
  RK_RTL(0xA979);
}

// $8B:A97A body: the index reset, then the bytes of the sample-page stores
// as 8-bit instructions: LDA #$00, ORA $8D, LDY $A918,X; the interpreter
// goes on at $8B:A985. The index reset hands over with an 8-bit index, so
// the widths after it are guarded.
uint32_t reset_entry(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0BA97A, 8);
  RK_JSL_RET_WIDTHS(0xA97A, kCallee_8BA997, 1, 1, 2 + 3 + 4);
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dp(cpu, 0x8D));
  rk_ldy_at(cpu, rk_ea_absx(cpu, 0xA918));
  RK_HAND_OVER(0x8BA985);
}

}  // namespace

// $8B:A966: start recording: both rings emptied.
RECOMP_ROUTINE(CODE_8BA966_M0X0) { return start_recording(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BA966_M1X1) { return start_recording(cpu, __func__); }

// $8B:A96F: the recorder blocked.
RECOMP_ROUTINE(CODE_8BA96F_M0X0) { return block_recording(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BA96F_M1X1) { return block_recording(cpu, __func__); }

// $8B:A976: the recorder unblocked.
RECOMP_ROUTINE(CODE_8BA976_M1X1) { return unblock_recording(cpu, __func__); }

// $8B:A97A: the index reset and the sample-page stores' bytes.
RECOMP_ROUTINE(CODE_8BA97A_M1X1) { return reset_entry(cpu, __func__); }

// $8B:A997: the frame index emptied.
RECOMP_ROUTINE(CODE_8BA997_M0X0) { return index_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BA997_M1X1) { return index_reset(cpu, __func__); }

// $8B:A9E2: the record ring emptied.
RECOMP_ROUTINE(CODE_8BA9E2_M0X0) { return buffer_reset(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BA9E2_M1X1) { return buffer_reset(cpu, __func__); }

// $8B:AA1B: one play frame recorded.
RECOMP_ROUTINE(CODE_8BAA1B_M0X0) { return record_frame(cpu, __func__); }
RECOMP_ROUTINE(CODE_8BAA1B_M1X1) { return record_frame(cpu, __func__); }

// $8B:A9B2: a record start entered in the index.
RECOMP_ROUTINE(bank_0B_A9B2_M0X0) { return index_append(cpu, __func__); }

// $8B:AF2D: the ball block of a record.
RECOMP_ROUTINE(bank_0B_AF2D_M0X0) { return ball_block(cpu, __func__); }

// $8B:AF87: a player block of a record.
RECOMP_ROUTINE(bank_0B_AF87_M0X0) { return player_block(cpu, __func__); }
RECOMP_ROUTINE(bank_0B_AF87_M1X1) { return player_block(cpu, __func__); }
