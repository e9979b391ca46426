// Command-line parsing.
#include "app/cmdline/cmdline.h"
#include "platform/file_read.h"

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
  out->net_delay = 2;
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

// atoi's reading (leading blanks, optional sign, digits, anything after
// ignored, no digits gives 0), but saturating instead of overflowing.
static int32_t read_int(const char *s) {
  errno = 0;
  long v = strtol(s, nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return (int32_t)v;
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

static bool int_option(const char *arg, const char *name, const char *value, int32_t *field, int *i) {
  if (strcmp(arg, name) != 0) return false;
  if (value) {
    *field = read_int(value);
    (*i)++;
  } else {
    warn_missing_value(arg);
  }
  return true;
}

static int parse_match_action(const char *value, CmdlineOptions *out, const char **error) {
  static const char *const invalid = "Invalid --match-action; expected FRAME:ACTION (maximum 16)";
  if (!isdigit((unsigned char)value[0]) || out->match_action_count >= MATCH_ACTION_CAP) {
    *error = invalid;
    return -1;
  }
  char *end = nullptr;
  errno = 0;
  unsigned long long frame = strtoull(value, &end, 10);
  if (errno == ERANGE || frame > UINT32_MAX || *end != ':') {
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
  *error = "Unknown --match-action action";
  return -1;
}

static int fail(CmdlineOptions *out, const char **error, const char *message) {
  if (out->net_hash_log) {
    fclose(out->net_hash_log);
    out->net_hash_log = nullptr;
  }
  *error = message;
  return -1;
}

// Options that only switch something on.
static const struct {
  const char *name;
  uint8_t CmdlineOptions::*field;
} kFlagOptions[] = {
    {"--continue", &CmdlineOptions::continue_campaign},
    {"--allow-legacy-save", &CmdlineOptions::allow_legacy_save},
    {"--no-launcher", &CmdlineOptions::no_launcher},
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
    {"--rom", &CmdlineOptions::rom_path},
    {"--mods-dir", &CmdlineOptions::mods_dir},
};

// Options whose value is read as a number.
static const struct {
  const char *name;
  int32_t CmdlineOptions::*field;
} kIntOptions[] = {
    {"--frames", &CmdlineOptions::frame_limit},    {"--net-delay", &CmdlineOptions::net_delay},
    {"--auto-start", &CmdlineOptions::auto_start}, {"--save-state", &CmdlineOptions::save_state},
    {"--load-state", &CmdlineOptions::load_state}, {"--dump-tiles-from", &CmdlineOptions::dump_tiles_from},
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
  for (const auto &o : kIntOptions) {
    if (int_option(a, o.name, v, &(out->*o.field), i)) return true;
  }
  return false;
}

static int refuse(const char **message, const char *text) {
  *message = text;
  return -1;
}

// The options with a reading of their own. Returns 1 when `a` is one of them
// (with `i` moved past its value when it took one), 0 when it is not, -1
// when its value is refused (with the reason in *message).
static int special_option(const char *a, const char *v, CmdlineOptions *out, int *i, const char **message) {
  const bool has_value = v != nullptr;
  if (strcmp(a, "--headless") == 0) {
    out->headless = 1;
    if (has_value && is_frame_count(v)) {
      out->frame_limit = read_int(v);
      (*i)++;
    } else {
      out->frame_limit = 120;
    }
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
      if (out->net_hash_log) fclose(out->net_hash_log);
      char why[PLAT_REASON_CAP];
      out->net_hash_log = plat_fopen_output(v, "w", nullptr, why, sizeof why);
      if (!out->net_hash_log) {
        fprintf(stderr, "[Netplay] '%s': %s\n", v, why);
        return refuse(message, "Cannot open --net-hash-log file");
      }
      out->net_hash_log_path = v;
      (*i)++;
    } else {
      warn_missing_value(a);
    }
    return 1;
  }
  if (strcmp(a, "--fit-output") == 0) {
    if (has_value) {
      int w = 0, h = 0;
      if (sscanf(v, "%dx%d", &w, &h) == 2) {
        out->fit_width = w;
        out->fit_height = h;
      } else {
        out->fit_width = 0;
        out->fit_height = 0;
      }
      (*i)++;
    } else {
      warn_missing_value(a);
    }
    return 1;
  }
  if (strcmp(a, "--match-action") == 0) {
    if (!has_value) return refuse(message, "Missing --match-action value");
    const char *msg = nullptr;
    if (parse_match_action(v, out, &msg) != 0) return refuse(message, msg);
    (*i)++;
    return 1;
  }
  if (strcmp(a, "--import-password-at") == 0) {
    if (has_value) {
      out->import_password_at = read_int(v);
      if (out->import_password_at < 0) return refuse(message, "Invalid password import frame");
      (*i)++;
    } else {
      warn_missing_value(a);
    }
    return 1;
  }
  if (strcmp(a, "--capture-scale") == 0) {
    if (has_value) {
      int32_t s = read_int(v);
      out->capture_scale = s < 2 ? 1 : s;
      (*i)++;
    } else {
      warn_missing_value(a);
    }
    return 1;
  }
  if (strcmp(a, "--dump-frames") == 0) {
    if (has_value) {
      int first = -1, last = -1;
      sscanf(v, "%d:%d", &first, &last);
      out->dump_first = first;
      out->dump_last = last;
      (*i)++;
    } else {
      warn_missing_value(a);
    }
    return 1;
  }
  if (strcmp(a, "--online-host") == 0) {
    out->lobby_mode = LOBBY_HOST;
    return 1;
  }
  return 0;
}

int cmdline_parse(int argc, char **argv, CmdlineOptions *out, const char **error) {
  const char *ignored = nullptr;
  if (!error) error = &ignored;
  *error = nullptr;
  if (!out) return -1;
  cmdline_defaults(out);
  out->argc = argc;
  out->argv = argv;
  for (int i = 1; i < argc; i++) {
    const char *a = argv[i];
    if (!a) continue;
    bool has_value = i + 1 < argc && argv[i + 1] && strncmp(argv[i + 1], "--", 2) != 0;
    const char *v = has_value ? argv[i + 1] : nullptr;
    if (table_option(a, v, out, &i)) continue;
    const char *message = nullptr;
    const int special = special_option(a, v, out, &i, &message);
    if (special < 0) return fail(out, error, message);
    if (special > 0) continue;
    // Anything else: an unknown option is ignored (with a warning), a bare
    // argument is the ROM.
    if (a[0] != '-') out->rom_path = a;
    else warn_ignored(a, "unknown option");
  }
  return 0;
}
