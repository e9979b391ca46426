// The bracket advance: once a campaign match is decided, the winner of the
// tie moves from its slot in the current round's list to the slot of half
// that number in the next list (the list of round r - 1, of round 4 after
// round 0), and the slot it left becomes $FF. The bracket exists twice, in
// two families of byte lists in bank $7E reached through the pointer tables
// $8B:F57F and $8B:F597; every call makes the same move in both. The body
// runs with D = 0 and DB = $8B; nothing is checked (an empty slot moves like
// any other entry, a full destination slot is overwritten).
#include "recomp/common/kit_extra.h"
#include "recomp/team_presentation/team_presentation_wram.h"

// kCampaignProgress ($1652): the round index r.

namespace {

// Scratch of low work RAM (direct page 0 while the body runs).
constexpr uint8_t kTableOffset = 0x08;  // byte: index into both pointer tables
constexpr uint8_t kSlot = 0x0A;         // byte written, word read: the slot that played
constexpr uint8_t kPartnerWins = 0x0C;  // word: 1 when the partner slot advances
constexpr uint8_t kPartner = 0x10;      // word: the slot XOR 1
constexpr uint8_t kSource = 0x18;       // 24-bit pointer: this round's list
constexpr uint8_t kDestination = 0x1C;  // 24-bit pointer: the next list

// The pointer tables of the two families (bank $8B, read through DB).
constexpr uint16_t kFirstFamily = 0xF57F;
constexpr uint16_t kSecondFamily = 0xF597;
constexpr uint16_t kListBank = 0x007E;
constexpr uint16_t kAdvancesItself = 0x0002;
constexpr uint16_t kRoundAfterFirst = 0x0004;

// LDA table,X; STA ptr; LDA (ptr),Y; STA ptr; LDA #$007E; STA ptr+2: the
// list of the round Y/2 in the family whose pointer table is `table`.
void fetch_list(CpuState *cpu, uint16_t table, uint8_t pointer) {
  rk_lda_at(cpu, rk_ea_absx(cpu, table));
  rk_sta_at(cpu, rk_ea_dp(cpu, pointer));
  rk_lda_at(cpu, rk_ea_dpindy(cpu, pointer));
  rk_sta_at(cpu, rk_ea_dp(cpu, pointer));
  rk_lda(cpu, kListBank);
  rk_sta_at(cpu, rk_ea_dp(cpu, (uint8_t)(pointer + 2)));
}

// One of the three pointer fetches that are whole routines.
uint32_t list_fetch(CpuState *cpu, const char *name, uint32_t entry, uint16_t table, uint8_t pointer) {
  RK_ENTER_AS(name, entry, 5 + 4 + 6 + 4 + 3 + 4 + 6);
  fetch_list(cpu, table, pointer);
  RK_RTS((uint16_t)(entry + 14));
}

// LDA $1652; DEC A: the round before; the BPL after it takes round 4's
// lists for round 0.
void previous_round(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  rk_dec_a(cpu);
}

}  // namespace

// $85:DB4D: the winner of slot X's tie (A = 2: slot X itself, else its
// partner) moved on in both families; Y = the table offset.
RECOMP_ROUTINE(bank_05_DB4D_M0X1) {
  RK_ENTER(0x05DB4D, 4 + 4 + 5 + 3 + 3 + 2);
  rk_sty_at(cpu, rk_ea_abs(cpu, kTableOffset));
  rk_stx_at(cpu, rk_ea_abs(cpu, kSlot));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPartnerWins));
  rk_and_imm(cpu, 0x0003);
  rk_cmp_m(cpu, cpu->a, kAdvancesItself);
  if (!cpu->flag_z) {
    RK_BLOCK(0x05DB5E, 3 + 5);
    rk_lda(cpu, 0x0001);
    rk_sta_at(cpu, rk_ea_abs(cpu, kPartnerWins));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05DB64, 4 + 3 + 2 + 3 + 5 + 4 + 4 + 6);
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_phb(cpu);
  rk_push16(cpu, 0x8B00);  // PEA $8B00
  rk_plb(cpu);
  rk_plb(cpu);
  // The first family: this round's list and the partner slot, the next list.
  RK_JSR_RET(0xDB6F, kCallee_85DBCB, 5 + 2 + 2);
  previous_round(cpu);
  if (cpu->flag_n) {
    RK_BLOCK(0x05DB78, 3);
    rk_lda(cpu, kRoundAfterFirst);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05DB7B, 2 + 2 + 3 + 6);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kTableOffset));
  RK_JSR_RET(0xDB7F, kCallee_85DBEE, 3 + 4 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kSlot));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPartnerWins));
  if (!cpu->flag_z) {
    RK_BLOCK(0x05DB88, 3);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kPartner));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05DB8A, 6);
  RK_JSR_RET(0xDB8A, kCallee_85DBB5, 5 + 2 + 2 + 3 + 6);
  // The second family: the same move.
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kTableOffset));
  RK_JSR_RET(0xDB94, kCallee_85DBFD, 5 + 2 + 2);
  previous_round(cpu);
  if (cpu->flag_n) {
    RK_BLOCK(0x05DB9D, 3);
    rk_lda(cpu, kRoundAfterFirst);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05DBA0, 2 + 2 + 3 + 6);
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kTableOffset));
  RK_JSR_RET(0xDBA4, kCallee_85DC0C, 3 + 4 + 2);
  rk_ldy_at(cpu, rk_ea_dp(cpu, kSlot));
  rk_lda_at(cpu, rk_ea_dp(cpu, kPartnerWins));
  if (!cpu->flag_z) {
    RK_BLOCK(0x05DBAD, 3);
    rk_ldy_at(cpu, rk_ea_dp(cpu, kPartner));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05DBAF, 6);
  RK_JSR_RET(0xDBAF, kCallee_85DBB5, 4 + 5 + 6);
  rk_plb(cpu);
  rk_pld(cpu);
  RK_RTS(0xDBB4);
}

// $85:DB4D with an 8-bit accumulator: the three byte stores and AND #$03;
// $85:DB58 is the AND's high operand byte, where the interpreter goes on.
RECOMP_ROUTINE(bank_05_DB4D_M1X1) {
  RK_ENTER(0x05DB4D, 4 + 4 + 4 + 2);
  rk_sty_at(cpu, rk_ea_abs(cpu, kTableOffset));
  rk_stx_at(cpu, rk_ea_abs(cpu, kSlot));
  rk_stz_at(cpu, rk_ea_abs(cpu, kPartnerWins));
  rk_and_imm(cpu, 0x03);
  RK_HAND_OVER(0x85DB58);
}

// $85:DBB5: the entry of slot Y copied to slot Y/2 of the destination list,
// $FF left in its place; the accumulator 16-bit again.
RECOMP_ROUTINE(bank_05_DBB5_M0X1) {
  RK_ENTER(0x05DBB5, 3 + 3 + 3 + 2 + 2 + 2 + 6 + 2 + 6 + 4 + 2 + 6 + 3 + 6);
  rk_lda(cpu, 0x0000);
  rk_sep(cpu, 0x20);
  rk_phy(cpu);
  rk_tya(cpu);
  rk_lsr_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_dpindly(cpu, kSource));
  rk_txy(cpu);
  rk_sta_at(cpu, rk_ea_dpindly(cpu, kDestination));
  rk_ply(cpu);
  rk_lda(cpu, 0x00FF);
  rk_sta_at(cpu, rk_ea_dpindly(cpu, kSource));
  rk_rep(cpu, 0x20);
  RK_RTS(0xDBCA);
}

// $85:DBCB: the partner slot ($000A XOR 1, by adding one and taking two
// back for an odd slot) and the first family's list of this round.
RECOMP_ROUTINE(bank_05_DBCB_M0X1) {
  RK_ENTER(0x05DBCB, 4 + 4 + 7 + 2 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, kSlot));
  rk_sta_at(cpu, rk_ea_dp(cpu, kPartner));
  rk_inc_at(cpu, rk_ea_dp(cpu, kPartner));
  rk_lsr_a(cpu);
  if (cpu->flag_c) {
    RK_BLOCK(0x05DBD4, 7 + 7);
    rk_dec_at(cpu, rk_ea_dp(cpu, kPartner));
    rk_dec_at(cpu, rk_ea_dp(cpu, kPartner));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05DBD8, 5 + 2 + 2 + 3 + 5 + 4 + 6 + 4 + 3 + 4 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaignProgress));
  rk_asl_a(cpu);
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_dp(cpu, kTableOffset));
  fetch_list(cpu, kFirstFamily, kSource);
  RK_RTS(0xDBED);
}

// $85:DBEE, $85:DBFD, $85:DC0C: the first family's next list, the second
// family's list of this round and its next list.
RECOMP_ROUTINE(bank_05_DBEE_M0X1) { return list_fetch(cpu, __func__, 0x05DBEE, kFirstFamily, kDestination); }
RECOMP_ROUTINE(bank_05_DBFD_M0X1) { return list_fetch(cpu, __func__, 0x05DBFD, kSecondFamily, kSource); }
RECOMP_ROUTINE(bank_05_DC0C_M0X1) { return list_fetch(cpu, __func__, 0x05DC0C, kSecondFamily, kDestination); }
