// DSP-1 built-in mode: the host conversation of the real chip (command byte,
// 16-bit input words, 16-bit output words, low byte first) with its RQM/DRC/
// DRS handshake and modelled busy times, answered by dsp1_compute.
#include <cstdio>
#include <cstring>

#include "runtime/coproc/dsp1.h"

namespace {

constexpr uint32_t kBusyStep = 2;         // after a command byte or a word that is not the last
constexpr uint32_t kBusyEnd = 3;          // after the last output word
constexpr uint32_t kBusyLineGroup = 121;  // between two output groups of a streaming 0x0A
constexpr uint32_t kAccessCost = 6;       // two accesses with no catch-up between them

// Exact matches on the first and sixth input words: 0x0EE0 with 0x00C0 gives 517, 0x0EE0 with an
// unlisted sixth word gives 521, and an unlisted first word falls through to 503.
uint32_t busy_after_02(const int16_t *in) {
  uint16_t p = (uint16_t)in[0], a = (uint16_t)in[5];
  if (p == 0x0EE0) return a == 0x8000 ? 505 : a == 0x00C0 ? 517 : 521;
  if (p == 0x0880) return 529;
  if (p == 0x0800) return 483;
  return 503;
}

// The time depends on the view in force, so p and a come from the inputs saved at the last 0x02,
// while x and y are this command's own. They compare as unsigned: an x of -1 is 0xFFFF and fails
// the x < 0x0431 test.
uint32_t busy_after_06(const int16_t *saved, const int16_t *in) {
  uint16_t p = (uint16_t)saved[0], a = (uint16_t)saved[5];
  uint16_t x = (uint16_t)in[0], y = (uint16_t)in[1];
  if (p == 0x0EE0) {
    if (x < 0x0431) return a == 0x00C0 ? 327 : a == 0x8000 ? 339 : 334;
    if (x == 0x0EE0) {
      if (a == 0x8000) return 321;
      if (a == 0x00C0) return (y == 0x0BD0 || y == 0x0B10) ? 346 : y == 0x0A50 ? 342 : 344;
      return y == 0x0BD0 ? 298 : 338;
    }
    if (x == 0x0E60) {
      if (a == 0x00C0) return (y & 0x80) ? 351 : 353;
      return a == 0x8000 ? 353 : 356;
    }
    return 338;
  }
  if (p == 0x0800) return y < 0x0B10 ? 336 : 334;
  return 338;
}

uint32_t busy_after_inputs(const Dsp1Builtin *h) {
  switch (h->command) {
    case 0x00:
    case 0x04:
    case 0x0C:
    case 0x20: return 4;
    case 0x08:
    case 0x18: return 6;
    case 0x10: return 40;
    case 0x28: return 65;
    case 0x0A: return 130;
    case 0x02: return busy_after_02(h->in);
    case 0x06: return busy_after_06(h->saved, h->in);
    default: return kBusyStep;
  }
}

// Sets busy but leaves rqm to the callers, which clear it right afterwards; otherwise the host
// would see a ready chip while busy still counts down.
void end_command(Dsp1 *d) {
  Dsp1Builtin &h = d->hle;
  h.state = kHleCommand;
  h.in_count = h.out_count = 0;
  h.in_index = h.out_index = 0;
  h.written = 0;
  d->drc = 1;
  d->drs = 0;
  h.busy = kBusyEnd;
}

// Runs after dsp1_compute has filled h.out. A command without output words goes straight back to
// waiting for a command byte. Neither busy nor rqm is touched here, so the caller has to set both.
void setup_output(Dsp1 *d) {
  Dsp1Builtin &h = d->hle;
  int inputs = 0, outputs = 0;
  dsp1_command_counts(h.command, &inputs, &outputs);
  h.out_count = (uint8_t)outputs;
  h.in_index = h.out_index = 0;
  h.written = 0;
  d->drs = 0;
  if (outputs) {
    h.state = kHleOutput;
    d->drc = 0;
  } else {
    h.state = kHleCommand;
    h.in_count = h.out_count = 0;
    d->drc = 1;
  }
}

void stop(Dsp1 *d, uint8_t command) {
  Dsp1Builtin &h = d->hle;
  h.state = kHleStopped;
  h.stopped_command = command;
  d->drc = 1;
  d->drs = 0;
  // This holds until a reset, because note_access and dsp1_hle_advance both refuse to raise rqm in
  // the stopped state.
  d->rqm = 0;
  // Prints oldest first: with 40 accesses counted, i runs from 8 to 39 and visits slots 8 to 31,
  // then 0 to 7. The access that led to the stop comes last, since note_access ran before it was
  // handled.
  uint64_t n = d->access_count < 32 ? d->access_count : 32;
  for (uint64_t i = d->access_count - n; i < d->access_count; i++) {
    const Dsp1Access &e = d->access_ring[i % 32];
    fprintf(stderr, "[dsp1-host] master=%llu %c=%02x sr=%02x phase=%u command=%02x input_byte=%u output_byte=%u\n",
            (unsigned long long)e.time, e.write ? 'W' : 'R', e.value, e.status, e.state, e.command, e.in_index,
            e.out_index);
  }
  fprintf(stderr, "[dsp1] HLE stopped on unsupported or invalid command %02x; provide DSP-1 firmware to continue\n",
          command);
}

// Every data access: two in a row with no catch-up between them cost the
// chip six cycles; then the access joins the recent-access ring.
void note_access(Dsp1 *d, uint8_t value, bool write) {
  Dsp1Builtin &h = d->hle;
  if (h.access_seen && d->last_time == h.last_access) {
    // The deduction comes before the access itself is handled. With busy at 2, a second access at
    // the same time already finds rqm set; with busy at 121 it drops to 115 and the chip stays
    // busy.
    if (h.busy > kAccessCost) {
      h.busy -= kAccessCost;
    } else if (h.busy != 0) {
      h.busy = 0;
      if (h.state != kHleStopped) d->rqm = 1;
    }
  }
  h.last_access = d->last_time;
  h.access_seen = 1;
  Dsp1Access &e = d->access_ring[d->access_count % 32];
  e.time = d->last_time;
  e.value = value;
  e.write = write ? 1 : 0;
  // Status bits as they stand before this access takes effect, so a dumped line shows what the
  // host was answering to.
  e.status = (uint8_t)(d->rqm * 0x80 + d->drs * 0x10 + d->drc * 0x04);
  e.state = h.state;
  e.command = h.command;
  e.in_index = h.in_index;
  e.out_index = h.out_index;
  d->access_count++;
}

inline void set_byte(int16_t *word, int index, uint8_t value) {
  uint16_t w = (uint16_t)*word;
  w = (index & 1) ? (uint16_t)((w & 0x00FF) | value << 8) : (uint16_t)((w & 0xFF00) | value);
  *word = (int16_t)w;
}

}  // namespace

// Clearing hle also drops the stored view, so 0x06 and 0x0A are refused until a new 0x02 succeeds.
// The access ring lies outside hle and survives.
void dsp1_hle_reset(Dsp1 *d) {
  memset(&d->hle, 0, sizeof d->hle);
  d->drc = 1;
  d->drs = 0;
  d->rqm = 1;
}

void dsp1_hle_advance(Dsp1 *d, uint64_t cycles) {
  Dsp1Builtin &h = d->hle;
  if (h.busy == 0) return;
  if (cycles >= h.busy) {
    h.busy = 0;
    if (h.state != kHleStopped) d->rqm = 1;
  } else {
    h.busy -= (uint32_t)cycles;
  }
}

void dsp1_hle_write(Dsp1 *d, uint8_t value) {
  note_access(d, value, true);
  Dsp1Builtin &h = d->hle;
  switch (h.state) {
    case kHleCommand: {
      int inputs = 0, outputs = 0;
      if (!dsp1_command_counts(value, &inputs, &outputs)) {
        h.command = value;
        stop(d, value);
        return;
      }
      h.command = value;
      h.in_count = (uint8_t)inputs;
      h.out_count = (uint8_t)outputs;
      h.in_index = h.out_index = 0;
      h.written = 0;
      memset(h.in, 0, sizeof h.in);
      if (inputs) {
        h.state = kHleInput;
        d->drc = 0;
        d->drs = 0;
      } else {
        // A command without inputs has no later byte to trigger it, so it is computed on the
        // command byte itself.
        dsp1_compute(&h.view, value, h.in, h.out);
        setup_output(d);
      }
      h.busy = kBusyStep;
      d->rqm = 0;
      return;
    }
    case kHleInput: {
      int word = h.in_index / 2;
      if (word >= 7 || h.in_count > 7) {  // only a damaged save state gets here
        stop(d, h.command);
        return;
      }
      set_byte(&h.in[word], h.in_index, value);
      h.in_index++;
      // Set between the low and the high byte of a word. rqm stays up at that point, so the high
      // byte needs no wait.
      d->drs = h.in_index & 1;
      if (h.in_index >= 2 * h.in_count) {
        // Kept for busy_after_06, because the next command byte clears h.in.
        if (h.command == 0x02) memcpy(h.saved, h.in, sizeof h.saved);
        // Refusals that end up here include 0x06 or 0x0A without a valid view and a 0x02 whose
        // last word is out of range.
        if (!dsp1_compute(&h.view, h.command, h.in, h.out)) {
          stop(d, h.command);
          return;
        }
        setup_output(d);
        h.busy = busy_after_inputs(&h);
        d->rqm = 0;
      } else if (!(h.in_index & 1)) {
        h.busy = kBusyStep;
        d->rqm = 0;
      }
      return;
    }
    // The value is dropped, but the output position moves as it would for a read. The written mark
    // makes dsp1_hle_read end a streaming 0x0A after the current group; writing the group's last
    // byte ends the command at once.
    case kHleOutput:
      h.written = 1;
      h.out_index++;
      d->drs = h.out_index & 1;
      if (h.out_index & 1) return;
      if (h.out_index >= 2 * h.out_count) {
        end_command(d);
      } else {
        h.busy = kBusyStep;
      }
      d->rqm = 0;
      return;
    default: return;  // stopped until the next reset
  }
}

uint8_t dsp1_hle_read(Dsp1 *d) {
  note_access(d, 0, false);
  Dsp1Builtin &h = d->hle;
  // A read that comes too early returns 0 and leaves out_index alone, so no output byte is
  // skipped.
  if (h.state != kHleOutput || !d->rqm) return 0;
  int c = h.out_index;
  if (c / 2 >= 4) {  // only a damaged save state gets here
    stop(d, h.command);
    return 0;
  }
  uint16_t w = (uint16_t)h.out[c / 2];
  uint8_t byte = (c & 1) ? (uint8_t)(w >> 8) : (uint8_t)w;
  h.out_index++;
  d->drs = h.out_index & 1;
  if (h.out_index & 1) return byte;
  if (h.out_index < 2 * h.out_count) {
    h.busy = kBusyStep;
    d->rqm = 0;
  } else if (h.command != 0x0A || h.written) {
    end_command(d);
    d->rqm = 0;
  } else {
    // 0x0A streams one group per raster line until the game writes.
    h.in[0] = (int16_t)(h.in[0] + 1);
    // The raised in[0] gives the next line's group: a 0x0A started with 10 answers for 10, then
    // 11, then 12, all under the same view.
    if (!dsp1_compute(&h.view, h.command, h.in, h.out)) {
      stop(d, h.command);
      return byte;
    }
    setup_output(d);
    h.busy = kBusyLineGroup;
    d->rqm = 0;
  }
  return byte;
}
