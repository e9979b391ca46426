// Stand-ins for the services the shell calls whose components are not in the
// program yet: match shortcuts and campaign saves. Each keeps the real
// service's name and arguments and does what the real one does when it has
// nothing to do, so swapping one in is a matter of deleting its line here
// and including its header. They live in their own namespace so that a real service of the
// same name never clashes at link time.
#pragma once
#include <cstdint>
#include <cstdio>

namespace pending {

// ---- Match shortcuts, campaign saves, passwords -------------------------------------------------
inline int shortcuts_frame(bool /*healthy*/) { return 0; }
inline void shortcuts_clear_checkpoints(void) {}
inline void shortcuts_clear_all(void) {}
inline void checkpoint_state_reset(void) {}
inline const char *campaign_summary_text(const uint8_t *, bool) { return nullptr; }
inline bool campaign_autosave_publish(const char * /*label*/) { return false; }
// Password symbols: nothing can be imported or exported until the password
// component is in; both refuse.
inline bool password_import(uint8_t * /*wram*/, const uint8_t *, size_t) { return false; }
inline const char *password_context_message(void) { return ""; }
inline void password_state_reset(void) {}

}  // namespace pending
