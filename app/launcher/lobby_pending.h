// Stand-ins for the online lobby until online play is in the program. They
// keep the real services' names and arguments and behave as the real ones do
// when the signalling client cannot start: hosting and joining fail with the
// lobby's own texts, so the launcher's online screens show a failed lobby.
// Swapping the real services in means including their header instead.
#pragma once
#include <cctype>
#include <cstdio>
#include <cstring>

namespace launcher_pending {

enum { LOBBY_IDLE = 0, LOBBY_ARRANGED = 6, LOBBY_FAILED = 7 };

struct LobbyStandIn {
  int state;
  char status[160];
  char invite[40];
};

inline LobbyStandIn &lobby_stand_in(void) {
  static LobbyStandIn s = {};
  return s;
}

inline void lobby_reset(void) {
  LobbyStandIn &s = lobby_stand_in();
  s.state = LOBBY_IDLE;
  s.status[0] = '\0';
  s.invite[0] = '\0';
}

inline void lobby_host_start(void) {
  lobby_reset();
  LobbyStandIn &s = lobby_stand_in();
  snprintf(s.status, sizeof s.status, "%s", "Could not start online play.");
  s.state = LOBBY_FAILED;
}

inline void lobby_join_start(const char *code) {
  lobby_reset();
  LobbyStandIn &s = lobby_stand_in();
  size_t n = 0;
  for (const char *p = code ? code : ""; *p && n < sizeof s.invite - 1; p++)
    if (*p == '-' || isalnum((unsigned char)*p)) s.invite[n++] = (char)toupper((unsigned char)*p);
  s.invite[n] = '\0';
  snprintf(s.status, sizeof s.status, "%s",
           n < 8 ? "Type the invite code from the host." : "Could not start online play.");
  s.state = LOBBY_FAILED;
}

inline int lobby_poll(void) { return lobby_stand_in().state; }
inline const char *lobby_invite_code(void) { return lobby_stand_in().invite; }
inline const char *lobby_status_text(void) { return lobby_stand_in().status; }
inline bool lobby_take_match(void *record) { return false; }

}  // namespace launcher_pending
