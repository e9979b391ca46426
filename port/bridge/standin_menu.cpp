// Stand-in for the in-game menu until it is in the program: there are no
// cached save lines to mark stale. Delete this file when the menu lands.
#include "port/bridge/bridge_services.h"

void menu_invalidate_save_info(void) {}
