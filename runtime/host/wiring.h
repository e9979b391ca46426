// Connects the machine to its picture and sound units: fills the machine's
// hook tables with the real PPU, APU and MSU-1 operations. Called before
// the machine is created; safe to call again.
#pragma once

void machine_wire_components(void);
