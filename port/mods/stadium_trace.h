// Diagnostic log of how the game loads a stadium scene: with
// ZOLT_STADIUM_TRACE naming a file, one JSON object per line for every
// hooked game address of interest, with the scene variables at that moment.
// Main thread only.
#pragma once
#include <cstdint>

// Opens the trace on first use (the setting is read once); whether it is on.
// While the trace is held (stadium_trace_hold), it is not opened and the
// answer is false.
bool stadium_trace_open(void);
// Holds the trace's open back until the run's files all have their roles
// (true), or lets the next stadium_trace_open open it (false). Not held at
// first.
void stadium_trace_hold(bool hold);
// The file ZOLT_STADIUM_TRACE names, as the trace opens it (read once; a
// path too long is said in its line); null when none.
const char *stadium_trace_file(void);
// The trace's line when it is not opened at `path`, for the reason `why`.
void stadium_trace_say_refused(const char *path, const char *why);
// Called at every hooked address and recompiled routine entry (24-bit
// address, FastROM bit clear); writes a line for the addresses of interest.
void stadium_trace_event(const uint8_t *wram, uint32_t address);
// The "ppu" line at the first rendered line after a scene streamer entry.
void stadium_trace_ppu(const uint8_t *wram);
// The frame number the following lines carry.
void stadium_trace_frame(uint32_t frame);
// Closes the trace and forgets the setting, so the next use reads it again.
void stadium_trace_reset(void);
