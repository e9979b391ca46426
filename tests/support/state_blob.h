// A save-state visitor over a byte vector for tests of one component's
// block: a first pass records the bytes, a second pass (load = true) plays
// them back in the same order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

struct StateBlob {
  void (*visit)(void *, void *, size_t) = &StateBlob::step;
  std::vector<uint8_t> bytes;
  size_t at = 0;
  bool load = false;

  // The same bytes, ready to be played back.
  StateBlob replay() const {
    StateBlob b;
    b.bytes = bytes;
    b.load = true;
    return b;
  }

 private:
  static void step(void *v, void *data, size_t n) {
    StateBlob *blob = (StateBlob *)v;
    if (blob->load) memcpy(data, blob->bytes.data() + blob->at, n);
    else blob->bytes.insert(blob->bytes.end(), (uint8_t *)data, (uint8_t *)data + n);
    blob->at += n;
  }
};
