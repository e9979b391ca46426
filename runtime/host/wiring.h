// Connects the machine to its picture and sound units: fills the machine's
// hook tables with the real PPU, APU and MSU-1 operations. Called before
// the machine is created; safe to call again.
#pragma once

void machine_wire_components(void);

// The online-play query the APU's clock accounting asks (1 while a match
// runs: no wall-clock stall allowance, so both players' machines stay equal).
void machine_set_netplay_query(int (*active)(void));
