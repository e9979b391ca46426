// The handlers of the screen-script opcodes $00-$78: each takes its operands
// through the fetchers, passes them in registers (or the direct-page cells
// of D = 0) to one routine and returns to the step loop.
#include "recomp/common/kit_extra.h"
#include "recomp/script/script.h"
#include "recomp/script/script_wram.h"
#include "recomp/tasks/tasks_wram.h"

namespace {

constexpr uint16_t kBg1Shadow = 0x1EAC;     // BG1SC shadow
constexpr uint16_t kBg3Shadow = 0x1EB0;     // BG3SC shadow
constexpr uint8_t kStarterDpSlot = 6;       // the script starter's D, stack-relative
constexpr uint16_t kObjectNumber = 0x0014;  // field of a new screen object

enum class Move { kNone, kTax, kTay };

// JSR fetcher; TAX or TAY (or nothing); JSL routine; RTS.
uint32_t fetch_and_call(CpuState *cpu, const char *name, uint16_t entry, const RkCallee &fetcher, Move move,
                        const RkCallee &routine) {
  RK_ENTER_AS(name, 0x050000 | entry, 6);
  RK_JSR_RET(entry, fetcher, 2 + 8);
  if (move == Move::kTax) rk_tax(cpu);
  if (move == Move::kTay) rk_tay(cpu);
  const uint16_t call = (uint16_t)(entry + 3 + (move != Move::kNone));
  RK_JSL_RET(call, routine, 6);
  RK_RTS((uint16_t)(call + 4));
}

// JSL routine; RTS.
uint32_t call_only(CpuState *cpu, const char *name, uint16_t entry, const RkCallee &routine) {
  RK_ENTER_AS(name, 0x050000 | entry, 8);
  RK_JSL_RET(entry, routine, 6);
  RK_RTS((uint16_t)(entry + 4));
}

// JSR $A0AA (Y, X, A); PHA; JSR $A088 (the gap); STA $00; PLA; JSL routine;
// RTS. `base`: a JSR $A078 / STA $0A of the buffer base goes first.
uint32_t with_gap(CpuState *cpu, const char *name, uint16_t entry, bool base, const RkCallee &routine) {
  RK_ENTER_AS(name, 0x050000 | entry, 6);
  uint16_t at = entry;
  if (base) {
    RK_JSR_RET(at, kCallee_85A078, 4 + 6);
    rk_sta_at(cpu, rk_ea_dp(cpu, kScriptDpBase));
    at = (uint16_t)(at + 5);
  }
  RK_JSR_RET(at, kCallee_85A0AA, 4 + 6);
  rk_pha(cpu);
  RK_JSR_RET((uint16_t)(at + 4), kCallee_85A088, 4 + 5 + 8);
  rk_sta_at(cpu, rk_ea_dp(cpu, kScriptDpBank));
  rk_pla(cpu);
  RK_JSL_RET((uint16_t)(at + 10), routine, 6);
  RK_RTS((uint16_t)(at + 14));
}

// JSR $A078; STA $0A (the buffer base); JSR fetcher; JSL routine; RTS.
uint32_t with_base(CpuState *cpu, const char *name, uint16_t entry, const RkCallee &fetcher, const RkCallee &routine) {
  RK_ENTER_AS(name, 0x050000 | entry, 6);
  RK_JSR_RET(entry, kCallee_85A078, 4 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kScriptDpBase));
  RK_JSR_RET((uint16_t)(entry + 5), fetcher, 8);
  RK_JSL_RET((uint16_t)(entry + 8), routine, 6);
  RK_RTS((uint16_t)(entry + 12));
}

// The twins: SideIndex pushed and set to 1, JSR $A098, JSL routine, then
// the shared tail $85:A256 pulls it back.
uint32_t side_one(CpuState *cpu, const char *name, uint16_t entry, const RkCallee &routine) {
  RK_ENTER_AS(name, 0x050000 | entry, 5 + 4 + 3 + 5 + 6);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSideIndex));
  rk_pha(cpu);
  rk_lda(cpu, 0x0001);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSideIndex));
  RK_JSR_RET((uint16_t)(entry + 10), kCallee_85A098, 8);
  if (entry == 0xA245) {
    RK_JSL((uint16_t)(entry + 13), routine);  // returns into the tail itself
  } else {
    RK_JSL_RET((uint16_t)(entry + 13), routine, 3);
    rk_branch_taken(cpu);  // BRA $A256
  }
  RK_BLOCK(0x05A256, 5 + 5 + 6);
  rk_pla(cpu);
  rk_sta_at(cpu, rk_ea_abs(cpu, kSideIndex));
  RK_RTS(0xA25A);
}

// LDX #count; (block `load`) LDA #$007F; STA $00; LDA shadow; AND #$FFFC;
// XBA; TAY; LDA #buffer; BRA $A0F4; (block $A0F4) JSL $80:8E37; RTS.
uint32_t upload(CpuState *cpu, const char *name, uint16_t entry, uint16_t count, uint16_t load, uint16_t shadow,
                uint16_t buffer) {
  RK_ENTER_AS(name, 0x050000 | entry, 3);
  rk_ldx(cpu, count);
  if (entry != (uint16_t)(load - 3)) rk_branch_taken(cpu);  // BRA into the longer handler behind its count
  RK_BLOCK(0x050000 | load, 3 + 4 + 5 + 3 + 3 + 2 + 3 + 3);
  rk_lda(cpu, 0x007F);
  rk_sta_at(cpu, rk_ea_dp(cpu, kScriptDpBank));
  rk_lda_at(cpu, rk_ea_abs(cpu, shadow));
  rk_and_imm(cpu, 0xFFFC);
  rk_xba(cpu);
  rk_tay(cpu);
  rk_lda(cpu, buffer);
  rk_branch_taken(cpu);
  RK_BLOCK(0x05A0F4, 8);
  RK_JSL_RET(0xA0F4, kCallee_808E37, 6);
  RK_RTS(0xA0F8);
}

// A single RTS.
uint32_t no_operation(CpuState *cpu, const char *name, uint16_t entry) {
  RK_ENTER_AS(name, 0x050000 | entry, 6);
  RK_RTS(entry);
}

// LDY #side 0's script; LDA SideIndex; BEQ; LDY #side 1's; JSL $80:A31D; RTS.
uint32_t side_palette(CpuState *cpu, const char *name, uint16_t entry, uint16_t side0, uint16_t side1) {
  RK_ENTER_AS(name, 0x050000 | entry, 3 + 5 + 2);
  rk_ldy(cpu, side0);
  rk_lda_at(cpu, rk_ea_abs(cpu, kSideIndex));
  if (cpu->flag_z) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x050000 | (uint16_t)(entry + 8), 3);
    rk_ldy(cpu, side1);
  }
  RK_BLOCK(0x050000 | (uint16_t)(entry + 11), 8);
  RK_JSL_RET((uint16_t)(entry + 11), kCallee_80A31D, 6);
  RK_RTS((uint16_t)(entry + 15));
}

// LDA 6,S; TCD: the script starter's direct page.
void starter_dp(CpuState *cpu) {
  rk_lda_at(cpu, rk_ea_sr(cpu, kStarterDpSlot));
  rk_tcd(cpu);
}

// Block $85:A290: LDA #$0000; TCD; RTS.
#define OBJECTS_END()            \
  RK_BLOCK(0x05A290, 3 + 2 + 6); \
  rk_lda(cpu, 0x0000);           \
  rk_tcd(cpu);                   \
  RK_RTS(0xA294)

}  // namespace

// ---- Display and video memory ----

// $00: nothing.
// $85:A156 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A156_M0X0) { return no_operation(cpu, __func__, 0xA156); }
// $02: INIDISP and OBSEL 0, then the interrupts back on.
// $85:A0CD with 16-bit registers.
RECOMP_ROUTINE(bank_05_A0CD_M0X0) {
  RK_ENTER(0x05A0CD, 5 + 8);
  rk_stz_at(cpu, rk_ea_abs(cpu, 0x2100));
  RK_JSL_RET(0xA0D0, kCallee_8082F2, 6);
  RK_RTS(0xA0D4);
}
// $04: the screen off.
// $85:A0D5 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A0D5_M0X0) { return call_only(cpu, __func__, 0xA0D5, kCallee_8082E0); }
// $0A: one transfer to video memory: VRAM word, count, bank, source.
// $85:A0EC with 16-bit registers.
RECOMP_ROUTINE(bank_05_A0EC_M0X0) {
  RK_ENTER(0x05A0EC, 6);
  RK_JSR_RET(0xA0EC, kCallee_85A0B4, 4 + 6);
  rk_sta_at(cpu, rk_ea_dp(cpu, kScriptDpBank));
  RK_JSR_RET(0xA0F1, kCallee_85A078, 8);
  RK_JSL_RET(0xA0F4, kCallee_808E37, 6);
  RK_RTS(0xA0F8);
}
// $0C: the queued transfers now.
// $85:A12D with 16-bit registers.
RECOMP_ROUTINE(bank_05_A12D_M0X0) { return call_only(cpu, __func__, 0xA12D, kCallee_808D5E); }
// $16: window, layer and colour-math set-up from record b.
// $85:A157 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A157_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA157, kCallee_85A088, Move::kNone, kCallee_85A32F);
}
// $1E / $20: clear the tilemap buffer $7F:D000 / $7F:E000.
// $85:A17E with 16-bit registers.
RECOMP_ROUTINE(bank_05_A17E_M0X0) { return call_only(cpu, __func__, 0xA17E, kCallee_8088C7); }
// $85:A183: script opcode $20: clears the tilemap buffer $7F:E000.
RECOMP_ROUTINE(bank_05_A183_M0X0) { return call_only(cpu, __func__, 0xA183, kCallee_8088DC); }

// ---- Resources and palette scripts ----

// $06 / $08: run the resource command list w.
// $85:A0DA with 16-bit registers.
RECOMP_ROUTINE(bank_05_A0DA_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA0DA, kCallee_85A078, Move::kTax, kCallee_80B527);
}
// $85:A0E3: script opcode $08: runs the resource command list w.
RECOMP_ROUTINE(bank_05_A0E3_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA0E3, kCallee_85A078, Move::kTax, kCallee_80B527);
}
// $0E / $10 / $12 / $14: start palette script w from slot 0, 1, 2 or 3 on.
// $85:A132 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A132_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA132, kCallee_85A078, Move::kTay, kCallee_80A31D);
}
// $85:A13B: script opcode $10: starts palette script w from slot 1 on.
RECOMP_ROUTINE(bank_05_A13B_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA13B, kCallee_85A078, Move::kTay, kCallee_80A324);
}
// $85:A144: script opcode $12: starts palette script w from slot 2 on.
RECOMP_ROUTINE(bank_05_A144_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA144, kCallee_85A078, Move::kTay, kCallee_80A32B);
}
// $85:A14D: script opcode $14: starts palette script w in slot 3.
RECOMP_ROUTINE(bank_05_A14D_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA14D, kCallee_85A078, Move::kTay, kCallee_80A332);
}

// ---- Text and strings ----

// $18: text two tiles high; $1A: with a gap; $1C: one line.
// $85:A15F with 16-bit registers.
RECOMP_ROUTINE(bank_05_A15F_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA15F, kCallee_85A0AA, Move::kNone, kCallee_858B3A);
}
// $85:A167: script opcode $1A: text two tiles high with a gap.
RECOMP_ROUTINE(bank_05_A167_M0X0) { return with_gap(cpu, __func__, 0xA167, false, kCallee_858B3D); }
// $85:A176: script opcode $1C: one line of text two tiles high.
RECOMP_ROUTINE(bank_05_A176_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA176, kCallee_85A0B4, Move::kNone, kCallee_858B13);
}
// $22: strings one tile high; $24: with a gap; $26: one line.
// $85:A188 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A188_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA188, kCallee_85A0AA, Move::kNone, kCallee_858DA4);
}
// $85:A190: script opcode $24: strings one tile high with a gap.
RECOMP_ROUTINE(bank_05_A190_M0X0) { return with_gap(cpu, __func__, 0xA190, false, kCallee_858DA7); }
// $85:A19F: script opcode $26: one line of a string one tile high.
RECOMP_ROUTINE(bank_05_A19F_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA19F, kCallee_85A0B4, Move::kNone, kCallee_858D7C);
}

// ---- Tilemap buffer uploads ----

// $28 / $36: 2 or 4 KB of $7F:D000 to the BG1 map; $2A / $2C: of $7F:E000
// to the BG3 map.
// $85:A0F9 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A0F9_M0X0) { return upload(cpu, __func__, 0xA0F9, 0x0800, 0xA0FC, kBg1Shadow, 0xD000); }
// $85:A10E: script opcode $36: 4 KB of $7F:D000 to the BG1 map.
RECOMP_ROUTINE(bank_05_A10E_M0X0) { return upload(cpu, __func__, 0xA10E, 0x1000, 0xA0FC, kBg1Shadow, 0xD000); }
// $85:A113: script opcode $2A: 2 KB of $7F:E000 to the BG3 map.
RECOMP_ROUTINE(bank_05_A113_M0X0) { return upload(cpu, __func__, 0xA113, 0x0800, 0xA116, kBg3Shadow, 0xE000); }
// $85:A128: script opcode $2C: 4 KB of $7F:E000 to the BG3 map.
RECOMP_ROUTINE(bank_05_A128_M0X0) { return upload(cpu, __func__, 0xA128, 0x1000, 0xA116, kBg3Shadow, 0xE000); }

// ---- Screen objects ----

// $38: one object from w, a child of the script starter's record.
// $85:A286 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A286_M0X0) {
  RK_ENTER(0x05A286, 5 + 2 + 6);
  starter_dp(cpu);
  RK_JSR_RET(0xA289, kCallee_85A078, 8);
  RK_JSL(0xA28C, kCallee_868000);
  OBJECTS_END();
}
// $3A: one object from three words.
// $85:A2B4 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A2B4_M0X0) {
  RK_ENTER(0x05A2B4, 5 + 2 + 6);
  starter_dp(cpu);
  RK_JSR_RET(0xA2B7, kCallee_85A0AA, 8);
  RK_JSL_RET(0xA2BA, kCallee_868006, 3);
  rk_branch_taken(cpu);
  OBJECTS_END();
}
// $3C: n + 1 objects from w, numbered n down to 0 in their +$14.
// $85:A295 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A295_M0X0) {
  RK_ENTER(0x05A295, 5 + 2 + 6);
  starter_dp(cpu);
  RK_JSR_RET(0xA298, kCallee_85A078, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScriptObjectWord));
  RK_JSR_RET(0xA29E, kCallee_85A088, 2);
  rk_tay(cpu);
  for (;;) {
    RK_BLOCK(0x05A2A2, 5 + 4 + 8);
    rk_lda_at(cpu, rk_ea_abs(cpu, kScriptObjectWord));
    rk_phy(cpu);
    RK_JSL_RET(0xA2A6, kCallee_868000, 5 + 2 + 6 + 2 + 2);
    rk_ply(cpu);
    rk_tya(cpu);
    rk_sta_at(cpu, rk_ea_absx(cpu, kObjectNumber));
    rk_dey(cpu);
    if (cpu->flag_n) break;
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x05A2B2, 3);
  rk_branch_taken(cpu);
  OBJECTS_END();
}

// ---- Tile strings and elements ----

// $3E: screen element b.
// $85:A2C0 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A2C0_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA2C0, kCallee_85A088, Move::kNone, kCallee_8591D5);
}
// $40: tile string on consecutive rows; $42: with a gap; $44: one line.
// $85:A1A7 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A1A7_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA1A7, kCallee_85A0AA, Move::kNone, kCallee_858F74);
}
// $85:A1AF: script opcode $42: a tile string with a gap.
RECOMP_ROUTINE(bank_05_A1AF_M0X0) { return with_gap(cpu, __func__, 0xA1AF, false, kCallee_858F77); }
// $85:A1BE: script opcode $44: one line of a tile string.
RECOMP_ROUTINE(bank_05_A1BE_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA1BE, kCallee_85A0B4, Move::kNone, kCallee_858F36);
}
// $6E / $70 / $72: the same into the buffer whose base the script gives.
// $85:A1C6 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A1C6_M0X0) { return with_base(cpu, __func__, 0xA1C6, kCallee_85A0AA, kCallee_858F2A); }
// $85:A1D3: script opcode $70: a tile string with a gap into the script's
// buffer.
RECOMP_ROUTINE(bank_05_A1D3_M0X0) { return with_gap(cpu, __func__, 0xA1D3, true, kCallee_858F2D); }
// $85:A1E7: script opcode $72: one line of a tile string into the script's
// buffer.
RECOMP_ROUTINE(bank_05_A1E7_M0X0) { return with_base(cpu, __func__, 0xA1E7, kCallee_85A0B4, kCallee_858F25); }

// ---- Side panels, team graphics and palettes ----

// $2E, $58, $5E: drawing record C of the current side at (x, y); $52, $5A:
// of side 1.
// $85:A222 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A222_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA222, kCallee_85A098, Move::kNone, kCallee_85A83B);
}
// $85:A1F4: script opcode $58: as opcode $2E.
RECOMP_ROUTINE(bank_05_A1F4_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA1F4, kCallee_85A098, Move::kNone, kCallee_85A83B);
}
// $85:A20F: script opcode $5E: as opcode $2E.
RECOMP_ROUTINE(bank_05_A20F_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA20F, kCallee_85A098, Move::kNone, kCallee_85A83B);
}
// $85:A22A: a script opcode run for side 1: the side index set to 1 around its
// call.
RECOMP_ROUTINE(bank_05_A22A_M0X0) { return side_one(cpu, __func__, 0xA22A, kCallee_85A83B); }
// $85:A1FC: a script opcode run for side 1: the side index set to 1 around its
// call.
RECOMP_ROUTINE(bank_05_A1FC_M0X0) { return side_one(cpu, __func__, 0xA1FC, kCallee_85A83B); }
// $32 / $50: drawing record A; $34 / $54: record B.
// $85:A23D with 16-bit registers.
RECOMP_ROUTINE(bank_05_A23D_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA23D, kCallee_85A098, Move::kNone, kCallee_85A958);
}
// $85:A245: a script opcode run for side 1: the side index set to 1 around its
// call.
RECOMP_ROUTINE(bank_05_A245_M0X0) { return side_one(cpu, __func__, 0xA245, kCallee_85A958); }
// $85:A26B: script opcode $34: the team graphics of the current side.
RECOMP_ROUTINE(bank_05_A26B_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA26B, kCallee_85A098, Move::kNone, kCallee_85A99D);
}
// $85:A273: a script opcode run for side 1: the side index set to 1 around its
// call.
RECOMP_ROUTINE(bank_05_A273_M0X0) { return side_one(cpu, __func__, 0xA273, kCallee_85A99D); }
// $78: record C from (x, y) and the value at the word operand's address.
// $85:A217 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A217_M0X0) {
  RK_ENTER(0x05A217, 6);
  RK_JSR_RET(0xA217, kCallee_85A098, 6);
  RK_JSR_RET(0xA21A, kCallee_85A078, 8);
  RK_JSL_RET(0xA21D, kCallee_85A88B, 6);
  RK_RTS(0xA221);
}
// $5C: the current side's three header records.
// $85:A2F6 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A2F6_M0X0) { return call_only(cpu, __func__, 0xA2F6, kCallee_85A815); }
// $56: the fixed drawing record at $1280 from (x, y).
// $85:A265 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A265_M0X0) {
  RK_ENTER(0x05A265, 6);
  RK_JSR_RET(0xA265, kCallee_85A098, 3);
  RK_BLOCK(0x05A9D2, 4 + 3 + 2 + 5 + 2 + 8);  // JMP $A9D2
  rk_phd(cpu);
  rk_lda(cpu, 0x1280);
  rk_tcd(cpu);
  rk_stx_at(cpu, rk_ea_dp(cpu, 0x08));
  rk_tya(cpu);
  RK_JSL_RET(0xA9DA, kCallee_859EC4, 3 + 5 + 8);
  rk_lda(cpu, 0x4528);
  rk_sta_at(cpu, rk_ea_dp(cpu, 0x00));
  RK_JSL_RET(0xA9E3, kCallee_859ED9, 5 + 6);
  rk_pld(cpu);
  RK_RTS(0xA9E8);
}
// $30: both teams' colours and graphics; $46: both sides' 64-byte blocks.
// $85:A25B with 16-bit registers.
RECOMP_ROUTINE(bank_05_A25B_M0X0) { return call_only(cpu, __func__, 0xA25B, kCallee_85A8FB); }
// $85:A260: script opcode $46: both sides' team tiles.
RECOMP_ROUTINE(bank_05_A260_M0X0) { return call_only(cpu, __func__, 0xA260, kCallee_85A8CB); }
// $4A / $4C: a palette script chosen by SideIndex.
// $85:A2CF with 16-bit registers.
RECOMP_ROUTINE(bank_05_A2CF_M0X0) { return side_palette(cpu, __func__, 0xA2CF, 0x8C4D, 0x8C53); }
// $85:A2DF: script opcode $4C: one of two palette scripts, by the side.
RECOMP_ROUTINE(bank_05_A2DF_M0X0) { return side_palette(cpu, __func__, 0xA2DF, 0x8C59, 0x8C69); }

// ---- Flow, flags and tile blocks ----

// $4E: the script goes on at w.
// $85:A2EF with 16-bit registers.
RECOMP_ROUTINE(bank_05_A2EF_M0X0) {
  RK_ENTER(0x05A2EF, 6);
  RK_JSR_RET(0xA2EF, kCallee_85A078, 5 + 6);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScriptPointer));
  RK_RTS(0xA2F5);
}
// $48, $60, $62: nothing.
// $85:A2C8 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A2C8_M0X0) { return no_operation(cpu, __func__, 0xA2C8); }
// $85:A2C9: script opcode $60: returns at once.
RECOMP_ROUTINE(bank_05_A2C9_M0X0) { return no_operation(cpu, __func__, 0xA2C9); }
// $85:A2CA: a script opcode that returns at once.
RECOMP_ROUTINE(bank_05_A2CA_M0X0) { return no_operation(cpu, __func__, 0xA2CA); }
// $64: two words and a byte taken into Y, X and A.
// $85:A2CB with 16-bit registers.
RECOMP_ROUTINE(bank_05_A2CB_M0X0) {
  RK_ENTER(0x05A2CB, 6);
  RK_JSR_RET(0xA2CB, kCallee_85A0B4, 6);
  RK_RTS(0xA2CE);
}
// $66: the mirrored copy of 64 tilemap rows.
// $85:A314 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A314_M0X0) { return call_only(cpu, __func__, 0xA314, kCallee_859D82); }
// $68 / $6C: tile blocks from X and Y.
// $85:A2FB with 16-bit registers.
RECOMP_ROUTINE(bank_05_A2FB_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA2FB, kCallee_85A0A1, Move::kNone, kCallee_859CA0);
}
// $85:A319: script opcode $6C: screens of tile maps copied from X to Y.
RECOMP_ROUTINE(bank_05_A319_M0X0) {
  return fetch_and_call(cpu, __func__, 0xA319, kCallee_85A0A1, Move::kNone, kCallee_859E08);
}
// $6A: tile blocks from a source base and a block-list pointer.
// $85:A303 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A303_M0X0) {
  RK_ENTER(0x05A303, 6);
  RK_JSR_RET(0xA303, kCallee_85A0B4, 4 + 4 + 4 + 6);
  rk_sty_at(cpu, rk_ea_dp(cpu, kScriptDpBank));
  rk_stx_at(cpu, rk_ea_dp(cpu, kScriptDpWord2));
  rk_sta_at(cpu, rk_ea_dp(cpu, kScriptDpWord4));
  RK_JSR_RET(0xA30C, kCallee_85A0A1, 8);
  RK_JSL_RET(0xA30F, kCallee_859CAF, 6);
  RK_RTS(0xA313);
}
// $74 / $76: set / clear the bits of w in ScreenFlags.
// $85:A321 with 16-bit registers.
RECOMP_ROUTINE(bank_05_A321_M0X0) {
  RK_ENTER(0x05A321, 6);
  RK_JSR_RET(0xA321, kCallee_85A078, 8 + 6);
  rk_tsb_at(cpu, rk_ea_abs(cpu, kScreenFlags));
  RK_RTS(0xA327);
}
// $85:A328: script opcode $76: clears the bits of w in the screen flags.
RECOMP_ROUTINE(bank_05_A328_M0X0) {
  RK_ENTER(0x05A328, 6);
  RK_JSR_RET(0xA328, kCallee_85A078, 8 + 6);
  const RkEa flags = rk_ea_abs(cpu, kScreenFlags);
  rk_wr16_rmw(cpu, flags, rk_trb16(cpu, cpu->a, rk_rd16(cpu, flags)));
  RK_RTS(0xA32E);
}
