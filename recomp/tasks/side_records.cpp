// Side record addresses of the panel and list screens: the team record page
// of a side and the test of its control word, and the addresses of a side's
// 20-byte and 10-byte records; and the routines before them, of which only
// the 8-bit openings are native.
#include "recomp/common/kit_extra.h"
#include "recomp/tasks/tasks.h"
#include "recomp/script/script_wram.h"
#include "recomp/tasks/tasks_wram.h"

namespace {

// Scratch words of the two record families (absolute, low WRAM).
enum SideScratch : uint16_t {
  kScratch10 = 0x0004,  // 10 x index
  kScratch20 = 0x000C,  // 20 x index
};
// Cells and tables the 8-bit openings use.
constexpr uint16_t kOpeningCell = 0x0002;
constexpr uint16_t kOpeningCell8 = 0x0008;
constexpr uint16_t kOpeningTableD905 = 0xD905;
constexpr uint16_t kOpeningTableD8DD = 0xD8DD;

// ASL A at the accumulator's width.
#define ASL_A() rk_asl_a(cpu)
// CLC; ADC abs.
#define CLC_ADC(addr) \
  rk_clc(cpu);        \
  rk_adc_at(cpu, rk_ea_abs(cpu, (addr)))

// $85:85A0 / $85:85A3: the team page of the side (SideIndex or A) in X, its
// control word in A, Y = 2 when bit 15 is set. With 8-bit registers the
// mask reads BIT #$00 and its $80 branches back to the RTL at $85:859F.
uint32_t control_word(CpuState *cpu, const char *name, bool load) {
  RK_ENTER_AS(name, load ? 0x0585A0 : 0x0585A3, load ? 4 : 2 + 2 + 4 + 5 + 2 + 2);
  if (load) {
    rk_lda_at(cpu, rk_ea_abs(cpu, kSideIndex));
    RK_BLOCK(0x0585A3, 2 + 2 + 4 + 5 + 2 + 2);  // runs on into the entry $85:85A3
  }
  ASL_A();
  rk_tay(cpu);
  rk_ldx_at(cpu, rk_ea_absy(cpu, kSidePageTable));
  rk_lda_at(cpu, rk_ea_absx(cpu, kTeamControlWord));
  rk_bit_imm(cpu, 0x8000);
  if (cpu->flag_m) {
    rk_branch_taken(cpu);  // BRA $859F
    RK_BLOCK(0x05859F, 6);
    RK_RTL(0x859F);
  }
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x0585B4, 3 + 6);
    rk_ldy(cpu, 0x0000);
    RK_RTL(0x85B7);
  }
  RK_BLOCK(0x0585B0, 3 + 6);
  rk_ldy(cpu, 0x0002);
  RK_RTL(0x85B3);
}

// $85:85B8 / $85:85BB (20-byte records, table $D8E5) and $85:85F4 /
// $85:85F7 (10-byte records, table $D8E9): the list base of SideIndex's
// side plus the index ($1564, or A when entered after the load) scaled.
uint32_t list_record(CpuState *cpu, const char *name, bool load, bool twenty) {
  const uint16_t scratch = twenty ? kScratch20 : kScratch10;
  const uint32_t entry = twenty ? 0x0585B8 : 0x0585F4;
  RK_ENTER_AS(name, load ? entry : entry + 3, load ? 4 : 56);
  if (load) {
    rk_lda_at(cpu, rk_ea_abs(cpu, kSideRecordIndex));
    RK_BLOCK(entry + 3, 56);  // runs on into the entry after the load
  }
  ASL_A();
  rk_sta_at(cpu, rk_ea_abs(cpu, scratch));
  ASL_A();
  ASL_A();
  CLC_ADC(scratch);
  if (twenty) ASL_A();
  rk_sta_at(cpu, rk_ea_abs(cpu, scratch));
  rk_lda_at(cpu, rk_ea_abs(cpu, kSideIndex));
  ASL_A();
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, twenty ? kSideList20Table : kSideList10Table));
  CLC_ADC(scratch);
  RK_RTL(twenty ? 0x85D5 : 0x8610);
}

// $85:85D6 / $85:8611: the list record of side A's formation: X = 2 x side,
// Y = its team page, A = list base + 20 (or 10) x formation.
uint32_t formation_record(CpuState *cpu, const char *name, bool twenty) {
  const uint16_t scratch = twenty ? kScratch20 : kScratch10;
  RK_ENTER_AS(name, twenty ? 0x0585D6 : 0x058611, 60);
  ASL_A();
  rk_tax(cpu);
  rk_ldy_at(cpu, rk_ea_absx(cpu, kSidePageTable));
  rk_lda_at(cpu, rk_ea_absy(cpu, kTeamFormation));
  ASL_A();
  rk_sta_at(cpu, rk_ea_abs(cpu, scratch));
  ASL_A();
  ASL_A();
  CLC_ADC(scratch);
  if (twenty) ASL_A();
  rk_sta_at(cpu, rk_ea_abs(cpu, scratch));
  rk_lda_at(cpu, rk_ea_absx(cpu, twenty ? kSideList20Table : kSideList10Table));
  CLC_ADC(scratch);
  RK_RTL(twenty ? 0x85F3 : 0x862D);
}

// $85:854F with 8-bit registers: STA $0002; PHD; LDA #$00, then the
// interpreter at the immediate's high byte.
uint32_t opening_854f(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x05854F, 4 + 4 + 2 + 8);
  rk_sta_at(cpu, rk_ea_abs(cpu, kOpeningCell));
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  RK_HAND_OVER(0x858555);
}

// $85:8581 / $85:8588 / $85:858F with 8-bit registers: JSR $854F, then the
// mask or shift of the result and the interpreter at the mask's high byte.
enum class Tail { kLowNibble, kLowByte, kHighNibble };
uint32_t after_854f(CpuState *cpu, const char *name, uint16_t entry, Tail tail) {
  const int m = cpu->flag_m & 1, x = cpu->flag_x & 1;
  RK_ENTER_AS(name, 0x050000 | entry, 6);
  RK_JSR_RET_WIDTHS(entry, kCallee_85854F, m, x, 2 + 8);
  if (tail == Tail::kHighNibble) {
    for (int k = 0; k < 4; k++) rk_lsr_a(cpu);
  }
  rk_lda(cpu, (uint16_t)(rk_am(cpu) & (tail == Tail::kLowByte ? 0x00FF : 0x000F)));  // AND #mask
  RK_HAND_OVER(0x850000 | (uint16_t)(entry + (tail == Tail::kHighNibble ? 9 : 5)));
}

}  // namespace

// $85:845E: runs in the interpreter (its native opening would stop two
// bytes short of the address the interpreter goes on at).
RECOMP_ROUTINE(CODE_85845E_M1X1) { RK_ENTER_HAND_OVER(0x85845E); }

// $85:8480 (8-bit opening): keeps X and A's low byte, tests A for zero.
RECOMP_ROUTINE(CODE_858480_M1X1) {
  RK_ENTER(0x058480, 3 + 4 + 2);
  rk_phx(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kOpeningCell));
  rk_cmp_m(cpu, cpu->a, 0x00);
  RK_HAND_OVER(0x858486);
}

// $85:84E3 (8-bit opening): a byte of the table $D905 by 2 x X into $0008.
RECOMP_ROUTINE(CODE_8584E3_M1X1) {
  RK_ENTER(0x0584E3, 3 + 2 + 2 + 2 + 2 + 4 + 4 + 2 + 2 + 2 + 2);
  rk_phy(cpu);
  rk_tay(cpu);
  rk_txa(cpu);
  ASL_A();
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kOpeningTableD905));
  rk_sta_at(cpu, rk_ea_abs(cpu, kOpeningCell8));
  rk_txa(cpu);
  rk_lsr_a(cpu);
  rk_tax(cpu);
  rk_lda(cpu, 0x05);
  RK_HAND_OVER(0x8584F3);
}

// $85:8503 (8-bit opening): tests bits 6-7 of a bank-$7E byte found through
// the table $D8DD by Y plus A.
RECOMP_ROUTINE(CODE_858503_M1X1) {
  RK_ENTER(0x058503, 3 + 3 + 2 + 2 + 2 + 4 + 2 + 4 + 2 + 5 + 2);
  rk_phx(cpu);
  rk_pha(cpu);
  rk_tya(cpu);
  ASL_A();
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kOpeningTableD8DD));
  rk_clc(cpu);
  rk_adc_at(cpu, rk_ea_sr(cpu, 1));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x7E0000));
  rk_bit_imm(cpu, 0xC0);
  RK_HAND_OVER(0x858515);
}

// $85:854B: JSR $854F; RTL.
RECOMP_ROUTINE(CODE_85854B_M1X1) {
  RK_ENTER(0x05854B, 6);
  RK_JSR_RET(0x854B, kCallee_85854F, 6);
  RK_RTL(0x854E);
}
// $85:854F (8-bit opening).
RECOMP_ROUTINE(bank_05_854F_M1X1) { return opening_854f(cpu, __func__); }
// $85:8581 / $85:8588 / $85:858F: $85:854F, then its low nibble, low byte or
// high nibble (8-bit openings).
RECOMP_ROUTINE(CODE_858581_M1X1) { return after_854f(cpu, __func__, 0x8581, Tail::kLowNibble); }
RECOMP_ROUTINE(CODE_858588_M1X1) { return after_854f(cpu, __func__, 0x8588, Tail::kLowByte); }
RECOMP_ROUTINE(CODE_85858F_M1X1) { return after_854f(cpu, __func__, 0x858F, Tail::kHighNibble); }

// $85:85A0: the control word of the side being drawn; Y = 2 when bit 15 is set.
RECOMP_ROUTINE(CODE_8585A0_M0X0) { return control_word(cpu, __func__, true); }
RECOMP_ROUTINE(CODE_8585A0_M1X1) { return control_word(cpu, __func__, true); }
// $85:85A3: the same for the side in A.
RECOMP_ROUTINE(CODE_8585A3_M1X1) { return control_word(cpu, __func__, false); }
// $85:85B8: the side's 20-byte record of index $1564.
RECOMP_ROUTINE(CODE_8585B8_M1X1) { return list_record(cpu, __func__, true, true); }
// $85:85BB: the side's 20-byte record of index A.
RECOMP_ROUTINE(CODE_8585BB_M0X0) { return list_record(cpu, __func__, false, true); }
RECOMP_ROUTINE(CODE_8585BB_M1X1) { return list_record(cpu, __func__, false, true); }
// $85:85D6: the 20-byte record of side A's formation.
RECOMP_ROUTINE(CODE_8585D6_M1X1) { return formation_record(cpu, __func__, true); }
// $85:85F4: the side's 10-byte record of index $1564.
RECOMP_ROUTINE(CODE_8585F4_M1X1) { return list_record(cpu, __func__, true, false); }
// $85:85F7: the side's 10-byte record of index A.
RECOMP_ROUTINE(CODE_8585F7_M0X0) { return list_record(cpu, __func__, false, false); }
RECOMP_ROUTINE(CODE_8585F7_M1X1) { return list_record(cpu, __func__, false, false); }
// $85:8611: the 10-byte record of side A's formation.
RECOMP_ROUTINE(CODE_858611_M1X1) { return formation_record(cpu, __func__, false); }
