// The recomp-net lockstep wire format: every datagram is a ten-byte header
// (magic, type, session id), the fields of its type and an FNV-1a-32 trailer
// over everything before it. Little-endian throughout, at most 1,200 bytes.
// Encoders write into a caller's buffer; the parser checks and decodes one
// received datagram into an RnetMessage. Neither logs nor allocates.
#pragma once
#include <cstddef>
#include <cstdint>

enum {
  RNET_MAGIC = 0x524E4554u,
  RNET_MAX_PACKET = 1200,
  RNET_SMALL_PACKET = 64,     // buffer for packets of at most 30 bytes
  RNET_MAX_INPUT_BYTES = 32,  // data bytes of one input record
  RNET_MAX_INPUT_ENTRIES = 21,
  RNET_CHUNK_BYTES = 1120,  // data bytes of one XFER_CHUNK
};

enum RnetPacketType : uint16_t {
  RNET_HELLO = 1,
  RNET_READY = 2,
  RNET_START = 3,
  RNET_INPUT = 4,
  RNET_DELAY = 5,  // reserved: never sent, no effect
  RNET_HASH = 6,
  RNET_BYE = 7,
  RNET_XFER_BEGIN = 8,
  RNET_XFER_CHUNK = 9,
  RNET_XFER_ACK = 10,
  RNET_DIGEST_OFFER = 11,  // reserved
  RNET_DIGEST_REPLY = 12,  // reserved
};

// One player's input for one frame, as exchanged with the session's callbacks
// and held in its input rings.
struct RnetInput {
  uint32_t frame;
  uint16_t length;  // 0..32
  uint8_t data[RNET_MAX_INPUT_BYTES];
  uint8_t valid;
};

struct RnetMessage {
  uint16_t type;
  uint32_t session;
  uint8_t slot;
  uint8_t players, delay;  // HELLO
  uint32_t start_frame;    // START
  uint16_t epoch;          // INPUT, HASH
  int32_t input_count;     // INPUT
  uint32_t peer_high;
  RnetInput inputs[RNET_MAX_INPUT_ENTRIES];
  uint32_t hash_frame, hash;  // HASH
  uint8_t op, value;          // transfer types
  uint32_t transfer_id, size, digest;
  uint32_t chunk_offset;
  uint16_t chunk_length;
  uint8_t chunk[RNET_CHUNK_BYTES];
  uint32_t acked;
};

// FNV-1a-32 of a byte range (0x811C9DC5 for an empty one).
uint32_t fnv1a32(const void *bytes, size_t length);

// Encoders: the packet length, or -1 when it does not fit or a field is out
// of range.
int rnet_build_hello(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot, uint8_t players,
                     uint8_t delay);
int rnet_build_ready(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot);
int rnet_build_start(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint32_t start_frame);
int rnet_build_input(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot, uint16_t epoch,
                     uint32_t peer_high, const RnetInput *records, int count);
int rnet_build_delay(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t delay, uint32_t frame);
int rnet_build_hash(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot, uint16_t epoch,
                    uint32_t frame, uint32_t hash);
int rnet_build_bye(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot);
int rnet_build_xfer_begin(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot, uint8_t op,
                          uint8_t value, uint32_t id, uint32_t size, uint32_t digest);
int rnet_build_xfer_chunk(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot, uint32_t id,
                          uint32_t offset, const uint8_t *data, uint16_t length);
int rnet_build_xfer_ack(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot, uint32_t id,
                        uint32_t received);
int rnet_build_digest_offer(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot, uint8_t op,
                            uint8_t value, uint32_t size, uint32_t digest);
int rnet_build_digest_reply(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot, uint8_t op,
                            uint8_t value, uint8_t match, uint32_t size, uint32_t digest);

// 0 for a valid packet (out filled), -1 otherwise (out cleared). The session
// id is not checked: the caller compares out->session with its own.
int rnet_parse_packet(const uint8_t *data, size_t length, uint32_t magic, RnetMessage *out);
