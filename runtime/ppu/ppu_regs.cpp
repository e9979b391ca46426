// PPU record, register ports $2100-$213F, latches, save-state block and the
// widescreen / extra-layer configuration.
#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/dev_vars.h"
#include "platform/platform.h"
#include "runtime/ppu/ppu.h"
#include "runtime/ppu/wide_tilemap.h"

// The register block is a file format: pin every offset.
static_assert(sizeof(PpuRegs) == 64, "register block is 64 bytes");
static_assert(offsetof(PpuRegs, bgsc) == 6);
static_assert(offsetof(PpuRegs, bg12nba) == 10);
static_assert(offsetof(PpuRegs, m7sel) == 12);
static_assert(offsetof(PpuRegs, setini) == 13);
static_assert(offsetof(PpuRegs, hofs) == 14);
static_assert(offsetof(PpuRegs, vofs) == 22);
static_assert(offsetof(PpuRegs, m7a) == 30);
static_assert(offsetof(PpuRegs, m7d) == 36);
static_assert(offsetof(PpuRegs, m7x) == 38);
static_assert(offsetof(PpuRegs, m7hofs) == 42);
static_assert(offsetof(PpuRegs, fixed_color) == 46);
static_assert(offsetof(PpuRegs, w12sel) == 48);
static_assert(offsetof(PpuRegs, spare) == 51);
static_assert(offsetof(PpuRegs, wh) == 52);
static_assert(offsetof(PpuRegs, wbglog) == 56);
static_assert(offsetof(PpuRegs, tm) == 58);
static_assert(offsetof(PpuRegs, tsw) == 61);
// These two lie in the opposite order to their ports, $2130 and $2131, so a port number cannot
// serve as an index into the block.
static_assert(offsetof(PpuRegs, cgadsub) == 62);
static_assert(offsetof(PpuRegs, cgwsel) == 63);
// 256 colours take 512 bytes, sprite memory 544 and the 32K words of video memory 65,536, which
// makes 66,592. ppu_serialize writes this struct raw, so padding or a new field would change the
// save-state size.
static_assert(sizeof(PpuMemories) == 66592, "CGRAM + OAM + VRAM");
static_assert(std::endian::native == std::endian::little,
              "save states store the register block little-endian as it lies in memory");

// Shared by the whole process, not held per Ppu. It stays 0xFF unless the first ppu_begin_frame
// finds ORVIK_LAYER_MASK set.
uint8_t ppu_layer_mask = 0xFF;

namespace {

// Also process-wide, so ppu_reset leaves it installed. The context pointer is kept as given and
// must stay valid while the callback is set.
PpuBeamFn g_beam_fn = nullptr;
void *g_beam_ctx = nullptr;
bool g_layer_mask_read = false;

// Raster trace.
bool g_trace_armed = false;
// Stops at 256, the length of g_trace. Later writes are dropped until ppu_trace_set_armed starts
// the count again.
int g_trace_count = 0;
PpuTraceEntry g_trace[256];
PpuTraceLatest g_trace_latest;

// The renderer compares both fields with 4-bit register values. 0xFF matches none of them, so the
// next visible line rebuilds the brightness and mosaic tables.
void mark_stale(Ppu *ppu) {
  ppu->last_bright = 0xFF;
  ppu->last_mosaic = 0xFF;
}

// Zero means "off" in these fields: designated holds layer + 1, and a keep range with equal ends
// contains no line. bg_ext_mask and the override blocks are left as they were.
void reset_widescreen_lines(Ppu *ppu) {
  ppu->layer_mask_a = 0;
  ppu->layer_mask_b = 0;
  ppu->designated = 0;
  ppu->row_first = ppu->row_last = 0;
  std::memset(ppu->keep_first, 0, sizeof ppu->keep_first);
  std::memset(ppu->keep_end, 0, sizeof ppu->keep_end);
  ppu->widen_layers = 0;
  ppu->widen_windows = 0;
}

// The result is a word index below 0x8000. vram_addr itself stays unmapped and keeps its 16 bits,
// so stepping happens before remapping.
uint16_t vram_word_addr(const Ppu *ppu) { return ppu_remap_vram_address(ppu->vram_addr, ppu->vram_remap); }

// oam_addr counts byte pairs. After pair 255 it wraps to 0 and the other table is selected, so 512
// bytes written from address 0 lead straight into the high table.
void oam_advance(Ppu *ppu) {
  ppu->oam_addr = (uint8_t)(ppu->oam_addr + 1);
  if (ppu->oam_addr == 0) ppu->oam_high ^= 1;  // low -> high table, high -> low
}

// $2118 (high = false) or $2119: one byte of the word at the remapped
// address, then the address steps on after the byte VMAIN names.
inline void vram_data_write(Ppu *ppu, bool high, uint8_t v) {
  // Taken before the step below, because both the store and the tilemap note need the address this
  // byte belongs to.
  uint16_t a = vram_word_addr(ppu);
  uint16_t w = ppu->mem.vram[a];
  w = high ? (uint16_t)((w & 0x00FF) | (v << 8)) : (uint16_t)((w & 0xFF00) | v);
  ppu->mem.vram[a] = w;
  // Passes the merged word, not the single byte, so the tilemap code sees the same value that
  // video memory now holds.
  wide_tilemap_note_write(a, w);
  if (high == (ppu->vram_inc_high != 0)) ppu->vram_addr = (uint16_t)(ppu->vram_addr + ppu->vram_step);
}

// $2104: low-table bytes go in pairs through the latch, high-table bytes
// straight in.
inline void oam_data_write(Ppu *ppu, uint8_t v) {
  if (!ppu->oam_high) {
    if (!ppu->oam_flip) {
      // Memory stays unchanged until the second byte comes. Setting the OAM address in between
      // clears oam_flip and so drops this byte.
      ppu->oam_latch = v;
    } else {
      ppu->mem.oam[ppu->oam_addr * 2] = ppu->oam_latch;
      ppu->mem.oam[ppu->oam_addr * 2 + 1] = v;
      oam_advance(ppu);
    }
  } else {
    // The high table has 32 bytes, so the address repeats within it: with oam_addr 17 and oam_flip
    // 1, (34 & 30) | 1 gives 3, which is byte 515.
    ppu->mem.oam[512 + (((ppu->oam_addr * 2) & 30) | ppu->oam_flip)] = v;
    // Must test oam_flip before the toggle below; after it, the address would step on the first
    // byte of the pair.
    if (ppu->oam_flip) oam_advance(ppu);
  }
  ppu->oam_flip ^= 1;
}

// $2122: the low byte waits in the latch, the high byte stores the entry.
inline void cg_data_write(Ppu *ppu, uint8_t v) {
  if (!ppu->cg_flip) {
    ppu->cg_latch = v;
  } else {
    // All 16 bits are stored, bit 15 included; the $213B read masks that bit out.
    ppu->mem.cgram[ppu->cg_addr] = (uint16_t)(ppu->cg_latch | (v << 8));
    ppu->cg_addr++;
  }
  ppu->cg_flip ^= 1;
}

}  // namespace

// ---- Life cycle -----------------------------------------------------------

Ppu *ppu_new(void) {
  // Memory comes zeroed and no constructor runs, so Ppu has to remain plain data. The fields set
  // below are those that need a value other than zero. A failed allocation returns null.
  Ppu *ppu = (Ppu *)std::calloc(1, sizeof(Ppu));
  if (ppu) {
    ppu->vram_step = 1;
    mark_stale(ppu);
  }
  return ppu;
}

// The frame buffer and the extra-layer buffers belong to the caller and are not released here.
void ppu_free(Ppu *ppu) { std::free(ppu); }

// Keeps what the host has bound (frame buffer, pitches, render flags, extra-layer buffers) and
// zeroes the rest, including memories, widescreen settings, overrides and extra-layer rectangles.
// The trace and beam globals are outside the struct and are not touched.
void ppu_reset(Ppu *ppu) {
  if (!ppu) return;
  uint32_t *out = ppu->out;
  uint32_t out_pitch = ppu->out_pitch;
  uint32_t flags = ppu->render_flags;
  uint32_t *bufs[kPpuExtraSlots];
  uint32_t pitches[kPpuExtraSlots];
  for (int i = 0; i < kPpuExtraSlots; i++) {
    bufs[i] = ppu->extra[i].buffer;
    pitches[i] = ppu->extra[i].pitch;
  }
  std::memset(ppu, 0, sizeof *ppu);
  ppu->out = out;
  ppu->out_pitch = out_pitch;
  ppu->render_flags = flags;
  for (int i = 0; i < kPpuExtraSlots; i++) {
    ppu->extra[i].buffer = bufs[i];
    ppu->extra[i].pitch = pitches[i];
  }
  // With the zero left by memset, data port writes would keep hitting the same word until VMAIN is
  // written.
  ppu->vram_step = 1;
  mark_stale(ppu);
}

// One routine serves saving and loading: the visitor decides in which direction the bytes move.
// Block order and sizes therefore define the format.
void ppu_serialize(Ppu *ppu, void *visitor) {
  if (!ppu || !visitor) return;
  // The visitor object must begin with its function pointer, since it is read from the object's
  // first bytes.
  PpuVisitFn visit = *(PpuVisitFn *)visitor;
  uint8_t header[8] = {'P', 'P', 'U', '0', 0, 0, 0, 0};
  uint32_t size = 64 + (uint32_t)sizeof(PpuMemories);  // 66,656
  // Low byte first: 66,656 is 0x10460 and is stored as 60 04 01 00. The eight header bytes are not
  // counted in it.
  for (int i = 0; i < 4; i++) header[4 + i] = (uint8_t)(size >> (8 * i));
  visit(visitor, header, sizeof header);  // read back on load, not interpreted
  visit(visitor, &ppu->r, sizeof ppu->r);
  // Port state such as vram_addr, the step and the byte latches lies outside both blocks, so a
  // load leaves it as it was.
  visit(visitor, &ppu->mem, sizeof ppu->mem);
}

void ppu_cache_reset(Ppu *ppu) {
  if (ppu) mark_stale(ppu);
}

// ---- Frame binding ----------------------------------------------------------

void ppu_begin_frame(Ppu *ppu, uint32_t *buffer, uint32_t pitch, uint32_t flags) {
  // The environment is looked at once per process, on the first call, even if that call passes a
  // null ppu.
  if (!g_layer_mask_read) {
    g_layer_mask_read = true;
    // Any base (0x hexadecimal, leading 0 octal); the low 8 bits count.
    static const PlatDevNumber kRule = {.tag = "[ppu]",
                                        .name = "ORVIK_LAYER_MASK",
                                        .base = 0,
                                        .low = 0,
                                        .high = 0xFF,
                                        .range = PLAT_DEV_LOW_BITS,
                                        .bits = 8,
                                        .quiet_note = "no layer is drawn"};
    const char *s = plat_env("ORVIK_LAYER_MASK");
    // An unset or empty variable keeps the default mask.
    if (s && *s) ppu_layer_mask = (uint8_t)plat_dev_number(&kRule, s);
  }
  // Drops the previous frame's row tracking. A driver that wants it must call ppu_fill_rows after
  // this function, not before.
  ppu_fill_rows(nullptr, 0);
  if (!ppu) return;
  // The pitch is in bytes; the renderer divides it by 4 to step through pixels. With a null
  // buffer, lines are evaluated but no pixels are written.
  ppu->out = buffer;
  ppu->out_pitch = pitch;
  ppu->render_flags = flags;
}

// Restores the address last written to $2102/$2103, undoing the steps made by data accesses.
// During forced blank (INIDISP bit 7) the running address is kept.
void ppu_reload_oam_address(Ppu *ppu) {
  if (!ppu || (ppu->r.inidisp & 0x80)) return;
  ppu->oam_addr = ppu->r.oamaddl;
  ppu->oam_high = ppu->r.oamaddh & 1;
  ppu->oam_flip = 0;
}

// ---- Register ports -----------------------------------------------------------

uint16_t ppu_remap_vram_address(uint16_t a, uint8_t mode) {
  // Modes 1 to 3 rotate the low 8, 9 or 10 bits left by three, so the top three of them become the
  // lowest. In mode 1, 0x0021 has column 1 and upper bits 1, giving (1 << 3) | 1 = 0x0009.
  switch (mode & 3) {
    case 1: a = (uint16_t)((a & 0xFF00) | ((a & 0x1F) << 3) | ((a >> 5) & 7)); break;
    case 2: a = (uint16_t)((a & 0xFE00) | ((a & 0x3F) << 3) | ((a >> 6) & 7)); break;
    case 3: a = (uint16_t)((a & 0xFC00) | ((a & 0x7F) << 3) | ((a >> 7) & 7)); break;
    default: break;
  }
  // There are 32K words, so bit 15 is dropped and 0x8000 reaches word 0 again.
  return a & 0x7FFF;
}

// Unlike the data ports, this ignores the VMAIN remap mode and steps after the whole word,
// whichever byte VMAIN names.
void ppu_vram_write_word(Ppu *ppu, uint16_t value) {
  uint16_t a = ppu->vram_addr & 0x7FFF;
  ppu->mem.vram[a] = value;
  wide_tilemap_note_write(a, value);
  ppu->vram_addr = (uint16_t)(ppu->vram_addr + ppu->vram_step);
}

uint16_t ppu_vram_address(const Ppu *ppu) { return ppu->vram_addr; }

// Takes the low byte of a $21xx address. Plain registers are just stored for the renderer; address
// and data ports also move the latches and flip bits that ppu_read shares.
void ppu_write(Ppu *ppu, uint8_t reg, uint8_t v) {
  PpuRegs &r = ppu->r;
  switch (reg) {
    case 0x00: r.inidisp = v; break;  // $2100 INIDISP
    case 0x01: r.obsel = v; break;    // $2101 OBSEL
    case 0x02:                        // $2102 OAMADDL
    case 0x03:                        // $2103 OAMADDH
      if (reg == 0x02) r.oamaddl = v;
      else r.oamaddh = v;
      // Writing either half reloads the complete address from both stored registers, so a write to
      // $2103 also brings back the low byte of $2102.
      ppu->oam_addr = r.oamaddl;
      ppu->oam_high = r.oamaddh & 1;
      ppu->oam_flip = 0;
      break;
    case 0x04:  // $2104 OAMDATA
      oam_data_write(ppu, v);
      break;
    case 0x05: r.bgmode = v; break;  // $2105 BGMODE
    case 0x06: r.mosaic = v; break;  // $2106 MOSAIC
    case 0x07:
    case 0x08:
    case 0x09:
    case 0x0A:  // $2107-$210A BGnSC
      r.bgsc[reg - 0x07] = v;
      break;
    case 0x0B: r.bg12nba = v; break;  // $210B BG12NBA
    case 0x0C: r.bg34nba = v; break;  // $210C BG34NBA
    case 0x0D:
    case 0x0E:
    case 0x0F:
    case 0x10:  // $210D-$2114 BGnHOFS / BGnVOFS
    case 0x11:
    case 0x12:
    case 0x13:
    case 0x14: {
      // Ports alternate horizontal and vertical: $2111 is offset 4, so n is 2 and the write is
      // horizontal.
      int n = (reg - 0x0D) >> 1;
      bool horizontal = ((reg - 0x0D) & 1) == 0;
      if (reg == 0x0D) {  // $210D doubles as M7HOFS
        // Uses m7_latch, which the matrix and centre ports share, while the ordinary scroll value
        // below uses its own latches. One write therefore feeds both sets.
        r.m7hofs = (uint16_t)(((v & 31) << 8) | ppu->m7_latch);
        ppu->m7_latch = v;
      } else if (reg == 0x0E) {  // $210E doubles as M7VOFS
        r.m7vofs = (uint16_t)(((v & 31) << 8) | ppu->m7_latch);
        ppu->m7_latch = v;
      }
      if (horizontal) {
        // The low three bits come from hscroll_latch, which vertical writes leave alone. Writing
        // 0x34 and then 0x01 gives 0x130 | 4 = 0x134, a scroll of 308.
        r.hofs[n] = (uint16_t)((((v << 8) | ppu->scroll_latch) & 0x3F8) | (ppu->hscroll_latch & 7));
        ppu->scroll_latch = v;
        ppu->hscroll_latch = v;
      } else {
        r.vofs[n] = (uint16_t)(((v << 8) | ppu->scroll_latch) & 0x3FF);
        ppu->scroll_latch = v;
      }
      break;
    }
    case 0x15:  // $2115 VMAIN
      // Values 0 to 3 give steps of 1, 32, 128 and 128 words.
      ppu->vram_step = (uint8_t)((v & 3) == 0 ? 1 : (v & 3) == 1 ? 32 : 128);
      ppu->vram_remap = (v >> 2) & 3;
      ppu->vram_inc_high = v >> 7;
      break;
    case 0x16:  // $2116 VMADDL
    case 0x17:  // $2117 VMADDH
      if (reg == 0x16) ppu->vram_addr = (uint16_t)((ppu->vram_addr & 0xFF00) | v);
      else ppu->vram_addr = (uint16_t)((ppu->vram_addr & 0x00FF) | (v << 8));
      // Fills the read latch at once, without stepping, so the first read of $2139/$213A returns
      // the word at the new address.
      ppu->vram_latch = ppu->mem.vram[vram_word_addr(ppu)];
      break;
    case 0x18:  // $2118 VMDATAL
    case 0x19:  // $2119 VMDATAH
      vram_data_write(ppu, reg == 0x19, v);
      break;
    case 0x1A: r.m7sel = v; break;  // $211A M7SEL
    case 0x1B:
    case 0x1C:
    case 0x1D:
    case 0x1E: {  // $211B-$211E M7A-M7D
      // The earlier byte is the low half and this one the high half: 0x80 followed by 0x01 gives
      // 0x0180. The cast makes 0x8000 and above negative.
      int16_t val = (int16_t)(uint16_t)((v << 8) | ppu->m7_latch);
      if (reg == 0x1B) r.m7a = val;
      else if (reg == 0x1C) r.m7b = val;
      else if (reg == 0x1D) r.m7c = val;
      else r.m7d = val;
      ppu->m7_latch = v;
      break;
    }
    case 0x1F:  // $211F M7X
    case 0x20:  // $2120 M7Y
      if (reg == 0x1F) r.m7x = (uint16_t)(((v & 31) << 8) | ppu->m7_latch);
      else r.m7y = (uint16_t)(((v & 31) << 8) | ppu->m7_latch);
      ppu->m7_latch = v;
      break;
    case 0x21:  // $2121 CGADD
      // Clearing the flip means the next $2122 or $213B access starts with a low byte, even if a
      // pair was left half done.
      ppu->cg_addr = v;
      ppu->cg_flip = 0;
      break;
    case 0x22:  // $2122 CGDATA
      cg_data_write(ppu, v);
      break;
    case 0x23: r.w12sel = v; break;   // $2123 W12SEL
    case 0x24: r.w34sel = v; break;   // $2124 W34SEL
    case 0x25: r.wobjsel = v; break;  // $2125 WOBJSEL
    case 0x26:
    case 0x27:
    case 0x28:
    case 0x29:  // $2126-$2129 WH0-WH3
      r.wh[reg - 0x26] = v;
      break;
    case 0x2A: r.wbglog = v; break;   // $212A WBGLOG
    case 0x2B: r.wobjlog = v; break;  // $212B WOBJLOG
    case 0x2C: r.tm = v; break;       // $212C TM
    case 0x2D: r.ts = v; break;       // $212D TS
    case 0x2E: r.tmw = v; break;      // $212E TMW
    case 0x2F: r.tsw = v; break;      // $212F TSW
    case 0x30: r.cgwsel = v; break;   // $2130 CGWSEL
    case 0x31: r.cgadsub = v; break;  // $2131 CGADSUB
    case 0x32: {                      // $2132 COLDATA
      // Bits 5, 6 and 7 choose red, green and blue, and the chosen channels receive the same 5-bit
      // level. 0x5F sets green to 31 and keeps the others; 0xE0 makes the colour black.
      uint16_t c = r.fixed_color, val = v & 31;
      if (v & 0x20) c = (uint16_t)((c & ~0x001F) | val);
      if (v & 0x40) c = (uint16_t)((c & ~0x03E0) | (val << 5));
      if (v & 0x80) c = (uint16_t)((c & ~0x7C00) | (val << 10));
      r.fixed_color = c;
      break;
    }
    case 0x33: r.setini = v; break;  // $2133 SETINI
    default: break;                  // $2134 and up: read-only or unmapped
  }
}

// Gives the same result as calling ppu_write for the bytes in order; the special cases just skip
// the per-byte dispatch. A change to how $2104, $2118, $2119 or $2122 behave belongs in the shared
// helpers, so both routes keep agreeing.
void ppu_write_block(Ppu *ppu, uint8_t b_addr, const uint8_t *pattern, uint32_t phase, const uint8_t *src, int32_t step,
                     uint32_t count) {
  // The pattern has four port offsets and phase says where in it the transfer resumes. The sums
  // wrap at 8 bits.
  const uint8_t r0 = (uint8_t)(b_addr + pattern[phase & 3]), r1 = (uint8_t)(b_addr + pattern[(phase + 1) & 3]);
  const bool one_port = r0 == r1 && r0 == (uint8_t)(b_addr + pattern[(phase + 2) & 3]) &&
                        r0 == (uint8_t)(b_addr + pattern[(phase + 3) & 3]);
  if (one_port && r0 == 0x22) {
    // step is signed and may be 0, in which case one source byte is repeated count times.
    for (uint32_t i = 0; i < count; i++, src += step) cg_data_write(ppu, *src);
  } else if (one_port && r0 == 0x04) {
    for (uint32_t i = 0; i < count; i++, src += step) oam_data_write(ppu, *src);
  } else if (one_port && (r0 == 0x18 || r0 == 0x19)) {
    for (uint32_t i = 0; i < count; i++, src += step) vram_data_write(ppu, r0 == 0x19, *src);
  } else if ((r0 == 0x18 && r1 == 0x19 && (phase & 1) == 0 && pattern[1] == pattern[0] + 1 &&
              pattern[3] == pattern[2] + 1 && pattern[2] == pattern[0])) {
    // Mode 1 (and 5) into $2118/$2119: low byte, high byte, word by word.
    uint32_t i = 0;
    // An odd phase does not come here, as its first byte belongs to $2119. Five bytes make two
    // words here and one low byte below.
    for (; i + 2 <= count; i += 2, src += 2 * step) {
      vram_data_write(ppu, false, src[0]);
      vram_data_write(ppu, true, src[step]);
    }
    if (i < count) vram_data_write(ppu, false, *src);
  } else {
    for (uint32_t i = 0; i < count; i++, src += step)
      ppu_write(ppu, (uint8_t)(b_addr + pattern[(phase + i) & 3]), *src);
  }
}

// With a null function, a read of $2137 latches position 0, 0.
void ppu_set_beam_source(PpuBeamFn fn, void *ctx) {
  g_beam_fn = fn;
  g_beam_ctx = ctx;
}

// Four master clocks make one dot, so h_master 1000 latches column 250. Clearing both flips makes
// the next counter reads begin with the low byte.
void ppu_latch_counters(Ppu *ppu, uint16_t h_master, uint16_t line) {
  ppu->hcount = (uint16_t)(h_master / 4);
  ppu->vcount = line;
  ppu->hcount_flip = 0;
  ppu->vcount_flip = 0;
  ppu->counters_latched = 1;
}

uint8_t ppu_read(Ppu *ppu, uint8_t reg) {
  switch (reg) {
    case 0x34:
    case 0x35:
    case 0x36: {  // $2134-$2136 MPYL/M/H
      // The signed 16-bit M7A is multiplied by the signed high byte of M7B. 256 times -1 is -256,
      // which reads as 00, FF, FF from the three ports.
      int32_t p = (int32_t)ppu->r.m7a * (int8_t)(uint8_t)((uint16_t)ppu->r.m7b >> 8);
      return (uint8_t)((uint32_t)p >> (8 * (reg - 0x34)));
    }
    case 0x37: {  // $2137 SLHV
      uint16_t h = 0, v = 0;
      if (g_beam_fn) g_beam_fn(g_beam_ctx, &h, &v);
      ppu_latch_counters(ppu, h, v);
      return 0;
    }
    case 0x38: {  // $2138 RDOAM
      uint8_t val;
      if (!ppu->oam_high) {
        val = ppu->mem.oam[ppu->oam_addr * 2 + ppu->oam_flip];
      } else {
        val = ppu->mem.oam[512 + (((ppu->oam_addr * 2) & 30) | ppu->oam_flip)];
      }
      // As with writes, the step follows the second byte, so the test comes before the toggle.
      // Reads and writes share this flip and address.
      if (ppu->oam_flip) oam_advance(ppu);
      ppu->oam_flip ^= 1;
      return val;
    }
    case 0x39:    // $2139 RDVRAML
    case 0x3A: {  // $213A RDVRAMH
      bool high = reg == 0x3A;
      uint8_t val = high ? (uint8_t)(ppu->vram_latch >> 8) : (uint8_t)ppu->vram_latch;
      if (high == (ppu->vram_inc_high != 0)) {
        // Refills from the current address before stepping, so the first word comes twice: after
        // setting 0x100, successive reads on the stepping port return words 0x100, 0x100 and
        // 0x101.
        ppu->vram_latch = ppu->mem.vram[vram_word_addr(ppu)];
        ppu->vram_addr = (uint16_t)(ppu->vram_addr + ppu->vram_step);
      }
      return val;
    }
    case 0x3B: {  // $213B RDCGRAM
      uint16_t w = ppu->mem.cgram[ppu->cg_addr];
      uint8_t val;
      if (!ppu->cg_flip) {
        val = (uint8_t)w;
      } else {
        val = (uint8_t)(w >> 8) & 0x7F;
        ppu->cg_addr++;
      }
      ppu->cg_flip ^= 1;
      return val;
    }
    case 0x3C: {  // $213C OPHCT
      // The first read gives the low eight bits and the second bit 8: column 300 reads as 0x2C,
      // then 1.
      uint8_t val = ppu->hcount_flip ? (uint8_t)((ppu->hcount >> 8) & 1) : (uint8_t)ppu->hcount;
      ppu->hcount_flip ^= 1;
      return val;
    }
    case 0x3D: {  // $213D OPVCT
      uint8_t val = ppu->vcount_flip ? (uint8_t)((ppu->vcount >> 8) & 1) : (uint8_t)ppu->vcount;
      ppu->vcount_flip ^= 1;
      return val;
    }
    case 0x3E:  // $213E STAT77
      return (uint8_t)((ppu->time_over ? 0x80 : 0) | (ppu->range_over ? 0x40 : 0) | 1);
    case 0x3F: {  // $213F STAT78
      // Built before the clearing below, so the read that releases the counter latch still reports
      // it as set.
      uint8_t val = (uint8_t)((ppu->frame_parity ? 0x80 : 0) | (ppu->counters_latched ? 0x40 : 0) | 3);
      ppu->counters_latched = 0;
      ppu->hcount_flip = 0;
      ppu->vcount_flip = 0;
      return val;
    }
    default: return 0;
  }
}

// ---- Raster trace ---------------------------------------------------------------

void ppu_trace_write(uint16_t addr, uint16_t line, uint8_t value) {
  switch (addr) {
    case 0x2100:
    case 0x210D:
    case 0x210E:
    case 0x212C:
    case 0x212E:
    case 0x2131:
    case 0x420C: break;
    default: return;
  }
  // Writes on visible lines become list entries while the trace is armed. Those on other lines
  // update the latest values whether it is armed or not. The line number fits in 8 bits because it
  // is at most 224.
  if (line >= 1 && line <= 224) {
    if (g_trace_armed && g_trace_count < 256) g_trace[g_trace_count++] = PpuTraceEntry{(uint8_t)line, addr, value};
    return;
  }
  PpuTraceLatest &t = g_trace_latest;
  switch (addr) {
    case 0x2100: t.inidisp = value; break;
    case 0x210D:
      // The trace keeps its own byte latch, shared by the two scroll ports, so following a write
      // pair does not disturb the PPU's latches.
      t.bg1hofs = (uint16_t)(((value << 8) | t.latch) & 0x3FF);
      t.latch = value;
      break;
    case 0x210E:
      t.bg1vofs = (uint16_t)(((value << 8) | t.latch) & 0x3FF);
      t.latch = value;
      break;
    case 0x212C: t.tm = value; break;
    case 0x212E: t.tmw = value; break;
    case 0x2131: t.cgadsub = value; break;
    default: break;
  }
}

// Disarming also resets the count, so the entries must be read before this is called.
void ppu_trace_set_armed(bool armed) {
  g_trace_armed = armed;
  g_trace_count = 0;
}
int ppu_trace_count(void) { return g_trace_count; }
// Points into the live array: the first ppu_trace_count() entries are current, and a newly armed
// trace overwrites them.
const PpuTraceEntry *ppu_trace_entries(void) { return g_trace; }
const PpuTraceLatest *ppu_trace_latest(void) { return &g_trace_latest; }

// ---- Widescreen and extra-layer setters --------------------------------------------

void ppu_clear_extra_layer_rects(Ppu *ppu) {
  // Buffers and pitches stay bound; just the areas are emptied.
  for (ExtraLayer &e : ppu->extra) {
    e.x0 = e.x1 = e.y0 = e.y1 = 0;
    e.exclusive = 0;
  }
}

// The buffer stays the caller's and needs at least 224 rows, because ppu_render_line clears the
// row of the line it draws. A pitch of 1024 to 2048 bytes is 256 to 512 pixels. A rejected pitch
// leaves the slot unchanged.
bool ppu_set_extra_layer(Ppu *ppu, int slot, uint32_t *buffer, uint32_t pitch) {
  if (slot < 0 || slot >= kPpuExtraSlots) return false;
  ExtraLayer &e = ppu->extra[slot];
  if (buffer) {
    if (pitch < 1024 || pitch > 2048 || (pitch & 3)) return false;
    e.buffer = buffer;
    e.pitch = pitch;
    return true;
  }
  // A null buffer unbinds the slot and clears its rectangle too.
  e = ExtraLayer{};
  return true;
}

bool ppu_set_extra_layer_rect(Ppu *ppu, int slot, int x, int y, int width, int height, int exclusive) {
  if (slot < 0 || slot >= kPpuExtraSlots || width <= 0 || height <= 0) return false;
  // Clips to columns -128 to 383 and rows 0 to 239, with exclusive ends. x = -200 with width 100
  // becomes -128 to -100; x = -300 with the same width leaves nothing, so the call fails and the
  // old rectangle stays.
  long x0 = x < -128 ? -128 : x;
  long x1 = (long)x + width > 384 ? 384 : (long)x + width;
  long y0 = y < 0 ? 0 : y;
  long y1 = (long)y + height > 240 ? 240 : (long)y + height;
  if (!(x0 < x1 && y0 < y1)) return false;
  ExtraLayer &e = ppu->extra[slot];
  e.x0 = (int16_t)x0;
  e.x1 = (int16_t)x1;
  e.y0 = (int16_t)y0;
  e.y1 = (int16_t)y1;
  e.exclusive = (uint8_t)(exclusive & 1);
  return true;
}

// ws_width fixes where picture column 0 lies in an output row, while ws_left and ws_right say how
// far drawing goes beyond the 256 columns. A width change also resets the layer masks and line
// settings, so those have to be set afterwards.
static void set_width(Ppu *ppu, int width, bool margins) {
  uint16_t w = (uint16_t)width;
  ppu->ws_width = (uint8_t)(w > 128 ? 128 : w);
  ppu->ws_left = ppu->ws_right = margins ? ppu->ws_width : 0;
  reset_widescreen_lines(ppu);
}

void ppu_set_widescreen(Ppu *ppu, int width) { set_width(ppu, width, true); }
void ppu_set_widescreen_width(Ppu *ppu, int width) { set_width(ppu, width, false); }

// The sides are limited to the current ws_width, so the width must be set first.
void ppu_set_widescreen_margins(Ppu *ppu, int left, int right, int spare) {
  int w = ppu->ws_width;
  ppu->ws_left = (uint8_t)(left < 0 ? 0 : left > w ? w : left);
  ppu->ws_right = (uint8_t)(right < 0 ? 0 : right > w ? w : right);
  ppu->ws_spare = (uint8_t)(spare < 0 ? 0 : spare > 16 ? 16 : spare);
}

void ppu_set_override_block1(Ppu *ppu, const uint8_t *bytes16) {
  if (bytes16) std::memcpy(ppu->override1, bytes16, 16);
  else std::memset(ppu->override1, 0, 16);
  ppu->override1_on = bytes16 ? 1 : 0;
}

// The block holds one bit per sprite: sprite 10 is byte 1, bit 2. With a right margin of 16, a
// sprite at x = 260 stays there if its bit is set and otherwise moves to -252.
void ppu_set_override_block2(Ppu *ppu, const uint8_t *bytes16) {
  if (bytes16) std::memcpy(ppu->override2, bytes16, 16);
  else std::memset(ppu->override2, 0, 16);
  ppu->override2_on = bytes16 ? 1 : 0;
}

// Zero does not shut the layers out: ppu_layer_spans takes it as no restriction.
void ppu_set_layer_nibble(Ppu *ppu, uint8_t value) { ppu->bg_ext_mask = value & 15; }
// Bits 0 to 3 hold background layers to the normal 256 columns, and bit 4 does so for sprites.
void ppu_set_layer_mask_a(Ppu *ppu, uint8_t value) { ppu->layer_mask_a = value; }
void ppu_set_layer_mask_b(Ppu *ppu, uint8_t value) { ppu->layer_mask_b = value; }

int ppu_set_designated_layer(Ppu *ppu, int layer, uint16_t lo, uint16_t hi) {
  // Stored as layer + 1 so that 0 can mean none: layer 2 becomes 3. ppu_layer_spans gives the
  // designated layer the full margins without checking the masks or keep lines.
  ppu->designated = (uint8_t)((layer >= 0 && layer <= 3) ? layer + 1 : 0);
  ppu->tile_lo = lo;
  ppu->tile_hi = hi;
  return ppu->designated;
}

void ppu_set_row_band(Ppu *ppu, uint8_t first, uint8_t last) {
  ppu->row_first = first;
  ppu->row_last = last;
}

void ppu_set_packed_bits(Ppu *ppu, uint8_t layers, uint8_t windows) {
  // Bits 0 to 3 are backgrounds, bit 4 sprites and bit 5 the colour window; the two window bits
  // choose window 1 and window 2. ppu_window_spans widens a window when both its bit and the
  // layer's are set.
  ppu->widen_layers = layers & 63;
  ppu->widen_windows = windows & 3;
}

// Lines from first up to but not including end keep the layer at 256 columns. Equal values switch
// this off.
void ppu_set_layer_keep_lines(Ppu *ppu, int layer, uint8_t first, uint8_t end) {
  if (layer < 0 || layer > 3) return;
  ppu->keep_first[layer] = first;
  ppu->keep_end[layer] = end;
}
