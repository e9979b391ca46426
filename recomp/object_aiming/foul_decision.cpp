// The foul and card decision for a challenged player, and the decision
// table's bit that it reads for the option word in $1E58.
#include "recomp/common/kit_extra.h"
#include "recomp/kernel/kernel_wram.h"          // kIdleSum ($0078), kColdStartWords ($7E:D854)
#include "recomp/modes/modes_wram.h"            // kStoppageWord ($00BA)
#include "recomp/object_aiming/aim_foul.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "recomp/script/script_wram.h"          // kMatch1E50, kMatch1E52, kMatchScene ($1E58)
#include "recomp/team_panels/team_panels_wram.h"  // kBookedPlayer ($00C4)

using namespace aim_foul;

namespace {

// PHD; PEA $0000; PLD: the caller's D kept on the stack while a routine
// runs with D = 0.
void push_d_zero(CpuState *cpu) {
  // The caller's D stays on the stack, so each use needs a matching rk_pld before the routine
  // returns; otherwise RTL would pull that word as part of the return address.
  rk_phd(cpu);
  rk_push16(cpu, 0x0000);
  rk_pld(cpu);
}

// TRB abs / TSB abs with A at the accumulator's width.
void trb_abs(CpuState *cpu, uint16_t addr) {
  // Only the bits set in A are cleared. With an 8-bit accumulator just the byte at `addr` is
  // touched, and the high byte of the word keeps its value.
  const RkEa e = rk_ea_abs(cpu, addr);
  if (cpu->flag_m) rk_wr8(cpu, e, rk_trb8(cpu, (uint8_t)cpu->a, rk_rd8(cpu, e)));
  else rk_wr16_rmw(cpu, e, rk_trb16(cpu, cpu->a, rk_rd16(cpu, e)));
}

// $80:F005 body (16-bit registers): carry set when the challenge is a foul.
uint32_t foul_decision(CpuState *cpu, const char *name) {
  // Needs 16-bit registers and D at the challenged player's record; kChallenger there holds the
  // address of the other player's record. The early tests leave through `none` with carry clear.
  // What remains goes to the table, to `owner_rules` or to `cards`, and every foul ends in
  // `free_kick`, which sets the carry.
  RK_ENTER_AS(name, 0x00F005, 3 + 8 + 5 + 2);
  rk_lda(cpu, 0x0800);
  trb_abs(cpu, kOffsideFlags);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E50));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto none;
  }
  RK_BLOCK(0x00F010, 5 + 2);
  // A stoppage already under way rules out another foul. `free_kick` stores 3 or 6 in this word,
  // so a second call returns carry clear until the word is zero again.
  rk_lda_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto none;
  }
  RK_BLOCK(0x00F015, 4 + 4 + 5 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kChallenger));
  rk_lda_at(cpu, rk_ea_dp(cpu, kOwnTeam));
  rk_cmp_at(cpu, rk_ea_absy(cpu, kAbsOwnTeam));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto none;
  }
  RK_BLOCK(0x00F01E, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallFlags));
  // BIT with an immediate changes Z alone, so the N tests that follow depend on the fresh load of
  // kChallenge, whose bit 15 means no foul on either side of this branch.
  rk_bit_imm(cpu, 0x0080);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00F026, 4 + 2);  // the owner bit set
    rk_lda_at(cpu, rk_ea_dp(cpu, kChallenge));
    if (cpu->flag_n) {
      rk_branch_taken(cpu);
      goto none;
    }
    RK_BLOCK(0x00F02A, 3);
    goto owner_rules;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00F02D, 4 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kChallenge));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto none;
  }
  RK_BLOCK(0x00F031, 2 + 2);
  // Each shift brings the next lower bit into the sign, and the BIT between the two shifts leaves
  // A intact. For example, $4000 becomes $8000 here and goes to `cards`; $2000 becomes $4000, and
  // if the class word's bit 15 is clear the second shift makes it $8000 and leads to `table`.
  rk_asl_a(cpu);  // bit 14
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto cards;
  }
  RK_BLOCK(0x00F034, 4 + 2);
  rk_bit_at(cpu, rk_ea_dp(cpu, kChallengeClass));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto cards;
  }
  RK_BLOCK(0x00F038, 2 + 2);
  rk_asl_a(cpu);  // bit 13
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto table;
  }
  RK_BLOCK(0x00F03B, 4 + 3 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kChallengeClass));
  rk_and_imm(cpu, 0x007F);
  // Unsigned compare: classes 3 to $7F consult the table, while 0 to 2 fall into `none`.
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto table;
  }
none:
  RK_BLOCK(0x00F045, 2 + 6);
  rk_clc(cpu);
  RK_RTL(0xF046);

table:
  RK_BLOCK(0x00F047, 6);
  // The callee ends by loading the table word, so N is that word's bit 15: set means a foul
  // without a card decision, clear means no foul.
  RK_JSR_RET(0xF047, kCallee_80F16C, 2);
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00F04F, 3 + 8 + 4 + 3 + 3 + 2);  // no foul
    rk_lda(cpu, 0x0100);
    trb_abs(cpu, kRestartPlacement);
    rk_lda_at(cpu, rk_ea_dp(cpu, kChallenge));
    // Bit $0100, just cleared, is set again only when the low four bits of kChallenge equal 2 and
    // kFoulKeepFlag has bit 15 clear.
    rk_and_imm(cpu, 0x000F);
    rk_cmp_m(cpu, cpu->a, 0x0002);
    if (cpu->flag_z) {
      RK_BLOCK(0x00F05F, 5 + 2);
      rk_lda_at(cpu, rk_ea_abs(cpu, kFoulKeepFlag));
      if (!cpu->flag_n) {
        RK_BLOCK(0x00F064, 3 + 8);
        rk_lda(cpu, 0x0100);
        rk_tsb_at(cpu, rk_ea_abs(cpu, kRestartPlacement));
      } else {
        rk_branch_taken(cpu);
      }
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x00F06A, 4 + 5 + 5 + 8);
    push_d_zero(cpu);
    RK_JSL_RET_WIDTHS(0xF06F, kCallee_86D8F1, 0, 0, 5 + 2 + 6);
    rk_pld(cpu);
    rk_clc(cpu);
    RK_RTL(0xF075);
  }
to_kick:
  // The branches that come here from $F079 and $F0A1 are 170 and 130 bytes short of $F125, more
  // than the 127 a relative branch can reach forward, so they go by this jump.
  RK_BLOCK(0x00F04C, 3);
  goto free_kick;

owner_rules:
  RK_BLOCK(0x00F076, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E52));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto to_kick;
  }
  RK_BLOCK(0x00F07B, 4 + 5 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kChallenger));
  rk_lda_at(cpu, rk_ea_absx(cpu, kAbsLineupSlot));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto choice;
  }
  RK_BLOCK(0x00F082, 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kFoulCard));
  RK_JSL_RET_WIDTHS(0xF085, kCallee_83D1D6, 0, 0, 6);
  RK_JSR_RET(0xF089, kCallee_80F16C, 2 + 5 + 3 + 2);
  // The load and AND that follow leave the carry alone, so it still holds the table bit when
  // tested. With ball flag $0040 set, the bit chooses between `send_off` and `relief_a`; with the
  // flag clear, between `relief_a` and a plain free kick.
  rk_asl_a(cpu);  // the table bit into the carry
  rk_lda_at(cpu, rk_ea_abs(cpu, kBallFlags));
  rk_and_imm(cpu, 0x0040);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00F095, 2);
    if (cpu->flag_c) {
      rk_branch_taken(cpu);
      goto send_off;
    }
    RK_BLOCK(0x00F097, 3);
    goto relief_a;
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x00F099, 2);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto relief_a;
  }
  RK_BLOCK(0x00F09B, 3);
  goto free_kick;

cards:
  RK_BLOCK(0x00F09E, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E52));
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto to_kick;
  }
  RK_BLOCK(0x00F0A3, 3 + 8);
  rk_lda(cpu, 0x0800);
  rk_tsb_at(cpu, rk_ea_abs(cpu, kOffsideFlags));
choice:
  RK_BLOCK(0x00F0A9, 5 + 4 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, kFoulCard));
  rk_ldx_at(cpu, rk_ea_dp(cpu, kChallenger));
  RK_JSL_RET_WIDTHS(0xF0AE, kCallee_83D1D6, 0, 0, 8);
  RK_JSL_RET_WIDTHS(0xF0B2, kCallee_83D1A0, 0, 0, 2);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto relief_a;
  }
send_off:
  RK_BLOCK(0x00F0B8, 7 + 2);
  // kRelief is used up from its low end, and a set bit softens the outcome by one step. Arriving
  // here with 3, the first shift avoids the sending-off and the second the booking, leaving a free
  // kick; with 1, only the first step is spared and the booking is tried.
  rk_lsr_at(cpu, rk_ea_dp(cpu, kRelief));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto booking;
  }
  RK_BLOCK(0x00F0BC, 4 + 8);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kChallenger));
  RK_JSL_RET_WIDTHS(0xF0BE, kCallee_83D14D, 0, 0, 3);
  goto sent_off;

relief_a:
  RK_BLOCK(0x00F0C4, 7);
  // Drops the bit meant for the sending-off unread, so that `booking` tests the original bit 1 on
  // both routes.
  rk_lsr_at(cpu, rk_ea_dp(cpu, kRelief));
booking:
  RK_BLOCK(0x00F0C6, 7 + 2);
  rk_lsr_at(cpu, rk_ea_dp(cpu, kRelief));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto free_kick;
  }
  RK_BLOCK(0x00F0CA, 4 + 8);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kChallenger));
  RK_JSL_RET_WIDTHS(0xF0CC, kCallee_83D153, 0, 0, 2);
  // Carry set from this call turns the booking into a sending-off.
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto sent_off;
  }
  RK_BLOCK(0x00F0D2, 4 + 3 + 8);  // the booking stands
  rk_lda_at(cpu, rk_ea_dp(cpu, kChallenger));
  rk_ldy(cpu, 0x00AE);
  RK_JSL_RET(0xF0D7, kCallee_80D496, 3 + 3 + 3 + 3);
  rk_lda(cpu, 0x4000);
  rk_ldx(cpu, 0x0200);
  rk_ldy(cpu, 0x0001);
  goto card;

sent_off:
  RK_BLOCK(0x00F0E6, 4 + 3 + 8);
  rk_lda_at(cpu, rk_ea_dp(cpu, kChallenger));
  rk_ldy(cpu, 0x00AF);
  RK_JSL_RET(0xF0EB, kCallee_80D496, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kAvailable));
  rk_cmp_m(cpu, cpu->a, 0x0008);
  if (!cpu->flag_c) {
    RK_BLOCK(0x00F0F6, 4 + 5 + 2 + 5 + 2 + 3 + 5 + 6 + 3 + 5 + 6);  // too few players left
    // The own team must be read into Y before X, still the challenger, is replaced by the other
    // team. The challenger's team gains $0800 and its opponent $1000; this happens with 7 or fewer
    // available, not with 8.
    rk_ldx_at(cpu, rk_ea_dp(cpu, kChallenger));
    rk_lda_at(cpu, rk_ea_absx(cpu, kAbsOwnTeam));
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_absx(cpu, kAbsOtherTeam));
    rk_tax(cpu);
    rk_lda(cpu, 0x0800);
    rk_ora_at(cpu, rk_ea_absy(cpu, kAbsStatus));
    rk_sta_at(cpu, rk_ea_absy(cpu, kAbsStatus));
    rk_lda(cpu, 0x1000);
    rk_ora_at(cpu, rk_ea_absx(cpu, kAbsStatus));
    rk_sta_at(cpu, rk_ea_absx(cpu, kAbsStatus));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00F112, 3 + 3 + 3);
  rk_ldx(cpu, 0x0100);
  rk_ldy(cpu, 0x0002);
  rk_lda(cpu, 0x6000);
card:
  RK_BLOCK(0x00F11B, 5 + 8 + 2 + 8);
  // Both card branches arrive with Y as the card value (1 booking, 2 sending-off), A as the bits
  // for kBallAreaFlags and X as those for kOffsideFlags. TSB takes its mask from A alone, hence
  // the transfer after the first one.
  rk_sty_at(cpu, rk_ea_abs(cpu, kFoulCard));
  rk_tsb_at(cpu, rk_ea_abs(cpu, kBallAreaFlags));
  rk_txa(cpu);
  rk_tsb_at(cpu, rk_ea_abs(cpu, kOffsideFlags));
free_kick:
  RK_BLOCK(0x00F125, 3 + 8 + 3 + 5 + 3 + 2);
  rk_lda(cpu, 0x0800);
  trb_abs(cpu, kBallAreaFlags);
  rk_ldx(cpu, 0x0003);
  rk_lda_at(cpu, rk_ea_abs(cpu, kTeam1Status));
  // The mask covers both bits handed out after a sending-off, one to each team, so this single
  // status word is enough to choose 6 instead of 3.
  rk_and_imm(cpu, 0x1800);
  if (!cpu->flag_z) {
    RK_BLOCK(0x00F136, 3);
    rk_ldx(cpu, 0x0006);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00F139, 5 + 4 + 5 + 6 + 2);
  rk_stx_at(cpu, rk_ea_abs(cpu, kStoppageWord));
  rk_lda_at(cpu, rk_ea_dp(cpu, kChallenger));
  // Stored for every foul, with or without a card, so a value here does not by itself mean a
  // booking.
  rk_sta_at(cpu, rk_ea_abs(cpu, kBookedPlayer));
  rk_lda_at(cpu, rk_ea_long(0x7E0000u | kColdStartWords));
  if (!cpu->flag_z) {
    RK_BLOCK(0x00F147, 4 + 5 + 5 + 8);
    push_d_zero(cpu);
    RK_JSL_RET_WIDTHS(0xF14C, kCallee_86DDCB, 0, 0, 5);
    rk_pld(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00F151, 3 + 8);
  rk_ldy(cpu, 0x0028);
  RK_JSL_RET(0xF154, kCallee_80D5D3, 3 + 8);
  rk_ldy(cpu, 0x0017);
  RK_JSL_RET(0xF15B, kCallee_80D5D3, 3 + 8);
  rk_ldy(cpu, 0x0042);
  RK_JSL_RET(0xF162, kCallee_80D5D3, 2 + 5 + 2 + 6);
  // D is the challenged player's address again only because the PLD above undid push_d_zero; the
  // carry is set last, after the calls that could change it.
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kFouledPlayer));
  rk_sec(cpu);
  RK_RTL(0xF16B);
}

// $80:F005 with 8-bit registers: LDA #$0800 reads as LDA #$00 and PHP, and
// the bytes up to BIT #$80 read alike; the interpreter goes on at the high
// byte of BIT #$0080.
uint32_t foul_decision8(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00F005, 2 + 3 + 6 + 4 + 2);
  rk_lda(cpu, 0x00);
  rk_php(cpu);
  // A is 0 here, so no flag is cleared, unlike in the 16-bit routine. The loads below are one byte
  // wide too: a word of $0100 would pass as zero.
  trb_abs(cpu, kOffsideFlags);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E50));
  if (cpu->flag_z) {
    RK_BLOCK(0x00F010, 4 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, kStoppageWord));
    if (cpu->flag_z) {
      RK_BLOCK(0x00F015, 3 + 3 + 4 + 2);
      rk_ldy_at(cpu, rk_ea_dp(cpu, kChallenger));
      rk_lda_at(cpu, rk_ea_dp(cpu, kOwnTeam));
      rk_cmp_at(cpu, rk_ea_absy(cpu, kAbsOwnTeam));
      if (!cpu->flag_z) {
        RK_BLOCK(0x00F01E, 4 + 2);
        rk_lda_at(cpu, rk_ea_abs(cpu, kBallFlags));
        rk_bit_imm(cpu, 0x80);
        RK_HAND_OVER(0x80F023);
      }
    }
  }
  // Any of the three failed tests arrives here by exactly one taken branch, so it is counted once
  // for all of them.
  rk_branch_taken(cpu);
  RK_BLOCK(0x00F045, 2 + 6);
  rk_clc(cpu);
  RK_RTL(0xF046);
}

// $80:F16C body: Y = 4 x $1E58 + ($0078 AND 3) (D+$40 holds the first part),
// A = the decision table's word there.
uint32_t table_bit(CpuState *cpu, const char *name) {
  // Example: $1E58 = 5 and $0078 = 7 give 20 + 3, so Y = 23. The index moves in bytes while the
  // load takes a word, so neighbouring entries overlap and the sign the callers test comes from
  // the byte at offset 24. Y and the player's +$40 are overwritten.
  RK_ENTER_AS(name, 0x00F16C, 5 + 2 + 2 + 4 + 5 + 3 + 2 + 4 + 2 + 5);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatchScene));
  rk_asl_a(cpu);
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kWork40));
  rk_lda_at(cpu, rk_ea_abs(cpu, kIdleSum));
  rk_and_imm(cpu, 0x0003);
  // The shifts may leave the carry set and AND does not change it; without this the index could be
  // one too high.
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kWork40));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kDecisionTable));
  RK_RTS(0xF180);
}

}  // namespace

// $80:F005: whether a challenge on the player at D is a foul, and the card.
RECOMP_ROUTINE(CODE_80F005_M0X0) { return foul_decision(cpu, __func__); }
// This variant reports no foul or hands over to the interpreter; it does not return carry set
// itself.
RECOMP_ROUTINE(CODE_80F005_M1X1) { return foul_decision8(cpu, __func__); }
// $80:F16C: the decision table's word for the option $1E58 and $0078.
RECOMP_ROUTINE(bank_00_F16C_M0X0) { return table_bit(cpu, __func__); }
