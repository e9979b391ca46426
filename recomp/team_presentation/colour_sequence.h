// The team colour copy's sequence $0B:90FD-$0B:918B, the tail that both the
// goal scene step $0B:9098 (running on into it) and the presentation entry
// $0B:9078 (jumping to it) cover: eight colour blocks of the team from the
// bank-$88 tables into the destinations of set A or B, through the copy
// step $0B:918C. Entered with 16-bit registers, D = 0, DB = $88, X = X1 and
// on the stack X2 above the data bank the entry pushed.
#pragma once
#include "recomp/common/kit_extra.h"
#include "recomp/team_presentation/team_presentation_wram.h"

// One copy from `at` (its LDA #): A := the set-A entry, or the set-B entry
// when $1E is not zero; LOAD_Y (the block address); JSL $0B:918C; then the
// block of the return point, `next_cycles` long.
#define COLOUR_COPY(at, set_a, set_b, LOAD_Y, next_cycles) \
  rk_lda(cpu, (set_a));                                    \
  rk_ldy_at(cpu, rk_ea_dp(cpu, kDpDestSet));               \
  if (!cpu->flag_z) {                                      \
    RK_BLOCK(0x0B0000u | (uint16_t)((at) + 7), 3);         \
    rk_lda(cpu, (set_b));                                  \
  } else {                                                 \
    rk_branch_taken(cpu);                                  \
  }                                                        \
  RK_BLOCK(0x0B0000u | (uint16_t)((at) + 10), 5 + 8);      \
  LOAD_Y;                                                  \
  RK_JSL_RET((uint16_t)((at) + 13), kCallee_8B918C, (next_cycles))

#define COLOUR_FROM(table) rk_ldy_at(cpu, rk_ea_absx(cpu, (table)))

// The sequence from $0B:90FD, a block start for the routine that jumps
// there and for the one that runs on into it alike. LDA #; LDY $1E; BEQ:
// 3 + 4 + 2 cycles.
#define TEAM_COLOUR_SEQUENCE()                                              \
  RK_BLOCK(0x0B90FD, 3 + 4 + 2);                                            \
  COLOUR_COPY(0x90FD, 0x0010, 0x001A, COLOUR_FROM(kColourTable1), 9);       \
  COLOUR_COPY(0x910E, 0x004E, 0x0060, COLOUR_FROM(kColourTable2), 5 + 9);   \
  rk_plx(cpu); /* X2 */                                                     \
  COLOUR_COPY(0x9120, 0x0012, 0x001C, COLOUR_FROM(kColourTable3), 9);       \
  COLOUR_COPY(0x9131, 0x0050, 0x0062, COLOUR_FROM(kColourTable4), 4 + 2);   \
  rk_lda_at(cpu, rk_ea_dp(cpu, kDpShortCopy));                              \
  if (cpu->flag_z) {                                                        \
    RK_BLOCK(0x0B9146, 9);                                                  \
    COLOUR_COPY(0x9146, 0x0014, 0x001E, COLOUR_FROM(kColourTable5), 9);     \
    COLOUR_COPY(0x9157, 0x0052, 0x0064, COLOUR_FROM(kColourTable6), 9);     \
    COLOUR_COPY(0x9168, 0x0054, 0x0066, rk_ldy(cpu, kColourFixedBlock), 9); \
    COLOUR_COPY(0x9179, 0x0016, 0x0018, COLOUR_FROM(kColourTable8), 4 + 6); \
  } else {                                                                  \
    rk_branch_taken(cpu); /* the short sequence */                          \
    RK_BLOCK(0x0B918A, 4 + 6);                                              \
  }                                                                         \
  rk_plb(cpu);                                                              \
  RK_RTL(0x918B)
