// The offside-line search of a team ($A4:A442, D = its page): the two
// rearmost active players of its eleven pages along the pitch length, and
// the line in +$C4 from the second of them, the ball and the halfway line.
// $A4:A424 runs it for the caller's team, $A4:A428 for both.
#include "recomp/ball_line_and_screens/ball_line_wram.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

namespace {

// The rearmost players' words of the page in X, whose x is in A, once it is
// the new rearmost: the previous rearmost (page, x) becomes the candidate
// in X and A (LDY $40; STA $40; LDA $46; STX $46; TAX; TYA).
void new_rearmost(CpuState *cpu) {
  rk_ldy_at(cpu, rk_ea_dp(cpu, kSearchRearX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kSearchRearX));
  rk_lda_at(cpu, rk_ea_dp(cpu, kSearchRearPage));
  rk_stx_at(cpu, rk_ea_dp(cpu, kSearchRearPage));
  rk_tax(cpu);
  rk_tya(cpu);
}

// The second place taken by the candidate (STA $42; STX $48).
void new_second(CpuState *cpu) {
  rk_sta_at(cpu, rk_ea_dp(cpu, kSearchSecondX));
  rk_stx_at(cpu, rk_ea_dp(cpu, kSearchSecondPage));
}

// The next page (LDA $4A; CLC; ADC #$0100; TAX; DEC $44).
void next_page(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_dp(cpu, kSearchPage));
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0100));
  rk_tax(cpu);
  rk_dec_at(cpu, rk_ea_dp(cpu, kSearchLeft));
}

// The results of the walk (LDA $48; STA $C6; LDA $42; STA $F8; CMP $042A).
void walk_results(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_dp(cpu, kSearchSecondPage));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTeamSecondPage));
  rk_lda_at(cpu, rk_ea_dp(cpu, kSearchSecondX));
  rk_sta_at(cpu, rk_ea_dp(cpu, kTeamSecondX));
  rk_cmp_at(cpu, rk_ea_abs(cpu, kBallPitchX));
}

// $A4:A442 body. With 8-bit registers SBC #$00 leaves the immediate's high
// byte to open ORA ($AA,X), then LDA #$0B ends at $A4:A44B, where the
// interpreter goes on.
uint32_t search(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A442, 4 + 2 + 3);
  rk_lda_at(cpu, rk_ea_dp(cpu, kTeamFirstOutfield));
  rk_sec(cpu);
  if (cpu->flag_m) {
    rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x00));
    rk_ora_at(cpu, rk_ea_dpxind(cpu, 0xAA));
    rk_lda(cpu, 0x0B);
    RK_HAND_OVER(0xA4A44B);
  }
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0100));  // the keeper's page
  rk_tax(cpu);
  rk_lda(cpu, (uint16_t)kSearchPages);
  rk_sta_at(cpu, rk_ea_dp(cpu, kSearchLeft));
  rk_stz_at(cpu, rk_ea_dp(cpu, kSearchRearPage));
  rk_stz_at(cpu, rk_ea_dp(cpu, kSearchSecondPage));
  rk_lda_at(cpu, rk_ea_dp(cpu, kTeamDirection));
  rk_cycles(cpu, 2 + 3 + 4 + 4 + 4 + 4 + 2);
  if (!cpu->flag_n) {
    // The team defends the end at x = 0: lowest x is rearmost.
    RK_BLOCK(0x24A456, 5 + 4 + 4);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPitchLength));
    rk_sta_at(cpu, rk_ea_dp(cpu, kSearchRearX));
    rk_sta_at(cpu, rk_ea_dp(cpu, kSearchSecondX));
    do {
      RK_BLOCK(0x24A45D, 4 + 6 + 2);
      rk_stx_at(cpu, rk_ea_dp(cpu, kSearchPage));
      rk_lda_at(cpu, rk_ea_absx(cpu, kLinePageActive));
      if (cpu->flag_z) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x24A464, 6 + 4 + 2);
        rk_lda_at(cpu, rk_ea_absx(cpu, kLinePageX));
        rk_cmp_at(cpu, rk_ea_dp(cpu, kSearchRearX));  // below: the new rearmost
        if (cpu->flag_n) {
          RK_BLOCK(0x24A46B, 4 + 4 + 4 + 4 + 2 + 2);
          new_rearmost(cpu);
        } else {
          rk_branch_taken(cpu);
        }
        RK_BLOCK(0x24A475, 4 + 2);
        rk_cmp_at(cpu, rk_ea_dp(cpu, kSearchSecondX));
        if (cpu->flag_n) {
          RK_BLOCK(0x24A479, 4 + 4);
          new_second(cpu);
        } else {
          rk_branch_taken(cpu);
        }
      }
      RK_BLOCK(0x24A47D, 4 + 2 + 3 + 2 + 7 + 2);
      next_page(cpu);
      if (!cpu->flag_z) rk_branch_taken(cpu);
    } while (!cpu->flag_z);
    RK_BLOCK(0x24A488, 4 + 4 + 4 + 4 + 5 + 2);
    walk_results(cpu);
    if (!cpu->flag_n) {
      RK_BLOCK(0x24A495, 5 + 2);
      rk_bit_at(cpu, rk_ea_abs(cpu, kAimByte11F9));
      if (cpu->flag_n) {
        // The clock stands: the ball is left out and the halfway test of
        // the far end's search applies.
        rk_branch_taken(cpu);
        goto high_half;
      }
      RK_BLOCK(0x24A49A, 5);
      rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x24A49D, 5 + 2);
    rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));
    if (!cpu->flag_n) {
      RK_BLOCK(0x24A4A2, 5);
      rk_lda_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));
    } else {
      rk_branch_taken(cpu);
    }
    RK_BLOCK(0x24A4A5, 4 + 6);
    rk_sta_at(cpu, rk_ea_dp(cpu, kTeamOffsideLine));
    RK_RTS(0xA4A7);
  }
  // The team defends the end at x = the pitch length: highest x is rearmost.
  rk_branch_taken(cpu);
  RK_BLOCK(0x24A4A8, 4 + 4);
  rk_stz_at(cpu, rk_ea_dp(cpu, kSearchRearX));
  rk_stz_at(cpu, rk_ea_dp(cpu, kSearchSecondX));
  do {
    RK_BLOCK(0x24A4AC, 4 + 6 + 2);
    rk_stx_at(cpu, rk_ea_dp(cpu, kSearchPage));
    rk_lda_at(cpu, rk_ea_absx(cpu, kLinePageActive));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x24A4B3, 6 + 4 + 2);
      rk_lda_at(cpu, rk_ea_absx(cpu, kLinePageX));
      rk_cmp_at(cpu, rk_ea_dp(cpu, kSearchRearX));  // not below: the new rearmost
      if (!cpu->flag_n) {
        RK_BLOCK(0x24A4BA, 4 + 4 + 4 + 4 + 2 + 2);
        new_rearmost(cpu);
      } else {
        rk_branch_taken(cpu);
      }
      RK_BLOCK(0x24A4C4, 4 + 2);
      rk_cmp_at(cpu, rk_ea_dp(cpu, kSearchSecondX));
      if (!cpu->flag_n) {
        RK_BLOCK(0x24A4C8, 4 + 4);
        new_second(cpu);
      } else {
        rk_branch_taken(cpu);
      }
    }
    RK_BLOCK(0x24A4CC, 4 + 2 + 3 + 2 + 7 + 2);
    next_page(cpu);
    if (!cpu->flag_z) rk_branch_taken(cpu);
  } while (!cpu->flag_z);
  RK_BLOCK(0x24A4D7, 4 + 4 + 4 + 4 + 5 + 2);
  walk_results(cpu);
  if (cpu->flag_n) {
    RK_BLOCK(0x24A4E4, 5 + 2);
    rk_bit_at(cpu, rk_ea_abs(cpu, kAimByte11F9));
    if (!cpu->flag_n) {
      RK_BLOCK(0x24A4E9, 5);
      rk_lda_at(cpu, rk_ea_abs(cpu, kBallPitchX));
    } else {
      rk_branch_taken(cpu);
    }
  } else {
    rk_branch_taken(cpu);
  }
high_half:
  RK_BLOCK(0x24A4EC, 5 + 2);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));
  if (cpu->flag_n) {
    RK_BLOCK(0x24A4F1, 5);
    rk_lda_at(cpu, rk_ea_abs(cpu, kPitchHalfLength));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24A4F4, 4 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kTeamOffsideLine));
  RK_RTS(0xA4F6);
}

// $A4:A424 body: the search with the caller's D, by long call.
uint32_t search_one(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A424, 6);
  RK_JSR_RET(0xA424, kCallee_A4A442, 6);
  RK_RTL(0xA427);
}

// $A4:A428 body: both teams' searches, the caller's D kept. With 8-bit
// registers each LDA #$00 leaves the page's high byte to open ORA $205B or
// ASL $205B (no device there: the open bus gives the operand's high byte)
// and each JSR's last two bytes read as WDM, so no search runs.
uint32_t search_both(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24A428, 4 + 3 + 2 + 6);
  rk_phd(cpu);
  if (cpu->flag_m) {
    rk_lda(cpu, 0x00);
    rk_rd8(cpu, rk_ea_long(0xA4A42D));  // the operand's high byte, the open bus
    rk_ora_at(cpu, rk_ea_abs(cpu, 0x205B));
    rk_lda(cpu, 0x00);  // WDM $A4, then LDA #$00
    rk_rd8(cpu, rk_ea_long(0xA4A434));
    rk_asl_at(cpu, rk_ea_abs(cpu, 0x205B));
    rk_cycles(cpu, 2 + 4 + 2 + 2 + 6 + 2 + 5 + 6);  // WDM $A4, then PLD and RTL
    rk_pld(cpu);
    RK_RTL(0xA438);
  }
  rk_lda(cpu, kTeam1Page);
  rk_tcd(cpu);
  RK_JSR_RET(0xA42D, kCallee_A4A442, 3 + 2 + 6);
  rk_lda(cpu, kTeam2Page);
  rk_tcd(cpu);
  RK_JSR_RET(0xA434, kCallee_A4A442, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xA438);
}

}  // namespace

// $A4:A442: the offside-line search of the team in D.
RECOMP_ROUTINE(bank_24_A442_M0X0) { return search(cpu, __func__); }
RECOMP_ROUTINE(bank_24_A442_M1X1) { return search(cpu, __func__); }

// $A4:A424: the search for the caller's team.
RECOMP_ROUTINE(CODE_A4A424_M1X1) { return search_one(cpu, __func__); }

// $A4:A428: both teams' searches.
RECOMP_ROUTINE(CODE_A4A428_M0X0) { return search_both(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4A428_M1X1) { return search_both(cpu, __func__); }
