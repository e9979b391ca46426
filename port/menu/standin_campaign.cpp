// Stand-in for the campaign autosaves of the saves component until it is in
// the program: there is never an autosave to list or continue. Delete this
// file when the real one lands.
#include <cstdio>

#include "port/menu/menu_saves.h"

bool campaign_continue(void) { return false; }

bool campaign_save_info(char *text, size_t capacity) {
  if (text && capacity) snprintf(text, capacity, "%s", "No recoverable campaign save");
  return false;
}
