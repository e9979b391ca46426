// Fuzz target for what the lobby takes from an MQTT broker. The broker's
// bytes are outside input (anyone can run a broker, anyone who knows a topic
// can publish to it), so the packet reader, the PUBLISH checks, the opener
// and the queues must never crash or misframe, whatever arrives.
//
// Input: first byte: bit 0 host or guest, bit 1 the match already accepted,
// bit 7 selects the form of the rest:
//   clear: raw broker bytes, handed over in reads of (byte 1 + 1) bytes;
//   set:   messages (kind, length, data) that the harness seals with the
//          session's keys and wraps in PUBLISH packets to our inbox, so the
//          paths behind a good tag are reached too.
#include <cstdint>
#include <cstring>
#include <vector>

#include "net/lobby/mqtt_packet.h"
#include "net/lobby/sealed_message.h"
#include "net/lobby/signalling.h"

static const char kCode[] = "EU-GOAL-123456";
static SealedKeys g_keys;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  sealed_derive_keys(kCode, strlen(kCode), &g_keys);
  signalling_test_attach(kCode, true);
  return 0;
}

static void drain(void) {
  uint8_t kind = 0, buf[SIGNALLING_MAX_DATA];
  size_t len = 0;
  while (signalling_take_control(&kind, buf, sizeof buf, &len)) {
  }
  uint8_t type = 0, value = 0;
  char text[64];
  for (int i = 0; i < SIGNALLING_QUEUE; i++) signalling_take_ice(&type, &value, text, sizeof text);
}

static void sealed_publishes(const uint8_t *data, size_t size) {
  const char *inbox = signalling_inbox_topic();
  std::vector<uint8_t> stream;
  while (size >= 2) {
    const uint8_t kind = data[0];
    size_t n = data[1] * 10u;
    data += 2;
    size -= 2;
    if (n > size) n = size;
    uint8_t payload[SEALED_MAX_PAYLOAD];
    const int p = sealed_seal(&g_keys, kind, data, n, payload);
    data += n;
    size -= n;
    if (p < 0) continue;
    uint8_t body[2 + 96 + SEALED_MAX_PAYLOAD], head[4];
    const size_t b = mqtt_publish_body(inbox, payload, (size_t)p, body, sizeof body);
    const int h = mqtt_encode_length((uint32_t)b, head);
    stream.push_back(MQTT_PUBLISH);
    stream.insert(stream.end(), head, head + h);
    stream.insert(stream.end(), body, body + b);
  }
  signalling_test_receive(stream.data(), stream.size());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  const bool host = data[0] & 1;
  signalling_test_clear(host);
  if (data[0] & 2) {
    signalling_store_welcome((const uint8_t *)"welcome", 7);
    signalling_accept_match(host, 1);
  }
  if (data[0] & 0x80) {
    sealed_publishes(data + 1, size - 1);
  } else {
    const size_t chunk = (size_t)data[1] + 1;
    for (size_t at = 2; at < size; at += chunk)
      signalling_test_receive(data + at, size - at < chunk ? size - at : chunk);
  }
  drain();
  return 0;
}
