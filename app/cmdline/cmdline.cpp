// Command-line parsing.
#include "app/cmdline/cmdline.h"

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
    if (strcmp(a, "--continue") == 0) {
      out->continue_campaign = 1;
      continue;
    }
    if (strcmp(a, "--allow-legacy-save") == 0) {
      out->allow_legacy_save = 1;
      continue;
    }
    if (text_option(a, "--save-dir", v, &out->save_dir, &i)) continue;
    if (strcmp(a, "--headless") == 0) {
      out->headless = 1;
      if (has_value && is_frame_count(v)) {
        out->frame_limit = read_int(v);
        i++;
      } else {
        out->frame_limit = 120;
      }
      continue;
    }
    if (int_option(a, "--frames", v, &out->frame_limit, &i)) continue;
    if (text_option(a, "--screenshot", v, &out->screenshot, &i)) continue;
    if (strcmp(a, "--netplay") == 0) {
      if (has_value) {
        if (strcmp(v, "host") == 0) out->netplay_role = NETPLAY_ROLE_HOST;
        else if (strcmp(v, "guest") == 0) out->netplay_role = NETPLAY_ROLE_GUEST;
        else return fail(out, error, "--netplay expects host or guest");
        i++;
      } else {
        warn_missing_value(a);
      }
      continue;
    }
    if (text_option(a, "--net-bind", v, &out->net_bind, &i)) continue;
    if (text_option(a, "--net-peer", v, &out->net_peer, &i)) continue;
    if (int_option(a, "--net-delay", v, &out->net_delay, &i)) continue;
    if (strcmp(a, "--online-host") == 0) {
      out->lobby_mode = LOBBY_HOST;
      continue;
    }
    if (strcmp(a, "--online-join") == 0) {
      if (has_value) {
        out->lobby_mode = LOBBY_JOIN;
        out->online_join_code = v;
        i++;
      } else {
        warn_missing_value(a);
      }
      continue;
    }
    if (text_option(a, "--online-code-file", v, &out->online_code_file, &i)) continue;
    if (strcmp(a, "--net-hash-log") == 0) {
      if (has_value) {
        if (out->net_hash_log) fclose(out->net_hash_log);
        out->net_hash_log = fopen(v, "w");
        if (!out->net_hash_log) return fail(out, error, "Cannot open --net-hash-log file");
        out->net_hash_log_path = v;
        i++;
      } else {
        warn_missing_value(a);
      }
      continue;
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
        i++;
      } else {
        warn_missing_value(a);
      }
      continue;
    }
    if (text_option(a, "--graphics-report", v, &out->graphics_report, &i)) continue;
    if (text_option(a, "--dump-state", v, &out->dump_state, &i)) continue;
    if (int_option(a, "--auto-start", v, &out->auto_start, &i)) continue;
    if (strcmp(a, "--match-action") == 0) {
      if (!has_value) return fail(out, error, "Missing --match-action value");
      const char *msg = nullptr;
      if (parse_match_action(v, out, &msg) != 0) return fail(out, error, msg);
      i++;
      continue;
    }
    if (int_option(a, "--save-state", v, &out->save_state, &i)) continue;
    if (int_option(a, "--load-state", v, &out->load_state, &i)) continue;
    if (text_option(a, "--import-password-symbols", v, &out->import_password_symbols, &i)) continue;
    if (strcmp(a, "--import-password-at") == 0) {
      if (has_value) {
        out->import_password_at = read_int(v);
        if (out->import_password_at < 0) return fail(out, error, "Invalid password import frame");
        i++;
      } else {
        warn_missing_value(a);
      }
      continue;
    }
    if (text_option(a, "--export-password-symbols", v, &out->export_password_symbols, &i)) continue;
    if (text_option(a, "--script", v, &out->script, &i)) continue;
    if (text_option(a, "--hd-pack", v, &out->hd_pack, &i)) continue;
    if (text_option(a, "--dump-tiles", v, &out->dump_tiles, &i)) continue;
    if (int_option(a, "--dump-tiles-from", v, &out->dump_tiles_from, &i)) continue;
    if (strcmp(a, "--capture-scale") == 0) {
      if (has_value) {
        int32_t s = read_int(v);
        out->capture_scale = s < 2 ? 1 : s;
        i++;
      } else {
        warn_missing_value(a);
      }
      continue;
    }
    if (strcmp(a, "--dump-frames") == 0) {
      if (has_value) {
        int first = -1, last = -1;
        sscanf(v, "%d:%d", &first, &last);
        out->dump_first = first;
        out->dump_last = last;
        i++;
      } else {
        warn_missing_value(a);
      }
      continue;
    }
    if (text_option(a, "--config", v, &out->config_path, &i)) continue;
    if (strcmp(a, "--no-launcher") == 0) {
      out->no_launcher = 1;
      continue;
    }
    if (text_option(a, "--rom", v, &out->rom_path, &i)) continue;
    if (text_option(a, "--mods-dir", v, &out->mods_dir, &i)) continue;
    // Anything else: an unknown option is ignored (with a warning), a bare
    // argument is the ROM.
    if (a[0] != '-') out->rom_path = a;
    else warn_ignored(a, "unknown option");
  }
  return 0;
}
