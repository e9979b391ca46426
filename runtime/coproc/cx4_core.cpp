// CX4 processor: 16-bit instruction words from the program cache, 24-bit
// arithmetic with N/Z/C/V, the special registers, the eight-entry call stack
// and the data ROM of 1,024 constants built from closed forms.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "runtime/coproc/cx4.h"
#include "platform/file_read.h"

namespace {

constexpr uint32_t kMask24 = 0xFFFFFF;

// Special registers 0x51-0x5F index this table with index - 0x51, so the order is fixed: register
// 0x56 reads entry 5, 0x800000.
const uint32_t kConstants[15] = {0xFFFFFF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00, 0x800000, 0x7FFFFF, 0x008000,
                                 0x007FFF, 0xFF7FFF, 0xFFFF7F, 0x010000, 0xFEFFFF, 0x000100, 0x00FEFF};

// The left shift puts bit 23 in the sign position and the arithmetic shift back copies it down, so
// 0xFFFFFF becomes -1. Bits above 23 fall out, so callers need not mask first.
inline int64_t sext24(uint32_t v) { return (int64_t)((int32_t)(v << 8) >> 8); }

// C and V are left alone, so the logic, shift and rotate instructions that end here keep the carry
// and overflow of an earlier add or subtract.
inline void set_nz(Cx4 *c, uint32_t r) {
  c->n = (r >> 23) & 1;
  c->z = (r & kMask24) == 0;
}

// RAM offsets $C00-$FFF reach $800-$BFF.
inline uint32_t ram_offset(uint32_t a) {
  a &= 0xFFF;
  // The largest result is 0xFFF - 0x400 = 0xBFF, the last index of the 3,072-byte RAM, so callers
  // can pass an unreduced address.
  return a >= 0xC00 ? a - 0x400 : a;
}

void push(Cx4 *c, uint32_t entry) {
  // The ranges overlap, hence memmove. The stack has no depth check: a ninth nested call drops the
  // oldest return address.
  memmove(&c->stack[1], &c->stack[0], 7 * sizeof c->stack[0]);
  c->stack[0] = entry;
}

uint32_t pop(Cx4 *c) {
  uint32_t e = c->stack[0];
  memmove(&c->stack[0], &c->stack[1], 7 * sizeof c->stack[0]);
  // The vacated slot becomes 0, so a return without a matching call goes to page 0, address 0.
  c->stack[7] = 0;
  return e;
}

// PC advance with the page-end rule: off the end of cache page 1 the program
// halts; off page 0 the program continues in page P, loaded into cache page 1.
void advance_pc(Cx4 *c) {
  // The counter is 8 bits wide, so 0xFF wraps to 0 and a result of 0 marks the end of the 256-word
  // page.
  c->pc++;
  if (c->pc != 0) return;
  if (c->cache_select & 1) {
    cx4_halt(c);
    return;
  }
  c->cache_select = 1;
  // A locked page 1 cannot be replaced, so the program halts, with the selection already moved to
  // page 1 and the counter at 0.
  if (c->lock[1]) {
    cx4_halt(c);
    return;
  }
  c->page = c->p & 0x7FFF;
  cx4_fill_cache(c, 1, c->page);
}

void jump(Cx4 *c, uint16_t word) {
  // Bit 9 marks a far jump, which takes its page from P. The words are not loaded here: the next
  // cx4_step asks cx4_cache_page for them before it fetches.
  if (word & 0x0200) c->page = c->p & 0x7FFF;
  c->pc = (uint8_t)word;
  cx4_spend(c, 2);
}

// The numbering follows the opcodes: conditional jumps 3-6 pass op - 3 and conditional calls 11-14
// pass op - 11. The skip instruction has its own order and maps through kSkipFlag.
bool flag_for(const Cx4 *c, int which) {  // 0 Z, 1 C, 2 N, 3 V
  switch (which) {
    case 0: return c->z;
    case 1: return c->c;
    case 2: return c->n;
    default: return c->v;
  }
}

}  // namespace

uint32_t cx4_add(Cx4 *c, uint32_t a, uint32_t b) {
  a &= kMask24;
  b &= kMask24;
  uint32_t r = a + b;
  c->n = (r >> 23) & 1;
  c->z = (r & kMask24) == 0;
  // Two 24-bit operands cannot overflow 32 bits, so the carry is still visible in the sum:
  // 0xFFFFFF + 1 gives 0x1000000, which sets C and Z and returns 0.
  c->c = r > kMask24;
  // V is set when both operands have the same sign and the result has the other: 0x7FFFFF + 1 =
  // 0x800000 sets N and V but not C.
  c->v = (((a ^ r) & ~(a ^ b)) >> 23) & 1;
  return r & kMask24;
}

uint32_t cx4_sub(Cx4 *c, uint32_t a, uint32_t b) {
  a &= kMask24;
  b &= kMask24;
  int64_t r = (int64_t)a - (int64_t)b;
  uint32_t ru = (uint32_t)r;
  c->n = (ru >> 23) & 1;
  c->z = (ru & kMask24) == 0;
  // C means "no borrow": 5 - 5 sets it, while 4 - 5 clears it and returns 0xFFFFFF. The 64-bit
  // difference keeps the sign that this test needs.
  c->c = r >= 0;
  c->v = (((a ^ ru) & ~(a ^ b)) >> 23) & 1;
  return ru & kMask24;
}

uint32_t cx4_sar(Cx4 *c, uint32_t value, uint32_t count) {
  value &= kMask24;
  uint32_t r = value;
  // A count of 24 leaves only copies of the sign bit. Counts 25-31 match neither branch and return
  // the value unchanged, though N and Z are still set from it.
  if (count == 24) r = (value & 0x800000) ? kMask24 : 0;
  else if (count < 24) r = (uint32_t)(sext24(value) >> count) & kMask24;
  set_nz(c, r);
  return r;
}

uint32_t cx4_ror(Cx4 *c, uint32_t value, uint32_t count) {
  value &= kMask24;
  uint32_t r = value;
  // The bits shifted out on the right come back at the top of the 24-bit word: 0x000001 rotated by
  // 1 gives 0x800000. Counts 0 and 24-31 leave the value as it is.
  if (count > 0 && count < 24) r = ((value >> count) | (value << (24 - count))) & kMask24;
  set_nz(c, r);
  return r;
}

uint32_t cx4_read_special(Cx4 *c, uint8_t index) {
  index &= 0x7F;
  // Four bits select the register, so 0x60-0x6F and 0x70-0x7F reach the same sixteen.
  if (index >= 0x60) return c->r[index & 15] & kMask24;
  if (index >= 0x51 && index <= 0x5F) return kConstants[index - 0x51];
  switch (index) {
    case 0x01: return (uint32_t)(c->mul >> 24) & kMask24;
    case 0x02: return (uint32_t)c->mul & kMask24;
    case 0x03: return c->bus_data;
    case 0x08: return c->rom_data;
    case 0x0C: return c->ram_data;
    case 0x13: return c->bus_address;
    case 0x1C: return c->ram_pointer;
    // cx4_step advances the counter before it executes, so a program reads the address of the
    // following instruction here.
    case 0x20: return c->pc;
    case 0x28: return c->p;
    // Reading 0x2E or 0x2F has a side effect: it starts a bus read and yields 0. An instruction
    // must therefore evaluate its register operand exactly once.
    case 0x2E: cx4_start_bus(c, false, false); return 0;
    case 0x2F: cx4_start_bus(c, false, true); return 0;
    default: return 0;
  }
}

void cx4_write_special(Cx4 *c, uint8_t index, uint32_t value) {
  index &= 0x7F;
  value &= kMask24;
  if (index >= 0x60) {
    c->r[index & 15] = value;
    return;
  }
  switch (index) {
    // The 48-bit product is exposed as two 24-bit halves, and writing one half keeps the other.
    case 0x01: c->mul = (c->mul & 0xFFFFFFull) | (uint64_t)value << 24; break;
    case 0x02: c->mul = (c->mul & 0xFFFFFF000000ull) | value; break;
    case 0x03: c->bus_data = value; break;
    case 0x08: c->rom_data = value; break;
    case 0x0C: c->ram_data = value; break;
    case 0x13: c->bus_address = value; break;
    case 0x1C: c->ram_pointer = value; break;
    // Only the address within the page changes. Unlike jump(), this leaves the page alone and
    // charges no extra cycles.
    case 0x20: c->pc = (uint8_t)value; break;
    case 0x28: c->p = (uint16_t)(value & 0x7FFF); break;
    case 0x2E: cx4_start_bus(c, true, false); break;
    case 0x2F: cx4_start_bus(c, true, true); break;
    default: break;
  }
}

void cx4_rdrom(Cx4 *c, uint32_t index) {
  // Without the table the result is 0 rather than stale data, and warned_rdrom limits the message
  // to one per record.
  if (!c->data_rom_ready) {
    if (!c->warned_rdrom) {
      c->warned_rdrom = 1;
      fprintf(stderr,
              "[cx4] RDROM executed before the HG51B S169 data ROM was initialized \xe2\x80\x94\n"
              "[cx4] every result derived from it will be wrong (reading zeros).\n"
              "[cx4] Call cx4_load_firmware() during cartridge initialization.\n");
    }
    c->rom_data = 0;
    return;
  }
  c->rom_data = c->data_rom[index & 0x3FF] & kMask24;
}

void cx4_step(Cx4 *c) {
  if (!cx4_cache_page(c)) {
    cx4_halt(c);
    return;
  }
  // The word must be fetched before advance_pc, which may switch cache pages or halt at the page
  // end. The fetched instruction still executes in that case.
  uint16_t w = c->cache[c->cache_select & 1][c->pc];
  advance_pc(c);
  cx4_spend(c, 1);

  uint32_t op = w >> 10;
  // Bits 8-9 choose how far A is shifted left before it is used as an operand: 0, 1, 8 or 16 bits.
  // Other instructions read the same two bits as a destination or byte selector.
  static const uint32_t kShift[4] = {0, 1, 8, 16};
  uint32_t s = kShift[(w >> 8) & 3];
  uint32_t imm = w & 0xFF;
  uint8_t reg = (uint8_t)(w & 0x7F);
  int rn = w & 15;
  uint32_t as = (c->a << s) & kMask24;
  int sel = (w >> 8) & 3;
  switch (op) {
    case 2: jump(c, w); break;
    case 3:
    case 4:
    case 5:
    case 6:
      if (flag_for(c, (int)op - 3)) jump(c, w);
      break;
    case 7:
      // Waits for a running bus operation by spending exactly the cycles left in its countdown.
      if (c->bus_active) cx4_spend(c, c->countdown);
      break;
    case 9: {
      static const int kSkipFlag[4] = {3, 1, 0, 2};  // V, C, Z, N
      // Bit 0 of the word is the flag value that causes the skip: selector 2 with bit 0 set skips
      // when Z is 1. Skipping goes through advance_pc, so the page-end rule applies to the skipped
      // word too.
      if (flag_for(c, kSkipFlag[(w >> 8) & 3]) == (bool)(w & 1)) {
        advance_pc(c);
        cx4_spend(c, 1);
      }
      break;
    }
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
      if (op == 10 || flag_for(c, (int)op - 11)) {
        // The counter already points past the call, so this is the return address: page 0x12 and
        // address 0x34 are pushed as 0x1234. The push must precede jump(), which overwrites both
        // parts.
        push(c, ((uint32_t)c->page << 8) | c->pc);
        jump(c, w);
      }
      break;
    case 15: {
      uint32_t e = pop(c);
      c->page = (uint16_t)((e >> 8) & 0x7FFF);
      c->pc = (uint8_t)e;
      cx4_spend(c, 2);
      break;
    }
    case 16: c->bus_address = (c->bus_address + 1) & kMask24; break;
    // Opcodes 18-21 are compares: they run the subtraction for its flags and discard the result.
    // The first two subtract the shifted A from the operand, the other two do the reverse.
    case 18: cx4_sub(c, cx4_read_special(c, reg), as); break;
    case 19: cx4_sub(c, imm, as); break;
    case 20: cx4_sub(c, as, cx4_read_special(c, reg)); break;
    case 21: cx4_sub(c, as, imm); break;
    case 22:
      // Sign-extends the low byte or the low 16 bits of A to 24 bits: 0x000080 becomes 0xFFFF80.
      // Selectors 0 and 3 change neither A nor the flags.
      if (sel == 1) c->a = (uint32_t)(int32_t)(int8_t)c->a & kMask24, set_nz(c, c->a);
      else if (sel == 2) c->a = (uint32_t)(int32_t)(int16_t)c->a & kMask24, set_nz(c, c->a);
      break;
    case 24:
      switch (sel) {
        case 0: c->a = cx4_read_special(c, reg); break;
        case 1: c->bus_data = cx4_read_special(c, reg); break;
        case 2: c->bus_address = cx4_read_special(c, reg); break;
        default: c->p = (uint16_t)(c->r[rn] & 0x7FFF); break;
      }
      break;
    case 25:
      switch (sel) {
        case 0: c->a = imm; break;
        case 1: c->bus_data = imm; break;
        case 2: c->bus_address = imm; break;
        default: c->p = (uint16_t)imm; break;
      }
      break;
    case 26:
      if (sel < 3) {
        // Replaces one byte of the RAM data register and keeps the other two; selector 1, for
        // instance, fills bits 8-15. Selector 3 does nothing.
        c->ram_data = (c->ram_data & ~(0xFFu << (8 * sel))) | (uint32_t)c->ram[ram_offset(c->a)] << (8 * sel);
      }
      break;
    case 27:
      if (sel < 3) {
        uint32_t off = ram_offset(imm + c->ram_pointer);
        c->ram_data = (c->ram_data & ~(0xFFu << (8 * sel))) | (uint32_t)c->ram[off] << (8 * sel);
      }
      break;
    case 28: cx4_rdrom(c, c->a); break;
    // The whole instruction word is passed because cx4_rdrom keeps the low ten bits, which are the
    // immediate index here.
    case 29: cx4_rdrom(c, w); break;
    case 31:
      // Sets one half of P and keeps the other, so 0x12 with selector 1 and 0x34 with selector 0
      // build 0x1234. Opcode 25 with selector 3 differs: it clears the upper half.
      if (sel == 0) c->p = (uint16_t)((c->p & 0x7F00) | imm);
      else if (sel == 1) c->p = (uint16_t)((c->p & 0x00FF) | (imm & 0x7F) << 8);
      break;
    case 32: c->a = cx4_add(c, as, cx4_read_special(c, reg)); break;
    case 33: c->a = cx4_add(c, as, imm); break;
    case 34: c->a = cx4_sub(c, cx4_read_special(c, reg), as); break;
    case 35: c->a = cx4_sub(c, imm, as); break;
    case 36: c->a = cx4_sub(c, as, cx4_read_special(c, reg)); break;
    case 37: c->a = cx4_sub(c, as, imm); break;
    // Signed 24 x 24 multiply kept to 48 bits: A = 0xFFFFFF (-1) times 2 gives 0xFFFFFFFFFFFE. The
    // immediate form below takes its byte as unsigned, 0-255. Neither touches A or the flags.
    case 38: c->mul = (uint64_t)(sext24(c->a) * sext24(cx4_read_special(c, reg))) & 0xFFFFFFFFFFFFull; break;
    case 39: c->mul = (uint64_t)(sext24(c->a) * (int64_t)imm) & 0xFFFFFFFFFFFFull; break;
    case 40: c->a = ~(cx4_read_special(c, reg) ^ as) & kMask24, set_nz(c, c->a); break;
    case 41: c->a = ~(imm ^ as) & kMask24, set_nz(c, c->a); break;
    case 42: c->a = (as ^ cx4_read_special(c, reg)) & kMask24, set_nz(c, c->a); break;
    case 43: c->a = (as ^ imm) & kMask24, set_nz(c, c->a); break;
    case 44: c->a = (as & cx4_read_special(c, reg)) & kMask24, set_nz(c, c->a); break;
    case 45: c->a = (as & imm) & kMask24, set_nz(c, c->a); break;
    case 46: c->a = (as | cx4_read_special(c, reg)) & kMask24, set_nz(c, c->a); break;
    case 47: c->a = (as | imm) & kMask24, set_nz(c, c->a); break;
    case 48:
    case 49: {
      uint32_t k = (op == 48 ? cx4_read_special(c, reg) : w) & 0x1F;
      // Counts 25-31 act as 0, while a count of 24 shifts out the whole value and leaves 0. The
      // left shift below follows the same rule.
      if (k >= 25) k = 0;
      c->a = (c->a & kMask24) >> k;
      set_nz(c, c->a);
      break;
    }
    case 50:
    case 51: c->a = cx4_sar(c, c->a, (op == 50 ? cx4_read_special(c, reg) : w) & 0x1F); break;
    case 52:
    case 53: c->a = cx4_ror(c, c->a, (op == 52 ? cx4_read_special(c, reg) : w) & 0x1F); break;
    case 54:
    case 55: {
      uint32_t k = (op == 54 ? cx4_read_special(c, reg) : w) & 0x1F;
      if (k >= 25) k = 0;
      c->a = (c->a << k) & kMask24;
      set_nz(c, c->a);
      break;
    }
    case 56:
      if (sel == 0) cx4_write_special(c, reg, c->a);
      else if (sel == 1) cx4_write_special(c, reg, c->bus_data);
      break;
    case 58:
      if (sel < 3) c->ram[ram_offset(c->a)] = (uint8_t)(c->ram_data >> (8 * sel));
      break;
    case 59:
      if (sel < 3) c->ram[ram_offset(imm + c->ram_pointer)] = (uint8_t)(c->ram_data >> (8 * sel));
      break;
    case 60: {
      uint32_t t = c->a;
      c->a = c->r[rn] & kMask24;
      c->r[rn] = t & kMask24;
      break;
    }
    case 62: c->a = 0, c->p = 0, c->ram_data = 0, c->ram_pointer = 0; break;
    case 63: cx4_halt(c); break;
    default: break;  // no operation
  }
}

// ---- Data ROM ------------------------------------------------------------------

void cx4_build_data_rom(Cx4 *c) {
  const double pi = 3.14159265358979323846;
  uint32_t *t = c->data_rom;
  // Entry 0 has no reciprocal, so it holds the largest 24-bit value; the loop starts at 1 to avoid
  // dividing by zero.
  t[0] = 0xFFFFFF;
  for (uint32_t i = 1; i < 256; i++) t[i] = 0x800000u / i;
  for (uint64_t i = 0; i < 256; i++) {
    uint64_t v = i << 40;
    // The floating-point root is only an estimate. The two loops move it to the exact integer
    // floor, so rounding in the maths library cannot change these entries. For i = 4 the root of 4
    // << 40 is 0x200000.
    uint64_t r = (uint64_t)std::sqrt((double)v);
    while (r * r > v) r--;
    while ((r + 1) * (r + 1) <= v) r++;
    t[256 + i] = (uint32_t)r & kMask24;
  }
  for (int i = 0; i < 128; i++) {
    t[512 + i] = (uint32_t)(int64_t)std::floor(std::sin(i * pi / 256) * 16777216.0) & kMask24;
    t[640 + i] = (uint32_t)(int64_t)std::floor(std::asin(i / 128.0) * 5340353.715440872) & kMask24;
    // Entry 64 is tan(pi/4), which can come out just below 1 in floating point and floor to
    // 0xFFFF, so the exact 1.0 is written directly.
    t[768 + i] = i == 64 ? 0x010000u : (uint32_t)(int64_t)std::floor(std::tan(i * pi / 256) * 65536.0) & kMask24;
    int64_t cv = (int64_t)std::floor(std::cos(i * pi / 256) * 16777216.0);
    // cos(0) scales to 0x1000000, one more than 24 bits hold. Masking would turn it into 0, so it
    // is clamped instead.
    t[896 + i] = cv > 0xFFFFFF ? 0xFFFFFFu : (uint32_t)cv & kMask24;
  }
  c->data_rom_ready = 1;
}

// Compares one candidate file with the built table; true when the search ends.
static bool cross_check(Cx4 *c, const char *path) {
  FILE *f = plat_fopen_input(path, "rb", nullptr, nullptr, 0);
  if (!f) return false;
  // The spare byte exposes files that are too long: they read as 3,073 bytes and fail the size
  // test below.
  uint8_t buf[kCx4DataRomFileSize + 1];
  size_t n = fread(buf, 1, sizeof buf, f);
  fclose(f);
  if (n != kCx4DataRomFileSize) {
    fprintf(stderr, "[cx4] %s is %u bytes, expected 3072 \xe2\x80\x94 ignoring\n", path, (unsigned)n);
    return false;
  }
  uint32_t file[1024];
  unsigned differ = 0, first = 0;
  for (int i = 0; i < 1024; i++) {
    file[i] = (uint32_t)buf[3 * i] | (uint32_t)buf[3 * i + 1] << 8 | (uint32_t)buf[3 * i + 2] << 16;
    if (file[i] != c->data_rom[i] && differ++ == 0) first = (unsigned)i;
  }
  if (!differ) {
    fprintf(stderr, "[cx4] data ROM synthesis VERIFIED bit-exact against %s (1024/1024)\n", path);
    return true;
  }
  fprintf(stderr,
          "\n[cx4] ***  SYNTHESIS MISMATCH  ***\n[cx4] %u of 1024 synthesized entries differ from %s (first at %u:\n"
          "[cx4] synth=%#08x file=%#08x). Trusting the FILE and continuing.\n",
          differ, path, first, c->data_rom[first], file[first]);
  fprintf(stderr,
          "[cx4] The closed forms depend on this platform's maths library; the file is taken as correct.\n"
          "[cx4] Please report this mismatch with the platform and compiler used.\n\n");
  // On a mismatch the file's values replace the built table, and the search ends as it does on a
  // match.
  memcpy(c->data_rom, file, sizeof file);
  return true;
}

int cx4_load_firmware(Cx4 *c, const char *rom_path) {
  if (!c) return 0;
  // The table must exist before the search, since cross_check compares against it. It also means
  // that a missing file is no failure: the function returns 0 only for a null record.
  cx4_build_data_rom(c);
  const char *env = plat_env("ORVIK_CX4_ROM");
  if (env && env[0] && cross_check(c, env)) return 1;
  for (const char *p : {"cx4.rom", "cx4.data.rom", "firmware/cx4.rom"})
    if (cross_check(c, p)) return 1;
  if (rom_path && strlen(rom_path) <= 1007) {
    std::string dir(rom_path);
    size_t cut = dir.find_last_of("/\\");
    if (cut != std::string::npos) {
      // Keeping the separator makes "games/a.sfc" search "games/cx4.rom". A path without a
      // separator is skipped, as the plain name was tried above.
      std::string candidate = dir.substr(0, cut + 1) + "cx4.rom";
      if (cross_check(c, candidate.c_str())) return 1;
    }
  }
  fprintf(stderr,
          "[cx4] data ROM synthesized from closed forms (no cx4.rom present to cross-check against; none is "
          "required)\n");
  return 1;
}
