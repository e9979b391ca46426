// The command line's join with an invite code (--online-join).
#pragma once

// Before the command line's lobby joins with `typed`: a line when the code
// it is read as left characters out (anything but letters, digits and '-')
// or was cut to its first 39, and one when it is too short for an invite
// code, which the lobby then refuses with its own line. The launcher's
// join shows its own screen instead.
void shell_note_join_code(const char *typed);
