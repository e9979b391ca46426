// Stand-in for the campaign passwords of the saves component until it is in
// the program: the password context is never ready, so import and export
// refuse with the context's standing reason; the symbol names are the
// game's alphabet, which the password page shows either way. Delete this
// file when the real one lands.
#include <cstring>

#include "port/menu/menu_saves.h"

namespace {
const char kUnavailable[] = "Password context unavailable";
const char *const kNames[64] = {
    "B", "C", "D", "F", "G", "H", "J", "K", "L", "M", "N",  "P",  "Q",    "R",       "S",    "T",
    "V", "W", "X", "Y", "Z", "b", "d", "f", "g", "h", "j",  "n",  "q",    "r",       "t",    "0",
    "1", "2", "3", "4", "5", "6", "7", "8", "-", "+", "DIV", "PI", "=",   "%",       "<",    ">",
    "~", "$", ":", "\"", "?", "!", "DOWN", "UP", "*", "#", "NOTE", "STAR", "SPADE", "DIAMOND", "CLUB", "HEART"};
}  // namespace

bool password_cb_import(const uint8_t *, size_t) { return false; }
bool password_cb_export(uint8_t *, size_t *) { return false; }
const char *password_cb_message(void) { return kUnavailable; }

const char *password_cb_symbol_name(int32_t value) {
  const uint32_t v = (uint32_t)value & 0xFFu;
  return v < 64 ? kNames[v] : "?";
}

char password_cb_symbol_char(int32_t value) {
  const char *name = password_cb_symbol_name(value);
  if (strcmp(name, "DIV") == 0) return '/';
  if (name[0] && !name[1] && (unsigned char)name[0] <= '~') return name[0];
  return 0;
}
