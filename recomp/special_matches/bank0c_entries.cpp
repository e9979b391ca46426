// Routines of bank $0C that only the cartridge's own code reaches, by
// computed jumps and interpreted calls. The cartridge enters them with a
// 16-bit accumulator, so the interpreter runs them from the cartridge; their
// native variants are the readings with 8-bit registers (two with an 8-bit
// index alone), most of which meet a $00 byte, the high byte of one of the
// cartridge's 16-bit immediates, and hand over there (the BRK's 8 cycles
// count in the block that ends at it).
#include "recomp/special_matches/bank0c_steps.h"
#include "port/wram/replay_scene.h"
#include "recomp/replay_scene/replay_scene_wram.h"
#include "recomp/script/script_wram.h"

using namespace bank0c_steps;

namespace {

constexpr uint16_t kSideValue = 0x1440;    // byte: the side, an index of the tables below
constexpr uint16_t kSideCounts = 0xD442;   // bank $7E: a count byte per side
constexpr uint16_t kCount1704 = 0x1704;    // byte: a count compared with 5
constexpr uint16_t kByte170C = 0x170C;
constexpr uint16_t kListPointer = 0x1404;  // byte: the list pointer of $0C:A872
constexpr uint16_t kBrk = 8;               // the cycles of a BRK at a hand-over
constexpr uint16_t kChoice = 0x1708;       // word: the choice 0-4 (plus 5), index of the record tables
constexpr uint16_t kChoiceFlags = 0x141A;  // word: bit 7 takes the record tables' second pair
constexpr uint16_t kSideTable = 0xDEDA;    // bank $81: a byte per side, Y of the flag test
constexpr uint16_t kScratch0 = 0x0000;     // words of the data bank: a mask, a value, an index
constexpr uint16_t kScratch2 = 0x0002;
constexpr uint16_t kDrawBits = 0x0285;  // byte: bits that the drawing record set-up ORs in
// The record tables of bank $8C, five words each, indexed by 2 x the choice.
constexpr uint32_t kRecordHeights = 0x8CBE03;  // into D+$32-D+$34
constexpr uint32_t kRecordFirst2 = 0x8CBE0D;   // into D+$28-D+$2A with $141A bit 7
constexpr uint32_t kRecordFirst = 0x8CBE17;    // into D+$28-D+$2A
constexpr uint32_t kRecordSecond2 = 0x8CBE21;  // into D+$2B-D+$2D with $141A bit 7
constexpr uint32_t kRecordSecond = 0x8CBE2B;   // into D+$2B-D+$2D
constexpr uint32_t kDrawModes = 0x8CBE35;      // a byte by 2 x the entry's A ($0C:A455)
constexpr uint32_t kSideLists = 0x8CBEA5;      // a word by the side: where its word list lies
constexpr uint32_t kBank81Words = 0x810000;    // the word lists, indexed by the list word
constexpr uint32_t kRecordPages = 0x81D917;    // a byte by 2 x A: the drawing record's page
constexpr uint32_t kRecordSprites = 0x82F576;  // a byte by 2 x DB:$0002: the record's +$00

// PHD and LDA #$00 with 8-bit registers, as five of these routines open
// before the interpreter goes on at the high byte of LDA #$0000.
uint32_t push_d_load_0(CpuState *cpu, const char *name, uint32_t entry, uint32_t resume) {
  RK_ENTER_AS(name, entry, 4 + 2 + kBrk);
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  RK_HAND_OVER(resume);
}

// $0C:9CE5 and $0C:A1B6: bit 5 of $14AA (Z set when it is clear), then the
// interpreter at the high byte of BIT #$0020.
uint32_t bit5_test(CpuState *cpu, const char *name, uint32_t entry, uint32_t resume) {
  RK_ENTER_AS(name, entry, 4 + 2 + kBrk);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaign14AA));
  rk_bit_imm(cpu, 0x20);
  RK_HAND_OVER(resume);
}

// $0C:9D18: the side's word of the table $DDCA into D+$18 (a byte with an
// 8-bit accumulator), then $1704 against 5 with 8-bit registers.
uint32_t side_word(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x0C9D18, 4 + 5 + 4 + 3 + 4 + 2 + kBrk);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kSideValue));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0xDDCA));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x18));
  rk_sep(cpu, 0x20);
  rk_ldy_at(cpu, rk_ea_abs(cpu, kCount1704));
  rk_cmp_x(cpu, cpu->y, 0x05);
  RK_HAND_OVER(0x8C9D27);
}

}  // namespace

// A table word's sign into the top byte of its 24-bit field: with bit 15 of
// the word just loaded (N) the byte `top` goes one down (SEP #$20; DEC;
// REP #$20), at the fall-through block `fall`; `next` is the branch target,
// whose block counts `cycles`.
#define SIGN_INTO_TOP(fall, top, next, cycles) \
  if (cpu->flag_n) {                           \
    RK_BLOCK(fall, 3 + 5 + 3);                 \
    rk_sep(cpu, 0x20);                         \
    rk_dec_at(cpu, rk_ea_dp(cpu, (top)));      \
    rk_rep(cpu, 0x20);                         \
  } else {                                     \
    rk_branch_taken(cpu);                      \
  }                                            \
  RK_BLOCK(next, cycles)

// $0C:8000: clears $1700-$179F (the first word, then a move of 158 bytes
// within bank $81) and returns with 16-bit registers.
RECOMP_ROUTINE(CODE_8C8000_M1X1) {
  RK_ENTER(0x0C8000, 3 + 3 + 3 + 5 + 3 + 3 + 3);
  rk_rep(cpu, 0x30);
  rk_phb(cpu);
  rk_lda(cpu, 0x0000);
  rk_sta_at(cpu, rk_ea_abs(cpu, replay_scene_wram::kSideTwoFlag));
  rk_lda(cpu, 0x009D);
  rk_ldx(cpu, 0x1701);
  rk_ldy(cpu, 0x1702);
  RK_MVN(0x0C8012, 0x81, 0x81);
  RK_BLOCK(0x0C8015, 4 + 6);
  rk_plb(cpu);
  RK_RTL(0x8016);
}

// $0C:87E5: the byte $810A+Y of the data bank against the set's flag byte
// $DF20+$11E6 (BIT: Z when they share no bit, N and V from the flag byte);
// returns with a 16-bit accumulator.
RECOMP_ROUTINE(bank_0C_87E5_M1X1) {
  RK_ENTER(0x0C87E5, 4 + 3 + 5 + 5 + 3 + 6);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kMatchSetIndex));
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x810A));
  rk_bit_at(cpu, rk_ea_absx(cpu, 0xDF20));
  rk_rep(cpu, 0x20);
  RK_RTS(0x87F2);
}

// $0C:87F3: the long-call entry of the flag test.
RECOMP_ROUTINE(CODE_8C87F3_M1X1) {
  RK_ENTER(0x0C87F3, 6);
  RK_JSR_RET(0x87F3, kCallee_8C87E5, 6);
  RK_RTL(0x87F6);
}

// $0C:89AA: LDA #$0A.
RECOMP_ROUTINE(CODE_8C89AA_M1X1) {
  RK_ENTER(0x0C89AA, 2 + kBrk);
  rk_lda(cpu, 0x0A);
  RK_HAND_OVER(0x8C89AC);
}

// $0C:89E8: half of D+$1A into $1552, it plus 1 into $1548 and $154A, D
// pushed; then LDA #$00 and ORA $5B,X where the cartridge loads $1500 into D,
// Y from D+$48 and LDA #$04.
RECOMP_ROUTINE(CODE_8C89E8_M1X1) {
  RK_ENTER(0x0C89E8, 3 + 2 + 4 + 2 + 4 + 4 + 4 + 2 + 4 + 3 + 2 + kBrk);
  rk_lda_at(cpu, rk_ea_dp(cpu, 0x1A));
  rk_lsr_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x1552));
  rk_inc_a(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x1548));
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x154A));
  rk_phd(cpu);
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dpx(cpu, 0x5B));
  rk_ldy_at(cpu, rk_ea_dp(cpu, 0x48));
  rk_lda(cpu, 0x04);
  RK_HAND_OVER(0x8C89FE);
}

// $0C:8ACE: STZ D+$1E (a byte) and LDA #$01.
RECOMP_ROUTINE(CODE_8C8ACE_M1X1) {
  RK_ENTER(0x0C8ACE, 3 + 2 + kBrk);
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x1E));
  rk_lda(cpu, 0x01);
  RK_HAND_OVER(0x8C8AD2);
}

// $8C:9B2C: saves the direct page and loads 0 (8-bit registers), then the
// interpreter.
RECOMP_ROUTINE(CODE_8C9B2C_M1X1) { return push_d_load_0(cpu, __func__, 0x0C9B2C, 0x8C9B2F); }

// $0C:9CD2: one more in the count byte of the side $1440 / 2; returns
// with a 16-bit accumulator.
RECOMP_ROUTINE(CODE_8C9CD2_M1X1) {
  RK_ENTER(0x0C9CD2, 4 + 2 + 2 + 3 + 5 + 2 + 5 + 3 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSideValue));
  rk_lsr_a(cpu);
  rk_tax(cpu);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_longx(cpu, wram7e(kSideCounts)));
  rk_inc_a(cpu);
  rk_sta_at(cpu, rk_ea_longx(cpu, wram7e(kSideCounts)));
  rk_rep(cpu, 0x20);
  RK_RTL(0x9CE4);
}

// $8C:9CE5: bit 5 of $14AA (Z set when it is clear), then the interpreter at
// the high byte of BIT #$0020 (8-bit registers).
RECOMP_ROUTINE(CODE_8C9CE5_M1X1) { return bit5_test(cpu, __func__, 0x0C9CE5, 0x8C9CEA); }
// $8C:A1B6: bit 5 of $14AA (Z set when it is clear), then the interpreter at
// the high byte of BIT #$0020 (8-bit registers).
RECOMP_ROUTINE(CODE_8CA1B6_M1X1) { return bit5_test(cpu, __func__, 0x0CA1B6, 0x8CA1BB); }
// $8C:9D18: the side's word of the table $DDCA into D+$18 (a byte with an 8-bit
// accumulator), then $1704 against 5 with 8-bit registers.
RECOMP_ROUTINE(CODE_8C9D18_M0X1) { return side_word(cpu, __func__); }
RECOMP_ROUTINE(CODE_8C9D18_M1X1) { return side_word(cpu, __func__); }

// $0C:9E2B: SEP #$20 and LDX #$04.
RECOMP_ROUTINE(bank_0C_9E2B_M1X1) {
  RK_ENTER(0x0C9E2B, 3 + 2 + kBrk);
  rk_sep(cpu, 0x20);
  rk_ldx(cpu, 0x04);
  RK_HAND_OVER(0x8C9E2F);
}

// $8C:9E5D: saves the direct page and loads 0 (8-bit registers), then the
// interpreter.
RECOMP_ROUTINE(CODE_8C9E5D_M1X1) { return push_d_load_0(cpu, __func__, 0x0C9E5D, 0x8C9E60); }
// $8C:A35F: saves the direct page and loads 0 (8-bit registers), then the
// interpreter.
RECOMP_ROUTINE(CODE_8CA35F_M1X1) { return push_d_load_0(cpu, __func__, 0x0CA35F, 0x8CA362); }
// $8C:A77B: saves the direct page and loads 0 (8-bit registers), then the
// interpreter.
RECOMP_ROUTINE(CODE_8CA77B_M1X1) { return push_d_load_0(cpu, __func__, 0x0CA77B, 0x8CA77E); }
// $8C:A981: saves the direct page and loads 0 (8-bit registers), then the
// interpreter.
RECOMP_ROUTINE(CODE_8CA981_M1X1) { return push_d_load_0(cpu, __func__, 0x0CA981, 0x8CA984); }

// $0C:A35F (16-bit accumulator, 8-bit index): with D = 0 one of the two
// answers by whether the word $1704 is 0.
RECOMP_ROUTINE(CODE_8CA35F_M0X1) {
  RK_ENTER(0x0CA35F, 4 + 3 + 2 + 5 + 2);
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kCount1704));
  if (cpu->flag_z) {
    RK_BLOCK(0x0CA369, 8);
    RK_JSL_RET(0xA369, kCallee_A4A0EB, 3);
    rk_branch_taken(cpu);
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0CA36F, 8);
    RK_JSL(0xA36F, kCallee_A4A0EC);
  }
  RK_BLOCK(0x0CA373, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xA374);
}

// $0C:A41A: the byte $DDDD+Y into $0000, $170C loaded, $1704 against 5.
RECOMP_ROUTINE(CODE_8CA41A_M1X1) {
  RK_ENTER(0x0CA41A, 4 + 4 + 4 + 4 + 2 + kBrk);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0xDDDD));
  rk_sta_at(cpu, rk_ea_abs(cpu, 0x0000));
  rk_lda_at(cpu, rk_ea_abs(cpu, kByte170C));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kCount1704));
  rk_cmp_x(cpu, cpu->y, 0x05);
  RK_HAND_OVER(0x8CA428);
}

// $0C:A7C2: STZ D+$00, the side's byte of $DEDE into D+$08, LDA #$B8.
RECOMP_ROUTINE(CODE_8CA7C2_M1X1) {
  RK_ENTER(0x0CA7C2, 3 + 4 + 4 + 3 + 2 + kBrk);
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x00));
  rk_ldx_at(cpu, rk_ea_abs(cpu, kSideValue));
  rk_lda_at(cpu, rk_ea_absx(cpu, 0xDEDE));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x08));
  rk_lda(cpu, 0xB8);
  RK_HAND_OVER(0x8CA7CE);
}

// $0C:A872: the entry ((A + 1) x 2 + 1) past the pointer $1404 of a list in
// bank $8C: with its top bit clear the step returns; otherwise it becomes
// the pointer, and LDY #$00 and ORA $BF,X (where the cartridge loads Y with
// $1500) precede the interpreter.
RECOMP_ROUTINE(CODE_8CA872_M1X1) {
  RK_ENTER(0x0CA872, 2 + 2 + 2 + 2 + 4 + 2 + 5 + 2);
  rk_inc_a(cpu);
  rk_asl_a(cpu);
  rk_inc_a(cpu);
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_abs(cpu, kListPointer));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x8C0000));
  if (!cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0CA8A1, 6);
    RK_RTL(0xA8A1);
  }
  RK_BLOCK(0x0CA880, 4 + 2 + 2 + 4);
  rk_sta_at(cpu, rk_ea_abs(cpu, kListPointer));
  rk_tax(cpu);
  rk_ldy(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dpx(cpu, 0xBF));
  RK_HAND_OVER(0x8CA888);
}

// $0C:9D83 with 8-bit registers: the low count byte pushed, the side's
// compare; with bit 7 of $1700 clear LDA #$00 and the interpreter at the
// high byte of the cartridge's LDA #$0000. Otherwise the side's count up by
// one, the compare again (with a 16-bit accumulator now), then either the
// answers on $1704 or a random pick among the side's words with $1700 set;
// the pull of the saved counts is a word, one byte more than the 8-bit
// entry pushed, and the RTL takes the return address one byte higher, as
// the bytes do.
RECOMP_ROUTINE(CODE_8C9D83_M1X1) {
  RK_ENTER(0x0C9D83, 5 + 3 + 8);
  rk_lda_at(cpu, rk_ea_long(wram7e(kSideCounts)));
  rk_pha(cpu);
  RK_JSL_RET(0x9D88, kCallee_8C9D18, 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, replay_scene_wram::kSideTwoFlag));
  if (!cpu->flag_n) {
    RK_BLOCK(0x0C9D91, 2 + kBrk);
    rk_lda(cpu, 0x0000);
    // The callee's code came back at the widths it left: the load reads
    // one byte or two.
    if (cpu->flag_m) RK_HAND_OVER(0x8C9D93);
    RK_HAND_OVER(0x8C9D94);
  }
  rk_branch_taken(cpu);
  RK_BLOCK(0x0C9DE5, 5 + 2 + 2 + 3 + 5 + 2 + 5 + 3 + 8);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSideValue));
  rk_lsr_a(cpu);
  rk_tax(cpu);
  rk_sep(cpu, 0x20);
  rk_lda_at(cpu, rk_ea_longx(cpu, wram7e(kSideCounts)));
  rk_inc_a(cpu);
  rk_sta_at(cpu, rk_ea_longx(cpu, wram7e(kSideCounts)));
  rk_rep(cpu, 0x20);
  RK_JSL_RET_WIDTHS(0x9DF7, kCallee_8C9D18, 0, 1, 5 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, replay_scene_wram::kSideTwoFlag));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    goto check;
  }
  RK_BLOCK(0x0C9E00, 4 + 3 + 2 + 4 + 8);
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kSideValue));
  RK_JSL_RET(0x9E08, kCallee_858411, 2);
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0C9DD8, 5 + 6 + 8);
    rk_ldy_at(cpu, rk_ea_absx(cpu, 0xD8D9));
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x00A0));
    RK_JSL_RET(0x9DDE, kCallee_A4A0E2, 3);  // JMP $9E18
    goto done;
  }
  RK_BLOCK(0x0C9E0E, 5 + 6 + 8);
  rk_ldy_at(cpu, rk_ea_absx(cpu, 0xD8D9));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x00A0));
  RK_JSL(0x9E14, kCallee_A4A0EE);
done:
  RK_BLOCK(0x0C9E18, 5 + 3 + 5 + 3);
  rk_pld(cpu);
  rk_lda(cpu, 0xFFFF);
  rk_sta_at(cpu, rk_ea_abs(cpu, replay_scene_wram::kSideTwoFlag));
  rk_branch_taken(cpu);
  goto pull;
check:
  RK_BLOCK(0x0C9E21, 8);
  RK_JSL(0x9E21, kCallee_8CA35F);
pull:
  RK_BLOCK(0x0C9E25, 5 + 6 + 6);
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_long(wram7e(kSideCounts)));
  RK_RTL(0x9E2A);
}

// $0C:A0A3: the fields D+$28-D+$2A, D+$2B-D+$2D (or D+$20-D+$22 when bit 3
// of D+$30 is set) and D+$32-D+$34 of the record at D from the record
// tables by the choice $1708, which $0C:A249 may make anew first; with bit 7
// of $141A the second pair of tables, D+$30 bit 3 and the choice plus 5.
// With an 8-bit index only the low byte of Y reaches D+$2B.
RECOMP_ROUTINE(CODE_8CA0A3_M1X1) {
  RK_ENTER(0x0CA0A3, 3 + 3 + 3 + 6);
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x20));
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x30));
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x33));
  RK_JSR_RET(0xA0A9, kCallee_8C9E2B, 4 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kChoice));
  RK_JSR(0xA0AF, kCallee_8CA249);
  // The choice comes back with a 16-bit accumulator; at other widths the
  // bytes after the call are other instructions.
  if (cpu->flag_m) RK_HAND_OVER(0x8CA0B2);
  RK_BLOCK(0x0CA0B2, 5 + 2 + 2 + 6 + 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kChoice));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kRecordHeights));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x32));
  SIGN_INTO_TOP(0x0CA0BF, 0x34, 0x0CA0C5, 4 + 4 + 6 + 2 + 6 + 5 + 5 + 3 + 2);
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x29));
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x2C));
  rk_lda_at(cpu, rk_ea_longx(cpu, kRecordSecond));
  rk_tay(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kRecordFirst));
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratch0));
  rk_lda_at(cpu, rk_ea_abs(cpu, kChoiceFlags));
  rk_and_imm(cpu, 0x0080);
  if (!cpu->flag_z) {
    RK_BLOCK(0x0CA0DD, 3 + 7 + 5 + 2 + 3 + 5 + 6 + 5 + 6 + 2);
    rk_lda(cpu, 0x0008);
    rk_tsb_at(cpu, rk_ea_dp(cpu, 0x30));
    rk_lda_at(cpu, rk_ea_abs(cpu, kChoice));
    rk_clc(cpu);
    rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x0005));
    rk_sta_at(cpu, rk_ea_abs(cpu, kChoice));
    rk_lda_at(cpu, rk_ea_longx(cpu, kRecordFirst2));
    rk_sta_at(cpu, rk_ea_abs(cpu, kScratch0));
    rk_lda_at(cpu, rk_ea_longx(cpu, kRecordSecond2));
    rk_tay(cpu);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0CA0F8, 3 + 4 + 2);
  rk_sty_at(cpu, rk_ea_dp(cpu, 0x2B));
  rk_lda_at(cpu, rk_ea_dp(cpu, 0x2B));
  SIGN_INTO_TOP(0x0CA0FE, 0x2D, 0x0CA104, 5 + 4 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScratch0));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x28));
  SIGN_INTO_TOP(0x0CA10B, 0x2A, 0x0CA111, 4 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dp(cpu, 0x30));
  rk_and_imm(cpu, 0x0008);
  if (!cpu->flag_z) {
    // The three bytes D+$2B-D+$2D move to D+$20-D+$22.
    RK_BLOCK(0x0CA118, 6 * 4);
    rk_lda_at(cpu, rk_ea_dp(cpu, 0x2B));
    rk_sta_at(cpu, rk_ea_dp(cpu, 0x20));
    rk_lda_at(cpu, rk_ea_dp(cpu, 0x2C));
    rk_sta_at(cpu, rk_ea_dp(cpu, 0x21));
    rk_stz_at(cpu, rk_ea_dp(cpu, 0x2B));
    rk_stz_at(cpu, rk_ea_dp(cpu, 0x2C));
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x0CA124, 6);
  RK_RTL(0xA124);
}

// $0C:A249: when the side's flag test finds a common bit, and unless $1E54
// is 4 or more with $1706 equal to the choice, a new choice $1708 from the
// side's word list: a random 0-7 that is not 7 and whose low two bits do
// not exceed $1E54, then a random word masked by 15 (by 3 or 7 with
// $1E54 >= 3 and a low count of the side) picks the entry; entries 5-9
// count 5 less. Returns with a 16-bit accumulator.
RECOMP_ROUTINE(bank_0C_A249_M1X1) {
  RK_ENTER(0x0CA249, 4 + 4 + 6);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kSideValue));
  rk_ldy_at(cpu, rk_ea_absx(cpu, kSideTable));
  RK_JSR_RET(0xA24F, kCallee_8C87E5, 2);
  if (cpu->flag_z) goto done;
  RK_BLOCK(0x0CA254, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E54));
  rk_cmp_m(cpu, cpu->a, 0x0004);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0CA25C, 5 + 5 + 2);
    rk_lda_at(cpu, rk_ea_abs(cpu, replay_scene_wram::kSideSum));
    rk_cmp_at(cpu, rk_ea_abs(cpu, kChoice));
    if (cpu->flag_z) goto done;
  }
  RK_BLOCK(0x0CA264, 3 + 5 + 5 + 3 + 2);
  rk_lda(cpu, 0x000F);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScratch0));
  rk_lda_at(cpu, rk_ea_abs(cpu, kMatch1E54));
  rk_cmp_m(cpu, cpu->a, 0x0003);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    // The mask byte by the side's count: 3 below 2, 7 below 4.
    RK_BLOCK(0x0CA272, 3 + 4 + 5 + 2 + 2);
    rk_sep(cpu, 0x20);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kSideValue));
    rk_lda_at(cpu, rk_ea_longx(cpu, wram7e(kSideCounts)));
    rk_cmp_m(cpu, cpu->a, 0x02);
    if (!cpu->flag_c) {
      RK_BLOCK(0x0CA27F, 2 + 4 + 2);
      rk_lda(cpu, 0x03);
      rk_sta_at(cpu, rk_ea_abs(cpu, kScratch0));
      rk_branch_taken(cpu);
    } else {
      rk_branch_taken(cpu);
      RK_BLOCK(0x0CA286, 5 + 2 + 2);
      rk_lda_at(cpu, rk_ea_longx(cpu, wram7e(kSideCounts)));
      rk_cmp_m(cpu, cpu->a, 0x04);
      if (cpu->flag_c) {
        rk_branch_taken(cpu);
      } else {
        RK_BLOCK(0x0CA28E, 2 + 4);
        rk_lda(cpu, 0x07);
        rk_sta_at(cpu, rk_ea_abs(cpu, kScratch0));
      }
    }
  }
  RK_BLOCK(0x0CA293, 3 + 8);
  rk_rep(cpu, 0x20);
  RK_JSL_RET(0xA295, kCallee_858419, 3 + 2);
  rk_cmp_m(cpu, cpu->a, 0x0007);
  if (cpu->flag_z) goto done;
  RK_BLOCK(0x0CA29E, 3 + 5 + 2);
  rk_and_imm(cpu, 0x0003);
  rk_cmp_at(cpu, rk_ea_abs(cpu, kMatch1E54));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0CA2A6, 2);
    if (cpu->flag_c) goto done;
  }
  RK_BLOCK(0x0CA2A8, 8);
  RK_JSL_RET(0xA2A8, kCallee_8583F3, 5 + 2 + 4 + 2 + 6 + 2 + 6 + 3 + 2);
  rk_and_at(cpu, rk_ea_abs(cpu, kScratch0));
  rk_asl_a(cpu);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kSideValue));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_longx(cpu, kSideLists));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kBank81Words));
  rk_cmp_m(cpu, cpu->a, 0x000A);
  if (cpu->flag_c) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x0CA2C2, 3 + 2);
    rk_cmp_m(cpu, cpu->a, 0x0005);
    if (!cpu->flag_c) {
      rk_branch_taken(cpu);
    } else {
      RK_BLOCK(0x0CA2C7, 2 + 3);
      rk_sec(cpu);
      rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, 0x0005));
    }
  }
  RK_BLOCK(0x0CA2CB, 5);
  rk_sta_at(cpu, rk_ea_abs(cpu, kChoice));
  goto rts;
done:
  rk_branch_taken(cpu);  // each early return branches to the RTS
rts:
  RK_BLOCK(0x0CA2CE, 6);
  RK_RTS(0xA2CE);
}

// $0C:A455: a drawing step: $85:992D with A and Y (both kept on the
// stack), $85:8FFE with the byte of $8C:BE35 at 2 x A, and $85:994B with
// the first call's result; Y ends as the entry A.
RECOMP_ROUTINE(CODE_8CA455_M1X1) {
  RK_ENTER(0x0CA455, 3 + 3 + 8);
  rk_pha(cpu);
  rk_phy(cpu);
  RK_JSL_RET(0xA457, kCallee_85992D, 3 + 4 + 2 + 2 + 5 + 3 + 8);
  rk_pha(cpu);
  rk_lda_at(cpu, rk_ea_sr(cpu, 0x03));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kDrawModes));
  rk_pha(cpu);
  RK_JSL_RET(0xA465, kCallee_858FFE, 2 + 2 + 4 + 4 + 8);
  rk_lsr_a(cpu);
  rk_tax(cpu);
  rk_ply(cpu);
  rk_pla(cpu);
  RK_JSL_RET(0xA46D, kCallee_85994B, 4 + 4 + 6);
  rk_ply(cpu);
  rk_ply(cpu);
  RK_RTL(0xA473);
}

// $0C:A56D with 8-bit registers: the side into D+$14, its half into D+$22
// and the side index; where the cartridge loads X and long-calls $85:9F01,
// LDX #$F5, a load from the stack page and a store into ROM at
// $00:A985+X; where it sets bit 8 of the screen flags, an ORA through
// D+$0C+X and D+$14 doubled; D+$20 cleared and $14AA loaded. The bytes
// after that load are not known here, so the interpreter runs them.
RECOMP_ROUTINE(CODE_8CA56D_M1X1) {
  RK_ENTER(0x0CA56D, 4 + 3 + 2 + 3 + 4 + 2 + 4 + 5 + 6 + 5 + 3 + 4);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSideValue));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x14));
  rk_lsr_a(cpu);
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x22));
  rk_sta_at(cpu, rk_ea_abs(cpu, kSideIndex));
  rk_ldx(cpu, 0xF5);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0122));
  rk_sta_at(cpu, rk_ea_longx(cpu, 0x00A985));
  rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x0C));
  rk_asl_at(cpu, rk_ea_dp(cpu, 0x14));
  rk_stz_at(cpu, rk_ea_dp(cpu, 0x20));
  rk_lda_at(cpu, rk_ea_abs(cpu, kCampaign14AA));
  RK_HAND_OVER(0x8CA58A);
}

// $0C:A5DA with 8-bit registers: where the cartridge clears bit 8 of the
// screen flags, LDA #$00, an ORA through D+$1C+X and D+$14 doubled; the
// byte whose address the table $DEF6 holds at D+$14 counted up; where it
// starts the screen script $87:AEF6 and returns, LDA #$F6, X from $D622
// and a store at $A2:6B85+X; the interpreter at the $00 after it.
RECOMP_ROUTINE(CODE_8CA5DA_M1X1) {
  RK_ENTER(0x0CA5DA, 2 + 6 + 5 + 3 + 4 + 7 + 2 + 4 + 5 + kBrk);
  rk_lda(cpu, 0x00);
  rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x1C));
  rk_asl_at(cpu, rk_ea_dp(cpu, 0x14));
  rk_ldy_at(cpu, rk_ea_dp(cpu, 0x14));
  rk_ldx_at(cpu, rk_ea_absy(cpu, 0xDEF6));
  rk_inc_at(cpu, rk_ea_absx(cpu, 0x0000));
  rk_lda(cpu, 0xF6);
  rk_ldx_at(cpu, rk_ea_abs(cpu, 0xD622));
  rk_sta_at(cpu, rk_ea_longx(cpu, 0xA26B85));
  RK_HAND_OVER(0x8CA5F1);
}

// $0C:A95A: the drawing record whose page the table $81:D917 holds at 2 x A
// (D, the high byte A's own) gets X in +$08 and is set up from Y by
// $85:9EC4; its +$00 from $82:F576 at 2 x DB:$0002. D as it was.
RECOMP_ROUTINE(CODE_8CA95A_M1X1) {
  RK_ENTER(0x0CA95A, 4 + 2 + 2 + 4 + 5 + 2 + 4 + 3 + 2 + 8);
  rk_stx_at(cpu, rk_ea_abs(cpu, kScratch0));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_phd(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kRecordPages));
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_abs(cpu, kScratch0));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x08));
  rk_tya(cpu);
  RK_JSL(0xA96B, kCallee_859EC4);
  // With a 16-bit accumulator the bytes after the call read LDA #$0C00.
  if (!cpu->flag_m) RK_HAND_OVER(0x8CA96F);
  RK_BLOCK(0x0CA96F, 2 + 6 + 4 + 2 + 2 + 5 + 3 + 5 + 6);
  rk_lda(cpu, 0x00);
  rk_tsb_at(cpu, rk_ea_abs(cpu, kDrawBits));
  rk_lda_at(cpu, rk_ea_abs(cpu, kScratch2));
  rk_asl_a(cpu);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kRecordSprites));
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x00));
  rk_pld(cpu);
  RK_RTL(0xA980);
}
