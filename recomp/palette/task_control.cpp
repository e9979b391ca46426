// Palette task slots: the slot clear, stop all, the direct brightness-fade
// starts in slot 0, the first-free-slot script starts, the replacing starts
// and the start tail that fills a slot from a start address. Slots are
// reached as direct page + X with D = 0.
#include <initializer_list>

#include "recomp/common/kit_extra.h"
#include "recomp/palette/palette.h"
#include "recomp/palette/palette_wram.h"
#include "recomp/scene/scene_wram.h"

namespace {

// $80:A2D9: eight STZ dp,X, the operation word first, at the widths now.
uint32_t slot_clear(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00A2D9, 8 * 5 + 6);
  for (uint8_t off : {kSlotOp, kSlotPtr, kSlotStart, kSlotCount, kSlotState, kSlotExtra, kSlotReturn, kSlotSaved})
    rk_stz_at(cpu, rk_ea_dpx(cpu, off));
  RK_RTL(0xA2E9);
}

// $80:A294 / $80:A2A3: slot 0 cleared, then operation `op` with level
// `level` and period 1; the fade down branches to the shared stores $80:A2B0.
uint32_t fade_start(CpuState *cpu, const char *name, uint16_t entry, uint16_t op, uint16_t level) {
  RK_ENTER_AS(name, entry, 3 + 8);
  rk_ldx(cpu, kPaletteTaskSlots);
  RK_JSL_RET((uint16_t)(entry + 3), kCallee_80A2D9, 3 + 3 + (op == 8 ? 3 : 0));
  rk_lda(cpu, op);
  rk_ldy(cpu, level);
  if (op == 8) rk_branch_taken(cpu);  // BRA $A2B0
  RK_BLOCK(0x00A2B0, 5 + 5 + 3 + 5 + 6);
  rk_sty_at(cpu, rk_ea_dpx(cpu, kSlotStart));
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotOp));
  rk_ldy(cpu, 0x0001);
  rk_sty_at(cpu, rk_ea_dpx(cpu, kSlotState));
  RK_RTL(0xA2B9);
}

// The fade starts read with 8-bit registers: LDX #$A0, ORA ($22),Y,
// CMP $80A2,Y, LDA #op; the operand's high byte then starts an instruction.
uint32_t fade_start_8bit(CpuState *cpu, const char *name, uint16_t entry, uint8_t op) {
  RK_ENTER_AS(name, entry, 2 + 5 + 4 + 2);
  rk_ldx(cpu, 0xA0);
  rk_ora_at(cpu, rk_ea_dpindy(cpu, 0x22));
  rk_cmp_at(cpu, rk_ea_absy(cpu, 0x80A2));
  rk_lda(cpu, op);
  RK_HAND_OVER(0x800000u | (uint16_t)(entry + 9));
}

// $80:A2BA: the four slots cleared in order, X kept.
uint32_t stop_all(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00A2BA, 4 + 3);
  rk_phx(cpu);
  rk_ldx(cpu, kPaletteTaskSlots);
  RK_JSL_RET(0xA2BE, kCallee_80A2D9, 3);
  rk_ldx(cpu, kPaletteSlot1);
  RK_JSL_RET(0xA2C5, kCallee_80A2D9, 3);
  rk_ldx(cpu, kPaletteSlot2);
  RK_JSL_RET(0xA2CC, kCallee_80A2D9, 3);
  rk_ldx(cpu, kPaletteSlot3);
  RK_JSL_RET(0xA2D3, kCallee_80A2D9, 5 + 6);
  rk_plx(cpu);
  RK_RTL(0xA2D8);
}

// $80:A34D: the slot clear of X, then on into the start tail $80:A351.
#define CLEAR_AND_TAIL()          \
  RK_BLOCK(0x00A34D, 8);          \
  RK_JSL(0xA34D, kCallee_80A2D9); \
  RK_JMP(CODE_80A351_M0X0)

// $80:A31D-$80:A332: the first free slot from `first` (0-3) on; none free:
// carry set, X = slot 3, A = its operation word.
uint32_t start_free(CpuState *cpu, const char *name, int first) {
  static const uint16_t kEntries[4] = {0xA31D, 0xA324, 0xA32B, 0xA332};
  static const uint16_t kSlots[4] = {kPaletteTaskSlots, kPaletteSlot1, kPaletteSlot2, kPaletteSlot3};
  RK_ENTER_AS(name, kEntries[first], 3 + 5 + 2);
  for (int k = first; k < 4; k++) {
    if (k > first) RK_BLOCK(kEntries[k], 3 + 5 + 2);  // running on into the next entry
    rk_ldx(cpu, kSlots[k]);
    rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotOp));
    if (cpu->flag_z) {
      rk_branch_taken(cpu);
      CLEAR_AND_TAIL();
    }
  }
  RK_BLOCK(0x00A339, 2 + 6);
  rk_sec(cpu);
  RK_RTL(0xA33A);
}

// The starts read with 8-bit registers: LDX #$x0, ORA ($B5),Y; the LDA's
// operand byte then starts an instruction.
uint32_t start_free_8bit(CpuState *cpu, const char *name, uint16_t entry, uint8_t x) {
  RK_ENTER_AS(name, entry, 2 + 5);
  rk_ldx(cpu, x);
  rk_ora_at(cpu, rk_ea_dpindy(cpu, 0xB5));
  RK_HAND_OVER(0x800000u | (uint16_t)(entry + 4));
}

// $80:A33B / $80:A345 / $80:A34A: X := the slot, then clear and tail
// (the first two branch to $80:A34D, the last runs into it).
uint32_t replace(CpuState *cpu, const char *name, uint16_t entry, uint16_t slot) {
  RK_ENTER_AS(name, entry, 3 + 3);
  rk_ldx(cpu, slot);
  if (entry != 0xA34A) rk_branch_taken(cpu);
  CLEAR_AND_TAIL();
}

// $80:A351: fill slot X from the start address Y (bit 15 clear: pausable).
uint32_t start_tail(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00A351, 2 + 3 + 3 + 2 + 3 + 4 + 2);
  rk_tya(cpu);
  rk_php(cpu);
  rk_ora_imm(cpu, 0x8000);
  rk_tay(cpu);
  rk_lda(cpu, 0x0002);
  rk_plp(cpu);
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
  } else {
    RK_BLOCK(0x00A35D, 3);
    rk_lda(cpu, 0x8002);  // the pause flag
  }
  RK_BLOCK(0x00A360, 3 + 2);
  rk_cmp_x(cpu, cpu->y, kDirectOp2From);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto script;
  }
  RK_BLOCK(0x00A365, 3 + 2);
  rk_cmp_x(cpu, cpu->y, kDirectOp3From);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto direct;
  }
  RK_BLOCK(0x00A36A, 2 + 3 + 2);
  rk_inc_a(cpu);
  rk_cmp_x(cpu, cpu->y, kDirectOp4From);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto direct;
  }
  RK_BLOCK(0x00A370, 2 + 3 + 2);
  rk_inc_a(cpu);
  rk_cmp_x(cpu, cpu->y, kDirectOp7From);
  if (!cpu->flag_c) {
    rk_branch_taken(cpu);
    goto direct;
  }
  RK_BLOCK(0x00A376, 2 + 2 + 2);
  rk_inc_a(cpu);
  rk_inc_a(cpu);
  rk_inc_a(cpu);
direct:
  RK_BLOCK(0x00A379, 5 + 5 + 5 + 2 + 6);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotOp));
  rk_sty_at(cpu, rk_ea_dpx(cpu, kSlotPtr));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotState));
  rk_clc(cpu);
  RK_RTL(0xA380);
script:
  RK_BLOCK(0x00A381, 4 + 2 + 2 + 6 + 3 + 2);
  rk_phx(cpu);
  rk_asl_a(cpu);  // the pause flag into the carry
  rk_ldx(cpu, cpu->y);
  rk_lda_at(cpu, rk_ea_longx(cpu, 0x810000));
  rk_and_imm(cpu, 0x00FF);
  if (cpu->flag_c) {
    RK_BLOCK(0x00A38D, 3);
    rk_ora_imm(cpu, 0x8000);
  } else {
    rk_branch_taken(cpu);
  }
  RK_BLOCK(0x00A390, 5 + 5 + 5 + 2 + 5 + 5 + 2 + 6);
  rk_plx(cpu);
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotOp));
  rk_sty_at(cpu, rk_ea_dpx(cpu, kSlotStart));
  rk_iny(cpu);
  rk_sty_at(cpu, rk_ea_dpx(cpu, kSlotPtr));
  rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotState));
  rk_clc(cpu);
  RK_RTL(0xA39B);
}

// The tail read with 8-bit registers: TYA, PHP, ORA #$00, then the TAY
// byte is a BRA back to $80:A2FF, the 8-bit reading of the colour copy's
// last bytes, whose PLX and PLB take the two bytes pushed and whose RTL
// returns to the caller. No slot is filled.
uint32_t start_tail_8bit(CpuState *cpu, const char *name) {
  RK_ENTER_AS(name, 0x00A351, 2 + 3 + 2 + 3);
  rk_tya(cpu);
  rk_php(cpu);
  rk_ora_imm(cpu, 0x00);
  rk_branch_taken(cpu);
  RK_BLOCK(0x00A2FF, 3 + 2 + 6 + 4 + 6 + 7 + 4 + 4 + 6);
  rk_phy(cpu);
  rk_ldx(cpu, 0x00);
  rk_rol_at(cpu, rk_ea_abs(cpu, kRebaseX));
  rk_bit_at(cpu, rk_ea_abs(cpu, 0xFFA9));
  rk_ora_at(cpu, rk_ea_dpxind(cpu, 0x54));
  rk_ror_at(cpu, rk_ea_absx(cpu, 0x7A7E));
  rk_plx(cpu);
  rk_plb(cpu);
  RK_RTL(0xA30F);
}

}  // namespace

// $80:A2D9: clear the slot at X (8-bit X: at D + X's low byte; 8-bit A:
// the low byte of each word only).
RECOMP_ROUTINE(CODE_80A2D9_M0X0) { return slot_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_80A2D9_M0X1) { return slot_clear(cpu, __func__); }
RECOMP_ROUTINE(CODE_80A2D9_M1X1) { return slot_clear(cpu, __func__); }

// $80:A294: start the fade down (operation 8 from level 15) in slot 0.
RECOMP_ROUTINE(CODE_80A294_M0X0) { return fade_start(cpu, __func__, 0xA294, 8, 0x000F); }
RECOMP_ROUTINE(CODE_80A294_M1X1) { return fade_start_8bit(cpu, __func__, 0xA294, 0x08); }

// $80:A2A3: start the fade up (operation 9 from level 0) in slot 0.
RECOMP_ROUTINE(CODE_80A2A3_M0X0) { return fade_start(cpu, __func__, 0xA2A3, 9, 0x0000); }
RECOMP_ROUTINE(CODE_80A2A3_M1X1) { return fade_start_8bit(cpu, __func__, 0xA2A3, 0x09); }

// $80:A2BA: stop every palette task. With 8-bit registers the bytes clear
// nothing; that reading runs in the interpreter.
RECOMP_ROUTINE(CODE_80A2BA_M0X0) { return stop_all(cpu, __func__); }
RECOMP_ROUTINE(CODE_80A2BA_M1X1) { RK_ENTER_HAND_OVER(0x80A2BA); }

// $80:A31D / $80:A324 / $80:A32B / $80:A332: start a script (or a direct
// operation) in the first free slot from slot 0, 1, 2 or 3 on.
RECOMP_ROUTINE(CODE_80A31D_M0X0) { return start_free(cpu, __func__, 0); }
RECOMP_ROUTINE(CODE_80A31D_M1X1) { return start_free_8bit(cpu, __func__, 0xA31D, 0xA0); }
RECOMP_ROUTINE(CODE_80A324_M0X0) { return start_free(cpu, __func__, 1); }
RECOMP_ROUTINE(CODE_80A324_M1X1) { return start_free_8bit(cpu, __func__, 0xA324, 0xB0); }
RECOMP_ROUTINE(CODE_80A32B_M0X0) { return start_free(cpu, __func__, 2); }
RECOMP_ROUTINE(CODE_80A32B_M1X1) { return start_free_8bit(cpu, __func__, 0xA32B, 0xC0); }
RECOMP_ROUTINE(CODE_80A332_M0X0) { return start_free(cpu, __func__, 3); }
RECOMP_ROUTINE(CODE_80A332_M1X1) { return start_free_8bit(cpu, __func__, 0xA332, 0xD0); }

// $80:A33B / $80:A345 / $80:A34A: replace the task of slot 3, 1 or 0 with a
// script. With 8-bit registers the bytes clear direct-page bytes and start
// nothing; those readings run in the interpreter.
RECOMP_ROUTINE(CODE_80A33B_M0X0) { return replace(cpu, __func__, 0xA33B, kPaletteSlot3); }
RECOMP_ROUTINE(CODE_80A33B_M1X1) { RK_ENTER_HAND_OVER(0x80A33B); }
RECOMP_ROUTINE(CODE_80A345_M0X0) { return replace(cpu, __func__, 0xA345, kPaletteSlot1); }
RECOMP_ROUTINE(CODE_80A345_M0X1) { RK_ENTER_HAND_OVER(0x80A345); }
RECOMP_ROUTINE(CODE_80A345_M1X1) { RK_ENTER_HAND_OVER(0x80A345); }
RECOMP_ROUTINE(CODE_80A34A_M0X0) { return replace(cpu, __func__, 0xA34A, kPaletteTaskSlots); }
RECOMP_ROUTINE(CODE_80A34A_M0X1) { RK_ENTER_HAND_OVER(0x80A34A); }
RECOMP_ROUTINE(CODE_80A34A_M1X1) { RK_ENTER_HAND_OVER(0x80A34A); }

// $80:A351: fill slot X for the start address Y (script or direct operation).
RECOMP_ROUTINE(CODE_80A351_M0X0) { return start_tail(cpu, __func__); }
RECOMP_ROUTINE(CODE_80A351_M1X1) { return start_tail_8bit(cpu, __func__); }
