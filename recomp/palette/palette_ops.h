// What the palette operations share: the fixed handler of every operation
// number 0-43 (the order of the cartridge's operation table $80:A476, which
// is the script format), and the steps by which an operation moves on,
// written out in each operation's own body:
//
// - PALETTE_NEXT_OP_STEP(): the next-operation step $80:A8DF (second entry
//   $80:A8E3 with n in A's low byte) with its dispatch, and the end of a
//   script at $80:A901 (operation 17's code). A body that uses it jumps to
//   `palette_step`, `palette_step_n` or `palette_end`.
// - PALETTE_STORE_NEXT(): the store-next-operation step $80:A411.
// - PALETTE_SAVE_POINTER(): the pointer-save step $80:A415.
// Both of the last two end in the return at $80:A417, operation 0's entry.
#pragma once
#include "recomp/common/kit_extra.h"
#include "recomp/palette/palette_wram.h"

inline constexpr int kPaletteOpCount = 44;
inline constexpr RkCallee kPaletteOps[kPaletteOpCount] = {
    kCallee_80A417, kCallee_80A4CE, kCallee_80A51F, kCallee_80A572, kCallee_80A5E1, kCallee_80A6B6, kCallee_80A753,
    kCallee_80A811, kCallee_80A861, kCallee_80A879, kCallee_80A417, kCallee_80A417, kCallee_80A417, kCallee_80A417,
    kCallee_80A417, kCallee_80A417, kCallee_80A417, kCallee_80A900, kCallee_80A8FA, kCallee_80A9B4, kCallee_80A9B4,
    kCallee_80AA88, kCallee_80AAA0, kCallee_80AAAC, kCallee_80AACA, kCallee_80AAD2, kCallee_80AB2B, kCallee_80ABEB,
    kCallee_80ADF9, kCallee_80AC8F, kCallee_80AD31, kCallee_80AEC9, kCallee_80AEE2, kCallee_80AEF0, kCallee_80AEEA,
    kCallee_80AAFA, kCallee_80AB02, kCallee_80AA45, kCallee_80AEFB, kCallee_80AA40, kCallee_80A947, kCallee_80A913,
    kCallee_80A91E, kCallee_80A932,
};

// $80:A415 STY $04,X, then RTS at $80:A417: the operation stays current.
#define PALETTE_SAVE_POINTER()                \
  do {                                        \
    RK_BLOCK(0x00A415, 5);                    \
    rk_sty_at(cpu, rk_ea_dpx(cpu, kSlotPtr)); \
    RK_BLOCK(0x00A417, 6);                    \
    RK_RTS(0xA417);                           \
  } while (0)

// $80:A411 STA $00,X; STZ $08,X; then the pointer-save step: A is the new
// operation word, run at the slot's next pass.
#define PALETTE_STORE_NEXT()                    \
  do {                                          \
    RK_BLOCK(0x00A411, 5 + 5);                  \
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotOp));    \
    rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotState)); \
    PALETTE_SAVE_POINTER();                     \
  } while (0)

// $80:A8DF: n := the byte at $81:Y, Y + 1; n = 0 ends the script (or
// returns from a sub-script, then starts over at the return pointer);
// otherwise +0 := n with the old pause flag, +8 := 0, A := the slot,
// X := 2n and JMP ($A476,X) into operation n in the same pass. Numbers of
// 44 or more take the cartridge's table word and go on in the interpreter.
#define PALETTE_NEXT_OP_STEP()                                                                            \
  palette_step:                                                                                           \
  RK_BLOCK(0x00A8DF, 5 + 2);                                                                              \
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));                                                                \
  rk_iny(cpu);                                                                                            \
  palette_step_n:                                                                                         \
  __attribute__((unused));                                                                                \
  RK_BLOCK(0x00A8E3, 3 + 2);                                                                              \
  rk_and_imm(cpu, 0x00FF);                                                                                \
  if (cpu->flag_z) {                                                                                      \
    rk_branch_taken(cpu);                                                                                 \
    goto palette_end;                                                                                     \
  }                                                                                                       \
  RK_BLOCK(0x00A8E8, 4 + 2);                                                                              \
  rk_bit_at(cpu, rk_ea_dpx(cpu, kSlotOp));                                                                \
  if (cpu->flag_n) {                                                                                      \
    RK_BLOCK(0x00A8EC, 3);                                                                                \
    rk_ora_imm(cpu, 0x8000);                                                                              \
  } else {                                                                                                \
    rk_branch_taken(cpu);                                                                                 \
  }                                                                                                       \
  RK_BLOCK(0x00A8EF, 5 + 5 + 4 + 2 + 2 + 5 + 6);                                                          \
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotOp));                                                                \
  rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotState));                                                             \
  rk_phx(cpu);                                                                                            \
  rk_asl_a(cpu);                                                                                          \
  rk_tax(cpu);                                                                                            \
  rk_pla(cpu);                                                                                            \
  {                                                                                                       \
    uint32_t palette_n_ = (uint16_t)cpu->x >> 1;                                                          \
    uint32_t palette_to_ =                                                                                \
        palette_n_ < (uint32_t)kPaletteOpCount                                                            \
            ? kPaletteOps[palette_n_].address                                                             \
            : ((uint32_t)cpu->pb << 16 |                                                                  \
               rk_rd16(cpu, rk_ea_long((uint32_t)cpu->pb << 16 | (uint16_t)(kPaletteOpTable + cpu->x)))); \
    RK_JMP_INDIRECT(palette_to_, 0x00A8F7, kPaletteOps, kPaletteOpCount);                                 \
  }                                                                                                       \
  palette_end:                                                                                            \
  RK_BLOCK(0x00A901, 5 + 2);                                                                              \
  rk_ldy_at(cpu, rk_ea_dpx(cpu, kSlotReturn));                                                            \
  if (cpu->flag_z) {                                                                                      \
    RK_BLOCK(0x00A905, 5 + 6);                                                                            \
    rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotOp));                                                              \
    RK_RTS(0xA907);                                                                                       \
  }                                                                                                       \
  rk_branch_taken(cpu);                                                                                   \
  RK_BLOCK(0x00A908, 5 + 5 + 5 + 5 + 3);                                                                  \
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotSaved));                                                             \
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotCount));                                                             \
  rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotState));                                                             \
  rk_stz_at(cpu, rk_ea_dpx(cpu, kSlotReturn));                                                            \
  goto palette_step

// The next-operation step as the 8-bit variants run it: LDA $0000,Y; INY;
// AND #$FF, then the AND's high operand byte starts an instruction.
#define PALETTE_NEXT_OP_STEP_8BIT()          \
  do {                                       \
    RK_BLOCK(0x00A8DF, 4 + 2);               \
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000)); \
    rk_iny(cpu);                             \
    RK_BLOCK(0x00A8E3, 2);                   \
    rk_and_imm(cpu, 0xFF);                   \
    RK_HAND_OVER(0x80A8E5);                  \
  } while (0)

// The delay pass of operations 31 and 19/20 at `base` (TAX first): +8 = 0
// reads the delay n (+2 := +8 := n + 1, Y + 2); every pass +2 - 1; not 0:
// the pointer-save step; 0: on at base + $16 (a block of `cycles`).
#define PALETTE_DELAY_PASS(base, cycles)            \
  rk_tax(cpu);                                      \
  rk_lda_at(cpu, rk_ea_dpx(cpu, kSlotState));       \
  if (cpu->flag_z) {                                \
    RK_BLOCK((base) + 0x05, 5 + 2 + 5 + 5 + 2 + 2); \
    rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));        \
    rk_inc_a(cpu);                                  \
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotCount));     \
    rk_sta_at(cpu, rk_ea_dpx(cpu, kSlotState));     \
    rk_iny(cpu);                                    \
    rk_iny(cpu);                                    \
  } else {                                          \
    rk_branch_taken(cpu);                           \
  }                                                 \
  RK_BLOCK((base) + 0x0F, 8 + 2);                   \
  rk_dec_at(cpu, rk_ea_dpx(cpu, kSlotCount));       \
  if (!cpu->flag_z) {                               \
    RK_BLOCK((base) + 0x13, 3);                     \
    PALETTE_SAVE_POINTER();                         \
  }                                                 \
  rk_branch_taken(cpu);                             \
  RK_BLOCK((base) + 0x16, cycles)

// The fixed bytes of the block-move stub: LDY # at $08, MVN $7E at $0B,
// RTS at $0E (with a source bank byte 0 at $0D until it is set).
#define PALETTE_STUB_FIXED()                   \
  rk_lda(cpu, 0x00A0);                         \
  rk_sta_at(cpu, rk_ea_dp(cpu, kMoveStub));    \
  rk_lda(cpu, 0x7E54);                         \
  rk_sta_at(cpu, rk_ea_dp(cpu, kMoveStubMvn)); \
  rk_lda(cpu, 0x6000);                         \
  rk_sta_at(cpu, rk_ea_dp(cpu, kMoveStubSourceBank))

// PHB PHX PHY, then the stub's destination: the colour-buffer base plus
// twice the colour index at Y; then SEP #$20 and the source bank byte at
// Y + `bank_at` into the stub.
#define PALETTE_STUB_RECORD(bank_at)                                                        \
  rk_phb(cpu);                                                                              \
  rk_phx(cpu);                                                                              \
  rk_phy(cpu);                                                                              \
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));                                                  \
  rk_and_imm(cpu, 0x00FF);                                                                  \
  rk_asl_a(cpu);                                                                            \
  rk_clc(cpu);                                                                              \
  rk_set_am(cpu, rk_adc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, (uint8_t)kColourBase)))); \
  rk_sta_at(cpu, rk_ea_dp(cpu, kMoveStubDest));                                             \
  rk_sep(cpu, 0x20);                                                                        \
  rk_lda_at(cpu, rk_ea_absy(cpu, bank_at));                                                 \
  rk_sta_at(cpu, rk_ea_dp(cpu, kMoveStubSourceBank))

// The level in A into its red, green (<< 5) and blue (<< 10) positions,
// the direct-page words r, g, b: STA; five ASL; STA; five ASL; STA.
#define PALETTE_LEVEL_POSITIONS(r, g, b)        \
  rk_sta_at(cpu, rk_ea_dp(cpu, r));             \
  for (int i_ = 0; i_ < 5; i_++) rk_asl_a(cpu); \
  rk_sta_at(cpu, rk_ea_dp(cpu, g));             \
  for (int i_ = 0; i_ < 5; i_++) rk_asl_a(cpu); \
  rk_sta_at(cpu, rk_ea_dp(cpu, b))

// One component of the level-down steps ($80:A688, $80:ABBF): AND mask;
// SEC; SBC level; a negative result becomes 0 (LDA #0 at `zero_site`);
// then the block at `done_site`.
#define PALETTE_LEVEL_DOWN(mask, level, zero_site, done_site)                \
  rk_and_imm(cpu, mask);                                                     \
  rk_sec(cpu);                                                               \
  rk_set_am(cpu, rk_sbc_m(cpu, cpu->a, rk_rd_m(cpu, rk_ea_dp(cpu, level)))); \
  if (cpu->flag_n) {                                                         \
    RK_BLOCK(zero_site, 3);                                                  \
    rk_lda(cpu, 0x0000);                                                     \
  } else {                                                                   \
    rk_branch_taken(cpu);                                                    \
  }                                                                          \
  RK_BLOCK(done_site, 5 + 5 + 4 + 3 + 2 + 4 + 2)
