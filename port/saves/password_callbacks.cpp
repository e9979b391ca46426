// The password component's reach into the running game: import and export
// for the password page and the command line, on the live work RAM.
#include <cstdio>

#include "port/bridge/game_hooks.h"
#include "port/saves/campaign_checkpoint.h"
#include "port/saves/match_shortcuts.h"
#include "port/saves/passwords.h"
#include "runtime/host/frame.h"

namespace {

char g_message[PASSWORD_MESSAGE_CAP];

bool fail(const char *text) {
  snprintf(g_message, sizeof g_message, "%s", text);
  return false;
}

// The password component's own reason, or the general one without it.
bool fail_with_reason(void) {
  const char *why = password_context_message();
  return fail(why && *why ? why : "Passwords require unmodified retail gameplay");
}

}  // namespace

bool password_cb_import(const uint8_t *symbols, size_t length) {
  // The healthy-frame flag of the last frame, as the shortcuts keep it.
  if (!shortcuts_healthy_frame()) return fail("Wait for the cartridge Password screen");
  if (!password_import(runtime_wram(), symbols, length)) return fail_with_reason();
  restore_stadium_view();
  shortcuts_clear_checkpoints();
  password_state_reset();
  g_message[0] = '\0';
  return true;
}

bool password_cb_export(uint8_t *out, size_t *length) {
  if (!password_context_ready()) {
    password_export(nullptr, nullptr, 0, nullptr);  // sets the standing reason
    return fail_with_reason();
  }
  if (!shortcuts_healthy_frame() || !campaign_checkpoint_settled(runtime_wram())) {
    return fail("Export at a settled campaign checkpoint");
  }
  if (!length || !password_export(runtime_wram(), out, *length, length)) return fail_with_reason();
  g_message[0] = '\0';
  return true;
}

const char *password_cb_message(void) { return g_message; }
