// Campaign checkpoint detection: reads the game's work RAM after each frame
// and reports, once each, the moments at which a cup or series campaign has
// settled at a new position (a competition set up, a result entered, a
// competition completed, a password accepted). The shell autosaves at each
// report; the password export asks whether the campaign stands settled.
#pragma once
#include <cstdint>

// The checkpoint text of this frame, or null. A checkpoint counts only when
// two consecutive healthy frames show the same kind and the same campaign
// state; the first one seen after a reset is only taken as the baseline.
const char *campaign_summary_text(const uint8_t *wram, bool healthy);
// Forgets everything (after an options change, a load or a soft reset).
void checkpoint_state_reset(void);
// The same, then the next password screen or set-up of the imported
// campaign is reported (after a password import).
void password_state_reset(void);
// Whether the campaign stands at a settled checkpoint (password export).
bool campaign_checkpoint_settled(const uint8_t *wram);
