// Fuzz target for the lockstep packet reader. Every datagram that reaches a
// session is outside input: the parser must never read outside the datagram
// and what it accepts must encode back to the same bytes' meaning.
#include <cstdint>
#include <cstring>

#include "net/lockstep/rnet_packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static RnetMessage m;
  if (rnet_parse_packet(data, size, RNET_MAGIC, &m) != 0) return 0;
  // An accepted INPUT re-encodes to a packet the parser accepts again with
  // the same entries.
  if (m.type == RNET_INPUT) {
    static uint8_t buf[RNET_MAX_PACKET];
    static RnetMessage again;
    const int n =
        rnet_build_input(buf, sizeof buf, RNET_MAGIC, m.session, m.slot, m.epoch, m.peer_high, m.inputs, m.input_count);
    if (n < 0 || rnet_parse_packet(buf, (size_t)n, RNET_MAGIC, &again) != 0) __builtin_trap();
    for (int i = 0; i < m.input_count; i++) {
      if (again.inputs[i].frame != m.inputs[i].frame || again.inputs[i].length != m.inputs[i].length ||
          memcmp(again.inputs[i].data, m.inputs[i].data, m.inputs[i].length) != 0)
        __builtin_trap();
    }
  }
  if (m.type == RNET_XFER_CHUNK && (m.chunk_length < 1 || m.chunk_length > RNET_CHUNK_BYTES)) __builtin_trap();
  return 0;
}
