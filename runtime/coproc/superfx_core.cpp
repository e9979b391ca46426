// SuperFX core: the GSU instruction set with its ALT prefixes, the one-byte
// pipeline and the instruction cache, and the pixel unit (PLOT/RPIX through
// two eight-pixel caches into bit-plane tiles in cartridge RAM).
#include <cstdio>
#include <cstring>

#include "runtime/coproc/superfx.h"

namespace {

// Each superfx_step runs one opcode: the byte waiting in pipe is taken, the byte at R15 is fetched
// behind it, and execute does the work. That fetched byte runs next even when the opcode jumps,
// which gives jumps a one-byte delay slot. Results go through set_reg, so that the step learns of
// a write to R15, which stops its increment, or to R14, which starts a ROM buffer read. Prefix
// opcodes leave their state in SFR, src and dst for the next ordinary instruction, which clears
// it. Plotted pixels gather in pixel[0], move to pixel[1] and become bit planes when flushed.
inline bool flag(const SuperFx *fx, uint16_t bit) { return (fx->sfr & bit) != 0; }
inline void set_flag(SuperFx *fx, uint16_t bit, bool on) {
  fx->sfr = on ? (uint16_t)(fx->sfr | bit) : (uint16_t)(fx->sfr & ~bit);
}
inline void set_sz(SuperFx *fx, uint16_t v) {
  set_flag(fx, kSfrS, v & 0x8000);
  set_flag(fx, kSfrZ, v == 0);
}

// A write counts even if the value is unchanged: R15 set to itself still suppresses the increment,
// and R14 set again still restarts the ROM read.
void set_reg(SuperFx *fx, int n, uint16_t v) {
  fx->r[n & 15] = v;
  fx->r_written[n & 15] = 1;
  if ((n & 15) == 15) fx->jumped = 1;
}

// Opcode and operand fetch at PBR:R15 through the instruction cache.
uint8_t fetch(SuperFx *fx) {
  uint16_t pc = fx->r[15];
  uint32_t c = superfx_slow(fx);
  // The 16-bit subtraction wraps, so a pc below CBR gives a large number and falls outside the
  // 512-byte window.
  if ((uint16_t)(pc - fx->cbr) < 512) {
    uint32_t line = (pc & 0x1FF) >> 4;
    if (!fx->line_valid[line]) {
      uint16_t base = (uint16_t)(pc & 0xFFF0);
      for (int i = 0; i < 16; i++) {
        uint16_t a = (uint16_t)(base + i);
        // Bytes are stored by address modulo 512, not by distance from CBR. With CBR a multiple of
        // 16 the window still covers each of the 32 lines once. A miss pays for all 16 bytes at 5
        // + c, a later hit only 1 + c.
        fx->cache[a & 0x1FF] = superfx_bus_read(fx, (uint32_t)fx->pbr << 16 | a);
        superfx_spend(fx, 5 + c);
      }
      fx->line_valid[line] = 1;
    } else {
      superfx_spend(fx, 1 + c);
    }
    return fx->cache[pc & 0x1FF];
  }
  // Outside the window nothing is cached, and the fetch first waits for whichever memory the
  // program bank lies in.
  if (fx->pbr < 0x60) superfx_wait_rom(fx);
  else superfx_wait_ram(fx);
  superfx_spend(fx, 5 + c);
  return superfx_bus_read(fx, (uint32_t)fx->pbr << 16 | pc);
}

// The pipelined byte as an operand: R15 moves past it and the next byte is fetched.
uint8_t operand(SuperFx *fx) {
  uint8_t v = fx->pipe;
  fx->r[15]++;
  fx->pipe = fetch(fx);
  return v;
}

// Returning src and dst to 0 makes R0 the default source and destination of the next instruction.
void clear_prefix(SuperFx *fx) {
  fx->sfr &= (uint16_t) ~(kSfrAlt1 | kSfrAlt2 | kSfrB);
  fx->src = fx->dst = 0;
}

// POR bit 2 takes precedence over bit 3, and both keep the high nibble of COLR. With COLR $A0 and
// value $37, bit 2 gives $A3, bit 3 gives $A7 and neither gives $37.
void colour_rule(SuperFx *fx, uint8_t value) {
  if (fx->por & 0x04) fx->colr = (uint8_t)((value >> 4) | (fx->colr & 0xF0));
  else if (fx->por & 0x08) fx->colr = (uint8_t)((value & 0x0F) | (fx->colr & 0xF0));
  else fx->colr = value;
}

// The high byte comes from addr ^ 1, not addr + 1, so a word at an odd address is swapped within
// its pair: at $1235 the low byte is read from $1235 and the high byte from $1234.
uint16_t ram_word_read(SuperFx *fx, uint16_t addr) {
  superfx_wait_ram(fx);
  return (uint16_t)(superfx_ram_read_byte(fx, addr) | superfx_ram_read_byte(fx, addr ^ 1) << 8);
}

void ram_word_write(SuperFx *fx, uint16_t addr, uint16_t v) {
  superfx_ram_write_buffered(fx, addr, (uint8_t)v);
  superfx_ram_write_buffered(fx, addr ^ 1, (uint8_t)(v >> 8));
}

uint16_t add(SuperFx *fx, uint16_t a, uint16_t b, uint16_t carry) {
  uint32_t r = (uint32_t)a + b + carry;
  set_flag(fx, kSfrCy, r > 0xFFFF);
  // Overflow means that both operands share a sign which the result lacks: $7FFF + 1 = $8000 sets
  // OV and leaves CY clear.
  set_flag(fx, kSfrOv, (~(a ^ b) & (a ^ r)) & 0x8000);
  set_sz(fx, (uint16_t)r);
  return (uint16_t)r;
}

uint16_t sub(SuperFx *fx, uint16_t a, uint16_t b, uint16_t borrow) {
  int32_t r = (int32_t)a - b - borrow;
  // CY is the inverse of a borrow: 5 - 6 gives $FFFF with CY clear, 6 - 5 gives 1 with CY set.
  set_flag(fx, kSfrCy, r >= 0);
  set_flag(fx, kSfrOv, ((a ^ b) & (a ^ (uint16_t)r)) & 0x8000);
  set_sz(fx, (uint16_t)r);
  return (uint16_t)r;
}

bool branch_taken(const SuperFx *fx, uint8_t op) {
  bool s = flag(fx, kSfrS), ov = flag(fx, kSfrOv), z = flag(fx, kSfrZ), cy = flag(fx, kSfrCy);
  switch (op) {
    case 0x05: return true;
    case 0x06: return s == ov;
    case 0x07: return s != ov;
    case 0x08: return !z;
    case 0x09: return z;
    case 0x0A: return !s;
    case 0x0B: return s;
    case 0x0C: return !cy;
    case 0x0D: return cy;
    case 0x0E: return !ov;
    default: return ov;
  }
}

void stop(SuperFx *fx) {
  fx->sfr &= (uint16_t)~kSfrGo;
  // CFGR bit 7 masks the interrupt; the GO flag is cleared either way.
  if (!(fx->cfgr & 0x80)) {
    fx->sfr |= kSfrIrq;
    fx->irq_latch = 1;
  }
  // Opcode $01 is NOP, so the next start runs a harmless byte while the first real opcode is
  // fetched from R15.
  fx->pipe = 1;
  if (fx->snapshot_taken) {
    fx->snapshot_taken = 0;
    if (fx->replay_enabled) fx->replay_due = 1;
  }
}

void execute(SuperFx *fx, uint8_t op) {
  int alt = (flag(fx, kSfrAlt1) ? 1 : 0) | (flag(fx, kSfrAlt2) ? 2 : 0);
  int n = op & 15;
  // The source and carry are read before any operand fetch or register write, so later changes to
  // R15 or the flags don't alter the inputs.
  uint16_t rs = fx->r[fx->src], cy = flag(fx, kSfrCy) ? 1 : 0;
  int rd = fx->dst;
  uint32_t c = superfx_slow(fx);
  bool with = flag(fx, kSfrB);

  // The offset counts from the byte after it. For a branch at $8000 with offset $10, operand()
  // moves R15 to $8002 and the target is $8012; the byte at $8002 is already in the pipe and still
  // runs.
  if (op >= 0x05 && op <= 0x0F) {  // branches keep the prefix state
    int8_t e = (int8_t)operand(fx);
    if (branch_taken(fx, op)) {
      fx->r[15] = (uint16_t)(fx->r[15] + e);
      fx->jumped = 1;
    }
    return;
  }
  if (op >= 0x10 && op <= 0x1F) {
    // After WITH, this opcode copies the WITH register to Rn without touching the flags; alone it
    // only selects the destination and must return before the prefixes are cleared.
    if (with) {
      set_reg(fx, n, rs);  // MOVE
      clear_prefix(fx);
    } else {
      fx->dst = (uint8_t)n;
    }
    return;
  }
  if (op >= 0x20 && op <= 0x2F) {
    fx->src = fx->dst = (uint8_t)n;
    // The B flag is what turns a following $1n or $Bn into a move instead of a register selection.
    fx->sfr |= kSfrB;
    return;
  }
  if (op >= 0x3D && op <= 0x3F) {
    // The bits accumulate, so $3D followed by $3E acts like $3F.
    if (op != 0x3E) fx->sfr |= kSfrAlt1;
    if (op != 0x3D) fx->sfr |= kSfrAlt2;
    fx->sfr &= (uint16_t)~kSfrB;
    return;
  }
  if (op >= 0xB0 && op <= 0xBF) {
    if (with) {
      // The direction is opposite to MOVE: Rn is the source and the WITH register the destination.
      // OV takes bit 7 of the value, not an arithmetic overflow.
      uint16_t v = fx->r[n];  // MOVES
      set_reg(fx, rd, v);
      set_sz(fx, v);
      set_flag(fx, kSfrOv, v & 0x80);
      clear_prefix(fx);
    } else {
      fx->src = (uint8_t)n;
    }
    return;
  }

  switch (op) {
    case 0x00: stop(fx); break;
    case 0x01: break;
    case 0x02:
      // R15 already points past this opcode, so the window starts at the line holding the next
      // byte. Keeping the lines when CBR is unchanged lets a loop that repeats CACHE retain its
      // code.
      if ((fx->r[15] & 0xFFF0) != fx->cbr) {
        fx->cbr = fx->r[15] & 0xFFF0;
        superfx_invalidate_cache(fx);
      }
      break;
    case 0x03: {
      uint16_t v = rs >> 1;
      set_flag(fx, kSfrCy, rs & 1);
      set_reg(fx, rd, v);
      set_flag(fx, kSfrS, false);
      set_flag(fx, kSfrZ, v == 0);
      break;
    }
    case 0x04: {
      uint16_t v = (uint16_t)(rs << 1 | cy);
      set_flag(fx, kSfrCy, rs & 0x8000);
      // Bit 14 of the source becomes bit 15 of the result, so this is the sign of the rotated
      // value.
      set_flag(fx, kSfrS, rs & 0x4000);
      set_flag(fx, kSfrZ, v == 0);
      set_reg(fx, rd, v);
      break;
    }
    case 0x3C: {
      // The count is tested after the decrement: R12 = 1 falls through, while R12 = 0 wraps to
      // $FFFF and loops.
      uint16_t v = (uint16_t)(fx->r[12] - 1);
      set_reg(fx, 12, v);
      set_sz(fx, v);
      if (v) set_reg(fx, 15, fx->r[13]);
      break;
    }
    case 0x4C:
      if (alt & 1) {
        uint8_t colour = superfx_rpix(fx, (uint8_t)fx->r[1], (uint8_t)fx->r[2]);
        set_reg(fx, rd, colour);
        set_flag(fx, kSfrZ, colour == 0);
        set_flag(fx, kSfrS, false);
      } else {
        // Replay mode passes all 16 bits of R1 because its picture may be wider than 256 columns.
        // R1 advances even when the pixel is transparent or out of bounds.
        if (fx->replay_mode) superfx_wide_plot(fx, fx->r[1], (uint8_t)fx->r[2]);
        else superfx_plot(fx, (uint8_t)fx->r[1], (uint8_t)fx->r[2]);
        set_reg(fx, 1, (uint16_t)(fx->r[1] + 1));
      }
      break;
    case 0x4D: {
      uint16_t v = (uint16_t)(rs << 8 | rs >> 8);
      set_reg(fx, rd, v);
      set_sz(fx, v);
      break;
    }
    case 0x4E:
      if (alt & 1) fx->por = rs & 0x1F;
      else colour_rule(fx, (uint8_t)rs);
      break;
    case 0x4F: {
      uint16_t v = (uint16_t)~rs;
      set_reg(fx, rd, v);
      set_sz(fx, v);
      break;
    }
    case 0x70: {
      uint16_t v = (uint16_t)((fx->r[7] & 0xFF00) | fx->r[8] >> 8);
      set_reg(fx, rd, v);
      // Each flag tests top bits of both bytes, and Z is set when its bits are nonzero, the
      // reverse of its usual sense. R7 = $1200 and R8 = $3400 give $1234, with S and OV clear and
      // CY and Z set.
      set_flag(fx, kSfrS, v & 0x8080);
      set_flag(fx, kSfrOv, v & 0xC0C0);
      set_flag(fx, kSfrCy, v & 0xE0E0);
      set_flag(fx, kSfrZ, v & 0xF0F0);
      break;
    }
    // Stores back to the address recorded by the latest RAM load or store, so those instructions
    // must keep last_ram_address current.
    case 0x90: ram_word_write(fx, fx->last_ram_address, rs); break;
    case 0x91:
    case 0x92:
    case 0x93:
    // R15 is one past this opcode, so LINK #4 at $8000 puts $8005 in R11: past a three-byte IWT
    // R15 and its delay slot.
    case 0x94: set_reg(fx, 11, (uint16_t)(fx->r[15] + n)); break;
    case 0x95: {
      uint16_t v = (uint16_t)(int16_t)(int8_t)rs;
      set_reg(fx, rd, v);
      set_sz(fx, v);
      break;
    }
    case 0x96: {
      // An arithmetic shift leaves -1 at -1; the ALT1 form gives 0 there, as a division by two
      // does. CY still receives the bit shifted out.
      uint16_t v = (alt & 1) && rs == 0xFFFF ? 0 : (uint16_t)((int16_t)rs >> 1);
      set_flag(fx, kSfrCy, rs & 1);
      set_reg(fx, rd, v);
      set_sz(fx, v);
      break;
    }
    case 0x97: {
      uint16_t v = (uint16_t)(rs >> 1 | cy << 15);
      set_flag(fx, kSfrCy, rs & 1);
      set_flag(fx, kSfrS, cy);
      set_flag(fx, kSfrZ, v == 0);
      set_reg(fx, rd, v);
      break;
    }
    case 0x9E: {
      uint16_t v = rs & 0xFF;
      set_reg(fx, rd, v);
      set_flag(fx, kSfrS, v & 0x80);
      set_flag(fx, kSfrZ, v == 0);
      break;
    }
    case 0x9F: {
      // The signed 16-bit factors give a 32-bit product: $4000 * $4000 = $10000000 leaves $1000 in
      // the destination. Z describes only the high word, and CY holds bit 15, the top bit
      // discarded by FMULT.
      int32_t p = (int32_t)(int16_t)rs * (int16_t)fx->r[6];
      // LMULT writes R4 (low word) before the destination (high word), so
      // with R4 as destination the high word is what stays.
      if (alt & 1) set_reg(fx, 4, (uint16_t)p);
      set_reg(fx, rd, (uint16_t)((uint32_t)p >> 16));
      set_flag(fx, kSfrCy, p & 0x8000);
      set_flag(fx, kSfrS, p < 0);
      set_flag(fx, kSfrZ, p >= 0 && p <= 0xFFFF);
      superfx_spend(fx, ((fx->cfgr & 0x20) ? 3u : 7u) << c);
      break;
    }
    case 0xC0: {
      uint16_t v = rs >> 8;
      set_reg(fx, rd, v);
      set_flag(fx, kSfrS, v & 0x80);
      set_flag(fx, kSfrZ, v == 0);
      break;
    }
    case 0xDF:
      // Waiting before the bank changes lets a buffered access in progress finish with the old
      // bank.
      if (alt == 2) {
        superfx_wait_ram(fx);
        fx->rambr = rs & 1;
      } else if (alt == 3) {
        superfx_wait_rom(fx);
        fx->rombr = rs & 0x7F;
      } else {
        superfx_wait_rom(fx);
        colour_rule(fx, fx->rom_buffer);
      }
      break;
    case 0xEF: {
      superfx_wait_rom(fx);
      uint8_t b = fx->rom_buffer;
      uint16_t v;
      // ALT1 replaces the high byte of the source, ALT2 the low byte, and both together
      // sign-extend the ROM byte. No form changes the flags.
      switch (alt) {
        case 0: v = b; break;
        case 1: v = (uint16_t)((rs & 0xFF) | b << 8); break;
        case 2: v = (uint16_t)((rs & 0xFF00) | b); break;
        default: v = (uint16_t)(int16_t)(int8_t)b; break;
      }
      set_reg(fx, rd, v);
      break;
    }
    default: {
      uint8_t hi = op & 0xF0;
      if ((hi == 0x30 && n <= 0x0B)) {  // STW / STB (Rn)
        fx->last_ram_address = fx->r[n];
        if (alt & 1) superfx_ram_write_buffered(fx, fx->r[n], (uint8_t)rs);
        else ram_word_write(fx, fx->r[n], rs);
      } else if (hi == 0x40 && n <= 0x0B) {  // LDW / LDB (Rn)
        fx->last_ram_address = fx->r[n];
        superfx_wait_ram(fx);
        uint16_t v = (alt & 1) ? superfx_ram_read_byte(fx, fx->r[n]) : ram_word_read(fx, fx->r[n]);
        set_reg(fx, rd, v);
      } else if (hi == 0x50) {
        uint16_t operand_v = (alt & 2) ? (uint16_t)n : fx->r[n];
        set_reg(fx, rd, add(fx, rs, operand_v, (alt & 1) ? cy : 0));
      } else if (hi == 0x60) {
        // The ALT table differs from ADD: ALT1 subtracts with borrow, ALT2 takes the immediate,
        // and both together compare registers and discard the result.
        if (alt == 3) sub(fx, rs, fx->r[n], 0);  // CMP
        else if (alt == 2) set_reg(fx, rd, sub(fx, rs, (uint16_t)n, 0));
        else set_reg(fx, rd, sub(fx, rs, fx->r[n], alt == 1 ? (uint16_t)(cy ? 0 : 1) : 0));
      } else if (hi == 0x70) {
        uint16_t operand_v = (alt & 2) ? (uint16_t)n : fx->r[n];
        uint16_t v = (alt & 1) ? (uint16_t)(rs & ~operand_v) : (uint16_t)(rs & operand_v);
        set_reg(fx, rd, v);
        set_sz(fx, v);
      } else if (hi == 0x80) {
        uint16_t operand_v = (alt & 2) ? (uint16_t)n : fx->r[n];
        // Only the low bytes take part. $FF times $02 is $FFFE signed and $01FE unsigned.
        uint16_t v =
            (alt & 1) ? (uint16_t)((uint8_t)rs * (uint8_t)operand_v) : (uint16_t)((int8_t)rs * (int8_t)operand_v);
        set_reg(fx, rd, v);
        set_sz(fx, v);
        if (!(fx->cfgr & 0x20)) superfx_spend(fx, 1 + c);
      } else if (hi == 0x90 && n >= 8 && n <= 0x0D) {  // JMP / LJMP
        if (alt & 1) {
          // Cached lines carry no bank number, so they must be dropped here even if CBR keeps its
          // value; otherwise code from the old bank would run.
          fx->pbr = fx->r[n] & 0x7F;
          set_reg(fx, 15, rs);
          fx->cbr = rs & 0xFFF0;
          superfx_invalidate_cache(fx);
        } else {
          set_reg(fx, 15, fx->r[n]);
        }
      } else if (hi == 0xA0) {
        uint8_t imm = operand(fx);
        if (alt == 0) {
          set_reg(fx, n, (uint16_t)(int16_t)(int8_t)imm);
        } else {
          // The operand byte is a word index, reaching even addresses $0000-$01FE: $85 selects
          // $010A.
          uint16_t addr = (uint16_t)(imm * 2);
          fx->last_ram_address = addr;
          if (alt == 2) ram_word_write(fx, addr, fx->r[n]);
          else set_reg(fx, n, ram_word_read(fx, addr));
        }
      } else if (hi == 0xC0) {
        uint16_t operand_v = (alt & 2) ? (uint16_t)n : fx->r[n];
        uint16_t v = (alt & 1) ? (uint16_t)(rs ^ operand_v) : (uint16_t)(rs | operand_v);
        set_reg(fx, rd, v);
        set_sz(fx, v);
      } else if (hi == 0xD0) {  // INC Rn ($D0-$DE)
        uint16_t v = (uint16_t)(fx->r[n] + 1);
        set_reg(fx, n, v);
        set_sz(fx, v);
      } else if (hi == 0xE0) {  // DEC Rn ($E0-$EE)
        uint16_t v = (uint16_t)(fx->r[n] - 1);
        set_reg(fx, n, v);
        set_sz(fx, v);
      } else if (hi == 0xF0) {
        // The low byte comes first. Both fetches must precede set_reg, since they advance R15 and
        // would disturb a jump made by loading R15.
        uint8_t lo = operand(fx);
        uint8_t hi8 = operand(fx);
        uint16_t imm = (uint16_t)(lo | hi8 << 8);
        if (alt == 0) {
          set_reg(fx, n, imm);
        } else {
          fx->last_ram_address = imm;
          if (alt == 2) ram_word_write(fx, imm, fx->r[n]);
          else set_reg(fx, n, ram_word_read(fx, imm));
        }
      }
      break;
    }
  }
  clear_prefix(fx);
}

// Bits per pixel by SCMR bits 0-1.
inline int bits_per_pixel(const SuperFx *fx) {
  static const int kBpp[4] = {2, 4, 4, 8};
  return kBpp[fx->scmr & 3];
}

bool transparent(const SuperFx *fx, uint8_t c) {
  // POR bit 0 makes every colour opaque. In 8-bit colour all eight bits must be zero for
  // transparency, unless POR bit 3 limits the test to the low nibble.
  if (fx->por & 0x01) return false;
  if ((fx->scmr & 3) != 3) return (c & 0x0F) == 0;
  return (fx->por & 0x08) ? (c & 0x0F) == 0 : c == 0;
}

// Secondary flushed, primary copied into it; the primary is left empty.
void rotate_caches(SuperFx *fx) {
  // The older pixels must reach RAM before their slot is overwritten. The copy doesn't clear the
  // primary's pending mask, so callers do; otherwise the same pixels would be written again.
  superfx_flush_pixel_cache(fx, 1);
  fx->pixel[1] = fx->pixel[0];
}

}  // namespace

void superfx_invalidate_cache(SuperFx *fx) { memset(fx->line_valid, 0, sizeof fx->line_valid); }

void superfx_step(SuperFx *fx) {
  if (!(fx->sfr & kSfrGo)) {
    // A halted chip still consumes cycles, so a caller counting time moves forward.
    superfx_spend(fx, 6);
    return;
  }
  uint8_t op = fx->pipe;
  fx->jumped = 0;
  fx->r_written[14] = 0;
  fx->pipe = fetch(fx);
  execute(fx, op);
  // Checked after execute, so the ROM read starts from the final R14 and its delay is counted from
  // this instruction.
  if (fx->r_written[14]) {
    fx->r_written[14] = 0;
    fx->sfr |= kSfrR;
    fx->rom_delay = 5 + superfx_slow(fx);
  }
  if (!fx->jumped) fx->r[15]++;
}

// ---- Pixel unit ---------------------------------------------------------------------

uint32_t superfx_tile_address(SuperFx *fx, uint8_t x, uint8_t y) {
  int mode = ((fx->scmr >> 2) & 1) | ((fx->scmr >> 5) & 1) << 1;
  if (fx->por & 0x10) mode = 3;
  uint32_t tile;
  // Modes 0 to 2 number tiles down columns of 16, 20 or 24. The last mode uses four blocks of 16
  // by 16 tiles, adding 256 for the right half and 512 for the lower. In mode 0 at 4 bits per
  // pixel with SCBR 0, x = 10, y = 20 gives tile 18 and address $700248.
  switch (mode) {
    case 0: tile = (x >> 3) * 16u + (y >> 3); break;
    case 1: tile = (x >> 3) * 20u + (y >> 3); break;
    case 2: tile = (x >> 3) * 24u + (y >> 3); break;
    default: tile = ((x >> 3) & 15u) + (x & 0x80u) * 2 + (y & 0x80u) * 4 + (y & 0x78u) * 2; break;
  }
  return 0x700000u + fx->scbr * 1024u + tile * (uint32_t)bits_per_pixel(fx) * 8u + (y & 7u) * 2u;
}

void superfx_flush_pixel_cache(SuperFx *fx, int which) {
  SfxPixelCache &pc = fx->pixel[which & 1];
  if (!pc.pending) return;
  uint8_t x = (uint8_t)((pc.tag & 0x1F) * 8);
  uint8_t y = (uint8_t)(pc.tag >> 5);
  // Address and depth follow SCMR, SCBR and POR as they stand at the flush, not at the plot.
  uint32_t row = superfx_tile_address(fx, x, y);
  uint32_t cost = 5 + superfx_slow(fx);
  for (int i = 0; i < bits_per_pixel(fx); i++) {
    // Planes lie in pairs 16 bytes apart: plane 3 is at row + 17.
    uint32_t addr = row + (uint32_t)(i >> 1) * 16 + (i & 1);
    uint8_t plane = 0;
    for (int p = 0; p < 8; p++)
      if ((pc.colour[7 - p] >> i) & 1) plane |= (uint8_t)(0x80 >> p);
    // A partly filled row must merge with the byte in RAM, which costs an extra read per plane; a
    // full row skips it.
    if (pc.pending != 0xFF) {
      uint8_t old = superfx_bus_read(fx, addr);
      superfx_spend(fx, cost);
      plane = (uint8_t)((plane & pc.pending) | (old & ~pc.pending));
    }
    if ((addr >> 16) == 0x70 || (addr >> 16) == 0x71) superfx_bus_write(fx, addr, plane);
    superfx_spend(fx, cost);
  }
  pc.pending = 0;
}

void superfx_plot(SuperFx *fx, uint8_t x, uint8_t y) {
  uint8_t c = fx->colr;
  if (transparent(fx, c)) return;
  // Dithering picks the low nibble where x ^ y is even and the high one where it is odd: COLR $53
  // plots 3 at (0,0) and 5 at (1,0). Transparency was decided before this choice.
  if ((fx->por & 0x02) && (fx->scmr & 3) != 3) c = (uint8_t)((c >> (((x ^ y) & 1) * 4)) & 0x0F);
  // The tag names one eight-pixel row, with the tile column in the low five bits and y above: x =
  // 10, y = 20 gives 641.
  uint16_t tag = (uint16_t)((((uint32_t)y << 5) & 0x1FFF) | (x >> 3));
  SfxPixelCache &primary = fx->pixel[0];
  if (tag != primary.tag) {
    rotate_caches(fx);
    primary.tag = tag;
    primary.pending = 0;
  }
  primary.colour[7 - (x & 7)] = c;
  primary.pending |= (uint8_t)(0x80 >> (x & 7));
  if (primary.pending == 0xFF) {
    rotate_caches(fx);
    primary.pending = 0;
  }
}

// Sees only what is already in RAM and spends no cycles; pixels still in the caches must be
// flushed first.
uint8_t superfx_screen_pixel(SuperFx *fx, uint8_t x, uint8_t y) {
  uint32_t row = superfx_tile_address(fx, x, y);
  uint8_t colour = 0;
  for (int i = 0; i < bits_per_pixel(fx); i++) {
    uint8_t plane = superfx_bus_read(fx, row + (uint32_t)(i >> 1) * 16 + (i & 1));
    colour |= (uint8_t)(((plane >> (7 - (x & 7))) & 1) << i);
  }
  return colour;
}

uint8_t superfx_rpix(SuperFx *fx, uint8_t x, uint8_t y) {
  if (fx->replay_mode) {
    if (fx->wide_colour && x < fx->stride && y < fx->rows) return fx->wide_colour[x + (uint32_t)y * fx->stride];
    return 0;
  }
  // The secondary holds older pixels and may cover the same row as the primary, so it goes first
  // and the newer pixels win.
  superfx_flush_pixel_cache(fx, 1);
  superfx_flush_pixel_cache(fx, 0);
  superfx_spend(fx, (uint32_t)bits_per_pixel(fx) * (5 + superfx_slow(fx)));
  return superfx_screen_pixel(fx, x, y);
}

void superfx_wide_plot(SuperFx *fx, uint16_t x, uint8_t y) {
  uint8_t c = fx->colr;
  if (transparent(fx, c)) return;
  if (!fx->wide_colour || !fx->wide_coverage || x >= fx->stride || y >= fx->rows) return;
  // Subtracting the added left columns keeps the dither pattern in phase with the ordinary
  // picture, even when their number is odd.
  if ((fx->por & 0x02) && (fx->scmr & 3) != 3)
    c = (uint8_t)((c >> (((y ^ (uint16_t)(x - fx->extra_columns)) & 1) * 4)) & 0x0F);
  uint32_t at = (uint32_t)y * fx->stride + x;
  if (at >= kSfxWideBufferSize) return;
  fx->wide_colour[at] = c;
  // An opaque plot of colour 0 clears coverage, including any left by an earlier pixel there.
  fx->wide_coverage[at] = c != 0;
}
