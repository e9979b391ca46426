// Script input: parser and per-frame lookup.
#include "app/script/script_input.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file_read.h"

static ScriptEntry script_entries[SCRIPT_ENTRY_CAP];
static int script_count = 0;
static uint8_t script_players = 0;

struct ButtonName {
  const char *name;
  uint32_t bits;
};

static const ButtonName button_names[] = {
    {"B", 0x001},    {"Y", 0x002},    {"SELECT", 0x004}, {"START", 0x008}, {"UP", 0x010},
    {"DOWN", 0x020}, {"LEFT", 0x040}, {"RIGHT", 0x080},  {"A", 0x100},     {"X", 0x200},
    {"L", 0x400},    {"R", 0x800},    {"NONE", 0},
};

// The reader's bounds: a script is a few hundred short lines; a file (or a
// device such as /dev/zero) that goes on past these is not read further.
enum { SCRIPT_BYTE_CAP = 1 << 20, SCRIPT_LINE_CAP = 65536 };

// What one load met that it did not use, reported once at its end.
struct LoadNotes {
  int unknown_names;       // button names that matched nothing
  char first_unknown[32];  // the first of them
  int first_unknown_line;
  int dropped;  // entries past the table's capacity
  bool quiet;   // past the capacity: bad lines are not reported
};

// One comma-separated name: leading spaces and tabs skipped, trailing
// spaces, carriage returns and line feeds dropped (a trailing tab stays and
// spoils the name). Unknown names give nothing and are noted.
static uint32_t name_buttons(const char *b, const char *e, int line_no, LoadNotes *notes) {
  while (b < e && (*b == ' ' || *b == '\t')) b++;
  while (e > b && (e[-1] == ' ' || e[-1] == '\r' || e[-1] == '\n')) e--;
  size_t n = (size_t)(e - b);
  if (n == 0) return 0;
  for (const ButtonName &bn : button_names)
    if (strlen(bn.name) == n && memcmp(bn.name, b, n) == 0) return bn.bits;
  if (notes->unknown_names++ == 0) {
    snprintf(notes->first_unknown, sizeof notes->first_unknown, "%.*s", (int)n, b);
    notes->first_unknown_line = line_no;
  }
  return 0;
}

// Parses one line; 1 when it gives an entry, 0 for a comment, -1 (with the
// message printed unless quiet) for a bad line.
static int parse_line(const char *path, int line_no, const char *line, ScriptEntry *out, LoadNotes *notes) {
  const char *p = line;
  while (*p == ' ' || *p == '\t') p++;
  if (*p == 0 || *p == '#' || *p == '\n' || (p[0] == '\r' && (p[1] == '\n' || p[1] == 0))) return 0;
  char *end = nullptr;
  errno = 0;
  long frame = strtol(p, &end, 10);
  if (end == p) {
    if (!notes->quiet) fprintf(stderr, "[script] %s:%d: expected a frame number\n", path, line_no);
    return -1;
  }
  // A frame the loop never counts is still taken (kept to 32 bits); the line
  // says what it becomes.
  const char *note = frame < 0                              ? "is before the first frame (0); it holds from frame 0"
                     : frame > INT32_MAX || errno == ERANGE ? "is above 2147483647; using 2147483647"
                                                            : nullptr;
  const char *frame_text = p;
  const int frame_length = (int)(end - p);
  if (frame > INT32_MAX) frame = INT32_MAX;
  if (frame < INT32_MIN) frame = INT32_MIN;
  p = end;
  while (*p == ' ' || *p == '\t') p++;
  int player = 0;
  if (*p == 'P') {
    if (p[1] < '1' || p[1] > '4' || (p[2] != ' ' && p[2] != '\t')) {
      if (!notes->quiet) fprintf(stderr, "[script] %s:%d: expected P1 through P4\n", path, line_no);
      return -1;
    }
    player = p[1] - '1';
    p += 3;
  }
  uint32_t buttons = 0;
  for (;;) {
    const char *comma = strchr(p, ',');
    const char *e = comma ? comma : p + strlen(p);
    buttons |= name_buttons(p, e, line_no, notes);
    if (!comma) break;
    p = comma + 1;
  }
  if (note && !notes->quiet)
    fprintf(stderr, "[script] %s:%d: frame '%.*s' %s\n", path, line_no, frame_length, frame_text, note);
  out->frame = (int32_t)frame;
  out->buttons = buttons;
  out->player = player;
  return 1;
}

int script_load(const char *path) {
  script_count = 0;
  script_players = 0;
  if (!path || !path[0]) return 0;
  char why[PLAT_REASON_CAP];
  FILE *f = plat_fopen_input(path, "r", nullptr, why, sizeof why);
  if (!f) {
    fprintf(stderr, "[script] cannot open '%s': %s\n", path, why);
    return -1;
  }
  // 255 characters a read; the rest of a longer line comes as the next line,
  // except that the rest of a comment stays a comment.
  char line[256];
  int line_no = 0;
  long bytes = 0;
  bool in_comment = false;
  bool complete = true;  // the previous read ended its line
  LoadNotes notes = {};
  while (fgets(line, sizeof line, f)) {
    if (++line_no > SCRIPT_LINE_CAP || bytes >= SCRIPT_BYTE_CAP) {
      fprintf(stderr, "[script] %s: longer than a script (%d lines or %d bytes); the rest is not read\n", path,
              (int)SCRIPT_LINE_CAP, (int)SCRIPT_BYTE_CAP);
      break;
    }
    size_t n = strlen(line);
    bytes += (long)(n ? n : 1);  // a NUL byte still moves the reader on
    bool continues = !complete;
    complete = n > 0 && line[n - 1] == '\n';
    if (continues && in_comment) continue;
    const char *t = line;
    while (*t == ' ' || *t == '\t') t++;
    in_comment = *t == '#';
    ScriptEntry e;
    notes.quiet = script_count >= SCRIPT_ENTRY_CAP;
    if (parse_line(path, line_no, line, &e, &notes) != 1) continue;
    if (script_count >= SCRIPT_ENTRY_CAP) {
      notes.dropped++;
      continue;
    }
    script_entries[script_count++] = e;
    script_players |= (uint8_t)(1u << e.player);
  }
  bool read_error = ferror(f) != 0;
  fclose(f);
  if (read_error) {
    fprintf(stderr, "[script] cannot read '%s'\n", path);
    script_count = 0;
    script_players = 0;
    return -1;
  }
  if (notes.unknown_names) {
    fprintf(stderr, "[script] %s:%d: unknown button name '%s' ignored", path, notes.first_unknown_line,
            notes.first_unknown);
    if (notes.unknown_names > 1) fprintf(stderr, " (%d unknown names in all)", notes.unknown_names);
    fputc('\n', stderr);
  }
  if (notes.dropped) {
    fprintf(stderr, "[script] %s: %d entries after the first %d were dropped\n", path, notes.dropped,
            (int)SCRIPT_ENTRY_CAP);
  }
  // Stable insertion sort by frame: equal frames keep their file order.
  for (int i = 1; i < script_count; i++) {
    ScriptEntry e = script_entries[i];
    int j = i;
    while (j > 0 && script_entries[j - 1].frame > e.frame) {
      script_entries[j] = script_entries[j - 1];
      j--;
    }
    script_entries[j] = e;
  }
  fprintf(stderr, "[script] loaded %d entries from %s\n", script_count, path);
  return script_count;
}

bool script_active(void) { return script_count > 0; }

uint32_t script_buttons_at(int32_t frame, int player) {
  if (player < 0 || player > 3) return 0;
  uint32_t buttons = 0;
  for (int i = 0; i < script_count && script_entries[i].frame <= frame; i++)
    if (script_entries[i].player == player) buttons = script_entries[i].buttons;
  return buttons;
}

uint8_t script_player_mask(void) { return script_players; }
