// The screen-script interpreter: the start routine that a screen routine
// calls with the offset of a script in bank $87, the step loop that takes
// opcode after opcode and calls its handler, and the six operand fetchers
// through which the handlers read the script.
#include "recomp/common/kit_extra.h"
#include "recomp/script/script.h"
#include "recomp/script/script_wram.h"

namespace {

// The handlers of the opcodes $00-$78 (slot k holds the bytes 2k and 2k+1).
const RkCallee *const kHandlers[0x3D] = {
    &kCallee_85A156, &kCallee_85A0CD, &kCallee_85A0D5, &kCallee_85A0DA, &kCallee_85A0E3, &kCallee_85A0EC,
    &kCallee_85A12D, &kCallee_85A132, &kCallee_85A13B, &kCallee_85A144, &kCallee_85A14D, &kCallee_85A157,
    &kCallee_85A15F, &kCallee_85A167, &kCallee_85A176, &kCallee_85A17E, &kCallee_85A183, &kCallee_85A188,
    &kCallee_85A190, &kCallee_85A19F, &kCallee_85A0F9, &kCallee_85A113, &kCallee_85A128, &kCallee_85A222,
    &kCallee_85A25B, &kCallee_85A23D, &kCallee_85A26B, &kCallee_85A10E, &kCallee_85A286, &kCallee_85A2B4,
    &kCallee_85A295, &kCallee_85A2C0, &kCallee_85A1A7, &kCallee_85A1AF, &kCallee_85A1BE, &kCallee_85A260,
    &kCallee_85A2C8, &kCallee_85A2CF, &kCallee_85A2DF, &kCallee_85A2EF, &kCallee_85A245, &kCallee_85A22A,
    &kCallee_85A273, &kCallee_85A265, &kCallee_85A1F4, &kCallee_85A1FC, &kCallee_85A2F6, &kCallee_85A20F,
    &kCallee_85A2C9, &kCallee_85A2CA, &kCallee_85A2CB, &kCallee_85A314, &kCallee_85A2FB, &kCallee_85A303,
    &kCallee_85A319, &kCallee_85A1C6, &kCallee_85A1D3, &kCallee_85A1E7, &kCallee_85A321, &kCallee_85A328,
    &kCallee_85A217,
};
constexpr uint16_t kOpcodeTable = 0x9FFE;  // the handler words of bank $85
constexpr uint16_t kHandlerCall = 0x9FF5;  // JSR ($9FFE,X): a computed call, dispatched by slot here

// PHX; LDX $1468; INC $1468: the opening of both plain fetchers.
void take_pointer(CpuState *cpu) {
  rk_phx(cpu);
  rk_ldx_at(cpu, rk_ea_abs(cpu, kScriptPointer));
  rk_inc_at(cpu, rk_ea_abs(cpu, kScriptPointer));
}

// JSR fetch; TAX; JSR fetch; TAY; RTS.
uint32_t two_operands(CpuState *cpu, const char *name, uint16_t entry, const RkCallee &fetch) {
  RK_ENTER_AS(name, 0x050000 | entry, 6);
  RK_JSR_RET(entry, fetch, 2 + 6);
  rk_tax(cpu);
  RK_JSR_RET((uint16_t)(entry + 4), fetch, 2 + 6);
  rk_tay(cpu);
  RK_RTS((uint16_t)(entry + 8));
}

// JSR $A078; TAY; JSR $A078; TAX; BRA last.
uint32_t three_operands(CpuState *cpu, const char *name, uint16_t entry, RecompFn last) {
  RK_ENTER_AS(name, 0x050000 | entry, 6);
  RK_JSR_RET(entry, kCallee_85A078, 2 + 6);
  rk_tay(cpu);
  RK_JSR_RET((uint16_t)(entry + 4), kCallee_85A078, 2 + 3);
  rk_tax(cpu);
  rk_branch_taken(cpu);
  RK_JMP(last);
}

}  // namespace

// $85:9FD6: runs the script at A (offset in bank $87) to its end byte with
// D = 0, then gives the caller its D back.
RECOMP_ROUTINE(CODE_859FD6_M0X0) {
  RK_ENTER(0x059FD6, 5 + 2 + 4 + 3 + 2);
  rk_sta_at(cpu, rk_ea_abs(cpu, kScriptPointer));
  rk_tax(cpu);
  rk_phd(cpu);
  rk_lda(cpu, 0x0000);
  rk_tcd(cpu);
  RK_JSL_RET(0x9FDF, kCallee_859FE5, 5 + 6);
  rk_pld(cpu);
  RK_RTL(0x9FE4);
}
// The start entered with 8-bit registers reads other instructions: the
// interpreter runs it.
// $85:9FD6 with 8-bit registers.
RECOMP_ROUTINE(CODE_859FD6_M1X1) { RK_ENTER_HAND_OVER(0x859FD6); }

// $85:9FE5: the step loop. X = offset of the next opcode; each pass takes
// the byte, ends on $FF, and calls the handler of its slot.
RECOMP_ROUTINE(CODE_859FE5_M0X0) {
  RK_ENTER(0x059FE5, 8 + 6 + 3 + 3 + 2);
  for (;;) {
    rk_inc_at(cpu, rk_ea_abs(cpu, kScriptPointer));
    rk_lda_at(cpu, rk_ea_longx(cpu, kScriptBank));
    rk_and_imm(cpu, 0x00FF);
    rk_cmp_m(cpu, cpu->a, 0x00FF);
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      RK_BLOCK(0x059FFD, 6);
      RK_RTL(0x9FFD);
    }
    RK_BLOCK(0x059FF4, 2 + 8);
    rk_tax(cpu);
    const uint16_t byte = cpu->x;
    if (byte < 0x7A) {
      RK_JSR(kHandlerCall, *kHandlers[byte >> 1]);
    } else if (byte < 0x7C) {
      RK_JSR(kHandlerCall, kCallee_85AEDA);
    } else {
      // Outside the instruction set: the word the table's place holds there,
      // read from the program bank as JSR ($9FFE,X) reads it.
      const uint32_t bank = (uint32_t)cpu->pb << 16;
      const uint16_t target = rk_rd16(cpu, rk_ea_long(bank | (uint16_t)(kOpcodeTable + byte)));
      const RkCallee routine = {bank | target, {}};
      RK_JSR(kHandlerCall, routine);
    }
    RK_BLOCK(0x059FF8, 5 + 3);
    rk_ldx_at(cpu, rk_ea_abs(cpu, kScriptPointer));
    rk_branch_taken(cpu);
    RK_BLOCK(0x059FE5, 8 + 6 + 3 + 3 + 2);
  }
}

// $85:A078: A = the next script word; X and Y kept.
RECOMP_ROUTINE(bank_05_A078_M0X0) {
  RK_ENTER(0x05A078, 4 + 5 + 8 + 8 + 6 + 5 + 6);
  take_pointer(cpu);
  rk_inc_at(cpu, rk_ea_abs(cpu, kScriptPointer));
  rk_lda_at(cpu, rk_ea_longx(cpu, kScriptBank));
  rk_plx(cpu);
  RK_RTS(0xA087);
}

// $85:A088: A = the next script byte (high byte 0); X and Y kept.
RECOMP_ROUTINE(bank_05_A088_M0X0) {
  RK_ENTER(0x05A088, 4 + 5 + 8 + 6 + 3 + 5 + 6);
  take_pointer(cpu);
  rk_lda_at(cpu, rk_ea_longx(cpu, kScriptBank));
  rk_and_imm(cpu, 0x00FF);
  rk_plx(cpu);
  RK_RTS(0xA097);
}

// $85:A098 / $85:A0A1: two bytes / two words, X = first, Y = A = second.
RECOMP_ROUTINE(bank_05_A098_M0X0) { return two_operands(cpu, __func__, 0xA098, kCallee_85A088); }
RECOMP_ROUTINE(bank_05_A0A1_M0X0) { return two_operands(cpu, __func__, 0xA0A1, kCallee_85A078); }

// $85:A0AA / $85:A0B4: two words and a third word / a byte, Y = first, X =
// second, A = the last (the fetcher reached by a branch returns for it).
RECOMP_ROUTINE(bank_05_A0AA_M0X0) { return three_operands(cpu, __func__, 0xA0AA, bank_05_A078_M0X0); }
RECOMP_ROUTINE(bank_05_A0B4_M0X0) { return three_operands(cpu, __func__, 0xA0B4, bank_05_A088_M0X0); }
