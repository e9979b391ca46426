// The minimal frame render: until the full frame renderer with its
// widescreen continuation is in, the PPU draws the 256-pixel picture into
// the middle of the frame (the extra columns stay black) with the HDMA
// effects replayed line by line.
#include "app/shell/present.h"
#include "app/shell/shell.h"
#include "runtime/machine/dma.h"
#include "runtime/machine/machine.h"
#include "runtime/ppu/ppu.h"

void shell_render_frame(void) {
  if (!g_snes || !g_snes->ppu) return;
  Ppu *ppu = g_snes->ppu;
  ppu_set_widescreen_width(ppu, frame_extra_columns.on ? frame_extra_columns.count : 0);
  HdmaWalker walkers[8];
  const int channels = g_snes->dma ? 8 : 0;
  for (int c = 0; c < channels; c++) hdma_walk_begin(&walkers[c], &g_snes->dma->ch[c]);
  ppu_render_line(ppu, 0);
  for (int line = 1; line <= FRAME_HEIGHT; line++) {
    // The transfers of the horizontal blank before this line.
    for (int c = 0; c < channels; c++) hdma_walk_line(&walkers[c]);
    ppu_render_line(ppu, line);
  }
}
