/*
 * Defines the shared counters and flags, and keeps the frame clock private behind accessors that
 * set both values together.
 */
#include "runtime/core/runtime_state.h"

int32_t g_frame_counter = 0;
uint8_t interp_active = 0;
uint64_t bus_io_accesses = 0;
uint64_t apu_port_accesses = 0;

static uint64_t g_frame_start = 0;
static uint8_t g_in_frame = 0;

void frame_clock_get(uint64_t *start, uint8_t *in_frame) {
  if (start) *start = g_frame_start;
  if (in_frame) *in_frame = g_in_frame;
}

void frame_clock_set(uint64_t start, uint8_t in_frame) {
  g_frame_start = start;
  // Any nonzero flag is stored as 1.
  g_in_frame = in_frame ? 1 : 0;
}

uint8_t frame_in_progress(void) { return g_in_frame; }
