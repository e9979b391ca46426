// Lockstep packet encoders and parser.
#include "net/lockstep/rnet_packet.h"

#include <cstring>

// Turns lockstep messages into datagrams and back, keeping no state between calls. An encoder has
// begin zero the body and write the header, stores its fields at fixed offsets, then calls finish,
// which hashes everything before the last four bytes. That order matters: a byte changed after
// finish no longer matches the trailer. The parser works in the other direction, through magic,
// checksum, type and minimum payload to the fields, and hands over a message only once all of them
// have passed.
uint32_t fnv1a32(const void *bytes, size_t length) {
  const uint8_t *p = (const uint8_t *)bytes;
  uint32_t h = 0x811C9DC5u;
  for (size_t i = 0; i < length; i++) {
    h ^= p[i];
    h *= 0x01000193u;
  }
  return h;
}

namespace {

void put16(uint8_t *p, uint16_t v) {
  // Storing single bytes makes the result independent of the machine's byte order and alignment,
  // which odd offsets such as 11 in HASH need. 0x1234 is stored as 34 12.
  p[0] = (uint8_t)v;
  p[1] = (uint8_t)(v >> 8);
}
void put32(uint8_t *p, uint32_t v) {
  for (int i = 0; i < 4; i++) p[i] = (uint8_t)(v >> (8 * i));
}
uint16_t get16(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }
uint32_t get32(const uint8_t *p) {
  // Each byte is widened before its shift; without the cast, a top byte of 0x80 or more would be
  // shifted into the sign bit of an int.
  return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// Header into a zeroed body of `total` bytes (trailer included); false when
// it does not fit.
bool begin(uint8_t *buf, size_t cap, size_t total, uint32_t magic, uint32_t session, uint16_t type) {
  // A refused packet leaves the buffer untouched, since this test comes before the first write.
  if (!buf || total > cap || total > RNET_MAX_PACKET) return false;
  // Bytes that an encoder leaves unset, such as 13 in HASH, go out as zero instead of old buffer
  // contents, and the checksum covers them.
  memset(buf, 0, total);
  put32(buf, magic);
  put16(buf + 4, type);
  put32(buf + 6, session);
  return true;
}
int finish(uint8_t *buf, size_t total) {
  // For a total of 18, bytes 0 to 13 are hashed and the trailer fills 14 to 17. The total must be
  // at least 4, or the subtraction would wrap.
  put32(buf + total - 4, fnv1a32(buf, total - 4));
  return (int)total;
}

// slot, op, value, 13 zero, then three u32 at 14, 18, 22 (unused ones 0).
int build_slot_words(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint16_t type, size_t total,
                     uint8_t slot, uint8_t b11, uint8_t b12, uint8_t b13, uint32_t w14, uint32_t w18, uint32_t w22) {
  if (!begin(buf, cap, total, magic, session, type)) return -1;
  buf[10] = slot;
  buf[11] = b11;
  buf[12] = b12;
  buf[13] = b13;
  // A word is written only if it ends before the trailer: the one at 14 needs 14 + 4 + 4 = 22
  // bytes. In an 18-byte packet, offset 14 already belongs to the checksum.
  if (total >= 22) put32(buf + 14, w14);
  if (total >= 26) put32(buf + 18, w18);
  if (total >= 30) put32(buf + 22, w22);
  return finish(buf, total);
}

}  // namespace

int rnet_build_hello(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot, uint8_t players,
                     uint8_t delay) {
  return build_slot_words(buf, cap, magic, session, RNET_HELLO, 18, slot, players, delay, 0, 0, 0, 0);
}
int rnet_build_ready(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot) {
  return build_slot_words(buf, cap, magic, session, RNET_READY, 18, slot, 0, 0, 0, 0, 0, 0);
}
int rnet_build_bye(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot) {
  return build_slot_words(buf, cap, magic, session, RNET_BYE, 18, slot, 0, 0, 0, 0, 0, 0);
}
int rnet_build_start(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint32_t start_frame) {
  if (!begin(buf, cap, 18, magic, session, RNET_START)) return -1;
  put32(buf + 10, start_frame);
  return finish(buf, 18);
}
int rnet_build_delay(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t delay, uint32_t frame) {
  // DELAY has no sender slot: the delay itself takes byte 10, and the frame follows at 14.
  return build_slot_words(buf, cap, magic, session, RNET_DELAY, 22, delay, 0, 0, 0, frame, 0, 0);
}
int rnet_build_hash(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot, uint16_t epoch,
                    uint32_t frame, uint32_t hash) {
  if (!begin(buf, cap, 26, magic, session, RNET_HASH)) return -1;
  buf[10] = slot;
  put16(buf + 11, epoch);
  put32(buf + 14, frame);
  put32(buf + 18, hash);
  return finish(buf, 26);
}
int rnet_build_input(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot, uint16_t epoch,
                     uint32_t peer_high, const RnetInput *records, int count) {
  if (!records || count < 1 || count > RNET_MAX_INPUT_ENTRIES) return -1;
  // Header 10, fixed fields 8 and trailer 4. Two records of 2 data bytes add 8 each, giving 38;
  // the largest packet, 21 records of 32 bytes, takes 820.
  size_t total = 22;
  for (int i = 0; i < count; i++) {
    // Lengths are checked for all records before anything is written, which also bounds the copies
    // in the second loop.
    if (records[i].length > RNET_MAX_INPUT_BYTES) return -1;
    total += 6 + records[i].length;
  }
  if (!begin(buf, cap, total, magic, session, RNET_INPUT)) return -1;
  buf[10] = slot;
  buf[11] = (uint8_t)count;
  put16(buf + 12, epoch);
  put32(buf + 14, peer_high);
  uint8_t *p = buf + 18;
  for (int i = 0; i < count; i++) {
    put32(p, records[i].frame);
    put16(p + 4, records[i].length);
    memcpy(p + 6, records[i].data, records[i].length);
    p += 6 + records[i].length;
  }
  return finish(buf, total);
}
int rnet_build_xfer_begin(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot, uint8_t op,
                          uint8_t value, uint32_t id, uint32_t size, uint32_t digest) {
  return build_slot_words(buf, cap, magic, session, RNET_XFER_BEGIN, 30, slot, op, value, 0, id, size, digest);
}
int rnet_build_xfer_chunk(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot, uint32_t id,
                          uint32_t offset, const uint8_t *data, uint16_t length) {
  if (!data || length < 1 || length > RNET_CHUNK_BYTES) return -1;
  // Data starts at 26 and the trailer follows it, so a full chunk of 1120 bytes makes a packet of
  // 1150.
  const size_t total = 30 + (size_t)length;
  if (!begin(buf, cap, total, magic, session, RNET_XFER_CHUNK)) return -1;
  buf[10] = slot;
  put32(buf + 14, id);
  put32(buf + 18, offset);
  put16(buf + 22, length);
  memcpy(buf + 26, data, length);
  return finish(buf, total);
}
int rnet_build_xfer_ack(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot, uint32_t id,
                        uint32_t received) {
  return build_slot_words(buf, cap, magic, session, RNET_XFER_ACK, 26, slot, 0, 0, 0, id, received, 0);
}
int rnet_build_digest_offer(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot, uint8_t op,
                            uint8_t value, uint32_t size, uint32_t digest) {
  return build_slot_words(buf, cap, magic, session, RNET_DIGEST_OFFER, 26, slot, op, value, 0, size, digest, 0);
}
int rnet_build_digest_reply(uint8_t *buf, size_t cap, uint32_t magic, uint32_t session, uint8_t slot, uint8_t op,
                            uint8_t value, uint8_t match, uint32_t size, uint32_t digest) {
  return build_slot_words(buf, cap, magic, session, RNET_DIGEST_REPLY, 26, slot, op, value, match ? 1 : 0, size, digest,
                          0);
}

int rnet_parse_packet(const uint8_t *data, size_t length, uint32_t magic, RnetMessage *out) {
  if (!out) return -1;
  // Cleared before the packet is examined, so a rejected one cannot leave the previous message in
  // the caller's hands.
  memset(out, 0, sizeof *out);
  // 14 is the header plus the trailer; a shorter length would make the subtraction below wrap or
  // the header reads overrun.
  if (!data || length < 14) return -1;
  if (get32(data) != magic) return -1;
  const size_t end = length - 4;  // start of the checksum
  if (fnv1a32(data, end) != get32(data + end)) return -1;
  const uint16_t type = get16(data + 4);
  if (!((type >= 1 && type <= 13) || (type >= 20 && type <= 25))) return -1;
  const size_t payload = end - 10;
  size_t need = 0;
  switch (type) {
    case RNET_HELLO:
    case RNET_READY:
    case RNET_START:
    case RNET_BYE: need = 4; break;
    case RNET_INPUT:
    case RNET_DELAY: need = 8; break;
    case RNET_HASH:
    case RNET_XFER_ACK:
    case RNET_DIGEST_OFFER:
    case RNET_DIGEST_REPLY: need = 12; break;
    case RNET_XFER_BEGIN:
    case RNET_XFER_CHUNK: need = 16; break;
    default: need = 0; break;  // reserved: header and checksum suffice
  }
  // This one check covers the fixed-offset reads below: HASH needs 12 payload bytes, 10 to 21.
  // Input records and chunk data have lengths of their own and are checked where they are read.
  if (payload < need) return -1;
  // Decoding goes into a local, so a bad record halfway through an INPUT still leaves out cleared.
  RnetMessage m;
  memset(&m, 0, sizeof m);
  m.type = type;
  m.session = get32(data + 6);
  switch (type) {
    case RNET_HELLO:
      m.slot = data[10];
      m.players = data[11];
      m.delay = data[12];
      break;
    case RNET_READY:
    case RNET_BYE: m.slot = data[10]; break;
    case RNET_START: m.start_frame = get32(data + 10); break;
    case RNET_INPUT: {
      m.slot = data[10];
      const int count = data[11];
      // The upper bound also keeps the loop inside the inputs array.
      if (count < 1 || count > RNET_MAX_INPUT_ENTRIES) return -1;
      m.epoch = get16(data + 12);
      m.peer_high = get32(data + 14);
      size_t at = 18;
      for (int i = 0; i < count; i++) {
        // The record's 6-byte head must fit before its length can be read; the next test then
        // covers the data. A 2-byte record at 18 needs end to be at least 26.
        if (at + 6 > end) return -1;
        const uint16_t len = get16(data + at + 4);
        if (len > RNET_MAX_INPUT_BYTES || at + 6 + len > end) return -1;
        m.inputs[i].frame = get32(data + at);
        m.inputs[i].length = len;
        memcpy(m.inputs[i].data, data + at + 6, len);
        // Not carried on the wire; it marks the entries that were filled in here.
        m.inputs[i].valid = 1;
        at += 6 + (size_t)len;
      }
      m.input_count = count;
      break;
    }
    case RNET_HASH:
      m.slot = data[10];
      m.epoch = get16(data + 11);
      m.hash_frame = get32(data + 14);
      m.hash = get32(data + 18);
      break;
    case RNET_XFER_BEGIN:
      m.slot = data[10];
      m.op = data[11];
      m.value = data[12];
      m.transfer_id = get32(data + 14);
      m.size = get32(data + 18);
      m.digest = get32(data + 22);
      break;
    case RNET_XFER_CHUNK: {
      m.slot = data[10];
      m.transfer_id = get32(data + 14);
      m.chunk_offset = get32(data + 18);
      const uint16_t len = get16(data + 22);
      // The data must stop before the checksum: 100 bytes need end to be at least 126, a datagram
      // of 130.
      if (len < 1 || len > RNET_CHUNK_BYTES || 26 + (size_t)len > end) return -1;
      m.chunk_length = len;
      memcpy(m.chunk, data + 26, len);
      break;
    }
    case RNET_XFER_ACK:
      m.slot = data[10];
      m.transfer_id = get32(data + 14);
      m.acked = get32(data + 18);
      break;
    case RNET_DIGEST_OFFER:
    case RNET_DIGEST_REPLY:
      m.slot = data[10];
      m.op = data[11];
      m.value = data[12];
      // These two sit four bytes earlier than in XFER_BEGIN, as no transfer id precedes them.
      m.size = get32(data + 14);
      m.digest = get32(data + 18);
      break;
    // DELAY and the reserved types succeed with only type and session set.
    default: break;
  }
  *out = m;
  return 0;
}
