// Stand-ins for the match shortcuts, campaign checkpoints and passwords of
// the saves until they are in the program: no match snapshot or checkpoint
// is held, and the password context never becomes ready. Delete this file
// when the real ones land.
#include "port/bridge/bridge_services.h"

void shortcuts_clear_all(void) {}
void checkpoint_state_reset(void) {}
bool password_set_context(const uint8_t *, size_t, const uint8_t *, size_t, uint32_t) { return false; }
