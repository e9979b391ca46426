// The online lobby: two players meet without exchanging addresses. The host
// makes an invite code REGION-WORD-NNNNNN and passes it on by any means; the
// guest types it. Both connect the signalling client with the code (which
// also derives the message keys and topics); the guest asks for the host with
// hellos, the host answers with a welcome carrying a fresh session id (or
// with its version when the versions differ), and both end with an
// OnlineMatchRecord for the netplay start. A small state machine polled on
// the main thread, from the launcher's online screens or the command line.
#pragma once
#include <cstddef>
#include <cstdint>

enum LobbyFlow : int {
  LOBBY_IDLE = 0,
  LOBBY_CONNECTING = 1,
  LOBBY_HOST_WAITING = 2,
  LOBBY_GUEST_LOOKING = 3,
  // 4 and 5 are not used.
  LOBBY_ARRANGED = 6,
  LOBBY_FAILED = 7,
};

enum {
  LOBBY_CODE_CAP = 40,     // invite code: at most 39 characters
  LOBBY_STATUS_CAP = 160,  // status text: at most 159 characters
  LOBBY_CODE_MIN = 8,      // a typed code needs at least this many characters
  LOBBY_CONNECT_MS = 15000,
  LOBBY_HELLO_MS = 2000,
  LOBBY_HELLOS = 15,
  LOBBY_INPUT_DELAY = 3,
};

// The arranged match (140 bytes, copied whole; the launcher hands the same
// bytes to the shell).
struct OnlineMatchRecord {
  uint32_t slot;         // 0 host, 1 guest
  uint32_t session_id;   // never 0
  uint32_t input_delay;  // always 3
  char bind[64];         // "0.0.0.0:7777" on the host, ":7778" on the guest
  char peer[64];         // the other port
};
static_assert(sizeof(OnlineMatchRecord) == 140, "the match record is 140 bytes");

// Sent with hello, welcome and version messages (13 characters, no terminator).
extern const char kLobbyVersion[];

// Hosting: makes a code, starts the signalling client. Non-zero when started
// (connecting); 0 on failure (failed, with the reason in the status text).
int lobby_host_start(void);
// Joining with the typed text (letters, digits and '-' kept, upper-cased, at
// most 39). Non-zero when started; 0 on failure.
int lobby_join_start(const char *typed);
// One step; returns the flow state. Callers poll about every 16 ms until it
// returns LOBBY_ARRANGED or LOBBY_FAILED.
int lobby_poll(void);
// Cancels: stops the signalling client (unless idle or arranged) and clears
// code, status text and state.
void lobby_reset(void);
const char *lobby_invite_code(void);
const char *lobby_status_text(void);
// Copies the match record; true only when arranged and `out` is not null.
bool lobby_take_match(OnlineMatchRecord *out);
// Leaves the signalling session (sends DISCONNECT) once netplay runs.
void lobby_stop(void);

// Parts of the flow, for tests.
// The typed text as a code: at most 39 kept characters; returns their count.
// *left_out (when given) counts the characters that are no letter, digit or
// '-', and *cut says whether more than 39 of those were typed.
size_t lobby_clean_code(const char *typed, char out[LOBBY_CODE_CAP], size_t *left_out = nullptr, bool *cut = nullptr);
// A fresh code for the region from the secure random source; false when the
// source fails.
bool lobby_make_code(const char *region, char out[LOBBY_CODE_CAP]);
