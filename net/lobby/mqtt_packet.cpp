/*
 * Builds the variable parts of outgoing packets and turns received bytes back into whole ones. The
 * body builders leave the first byte and the remaining length to the caller, which gets the latter
 * from mqtt_encode_length. On the receiving side mqtt_reader_room offers space, mqtt_reader_wrote
 * accounts for what was put there, and mqtt_reader_next is then called until it stops returning 1.
 * All of them share start and fill, with start <= fill <= the buffer size, so a reader must be
 * reset before its first use.
 */
#include "net/lobby/mqtt_packet.h"

#include <cstring>

int mqtt_encode_length(uint32_t len, uint8_t out[4]) {
  if (len > 268435455u) return 0;
  int n = 0;
  // The body runs at least once, so 0 still takes one byte; 200 becomes C8 01.
  do {
    uint8_t b = (uint8_t)(len & 0x7F);
    len >>= 7;
    if (len) b |= 0x80;
    out[n++] = b;
  } while (len);
  return n;
}

int mqtt_read_header(const uint8_t *buf, size_t have, size_t *header_len, uint32_t *remaining) {
  uint32_t value = 0;
  for (int i = 0; i < 4; i++) {
    // Length byte i sits at index i + 1, so i + 2 bytes must be held before it is read.
    if (have < (size_t)i + 2) return 0;
    const uint8_t b = buf[1 + i];
    value |= (uint32_t)(b & 0x7F) << (7 * i);
    if (!(b & 0x80)) {
      *header_len = (size_t)i + 2;
      *remaining = value;
      return 1;
    }
  }
  return -1;
}

namespace {

// Appends a u16 length and the text; false when it does not fit.
bool put_string(uint8_t *out, size_t cap, size_t *at, const char *text, size_t len) {
  if (len > 0xFFFF || *at + 2 + len > cap) return false;
  out[(*at)++] = (uint8_t)(len >> 8);
  out[(*at)++] = (uint8_t)len;
  memcpy(out + *at, text, len);
  *at += len;
  return true;
}

}  // namespace

size_t mqtt_connect_body(const char *client_id, uint8_t *out, size_t cap) {
  static const uint8_t kHead[10] = {0x00, 0x04, 'M', 'Q', 'T', 'T', 0x04, 0x02, 0x00, MQTT_KEEP_ALIVE_S};
  if (!client_id || cap < sizeof kHead) return 0;
  memcpy(out, kHead, sizeof kHead);
  size_t at = sizeof kHead;
  return put_string(out, cap, &at, client_id, strlen(client_id)) ? at : 0;
}

size_t mqtt_subscribe_body(const char *topic, uint8_t *out, size_t cap) {
  if (!topic || cap < 2) return 0;
  out[0] = 0x00;
  out[1] = 0x01;  // packet id
  size_t at = 2;
  // The string may end exactly at cap, which would leave no room for the QoS byte.
  if (!put_string(out, cap, &at, topic, strlen(topic)) || at >= cap) return 0;
  out[at++] = 0x00;  // requested QoS
  return at;
}

size_t mqtt_publish_body(const char *topic, const uint8_t *payload, size_t len, uint8_t *out, size_t cap) {
  if (!topic) return 0;
  size_t at = 0;
  if (!put_string(out, cap, &at, topic, strlen(topic)) || at + len > cap) return 0;
  if (len) memcpy(out + at, payload, len);
  return at + len;
}

bool mqtt_parse_publish(const uint8_t *body, size_t len, const uint8_t **topic, size_t *topic_len,
                        const uint8_t **payload, size_t *payload_len) {
  if (len < 2) return false;
  const size_t t = (size_t)body[0] << 8 | body[1];
  if (t > len - 2) return false;
  *topic = body + 2;
  *topic_len = t;
  *payload = body + 2 + t;
  *payload_len = len - 2 - t;
  return true;
}

void mqtt_reader_reset(MqttReader *r) {
  r->start = 0;
  r->fill = 0;
  r->skip = 0;
}

size_t mqtt_reader_room(MqttReader *r, uint8_t **at) {
  if (r->start > 0) {
    memmove(r->buf, r->buf + r->start, r->fill - r->start);
    r->fill -= r->start;
    r->start = 0;
  }
  *at = r->buf + r->fill;
  return sizeof r->buf - r->fill;
}

void mqtt_reader_wrote(MqttReader *r, size_t n) {
  uint8_t *at = r->buf + r->fill;
  // Bytes of an oversized packet go first: with skip 100 and n 150, the last 50 move down and are
  // kept.
  if (r->skip > 0) {
    const size_t drop = r->skip < n ? (size_t)r->skip : n;
    memmove(at, at + drop, n - drop);
    r->skip -= drop;
    n -= drop;
  }
  r->fill += n;
}

size_t mqtt_reader_feed(MqttReader *r, const uint8_t *data, size_t len) {
  uint8_t *at = nullptr;
  const size_t room = mqtt_reader_room(r, &at);
  const size_t n = len < room ? len : room;
  if (n) memcpy(at, data, n);
  mqtt_reader_wrote(r, n);
  return n;
}

int mqtt_reader_next(MqttReader *r, MqttPacket *out) {
  const uint8_t *data = r->buf + r->start;
  const size_t have = r->fill - r->start;
  size_t header = 0;
  uint32_t remaining = 0;
  const int h = mqtt_read_header(data, have, &header, &remaining);
  if (h <= 0) return h;
  // Summed in 64 bits, and checked against the buffer before the wait below, since an oversized
  // packet could never become complete. There have is below total, so the skip count cannot wrap.
  const uint64_t total = (uint64_t)header + remaining;
  if (total > sizeof r->buf) {
    // Larger than anything we could hold: throw away exactly its bytes.
    r->skip = total - have;
    r->start = r->fill = 0;
    return 0;
  }
  if (have < total) return 0;
  out->first = data[0];
  out->body = data + header;
  out->len = remaining;
  // Only start moves; the body stays in place until mqtt_reader_room shifts the buffer.
  r->start += (size_t)total;
  return 1;
}
