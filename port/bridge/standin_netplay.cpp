// Stand-in for online play until it is in the program: no session ever
// runs, so the gameplay options are never frozen. Delete this file when the
// real netplay_is_running lands.
#include "port/bridge/bridge_services.h"

bool netplay_is_running(void) { return false; }
