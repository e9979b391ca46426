#include "net/lobby/lobby.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "net/lobby/secure_random.h"
#include "net/lobby/signalling.h"
#include "net/lobby/time_zone.h"
#include "platform/platform.h"

const char kLobbyVersion[] = "1.0.0-54344cb";

namespace {

const size_t kVersionLen = sizeof kLobbyVersion - 1;  // 13

const char *const kWords[32] = {"TIGER", "EAGLE",   "LION",   "FALCON", "COMET",  "ROCKET",  "THUNDER", "STORM",
                                "GOAL",  "STRIKER", "KEEPER", "CORNER", "VOLLEY", "HEADER",  "TACKLE",  "DRIBBLE",
                                "GOLD",  "SILVER",  "BLAZE",  "FROST",  "SHADOW", "VIPER",   "COBRA",   "PANTHER",
                                "WOLF",  "BEAR",    "SHARK",  "HAWK",   "RAVEN",  "PHOENIX", "DRAGON",  "TITAN"};

const char kCouldNotStart[] = "Could not start online play.";
const char kTypeTheCode[] = "Type the invite code from the host.";
const char kNoService[] = "The online matchmaking service did not answer. Try again later.";
const char kWaiting[] = "Waiting for your opponent to join...";
const char kLooking[] = "Looking for the host...";
const char kOtherVersion[] = "Someone tried to join with a different version.";
const char kHostVersion[] = "The host is running a different version of Brelvar.";
const char kNoHost[] = "No host answered with that invite code. Check the code with the host.";
const char kArranged[] = "Connecting to your opponent...";

struct Lobby {
  int state;
  char code[LOBBY_CODE_CAP];
  char status[LOBBY_STATUS_CAP];
  bool is_host;
  int hello_count;
  uint32_t start_time;
  uint32_t next_hello;
  uint32_t first_hello;  // when the guest's first hello went out
  OnlineMatchRecord match;
};

Lobby g;

uint32_t ticks(void) { return (uint32_t)plat_ticks_ms(); }

void set_status(const char *text) { snprintf(g.status, sizeof g.status, "%s", text); }

int fail(const char *message) {
  set_status(message);
  signalling_stop();
  g.state = LOBBY_FAILED;
  return g.state;
}

// A uniform value below `bound` from the secure source.
bool random_below(uint32_t bound, uint32_t *out) {
  const uint32_t limit = UINT32_MAX - UINT32_MAX % bound;  // no modulo bias
  for (int tries = 0; tries < 64; tries++) {
    uint32_t v = 0;
    if (!secure_random(&v, sizeof v)) return false;
    if (v < limit) {
      *out = v % bound;
      return true;
    }
  }
  return false;
}

// True while the broker's answer to what the client sent only once the
// lobby's time had run out may still come. Such a packet went out in the
// turn that read what had come in time (the process was stopped, or starved
// of the processor, while the broker answered: the CONNACK, say, answered
// by the SUBSCRIBE); its answer has the client's own time, which ends the
// wait (the client moves on, and the lobby's limit is judged again).
bool answer_still_due(void) {
  uint32_t asked_at = 0;
  return signalling_awaits_answer(&asked_at) && (int32_t)(asked_at - g.start_time) > (int32_t)LOBBY_CONNECT_MS;
}

// Both roles from here on: the signalling client with the code.
int start_flow(bool is_host) {
  g.is_host = is_host;
  g.hello_count = 0;
  g.next_hello = 0;
  g.start_time = ticks();
  if (signalling_start(g.code, is_host)) {
    g.state = LOBBY_CONNECTING;
    set_status("Connecting...");
    return 1;
  }
  const char *error = signalling_error_text();
  fail(error && *error ? error : kCouldNotStart);
  return 0;
}

void arrange(uint32_t session_id) {
  signalling_accept_match(g.is_host, session_id);
  OnlineMatchRecord &m = g.match;
  memset(&m, 0, sizeof m);
  m.slot = g.is_host ? 0 : 1;
  m.session_id = session_id;
  m.input_delay = LOBBY_INPUT_DELAY;
  snprintf(m.bind, sizeof m.bind, "0.0.0.0:%d", g.is_host ? 7777 : 7778);
  snprintf(m.peer, sizeof m.peer, "0.0.0.0:%d", g.is_host ? 7778 : 7777);
  set_status(kArranged);
  g.state = LOBBY_ARRANGED;
}

// The host welcomes a guest of the same version. A welcome that could not
// be sent (or no session id to send) leaves the host waiting: the guest's
// next hello is answered again.
bool host_welcome(void) {
  uint32_t id = 0;
  do {
    if (!secure_random(&id, sizeof id)) return false;
  } while (id == 0);
  uint8_t welcome[4 + sizeof kLobbyVersion];
  welcome[0] = (uint8_t)(id >> 24);
  welcome[1] = (uint8_t)(id >> 16);
  welcome[2] = (uint8_t)(id >> 8);
  welcome[3] = (uint8_t)id;
  memcpy(welcome + 4, kLobbyVersion, kVersionLen);
  if (!signalling_publish(SIGNAL_WELCOME, welcome, 4 + kVersionLen)) return false;
  signalling_store_welcome(welcome, 4 + kVersionLen);
  arrange(id);
  return true;
}

// Control messages in the waiting states; true when the flow moved on.
bool handle_control(void) {
  uint8_t kind = 0;
  uint8_t data[128];
  size_t len = 0;
  while (signalling_take_control(&kind, data, sizeof data - 1, &len)) {
    data[len] = 0;
    if (g.is_host && kind == SIGNAL_HELLO) {
      if (len == kVersionLen && memcmp(data, kLobbyVersion, kVersionLen) == 0) {
        if (host_welcome()) return true;
        continue;
      }
      signalling_publish(SIGNAL_VERSION, (const uint8_t *)kLobbyVersion, kVersionLen);
      set_status(kOtherVersion);
      continue;
    }
    if (!g.is_host && kind == SIGNAL_WELCOME && len >= 4) {
      arrange((uint32_t)data[0] << 24 | (uint32_t)data[1] << 16 | (uint32_t)data[2] << 8 | data[3]);
      return true;
    }
    if (!g.is_host && kind == SIGNAL_VERSION) {
      fail(kHostVersion);
      return true;
    }
  }
  return false;
}

}  // namespace

size_t lobby_clean_code(const char *typed, char out[LOBBY_CODE_CAP], size_t *left_out, bool *cut) {
  size_t n = 0, others = 0;
  bool more = false;
  for (const char *p = typed ? typed : ""; *p; p++) {
    const unsigned char c = (unsigned char)*p;
    if (c != '-' && !(c < 128 && isalnum(c))) others++;
    else if (n < LOBBY_CODE_CAP - 1) out[n++] = (char)toupper(c);
    else more = true;
  }
  out[n] = '\0';
  if (left_out) *left_out = others;
  if (cut) *cut = more;
  return n;
}

bool lobby_make_code(const char *region, char out[LOBBY_CODE_CAP]) {
  uint32_t word = 0, number = 0;
  if (!random_below(32, &word) || !random_below(1000000, &number)) return false;
  snprintf(out, LOBBY_CODE_CAP, "%s-%s-%06u", region, kWords[word], (unsigned)number);
  return true;
}

void lobby_reset(void) {
  if (g.state != LOBBY_IDLE && g.state != LOBBY_ARRANGED) signalling_stop();
  g.code[0] = '\0';
  g.status[0] = '\0';
  g.state = LOBBY_IDLE;
}

int lobby_host_start(void) {
  lobby_reset();
  char zone[128];
  time_zone_name(zone, sizeof zone);
  if (!lobby_make_code(time_zone_region(zone), g.code)) {
    g.code[0] = '\0';
    fail(kCouldNotStart);
    return 0;
  }
  return start_flow(true);
}

int lobby_join_start(const char *typed) {
  lobby_reset();
  if (lobby_clean_code(typed, g.code) < LOBBY_CODE_MIN) {
    set_status(kTypeTheCode);
    g.state = LOBBY_FAILED;
    return 0;
  }
  return start_flow(false);
}

int lobby_poll(void) {
  if (g.state == LOBBY_IDLE || g.state == LOBBY_ARRANGED || g.state == LOBBY_FAILED) return g.state;
  signalling_poll();
  const char *error = signalling_error_text();
  if (error && *error) return fail(error);
  const uint32_t now = ticks();
  if (g.state == LOBBY_CONNECTING) {
    if (signalling_connected()) {
      g.state = g.is_host ? LOBBY_HOST_WAITING : LOBBY_GUEST_LOOKING;
      set_status(g.is_host ? kWaiting : kLooking);
    } else if (now - g.start_time > LOBBY_CONNECT_MS && !answer_still_due()) {
      return fail(kNoService);
    }
  }
  if (g.state == LOBBY_HOST_WAITING || g.state == LOBBY_GUEST_LOOKING) {
    if (handle_control()) return g.state;
  }
  if (g.state == LOBBY_GUEST_LOOKING && (g.hello_count == 0 || (int32_t)(now - g.next_hello) >= 0)) {
    if (g.hello_count >= LOBBY_HELLOS) {
      // The text says how long the guest asked.
      char line[LOBBY_STATUS_CAP];
      snprintf(line, sizeof line, "%s (waited %u s)", kNoHost, (unsigned)((now - g.first_hello + 500) / 1000));
      return fail(line);
    }
    if (g.hello_count == 0) g.first_hello = now;
    signalling_publish(SIGNAL_HELLO, (const uint8_t *)kLobbyVersion, kVersionLen);
    g.hello_count++;
    g.next_hello = now + LOBBY_HELLO_MS;
  }
  return g.state;
}

const char *lobby_invite_code(void) { return g.code; }
const char *lobby_status_text(void) { return g.status; }

bool lobby_take_match(OnlineMatchRecord *out) {
  if (g.state != LOBBY_ARRANGED || !out) return false;
  *out = g.match;
  return true;
}

void lobby_stop(void) { signalling_stop(); }
