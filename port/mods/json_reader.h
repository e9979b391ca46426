// Reader of JSON with comments ("//" and "/* */") for mod pack, stadium
// profile and scenery files. It builds no tree: the caller walks the text
// with a cursor and hands one callback per object (called once per key) or
// per array (called once per element); the callback reads or skips the value
// under the cursor and stores what it wants in its own record. Nothing is
// allocated; the first error is kept with its line, and reporting it is the
// caller's job.
#pragma once
#include <cstddef>
#include <cstdint>

// Objects and arrays nest at most this deep; a deeper value fails with
// "nesting too deep" instead of running the recursive readers off the stack.
constexpr int32_t JSON_MAX_DEPTH = 64;

struct JsonCursor {
  const char *cursor;  // next unread character; the text ends at a NUL byte
  int32_t line;        // 1 at the start; +1 for every line feed passed
  const char *error;   // first error recorded, null while none
  int32_t error_line;  // line of that error
  int32_t depth;       // objects and arrays open around the cursor
};

// Key callback: the cursor stands after the member's ':'; returns true when
// it consumed the value. Element callback: the cursor stands at an element;
// returns true when it consumed one element.
typedef bool (*JsonKeyFn)(JsonCursor *c, const char *key, void *record);
typedef bool (*JsonElementFn)(JsonCursor *c, void *record);

// Sets the cursor to the start of a NUL-terminated text, line 1, no error.
void json_cursor_init(JsonCursor *c, const char *text);

// Every operation skips blanks and comments first.
void json_skip_blanks(JsonCursor *c);
// One string into buf (capacity bytes, at most capacity - 1 characters kept,
// always NUL-terminated when capacity > 0); buf may be null to skip it.
bool json_read_string(JsonCursor *c, char *buf, size_t capacity);
// One number, truncated toward zero to 32 bits; out of range, infinities and
// NaN give INT32_MIN. out may be null. Parsed the same in every locale.
bool json_read_int(JsonCursor *c, int32_t *out);
bool json_read_object(JsonCursor *c, JsonKeyFn on_key, void *record);
bool json_read_array(JsonCursor *c, JsonElementFn on_element, void *record);
// One value of any kind.
bool json_skip_value(JsonCursor *c);

// A plain unsigned integer of 0..65535: decimal digits with no leading zero
// before another digit and no fraction or exponent after them. Each way of
// missing that fails with the caller's own message.
struct JsonU16Messages {
  const char *not_unsigned;  // no digit at the cursor (a minus sign included)
  const char *too_large;     // above 65535
  const char *not_integer;   // '.', 'e', 'E' or a leading zero
};
bool json_read_u16(JsonCursor *c, uint16_t *out, const JsonU16Messages &messages);

// Records a failure (only when no error is recorded yet); returns false so a
// reader can `return json_fail(c, "...")`.
bool json_fail(JsonCursor *c, const char *message);
// The number at the cursor as the C library reads it in the "C" locale;
// false (nothing consumed) when there is no number. Used by readers that
// need the full double.
bool json_scan_number(JsonCursor *c, double *out);
