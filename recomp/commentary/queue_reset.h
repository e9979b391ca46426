// The director reset $86:D464 and the queue emptying $86:D46D, into which
// the match event-state reset runs: their 16-bit steps as macros, each
// opening the entry's block so that a hook there fires on every path.
#pragma once
#include "recomp/commentary/commentary_wram.h"
#include "recomp/common/kit_extra.h"
#include "runtime/core/kit.h"

// $86:D46D with a 16-bit index: $17A2 := 0, the 24 slots from $14A0 := 0,
// RTL with X = $30. (With an 8-bit index LDX #$00 ends at $86:D472, where
// the caller hands over.)
#define COMMENTARY_QUEUE_EMPTY_RTL()                               \
  do {                                                             \
    RK_BLOCK(0x06D46D, 5 + 3);                                     \
    COMMENTARY_QUEUE_EMPTY_STEPS_RTL();                            \
  } while (0)

// The same steps after the block $86:D46D has opened (the emptying's own
// entry).
#define COMMENTARY_QUEUE_EMPTY_STEPS_RTL()                         \
  do {                                                             \
    rk_stz_at(cpu, rk_ea_abs(cpu, kCommentaryWriteOffset));        \
    rk_ldx(cpu, 0x0000);                                           \
    for (;;) {                                                     \
      RK_BLOCK(0x06D473, 6 + 2 + 2 + 3 + 3);                       \
      rk_stz_at(cpu, rk_ea_absx(cpu, kCommentaryQueueHead));       \
      rk_inx(cpu);                                                 \
      rk_inx(cpu);                                                 \
      rk_cmp_x(cpu, cpu->x, 0x0030);                               \
      if (cpu->flag_c) break;                                      \
      rk_branch_taken(cpu);                                        \
    }                                                              \
    RK_BLOCK(0x06D47D, 6);                                         \
    RK_RTL(0xD47D);                                                \
  } while (0)

// $86:D464 with a 16-bit accumulator: $17A6 := 0, $17A8 := $0200; on into
// the emptying.
#define COMMENTARY_DIRECTOR_RESET_BLOCK()                          \
  do {                                                             \
    RK_BLOCK(0x06D464, 5 + 3 + 5);                                 \
    COMMENTARY_DIRECTOR_RESET_STEPS();                             \
  } while (0)

// The same steps after the block $86:D464 has opened (the reset's own entry).
#define COMMENTARY_DIRECTOR_RESET_STEPS()                          \
  do {                                                             \
    rk_stz_at(cpu, rk_ea_abs(cpu, kCommentaryWait));               \
    rk_lda(cpu, 0x0200);                                           \
    rk_sta_at(cpu, rk_ea_abs(cpu, kCommentaryIdleTimer));          \
  } while (0)
