// The run of a frame comparison as most game packages make it: `frames`
// frames of `rom`, native or interpreted, the native run logging its
// block sites (frame_compare::Options::record_sites).
//
//   const frame_compare::Run n = run_frames(rom, true, kFrames);
//   const frame_compare::Run i = run_frames(rom, false, kFrames);
#pragma once
#include <cstdint>
#include <vector>

#include "tests/support/frame_compare.h"

inline frame_compare::Run run_frames(const std::vector<uint8_t> &rom, bool native, int frames,
                                     frame_compare::Options opt = {}) {
  opt.record_sites = native;
  return frame_compare::run(rom, native, frames, opt);
}
