// The card routines of the per-player update ($83:D14D-$83:D2ED). The marks
// record a caution (bit 4) or a dismissal (bit 7, bit 4 cleared) in the
// punished player's squad status word and answer in the carry whether he is
// now sent off. The position test answers whether the fouled player stood
// where the offender is sent off at once (carry clear). The leniency pass
// counts the offender's team's fit line-up players and available squad
// members and sets the leniency bits +$4A (bit 0: no direct dismissal, bit
// 1: no caution either) from them and the offender's own status. The tables
// live in bank $7E; the routines switch the data bank there and back.
#include "recomp/common/kit_extra.h"
#include "recomp/kinematics/kinematics_wram.h"
#include "recomp/match_passes/match_passes_wram.h"
#include "recomp/match_passes/rebase.h"
#include "port/wram/services.h"  // kTeam2FirstPage: pages from here belong to team 2
#include "recomp/match_setup/match_setup_wram.h"
#include "runtime/core/kit.h"

namespace {

constexpr uint32_t kSendOff = 0x03D14D;
constexpr uint32_t kCaution = 0x03D153;
constexpr uint32_t kStatusOffsets = 0x81B069;  // one byte per roster index: its status word's offset
constexpr uint16_t kRosterMask = 0x001F;
constexpr uint16_t kCautionMark = 0x0010;
constexpr uint16_t kDismissalMark = 0x0080;
constexpr uint16_t kClearCaution = 0xFF6F;  // bit 4 cleared (and bit 7, set again after)
constexpr uint16_t kNotCounted = 0x0020;    // line-up byte: the slot is not a playing member
constexpr uint16_t kUnfit = 0x0088;         // status: bit 3 or bit 7 keeps a player out of the fit count
constexpr uint16_t kFormulaBits = 0x0013;   // the two-bit count and the caution mark
constexpr uint16_t kExempt = 0x0008;        // status bit 3: available without the formula
constexpr uint16_t kFitEnough = 0x0008;     // fit line-up players from which the pass judges
constexpr uint16_t kSquadEnough = 0x0007;   // available members from which no verdict is given
constexpr uint16_t kLastSlot = 0x000A;
constexpr uint16_t kSlotEleven = 0x000B;
constexpr uint16_t kLastRoster = 0x0013;
constexpr uint16_t kRosterEleven = 0x000B;

// PHB; PEA $7E00; PLB; PLB: the data bank saved and set to $7E.
void data_bank_7e(CpuState *cpu) {
  rk_phb(cpu);
  rk_push16(cpu, 0x7E00);
  rk_plb(cpu);
  rk_plb(cpu);
}

// AND #$13; STA $48; LSR x4; CLC; ADC $48; AND #3; CMP #3: the availability
// formula, equal when (bits 0-1) + (bit 4) is exactly 3.
void availability(CpuState *cpu) {
  rk_and_imm(cpu, kFormulaBits);
  rk_sta_at(cpu, rk_ea_dp(cpu, card_leniency::kScratch));
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_lsr_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, card_leniency::kScratch));
  rk_and_imm(cpu, 0x0003);
  rk_cmp_m(cpu, cpu->a, 0x0003);
}

// LDA #$90; AND $3E00A0,X; CPX #$00: the table loads read with 8-bit registers.
void tables_misread(CpuState *cpu) {
  rk_lda(cpu, 0x0090);
  rk_and_at(cpu, rk_ea_longx(cpu, 0x3E00A0));
  rk_cmp_x(cpu, cpu->x, 0x0000);
}

// $83:D14D / $83:D153 body.
uint32_t marks(CpuState *cpu, const char *name, uint32_t entry) {
  using namespace card_marks;
  RK_ENTER_AS(name, entry, entry == kSendOff ? 5 + 7 + 3 : 5);
  rk_stz_at(cpu, rk_ea_dp(cpu, kEntryFlag));
  if (entry == kSendOff) {
    rk_inc_at(cpu, rk_ea_dp(cpu, kEntryFlag));
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D155, 3 + 5 + 4 + 4 + 3 + 3 + 3 + 2);
  data_bank_7e(cpu);
  if (cpu->flag_m) {
    tables_misread(cpu);
    if (!cpu->flag_n) {
      // BPL $83:D0F5: into the re-basing pass's origin step.
      rk_branch_taken(cpu);
      RK_BLOCK(0x03D0F5, 3 + 3 + 3 + 2 + 3 + 3 + 3);
      REBASE_ORIGIN_REST();
      rk_branch_taken(cpu);
      REBASE_SECONDARY_M1X1();
    }
    RK_BLOCK(0x03D165, 5 + 3 + 2 + 7 + 3 + 4 + 2 + 5 + 2);
    rk_asl_at(cpu, rk_ea_dp(cpu, 0xA9));
    rk_ldy_at(cpu, rk_ea_dp(cpu, 0x3F));
    rk_ldy(cpu, 0x00C8);
    rk_rol_at(cpu, rk_ea_absx(cpu, 0x4085));
    rk_sty_at(cpu, rk_ea_dp(cpu, kSquadBase));
    rk_lda_at(cpu, rk_ea_absx(cpu, card_fields::kSlot));
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_dpindy(cpu, kLineupBase));
    rk_and_imm(cpu, kRosterMask);
    RK_HAND_OVER(0x83D178);
  }
  rk_lda(cpu, kLineup);
  rk_ldy(cpu, kSquadRecords);
  rk_cmp_x(cpu, cpu->x, kTeam2FirstPage);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto team_one;
  }
  RK_BLOCK(0x03D166, 3 + 3);
  rk_lda(cpu, kLineupTeam2);
  rk_ldy(cpu, kSquadRecordsTeam2);
team_one:
  RK_BLOCK(0x03D16C, 4 + 4 + 5 + 2 + 6 + 3 + 2 + 6 + 3 + 2 + 6 + 7 + 2);
  rk_sta_at(cpu, rk_ea_dp(cpu, kLineupBase));
  rk_sty_at(cpu, rk_ea_dp(cpu, kSquadBase));
  rk_lda_at(cpu, rk_ea_absx(cpu, card_fields::kSlot));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kLineupBase));
  rk_and_imm(cpu, kRosterMask);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kStatusOffsets));
  rk_and_imm(cpu, 0x00FF);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dpindy(cpu, kSquadBase));
  rk_lsr_at(cpu, rk_ea_dp(cpu, kEntryFlag));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto dismissal;
  }
  RK_BLOCK(0x03D188, 3 + 2);
  rk_bit_imm(cpu, kCautionMark);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto dismissal;
  }
  RK_BLOCK(0x03D18D, 3 + 7 + 4 + 2 + 6);
  rk_ora_imm(cpu, kCautionMark);
  rk_sta_at(cpu, rk_ea_dpindy(cpu, kSquadBase));
  rk_plb(cpu);
  rk_clc(cpu);
  RK_RTL(0xD194);
dismissal:
  RK_BLOCK(0x03D195, 3 + 3 + 7 + 4 + 2 + 6);
  rk_and_imm(cpu, kClearCaution);
  rk_ora_imm(cpu, kDismissalMark);
  rk_sta_at(cpu, rk_ea_dpindy(cpu, kSquadBase));
  rk_plb(cpu);
  rk_sec(cpu);
  RK_RTL(0xD19F);
}

// $83:D1A0 body.
uint32_t position(CpuState *cpu, const char *name) {
  using namespace card_fields;
  RK_ENTER_AS(name, 0x03D1A0, 4 + 4 + 2 + 4 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kOpponents));
  rk_lda_at(cpu, rk_ea_dp(cpu, kFlags));
  rk_lsr_a(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kPitchX));
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto line_one;
  }
  RK_BLOCK(0x03D1A9, 5 + 2);
  rk_cmp_at(cpu, rk_ea_absy(cpu, kLine));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto window;
  }
line_short:
  RK_BLOCK(0x03D1AE, 2 + 6);
  rk_sec(cpu);
  RK_RTL(0xD1AF);
line_one:
  RK_BLOCK(0x03D1B0, 5 + 2);
  rk_cmp_at(cpu, rk_ea_absy(cpu, kLine));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    goto line_short;
  }
window:
  RK_BLOCK(0x03D1B5, 4 + 2 + 5 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kFlags));
  rk_lsr_a(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kWindowWord));
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto window_zero;
  }
  RK_BLOCK(0x03D1BD, 3 + 2 + 3 + 3 + 3 + 6);
  rk_ldx(cpu, 0x0000);
  if (cpu->flag_x) RK_HAND_OVER(0x83D1BF);
  rk_clc(cpu);
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0008));
  rk_and_imm(cpu, 0x003F);
  rk_cmp_m(cpu, cpu->a, 0x0010);
  RK_RTL(0xD1CA);
window_zero:
  RK_BLOCK(0x03D1CB, 5 + 2 + 3 + 3 + 6);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kPitchLength));
  rk_sec(cpu);
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0018));
  if (cpu->flag_m) RK_HAND_OVER(0x83D1D1);
  rk_cmp_m(cpu, cpu->a, 0x0010);
  RK_RTL(0xD1D5);
}

// $83:D1D6 body.
uint32_t leniency(CpuState *cpu, const char *name) {
  using namespace card_leniency;
  RK_ENTER_AS(name, 0x03D1D6, 4 + 4 + 3 + 5 + 4 + 4 + 3 + 3 + 3 + 2);
  rk_stx_at(cpu, rk_ea_dp(cpu, kOffender));
  rk_stz_at(cpu, rk_ea_dp(cpu, kBits));
  data_bank_7e(cpu);
  if (cpu->flag_m) {
    tables_misread(cpu);
    if (!cpu->flag_n) {
      // BPL $83:D17A: into the marks' status offset load.
      rk_branch_taken(cpu);
      RK_BLOCK(0x03D17A, 5 + 2);
      rk_lda_at(cpu, rk_ea_longx(cpu, kStatusOffsets));
      rk_and_imm(cpu, 0x00FF);
      RK_HAND_OVER(0x83D180);
    }
    RK_BLOCK(0x03D1EA, 5 + 3 + 2 + 7 + 3 + 6);
    rk_asl_at(cpu, rk_ea_dp(cpu, 0xA9));
    rk_ldy_at(cpu, rk_ea_dp(cpu, 0x3F));
    rk_ldy(cpu, 0x00C8);
    rk_rol_at(cpu, rk_ea_absx(cpu, 0x4285));
    rk_sty_at(cpu, rk_ea_dp(cpu, kSquadBase));
    RK_JSR_RET_WIDTHS(0xD1F5, kCallee_83D226, 1, 1, 2);
    rk_cmp_m(cpu, cpu->a, kFitEnough);
    RK_HAND_OVER(0x83D1FA);
  }
  rk_lda(cpu, kLineup);
  rk_ldy(cpu, kSquadRecords);
  rk_cmp_x(cpu, cpu->x, kTeam2FirstPage);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto team_one;
  }
  RK_BLOCK(0x03D1EB, 3 + 3);
  rk_lda(cpu, kLineupTeam2);
  rk_ldy(cpu, kSquadRecordsTeam2);
team_one:
  RK_BLOCK(0x03D1F1, 4 + 4 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kLineupBase));
  rk_sty_at(cpu, rk_ea_dp(cpu, kSquadBase));
  RK_JSR_RET_WIDTHS(0xD1F5, kCallee_83D226, 0, 0, 3 + 2);
  rk_cmp_m(cpu, cpu->a, kFitEnough);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03D1FD, 6);
  RK_JSR_RET(0xD1FD, kCallee_83D247, 6);
  RK_JSR_RET(0xD200, kCallee_83D217, 4 + 5 + 3 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kOffender));
  rk_lda_at(cpu, rk_ea_absx(cpu, card_fields::kKind));
  rk_cmp_m(cpu, cpu->a, 0x0001);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03D20D, 6);
  RK_JSR_RET(0xD20D, kCallee_83D29D, 6);
  RK_JSR(0xD210, kCallee_83D217);
done:
  RK_BLOCK(0x03D213, 4 + 4 + 6);
  rk_plb(cpu);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kOffender));
  RK_RTL(0xD216);
}

// $83:D226 body.
uint32_t fit_count(CpuState *cpu, const char *name) {
  using namespace card_leniency;
  RK_ENTER_AS(name, 0x03D226, 3 + 4 + 4);
  rk_ldy(cpu, kLastSlot);
  if (cpu->flag_x) RK_HAND_OVER(0x83D228);
  rk_sty_at(cpu, rk_ea_dp(cpu, kScratch));
  rk_stz_at(cpu, rk_ea_dp(cpu, kFit));
  for (;;) {
    RK_BLOCK(0x03D22D, 4 + 6 + 3 + 2);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kScratch));
    rk_lda_at(cpu, rk_ea_dpindy(cpu, kLineupBase));
    rk_bit_imm(cpu, kNotCounted);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto next;
    }
    RK_BLOCK(0x03D236, 6);
    RK_JSR_RET(0xD236, kCallee_83D2DF, 3 + 2);
    rk_bit_imm(cpu, kUnfit);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto next;
    }
    RK_BLOCK(0x03D23E, 7);
    rk_inc_at(cpu, rk_ea_dp(cpu, kFit));
  next:
    RK_BLOCK(0x03D240, 7 + 2);
    rk_dec_at(cpu, rk_ea_dp(cpu, kScratch));
    if (cpu->flag_n) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D244, 4 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kFit));
  RK_RTS(0xD246);
}

}  // namespace

// $83:D14D: the player sent off at once: dismissal mark, carry set.
RECOMP_ROUTINE(CODE_83D14D_M0X0) { return marks(cpu, __func__, kSendOff); }
RECOMP_ROUTINE(CODE_83D14D_M1X1) { return marks(cpu, __func__, kSendOff); }

// $83:D153: the player cautioned; a second caution sends him off (carry set).
RECOMP_ROUTINE(CODE_83D153_M0X0) { return marks(cpu, __func__, kCaution); }
RECOMP_ROUTINE(CODE_83D153_M1X1) { return marks(cpu, __func__, kCaution); }

// $83:D1A0: carry clear when the fouled player's position calls for a dismissal.
RECOMP_ROUTINE(CODE_83D1A0_M0X0) { return position(cpu, __func__); }
RECOMP_ROUTINE(CODE_83D1A0_M1X1) { return position(cpu, __func__); }

// $83:D1D6: the card-leniency bits +$4A and the fit count +$4C for the offender in X.
RECOMP_ROUTINE(CODE_83D1D6_M0X0) { return leniency(cpu, __func__); }
RECOMP_ROUTINE(CODE_83D1D6_M1X1) { return leniency(cpu, __func__); }

// $83:D217: a verdict (carry clear) recorded in +$4A: 1 with Z set, 3 with Z clear.
RECOMP_ROUTINE(bank_03_D217_M0X0) {
  RK_ENTER(0x03D217, 2);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03D219, 2);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto three;
  }
  RK_BLOCK(0x03D21B, 3 + 3);
  rk_lda(cpu, 0x0001);
  rk_branch_taken(cpu);
  goto set;
three:
  RK_BLOCK(0x03D220, 3);
  rk_lda(cpu, 0x0003);
set:
  RK_BLOCK(0x03D223, 7);
  rk_tsb_at(cpu, rk_ea_dp(cpu, card_leniency::kBits));
done:
  RK_BLOCK(0x03D225, 6);
  RK_RTS(0xD225);
}

// $83:D226: the fit line-up players of slots 10 down to 0 into +$4C (and A).
RECOMP_ROUTINE(bank_03_D226_M0X0) { return fit_count(cpu, __func__); }
RECOMP_ROUTINE(bank_03_D226_M1X1) { return fit_count(cpu, __func__); }

// $83:D247: the available squad members (roster 19 to 1 but 11) into +$46,
// and the offender's verdict when fewer than seven are available.
RECOMP_ROUTINE(bank_03_D247_M0X0) {
  using namespace card_leniency;
  RK_ENTER(0x03D247, 5 + 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, kAvailable));
  rk_ldx(cpu, kLastRoster);
  for (;;) {
    RK_BLOCK(0x03D24C, 3 + 2);
    rk_cmp_x(cpu, cpu->x, 0x0000);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto next;
    }
    RK_BLOCK(0x03D251, 3 + 2);
    rk_cmp_x(cpu, cpu->x, kRosterEleven);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto next;
    }
    RK_BLOCK(0x03D256, 6 + 3 + 2 + 7 + 3 + 2);
    rk_lda_at(cpu, rk_ea_longx(cpu, kStatusOffsets));
    rk_and_imm(cpu, 0x00FF);
    rk_tay(cpu);
    rk_lda_at(cpu, rk_ea_dpindy(cpu, kSquadBase));
    rk_bit_imm(cpu, kDismissalMark);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto next;
    }
    RK_BLOCK(0x03D265, 3 + 2);
    rk_bit_imm(cpu, kExempt);
    if (!cpu->flag_z) {
      rk_branch_taken(cpu);
      goto counted;
    }
    RK_BLOCK(0x03D26A, 3 + 4 + 8 + 2 + 4 + 3 + 3 + 2);
    availability(cpu);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      goto next;
    }
  counted:
    RK_BLOCK(0x03D27E, 7);
    rk_inc_at(cpu, rk_ea_dp(cpu, kAvailable));
  next:
    RK_BLOCK(0x03D280, 2 + 2);
    rk_dex(cpu);
    if (cpu->flag_n) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x03D283, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kAvailable));
  rk_cmp_m(cpu, cpu->a, kSquadEnough);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto done;
  }
  RK_BLOCK(0x03D28A, 6);
  RK_JSR_RET(0xD28A, kCallee_83D2D7, 3 + 2);
  rk_bit_imm(cpu, kCautionMark);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto clear;
  }
  RK_BLOCK(0x03D292, 3 + 2);
  rk_and_imm(cpu, 0x0003);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto clear;
  }
  RK_BLOCK(0x03D297, 3);
  rk_cmp_m(cpu, cpu->a, 0x0001);
clear:
  RK_BLOCK(0x03D29A, 2);
  rk_clc(cpu);
done:
  RK_BLOCK(0x03D29B, 6);
  RK_RTS(0xD29B);
}

// $83:D29D: the verdict from the offender's status and the status of the
// player listed in line-up slot 11; always a verdict (carry clear).
RECOMP_ROUTINE(bank_03_D29D_M0X0) {
  RK_ENTER(0x03D29D, 6);
  RK_JSR_RET(0xD29D, kCallee_83D2D7, 3 + 2);
  rk_bit_imm(cpu, kCautionMark);
  if (!cpu->flag_z) {
    rk_branch_taken(cpu);
    goto clear;
  }
  RK_BLOCK(0x03D2A5, 3 + 6);
  rk_ldy(cpu, kSlotEleven);
  RK_JSR_RET(0xD2A8, kCallee_83D2DD, 3 + 4 + 8 + 2 + 4 + 3 + 3 + 2);
  availability(cpu);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
    goto offender;
  }
  RK_BLOCK(0x03D2BF, 3 + 2 + 6);
  rk_lda(cpu, 0x0000);
  rk_clc(cpu);
  RK_RTS(0xD2C3);
offender:
  RK_BLOCK(0x03D2C4, 6);
  RK_JSR_RET(0xD2C4, kCallee_83D2D7, 3 + 2);
  rk_and_imm(cpu, 0x0003);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    goto clear;
  }
  RK_BLOCK(0x03D2CC, 3);
  rk_cmp_m(cpu, cpu->a, 0x0001);
clear:
  RK_BLOCK(0x03D2CF, 2 + 6);
  rk_clc(cpu);
  RK_RTS(0xD2D0);
}

// $83:D2DF: the status word of the player whose line-up byte is in A.
RECOMP_ROUTINE(bank_03_D2DF_M0X0) {
  RK_ENTER(0x03D2DF, 3 + 2 + 6 + 3 + 2 + 7 + 6);
  rk_and_imm(cpu, kRosterMask);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kStatusOffsets));
  rk_and_imm(cpu, 0x00FF);
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_dpindy(cpu, card_leniency::kSquadBase));
  RK_RTS(0xD2ED);
}

// $83:D2DD: the status word of the player listed in line-up slot Y.
RECOMP_ROUTINE(bank_03_D2DD_M0X0) {
  RK_ENTER(0x03D2DD, 7);
  rk_lda_at(cpu, rk_ea_dpindy(cpu, card_leniency::kLineupBase));
  RK_JMP_CALLEE(kCallee_83D2DF, 0x83D2DF);
}

// $83:D2D7: the offender's status word.
RECOMP_ROUTINE(bank_03_D2D7_M0X0) {
  RK_ENTER(0x03D2D7, 4 + 6 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, card_leniency::kOffender));
  rk_lda_at(cpu, rk_ea_absx(cpu, card_fields::kSlot));
  rk_tay(cpu);
  RK_JMP_CALLEE(kCallee_83D2DD, 0x83D2DD);
}
