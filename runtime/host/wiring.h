// Connects the machine to its picture and sound units: fills the machine's
// hook tables with the real PPU, APU and MSU-1 operations. Called before
// the machine is created; safe to call again.
#pragma once

void machine_wire_components(void);

// The online-play query the APU's clock accounting asks (1 while a match
// runs: no wall-clock stall allowance, so both players' machines stay equal).
void machine_set_netplay_query(int (*active)(void));

// True on an SA-1 board with its SA-1. There the floor's steps owe the APU
// nothing during a frame, so the sound CPU keeps to the CPU's time line from
// reset on: every machine reset ties the APU's clock to the line (sound
// cycle 0 at line time 0, 17,088 cycles a frame), and a loaded save state
// ties it again at the loaded frame's start. On the other boards the steps'
// time is paid as debt until the first port write ties the APU to the line.
bool machine_apu_on_time_line(void);
