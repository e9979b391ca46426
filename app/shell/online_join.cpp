// The command line's join: how the typed --online-join code is read, said
// before the lobby takes it.
#include "app/shell/online_join.h"

#include <cstdio>

#include "net/lobby/lobby.h"
#include "platform/platform.h"

// Cleans the typed code with lobby_clean_code, then reports separately what was dropped or cut and
// whether too little is left; a null code gets no line.
void shell_note_join_code(const char *typed) {
  if (!typed) return;
  char code[LOBBY_CODE_CAP];
  size_t others = 0;
  bool cut = false;
  const size_t kept = lobby_clean_code(typed, code, &others, &cut);
  char what[96], instead[LOBBY_CODE_CAP + 96];
  if (others && cut) {
    // LOBBY_CODE_CAP counts the closing zero, so the limit named is one less: a cap of 40 gives
    // 39.
    snprintf(what, sizeof what, "has characters other than letters, digits and '-', and more than %d of those",
             (int)LOBBY_CODE_CAP - 1);
    snprintf(instead, sizeof instead, "the others are left out and the code is the first %d: '%s'",
             (int)LOBBY_CODE_CAP - 1, code);
  } else if (others) {
    snprintf(what, sizeof what, "has characters other than letters, digits and '-'");
    snprintf(instead, sizeof instead, "they are left out: the code is '%s'", code);
  } else if (cut) {
    snprintf(what, sizeof what, "has more than %d letters, digits and '-'", (int)LOBBY_CODE_CAP - 1);
    snprintf(instead, sizeof instead, "the code is the first %d: '%s'", (int)LOBBY_CODE_CAP - 1, code);
  }
  // The texts are filled only in the branches above, so this condition must match theirs or unset
  // buffers would be passed on.
  if (others || cut) plat_warn_value("[Online]", "Option", "--online-join", typed, what, instead);
  // Tested apart from the warning: leaving characters out can itself make the code too short, and
  // then both lines appear.
  if (kept < LOBBY_CODE_MIN)
    fprintf(stderr, "[Online] The code '%s' has %zu character%s; an invite code has at least %d, as EU-GOAL-123456\n",
            code, kept, kept == 1 ? "" : "s", (int)LOBBY_CODE_MIN);
}
