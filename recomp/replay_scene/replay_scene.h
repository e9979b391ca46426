// The routines of the replay scene, the extra-object sprites and the player
// steps of bank $98 that other code and the tests call by name.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// The replay scene: snapshot, entering and leaving, drawing one frame.
uint32_t CODE_98F1F8_M0X0(CpuState *cpu);
uint32_t CODE_98F1F8_M1X1(CpuState *cpu);
// When E equals H + 6 there are no records, and it returns before the follower records and extra
// objects are touched. Otherwise H = $2000 and E = $2018 gives two nine-byte records, at $2006 and
// $200F.
uint32_t CODE_98F24C_M0X0(CpuState *cpu);
uint32_t CODE_98F24C_M1X1(CpuState *cpu);
uint32_t bank_18_F34B_M0X0(CpuState *cpu);
// X must survive the call: draw_frame keeps the header offset there and reads the second
// follower's page through it.
uint32_t bank_18_F372_M0X0(CpuState *cpu);
uint32_t CODE_98F385_M0X0(CpuState *cpu);
uint32_t CODE_98F385_M1X1(CpuState *cpu);
uint32_t bank_18_F3EA_M0X0(CpuState *cpu);
uint32_t CODE_98F41D_M0X0(CpuState *cpu);
uint32_t CODE_98F41D_M1X1(CpuState *cpu);
uint32_t bank_18_F4BB_M0X0(CpuState *cpu);
// Rebuild and restore each call this once, so the second flip undoes the first.
uint32_t CODE_98F4D1_M0X0(CpuState *cpu);
uint32_t CODE_98F4D1_M1X1(CpuState *cpu);
uint32_t CODE_98F4ED_M0X0(CpuState *cpu);
uint32_t CODE_98F4ED_M1X1(CpuState *cpu);
// The walk stops only when D equals $1B00, so it must start on a page boundary no higher than
// $1A00. An off-screen page keeps its counter for a later pass.
uint32_t bank_18_F55C_M0X0(CpuState *cpu);
// Slots form a ring of $400 bytes. With the next slot at $0004 and play at $03F8, the distance is
// 2 - $3F8 + $400 = 10, below 22, so the sprite words stay unchanged.
uint32_t bank_18_F57C_M0X0(CpuState *cpu);

// Extra-object records, pre-match scene, home-ground and colour-clash flags.
uint32_t CODE_98FA2D_M0X0(CpuState *cpu);
uint32_t CODE_98FA2D_M1X1(CpuState *cpu);
uint32_t CODE_98FA53_M0X0(CpuState *cpu);
uint32_t CODE_98FA53_M0X1(CpuState *cpu);
uint32_t CODE_98FA53_M1X1(CpuState *cpu);
uint32_t CODE_98FA90_M0X0(CpuState *cpu);
uint32_t CODE_98FA90_M1X1(CpuState *cpu);
uint32_t CODE_98FB00_M0X0(CpuState *cpu);
uint32_t CODE_98FB00_M1X1(CpuState *cpu);
// The countdown drops before its sign is tested, so a start of 42 animates on 42 calls; the next
// gives -1 and skips both figures.
uint32_t CODE_98FB18_M0X0(CpuState *cpu);
uint32_t CODE_98FB18_M1X1(CpuState *cpu);
uint32_t CODE_98FB34_M0X0(CpuState *cpu);
uint32_t CODE_98FB34_M0X1(CpuState *cpu);
uint32_t CODE_98FB34_M1X1(CpuState *cpu);
// draw_frame calls this with D on the record and its nonzero link in Y.
uint32_t CODE_98FB7B_M0X0(CpuState *cpu);
uint32_t CODE_98FB7B_M1X1(CpuState *cpu);
uint32_t bank_18_FB86_M0X0(CpuState *cpu);
uint32_t bank_18_FB86_M0X1(CpuState *cpu);
uint32_t bank_18_FB86_M1X1(CpuState *cpu);

// Byte-width entries, the sprite-tile upload budget and the player steps.
uint32_t CODE_98F691_M1X1(CpuState *cpu);
uint32_t CODE_98F703_M1X1(CpuState *cpu);
uint32_t CODE_98F71C_M1X1(CpuState *cpu);
uint32_t CODE_98F8E3_M1X1(CpuState *cpu);
uint32_t bank_18_F8F0_M1X1(CpuState *cpu);
uint32_t bank_18_F95F_M1X1(CpuState *cpu);
uint32_t CODE_98F9A3_M1X1(CpuState *cpu);
uint32_t CODE_98F9B1_M1X1(CpuState *cpu);
uint32_t CODE_98F9F8_M1X1(CpuState *cpu);
uint32_t CODE_98FDC4_M0X0(CpuState *cpu);
uint32_t CODE_98FDC4_M1X1(CpuState *cpu);
uint32_t CODE_98FE0F_M0X0(CpuState *cpu);
uint32_t CODE_98FE0F_M1X1(CpuState *cpu);
uint32_t CODE_98FC0F_M1X1(CpuState *cpu);
uint32_t CODE_98FE5B_M0X0(CpuState *cpu);
uint32_t CODE_98FE5B_M1X1(CpuState *cpu);
uint32_t CODE_98FE8D_M1X1(CpuState *cpu);
uint32_t bank_18_FC41_M0X0(CpuState *cpu);
uint32_t bank_18_FC41_M1X1(CpuState *cpu);
uint32_t CODE_98FC4C_M0X0(CpuState *cpu);
uint32_t CODE_98FC4C_M1X1(CpuState *cpu);
uint32_t CODE_98FC6F_M1X1(CpuState *cpu);
uint32_t CODE_98FC78_M1X1(CpuState *cpu);
uint32_t CODE_98FC89_M1X1(CpuState *cpu);
uint32_t CODE_98FCF5_M1X1(CpuState *cpu);
uint32_t CODE_98FD3D_M1X1(CpuState *cpu);
uint32_t bank_18_FDB0_M1X1(CpuState *cpu);
uint32_t CODE_98FEE0_M1X1(CpuState *cpu);
uint32_t CODE_98FEF6_M1X1(CpuState *cpu);
uint32_t CODE_98FF02_M1X1(CpuState *cpu);
uint32_t CODE_98FF30_M1X1(CpuState *cpu);
