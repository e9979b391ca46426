// DSP-1: record, firmware search and loading, reset, the catch-up to the
// master clock, the host registers and the save-state block. With a firmware
// image the chip's own program runs on the uPD77C25 interpreter; without one
// the built-in command mode (dsp1_hle.cpp) answers the game.
#include "runtime/coproc/dsp1.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/file_read.h"

namespace {

// The save-state visitor: a record whose first member is its visit operation.
typedef void (*VisitFn)(void *visitor, void *bytes, size_t length);
inline void visit(void *visitor, void *bytes, size_t length) { (*(VisitFn *)visitor)(visitor, bytes, length); }

bool timing_trace_on() {
  // The environment is read on the first call and the answer kept, so later changes to the
  // variable have no effect.
  static int cached = -1;
  if (cached < 0) {
    const char *v = plat_env("ORVIK_DSP1_TIMING_TRACE");
    cached = (v && v[0] == '1') ? 1 : 0;
  }
  return cached == 1;
}

// Byte order of an image from its first word: the DSP-1 program starts with
// 0x97C000; otherwise the top bits of an instruction class decide.
bool image_is_little_endian(const uint8_t *img) {
  // Needs at least three readable bytes. An image starting 00 C0 97 is little-endian and one
  // starting 97 C0 00 is reversed. If neither fits, the top two bits of the third and then the
  // first byte are tested, and little-endian is the fallback.
  uint32_t le = img[0] | img[1] << 8 | img[2] << 16;
  uint32_t be = img[0] << 16 | img[1] << 8 | img[2];
  if (le == 0x97C000) return true;
  if (be == 0x97C000) return false;
  if ((img[2] & 0xC0) == 0xC0) return true;
  if ((img[0] & 0xC0) == 0xC0) return false;
  return true;
}

void trace_host_transfer(Dsp1 *d, bool completes_word, bool record_word) {
  if (!completes_word) return;
  if (record_word && d->trace_count < 7) d->trace_words[d->trace_count++] = d->dr;
  d->trace_stage++;
  // Remembers the instruction count at this transfer, from which trace_rqm_raised measures the
  // time until the chip is ready again.
  d->trace_mark = d->executed;
}

void trace_rqm_raised(Dsp1 *d) {
  uint64_t cycles = d->executed - d->trace_mark;
  fprintf(stderr, "[dsp1-timing] command=%02x stage=%u dsp_cycles=%llu\n", d->trace_command, d->trace_stage,
          (unsigned long long)cycles);
  int inputs = 0, outputs = 0;
  // The command byte counts as stage 1 and each input word adds one, so a command with two inputs
  // has received everything at stage 3. The time reported there runs from the last input until RQM
  // rises.
  if (dsp1_command_counts(d->trace_command, &inputs, &outputs) && d->trace_stage == inputs + 1) {
    fprintf(stderr, "[dsp1-compute] command=%02x input=", d->trace_command);
    for (int i = 0; i < d->trace_count; i++) fprintf(stderr, "%s%04x", i ? "," : "", d->trace_words[i]);
    fprintf(stderr, " dsp_cycles=%llu\n", (unsigned long long)cycles);
  }
}

// Little-endian packing of the save-state blocks, field by field.
struct Packer {
  // Each method moves this pointer by the same amount when saving and loading, so one field list
  // defines both directions. Nothing checks the end of the buffer: the caller must size it to the
  // list.
  uint8_t *p;
  void u8(uint8_t &v, bool load) {
    if (load) v = *p;
    else *p = v;
    p++;
  }
  void u16(uint16_t &v, bool load) {
    if (load) v = (uint16_t)(p[0] | p[1] << 8);
    else {
      p[0] = (uint8_t)v;
      p[1] = (uint8_t)(v >> 8);
    }
    p += 2;
  }
  void s16(int16_t &v, bool load) {
    uint16_t u = (uint16_t)v;
    u16(u, load);
    v = (int16_t)u;
  }
  void u32(uint32_t &v, bool load) {
    if (load) v = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
    else
      for (int i = 0; i < 4; i++) p[i] = (uint8_t)(v >> (8 * i));
    p += 4;
  }
  void u64(uint64_t &v, bool load) {
    if (load) {
      v = 0;
      for (int i = 0; i < 8; i++) v |= (uint64_t)p[i] << (8 * i);
    } else
      for (int i = 0; i < 8; i++) p[i] = (uint8_t)(v >> (8 * i));
    p += 8;
  }
  // Skipped bytes are not written, so a buffer with padding must be zeroed beforehand to give the
  // same saved bytes each time.
  void pad(size_t n) { p += n; }
};

// The order and padding are the save format. The fields add up to kDsp1CoreBlockSize: 32 bytes of
// stack, 6 of pointers, 2 for sp and padding, 22 of registers, 13 of flags and 1 of padding make
// 76.
void pack_core(Dsp1 *d, uint8_t *buf, bool load) {
  Packer k{buf};
  for (uint16_t &s : d->stack) k.u16(s, load);
  k.u16(d->pc, load);
  k.u16(d->rp, load);
  k.u16(d->dp, load);
  k.u8(d->sp, load);
  k.pad(1);
  uint16_t *regs[] = {&d->si, &d->so, &d->k, &d->l, &d->m, &d->n, &d->a, &d->b, &d->tr, &d->trb, &d->dr};
  for (uint16_t *r : regs) k.u16(*r, load);
  uint8_t *flags[] = {&d->p0,  &d->p1,   &d->ei,   &d->sic, &d->soc,  &d->drc, &d->dma,
                      &d->drs, &d->usf0, &d->usf1, &d->rqm, &d->siak, &d->soak};
  for (uint8_t *f : flags) k.u8(*f, load);
  k.pad(1);
}

// A new field must be added here and in kDsp1BuiltinBlockSize together. The padding puts busy at
// offset 68 and last_access at 88, and brings the total to 104.
void pack_builtin(Dsp1Builtin *h, uint8_t *buf, bool load) {
  Packer k{buf};
  Dsp1View &v = h->view;
  int16_t *view[] = {&v.s1, &v.c1, &v.s2, &v.c2, &v.ux, &v.uy, &v.uz, &v.ox, &v.oy,
                     &v.oz, &v.lm, &v.le, &v.ls, &v.zm, &v.ze, &v.wl, &v.im, &v.ie};
  for (int16_t *f : view) k.s16(*f, load);
  k.u8(v.valid, load);
  k.pad(1);
  for (int16_t &w : h->in) k.s16(w, load);
  for (int16_t &w : h->out) k.s16(w, load);
  k.u8(h->state, load);
  k.u8(h->command, load);
  k.u8(h->in_count, load);
  k.u8(h->out_count, load);
  k.u8(h->in_index, load);
  k.u8(h->out_index, load);
  k.u8(h->written, load);
  k.u8(h->stopped_command, load);
  k.u32(h->busy, load);
  for (int16_t &w : h->saved) k.s16(w, load);
  k.pad(2);
  k.u64(h->last_access, load);
  k.u8(h->access_seen, load);
  k.pad(7);
}

void pack_flags(Dsp1AccFlags *f, uint8_t *buf, bool load) {
  Packer k{buf};
  k.u8(f->ov0, load);
  k.u8(f->ov1, load);
  k.u8(f->z, load);
  k.u8(f->c, load);
  k.u8(f->s0, load);
  k.u8(f->s1, load);
}

}  // namespace

// Zeroed memory gives a record with no firmware and built-in mode off, so dsp1_catch_up runs
// nothing until a load has chosen a mode. The result is null when allocation fails.
Dsp1 *dsp1_new(void) { return (Dsp1 *)calloc(1, sizeof(Dsp1)); }

// RAM, program, data ROM and timing fields are left alone; callers that restart the clock reset
// those fields themselves.
void dsp1_clear_core(Dsp1 *d) {
  memset(d->stack, 0, sizeof d->stack);
  d->pc = d->rp = d->dp = 0;
  d->sp = 0;
  d->si = d->so = d->k = d->l = d->m = d->n = d->a = d->b = d->tr = d->trb = d->dr = 0;
  d->p0 = d->p1 = d->ei = d->sic = d->soc = d->drc = d->dma = d->drs = 0;
  d->usf0 = d->usf1 = d->rqm = d->siak = d->soak = 0;
  d->fa = Dsp1AccFlags{};
  d->fb = Dsp1AccFlags{};
}

int dsp1_load_firmware_file(Dsp1 *d, const char *path) {
  FILE *f = plat_fopen_input(path, "rb", nullptr, nullptr, 0);
  if (!f) return 0;
  // The extra byte makes an oversized file read as 8,193 bytes, so it is refused. The record is
  // still untouched at that point, and a failed candidate changes nothing.
  uint8_t img[kDsp1FirmwareSize + 1];
  size_t n = fread(img, 1, sizeof img, f);
  fclose(f);
  if (n != kDsp1FirmwareSize) {
    fprintf(stderr, "[dsp1] %s is %u bytes, expected 8192 - ignoring\n", path, (unsigned)n);
    return 0;
  }
  bool little = image_is_little_endian(img);
  const uint8_t *p = img;
  // The program takes 2048 x 3 = 6,144 bytes and the data ROM 1024 x 2 = 2,048, which together
  // fill the 8,192-byte image. One byte-order decision covers both.
  for (int i = 0; i < 2048; i++, p += 3)
    d->prog[i] = little ? (uint32_t)(p[0] | p[1] << 8 | p[2] << 16) : (uint32_t)(p[0] << 16 | p[1] << 8 | p[2]);
  for (int i = 0; i < 1024; i++, p += 2)
    d->data_rom[i] = little ? (uint16_t)(p[0] | p[1] << 8) : (uint16_t)(p[0] << 8 | p[1]);
  d->firmware_loaded = 1;
  d->builtin_mode = 0;
  d->budget = 0;
  d->remainder = 0;
  d->last_time = 0;
  dsp1_clear_core(d);
  printf("[dsp1] loaded %s (%s firmware byte order)\n", path, little ? "ares" : "reversed");
  return 1;
}

int dsp1_load_firmware(Dsp1 *d) {
  if (!d) return 0;
  d->firmware_loaded = 0;
  d->builtin_mode = 0;
  const char *env = plat_env("ORVIK_DSP1_ROM");
  if (env && env[0] && dsp1_load_firmware_file(d, env)) return 1;
  static const char *const kCandidates[] = {"dsp1b.rom",          "dsp1.rom",          "dsp1.bin",
                                            "firmware/dsp1b.rom", "firmware/dsp1.rom", "firmware/dsp1.bin"};
  for (const char *path : kCandidates)
    if (dsp1_load_firmware_file(d, path)) return 1;
  // Must be set before dsp1_reset, which resets the built-in command state only in this mode. The
  // return value 0 therefore means "running without firmware", not that the chip is unusable.
  d->builtin_mode = 1;
  dsp1_reset(d);
  fprintf(stderr,
          "[dsp1] no firmware found; using firmware-free HLE. Unverified commands stop execution and request "
          "firmware.\n");
  return 0;
}

// RAM and the loaded program survive a reset. Master time restarts at 0, so the next catch-up
// counts from there.
void dsp1_reset(Dsp1 *d) {
  if (!d) return;
  d->budget = 0;
  d->remainder = 0;
  d->last_time = 0;
  dsp1_clear_core(d);
  if (d->builtin_mode) dsp1_hle_reset(d);
}

void dsp1_catch_up(Dsp1 *d, uint64_t t) {
  // The guard makes a nested call return at once while the instruction loop below is running.
  if (!d || d->guard) return;
  if (t <= d->last_time) {
    d->last_time = t;  // time goes back after a state load
    return;
  }
  // Converts master ticks to DSP cycles without drift by carrying the division remainder. Three
  // steps of 100 ticks from a zero remainder give 35, 35 and 36 cycles, where plain truncation
  // would give 35 each time.
  uint64_t sum = (t - d->last_time) * kDsp1ClockHz + d->remainder;
  uint64_t cycles = sum / kMasterClockHz;
  d->remainder = (uint32_t)(sum % kMasterClockHz);
  d->last_time = t;
  if (d->builtin_mode) {
    dsp1_hle_advance(d, cycles);
    return;
  }
  // The time has already been taken over above, so a chip with no program does not build up a
  // backlog of cycles.
  if (!d->firmware_loaded) return;
  d->budget += (int64_t)cycles;
  if (d->budget <= 0) return;
  d->guard = 1;
  bool trace = timing_trace_on();
  while (d->budget > 0) {
    // Sampled before the step so that the trace reports RQM going from 0 to 1, not each
    // instruction for which it stays high.
    uint8_t rqm_before = d->rqm;
    dsp1_step(d);
    d->executed++;
    d->budget--;
    if (trace && !rqm_before && d->rqm) trace_rqm_raised(d);
  }
  d->guard = 0;
}

uint8_t dsp1_read(Dsp1 *d, int select) {
  if (!d) return 0;
  if (select) return dsp1_status_byte(d);
  if (d->builtin_mode) return dsp1_hle_read(d);
  // With DRC set a transfer is one byte, so a single read completes it and drops RQM.
  if (d->drc) {
    d->rqm = 0;
    return (uint8_t)d->dr;
  }
  // With DRC clear a word takes two reads, low byte first, and DRS remembers the half-way point.
  // RQM stays up until the second: 0x1234 is read as 0x34, then 0x12.
  if (!d->drs) {
    d->drs = 1;
    return (uint8_t)d->dr;
  }
  d->rqm = 0;
  d->drs = 0;
  if (timing_trace_on()) trace_host_transfer(d, true, false);
  return (uint8_t)(d->dr >> 8);
}

void dsp1_write(Dsp1 *d, int select, uint8_t value) {
  if (!d || select) return;  // the status register is read-only
  if (d->builtin_mode) {
    dsp1_hle_write(d, value);
    return;
  }
  bool trace = timing_trace_on();
  if (d->drc) {
    // An 8-bit write while RQM is up is traced as a new command and restarts the stage count. The
    // test has to come before RQM is cleared below.
    if (trace && d->rqm) {
      d->trace_command = value;
      d->trace_stage = 0;
      d->trace_count = 0;
    }
    d->rqm = 0;
    d->dr = (uint16_t)((d->dr & 0xFF00) | value);
    if (trace) trace_host_transfer(d, true, false);
    return;
  }
  // The first half of a 16-bit write stores the low byte and leaves RQM up, so the program sees
  // the word as delivered only after the high byte.
  if (!d->drs) {
    d->drs = 1;
    d->dr = (uint16_t)((d->dr & 0xFF00) | value);
    return;
  }
  d->rqm = 0;
  d->drs = 0;
  d->dr = (uint16_t)((d->dr & 0x00FF) | value << 8);
  if (trace) trace_host_transfer(d, true, true);
}

void dsp1_serialize(Dsp1 *d, void *visitor) {
  if (!d) return;
  // Saving and loading take the same walk: pack, visit (which copies the
  // bytes out or overwrites them from the stream), unpack.
  visit(visitor, d->ram, sizeof d->ram);
  // Zeroed because pack_core skips its padding bytes. The order of the visits from here on is part
  // of the save format.
  uint8_t core[kDsp1CoreBlockSize] = {};
  pack_core(d, core, false);
  visit(visitor, core, sizeof core);
  pack_core(d, core, true);
  uint8_t flags[6];
  pack_flags(&d->fa, flags, false);
  visit(visitor, flags, 6);
  pack_flags(&d->fa, flags, true);
  pack_flags(&d->fb, flags, false);
  visit(visitor, flags, 6);
  pack_flags(&d->fb, flags, true);
  uint8_t budget[8];
  // The signed budget is packed through its unsigned counterpart, so a negative value keeps its
  // bit pattern in both directions.
  Packer{budget}.u64(*(uint64_t *)&d->budget, false);
  visit(visitor, budget, 8);
  Packer{budget}.u64(*(uint64_t *)&d->budget, true);
  uint8_t rem[4];
  Packer{rem}.u32(d->remainder, false);
  visit(visitor, rem, 4);
  Packer{rem}.u32(d->remainder, true);
  uint8_t hle[kDsp1BuiltinBlockSize] = {};
  pack_builtin(&d->hle, hle, false);
  visit(visitor, hle, sizeof hle);
  pack_builtin(&d->hle, hle, true);
  // Loaded values are cut to the sizes of the arrays they index: 2,048 program words, 1,024 data
  // ROM words, 256 RAM words and 16 stack entries. After a save this changes nothing that was
  // already in range.
  d->pc &= 0x7FF;
  d->rp &= 0x3FF;
  d->dp &= 0xFF;
  d->sp &= 15;
}
