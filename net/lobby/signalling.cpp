#include "net/lobby/signalling.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include "net/lobby/mqtt_packet.h"
#include "net/lobby/sealed_message.h"
#include "net/lobby/secure_random.h"
#include "platform/platform.h"

const char kSignallingNoBroker[] = "Could not reach the online matchmaking service. Check your internet connection.";
const char kSignallingLost[] = "Lost the connection to the matchmaking service.";
const char kSignallingNamedUnreached[] = "Could not reach the matchmaking service that SNES_NET_MQTT_BROKERS names.";
const char kSignallingNoneToTry[] =
    "No matchmaking service can be tried: SNES_NET_MQTT_BROKERS is not a list of up to three HOST:PORT entries.";

const char *signalling_unreached_text(int source) {
  // Only the public brokers' failure says anything about the internet
  // connection: a broker the user named is usually a local one, and an
  // unreadable list reached nothing at all.
  if (source == SIGNALLING_BROKERS_NAMED) return kSignallingNamedUnreached;
  if (source == SIGNALLING_BROKERS_NONE) return kSignallingNoneToTry;
  return kSignallingNoBroker;
}

namespace {

// The public brokers; any MQTT 3.1.1 broker that takes anonymous clients on
// port 1883 serves.
const char *const kDefaultBrokers[SIGNALLING_MAX_BROKERS] = {"broker.emqx.io", "broker.hivemq.com",
                                                             "test.mosquitto.org"};
const char kDefaultPort[] = "1883";
const char kBrokerVariable[] = "SNES_NET_MQTT_BROKERS";

struct Broker {
  char host[256];
  char port[8];
  char why[64];  // why it was given up, for the line that lists them
};

struct QueueEntry {
  uint8_t kind;
  uint16_t len;
  uint8_t data[SIGNALLING_MAX_DATA];
};

struct MessageQueue {
  QueueEntry entry[SIGNALLING_QUEUE];
  int head;
  int count;
};

struct Client {
  bool active;
  bool is_host;
  bool subscribed;
  bool match_accepted;
  bool welcome_seen;  // guest: a welcome arrived, so the match is on
  bool connect_pending;
  bool connack_seen;  // the broker took the CONNECT: the SUBSCRIBE is the request it has yet to answer
  bool ping_outstanding;
  int fd = -1;  // the TCP socket, -1 when there is none
  int broker_index;
  int broker_count;
  int broker_source;  // SIGNALLING_BROKERS_*: where the list came from
  Broker brokers[SIGNALLING_MAX_BROKERS];
  uint32_t connect_start;
  // When the request the broker has yet to answer went out: the CONNECT,
  // then the SUBSCRIBE once the CONNACK is in.
  uint32_t asked_at;
  uint32_t last_ping;
  uint32_t ping_sent;
  uint32_t generation;  // counts closed connections
  SealedKeys keys;
  char inbox[96];
  char peer[96];
  char error[128];
  uint8_t welcome[SIGNALLING_WELCOME_MAX];
  size_t welcome_len;
};

// The large parts, kept apart so that they start out as zero bytes.
struct Buffers {
  MqttReader reader;
  MessageQueue control;
  MessageQueue ice;
  SealedNonceCache seen;
};

Client g;
Buffers gb;

const SignallingTurnCredentials kNoTurn = {};

uint32_t ticks(void) { return (uint32_t)plat_ticks_ms(); }

// Milliseconds from `since` to `now` on the wrapping 32-bit tick count.
uint32_t elapsed(uint32_t now, uint32_t since) { return now - since; }

void set_error(const char *text) { snprintf(g.error, sizeof g.error, "%s", text); }

// Notes why the broker being tried is given up (the first reason counts).
void broker_failed(const char *why) {
  if (g.broker_index < 0 || g.broker_index >= g.broker_count) return;
  Broker &b = g.brokers[g.broker_index];
  if (!b.why[0]) snprintf(b.why, sizeof b.why, "%s", why);
}

// No broker is left: one line naming every one that was tried and why,
// before the error text that the lobby shows. (A list that did not parse was
// named when it was read; nothing was tried then.)
void report_brokers_tried(void) {
  if (g.broker_count == 0) return;
  char line[1024];
  size_t n = 0;
  for (int i = 0; i < g.broker_count && n < sizeof line; i++) {
    const Broker &b = g.brokers[i];
    const bool v6 = strchr(b.host, ':') != nullptr;
    const int w = snprintf(line + n, sizeof line - n, "%s%s%s%s:%s (%s)", i ? ", " : "", v6 ? "[" : "", b.host,
                           v6 ? "]" : "", b.port, b.why[0] ? b.why : "no answer");
    if (w < 0) break;
    n += (size_t)w;
  }
  fprintf(stderr, "[Online] Could not reach the matchmaking service at %s\n", line);
}

void close_socket(void) {
  if (g.fd >= 0) close(g.fd);
  g.fd = -1;
  g.generation++;
  g.connect_pending = false;
  g.subscribed = false;
  g.connack_seen = false;
  g.ping_outstanding = false;
  mqtt_reader_reset(&gb.reader);
}

// One "host:port" entry of the override ("[v6]:port" for IPv6).
bool parse_broker(const char *text, size_t len, Broker *out) {
  const char *end = text + len;
  const char *host = text, *host_end = nullptr, *port = nullptr;
  if (len > 0 && text[0] == '[') {
    host = text + 1;
    host_end = (const char *)memchr(host, ']', (size_t)(end - host));
    if (!host_end || host_end + 1 >= end || host_end[1] != ':') return false;
    port = host_end + 2;
  } else {
    for (const char *p = end; p > text; p--) {
      if (p[-1] == ':') {
        host_end = p - 1;
        port = p;
        break;
      }
    }
    if (!host_end) return false;
  }
  const size_t host_len = (size_t)(host_end - host), port_len = (size_t)(end - port);
  if (host_len == 0 || host_len >= sizeof out->host || port_len == 0 || port_len > 5) return false;
  long value = 0;
  for (const char *p = port; p < end; p++) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + (*p - '0');
  }
  if (value < 1 || value > 65535) return false;
  memcpy(out->host, host, host_len);
  out->host[host_len] = '\0';
  snprintf(out->port, sizeof out->port, "%ld", value);
  return true;
}

// The broker list: the override when the variable is set (a malformed one
// leaves no broker at all rather than falling back to the public ones),
// else the public brokers.
void load_broker_list(const char *list) {
  g.broker_count = 0;
  memset(g.brokers, 0, sizeof g.brokers);
  g.broker_source = list && *list ? SIGNALLING_BROKERS_NAMED : SIGNALLING_BROKERS_PUBLIC;
  if (!list || !*list) {
    for (const char *host : kDefaultBrokers) {
      Broker &b = g.brokers[g.broker_count++];
      snprintf(b.host, sizeof b.host, "%s", host);
      snprintf(b.port, sizeof b.port, "%s", kDefaultPort);
    }
    return;
  }
  const char *p = list;
  while (*p) {
    const char *comma = strchr(p, ',');
    const size_t len = comma ? (size_t)(comma - p) : strlen(p);
    if (g.broker_count == SIGNALLING_MAX_BROKERS || !parse_broker(p, len, &g.brokers[g.broker_count])) {
      plat_env_warn("[Online]", kBrokerVariable, list, "is not a list of up to three HOST:PORT entries",
                    "no matchmaking service is tried");
      g.broker_count = 0;
      g.broker_source = SIGNALLING_BROKERS_NONE;
      return;
    }
    g.broker_count++;
    if (!comma) break;
    p = comma + 1;
  }
}

void load_brokers(void) { load_broker_list(plat_env(kBrokerVariable)); }

// Opens a non-blocking connection to the current broker or the next that
// takes one. False (with the error text) when none is left.
bool connect_next(void) {
  close_socket();
  while (g.broker_index < g.broker_count) {
    const Broker &b = g.brokers[g.broker_index];
    struct addrinfo hints;
    memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    struct addrinfo *res = nullptr;
    const int found = getaddrinfo(b.host, b.port, &hints, &res);
    if (found == 0 && res) {
      int fd = socket(res->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      if (fd >= 0) {
        if (connect(fd, res->ai_addr, res->ai_addrlen) == 0 || errno == EINPROGRESS || errno == EAGAIN) {
          freeaddrinfo(res);
          g.fd = fd;
          g.connect_pending = true;
          g.connect_start = ticks();
          printf("[Online] Connecting to the matchmaking service at %s port %s\n", b.host, b.port);
          return true;
        }
        broker_failed(strerror(errno));
        close(fd);
      } else {
        broker_failed(strerror(errno));
      }
    } else {
      broker_failed(found == EAI_SYSTEM ? strerror(errno) : gai_strerror(found));
    }
    if (res) freeaddrinfo(res);
    g.broker_index++;
  }
  report_brokers_tried();
  set_error(signalling_unreached_text(g.broker_source));
  return false;
}

// Before the SUBACK any trouble moves on to the next broker; when none is
// left the client stops with its error text.
void fail_over(void) {
  g.broker_index++;
  if (!connect_next()) g.active = false;
}

// The connection broke (or the broker broke the protocol). After the SUBACK
// that is final; before it the next broker is tried.
void connection_lost(void) {
  const bool was_subscribed = g.subscribed;
  close_socket();
  if (!g.active) return;  // stopping anyway
  if (was_subscribed || g.error[0]) {
    if (!g.error[0]) set_error(kSignallingLost);
    return;
  }
  broker_failed("closed the connection");
  if (g.broker_count > 0) fail_over();
}

void queue_push(MessageQueue *q, uint8_t kind, const uint8_t *data, size_t len) {
  if (q->count == SIGNALLING_QUEUE) return;  // full: the new message is dropped
  QueueEntry &e = q->entry[(q->head + q->count) % SIGNALLING_QUEUE];
  e.kind = kind;
  e.len = (uint16_t)len;
  if (len) memcpy(e.data, data, len);
  q->count++;
}

QueueEntry *queue_pop(MessageQueue *q) {
  if (q->count == 0) return nullptr;
  QueueEntry *e = &q->entry[q->head];
  q->head = (q->head + 1) % SIGNALLING_QUEUE;
  q->count--;
  return e;
}

bool send_connect(void) {
  uint8_t id[6];
  if (!secure_random(id, sizeof id)) return false;
  char client_id[24];
  snprintf(client_id, sizeof client_id, "zoltx%02x%02x%02x%02x%02x%02x", id[0], id[1], id[2], id[3], id[4], id[5]);
  uint8_t body[64];
  const size_t n = mqtt_connect_body(client_id, body, sizeof body);
  return n && mqtt_send_packet(MQTT_CONNECT, body, n);
}

// A PUBLISH from the broker: only our inbox, only sealed messages that open,
// each nonce once.
void handle_publish(const uint8_t *body, size_t len) {
  const uint8_t *topic = nullptr, *payload = nullptr;
  size_t topic_len = 0, payload_len = 0;
  if (!mqtt_parse_publish(body, len, &topic, &topic_len, &payload, &payload_len)) return;
  if (topic_len != strlen(g.inbox) || memcmp(topic, g.inbox, topic_len) != 0) return;
  uint8_t kind = 0;
  uint8_t data[SEALED_MAX_DATA];
  const int n = sealed_open(&g.keys, payload, payload_len, &kind, data);
  if (n < 0) return;
  if (sealed_nonce_cache_check_add(&gb.seen, payload)) return;  // a replay
  if (kind == SIGNAL_ICE) {
    // ICE signals belong to an arranged match; before it they are noise.
    if (!g.match_accepted && !g.welcome_seen) return;
    queue_push(&gb.ice, kind, data, (size_t)n);
    return;
  }
  if (g.match_accepted && g.is_host && g.welcome_len > 0 && kind == SIGNAL_HELLO) {
    // The guest missed our welcome: the same welcome again.
    signalling_publish(SIGNAL_WELCOME, g.welcome, g.welcome_len);
    return;
  }
  if (kind == SIGNAL_WELCOME && !g.is_host) g.welcome_seen = true;
  queue_push(&gb.control, kind, data, (size_t)n);
}

// Handles one packet; false when the broker's answer ends the connection.
bool handle_packet(const MqttPacket &p, uint32_t now) {
  g.ping_outstanding = false;  // the broker is still there
  switch (p.first >> 4) {
    case MQTT_TYPE_CONNACK: {
      if (p.len < 2 || p.body[1] != 0) {
        broker_failed("refused the session");
        connection_lost();
        return false;
      }
      uint8_t body[128];
      const size_t n = mqtt_subscribe_body(g.inbox, body, sizeof body);
      // The broker has answered: the SUBACK has its own time from here.
      g.asked_at = now;
      g.connack_seen = true;
      if (n) mqtt_send_packet(MQTT_SUBSCRIBE, body, n);
      return true;
    }
    case MQTT_TYPE_SUBACK:
      g.subscribed = p.len >= 3 && p.body[2] != 0x80;
      g.last_ping = now;
      return true;
    case MQTT_TYPE_PUBLISH: handle_publish(p.body, p.len); return true;
    default: return true;  // PINGRESP and everything else
  }
}

// Takes every whole packet out of the receive buffer. False when the
// connection went down.
bool handle_packets(uint32_t now) {
  MqttPacket p;
  for (;;) {
    const int r = mqtt_reader_next(&gb.reader, &p);
    if (r == 0) return true;
    if (r < 0) {
      broker_failed("answered with something that is not MQTT");
      connection_lost();  // a length that runs past four bytes: not MQTT
      return false;
    }
    const uint32_t generation = g.generation;
    if (!handle_packet(p, now) || g.generation != generation) return false;
  }
}

// Reads until the socket would block (with a limit, so a flood cannot hold
// the main thread), handling packets as they complete.
void receive(uint32_t now) {
  for (int reads = 0; reads < 256 && g.fd >= 0; reads++) {
    uint8_t *at = nullptr;
    const size_t room = mqtt_reader_room(&gb.reader, &at);
    if (room == 0) {  // cannot happen: a packet that does not fit is skipped
      connection_lost();
      return;
    }
    const ssize_t n = recv(g.fd, at, room, 0);
    if (n > 0) {
      mqtt_reader_wrote(&gb.reader, (size_t)n);
      if (!handle_packets(now)) return;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n < 0) broker_failed(strerror(errno));
    connection_lost();
    return;
  }
}

// A pending TCP connect: 1 when it completed (CONNECT sent), 0 while still
// pending, -1 when it failed (the client has moved on).
int finish_connect(uint32_t now) {
  struct pollfd pfd = {g.fd, POLLOUT, 0};
  const int r = poll(&pfd, 1, 0);
  if (r > 0) {
    int err = 0;
    socklen_t len = sizeof err;
    if (getsockopt(g.fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
      broker_failed(strerror(err ? err : errno));
      close_socket();
      fail_over();
      return -1;
    }
    g.connect_pending = false;
    g.asked_at = now;
    if (!send_connect()) {
      if (g.fd >= 0) {
        // No client id without the secure source; the session cannot go on.
        close_socket();
        set_error("Could not start online play.");
        g.active = false;
      }
      return -1;
    }
    return 1;
  }
  if (elapsed(now, g.connect_start) > SIGNALLING_CONNECT_MS) {
    broker_failed("no connection within 4 s");
    close_socket();
    fail_over();
    return -1;
  }
  return 0;
}

void clear_session(void) {
  g.subscribed = false;
  g.match_accepted = false;
  g.welcome_seen = false;
  g.active = false;
  gb.control.head = gb.control.count = 0;
  gb.ice.head = gb.ice.count = 0;
  mqtt_reader_reset(&gb.reader);
}

// Keys, topics and a clean session for the code.
bool begin_session(const char *invite_code, bool is_host) {
  signalling_stop();
  if (!invite_code || !*invite_code) return false;
  if (!sealed_derive_keys(invite_code, strlen(invite_code), &g.keys)) return false;
  char hex[2 * SEALED_TOPIC_ID_SIZE + 1];
  sealed_topic_hex(&g.keys, hex);
  snprintf(g.inbox, sizeof g.inbox, "zoltx/v1/%s/%s", hex, is_host ? "h" : "g");
  snprintf(g.peer, sizeof g.peer, "zoltx/v1/%s/%s", hex, is_host ? "g" : "h");
  g.active = true;
  g.is_host = is_host;
  g.broker_index = 0;
  g.error[0] = '\0';
  g.welcome_len = 0;
  sealed_nonce_cache_clear(&gb.seen);
  return true;
}

}  // namespace

bool signalling_start(const char *invite_code, bool is_host) {
  if (!begin_session(invite_code, is_host)) return false;
  load_brokers();
  if (!connect_next()) {
    g.active = false;
    return false;
  }
  return true;
}

void signalling_stop(void) {
  const bool say_goodbye = g.subscribed && g.fd >= 0;
  g.active = false;
  if (say_goodbye) mqtt_send_packet(MQTT_DISCONNECT, nullptr, 0);
  close_socket();
  clear_session();
}

void signalling_poll(void) {
  if (!g.active || g.fd < 0) return;
  const uint32_t now = ticks();
  if (g.connect_pending && finish_connect(now) != 1) return;
  // What has arrived is read before any time limit is judged: an answer
  // that waits on the socket came in time, however long this process was
  // kept from looking (stopped, or starved of the processor).
  receive(now);
  if (g.fd < 0 || g.connect_pending) return;  // gone, or the next broker is being reached
  if (!g.subscribed) {
    if (elapsed(now, g.asked_at) > SIGNALLING_SUBACK_MS) {
      broker_failed(g.connack_seen ? "did not answer the subscription within 5 s" : "no answer within 5 s");
      close_socket();  // a slow broker: no error text, the next one is tried
      fail_over();
    }
    return;
  }
  if (g.ping_outstanding && elapsed(now, g.ping_sent) > SIGNALLING_ANSWER_MS) {
    // The broker stopped answering while the TCP connection looks open.
    close_socket();
    set_error(kSignallingLost);
    return;
  }
  if (elapsed(now, g.last_ping) > SIGNALLING_PING_MS) {
    g.last_ping = now;
    if (mqtt_send_packet(MQTT_PINGREQ, nullptr, 0) && !g.ping_outstanding) {
      g.ping_outstanding = true;
      g.ping_sent = now;
    }
  }
}

void signalling_pump(void) { signalling_poll(); }

bool signalling_awaits_answer(uint32_t *asked_at) {
  if (!g.active || g.fd < 0 || g.connect_pending || g.subscribed) return false;
  if (asked_at) *asked_at = g.asked_at;
  return true;
}

bool signalling_connected(void) { return g.active && g.subscribed; }
bool signalling_ready(void) { return g.active && g.subscribed; }
const char *signalling_error_text(void) { return g.error; }

bool mqtt_send_packet(uint8_t first, const uint8_t *body, size_t length) {
  if (g.fd < 0) return false;
  uint8_t packet[5 + 2 + 96 + SEALED_MAX_PAYLOAD];
  const int header = mqtt_encode_length((uint32_t)length, packet + 1);
  if (header == 0 || 1 + (size_t)header + length > sizeof packet) return false;
  packet[0] = first;
  if (length) memcpy(packet + 1 + header, body, length);
  const size_t total = 1 + (size_t)header + length;
  const uint32_t started = ticks();
  size_t sent = 0;
  while (sent < total) {
    const ssize_t n = send(g.fd, packet + sent, total - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += (size_t)n;
      continue;
    }
    const bool again = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
    if (again && elapsed(ticks(), started) <= SIGNALLING_SEND_MS) {
      plat_sleep_ms(1);
      continue;
    }
    // A broker that stopped reading, or a broken connection. Half a packet
    // on the wire would misframe everything after it, so that connection
    // is done; an untouched one stays usable.
    if (!again || sent > 0) connection_lost();
    return false;
  }
  return true;
}

bool signalling_publish(uint8_t kind, const uint8_t *data, size_t length) {
  if (length > SIGNALLING_MAX_DATA || !g.active || !g.subscribed || g.fd < 0) return false;
  uint8_t payload[SEALED_MAX_PAYLOAD];
  const int n = sealed_seal(&g.keys, kind, data, length, payload);
  if (n < 0) return false;
  // Our own nonces count as seen: a message of ours reflected back into our
  // inbox is dropped like any other replay.
  sealed_nonce_cache_check_add(&gb.seen, payload);
  uint8_t body[2 + 96 + SEALED_MAX_PAYLOAD];
  const size_t b = mqtt_publish_body(g.peer, payload, (size_t)n, body, sizeof body);
  return b && mqtt_send_packet(MQTT_PUBLISH, body, b);
}

bool signalling_take_control(uint8_t *kind, uint8_t *buffer, size_t capacity, size_t *length) {
  QueueEntry *e = queue_pop(&gb.control);
  if (!e || e->len > capacity) return false;
  *kind = e->kind;
  if (e->len) memcpy(buffer, e->data, e->len);
  *length = e->len;
  return true;
}

int signalling_send_ice(uint8_t type, uint8_t value, const char *text) {
  uint8_t data[2 + SIGNALLING_ICE_TEXT_MAX];
  data[0] = type;
  data[1] = value;
  const size_t n = text ? strnlen(text, SIGNALLING_ICE_TEXT_MAX) : 0;
  if (n) memcpy(data + 2, text, n);
  return signalling_publish(SIGNAL_ICE, data, 2 + n) ? 0 : -1;
}

bool signalling_take_ice(uint8_t *type, uint8_t *value, char *buffer, size_t capacity) {
  signalling_poll();
  QueueEntry *e = queue_pop(&gb.ice);
  if (!e || capacity == 0 || e->len < 2) return false;
  *type = e->data[0];
  *value = e->data[1];
  size_t n = (size_t)e->len - 2;
  if (n > capacity - 1) n = capacity - 1;
  memcpy(buffer, e->data + 2, n);
  buffer[n] = '\0';
  return true;
}

void signalling_store_welcome(const uint8_t *data, size_t length) {
  if (!data || length > SIGNALLING_WELCOME_MAX) {
    g.welcome_len = 0;
    return;
  }
  memcpy(g.welcome, data, length);
  g.welcome_len = length;
}

void signalling_accept_match(bool is_host, uint32_t session_id) {
  (void)session_id;
  g.match_accepted = true;
  g.is_host = is_host;
}

bool signalling_match_accepted(void) { return g.match_accepted; }
bool signalling_is_host(void) { return g.is_host; }
const char *signalling_lobby_name(void) { return "mqtt"; }
const char *signalling_lobby_alias(void) { return ""; }
int signalling_request_turn(void) { return -1; }
const SignallingTurnCredentials *signalling_turn_credentials(void) { return &kNoTurn; }

bool signalling_test_attach(const char *invite_code, bool is_host) {
  if (!begin_session(invite_code, is_host)) return false;
  g.broker_count = 0;  // nothing to fail over to: no network, ever
  g.subscribed = true;
  g.last_ping = ticks();
  return true;
}

int signalling_test_load_brokers(const char *list) {
  load_broker_list(list);
  return g.broker_count;
}

void signalling_test_clear(bool is_host) {
  clear_session();
  sealed_nonce_cache_clear(&gb.seen);
  g.active = true;
  g.subscribed = true;
  g.is_host = is_host;
  g.error[0] = '\0';
  g.welcome_len = 0;
}

void signalling_test_receive(const uint8_t *data, size_t len) {
  const uint32_t now = ticks();
  while (len > 0 && g.active) {
    const size_t n = mqtt_reader_feed(&gb.reader, data, len);
    data += n;
    len -= n;
    if (!handle_packets(now)) return;
    if (n == 0) return;
  }
}

const char *signalling_inbox_topic(void) { return g.inbox; }
const char *signalling_peer_topic(void) { return g.peer; }
