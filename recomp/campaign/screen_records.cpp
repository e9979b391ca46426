// The campaign screens' records, with 8-bit registers only: the set-up chain
// $85:D124 (index step $85:D1F0, page step $85:D25B, a record from the
// object pool filled from four direct-page words), the record fill loop
// $85:D95B over $165A entries with its field step $85:D0A8 / $85:D225, and
// the cup team-list pair $85:D927, which runs in one pass.
#include "recomp/campaign/campaign_wram.h"
#include "recomp/common/kit_extra.h"
#include "recomp/sprites/sprites_wram.h"

using namespace campaign_wram;

namespace {

// Low work RAM (direct page 0 or the caller's page, absolute through DB).
constexpr uint16_t kPageLow = 0x0000;  // byte: the low byte of D, through DB
constexpr uint8_t kMark = 0x00;        // byte: cleared by the index step, $81 for the pool take
constexpr uint8_t kIndexY = 0x0A;      // byte: the page step's Y
constexpr uint8_t kSubCount = 0x2C;    // byte: tested after the page step
constexpr uint8_t kSetupLimit = 0xA2;  // byte: compared with Y before the pool take
constexpr uint8_t kPoolMark = 0x81;
// The four words copied into the new record (direct page and record offsets).
constexpr uint8_t kCopied[4] = {0x08, 0x0C, 0x1A, 0x14};
// The loop's cells: offsets up and down, the two results of the conversion.
constexpr uint8_t kUp = 0x22;
constexpr uint8_t kDown = 0x24;
constexpr uint8_t kQuotient = 0x26;
constexpr uint8_t kRemainder = 0x20;
// Record fields, as the record's own direct page or as DB:$0000 + X.
constexpr uint8_t kRecRow = 0x1A;
constexpr uint8_t kRecColumn = 0x14;
constexpr uint8_t kRecIndex = 0x04;
constexpr uint16_t kRecRowAbs = 0x001A;
constexpr uint16_t kRecColumnAbs = 0x0014;
// The byte of each entry's record address (bank $81 table, by the up offset).
constexpr uint16_t kRecordAddresses = 0xEBC5;
// The row table of the field step (bank $8B).
constexpr uint32_t kRowTable = 0x8BF862;
// The cup team-list pair: the selector, the two position tables (bank $8B),
// the source byte and word of a display-list record.
constexpr uint8_t kSelector = 0x26;
constexpr uint32_t kFirstPositions = 0x8BF563;
constexpr uint32_t kSecondPositions = 0x8BF569;
constexpr uint16_t kRecTeamByte = 0x001C;
constexpr uint16_t kRecEntryWord = 0x0004;

}  // namespace

// $85:D124: a screen record set up: the index and team steps, then a record
// from the object pool with direct page $00 = $81, whose words +$08, +$0C,
// +$1A and +$14 receive the same words of the direct page; A := $C495 and X
// := $85 for the interpreter at $85:D14E.
RECOMP_ROUTINE(CODE_85D124_M1X1) {
  RK_ENTER(0x05D124, 6);
  RK_JSR_RET_WIDTHS(0xD124, kCallee_85D1F0, 1, 1, 3 + 6);
  rk_pha(cpu);
  RK_JSR_RET_WIDTHS(0xD128, kCallee_85C760, 1, 1, 2 + 3 + 3 + 8);
  rk_lda(cpu, kPoolMark);
  rk_cmp_x(cpu, cpu->y, rk_rd_x(cpu, rk_ea_dp(cpu, kSetupLimit)));
  rk_sta_at(cpu, rk_ea_dp(cpu, kMark));
  RK_JSL(0xD131, kCallee_A4D4A3);
  // The copies read alike at every width (the take comes back with a 16-bit
  // accumulator); the step address and bank loads do not.
  RK_BLOCK(0x05D135, 4 * (4 + 6) + 3);
  for (uint8_t off : kCopied) {
    rk_lda_at(cpu, rk_ea_dp(cpu, off));
    rk_sta_at(cpu, rk_ea_absx(cpu, off));
  }
  if (cpu->flag_m) {
    rk_lda(cpu, 0x95);
    RK_HAND_OVER(0x85D14B);
  }
  rk_lda(cpu, 0xC495);
  if (!cpu->flag_x) RK_HAND_OVER(0x85D14C);
  rk_ldx(cpu, 0x85);
  RK_HAND_OVER(0x85D14E);
}

// $85:D1F0: direct page $00 cleared, X := twice $165C and the page step
// $85:D25B; then Y into direct page $0A and X pushed. A zero direct page $2C
// returns with A = X = the pulled byte; any other stores X in $1666 and goes
// on in the interpreter at $85:D208 with A := ($2C - 1) AND 7.
RECOMP_ROUTINE(bank_05_D1F0_M1X1) {
  RK_ENTER(0x05D1F0, 3 + 4 + 2 + 2 + 8);
  rk_stz_at(cpu, rk_ea_dp(cpu, kMark));
  rk_lda_at(cpu, rk_ea_abs(cpu, kRecordIndex));
  rk_asl_a(cpu);
  rk_tax(cpu);
  RK_JSL_RET_WIDTHS(0xD1F7, kCallee_85D25B, 1, 1, 3 + 3 + 3 + 2);
  rk_sty_at(cpu, rk_ea_dp(cpu, kIndexY));
  rk_phx(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kSubCount));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x05D212, 4 + 2 + 6);
    rk_plx(cpu);
    rk_txa(cpu);
    RK_RTS(0xD214);
  }
  RK_BLOCK(0x05D202, 4 + 2 + 2);
  rk_stx_at(cpu, rk_ea_abs(cpu, kRecordKind));
  rk_dec_a(cpu);
  rk_and_imm(cpu, 0x07);
  RK_HAND_OVER(0x85D208);
}

// $85:D25B: the low byte of D to $0000, D pushed, A's low byte 0; the
// interpreter goes on at $85:D262.
RECOMP_ROUTINE(CODE_85D25B_M1X1) {
  RK_ENTER(0x05D25B, 2 + 4 + 4 + 2);
  rk_tdc(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kPageLow));
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85D262);
}

// $85:D95B: the records of $165A entries, last entry first: each entry's
// $0D40 byte converted by $85:C162 into the row and column bytes of the
// record named by $EBC5, then the field step on that record's page. D is
// pushed and A's low byte cleared for the interpreter at $85:D996.
RECOMP_ROUTINE(CODE_85D95B_M1X1) {
  RK_ENTER(0x05D95B, 3 + 4 + 2 + 2 + 3);
  rk_stz_at(cpu, rk_ea_dp(cpu, kUp));
  rk_lda_at(cpu, rk_ea_abs(cpu, kRecordCount));
  rk_dec_a(cpu);
  rk_asl_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kDown));
  for (;;) {
    RK_BLOCK(0x05D964, 3 + 5 + 6);
    rk_ldx_at(cpu, rk_ea_dp(cpu, kDown));
    rk_lda_at(cpu, rk_ea_absx(cpu, kEntryWords));
    RK_JSR_RET_WIDTHS(0xD969, kCallee_85C162, 1, 1, 2 + 3 + 3 + 3 + 5 + 3 + 5 + 3 + 2 + 5 + 4 + 2 + 2 + 8);
    rk_asl_a(cpu);
    rk_sta_at(cpu, rk_ea_dp(cpu, kQuotient));
    rk_sty_at(cpu, rk_ea_dp(cpu, kRemainder));
    rk_ldy_at(cpu, rk_ea_dp(cpu, kUp));
    rk_ldx_at(cpu, rk_ea_absy(cpu, kRecordAddresses));
    rk_lda_at(cpu, rk_ea_dp(cpu, kQuotient));
    rk_sta_at(cpu, rk_ea_absx(cpu, kRecRowAbs));
    rk_lda_at(cpu, rk_ea_dp(cpu, kRemainder));
    rk_asl_a(cpu);
    rk_sta_at(cpu, rk_ea_absx(cpu, kRecColumnAbs));
    rk_phd(cpu);
    rk_txa(cpu);
    rk_tcd(cpu);
    RK_JSL_RET_WIDTHS(0xD984, kCallee_85D0A8, 1, 1, 5 + 5 + 5 + 5 + 5 + 2);
    rk_pld(cpu);
    rk_inc_at(cpu, rk_ea_dp(cpu, kUp));
    rk_inc_at(cpu, rk_ea_dp(cpu, kUp));
    rk_dec_at(cpu, rk_ea_dp(cpu, kDown));
    rk_dec_at(cpu, rk_ea_dp(cpu, kDown));
    if (cpu->flag_n) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05D993, 4 + 2);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(0x85D996);
}

// $85:D0A8: the field step on the record in D, then Y := 0; the interpreter
// goes on at $85:D0AD.
RECOMP_ROUTINE(CODE_85D0A8_M1X1) {
  RK_ENTER(0x05D0A8, 6);
  RK_JSR_RET_WIDTHS(0xD0A8, kCallee_85D225, 1, 1, 2);
  rk_ldy(cpu, 0x00);
  RK_HAND_OVER(0x85D0AD);
}

// $85:D225: the record's index (2 x the row table's byte of +$1A, plus
// +$14, halved) into X and +$04; A := the campaign value of that index for
// the interpreter at $85:D239.
RECOMP_ROUTINE(bank_05_D225_M1X1) {
  RK_ENTER(0x05D225, 3 + 5 + 2 + 2 + 3 + 2 + 2 + 3 + 5 + 2);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kRecRow));
  rk_lda_at(cpu, rk_ea_longx(cpu, kRowTable));
  rk_asl_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_dp(cpu, kRecColumn));
  rk_lsr_a(cpu);
  rk_tax(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, kRecIndex));
  rk_lda_at(cpu, rk_ea_longx(cpu, kCampaignValues));
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x85D239);
}

// $85:D927: one pair of the cup team list: the positions from the two
// tables at half the selector in direct page $26, the team bytes from the
// records of the first two display-list words; then, with a 16-bit
// accumulator, the third record's word +$04 into $0D40 + selector. Returns
// long with M clear.
RECOMP_ROUTINE(CODE_85D927_M1X1) {
  RK_ENTER(0x05D927, 3 + 2 + 2 + 3 + 3 + 5 + 2 + 4 + 4 + 5 + 4 + 5 + 2 + 4 + 4 + 5 + 3 + 3 + 4 + 5 + 6 + 6);
  rk_lda_at(cpu, rk_ea_dp(cpu, kSelector));
  rk_lsr_a(cpu);
  rk_tax(cpu);
  rk_phx(cpu);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_longx(cpu, kFirstPositions));
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kDisplayList));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecTeamByte));
  rk_sta_at(cpu, rk_ea_longx(cpu, kCupDrawList));
  rk_plx(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kSecondPositions));
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_abs(cpu, (uint16_t)(kDisplayList + 2)));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecTeamByte));
  rk_sta_at(cpu, rk_ea_longx(cpu, kCupDrawList));
  rk_rep(cpu, 0x20);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kSelector));
  rk_ldy_at(cpu, rk_ea_abs(cpu, (uint16_t)(kDisplayList + 4)));
  rk_lda_at(cpu, rk_ea_absy(cpu, kRecEntryWord));
  rk_sta_at(cpu, rk_ea_absx(cpu, kEntryWords));
  RK_RTL(0xD95A);
}
