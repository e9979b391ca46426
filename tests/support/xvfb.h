// Running a window test on an X server: without a display a test starts
// itself again under xvfb-run (filtered to the one test) and reports what
// that run did.
#pragma once
#include <string>

// The full path of a program on PATH; false when there is none.
bool find_on_path(const char *name, std::string *out);

// Runs the current test again under xvfb-run with `child_flag` set to "1",
// `marker_env` naming `marker` (the child touches it once it has a display)
// and SDL on X11. True when the child got that far; its exit code goes to
// *exit_code.
bool rerun_under_xvfb(const char *child_flag, const char *marker_env, const std::string &marker, int *exit_code);
