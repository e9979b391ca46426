// An SDD-1 compressor for tests, written from the decompressor's model (bit
// planes, contexts, the probability estimator and Golomb run codes): tests
// compress known bytes and check that the chip gives them back.
#include "tests/support/sdd1_encoder.h"

#include <cstddef>

namespace {

struct Row {
  uint8_t code, mps, lps;
};
const Row kRows[33] = {{0, 25, 25}, {0, 2, 1},   {0, 3, 1},   {0, 4, 2},   {0, 5, 3},   {1, 6, 4},   {1, 7, 5},
                       {1, 8, 6},   {1, 9, 7},   {2, 10, 8},  {2, 11, 9},  {2, 12, 10}, {2, 13, 11}, {3, 14, 12},
                       {3, 15, 13}, {3, 16, 14}, {3, 17, 15}, {4, 18, 16}, {4, 19, 17}, {5, 20, 18}, {5, 21, 19},
                       {6, 22, 20}, {6, 23, 21}, {7, 24, 22}, {7, 24, 23}, {0, 26, 1},  {1, 27, 2},  {2, 28, 4},
                       {3, 29, 8},  {4, 30, 12}, {5, 31, 16}, {6, 32, 18}, {7, 24, 22}};

}  // namespace

// Encodes `data` with the given header (plane type | context type): the
// decoder reads one codeword when a run of a code number starts, so each run
// reserves its codeword's place in order and fills it when the run ends.
std::vector<uint8_t> sdd1_encode(const std::vector<uint8_t> &data, uint8_t header) {
  uint8_t plane_type = header & 0xC0, ctx_type = header & 0x30;
  // The bit sequence in decoding order.
  std::vector<uint8_t> bits;
  if (plane_type == 0xC0) {
    for (uint8_t b : data)
      for (int i = 0; i < 8; i++) bits.push_back((b >> i) & 1);
  } else {
    for (size_t i = 0; i < data.size(); i += 2) {
      uint8_t a = data[i], b = i + 1 < data.size() ? data[i + 1] : 0;
      for (int k = 7; k >= 0; k--) {
        bits.push_back((a >> k) & 1);
        bits.push_back((b >> k) & 1);
      }
    }
  }
  struct Slot {
    bool lps;
    uint32_t count;
    uint8_t k;
    bool done;
  };
  std::vector<Slot> slots;
  int open_slot[8];
  uint32_t run[8] = {};
  for (int &s : open_slot) s = -1;
  uint8_t state[32] = {}, mps[32] = {};
  uint16_t prev[8] = {};
  uint8_t plane = plane_type == 0x00 ? 1 : plane_type == 0x40 ? 7 : plane_type == 0x80 ? 3 : 0;
  for (size_t n = 0; n < bits.size(); n++) {
    uint16_t number = (uint16_t)n;
    if (plane_type == 0x00) plane ^= 1;
    else if (plane_type == 0x40) {
      plane ^= 1;
      if ((number & 0x7F) == 0) plane = (plane + 2) & 7;
    } else if (plane_type == 0x80) {
      plane ^= 1;
      if ((number & 0x7F) == 0) plane ^= 2;
    } else plane = number & 7;
    uint16_t p = prev[plane];
    uint8_t ctx = (uint8_t)((plane & 1) << 4);
    if (ctx_type == 0x00) ctx |= ((p >> 5) & 0x0E) | (p & 1);
    else if (ctx_type == 0x10) ctx |= ((p >> 5) & 0x0C) | (p & 1);
    else if (ctx_type == 0x20) ctx |= ((p >> 5) & 0x06) | (p & 1);
    else ctx |= ((p >> 5) & 0x0C) | (p & 3);
    uint8_t s = state[ctx], k = kRows[s].code;
    uint8_t symbol = bits[n] ^ mps[ctx];
    if (open_slot[k] < 0) {
      open_slot[k] = (int)slots.size();
      slots.push_back({false, 0, k, false});
      run[k] = 0;
    }
    bool end = false;
    if (symbol == 0) {
      if (++run[k] == (1u << k)) {
        slots[open_slot[k]] = {false, 0, k, true};
        end = true;
      }
    } else {
      slots[open_slot[k]] = {true, run[k], k, true};
      end = true;
    }
    if (end) {
      open_slot[k] = -1;
      if (symbol == 0) state[ctx] = kRows[s].mps;
      else {
        if (s <= 1) mps[ctx] ^= 1;
        state[ctx] = kRows[s].lps;
      }
    }
    prev[plane] = (uint16_t)((p << 1) | bits[n]);
  }
  // The stream: the header's four bits, then the codewords in order.
  std::vector<uint8_t> out(1, header & 0xF0);
  size_t bitpos = 4;
  auto put = [&](int bit) {
    if (bitpos / 8 >= out.size()) out.push_back(0);
    if (bit) out[bitpos / 8] |= (uint8_t)(0x80 >> (bitpos % 8));
    bitpos++;
  };
  for (const Slot &s : slots) {
    if (!s.done || !s.lps) {  // a run of 2^k MPS (an open run is cut by the block's end)
      put(0);
      continue;
    }
    put(1);
    // The k bits x whose run count (low bits inverted, read reversed) is the count.
    uint32_t x = 0;
    for (int i = 0; i < s.k; i++)
      if (!((s.count >> i) & 1)) x |= 1u << (s.k - 1 - i);
    for (int i = s.k - 1; i >= 0; i--) put((x >> i) & 1);
  }
  out.resize(out.size() + 4, 0);  // the decoder may peek a byte ahead
  return out;
}
