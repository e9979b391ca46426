// Names of work RAM: the type and the rules are in port/wram/wram.h. Every
// absolute work-RAM address of a record field has exactly one name, declared
// as a `WramField` in the header of the subsystem that owns the record
// (port/wram/kernel.h for the cells the port shares, recomp/kernel/
// kernel_wram.h for the rest, ...); other subsystems include that header.
#pragma once
#include "port/wram/wram.h"
