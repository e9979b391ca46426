// Fuzz target for the JSON reader and the pack reader on top of it. Pack
// files are outside input (downloaded mods), so no text may crash the
// reader, read past its end or leave its nesting count unbalanced.
//
// Input: first byte even: the rest is walked with every reader operation;
// odd: the rest is read as a mod pack file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "port/mods/json_reader.h"
#include "port/mods/mod_pack.h"

static bool walk_value(JsonCursor *c);

static bool any_element(JsonCursor *c, void *) { return walk_value(c); }

static bool any_key(JsonCursor *c, const char *key, void *) {
  if (strlen(key) > 63) abort();
  return key[0] == 's' ? json_skip_value(c) : walk_value(c);
}

static bool walk_value(JsonCursor *c) {
  json_skip_blanks(c);
  switch (*c->cursor) {
    case '{': return json_read_object(c, any_key, nullptr);
    case '[': return json_read_array(c, any_element, nullptr);
    case '"': {
      char buf[8];
      bool ok = json_read_string(c, buf, sizeof buf);
      if (strlen(buf) > 7) abort();
      return ok;
    }
    case 't':
    case 'f':
    case 'n': return json_skip_value(c);
    default: {
      int32_t v = 0;
      return json_read_int(c, &v);
    }
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  std::vector<char> text(data + 1, data + size);
  text.push_back('\0');
  const char *begin = text.data();
  const char *end = begin + text.size() - 1;
  if (data[0] & 1) {
    g_mod_table.count = 0;
    memset(&g_mod_status, 0, sizeof g_mod_status);
    mod_load_pack_text("fuzz.json", "fuzz.json", begin);
    if (g_mod_status.first_error[95] != '\0') abort();
    return 0;
  }
  JsonCursor c;
  json_cursor_init(&c, begin);
  bool ok = walk_value(&c);
  if (c.cursor < begin || c.cursor > end) abort();
  if (c.depth != 0) abort();
  if (c.error && (c.error_line < 1 || c.error_line > c.line)) abort();
  if (ok && c.error) abort();
  return 0;
}
