// Brightness fades: operation 8 lowers and operation 9 raises the master
// brightness ($1EA0) one level every period + 1 passes, then frees its slot.
#include "recomp/common/kit_extra.h"
#include "recomp/palette/palette.h"
#include "recomp/palette/palette_wram.h"

// $80:A892: STA $1EA0; LDA $08,X; STA $02,X; RTL.
#define FADE_LEVEL_STORE()                                        \
  RK_BLOCK(0x00A892, 5 + 5 + 5 + 6);                              \
  rk_sta_at(cpu, rk_ea_abs(cpu, kShadowRegisters)); /* INIDISP */ \
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotState));                     \
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotCount));                     \
  RK_RTL(0xA899)

// JMP $A2D9: the slot clear at the widths now returns for the body.
#define FADE_FREE_SLOT() RK_JMP(cpu->flag_m ? CODE_80A2D9_M1X1 : CODE_80A2D9_M0X0)

namespace {

// The countdown both bodies begin with: +2 not 0: +2 - 1, RTL.
#define FADE_COUNTDOWN(entry)                   \
  RK_ENTER_AS(name, entry, 5 + 2);              \
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotCount));   \
  if (!cpu->flag_z) {                           \
    RK_BLOCK((entry) + 4, 8 + 6);               \
    rk_dec_at(cpu, rk_ea_dpx(cpu, kSlotCount)); \
    RK_RTL((entry) + 6);                        \
  }                                             \
  rk_branch_taken(cpu)

// $80:A867: +6 - 1; negative: the slot is freed; else the level stored.
uint32_t fade_down(CpuState *cpu, const char *name) {
  FADE_COUNTDOWN(0xA867);
  RK_BLOCK(0x00A86E, 8 + 2);
  rk_dec_at(cpu, rk_ea_dpx(cpu, kSlotStart));
  if (cpu->flag_n) {
    rk_branch_taken(cpu);
    RK_BLOCK(0x00A876, 3);
    FADE_FREE_SLOT();
  }
  RK_BLOCK(0x00A872, 5 + 3);
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotStart));
  rk_branch_taken(cpu);
  FADE_LEVEL_STORE();
}

// $80:A87F: +6 + 1; 16 or more: the slot is freed; else the level stored.
uint32_t fade_up(CpuState *cpu, const char *name) {
  FADE_COUNTDOWN(0xA87F);
  RK_BLOCK(0x00A886, 8 + 5 + 3 + 2);
  rk_inc_at(cpu, rk_ea_dpx(cpu, kSlotStart));
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotStart));
  rk_cmp_m(cpu, cpu->a, 0x0010);
  if (cpu->flag_m) RK_HAND_OVER(0x80A88C);  // the operand's high byte starts an instruction
  if (cpu->flag_c) {
    RK_BLOCK(0x00A88F, 3);
    FADE_FREE_SLOT();
  }
  rk_branch_taken(cpu);
  FADE_LEVEL_STORE();
}

// $80:A861 / $80:A879: TAX; JSL body; RTS.
uint32_t fade_op(CpuState *cpu, const char *name, uint16_t entry) {
  RK_ENTER_AS(name, entry, 2 + 8);
  rk_tax(cpu);
  if (entry == 0xA861) {
    RK_JSL_RET(0xA862, kCallee_80A867, 6);
  } else {
    RK_JSL_RET(0xA87A, kCallee_80A87F, 6);
  }
  RK_RTS((uint16_t)(entry + 5));
}

}  // namespace

// $80:A861: operation 8, the fade down.
RECOMP_ROUTINE(bank_00_A861_M0X0) { return fade_op(cpu, __func__, 0xA861); }
// $80:A879: operation 9, the fade up.
RECOMP_ROUTINE(bank_00_A879_M0X0) { return fade_op(cpu, __func__, 0xA879); }

// $80:A867: one pass of the fade down for slot X (8-bit: on low bytes).
RECOMP_ROUTINE(CODE_80A867_M0X0) { return fade_down(cpu, __func__); }
RECOMP_ROUTINE(CODE_80A867_M1X1) { return fade_down(cpu, __func__); }

// $80:A87F: one pass of the fade up for slot X.
RECOMP_ROUTINE(CODE_80A87F_M0X0) { return fade_up(cpu, __func__); }
RECOMP_ROUTINE(CODE_80A87F_M1X1) { return fade_up(cpu, __func__); }
