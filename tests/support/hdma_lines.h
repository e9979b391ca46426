// The registers the HDMA unit writes line by line in a frame-compare run:
// after a frame, the channels HDMAEN enabled are walked as the renderer
// walks them (runtime/machine/dma.h), every visible line taking its bytes,
// and each PPU register write is logged with the frame and the line. Two
// runs' logs must then agree write for write. Header-only: include it in a
// test program that uses tests/support/frame_compare.h.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runtime/machine/dma.h"
#include "runtime/machine/hooks.h"
#include "runtime/machine/machine.h"

namespace hdma_lines {

// A register the HDMA unit wrote before a visible line.
struct LineWrite {
  int frame, line;
  uint8_t reg, value;
  bool operator==(const LineWrite &o) const {
    return frame == o.frame && line == o.line && reg == o.reg && value == o.value;
  }
};

inline std::vector<LineWrite> *g_lines = nullptr;
inline int g_frame = 0, g_line = 0;
inline void (*g_ppu_write)(Ppu *, uint8_t, uint8_t) = nullptr;

inline void line_write(Ppu *ppu, uint8_t reg, uint8_t value) {
  if (g_lines) g_lines->push_back({g_frame, g_line, reg, value});
  if (g_ppu_write) g_ppu_write(ppu, reg, value);
}

// The HDMA transfers of one frame as the renderer runs them: the enabled
// channels begin at the top, then each visible line takes its bytes.
inline void walk(int frame, std::vector<LineWrite> *out) {
  g_ppu_write = g_ppu_hooks.ppu_write;
  g_ppu_hooks.ppu_write = line_write;
  g_lines = out;
  g_frame = frame;
  HdmaWalker walkers[8];
  for (int c = 0; c < 8; c++) hdma_walk_begin(&walkers[c], &g_snes->dma->ch[c]);
  for (g_line = 1; g_line <= 224; g_line++)
    for (int c = 0; c < 8; c++) hdma_walk_line(&walkers[c]);
  g_lines = nullptr;
  g_ppu_hooks.ppu_write = g_ppu_write;
}

// Both runs wrote the same registers on the same lines; the first
// difference is reported.
inline void expect_same(const std::vector<LineWrite> &n, const std::vector<LineWrite> &i) {
  EXPECT_EQ(n.size(), i.size());
  for (size_t k = 0; k < std::min(n.size(), i.size()); k++) {
    if (!(n[k] == i[k])) {
      ADD_FAILURE() << "HDMA write " << k << ": native frame " << std::dec << n[k].frame << " line " << n[k].line
                    << " $21" << std::hex << (int)n[k].reg << "=$" << (int)n[k].value << ", interpreted frame "
                    << std::dec << i[k].frame << " line " << i[k].line << " $21" << std::hex << (int)i[k].reg << "=$"
                    << (int)i[k].value;
      break;
    }
  }
}

}  // namespace hdma_lines
