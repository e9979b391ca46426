// JSON with comments, read in one forward pass over a NUL-terminated text.
#include "port/mods/json_reader.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

// Numbers are read in the "C" locale whatever the process locale says, so a
// pack reads the same on a machine whose decimal separator is a comma.
locale_t c_locale(void) {
  // Created once and kept for the life of the process. If creation fails it stays null and
  // json_scan_number falls back to plain strtod.
  static locale_t loc = newlocale(LC_ALL_MASK, "C", (locale_t)0);
  return loc;
}

bool enter(JsonCursor *c) {
  // On refusal the depth is not raised, so the callers return at once without lowering it. The
  // limit bounds the recursion through json_read_object and json_read_array.
  if (c->depth >= JSON_MAX_DEPTH) return json_fail(c, "nesting too deep");
  c->depth++;
  return true;
}

bool skip_member(JsonCursor *c, const char *, void *) { return json_skip_value(c); }
bool skip_element(JsonCursor *c, void *) { return json_skip_value(c); }

bool read_object_members(JsonCursor *c, JsonKeyFn on_key, void *record) {
  // The caller has already checked for the opening brace.
  c->cursor++;  // '{'
  json_skip_blanks(c);
  if (*c->cursor == '}') {
    c->cursor++;
    return true;
  }
  for (;;) {
    // Longer keys are cut to 63 bytes by json_read_string, and the handler sees the shortened key.
    char key[64];
    if (!json_read_string(c, key, sizeof key)) return false;
    json_skip_blanks(c);
    if (*c->cursor != ':') return json_fail(c, "expected ':'");
    c->cursor++;
    // The handler must consume exactly one value, since the next thing expected is a comma or the
    // closing brace. After a comma another key is required, so {"a":1,} fails with "expected a
    // string".
    if (!on_key(c, key, record)) return false;
    json_skip_blanks(c);
    if (*c->cursor == ',') {
      c->cursor++;
      continue;
    }
    if (*c->cursor == '}') {
      c->cursor++;
      return true;
    }
    return json_fail(c, "expected ',' or '}'");
  }
}

bool read_array_elements(JsonCursor *c, JsonElementFn on_element, void *record) {
  c->cursor++;  // '['
  json_skip_blanks(c);
  if (*c->cursor == ']') {
    c->cursor++;
    return true;
  }
  for (;;) {
    json_skip_blanks(c);
    // Called after every comma, even when ']' follows; skip_element then fails there, so [1,] is
    // refused.
    if (!on_element(c, record)) return false;
    json_skip_blanks(c);
    if (*c->cursor == ',') {
      c->cursor++;
      continue;
    }
    if (*c->cursor == ']') {
      c->cursor++;
      return true;
    }
    return json_fail(c, "expected ',' or ']'");
  }
}

}  // namespace

void json_cursor_init(JsonCursor *c, const char *text) {
  // The text is not copied and must outlive the cursor.
  c->cursor = text;
  c->line = 1;
  c->error = nullptr;
  c->error_line = 0;
  c->depth = 0;
}

bool json_fail(JsonCursor *c, const char *message) {
  // The first failure wins, so outer readers that fail in turn cannot cover the precise message
  // and line. Only the pointer is stored, so messages must outlive the cursor. The constant false
  // lets callers fail in one return statement.
  if (!c->error) {
    c->error = message;
    c->error_line = c->line;
  }
  return false;
}

void json_skip_blanks(JsonCursor *c) {
  const char *p = c->cursor;
  for (;;) {
    char ch = *p;
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      p++;
    } else if (ch == '\n') {
      p++;
      c->line++;
    } else if (ch == '/' && p[1] == '/') {
      // Stops before the newline, leaving it to the branch above so that the line is counted.
      p += 2;
      while (*p && *p != '\n') p++;
    } else if (ch == '/' && p[1] == '*') {
      p += 2;
      while (*p && !(p[0] == '*' && p[1] == '/')) {
        if (*p == '\n') c->line++;
        p++;
      }
      if (*p) p += 2;  // an unclosed comment just ends with the text
    } else {
      break;
    }
  }
  c->cursor = p;
}

// With a null buffer the string is only skipped. A string too long for the buffer is cut, not
// refused: "hello" with capacity 4 gives "hel", and the cursor still moves past the closing quote.
bool json_read_string(JsonCursor *c, char *buf, size_t capacity) {
  json_skip_blanks(c);
  if (buf && capacity) buf[0] = '\0';
  if (*c->cursor != '"') return json_fail(c, "expected a string");
  const char *p = c->cursor + 1;
  size_t n = 0;
  for (;;) {
    char ch = *p;
    if (ch == '\0') {
      c->cursor = p;
      if (buf && capacity) buf[n] = '\0';
      return json_fail(c, "unterminated string");
    }
    p++;
    // Tested before the escape handling; an escaped quote is consumed below together with its
    // backslash and so never gets here.
    if (ch == '"') break;
    if (ch == '\n') c->line++;
    if (ch == '\\' && *p) {
      char e = *p++;
      if (e == '\n') c->line++;
      switch (e) {
        case 'b': ch = '\b'; break;
        case 'f': ch = '\f'; break;
        case 'n': ch = '\n'; break;
        case 'r': ch = '\r'; break;
        case 't': ch = '\t'; break;
        case 'u':
          // No code points: the escape stands for one '?' and takes the
          // next four characters, whatever they are.
          ch = '?';
          for (int k = 0; k < 4 && *p; k++, p++)
            if (*p == '\n') c->line++;
          break;
        // Quote, backslash and slash stand for themselves, and so does any unknown escape: \q
        // gives q.
        default: ch = e; break;
      }
    }
    if (buf && n + 1 < capacity) buf[n++] = ch;
  }
  if (buf && capacity) buf[n] = '\0';
  c->cursor = p;
  return true;
}

bool json_scan_number(JsonCursor *c, double *out) {
  char *end = nullptr;
  locale_t loc = c_locale();
  double v = loc ? strtod_l(c->cursor, &end, loc) : strtod(c->cursor, &end);
  // Nothing was converted. No error is recorded and *out is left alone; the caller chooses the
  // message.
  if (end == c->cursor) return false;
  c->cursor = end;
  *out = v;
  return true;
}

bool json_read_int(JsonCursor *c, int32_t *out) {
  json_skip_blanks(c);
  double v = 0;
  if (!json_scan_number(c, &v)) return json_fail(c, "expected a number");
  int32_t r = INT32_MIN;
  // Fractions are cut toward zero, so 3.9 gives 3. NaN and values out of range give INT32_MIN and
  // still succeed: 3000000000 reads as INT32_MIN. The lower bound lets -2147483648.5 through
  // because it truncates to a valid value.
  if (!std::isnan(v) && v < 2147483648.0 && v > -2147483649.0) r = (int32_t)v;
  if (out) *out = r;
  return true;
}

bool json_read_object(JsonCursor *c, JsonKeyFn on_key, void *record) {
  json_skip_blanks(c);
  if (*c->cursor != '{') return json_fail(c, "expected an object");
  if (!enter(c)) return false;
  bool ok = read_object_members(c, on_key ? on_key : skip_member, record);
  // Undoes enter() on failure as well as success, so depth stays balanced.
  c->depth--;
  return ok;
}

bool json_read_array(JsonCursor *c, JsonElementFn on_element, void *record) {
  json_skip_blanks(c);
  if (*c->cursor != '[') return json_fail(c, "expected an array");
  if (!enter(c)) return false;
  bool ok = read_array_elements(c, on_element ? on_element : skip_element, record);
  c->depth--;
  return ok;
}

bool json_skip_value(JsonCursor *c) {
  json_skip_blanks(c);
  const char *literal = nullptr;
  switch (*c->cursor) {
    // Null buffer and null output pointers make the ordinary readers check and pass over a value
    // without storing it.
    case '"': return json_read_string(c, nullptr, 0);
    case '[': return json_read_array(c, skip_element, nullptr);
    case '{': return json_read_object(c, skip_member, nullptr);
    case 't': literal = "true"; break;
    case 'f': literal = "false"; break;
    case 'n': literal = "null"; break;
    default: return json_read_int(c, nullptr);
  }
  // A misspelt literal fails without a message: the caller reports the file
  // as malformed.
  size_t len = strlen(literal);
  // Only the prefix is compared: "trueish" leaves the cursor at "ish", where an enclosing object
  // or array then fails for want of a comma. Because a mismatch sets no error, callers must go by
  // the return value.
  if (strncmp(c->cursor, literal, len) != 0) return false;
  c->cursor += len;
  return true;
}

// Stricter than json_read_int: plain decimal digits only, no sign, fraction or exponent. *out is
// written only on success.
bool json_read_u16(JsonCursor *c, uint16_t *out, const JsonU16Messages &messages) {
  json_skip_blanks(c);
  const char *p = c->cursor;
  if (*p < '0' || *p > '9') return json_fail(c, messages.not_unsigned);
  uint32_t value = 0;
  const char *start = p;
  while (*p >= '0' && *p <= '9') {
    value = value * 10 + (uint32_t)(*p - '0');
    // Checked after each digit, so the value never exceeds 655359 and cannot wrap. For 70000 the
    // cursor stops on the last digit.
    if (value > 65535) {
      c->cursor = p;
      return json_fail(c, messages.too_large);
    }
    p++;
  }
  c->cursor = p;
  // "0" is accepted, but "07" has two digits with a leading zero and is refused, as is "12.5" at
  // its dot.
  if (*p == '.' || *p == 'e' || *p == 'E' || (p - start >= 2 && *start == '0'))
    return json_fail(c, messages.not_integer);
  if (out) *out = (uint16_t)value;
  return true;
}
