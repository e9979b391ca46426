// Command-line parsing.
#include "app/cmdline/cmdline.h"
#include "net/lobby/netplay.h"
#include "platform/file_read.h"
#include "platform/platform.h"
#include "port/settings/settings_record.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

CmdlineOptions cmdline_options;

static const char *const match_action_names[MATCH_ACTION_KIND_COUNT] = {
    "restart-match", "back-main",     "rematch",       "mark-drill",
    "restart-drill", "save-favorite", "play-favorite", "start-rules",
};

const char *cmdline_match_action_name(int action) {
  return (action >= 0 && action < MATCH_ACTION_KIND_COUNT) ? match_action_names[action] : "";
}

void cmdline_defaults(CmdlineOptions *out) {
  if (!out) return;
  memset(out, 0, sizeof *out);
  out->frame_limit = -1;
  out->net_delay = NETPLAY_DEFAULT_DELAY;
  out->auto_start = -1;
  out->save_state = -1;
  out->load_state = -1;
  out->import_password_at = 1;
  out->dump_tiles_from = 0;
  out->capture_scale = 4;
  out->dump_first = -1;
  out->dump_last = -1;
}

const char *cmdline_net_bind(const CmdlineOptions *opt) {
  if (opt && opt->net_bind) return opt->net_bind;
  return (opt && opt->netplay_role == NETPLAY_ROLE_GUEST) ? "0.0.0.0:7778" : "0.0.0.0:7777";
}

const char *cmdline_net_peer(const CmdlineOptions *opt) {
  if (opt && opt->net_peer) return opt->net_peer;
  return (opt && opt->netplay_role == NETPLAY_ROLE_GUEST) ? "127.0.0.1:7777" : "127.0.0.1:7778";
}

// The number at the start of `s` as atoi reads it (leading blanks, optional
// sign, digits; no digits gives 0), saturating instead of overflowing:
// *rest is the text after it (`s` itself when no digit was read), and
// *in_range tells whether it lies within 32 bits.
static int32_t read_int_part(const char *s, const char **rest, bool *in_range) {
  errno = 0;
  char *end = nullptr;
  long v = strtol(s, &end, 10);
  bool ok = errno != ERANGE;
  if (v > INT32_MAX) {
    v = INT32_MAX;
    ok = false;
  } else if (v < INT32_MIN) {
    v = INT32_MIN;
    ok = false;
  }
  *rest = end;
  *in_range = ok;
  return (int32_t)v;
}

// atoi's reading (anything after the number ignored), saturating. *whole
// (when given) tells whether the text was a number and nothing else, within
// the 32-bit range.
static int32_t read_int(const char *s, bool *whole = nullptr) {
  const char *rest = s;
  bool in_range = false;
  const int32_t v = read_int_part(s, &rest, &in_range);
  if (whole) *whole = rest != s && *rest == 0 && in_range;
  return v;
}

// What a number option's text is besides the number read, in the words of
// the development variables' reader: null for a whole number within 32
// bits, "has text after its number" for one in range that more text
// follows.
static const char *number_fault(const char *s) {
  const char *rest = s;
  bool in_range = false;
  read_int_part(s, &rest, &in_range);
  if (rest == s || !in_range) return "is not a number in range";
  return *rest ? "has text after its number" : nullptr;
}

// A frame count after --headless: digits only (an optional '+' first).
// Anything else, a ROM file name above all, is left for the next round.
static bool is_frame_count(const char *s) {
  if (*s == '+') s++;
  if (!isdigit((unsigned char)*s)) return false;
  while (isdigit((unsigned char)*s)) s++;
  return *s == 0;
}

// Options that are not used get one warning line each on standard error.
static void warn_ignored(const char *arg, const char *why) {
  fprintf(stderr, "[Cmdline] Ignoring option '%s': %s\n", arg, why);
}
static void warn_missing_value(const char *arg) { warn_ignored(arg, "it needs a value"); }

// A value that was not what the option expects: one line naming the option,
// the value and what is used instead.
static void warn_value(const char *arg, const char *value, const char *what, const char *instead) {
  plat_warn_value("[Cmdline]", "Option", arg, value, what, instead);
}

void cmdline_warn_value(const char *option, const char *value, const char *what, const char *instead) {
  warn_value(option, value, what, instead);
}

// A number option's value, read as atoi would; one that is not a whole
// number within range is reported with the number used.
static int32_t read_int_option(const char *arg, const char *value) {
  bool whole = false;
  const int32_t v = read_int(value, &whole);
  if (!whole) {
    char instead[48];
    snprintf(instead, sizeof instead, "using %d", (int)v);
    warn_value(arg, value, "is not a number in range", instead);
  }
  return v;
}

// A refusal: the message the run ends with (null when the refusal's own
// line said all), and -1.
static int refuse(const char **message, const char *text) {
  *message = text;
  return -1;
}

// An option with a value takes the next argument unless that begins with
// "--" (the next option: a value never swallows it); without a value the
// option is ignored with a warning.
static bool text_option(const char *arg, const char *name, const char *value, const char **field, int *i) {
  if (strcmp(arg, name) != 0) return false;
  if (value) {
    *field = value;
    (*i)++;
  } else {
    warn_missing_value(arg);
  }
  return true;
}

// A --match-action value (or its action) as its line shows it: cut to 64
// characters, then with its control characters escaped, so that the line
// stays one line.
static std::string shown_match_action(const char *value) {
  const size_t len = strlen(value);
  std::string shown = plat_shown_value(std::string(value, len > 64 ? 64 : len).c_str());
  if (len > 64) shown += "...";
  return shown;
}

// A --match-action value refused: the line that says which rule it breaks
// comes before the fatal line.
static void refuse_match_action(const char *value, const char *why) {
  fprintf(stderr, "[Cmdline] Refusing option '--match-action': '%s' %s\n", shown_match_action(value).c_str(), why);
}

static int parse_match_action(const char *value, CmdlineOptions *out, const char **error) {
  static const char *const invalid = "Invalid --match-action; expected FRAME:ACTION (maximum 16)";
  static_assert(MATCH_ACTION_CAP == 16, "the lines below count the entries as the fatal line does");
  if (out->match_action_count >= MATCH_ACTION_CAP) {
    fprintf(stderr, "[Cmdline] Refusing option '--match-action': the %dth --match-action '%s' is past the %d allowed\n",
            (int)out->match_action_count + 1, shown_match_action(value).c_str(), (int)MATCH_ACTION_CAP);
    *error = invalid;
    return -1;
  }
  if (!isdigit((unsigned char)value[0])) {
    refuse_match_action(value, "has no frame: FRAME:ACTION begins with the frame's digits");
    *error = invalid;
    return -1;
  }
  char *end = nullptr;
  errno = 0;
  unsigned long long frame = strtoull(value, &end, 10);
  if (errno == ERANGE || frame > UINT32_MAX) {
    refuse_match_action(value, "has a frame past 4294967295");
    *error = invalid;
    return -1;
  }
  if (*end != ':') {
    refuse_match_action(value, "has no ':' right after its frame");
    *error = invalid;
    return -1;
  }
  const char *name = end + 1;
  for (int a = 0; a < MATCH_ACTION_KIND_COUNT; a++) {
    if (strcmp(name, match_action_names[a]) == 0) {
      MatchAction &m = out->match_actions[out->match_action_count++];
      m.frame = (uint32_t)frame;
      m.action = (MatchActionKind)a;
      return 0;
    }
  }
  // The word as given and the actions there are follow the message; a word
  // longer than any action is cut (the line stays one line).
  static char unknown[512];
  int at = snprintf(unknown, sizeof unknown, "Unknown --match-action action '%s'; the actions are",
                    shown_match_action(name).c_str());
  for (int a = 0; a < MATCH_ACTION_KIND_COUNT; a++)
    at += snprintf(unknown + at, sizeof unknown - (size_t)at, "%s %s", a ? "," : "", match_action_names[a]);
  *error = unknown;
  return -1;
}

// The longest name of a file or folder a path option takes: the settings'
// paths hold as many, and a longer name is refused, never cut to one the
// user did not give.
enum { kPathLimit = CONFIG_PATH_CAP - 1 };

void cmdline_refuse_long_path(const char *option, const char *path) {
  fprintf(stderr, "[ERROR] The %s path is too long (%zu characters, at most %d)\n", option, path ? strlen(path) : 0,
          (int)kPathLimit);
}

// The options whose value names a file or folder (besides --rom and
// --config, whose names the shell checks as it reads them). An empty name
// names nothing, and is refused where an empty value has no meaning of its
// own (`empty_refused`): at the start, before anything is written, in one
// line, and beside it the option's own failure line where it has one
// (`failure`). --script and --mods-dir keep an empty value as none given.
static const struct {
  const char *name;
  const char *what;  // "file" or "folder"
  bool empty_refused;
  const char *failure;
} kPathOptions[] = {
    {"--screenshot", "file", true, nullptr},
    {"--dump-state", "file", true, nullptr},
    {"--graphics-report", "file", true, nullptr},
    {"--net-hash-log", "file", true, "Cannot open --net-hash-log file"},
    {"--save-dir", "folder", true, "Invalid save directory"},
    {"--dump-tiles", "folder", true, nullptr},
    {"--hd-pack", "folder", true, nullptr},
    {"--online-code-file", "file", true, nullptr},
    {"--export-password-symbols", "file", true, nullptr},
    {"--import-password-symbols", "file", true, nullptr},
    {"--script", "file", false, nullptr},
    {"--mods-dir", "folder", false, nullptr},
};

// True when the last part of `path` is empty, "." or "..": the name of a
// folder ("sub/", ".", "sub/..") and of no file in it.
static bool names_a_folder(const char *path) {
  const char *slash = strrchr(path, '/');
  const char *last = slash ? slash + 1 : path;
  return strcmp(last, "") == 0 || strcmp(last, ".") == 0 || strcmp(last, "..") == 0;
}

// The name `value` given to option `a`: false when it is refused (its line
// said), with the option's failure line, or null, in *failure.
static bool path_value_accepted(const char *a, const char *value, const char **failure) {
  *failure = nullptr;
  for (const auto &o : kPathOptions) {
    if (strcmp(a, o.name) != 0) continue;
    if (!*value && o.empty_refused) {
      fprintf(stderr, "[Cmdline] Refusing option '%s': an empty name names no %s\n", a, o.what);
      *failure = o.failure;
      return false;
    }
    if (strlen(value) > kPathLimit) {
      cmdline_refuse_long_path(a, value);
      return false;
    }
    // --dump-state's files are the base with ".wram" and ".ppu" added: a
    // base that names a folder would make hidden files of those endings
    // ("..wram", "sub/.ppu") that no one asked for.
    if (strcmp(a, "--dump-state") == 0 && names_a_folder(value)) {
      fprintf(stderr, "[Cmdline] Refusing option '%s': '%s' names a folder, not a file\n", a, value);
      return false;
    }
    return true;
  }
  return true;
}

// Options that only switch something on.
static const struct {
  const char *name;
  uint8_t CmdlineOptions::*field;
} kFlagOptions[] = {
    {"--continue", &CmdlineOptions::continue_campaign},
    {"--allow-legacy-save", &CmdlineOptions::allow_legacy_save},
    {"--no-launcher", &CmdlineOptions::no_launcher},
    {"--help", &CmdlineOptions::show_help},
    {"-h", &CmdlineOptions::show_help},
    {"--version", &CmdlineOptions::show_version},
};

// Options whose value is kept as it stands.
static const struct {
  const char *name;
  const char *CmdlineOptions::*field;
} kTextOptions[] = {
    {"--save-dir", &CmdlineOptions::save_dir},
    {"--screenshot", &CmdlineOptions::screenshot},
    {"--net-bind", &CmdlineOptions::net_bind},
    {"--net-peer", &CmdlineOptions::net_peer},
    {"--online-code-file", &CmdlineOptions::online_code_file},
    {"--graphics-report", &CmdlineOptions::graphics_report},
    {"--dump-state", &CmdlineOptions::dump_state},
    {"--import-password-symbols", &CmdlineOptions::import_password_symbols},
    {"--export-password-symbols", &CmdlineOptions::export_password_symbols},
    {"--script", &CmdlineOptions::script},
    {"--hd-pack", &CmdlineOptions::hd_pack},
    {"--dump-tiles", &CmdlineOptions::dump_tiles},
    {"--config", &CmdlineOptions::config_path},
    {"--mods-dir", &CmdlineOptions::mods_dir},
};

// One of the tables' options: true when `a` names one (with `i` moved past
// its value when it took one).
static bool table_option(const char *a, const char *v, CmdlineOptions *out, int *i) {
  for (const auto &o : kFlagOptions) {
    if (strcmp(a, o.name) != 0) continue;
    out->*o.field = 1;
    return true;
  }
  for (const auto &o : kTextOptions) {
    if (text_option(a, o.name, v, &(out->*o.field), i)) return true;
  }
  return false;
}

// A word whose reading a later option may change (a ROM path a later one
// replaces, the frame limit a later --frames sets): named after the last
// option.
enum NoteKind : uint8_t {
  NOTE_ROM,                // a ROM path: --rom's value or a bare argument
  NOTE_HEADLESS_ROM,       // a bare argument right after --headless
  NOTE_HEADLESS_NEGATIVE,  // a negative number after --headless, taken as its value
};
struct Note {
  NoteKind kind;
  const char *word;
};
enum { kNoteCap = 16 };
// Room for a line's text around a path shown escaped, 4 characters a byte at
// most (a longer path is refused at start-up).
enum { kPathTextCap = 4 * CONFIG_PATH_CAP + 256 };

// Values whose use depends on the whole command line (the frame limit, the
// ROM path): kept for the checks after the last option.
struct LateChecks {
  const char *save_state, *load_state;  // the texts, null when not given
  const char *import_password_at;       // the text, null when not given
  const char *net_delay;                // the text of the last --net-delay, null when not given
  const char *dump_tiles_from;          // the text of the last --dump-tiles-from, null when not given
  // The option that set the frame limit last and its value as given (null
  // for --headless with no count, which sets 120): named when a later one
  // replaces it.
  const char *limit_option, *limit_text;
  // That --headless with no count has a note of the word after it, which
  // names the frames the run ends up with: no other line names it.
  bool limit_noted;
  Note notes[kNoteCap];
  int32_t note_count;  // notes given; those past kNoteCap are only counted
};

static void add_note(LateChecks *late, NoteKind kind, const char *word) {
  if (late->note_count < kNoteCap) late->notes[late->note_count] = {kind, word};
  late->note_count++;
}

// The frame limit from --headless or --frames (`text` null for --headless
// with no count): the later one replaces the earlier, and a limit that the
// new one changes is named, as a replaced ROM path is: one given as a number
// with it, --headless with no count with its 120 frames. Two limits of 0 or
// below are the same: no limit.
static void take_frame_limit(CmdlineOptions *out, LateChecks *late, const char *option, const char *text,
                             int32_t limit) {
  const bool same = out->frame_limit == limit || (out->frame_limit <= 0 && limit <= 0);
  if (late->limit_option && !same && !(late->limit_noted && !late->limit_text)) {
    char count[32] = "";
    if (!late->limit_text) snprintf(count, sizeof count, " (its %d frames)", (int)out->frame_limit);
    const std::string replaced = late->limit_text
                                     ? std::string(late->limit_option) + " " + plat_shown_value(late->limit_text)
                                     : std::string(late->limit_option);
    if (text)
      fprintf(stderr, "[Cmdline] Ignoring the frame limit '%s'%s: the later '%s %s' replaces it\n", replaced.c_str(),
              count, option, plat_shown_value(text).c_str());
    else
      fprintf(stderr, "[Cmdline] Ignoring the frame limit '%s'%s: the later '%s' replaces it with its %d frames\n",
              replaced.c_str(), count, option, (int)limit);
  }
  out->frame_limit = limit;
  late->limit_option = option;
  late->limit_text = text;
  late->limit_noted = false;
}

// A ROM path from --rom or a bare argument: the later one replaces the
// earlier.
static void take_rom_path(CmdlineOptions *out, LateChecks *late, const char *word, bool after_headless) {
  out->rom_path = word;
  add_note(late, after_headless ? NOTE_HEADLESS_ROM : NOTE_ROM, word);
  if (after_headless) late->limit_noted = true;
}

// "running N frames" for the frame limit the run ends up with.
static void describe_frames(char *out, size_t cap, int32_t limit) {
  if (limit > 0) snprintf(out, cap, "running %d frame%s", (int)limit, limit == 1 ? "" : "s");
  else snprintf(out, cap, "running until stopped");
}

// What a later ROM path did to an earlier one, ending in the cartridge used.
// A name is shown as the value lines show one, so that it stays on its line.
static void describe_replacement(char *out, size_t cap, const char *used) {
  if (used && *used) snprintf(out, cap, "the later '%s' replaces", plat_shown_value(used).c_str());
  else snprintf(out, cap, "the later empty --rom replaces");
}

// The notes' lines, once the whole command line is read.
static void report_notes(const CmdlineOptions *out, const LateChecks *late) {
  const int stored = late->note_count < kNoteCap ? late->note_count : kNoteCap;
  char frames[48], later[kPathTextCap], instead[kPathTextCap + 96];
  describe_frames(frames, sizeof frames, out->frame_limit);
  describe_replacement(later, sizeof later, out->rom_path);
  for (int n = 0; n < stored; n++) {
    const Note &note = late->notes[n];
    // A path given again loses nothing: only a different later one replaces.
    const bool used = out->rom_path && strcmp(note.word, out->rom_path) == 0;
    switch (note.kind) {
      case NOTE_HEADLESS_NEGATIVE: warn_value("--headless", note.word, "is not a frame count", frames); break;
      case NOTE_HEADLESS_ROM:
        if (used) snprintf(instead, sizeof instead, "%s; it is read as the ROM path", frames);
        else snprintf(instead, sizeof instead, "%s; it is read as the ROM path, which %s", frames, later);
        warn_value("--headless", note.word, "is not a frame count", instead);
        break;
      case NOTE_ROM:
        if (used) break;
        fprintf(stderr, "[Cmdline] Ignoring the ROM path '%s': %s it\n", plat_shown_value(note.word).c_str(), later);
        break;
    }
  }
  if (late->note_count > kNoteCap)
    fprintf(stderr,
            "[Cmdline] %d more ROM paths or values after --headless are not named one by one; the last ROM path "
            "given is the one used\n",
            (int)(late->note_count - kNoteCap));
}

// "--rom=PATH" is no option (a value is the next argument); its line names
// the cartridge the run takes instead, which is known at once when the
// command line gives a ROM path, else only once the shell has settled it.
static bool is_rom_word(const char *a) { return strncmp(a, "--rom=", 6) == 0; }

void cmdline_warn_rom_words(const CmdlineOptions *opt, const char *instead) {
  if (!opt || !opt->argv) return;
  for (int i = 1; i < opt->argc; i++) {
    const char *a = opt->argv[i];
    if (a && is_rom_word(a))
      fprintf(stderr,
              "[Cmdline] Ignoring option '%s': unknown option (the path follows --rom as the next argument); %s\n",
              plat_shown_value(a).c_str(), instead ? instead : "");
  }
}

// A quicksave frame the run never reaches gets one line, and a text that was
// no number says the same in its line. `limit` is the frame limit (0 or
// below: none).
static void check_state_frame(const char *option, const char *text, int32_t frame, int32_t limit, bool save) {
  if (!text) return;
  bool whole = false;
  read_int(text, &whole);
  // --save-state N acts once frame N has run (1 is the first), --load-state N
  // before frame N runs (0 is the first).
  const int32_t first = save ? 1 : 0, last = save || limit <= 0 ? limit : limit - 1;
  const bool early = frame < first;
  const bool late = limit > 0 && frame > last;
  const char *none = save ? "no quicksave is made" : "no quicksave is loaded";
  char what[96] = "", instead[96];
  if (early) snprintf(what, sizeof what, "is before the first frame (%d)", (int)first);
  else if (late)
    snprintf(what, sizeof what, "is after the run's last frame (%d; the run ends after %d frame%s)", (int)last,
             (int)limit, limit == 1 ? "" : "s");
  if (!whole) {
    if (early || late) snprintf(instead, sizeof instead, "using %d, so %s", (int)frame, none);
    else snprintf(instead, sizeof instead, "using %d", (int)frame);
    warn_value(option, text, "is not a number in range", instead);
  } else if (early || late) {
    warn_value(option, text, what, none);
  }
}

// The delay record of the run, once every option is read (SNES_NET_DELAY
// with it), and the line for a --net-delay not taken as written.
static void check_net_delay(CmdlineOptions *out, const char *text) {
  const char *fault = text ? number_fault(text) : nullptr;
  const uint32_t match = out->lobby_mode != LOBBY_NONE         ? NETPLAY_MATCH_LOBBY
                         : out->netplay_role != NETPLAY_ROLE_NONE ? NETPLAY_MATCH_DIRECT
                                                                  : NETPLAY_MATCH_NONE;
  netplay_delays_read(&out->net_delays, text, out->net_delay, fault, match, NETPLAY_DEFAULT_DELAY);
  netplay_delay_say(&out->net_delays, NETPLAY_DELAY_SAY_OPTION);
}

// The first frame of the tile dump, once the command line says whether
// there is a dump: without --dump-tiles nothing is dumped, and a frame
// before the first dumps from the first (0, the default, says nothing).
static void check_dump_tiles_from(const CmdlineOptions *out, const char *text) {
  if (!text) return;
  if (!out->dump_tiles) {
    warn_ignored("--dump-tiles-from", "there is no --dump-tiles folder to dump tiles into");
    return;
  }
  const char *fault = number_fault(text);
  const int32_t frame = out->dump_tiles_from;
  char instead[64];
  if (fault) {
    snprintf(instead, sizeof instead, frame < 0 ? "using %d, so tiles are dumped from the first" : "using %d",
             (int)frame);
    warn_value("--dump-tiles-from", text, fault, instead);
  } else if (frame < 0) {
    warn_value("--dump-tiles-from", text, "is before the first frame", "tiles are dumped from the first");
  }
}

// Options that the online lobby makes unused, whatever their order.
static void check_lobby_options(const CmdlineOptions *out) {
  if (out->lobby_mode != LOBBY_NONE && out->netplay_role != NETPLAY_ROLE_NONE)
    warn_ignored("--netplay", out->lobby_mode == LOBBY_HOST
                                  ? "--online-host arranges the match through the lobby, which sets the role"
                                  : "--online-join arranges the match through the lobby, which sets the role");
  if (out->online_code_file && out->lobby_mode != LOBBY_HOST)
    warn_ignored("--online-code-file", "the invite code is written only when hosting with --online-host");
}

// --fit-output WxH as "%dx%d" reads it: the width, an 'x' right after it,
// then the height (blanks before either number allowed); unless both
// numbers are read the size is 0x0. A number past 32 bits gives 0x0, and
// text after the height is named with the size read.
static void read_fit_output(const char *a, const char *v, CmdlineOptions *out) {
  static const char none[] = "using 0x0 (no output size)";
  out->fit_width = 0;
  out->fit_height = 0;
  const char *rest = v, *after = v;
  bool width_fits = false, height_fits = false;
  const int32_t w = read_int_part(v, &rest, &width_fits);
  int32_t h = 0;
  bool both = rest != v && *rest == 'x';
  if (both) {
    h = read_int_part(rest + 1, &after, &height_fits);
    both = after != rest + 1;
  }
  if (!both) {
    warn_value(a, v, "is not WIDTHxHEIGHT", none);
    return;
  }
  if (!width_fits || !height_fits) {
    warn_value(a, v, "has a number past 32 bits", none);
    return;
  }
  out->fit_width = w;
  out->fit_height = h;
  // A size that is not positive counts as none (0x0 says so plainly).
  const bool positive = w > 0 && h > 0, zero = w == 0 && h == 0;
  if (*after) {
    char instead[64];
    if (positive) snprintf(instead, sizeof instead, "using %dx%d", (int)w, (int)h);
    else snprintf(instead, sizeof instead, "%s", none);
    warn_value(a, v,
               positive || zero ? "has text after the height" : "has text after the height and is not a positive size",
               instead);
  } else if (!positive && !zero) {
    warn_value(a, v, "is not a positive size", none);
  }
}

// Number options read as atoi reads them whose line, if any, waits for the
// whole command line (the frame limit, the lobby, the tile dump): the text
// is kept for it.
static const struct {
  const char *name;
  int32_t CmdlineOptions::*field;
  const char *LateChecks::*text;
} kLateNumberOptions[] = {
    {"--net-delay", &CmdlineOptions::net_delay, &LateChecks::net_delay},
    {"--dump-tiles-from", &CmdlineOptions::dump_tiles_from, &LateChecks::dump_tiles_from},
    {"--save-state", &CmdlineOptions::save_state, &LateChecks::save_state},
    {"--load-state", &CmdlineOptions::load_state, &LateChecks::load_state},
};

// The options with a reading of their own. Returns 1 when `a` is one of them
// (with `i` moved past its value when it took one), 0 when it is not, -1
// when its value is refused (with the reason in *message).
static int special_option(const char *a, const char *v, CmdlineOptions *out, int *i, const char **message,
                          LateChecks *late) {
  const bool has_value = v != nullptr;
  for (const auto &o : kLateNumberOptions) {
    if (strcmp(a, o.name) != 0) continue;
    if (has_value) {
      out->*o.field = read_int(v);
      late->*o.text = v;
      (*i)++;
    } else {
      warn_missing_value(a);
    }
    return 1;
  }
  if (strcmp(a, "--headless") == 0) {
    out->headless = 1;
    if (has_value && is_frame_count(v)) {
      bool whole = false;
      take_frame_limit(out, late, a, v, read_int(v, &whole));
      if (!whole) {
        char instead[48];
        snprintf(instead, sizeof instead, "using %d", (int)out->frame_limit);
        warn_value(a, v, "is not a number in range", instead);
      }
      (*i)++;
    } else {
      take_frame_limit(out, late, a, nullptr, 120);
      // A negative number is meant as the count: it is taken as the value
      // (and named), not as an option. A following word that is no option
      // is read as the ROM path in the next round (and named after the
      // last option).
      if (has_value && v[0] == '-' && isdigit((unsigned char)v[1]) && is_frame_count(v + 1)) {
        add_note(late, NOTE_HEADLESS_NEGATIVE, v);
        late->limit_noted = true;
        (*i)++;
      }
    }
    return 1;
  }
  if (strcmp(a, "--rom") == 0) {
    if (!has_value) {
      warn_missing_value(a);
      return 1;
    }
    take_rom_path(out, late, v, false);
    (*i)++;
    return 1;
  }
  if (strcmp(a, "--frames") == 0) {
    if (!has_value) {
      warn_missing_value(a);
      return 1;
    }
    bool whole = false;
    const int32_t n = read_int(v, &whole);
    (*i)++;
    if (whole) {
      take_frame_limit(out, late, a, v, n);
      return 1;
    }
    // A value that is not a number never lifts a limit already set.
    char instead[64];
    if (n <= 0 && out->frame_limit > 0) {
      snprintf(instead, sizeof instead, "keeping the frame limit %d", (int)out->frame_limit);
    } else {
      take_frame_limit(out, late, a, v, n);
      snprintf(instead, sizeof instead, n > 0 ? "using %d" : "using %d (no frame limit)", (int)n);
    }
    warn_value(a, v, "is not a number in range", instead);
    return 1;
  }
  if (strcmp(a, "--netplay") == 0) {
    if (has_value) {
      if (strcmp(v, "host") == 0) out->netplay_role = NETPLAY_ROLE_HOST;
      else if (strcmp(v, "guest") == 0) out->netplay_role = NETPLAY_ROLE_GUEST;
      else return refuse(message, "--netplay expects host or guest");
      (*i)++;
    } else {
      warn_missing_value(a);
    }
    return 1;
  }
  if (strcmp(a, "--online-join") == 0) {
    if (has_value) {
      // The later of the two lobby options wins.
      if (out->lobby_mode == LOBBY_HOST)
        warn_ignored("--online-host", "--online-join comes after it; this side joins with the invite code");
      out->lobby_mode = LOBBY_JOIN;
      out->online_join_code = v;
      (*i)++;
    } else {
      warn_missing_value(a);
    }
    return 1;
  }
  if (strcmp(a, "--net-hash-log") == 0) {
    if (has_value) {
      // Opened by the start-up once the run's files are known, so that it
      // never empties one of them (the cartridge, a save).
      out->net_hash_log_path = v;
      (*i)++;
    } else {
      warn_missing_value(a);
    }
    return 1;
  }
  if (strcmp(a, "--fit-output") == 0) {
    if (has_value) {
      read_fit_output(a, v, out);
      (*i)++;
    } else {
      warn_missing_value(a);
    }
    return 1;
  }
  if (strcmp(a, "--match-action") == 0) {
    // The one option whose missing value ends the run.
    if (!has_value) {
      fprintf(stderr, "[Cmdline] Refusing option '--match-action': it needs a value\n");
      return refuse(message, "Missing --match-action value");
    }
    const char *msg = nullptr;
    if (parse_match_action(v, out, &msg) != 0) return refuse(message, msg);
    (*i)++;
    return 1;
  }
  if (strcmp(a, "--import-password-at") == 0) {
    if (has_value) {
      out->import_password_at = read_int_option(a, v);
      late->import_password_at = v;
      if (out->import_password_at < 0) {
        // The value as given follows the message (cut, so the line stays one line).
        static char invalid[160];
        snprintf(invalid, sizeof invalid, "Invalid password import frame '%.64s%s': frames count from 0", v,
                 strlen(v) > 64 ? "..." : "");
        return refuse(message, invalid);
      }
      (*i)++;
    } else {
      warn_missing_value(a);
    }
    return 1;
  }
  if (strcmp(a, "--auto-start") == 0) {
    if (!has_value) {
      warn_missing_value(a);
      return 1;
    }
    bool whole = false;
    out->auto_start = read_int(v, &whole);
    (*i)++;
    // The presses start at frame 1 or later: a lower frame presses nothing.
    const char *none = out->auto_start < 1 ? "no buttons are pressed" : nullptr;
    if (!whole) {
      char instead[64];
      if (none) snprintf(instead, sizeof instead, "using %d, so %s", (int)out->auto_start, none);
      else snprintf(instead, sizeof instead, "using %d", (int)out->auto_start);
      warn_value(a, v, "is not a number in range", instead);
    } else if (none) {
      warn_value(a, v, "is below 1", none);
    }
    return 1;
  }
  if (strcmp(a, "--capture-scale") == 0) {
    if (has_value) {
      bool whole = false;
      int32_t s = read_int(v, &whole);
      out->capture_scale = s < 2 ? 1 : s;
      if (!whole || s < 1) {
        char instead[48];
        snprintf(instead, sizeof instead, "using %d", (int)out->capture_scale);
        warn_value(a, v, whole ? "is below 1" : "is not a number in range", instead);
      }
      (*i)++;
    } else {
      warn_missing_value(a);
    }
    return 1;
  }
  if (strcmp(a, "--dump-frames") == 0) {
    if (has_value) {
      int first = -1, last = -1;
      const int read = sscanf(v, "%d:%d", &first, &last);
      out->dump_first = first;
      out->dump_last = last;
      if (read != 2 || first < 0 || last < first)
        warn_value(a, v,
                   read != 2   ? "is not FIRST:LAST"
                   : first < 0 ? "starts before frame 0"
                               : "ends before it starts",
                   "no frames are dumped");
      (*i)++;
    } else {
      warn_missing_value(a);
    }
    return 1;
  }
  if (strcmp(a, "--online-host") == 0) {
    if (out->lobby_mode == LOBBY_JOIN)
      warn_ignored("--online-join", "--online-host comes after it; this side hosts through the lobby");
    out->lobby_mode = LOBBY_HOST;
    return 1;
  }
  return 0;
}

// The option reference that --help prints. The README's option table has
// the same rows, word for word (its backticks aside): a change to one is
// made to the other.
static const struct {
  const char *option, *text;
} kHelpRows[] = {
    {"--rom FILE (or a bare argument)",
     "the cartridge image; skips the launcher and the ROM digest check; of several the last is used, and each it "
     "replaces is named (as is a --rom=FILE word, which is no option, with the cartridge used)"},
    {"--no-launcher", "no launcher window: rom_path, then \"Strikerion (USA).sfc\""},
    {"--config FILE", "settings file to read and write"},
    {"--headless [N]",
     "no window, sound device or events; N frames (a bare number; 120 when none follows), then exit; "
     "--headless 0 (or --frames 0 or below) runs until stopped, and its start line says \"until stopped\"; a "
     "negative N, or a word that is then read as the ROM path, is named"},
    {"--frames N",
     "end after N frames (0 or below: no limit); of several frame limits (--frames N, --headless [N]) the last is "
     "used, and each it replaces is named"},
    {"--screenshot FILE",
     "at exit, a 32-bit BMP of the last frame (HD tiles enlarged by --capture-scale N, default 4); the line names "
     "the size written"},
    {"--capture-scale N",
     "the screenshot's scale with HD tiles (default 4; values below 2 become 1), lowered to 8 at most and until the "
     "picture is at most 4080 pixels wide; without HD tiles the screenshot is the frame's own size (w x 224) "
     "whatever N is"},
    {"--dump-frames A:B", "f_NNNNN.bmp for every frame A to B"},
    {"--graphics-report FILE", "at exit, a JSON report of picture sizes and presentation times"},
    {"--dump-state BASE", "at exit, BASE.wram and BASE.ppu, and CPU lines"},
    {"--fit-output WxH", "output size the automatic widescreen width assumes without a window"},
    {"--save-dir DIR",
     "folder of save slots, quicksave, autosaves and the favourite match (default ~/.local/share/ZOLTNative/saves)"},
    {"--save-state N / --load-state N", "quicksave after frame N / load the quicksave before frame N"},
    {"--allow-legacy-save", "--load-state may load an older slot file without asking"},
    {"--continue",
     "load the newest usable campaign autosave after boot (exit code 1 when there is none); refused at start-up "
     "(exit code 1) beside --netplay, --online-host or --online-join, since each player would play on from their "
     "own checkpoint"},
    {"--match-action FRAME:ACTION",
     "run a match shortcut before frame FRAME (up to 16): restart-match, back-main, rematch, mark-drill, "
     "restart-drill, save-favorite, play-favorite, start-rules"},
    {"--auto-start N", "automatic button presses from frame N on, N > 0 (menus through to a match); a lower N is "
                       "named and presses nothing"},
    {"--script FILE", "pad input from a script file"},
    {"--import-password-symbols FILE, --import-password-at N",
     "import a campaign password (1 to 60 raw symbol bytes) at frame N (default 1); a negative N is refused with "
     "the value given, and a run that ends before frame N fails with the frame asked for and the frames run"},
    {"--export-password-symbols FILE", "at exit, the current campaign password as raw symbol bytes"},
    {"--mods-dir DIR", "mods folder (default mods; also kept in the settings as mods_dir)"},
    {"--hd-pack DIR", "use only this HD tile pack instead of the ones the settings enable"},
    {"--dump-tiles DIR, --dump-tiles-from N",
     "write every distinct background tile as a BMP (from frame N) with tiles.csv"},
    {"--netplay host|guest",
     "direct two-player link over UDP (a line says when the other side has arrived and the match runs, with the "
     "delay in use)"},
    {"--net-bind ADDR:PORT, --net-peer ADDR:PORT",
     "its addresses (host 0.0.0.0:7777 towards 127.0.0.1:7778, guest the reverse)"},
    {"--net-delay N",
     "input delay in frames (default 2); a guest plays with the host's when it is 2 to 20 and heard, else keeps its "
     "own, and says which when they differ; a lobby match plays with the lobby's delay 3, and says so when "
     "--net-delay differs"},
    {"--net-hash-log FILE", "during netplay, one line a frame with the work-RAM hash and both pads"},
    {"--online-host", "host through the online lobby; prints the invite code"},
    {"--online-code-file FILE",
     "as lobby host, also write the code to FILE (removed again when the lobby ends without a match; the file standing "
     "open as standard output or error gets it appended and stays)"},
    {"--online-join CODE", "join the host with its invite code"},
    {"-h, --help", "this list of options, then exit"},
    {"--version", "the program's version, then exit"},
};

void cmdline_print_help(FILE *out) {
  fprintf(out, "Usage: brelvar [options] [ROM]\n\n");
  fprintf(out,
          "A value is the next argument unless that begins with \"--\"; an unknown option,\n"
          "or one left without its value, is ignored with a warning line, but for\n"
          "--match-action: without its value it ends the run (exit code 1).\n\n");
  for (const auto &row : kHelpRows) fprintf(out, "  %s\n      %s\n", row.option, row.text);
}

int cmdline_parse(int argc, char **argv, CmdlineOptions *out, const char **error) {
  const char *ignored = nullptr;
  if (!error) error = &ignored;
  *error = nullptr;
  if (!out) return -1;
  cmdline_defaults(out);
  out->argc = argc;
  out->argv = argv;
  LateChecks late = {};
  for (int i = 1; i < argc; i++) {
    const char *a = argv[i];
    if (!a) continue;
    bool has_value = i + 1 < argc && argv[i + 1] && strncmp(argv[i + 1], "--", 2) != 0;
    const char *v = has_value ? argv[i + 1] : nullptr;
    const char *message = nullptr;
    if (v && !path_value_accepted(a, v, &message)) return refuse(error, message);
    if (table_option(a, v, out, &i)) continue;
    const int special = special_option(a, v, out, &i, &message, &late);
    if (special < 0) return refuse(error, message);
    if (special > 0) continue;
    // Anything else: an unknown option is ignored (with a warning), a bare
    // argument is the ROM (one right after --headless is a word that was no
    // frame count).
    if (a[0] != '-') take_rom_path(out, &late, a, i > 1 && argv[i - 1] && strcmp(argv[i - 1], "--headless") == 0);
    else if (!is_rom_word(a)) warn_ignored(a, "unknown option");
  }
  report_notes(out, &late);
  if (out->rom_path && *out->rom_path) {
    char instead[kPathTextCap];
    snprintf(instead, sizeof instead, "the cartridge is '%s'", plat_shown_value(out->rom_path).c_str());
    cmdline_warn_rom_words(out, instead);
  }
  check_state_frame("--save-state", late.save_state, out->save_state, out->frame_limit, true);
  check_state_frame("--load-state", late.load_state, out->load_state, out->frame_limit, false);
  check_lobby_options(out);
  check_net_delay(out, late.net_delay);
  check_dump_tiles_from(out, late.dump_tiles_from);
  if (late.import_password_at && !out->import_password_symbols)
    warn_ignored("--import-password-at", "there is no --import-password-symbols file to import");
  return 0;
}
