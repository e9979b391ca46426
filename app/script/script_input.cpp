// Script input: parser and per-frame lookup.
#include "app/script/script_input.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static ScriptEntry script_entries[SCRIPT_ENTRY_CAP];
static int script_count = 0;
static uint8_t script_players = 0;

struct ButtonName {
  const char *name;
  uint32_t bits;
};

static const ButtonName button_names[] = {
    {"B", 0x001},     {"Y", 0x002},    {"SELECT", 0x004}, {"START", 0x008}, {"UP", 0x010},
    {"DOWN", 0x020},  {"LEFT", 0x040}, {"RIGHT", 0x080},  {"A", 0x100},     {"X", 0x200},
    {"L", 0x400},     {"R", 0x800},    {"NONE", 0},
};

// One comma-separated name: leading spaces and tabs skipped, trailing
// spaces, carriage returns and line feeds dropped (a trailing tab stays and
// spoils the name). Unknown names give nothing.
static uint32_t name_buttons(const char *b, const char *e) {
  while (b < e && (*b == ' ' || *b == '\t')) b++;
  while (e > b && (e[-1] == ' ' || e[-1] == '\r' || e[-1] == '\n')) e--;
  size_t n = (size_t)(e - b);
  for (const ButtonName &bn : button_names)
    if (strlen(bn.name) == n && memcmp(bn.name, b, n) == 0) return bn.bits;
  return 0;
}

// Parses one line; 1 when it gives an entry, 0 for a comment, -1 (with the
// message printed) for a bad line.
static int parse_line(const char *path, int line_no, const char *line, ScriptEntry *out) {
  const char *p = line;
  while (*p == ' ' || *p == '\t') p++;
  if (*p == 0 || *p == '#' || *p == '\n' || (p[0] == '\r' && (p[1] == '\n' || p[1] == 0))) return 0;
  char *end = nullptr;
  errno = 0;
  long frame = strtol(p, &end, 10);
  if (end == p) {
    fprintf(stderr, "[script] %s:%d: expected a frame number\n", path, line_no);
    return -1;
  }
  if (frame > INT32_MAX) frame = INT32_MAX;
  if (frame < INT32_MIN) frame = INT32_MIN;
  p = end;
  while (*p == ' ' || *p == '\t') p++;
  int player = 0;
  if (*p == 'P') {
    if (p[1] < '1' || p[1] > '4' || (p[2] != ' ' && p[2] != '\t')) {
      fprintf(stderr, "[script] %s:%d: expected P1 through P4\n", path, line_no);
      return -1;
    }
    player = p[1] - '1';
    p += 3;
  }
  uint32_t buttons = 0;
  for (;;) {
    const char *comma = strchr(p, ',');
    const char *e = comma ? comma : p + strlen(p);
    buttons |= name_buttons(p, e);
    if (!comma) break;
    p = comma + 1;
  }
  out->frame = (int32_t)frame;
  out->buttons = buttons;
  out->player = player;
  return 1;
}

int script_load(const char *path) {
  script_count = 0;
  script_players = 0;
  if (!path || !path[0]) return 0;
  FILE *f = fopen(path, "r");
  if (!f) {
    fprintf(stderr, "[script] cannot open '%s'\n", path);
    return 0;
  }
  // 255 characters a read; the rest of a longer line comes as the next line.
  char line[256];
  int line_no = 0;
  while (script_count < SCRIPT_ENTRY_CAP && fgets(line, sizeof line, f)) {
    line_no++;
    ScriptEntry e;
    if (parse_line(path, line_no, line, &e) != 1) continue;
    script_entries[script_count++] = e;
    script_players |= (uint8_t)(1u << e.player);
  }
  fclose(f);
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
