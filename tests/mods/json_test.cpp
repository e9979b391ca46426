// The JSON reader: blanks and comments, strings, numbers, objects, arrays,
// skipping, the exact error texts with their lines, the first error kept,
// the nesting bound and locale-independent numbers.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "port/mods/json_reader.h"
#include "tests/support/temp_dir.h"

namespace {

// Keys seen and their values skipped.
struct Seen {
  std::vector<std::string> keys;
};

// The callback has to consume the value, because the object reader goes on to look for ',' or '}'
// right after it. Returning the result of the skip passes a failure in a nested value up to the
// top.
bool record_key(JsonCursor *c, const char *key, void *record) {
  ((Seen *)record)->keys.push_back(key);
  return json_skip_value(c);
}

struct Outcome {
  bool ok;
  std::string error;
  int line;
};

// Callers that don't need the keys leave seen out, and a local record takes them. The null error
// pointer becomes an empty string, so the tables can compare plain strings.
Outcome read_top(const char *text, Seen *seen = nullptr) {
  Seen local;
  JsonCursor c;
  json_cursor_init(&c, text);
  bool ok = json_read_object(&c, record_key, seen ? seen : &local);
  return {ok, c.error ? c.error : "", c.error ? c.error_line : 0};
}

TEST(JsonReader, ObjectsAndErrorsTable) {
  struct Case {
    const char *text;
    bool ok;
    const char *error;
    int line;
  } cases[] = {
      {"{}", true, "", 0},
      {"{// only a comment\n}", true, "", 0},
      {"{ \"a\": 1 /* comment runs to the end", false, "expected ',' or '}'", 1},
      {"{\n\"a\": 1,\n}", false, "expected a string", 3},
      {"{\"a\" 1}", false, "expected ':'", 1},
      {"{\"a\": 1 \"b\": 2}", false, "expected ',' or '}'", 1},
      {"{\"a\": \"no end", false, "unterminated string", 1},
      {"[1]", false, "expected an object", 1},
      {"", false, "expected an object", 1},
      {"{\"a\": [1 2]}", false, "expected ',' or ']'", 1},
      {"{\"a\": [1,]}", false, "expected a number", 1},
      {"{\"a\": x}", false, "expected a number", 1},
      {"{\"a\": }", false, "expected a number", 1},
      {"{\"a\": nul}", false, "", 0},  // a misspelt literal fails without a text
      {"{\"a\": truex}", false, "expected ',' or '}'", 1},
      {"{\"a\": null, \"b\": false, \"c\": true}", true, "", 0},
      {"{\"a\": {\"b\": [\"c\", {\"d\": -1.5e3}]}}", true, "", 0},
      {"{\"a\": 1} trailing text is not looked at", true, "", 0},
      {"{7: 1}", false, "expected a string", 1},
      {"{\n\n\"a\"\n:\n\n/* x\n*/ 2 ,\n\"b\" 3}", false, "expected ':'", 8},
  };
  for (const Case &k : cases) {
    Outcome o = read_top(k.text);
    EXPECT_EQ(o.ok, k.ok) << k.text;
    EXPECT_EQ(o.error, k.error) << k.text;
    EXPECT_EQ(o.line, k.line) << k.text;
  }
}

TEST(JsonReader, CommentOnlyObjectCountsItsLine) {
  JsonCursor c;
  json_cursor_init(&c, "{// nothing here\n}");
  ASSERT_TRUE(json_read_object(&c, nullptr, nullptr));
  // The line feed that ends the comment is counted, and the cursor stops right behind the closing
  // brace.
  EXPECT_EQ(c.line, 2);
  EXPECT_EQ(*c.cursor, '\0');
}

TEST(JsonReader, KeysInTextOrderAndCutTo63) {
  std::string key70(70, 'k');
  std::string text = "{\"x\": 1, \"" + key70 + "\": 2, \"x\": 3}";
  Seen seen;
  ASSERT_TRUE(read_top(text.c_str(), &seen).ok);
  // Keys are neither merged nor sorted: the repeated "x" reaches the callback twice. The cut at 63
  // shortens only the stored key, and its value is still read as usual.
  ASSERT_EQ(seen.keys.size(), 3u);
  EXPECT_EQ(seen.keys[0], "x");
  EXPECT_EQ(seen.keys[1], std::string(63, 'k'));
  EXPECT_EQ(seen.keys[2], "x");
}

TEST(JsonReader, Strings) {
  struct Case {
    const char *text;
    const char *value;
    const char *rest;  // what stays under the cursor
  } cases[] = {
      {"\"ab\\u00e9cd\"", "ab?cd", ""},
      {"\"ab\\u12\"}x", "ab?x", ""},  // the escape swallows the quote and the brace
      {"\"\\b\\f\\n\\r\\t\\\"\\\\\\/\\q\"", "\b\f\n\r\t\"\\/q", ""},
      {"\"\xc3\xa9t\xc3\xa9\" ,", "\xc3\xa9t\xc3\xa9", " ,"},
      {"  /* c */ \"x\"", "x", ""},
  };
  for (const Case &k : cases) {
    char buf[64];
    JsonCursor c;
    json_cursor_init(&c, k.text);
    if (!strcmp(k.value, "ab?x")) {
      // The string never closes after the swallowed quote: unterminated.
      EXPECT_FALSE(json_read_string(&c, buf, sizeof buf));
      EXPECT_STREQ(c.error, "unterminated string");
      EXPECT_STREQ(buf, "ab?x");
      continue;
    }
    ASSERT_TRUE(json_read_string(&c, buf, sizeof buf)) << k.text;
    EXPECT_STREQ(buf, k.value) << k.text;
    EXPECT_STREQ(c.cursor, k.rest) << k.text;
  }
}

TEST(JsonReader, StringCutToBufferAndLinesCounted) {
  std::string forty(40, 'z');
  std::string text = "\"" + forty + "\"!";
  char buf[16];
  JsonCursor c;
  json_cursor_init(&c, text.c_str());
  ASSERT_TRUE(json_read_string(&c, buf, sizeof buf));
  // The buffer of 16 holds 15 characters and the terminator. The rest of the string is still
  // consumed, so the cursor ends behind the closing quote and not in the middle of the text.
  EXPECT_EQ(std::string(buf), std::string(15, 'z'));
  EXPECT_STREQ(c.cursor, "!");

  // A raw line feed counts; the escape \n does not.
  json_cursor_init(&c, "\"a\nb\\nc\"");
  ASSERT_TRUE(json_read_string(&c, buf, sizeof buf));
  EXPECT_STREQ(buf, "a\nb\nc");
  EXPECT_EQ(c.line, 2);

  // A backslash that ends the text is stored, then the string is unterminated.
  json_cursor_init(&c, "\"ab\\");
  EXPECT_FALSE(json_read_string(&c, buf, sizeof buf));
  EXPECT_STREQ(buf, "ab\\");
  EXPECT_STREQ(c.error, "unterminated string");
}

TEST(JsonReader, Numbers) {
  struct Case {
    const char *text;
    int32_t value;
  } cases[] = {
      {"3.9", 3},
      {"-2.5", -2},
      {"0x10", 16},
      {"1e12", INT32_MIN},
      {"-1e12", INT32_MIN},
      {"2147483647", 2147483647},
      {"2147483648", INT32_MIN},
      {"-2147483648", INT32_MIN},
      {"inf", INT32_MIN},
      {"nan", INT32_MIN},
      {"  7 ", 7},
      {"-0.9", 0},
  };
  // Fractions are cut towards zero, so -0.9 gives 0. Values beyond int32, infinities and NaN all
  // read successfully as INT32_MIN, which a caller therefore can't tell from a real -2147483648.
  // The start value 12345 shows that each case really writes its result.
  for (const Case &k : cases) {
    int32_t v = 12345;
    JsonCursor c;
    json_cursor_init(&c, k.text);
    ASSERT_TRUE(json_read_int(&c, &v)) << k.text;
    EXPECT_EQ(v, k.value) << k.text;
  }
  JsonCursor c;
  json_cursor_init(&c, "q");
  EXPECT_FALSE(json_read_int(&c, nullptr));
  EXPECT_STREQ(c.error, "expected a number");
}

// A locale whose decimal separator is a comma must not change how "2.75"
// reads (the C library would stop at the '.' and leave ".75" to fail the
// file). The test compiles a small locale of its own that changes only the
// decimal separator, so it needs no installed locales.
TEST(JsonReader, NumbersIgnoreTheProcessLocale) {
  TempDir folder("brelvar_locale");
  ASSERT_TRUE(folder.ok());
  const char *dir = folder.c_str();
  std::string src = std::string(dir) + "/comma.src";
  FILE *f = fopen(src.c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n", f);
  fclose(f);
  // The -c switch makes localedef write its output despite warnings, which are expected as the
  // source defines only LC_NUMERIC.
  std::string cmd = "localedef -c -i " + src + " -f ANSI_X3.4-1968 " + dir + "/xx_COMMA >/dev/null 2>&1";
  int built = system(cmd.c_str());
  const char *old_path = getenv("LOCPATH");
  // The environment value and the locale name are copied, because the setenv and setlocale calls
  // below may invalidate the pointers returned here.
  std::string saved_path = old_path ? old_path : "";
  std::string previous = setlocale(LC_NUMERIC, nullptr);
  setenv("LOCPATH", dir, 1);
  // Success is judged by the separator in force, not by the exit status of localedef.
  bool comma = setlocale(LC_NUMERIC, "xx_COMMA") && localeconv()->decimal_point[0] == ',';

  // Until the locale and LOCPATH are restored, results only go into locals. An assertion or a skip
  // in between would leave the comma locale set for the tests that follow.
  JsonCursor c;
  json_cursor_init(&c, "{\"a\": 2.75, \"b\": 9}");
  // Without a callback the reader skips each value itself, so 2.75 is also parsed on the skipping
  // path.
  bool ok = json_read_object(&c, nullptr, nullptr);
  json_cursor_init(&c, "2.75,");
  int32_t v = 0;
  bool read = json_read_int(&c, &v);
  std::string rest = c.cursor;

  setlocale(LC_NUMERIC, previous.c_str());
  if (old_path) setenv("LOCPATH", saved_path.c_str(), 1);
  else unsetenv("LOCPATH");
  if (!comma) GTEST_SKIP() << "no comma locale could be made (localedef result " << built << ")";
  EXPECT_TRUE(ok);
  EXPECT_TRUE(read);
  EXPECT_EQ(v, 2);
  // This is the telling check: a reader that stopped at the '.' would also return 2, but would
  // leave ".75," under the cursor.
  EXPECT_EQ(rest, ",");
}

TEST(JsonReader, SkipValue) {
  JsonCursor c;
  json_cursor_init(&c, "nul");
  EXPECT_FALSE(json_skip_value(&c));
  // Callers must go by the return value, as this failure sets no error.
  EXPECT_EQ(c.error, nullptr);

  json_cursor_init(&c, "null,");
  ASSERT_TRUE(json_skip_value(&c));
  EXPECT_STREQ(c.cursor, ",");

  // A literal is matched without looking at what follows it. The stray X is left for the enclosing
  // object or array, which then misses its separator.
  json_cursor_init(&c, "trueX");
  ASSERT_TRUE(json_skip_value(&c));
  EXPECT_STREQ(c.cursor, "X");

  json_cursor_init(&c, "[1, {\"a\": [\"b\"]}, false] x");
  ASSERT_TRUE(json_skip_value(&c));
  EXPECT_STREQ(c.cursor, " x");

  // A comma must be followed by another value, so the bracket is taken for a bad number.
  json_cursor_init(&c, "[1,]");
  EXPECT_FALSE(json_skip_value(&c));
  EXPECT_STREQ(c.error, "expected a number");

  json_cursor_init(&c, "}");
  EXPECT_FALSE(json_skip_value(&c));
  EXPECT_STREQ(c.error, "expected a number");
}

TEST(JsonReader, FirstErrorStays) {
  JsonCursor c;
  json_cursor_init(&c, "\n\n{\"a\" 1}\n\nq");
  EXPECT_FALSE(json_read_object(&c, nullptr, nullptr));
  EXPECT_STREQ(c.error, "expected ':'");
  EXPECT_EQ(c.error_line, 3);
  c.cursor = strchr(c.cursor, 'q');
  c.line = 5;
  EXPECT_FALSE(json_read_int(&c, nullptr));
  EXPECT_STREQ(c.error, "expected ':'");
  EXPECT_EQ(c.error_line, 3);
}

TEST(JsonReader, ArraysCallOncePerElement) {
  struct Sum {
    int count = 0;
    int total = 0;
  } sum;
  // The lambda captures nothing and reaches the sum through record. It returns false for an
  // element that is not a number, which tells the array reader to stop.
  auto element = [](JsonCursor *c, void *record) {
    int32_t v = 0;
    if (!json_read_int(c, &v)) return false;
    ((Sum *)record)->count++;
    ((Sum *)record)->total += v;
    return true;
  };
  JsonCursor c;
  json_cursor_init(&c, "[ 1, 2 ,3 // three\n ]");
  ASSERT_TRUE(json_read_array(&c, element, &sum));
  EXPECT_EQ(sum.count, 3);
  EXPECT_EQ(sum.total, 6);
  // An empty array succeeds without needing an element.
  json_cursor_init(&c, "[]");
  EXPECT_TRUE(json_read_array(&c, element, &sum));
  json_cursor_init(&c, "{}");
  EXPECT_FALSE(json_read_array(&c, element, &sum));
  EXPECT_STREQ(c.error, "expected an array");
}

// Deep nesting fails with a message instead of exhausting the stack.
TEST(JsonReader, NestingDepthIsBounded) {
  // The brackets are never closed, so the bound has to strike on the way down, before the reader
  // could notice the end of the text.
  std::string deep = "{\"a\": " + std::string(100000, '[');
  Outcome o = read_top(deep.c_str());
  EXPECT_FALSE(o.ok);
  EXPECT_EQ(o.error, "nesting too deep");

  // The deepest nesting allowed still reads.
  std::string ok = "{\"a\": " + std::string(JSON_MAX_DEPTH - 1, '[') + std::string(JSON_MAX_DEPTH - 1, ']') + "}";
  EXPECT_TRUE(read_top(ok.c_str()).ok);
  std::string over = "{\"a\": " + std::string(JSON_MAX_DEPTH, '[') + std::string(JSON_MAX_DEPTH, ']') + "}";
  EXPECT_EQ(read_top(over.c_str()).error, "nesting too deep");

  std::string objects;
  // Objects count towards the same bound as arrays, also when they are nested through the callback
  // and json_skip_value.
  for (int i = 0; i < 5000; i++) objects += "{\"k\":";
  EXPECT_EQ(read_top(objects.c_str()).error, "nesting too deep");
}

}  // namespace
