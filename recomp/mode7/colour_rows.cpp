// The team colour blocks and the row moves of work RAM: both teams' 16
// colour bytes copied from their colour records in bank $89 (the record
// found by the team number in the first or, with bit 3 of the control
// word, the second pointer table of bank $82), the 32-byte copy of a
// team's colours to an address of a data-bank table, one 16-byte row move
// within bank $7E by the row tables, and the moves of both teams' rows that
// their switch words ask for. The shims are long entries around near
// calls. Variants of other widths read the 16-bit immediates short and
// hand over where their high byte stands.
#include "recomp/common/kit_extra.h"
#include "recomp/mode7/mode7.h"
#include "recomp/mode7/mode7_wram.h"
#include "recomp/team_presentation/team_presentation_wram.h"

using namespace mode7_wram;

namespace {

// The operands that the 8-bit-index reading of the team loads takes as
// absolute addresses: in the register window of bank $81 they decode no
// register, so their reads answer with the open-bus byte (the high byte
// of the instruction's own operand, fetched just before).
constexpr uint16_t kMisreadOra = 0x48A0;
constexpr uint16_t kMisreadAsl = 0x58A0;
constexpr uint8_t kMisreadStack = 0x80;  // SBC $80,S: LDY's high byte and BRA's opcode

// $A4:BC38-$A4:BC48, the tail that both team entries branch to: the
// colour pointer + 2 of the team page in X, + $0E; the record's bytes
// +16 to +31 block-moved from bank $89 to $7E:Y.
#define COLOUR_BLOCK_TAIL_RTS()                                   \
  RK_BLOCK(0x24BC38, 6);                                          \
  RK_JSR_RET(0xBC38, kCallee_A4BC4D, 2 + 3 + 2 + 3 + 3);          \
  rk_clc(cpu);                                                    \
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, 0x000E));                  \
  rk_tax(cpu);                                                    \
  rk_phb(cpu);                                                    \
  rk_lda(cpu, 0x000F);                                            \
  RK_MVN(0x24BC44, 0x7E, 0x89);                                   \
  rk_cycles(cpu, 4 + 6);                                          \
  rk_plb(cpu);                                                    \
  RK_RTS(0xBC48)

// $A4:BC1B body: D := 0, team 1's block, team 2's block, D back. With an
// 8-bit accumulator PHD and LDA #$00, then the immediate's $00.
uint32_t colour_blocks(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24BC1B, 4 + 3 + 2 + 6);
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  if (cpu->flag_m) RK_HAND_OVER(0xA4BC1E);
  rk_tcd(cpu);
  RK_JSR_RET(0xBC20, kCallee_A4BC28, 6);
  RK_JSR_RET(0xBC23, kCallee_A4BC30, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0xBC27);
}

// $A4:BC28 / $A4:BC30 body: the team page and its block's destination,
// then the tail.
uint32_t colour_block(CpuState *cpu, const char *name, uint32_t entry, uint16_t page, uint16_t block) {
  RK_ENTER_AS(name, entry, 3 + 3 + 3);
  rk_ldx(cpu, page);
  rk_ldy(cpu, block);
  rk_branch_taken(cpu);  // BRA $BC38
  COLOUR_BLOCK_TAIL_RTS();
}

// PHD; LDA #$00 with an 8-bit accumulator, then the immediate's $00: the
// entries that exist only with 8-bit registers.
uint32_t push_d_opening(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry & 0x7FFFFF, 4 + 2);
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  RK_HAND_OVER(entry + 3);
}

// $A4:BC4D body: the colour pointer + 2 of the team page in X, from the
// second pointer table when bit 3 of its control word is set. With an
// 8-bit accumulator the interpreter goes on at BIT's $00.
uint32_t colour_pointer(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24BC4D, 5 + 3 + 2);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kTeamControlField));
  rk_bit_imm(cpu, kSecondColours);
  if (cpu->flag_m) RK_HAND_OVER(0xA4BC51);
  if (cpu->flag_z) {
    RK_BLOCK(0x24BC54, 5 + 6);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kTeamNumberField));
    RK_JSR_RET(0xBC56, kCallee_A4BC65, 3);
    rk_branch_taken(cpu);  // BRA $BC60
  } else {
    rk_branch_taken(cpu);
    RK_BLOCK(0x24BC5B, 5 + 6);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kTeamNumberField));
    RK_JSR(0xBC5D, kCallee_A4BC6D);
  }
  RK_BLOCK(0x24BC60, 6);
  RK_RTS(0xBC60);
}

// $A4:BC65 / $A4:BC6D body: the entry of a pointer table by A, plus 2.
uint32_t colour_entry(CpuState *cpu, const char *name, uint32_t entry, uint32_t table) {
  RK_ENTER_AS(name, entry, 2 + 6 + 2 + 2 + 6);
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, table));
  rk_inc_a(cpu);
  rk_inc_a(cpu);
  RK_RTS((uint16_t)(entry + 7));
}

// The long-call shims: JSR `callee` at `entry`, RTL.
uint32_t long_shim(CpuState *cpu, const char *name, uint32_t entry, const RkCallee &callee) {
  RK_ENTER_AS(name, entry, 6);
  RK_JSR_RET((uint16_t)entry, callee, 6);
  RK_RTL((uint16_t)(entry + 3));
}

// $A4:BCFE body: one 16-byte row from $EB14 + Y to $EB34 + Y, both in bank
// $7E. With an 8-bit accumulator the interpreter goes on at LDA #$0F's $00.
uint32_t row_move(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24BCFE, 5 + 2 + 5 + 2 + 3 + 3);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRowSources));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kRowDestinations));
  rk_tay(cpu);
  rk_phb(cpu);
  rk_lda(cpu, 0x000F);
  if (cpu->flag_m) RK_HAND_OVER(0xA4BD09);
  RK_MVN(0x24BD0A, 0x7E, 0x7E);
  rk_cycles(cpu, 4 + 6);
  rk_plb(cpu);
  RK_RTS(0xBD0E);
}

// $A4:BD28 body: rows 0 and 2 when team 1's switch word is 2, rows 4 and 6
// when team 2's is. With an 8-bit accumulator the interpreter goes on at
// CMP's $00.
uint32_t row_moves(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x24BD28, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E0000 | kSideSetup1));
  rk_cmp_m(cpu, cpu->a, kRowsAsked);
  if (cpu->flag_m) RK_HAND_OVER(0xA4BD2E);
  if (cpu->flag_z) {
    RK_BLOCK(0x24BD31, 3 + 6);
    rk_ldy(cpu, 0x0000);
    RK_JSR_RET(0xBD34, kCallee_A4BCFE, 3 + 6);
    rk_ldy(cpu, 0x0002);
    RK_JSR(0xBD3A, kCallee_A4BCFE);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24BD3D, 6 + 3 + 2);
  rk_lda_at(cpu, rk_ea_long((uint32_t)0x7E0000 | kSideSetup2));
  rk_cmp_m(cpu, cpu->a, kRowsAsked);
  if (cpu->flag_z) {
    RK_BLOCK(0x24BD46, 3 + 6);
    rk_ldy(cpu, 0x0004);
    RK_JSR_RET(0xBD49, kCallee_A4BCFE, 3 + 6);
    rk_ldy(cpu, 0x0006);
    RK_JSR(0xBD4F, kCallee_A4BCFE);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x24BD52, 6);
  RK_RTL(0xBD52);
}

}  // namespace

// $A4:BC14 (8-bit registers only): PHD; LDA #$00, then the interpreter.
RECOMP_ROUTINE(CODE_A4BC14_M1X1) { return push_d_opening(cpu, __func__, 0xA4BC14); }
// $A4:BC75 (8-bit registers only): the same opening.
RECOMP_ROUTINE(CODE_A4BC75_M1X1) { return push_d_opening(cpu, __func__, 0xA4BC75); }

// $A4:BC1B: both teams' colour blocks to $7E:E348 and $7E:E358.
RECOMP_ROUTINE(CODE_A4BC1B_M0X0) { return colour_blocks(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4BC1B_M0X1) { return colour_blocks(cpu, __func__); }
RECOMP_ROUTINE(CODE_A4BC1B_M1X1) { return colour_blocks(cpu, __func__); }

// $A4:BC28 / $A4:BC30: team 1's / team 2's colour block.
RECOMP_ROUTINE(bank_24_BC28_M0X0) { return colour_block(cpu, __func__, 0x24BC28, kTeam1Page, kTeam1ColourBlock); }
RECOMP_ROUTINE(bank_24_BC30_M0X0) { return colour_block(cpu, __func__, 0x24BC30, kTeam2Page, kTeam2ColourBlock); }

// $A4:BC28 with 8-bit index registers: LDX #$00, ORA $48A0, SBC $80,S and
// PHP from team 1's bytes, then on into team 2's at $A4:BC30.
RECOMP_ROUTINE(bank_24_BC28_M0X1) {
  RK_ENTER(0x24BC28, 2 + 5 + 5 + 3);
  rk_ldx(cpu, 0x0000);
  (void)rk_rd8(cpu, rk_ea_long((uint32_t)cpu->pb << 16 | 0xBC2C));  // the operand's high byte
  rk_ora_at(cpu, rk_ea_abs(cpu, kMisreadOra));
  rk_sbc_at(cpu, rk_ea_sr(cpu, kMisreadStack));
  rk_php(cpu);
  RK_JMP(bank_24_BC30_M0X1);
}

// $A4:BC30 with 8-bit index registers: LDX #$00, ASL $58A0, SBC $80,S, then
// the BRA offset's $00.
RECOMP_ROUTINE(bank_24_BC30_M0X1) {
  RK_ENTER(0x24BC30, 2 + 8 + 5);
  rk_ldx(cpu, 0x0000);
  (void)rk_rd8(cpu, rk_ea_long((uint32_t)cpu->pb << 16 | 0xBC34));  // the operand's high byte
  rk_asl_at(cpu, rk_ea_abs(cpu, kMisreadAsl));
  rk_sbc_at(cpu, rk_ea_sr(cpu, kMisreadStack));
  RK_HAND_OVER(0xA4BC37);
}

// $A4:BC49: the colour pointer of the team page in X, long.
RECOMP_ROUTINE(CODE_A4BC49_M1X1) { return long_shim(cpu, __func__, 0x24BC49, kCallee_A4BC4D); }
// $A4:BC4D: the colour pointer + 2 of the team page in X.
RECOMP_ROUTINE(bank_24_BC4D_M0X0) { return colour_pointer(cpu, __func__); }
RECOMP_ROUTINE(bank_24_BC4D_M1X1) { return colour_pointer(cpu, __func__); }
// $A4:BC61: the first table's entry, long.
RECOMP_ROUTINE(CODE_A4BC61_M1X1) { return long_shim(cpu, __func__, 0x24BC61, kCallee_A4BC65); }
// $A4:BC65 / $A4:BC6D: the first / second pointer table's entry + 2.
RECOMP_ROUTINE(bank_24_BC65_M0X0) { return colour_entry(cpu, __func__, 0x24BC65, kFirstColourPointers); }
RECOMP_ROUTINE(bank_24_BC65_M1X1) { return colour_entry(cpu, __func__, 0x24BC65, kFirstColourPointers); }
RECOMP_ROUTINE(bank_24_BC6D_M0X0) { return colour_entry(cpu, __func__, 0x24BC6D, kSecondColourPointers); }

// $A4:BCD2: the 32-byte colour copy, long.
RECOMP_ROUTINE(CODE_A4BCD2_M1X1) { return long_shim(cpu, __func__, 0x24BCD2, kCallee_A4BCD6); }

// $A4:BCD6 (8-bit registers only): the team page, the destination and the
// colour word's address from the byte tables by Y; the copy; then $8B:D151
// with that address.
RECOMP_ROUTINE(bank_24_BCD6_M1X1) {
  RK_ENTER(0x24BCD6, 3 + 5 + 2 + 5 + 2 + 3 + 6);
  rk_phy(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kCopyTeamPages));
  rk_tax(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, kCopyDestinations));
  rk_tay(cpu);
  rk_phx(cpu);
  RK_JSR_RET(0xBCE0, kCallee_A4BCED, 4 + 4 + 5 + 8);
  rk_ply(cpu);
  rk_plx(cpu);
  rk_lda_at(cpu, rk_ea_absx(cpu, kCopyColourWords));
  RK_JSL_RET(0xBCE8, kCallee_8BD151, 6);
  RK_RTS(0xBCEC);
}

// $A4:BCED (8-bit registers only): the colour pointer of the team page in
// X as the source, PHB, LDA #$1F, then the immediate's $00 (the copy runs
// in the interpreter). The pointer comes back through the interpreter: with
// a 16-bit accumulator LDA #$1F would read otherwise, and the interpreter
// goes on at the return point.
RECOMP_ROUTINE(bank_24_BCED_M1X1) {
  RK_ENTER(0x24BCED, 6);
  RK_JSR(0xBCED, kCallee_A4BC4D);
  if (!(cpu->flag_m & 1)) RK_HAND_OVER(0xA4BCF0);
  RK_BLOCK(0x24BCF0, 2 + 3 + 2);
  rk_tax(cpu);
  rk_phb(cpu);
  rk_lda(cpu, 0x001F);
  RK_HAND_OVER(0xA4BCF4);
}

// $A4:BCFA: one row move, long.
RECOMP_ROUTINE(CODE_A4BCFA_M1X1) { return long_shim(cpu, __func__, 0x24BCFA, kCallee_A4BCFE); }
// $A4:BCFE: one 16-byte row move within bank $7E.
RECOMP_ROUTINE(bank_24_BCFE_M0X0) { return row_move(cpu, __func__); }
RECOMP_ROUTINE(bank_24_BCFE_M1X1) { return row_move(cpu, __func__); }

// $A4:BD0F (8-bit registers only): LDY #$02, then the immediate's $00.
RECOMP_ROUTINE(CODE_A4BD0F_M1X1) {
  RK_ENTER(0x24BD0F, 2);
  rk_ldy(cpu, 0x0002);
  RK_HAND_OVER(0xA4BD11);
}

// $A4:BD28: both teams' row moves by their switch words (entered by the
// long jump of $8B:CFAF; its RTL returns to that routine's caller).
RECOMP_ROUTINE(bank_24_BD28_M0X0) { return row_moves(cpu, __func__); }
RECOMP_ROUTINE(bank_24_BD28_M1X0) { return row_moves(cpu, __func__); }
RECOMP_ROUTINE(bank_24_BD28_M1X1) { return row_moves(cpu, __func__); }
