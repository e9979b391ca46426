// The MvnStub: four bytes of low work RAM ($1E40-$1E43) that the game keeps
// as MVN dst,src followed by RTL, so one block move can name banks chosen
// at run time. The game reaches it with JSL $00:1E40.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// The stub's move: A + 1 bytes (A taken as 16 bits whatever M is) from
// bank [$1E42]:X to bank [$1E41]:Y, ascending, X and Y advanced within
// their width, A ending at $FFFF, DB := the destination bank, 7 cycles a
// byte. No routine bookkeeping: the caller goes on with its next instruction.
void mvn_stub_exec(CpuState *cpu);

// The game's JSL $00:1E40 at `site` (its 16-bit address): the JSL's return
// address pushed, the stub's move, and the stub's RTL pulling it again, so
// the stack page is left as the 65816 leaves it.
void mvn_stub_call(CpuState *cpu, uint16_t site);
