// The few MQTT 3.1.1 packets the lobby speaks, and the reader that cuts the
// broker's byte stream into packets. Numbers are big-endian; the remaining
// length is MQTT's variable-length integer (7 bits a byte, least significant
// group first, bit 7 set on every byte but the last, at most four bytes).
//
//   CONNECT     10 | 00 04 "MQTT" 04 02 00 3C | id length | client id
//   SUBSCRIBE   82 | 00 01 | topic length | topic | 00
//   PUBLISH     30 | topic length | topic | payload        (QoS 0)
//   PINGREQ     C0 00
//   DISCONNECT  E0 00
#pragma once
#include <cstddef>
#include <cstdint>

enum {
  MQTT_CONNECT = 0x10,
  MQTT_SUBSCRIBE = 0x82,
  MQTT_PUBLISH = 0x30,
  MQTT_PINGREQ = 0xC0,
  MQTT_DISCONNECT = 0xE0,
  // Received packet types (high nibble of the first byte).
  MQTT_TYPE_CONNACK = 2,
  MQTT_TYPE_PUBLISH = 3,
  MQTT_TYPE_SUBACK = 9,
  MQTT_KEEP_ALIVE_S = 60,
  MQTT_RECEIVE_BUFFER = 8192,
};

// Writes `len` as a remaining length; returns its byte count (1 to 4), or 0
// for a length MQTT cannot express.
int mqtt_encode_length(uint32_t len, uint8_t out[4]);

// Reads the fixed header at `buf` from `have` bytes. Returns 1 with the header
// length (first byte and length bytes) and the remaining length; 0 when more
// bytes are needed; -1 when the length runs into a fifth byte (malformed).
int mqtt_read_header(const uint8_t *buf, size_t have, size_t *header_len, uint32_t *remaining);

// Packet bodies (after the remaining length) into `out`; each returns the
// body length, or 0 when the body does not fit `cap` or a field is too long.
size_t mqtt_connect_body(const char *client_id, uint8_t *out, size_t cap);
size_t mqtt_subscribe_body(const char *topic, uint8_t *out, size_t cap);
size_t mqtt_publish_body(const char *topic, const uint8_t *payload, size_t len, uint8_t *out, size_t cap);

// Splits a PUBLISH body into topic and payload (QoS 0: no packet id). False
// when the body is too short for its topic length field or the topic runs
// past the end of the packet.
bool mqtt_parse_publish(const uint8_t *body, size_t len, const uint8_t **topic, size_t *topic_len,
                        const uint8_t **payload, size_t *payload_len);

// One packet out of the reader: valid until the reader is used again.
struct MqttPacket {
  uint8_t first;        // first byte: type in the high nibble, flags low
  const uint8_t *body;  // after the remaining length
  uint32_t len;         // remaining length
};

// The receive buffer. Packets are only ever taken whole from its start; a
// packet too large for the buffer (nothing the lobby asks for comes close) is
// skipped by exactly its declared length, so parsing never restarts in the
// middle of a packet.
struct MqttReader {
  uint8_t buf[MQTT_RECEIVE_BUFFER];
  size_t start;   // first byte not yet handed out
  size_t fill;    // bytes held
  uint64_t skip;  // bytes of an oversized packet still to throw away
};

void mqtt_reader_reset(MqttReader *r);
// Free room for the next read; moves what is held to the start first.
size_t mqtt_reader_room(MqttReader *r, uint8_t **at);
// Takes `n` bytes just written at the room's start.
void mqtt_reader_wrote(MqttReader *r, size_t n);
// Copies as many of `len` bytes as there is room for, as one read would;
// returns how many it took.
size_t mqtt_reader_feed(MqttReader *r, const uint8_t *data, size_t len);
// The next whole packet: 1 with `out` filled, 0 when none is complete, -1
// when the stream is malformed (the connection must be closed).
int mqtt_reader_next(MqttReader *r, MqttPacket *out);
