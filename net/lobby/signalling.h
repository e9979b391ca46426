// The lobby's signalling client: a minimal MQTT 3.1.1 client over one
// non-blocking TCP connection to a public broker. It subscribes to its own
// inbox topic and publishes sealed messages to the peer's inbox; both topics
// come from the invite code, so only the two holders of the code meet.
// Received messages are verified, opened and sorted into two queues: lobby
// control messages (hello, welcome, version) and ICE signals for netplay.
// One client per process, driven by explicit polls on the main thread.
//
// Brokers: three public ones on port 1883, tried in order; the variable
// SNES_NET_MQTT_BROKERS ("host:port", up to three separated by commas, an
// IPv6 address in brackets) replaces the whole list, e.g. for a local broker.
#pragma once
#include <cstddef>
#include <cstdint>

enum {
  SIGNAL_HELLO = 'H',    // guest to host: the version text
  SIGNAL_WELCOME = 'W',  // host to guest: session id (u32 big-endian), version text
  SIGNAL_VERSION = 'V',  // host to guest: the host's version text (a mismatch)
  SIGNAL_ICE = 'S',      // ICE signal: type, value, text without terminator
  SIGNALLING_MAX_DATA = 2304,
  SIGNALLING_QUEUE = 64,
  SIGNALLING_ICE_TEXT_MAX = 2047,
  SIGNALLING_WELCOME_MAX = 64,
  SIGNALLING_MAX_BROKERS = 3,
  // Time limits, in milliseconds.
  SIGNALLING_CONNECT_MS = 4000,  // TCP connect
  SIGNALLING_SUBACK_MS = 5000,   // CONNECT to CONNACK, then SUBSCRIBE to SUBACK (judged after reading)
  SIGNALLING_PING_MS = 20000,    // quiet time before a PINGREQ
  SIGNALLING_ANSWER_MS = 10000,  // a PINGREQ left unanswered this long: the broker is gone
  SIGNALLING_SEND_MS = 2000,     // one packet's whole send
};

extern const char kSignallingNoBroker[];  // "Could not reach the online matchmaking service. ..."
extern const char kSignallingLost[];      // "Lost the connection to the matchmaking service."

// Where the broker list came from.
enum SignallingBrokerSource : int {
  SIGNALLING_BROKERS_PUBLIC = 0,  // the public brokers (no SNES_NET_MQTT_BROKERS)
  SIGNALLING_BROKERS_NAMED = 1,   // the brokers SNES_NET_MQTT_BROKERS names
  SIGNALLING_BROKERS_NONE = 2,    // SNES_NET_MQTT_BROKERS did not read as a list: none
};
// The error text when no broker of the list was reached: kSignallingNoBroker
// (with its advice on the internet connection) for the public brokers only;
// for named brokers a text that leaves the reasons to the line that lists
// them, and for no broker one that says why none was tried.
const char *signalling_unreached_text(int source);

// Starts a session for the code as host or guest: stops any earlier one,
// derives keys and topics, connects to the first broker. True when a
// connection attempt is under way; false for an empty or overlong code or
// when no broker could be tried (the error text says so).
bool signalling_start(const char *invite_code, bool is_host);
// Sends DISCONNECT when subscribed, closes the socket, clears the session
// (queues, receive buffer, match); the error text survives.
void signalling_stop(void);
// One step of the connection and receive machine; never waits on the network.
void signalling_poll(void);
// The same as signalling_poll (the netplay glue's name for it).
void signalling_pump(void);
// True while the connection is made and the client waits for the broker's
// answer to what it sent on it (the CONNACK to its CONNECT, the SUBACK to its
// SUBSCRIBE), with the tick count when that went out in `*asked_at`: the
// answer may still come until SIGNALLING_SUBACK_MS from then, judged (after
// reading) by the client, which then moves on to the next broker.
bool signalling_awaits_answer(uint32_t *asked_at);
// Both true when running and subscribed.
bool signalling_connected(void);
bool signalling_ready(void);
// Empty when there is no error.
const char *signalling_error_text(void);

// Seals kind + data and publishes it to the peer's inbox. False when the data
// is longer than SIGNALLING_MAX_DATA, when not subscribed, when no secure
// nonce could be had or when the send fails.
bool signalling_publish(uint8_t kind, const uint8_t *data, size_t length);
// The oldest control message. False when none is queued, or when it is
// longer than `capacity` (it is removed and lost then).
bool signalling_take_control(uint8_t *kind, uint8_t *buffer, size_t capacity, size_t *length);

// Sends an ICE signal (text cut to 2,047 characters): 0 when sent, -1 otherwise.
int signalling_send_ice(uint8_t type, uint8_t value, const char *text);
// Polls once, then takes the oldest ICE signal with its text cut to
// capacity - 1 and terminated. False for an empty queue; for a zero capacity
// or a signal shorter than 2 bytes the signal is removed and lost (false).
bool signalling_take_ice(uint8_t *type, uint8_t *value, char *buffer, size_t capacity);

// The welcome the host sent, kept to answer a guest's repeated hellos once
// the match is accepted (at most 64 bytes; a longer one clears the store).
void signalling_store_welcome(const uint8_t *data, size_t length);
void signalling_accept_match(bool is_host, uint32_t session_id);
bool signalling_match_accepted(void);
bool signalling_is_host(void);

// Names for the netplay diagnostics: the alias is consulted first.
const char *signalling_lobby_name(void);   // "mqtt"
const char *signalling_lobby_alias(void);  // ""
// This lobby has no TURN credential service: -1, and an empty record.
struct SignallingTurnCredentials {
  char host[128];
  uint16_t port;
  char user[192];
  char password[128];
  uint8_t valid;  // always 0 here
};
int signalling_request_turn(void);
const SignallingTurnCredentials *signalling_turn_credentials(void);

// Internal: sends one whole packet (first byte, remaining length, body)
// within SIGNALLING_SEND_MS. A send cut off part-way leaves the stream
// unusable, so the connection is dropped then.
bool mqtt_send_packet(uint8_t first, const uint8_t *body, size_t length);

// ---- For tests and fuzzing --------------------------------------------------------
// A session for the code that is subscribed without any connection (nothing
// is ever sent or contacted), and bytes handed to it as if the broker sent
// them.
bool signalling_test_attach(const char *invite_code, bool is_host);
void signalling_test_receive(const uint8_t *data, size_t len);
// The broker list read from `list` as from the variable that overrides
// it (null or empty: the public brokers); returns the number of brokers.
int signalling_test_load_brokers(const char *list);
// Back to a fresh attached session of the same code (queues, receive buffer,
// seen nonces, match and error cleared) without deriving the keys again.
void signalling_test_clear(bool is_host);
// The two topics of the current session.
const char *signalling_inbox_topic(void);
const char *signalling_peer_topic(void);
