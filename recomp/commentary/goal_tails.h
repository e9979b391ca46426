// The own-goal commentary tail $86:D824-$86:D83C: "Oh No!" pushed, "What A
// Goal!" submitted (with its closing word), the own-goal caption and its
// time, then RTL. The delayed goal step jumps here; the request before it
// runs on into it. With an 8-bit accumulator LDA #$93 reads short and the
// interpreter goes on at $86:D826.
#pragma once
#include "recomp/commentary/commentary_wram_b.h"
#include "recomp/common/kit_extra.h"

#define OWN_GOAL_TAIL_RTL()                                                        \
  RK_BLOCK(0x06D824, 3 + 6);                                                       \
  rk_lda(cpu, commentary_b::kWordOhNo);                                            \
  if (cpu->flag_m) RK_HAND_OVER(0x86D826);                                         \
  RK_JSR_RET(0xD827, kCallee_86D482, 3 + 6);                                       \
  rk_lda(cpu, commentary_b::kWordWhatAGoal);                                       \
  RK_JSR_RET(0xD82D, kCallee_86D4A9, 3 + 5 + 3 + 5 + 6);                           \
  rk_lda(cpu, commentary_b::kCaptionOwnGoal);                                      \
  rk_sta_at(cpu, rk_ea_abs(cpu, kEventSceneKind));                                 \
  rk_lda(cpu, commentary_b::kCaptionTime);                                         \
  rk_sta_at(cpu, rk_ea_abs(cpu, kMatchEventHold));                                 \
  RK_RTL(0x06D83C)
