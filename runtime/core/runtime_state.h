// Process-wide runtime values that several components read: the frame
// counter and frame clock, the bridge's interpreter-active flag and the bus
// access counters. The frame runner and the bridges write them.
#pragma once
#include <cstdint>

// Frames run so far (0 during boot).
extern int32_t g_frame_counter;
// 1 while an interpreter bridge's floor run is in progress.
extern uint8_t interp_active;
// Grow by 256 per bus access to the register window / to the APU ports.
extern uint64_t bus_io_accesses;
extern uint64_t apu_port_accesses;

// Frame clock: master-cycle time at which the current frame started and the
// in-frame flag. Either output may be null.
void frame_clock_get(uint64_t *start, uint8_t *in_frame);
void frame_clock_set(uint64_t start, uint8_t in_frame);
uint8_t frame_in_progress(void);

// Counter readers (tests and reports).
inline uint64_t bus_io_accesses_value(void) { return bus_io_accesses; }
inline uint64_t apu_port_accesses_value(void) { return apu_port_accesses; }
