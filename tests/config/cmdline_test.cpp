#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/cmdline/cmdline.h"
#include "app/shell/online_join.h"
#include "test_files.h"

namespace {

// Owns an argument vector built from a list ("brelvar" is prepended).
struct Args {
  std::vector<std::string> text;
  std::vector<char *> argv;
  explicit Args(const std::vector<const char *> &list) {
    text.push_back("brelvar");
    for (const char *a : list) text.push_back(a);
    for (std::string &s : text) argv.push_back(s.data());
    argv.push_back(nullptr);
  }
  int argc() const { return (int)text.size(); }
};

struct Parsed {
  int result;
  const char *error;
  CmdlineOptions opt;
};

Parsed parse(Args &args) {
  Parsed p;
  p.error = nullptr;
  p.result = cmdline_parse(args.argc(), args.argv.data(), &p.opt, &p.error);
  return p;
}

const char *str(const char *s) { return s ? s : "(null)"; }

// Each row's arguments parse, giving exactly the row's lines on standard
// error (`err`, "" for none); `check` (row, parse, the arguments as one
// text) looks at what the parse set.
template <typename Cases, typename Check>
void expect_parse_lines(const Cases &cases, Check check) {
  for (const auto &c : cases) {
    Args args(c.args);
    std::string where;
    for (const char *a : c.args) where += std::string(a) + " ";
    testing::internal::CaptureStderr();
    Parsed p = parse(args);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(p.result, 0) << where;
    EXPECT_EQ(err, c.err) << where;
    check(c, p, where);
  }
}
template <typename Cases>
void expect_parse_lines(const Cases &cases) {
  expect_parse_lines(cases, [](const auto &, const Parsed &, const std::string &) {});
}

TEST(Cmdline, DefaultsWithoutArguments) {
  Args args({});
  Parsed p = parse(args);
  ASSERT_EQ(p.result, 0);
  const CmdlineOptions &o = p.opt;
  EXPECT_EQ(o.argc, 1);
  EXPECT_EQ(o.continue_campaign | o.allow_legacy_save | o.headless | o.no_launcher, 0);
  EXPECT_EQ(o.rom_path, nullptr);
  EXPECT_EQ(o.config_path, nullptr);
  EXPECT_EQ(o.frame_limit, -1);
  EXPECT_EQ(o.net_delay, 2);
  EXPECT_EQ(o.auto_start, -1);
  EXPECT_EQ(o.save_state, -1);
  EXPECT_EQ(o.load_state, -1);
  EXPECT_EQ(o.import_password_at, 1);
  EXPECT_EQ(o.dump_tiles_from, 0);
  EXPECT_EQ(o.capture_scale, 4);
  EXPECT_EQ(o.fit_width, 0);
  EXPECT_EQ(o.fit_height, 0);
  EXPECT_EQ(o.dump_first, -1);
  EXPECT_EQ(o.dump_last, -1);
  EXPECT_EQ(o.netplay_role, NETPLAY_ROLE_NONE);
  EXPECT_EQ(o.lobby_mode, LOBBY_NONE);
  EXPECT_EQ(o.match_action_count, 0);
  EXPECT_EQ(o.net_hash_log, nullptr);
  EXPECT_STREQ(cmdline_net_bind(&o), "0.0.0.0:7777");
  EXPECT_STREQ(cmdline_net_peer(&o), "127.0.0.1:7778");
}

TEST(Cmdline, TextOptionsPointIntoTheArguments) {
  struct Case {
    const char *option;
    const char *CmdlineOptions::*field;
  };
  const Case cases[] = {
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
  for (const Case &c : cases) {
    // The value is taken whatever it begins with.
    Args args({c.option, "-dash-value"});
    Parsed p = parse(args);
    ASSERT_EQ(p.result, 0) << c.option;
    EXPECT_EQ(p.opt.*c.field, args.argv[2]) << c.option;
    EXPECT_EQ(p.opt.rom_path == nullptr, c.field != &CmdlineOptions::rom_path) << c.option;

    // As the last argument the option is skipped.
    Args last({c.option});
    Parsed q = parse(last);
    ASSERT_EQ(q.result, 0) << c.option;
    EXPECT_EQ(q.opt.*c.field, nullptr) << c.option;
  }
}

TEST(Cmdline, NumberOptions) {
  struct Case {
    const char *option, *value;
    int32_t CmdlineOptions::*field;
    int32_t expect;
  };
  const Case cases[] = {
      {"--frames", "300", &CmdlineOptions::frame_limit, 300},
      {"--frames", "abc", &CmdlineOptions::frame_limit, 0},
      {"--frames", " 12xyz", &CmdlineOptions::frame_limit, 12},
      {"--frames", "99999999999", &CmdlineOptions::frame_limit, INT32_MAX},
      {"--net-delay", "5", &CmdlineOptions::net_delay, 5},
      {"--auto-start", "90", &CmdlineOptions::auto_start, 90},
      {"--save-state", "600", &CmdlineOptions::save_state, 600},
      {"--load-state", "-4", &CmdlineOptions::load_state, -4},
      {"--import-password-at", "0", &CmdlineOptions::import_password_at, 0},
      {"--import-password-at", "x", &CmdlineOptions::import_password_at, 0},
      {"--dump-tiles-from", "77", &CmdlineOptions::dump_tiles_from, 77},
      {"--capture-scale", "3", &CmdlineOptions::capture_scale, 3},
      {"--capture-scale", "1", &CmdlineOptions::capture_scale, 1},
      {"--capture-scale", "0", &CmdlineOptions::capture_scale, 1},
      {"--capture-scale", "-6", &CmdlineOptions::capture_scale, 1},
  };
  for (const Case &c : cases) {
    Args args({c.option, c.value});
    Parsed p = parse(args);
    ASSERT_EQ(p.result, 0) << c.option << " " << c.value;
    EXPECT_EQ(p.opt.*c.field, c.expect) << c.option << " " << c.value;
    EXPECT_EQ(p.opt.rom_path, nullptr) << c.option << " " << c.value;
  }
}

TEST(Cmdline, Flags) {
  Args args({"--continue", "--allow-legacy-save", "--no-launcher", "--online-host"});
  Parsed p = parse(args);
  ASSERT_EQ(p.result, 0);
  EXPECT_EQ(p.opt.continue_campaign, 1);
  EXPECT_EQ(p.opt.allow_legacy_save, 1);
  EXPECT_EQ(p.opt.no_launcher, 1);
  EXPECT_EQ(p.opt.lobby_mode, LOBBY_HOST);
  EXPECT_EQ(p.opt.headless, 0);
}

TEST(Cmdline, HeadlessFrameLimit) {
  struct Case {
    std::vector<const char *> args;
    int32_t limit;
    const char *rom;
  };
  const Case cases[] = {
      {{"--headless"}, 120, nullptr},
      {{"--headless", "500"}, 500, nullptr},
      {{"--headless", "0"}, 0, nullptr},
      {{"--headless", "--frames", "50"}, 50, nullptr},
      {{"--frames", "300", "--headless"}, 120, nullptr},
      {{"--headless", "200", "--frames", "300"}, 300, nullptr},
      // A ROM name after --headless stays the ROM; the limit keeps its default
      // (never 0, which would run without end).
      {{"--headless", "game.sfc"}, 120, "game.sfc"},
      {{"--headless", "12abc"}, 120, "12abc"},
      {{"--headless", "-5"}, 120, nullptr},
  };
  for (const Case &c : cases) {
    Args args(c.args);
    Parsed p = parse(args);
    ASSERT_EQ(p.result, 0);
    EXPECT_EQ(p.opt.headless, 1);
    EXPECT_EQ(p.opt.frame_limit, c.limit) << args.text[1];
    EXPECT_STREQ(str(p.opt.rom_path), str(c.rom)) << args.text[1];
  }
}

// Of several frame limits (--headless N, --frames N) the last is used, and
// each one it changes is named, as a replaced ROM path is: a limit given as
// a number, or --headless's 120 when no number follows it, before a later
// limit or after an earlier one. A later limit that is the same (two of 0
// or below are both none) changes nothing.
TEST(Cmdline, AReplacedFrameLimitIsNamed) {
  const std::string ignoring = "[Cmdline] Ignoring the frame limit ";
  struct Case {
    std::vector<const char *> args;
    int32_t limit;
    std::string err;
  };
  const Case cases[] = {
      {{"--headless", "5", "--frames", "2"}, 2, ignoring + "'--headless 5': the later '--frames 2' replaces it\n"},
      {{"--frames", "2", "--headless", "5"}, 5, ignoring + "'--frames 2': the later '--headless 5' replaces it\n"},
      {{"--headless", "5", "--headless", "2"}, 2, ignoring + "'--headless 5': the later '--headless 2' replaces it\n"},
      {{"--frames", "2", "--frames", "0"}, 0, ignoring + "'--frames 2': the later '--frames 0' replaces it\n"},
      {{"--frames", "300", "--headless"},
       120,
       ignoring + "'--frames 300': the later '--headless' replaces it with its 120 frames\n"},
      {{"--headless", "5", "--frames", "2", "--frames", "7"},
       7,
       ignoring + "'--headless 5': the later '--frames 2' replaces it\n" + ignoring +
           "'--frames 2': the later '--frames 7' replaces it\n"},
      // A value read otherwise is named as such, and then as what replaced
      // the limit before it.
      {{"--headless", "5", "--frames", "2x"},
       2,
       ignoring + "'--headless 5': the later '--frames 2x' replaces it\n" +
           "[Cmdline] Option '--frames': '2x' is not a number in range; using 2\n"},
      {{"--headless", "5", "--frames", "5"}, 5, ""},  // guard
      {{"--frames", "0", "--frames", "-1"}, -1, ""},  // guard
      {{"--headless", "--frames", "250"},
       250,
       ignoring + "'--headless' (its 120 frames): the later '--frames 250' replaces it\n"},
      {{"--headless", "--headless", "7"},
       7,
       ignoring + "'--headless' (its 120 frames): the later '--headless 7' replaces it\n"},
      {{"--headless", "--frames", "0"},
       0,
       ignoring + "'--headless' (its 120 frames): the later '--frames 0' replaces it\n"},
      {{"--headless", "--frames", "120"}, 120, ""},           // guard
      {{"--headless", "--headless"}, 120, ""},                // guard
      {{"--headless", "--headless", "120"}, 120, ""},         // guard
      {{"--headless", "200", "--headless", "200"}, 200, ""},  // guard
      {{"--headless", "60", "--frames", "abc"},
       60,
       "[Cmdline] Option '--frames': 'abc' is not a number in range; keeping the frame limit 60\n"},  // guard
  };
  expect_parse_lines(cases, [](const Case &c, const Parsed &p, const std::string &where) {
    EXPECT_EQ(p.opt.frame_limit, c.limit) << where;
  });
}

TEST(Cmdline, RomPathFromBareArgumentsAndRom) {
  struct Case {
    std::vector<const char *> args;
    const char *rom;
  };
  const Case cases[] = {
      {{"a.sfc"}, "a.sfc"},
      {{"a.sfc", "b.sfc"}, "b.sfc"},
      {{"--rom", "a.sfc", "b.sfc"}, "b.sfc"},
      {{"b.sfc", "--rom", "a.sfc"}, "a.sfc"},
      {{"a.sfc", "--rom"}, "a.sfc"},
      {{"--rom"}, nullptr},
      {{"--unknown", "-x", "-"}, nullptr},
      {{"--ROM", "c.sfc"}, "c.sfc"},
  };
  for (const Case &c : cases) {
    Args args(c.args);
    Parsed p = parse(args);
    ASSERT_EQ(p.result, 0);
    EXPECT_STREQ(str(p.opt.rom_path), str(c.rom));
  }
}

// Of several ROM paths the last is used; each one it replaces is named with
// it. "--rom=PATH" is no option: its line names the cartridge used, here
// when the command line gives one (else the shell names it once the
// cartridge is settled).
TEST(Cmdline, TheCartridgeUsedIsNamed) {
  const std::string later = "[Cmdline] Ignoring the ROM path ";
  const std::string rom_word =
      "[Cmdline] Ignoring option '--rom=a.sfc': unknown option (the path follows --rom as the "
      "next argument); ";
  struct Case {
    std::vector<const char *> args;
    const char *rom;
    std::string err;
  };
  const Case cases[] = {
      {{"a.sfc", "b.sfc"}, "b.sfc", later + "'a.sfc': the later 'b.sfc' replaces it\n"},
      {{"--rom", "a.sfc", "--rom", "b.sfc"}, "b.sfc", later + "'a.sfc': the later 'b.sfc' replaces it\n"},
      {{"--rom", "a.sfc", "b.sfc", "--rom", "c.sfc"},
       "c.sfc",
       later + "'a.sfc': the later 'c.sfc' replaces it\n" + later + "'b.sfc': the later 'c.sfc' replaces it\n"},
      {{"--rom", "a.sfc", "--rom", ""}, "", later + "'a.sfc': the later empty --rom replaces it\n"},
      {{"--rom=a.sfc", "--rom", "b.sfc"}, "b.sfc", rom_word + "the cartridge is 'b.sfc'\n"},
      {{"b.sfc", "--rom=a.sfc"}, "b.sfc", rom_word + "the cartridge is 'b.sfc'\n"},
      {{"--rom=a.sfc"}, "(null)", ""},
      {{"--rom", ""}, "", ""},  // the shell names the cartridge an empty path leads to
      // The same path twice loses nothing.
      {{"a.sfc", "--rom", "a.sfc"}, "a.sfc", ""},
      {{"--headless", "abc", "abc"},
       "abc",
       "[Cmdline] Option '--headless': 'abc' is not a frame count; running 120 "
       "frames; it is read as the ROM path\n"},
      // A name stays on its line, as a value does: a control character
      // escaped, a backslash doubled.
      {{"a\nb.sfc", "--rom", "c\td\\e.sfc"}, "c\td\\e.sfc", later + "'a\\nb.sfc': the later 'c\\td\\\\e.sfc' replaces it\n"},
      {{"--rom=a\rb", "--rom", "c\nd.sfc"},
       "c\nd.sfc",
       "[Cmdline] Ignoring option '--rom=a\\rb': unknown option (the path follows --rom as the next argument); the "
       "cartridge is 'c\\nd.sfc'\n"},
      {{"--headless", "a\nb", "--rom", "c\nd.sfc"},
       "c\nd.sfc",
       "[Cmdline] Option '--headless': 'a\\nb' is not a frame count; running 120 frames; it is read as the ROM path, "
       "which the later 'c\\nd.sfc' replaces\n"},
  };
  for (const Case &c : cases) {
    Args args(c.args);
    std::string where;
    for (const char *a : c.args) where += std::string(a) + " ";
    testing::internal::CaptureStderr();
    Parsed p = parse(args);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(p.result, 0) << where;
    EXPECT_STREQ(str(p.opt.rom_path), c.rom) << where;
    EXPECT_EQ(err, c.err) << where;
  }

  // More ROM paths than are named one by one: the rest are counted.
  std::vector<std::string> names;
  for (int n = 0; n < 18; n++) names.push_back("r" + std::to_string(n) + ".sfc");
  std::vector<const char *> list;
  for (const std::string &n : names) list.push_back(n.c_str());
  Args many(list);
  testing::internal::CaptureStderr();
  Parsed p = parse(many);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_STREQ(str(p.opt.rom_path), "r17.sfc");
  EXPECT_NE(err.find(later + "'r15.sfc': the later 'r17.sfc' replaces it\n"), std::string::npos) << err;
  EXPECT_EQ(err.find("'r16.sfc'"), std::string::npos) << err;
  EXPECT_NE(err.find("[Cmdline] 2 more ROM paths or values after --headless are not named one by one; the last ROM "
                     "path given is the one used\n"),
            std::string::npos)
      << err;
}

TEST(Cmdline, NetplayAndLobby) {
  Args host({"--netplay", "host"});
  Parsed h = parse(host);
  ASSERT_EQ(h.result, 0);
  EXPECT_EQ(h.opt.netplay_role, NETPLAY_ROLE_HOST);
  EXPECT_STREQ(cmdline_net_bind(&h.opt), "0.0.0.0:7777");
  EXPECT_STREQ(cmdline_net_peer(&h.opt), "127.0.0.1:7778");

  Args guest({"--netplay", "guest", "--net-peer", "10.0.0.2:9000"});
  Parsed g = parse(guest);
  ASSERT_EQ(g.result, 0);
  EXPECT_EQ(g.opt.netplay_role, NETPLAY_ROLE_GUEST);
  EXPECT_STREQ(cmdline_net_bind(&g.opt), "0.0.0.0:7778");
  EXPECT_STREQ(cmdline_net_peer(&g.opt), "10.0.0.2:9000");

  Args last({"--netplay"});
  Parsed l = parse(last);
  ASSERT_EQ(l.result, 0);
  EXPECT_EQ(l.opt.netplay_role, NETPLAY_ROLE_NONE);

  Args join({"--online-join", "ABCD-1234"});
  Parsed j = parse(join);
  ASSERT_EQ(j.result, 0);
  EXPECT_EQ(j.opt.lobby_mode, LOBBY_JOIN);
  EXPECT_STREQ(j.opt.online_join_code, "ABCD-1234");
}

TEST(Cmdline, FitOutputAndDumpFrames) {
  struct Case {
    const char *option, *value;
    int32_t a, b;
  };
  const Case cases[] = {
      {"--fit-output", "1920x1080", 1920, 1080}, {"--fit-output", "1920", 0, 0},
      {"--fit-output", "1920x", 0, 0},           {"--fit-output", "wide", 0, 0},
      {"--dump-frames", "10:20", 10, 20},        {"--dump-frames", "10", 10, -1},
      {"--dump-frames", ":20", -1, -1},
  };
  for (const Case &c : cases) {
    Args args({c.option, c.value});
    Parsed p = parse(args);
    ASSERT_EQ(p.result, 0);
    bool fit = strcmp(c.option, "--fit-output") == 0;
    EXPECT_EQ(fit ? p.opt.fit_width : p.opt.dump_first, c.a) << c.value;
    EXPECT_EQ(fit ? p.opt.fit_height : p.opt.dump_last, c.b) << c.value;
  }
  // A malformed later value resets an earlier one.
  Args twice({"--fit-output", "800x600", "--fit-output", "800"});
  Parsed t = parse(twice);
  EXPECT_EQ(t.opt.fit_width, 0);
  EXPECT_EQ(t.opt.fit_height, 0);
}

TEST(Cmdline, MatchActionsInOrder) {
  Args args({"--match-action", "0120:rematch", "--match-action", "5:start-rules", "--match-action",
             "4294967295:back-main", "--match-action", "5:restart-match"});
  Parsed p = parse(args);
  ASSERT_EQ(p.result, 0) << str(p.error);
  ASSERT_EQ(p.opt.match_action_count, 4);
  EXPECT_EQ(p.opt.match_actions[0].frame, 120u);
  EXPECT_EQ(p.opt.match_actions[0].action, MATCH_ACTION_REMATCH);
  EXPECT_EQ(p.opt.match_actions[1].frame, 5u);
  EXPECT_EQ(p.opt.match_actions[1].action, MATCH_ACTION_START_RULES);
  EXPECT_EQ(p.opt.match_actions[2].frame, 4294967295u);
  EXPECT_EQ(p.opt.match_actions[3].action, MATCH_ACTION_RESTART_MATCH);
  for (int a = 0; a < MATCH_ACTION_KIND_COUNT; a++) {
    std::string value = "1:" + std::string(cmdline_match_action_name(a));
    Args one({"--match-action", value.c_str()});
    Parsed q = parse(one);
    ASSERT_EQ(q.result, 0) << value;
    EXPECT_EQ(q.opt.match_actions[0].action, a);
  }
  EXPECT_STREQ(cmdline_match_action_name(MATCH_ACTION_KIND_COUNT), "");
}

TEST(Cmdline, SixteenMatchActionsFitASeventeenthFails) {
  std::vector<const char *> list;
  for (int i = 0; i < 16; i++) {
    list.push_back("--match-action");
    list.push_back("7:mark-drill");
  }
  Args sixteen(list);
  Parsed q = parse(sixteen);
  EXPECT_EQ(q.result, 0);
  EXPECT_EQ(q.opt.match_action_count, 16);

  list.push_back("--match-action");
  list.push_back("7:mark-drill");
  Args seventeen(list);
  Parsed p = parse(seventeen);
  EXPECT_EQ(p.result, -1);
  EXPECT_STREQ(str(p.error), "Invalid --match-action; expected FRAME:ACTION (maximum 16)");
}

TEST(Cmdline, ErrorsWithTheirMessages) {
  const std::string invalid = "Invalid --match-action; expected FRAME:ACTION (maximum 16)";
  const std::string actions =
      "; the actions are restart-match, back-main, rematch, mark-drill, restart-drill, save-favorite, "
      "play-favorite, start-rules";
  const std::string long_word = "3:" + std::string(200, 'w');
  struct Case {
    std::vector<const char *> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--netplay", "server"}, "--netplay expects host or guest"},
      {{"--netplay", "Host"}, "--netplay expects host or guest"},
      {{"--match-action"}, "Missing --match-action value"},
      {{"--match-action", "x12:rematch"}, invalid},
      {{"--match-action", "+12:rematch"}, invalid},
      {{"--match-action", " 12:rematch"}, invalid},
      {{"--match-action", "12rematch"}, invalid},
      {{"--match-action", "12 :rematch"}, invalid},
      {{"--match-action", "4294967296:rematch"}, invalid},
      {{"--match-action", "99999999999999999999999:rematch"}, invalid},
      // The word as given follows the message, then the actions there are.
      {{"--match-action", "5:fly"}, "Unknown --match-action action 'fly'" + actions},
      {{"--match-action", "12:Rematch"}, "Unknown --match-action action 'Rematch'" + actions},
      {{"--match-action", "12:"}, "Unknown --match-action action ''" + actions},
      {{"--match-action", "12:rematch "}, "Unknown --match-action action 'rematch '" + actions},
      // A word longer than any action is cut to 64 characters.
      {{"--match-action", long_word.c_str()},
       "Unknown --match-action action '" + std::string(64, 'w') + "...'" + actions},
      // The word stays on the message's line: a control character escaped.
      {{"--match-action", "5:re\nmatch"}, "Unknown --match-action action 're\\nmatch'" + actions},
      // The value as given follows the message.
      {{"--import-password-at", "-1"}, "Invalid password import frame '-1': frames count from 0"},
      {{"--import-password-at", "-99999999999"}, "Invalid password import frame '-99999999999': frames count from 0"},
  };
  for (const Case &c : cases) {
    Args args(c.args);
    Parsed p = parse(args);
    EXPECT_EQ(p.result, -1) << args.text[1];
    EXPECT_EQ(str(p.error), c.message) << args.text[1] << " " << (args.text.size() > 2 ? args.text[2] : "");
  }
}

// The hash log is only named while the command line is read: the start-up
// opens it once the run's files and their roles are known (a hash log named
// over the cartridge must not empty it first), so a file there keeps its
// bytes, and a name in no folder is no error of the command line.
TEST(Cmdline, NetHashLogIsNamedNotOpened) {
  std::string path = fresh_folder("cmdline_hash") + "/hash.log";
  write_file(path, "old content\n");
  Args args({"--net-hash-log", path.c_str()});
  Parsed p = parse(args);
  ASSERT_EQ(p.result, 0);
  EXPECT_EQ(p.opt.net_hash_log, nullptr);
  EXPECT_STREQ(p.opt.net_hash_log_path, path.c_str());
  EXPECT_EQ(read_file(path), "old content\n");

  Args nowhere({"--net-hash-log", "/nonexistent-folder/for/sure/hash.log"});
  Parsed n = parse(nowhere);
  EXPECT_EQ(n.result, 0);
  EXPECT_STREQ(n.opt.net_hash_log_path, "/nonexistent-folder/for/sure/hash.log");

  // A later error leaves nothing open.
  Args failing({"--net-hash-log", path.c_str(), "--netplay", "both"});
  Parsed q = parse(failing);
  EXPECT_EQ(q.result, -1);
  EXPECT_EQ(q.opt.net_hash_log, nullptr);
}

// An option never takes the next option as its value, and every option
// that is not used gets one warning line naming it.
TEST(Cmdline, IgnoredOptionsAreNamedAndNeverSwallowTheNext) {
  struct Case {
    std::vector<const char *> args;
    const char *config, *rom;  // expected values ("" for null)
    int32_t frames;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {{"--config", "--rom", "game.sfc"}, "", "game.sfc", -1, {"'--config': it needs a value"}},
      {{"--frames", "--config", "s.cfg"}, "s.cfg", "", -1, {"'--frames': it needs a value"}},
      {{"--bogus", "--config", "s.cfg", "-x"}, "s.cfg", "", -1, {"'--bogus': unknown option", "'-x': unknown option"}},
      {{"--capture-scale", "--dump-frames", "--rom"},
       "",
       "",
       -1,
       {"'--capture-scale': it needs a value", "'--dump-frames': it needs a value", "'--rom': it needs a value"}},
      // A value that begins with a single dash is still a value.
      {{"--config", "-my.cfg", "--frames", "-5"}, "-my.cfg", "", -5, {}},
  };
  for (const Case &c : cases) {
    Args args(c.args);
    testing::internal::CaptureStderr();
    Parsed p = parse(args);
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(p.result, 0) << c.args[0];
    EXPECT_STREQ(str(p.opt.config_path), c.config[0] ? c.config : "(null)") << c.args[0];
    EXPECT_STREQ(str(p.opt.rom_path), c.rom[0] ? c.rom : "(null)") << c.args[0];
    EXPECT_EQ(p.opt.frame_limit, c.frames) << c.args[0];
    std::string expect;
    for (const std::string &w : c.warnings) expect += "[Cmdline] Ignoring option " + w + "\n";
    EXPECT_EQ(err, expect) << c.args[0];
  }
}

// One option's value: the field it sets, what that field holds after the
// parse, and the one line on standard error about it.
struct OptionValueCase {
  std::vector<const char *> args;
  int32_t CmdlineOptions::*field;
  int32_t expect;
  const char *warning;  // after "[Cmdline] Option "; "" for none
};

// `other_lines`: whether a case without a warning may print lines of
// another kind (an ignored option).
void check_option_values(const OptionValueCase *cases, size_t count, bool other_lines) {
  for (size_t i = 0; i < count; i++) {
    const OptionValueCase &c = cases[i];
    Args args(c.args);
    testing::internal::CaptureStderr();
    Parsed p = parse(args);
    const std::string err = testing::internal::GetCapturedStderr();
    std::string where;
    for (const char *a : c.args) where += std::string(a) + " ";
    ASSERT_EQ(p.result, 0) << where;
    EXPECT_EQ(p.opt.*c.field, c.expect) << where;
    if (c.warning[0]) {
      EXPECT_EQ(err, std::string("[Cmdline] Option ") + c.warning + "\n") << where;
    } else if (other_lines) {
      EXPECT_EQ(err.find("[Cmdline] Option "), std::string::npos) << where << ": " << err;
    } else {
      EXPECT_EQ(err, "") << where;
    }
  }
}

// A value the option cannot use keeps the option's fallback and is named in
// one warning line with what is used instead; a value that is not a number
// never lifts a frame limit already set.
TEST(Cmdline, UnusableValuesAreNamedWithTheirFallback) {
  using Case = OptionValueCase;
  const Case cases[] = {
      {{"--headless", "60", "--frames", "abc"},
       &CmdlineOptions::frame_limit,
       60,
       "'--frames': 'abc' is not a number in range; keeping the frame limit 60"},
      {{"--frames", "abc"},
       &CmdlineOptions::frame_limit,
       0,
       "'--frames': 'abc' is not a number in range; using 0 (no frame limit)"},
      {{"--frames", "12xyz"},
       &CmdlineOptions::frame_limit,
       12,
       "'--frames': '12xyz' is not a number in range; using 12"},
      {{"--frames", "99999999999"},
       &CmdlineOptions::frame_limit,
       INT32_MAX,
       "'--frames': '99999999999' is not a number in range; using 2147483647"},
      {{"--headless", "60", "--frames", "0"}, &CmdlineOptions::frame_limit, 0, ""},
      {{"--frames", "-5"}, &CmdlineOptions::frame_limit, -5, ""},
      // A limit read as the lowest int is no limit, for the quicksave
      // frame's check too.
      {{"--frames", "-7777777777", "--load-state", "5"},
       &CmdlineOptions::load_state,
       5,
       "'--frames': '-7777777777' is not a number in range; using -2147483648 (no frame limit)"},
      {{"--dump-frames", "5:3"},
       &CmdlineOptions::dump_last,
       3,
       "'--dump-frames': '5:3' ends before it starts; no frames are dumped"},
      {{"--dump-frames", "abc"},
       &CmdlineOptions::dump_first,
       -1,
       "'--dump-frames': 'abc' is not FIRST:LAST; no frames are dumped"},
      {{"--dump-frames", "10"},
       &CmdlineOptions::dump_first,
       10,
       "'--dump-frames': '10' is not FIRST:LAST; no frames are dumped"},
      {{"--dump-frames", "-2:5"},
       &CmdlineOptions::dump_first,
       -2,
       "'--dump-frames': '-2:5' starts before frame 0; no frames are dumped"},
      {{"--dump-frames", "4:4"}, &CmdlineOptions::dump_first, 4, ""},
      {{"--capture-scale", "-2"}, &CmdlineOptions::capture_scale, 1, "'--capture-scale': '-2' is below 1; using 1"},
      {{"--capture-scale", "x"},
       &CmdlineOptions::capture_scale,
       1,
       "'--capture-scale': 'x' is not a number in range; using 1"},
      {{"--capture-scale", "1"}, &CmdlineOptions::capture_scale, 1, ""},
      {{"--fit-output", "banana"},
       &CmdlineOptions::fit_width,
       0,
       "'--fit-output': 'banana' is not WIDTHxHEIGHT; using 0x0 (no output size)"},
      {{"--auto-start", "xyz"},
       &CmdlineOptions::auto_start,
       0,
       "'--auto-start': 'xyz' is not a number in range; using 0, so no buttons are pressed"},
      {{"--auto-start", "7x"}, &CmdlineOptions::auto_start, 7, "'--auto-start': '7x' is not a number in range; using 7"},
      {{"--net-delay", "two"}, &CmdlineOptions::net_delay, 0, "'--net-delay': 'two' is not a number in range; using 0"},
      {{"--import-password-symbols", "s.bin", "--import-password-at", "x"},
       &CmdlineOptions::import_password_at,
       0,
       "'--import-password-at': 'x' is not a number in range; using 0"},
      {{"--headless", "abc"},
       &CmdlineOptions::frame_limit,
       120,
       "'--headless': 'abc' is not a frame count; running 120 frames; it is read as the ROM path"},
      // The word's line says what it ends up as: a later ROM path replaces
      // it, a later --frames sets the limit.
      {{"--headless", "abc", "--rom", "demo.sfc"},
       &CmdlineOptions::frame_limit,
       120,
       "'--headless': 'abc' is not a frame count; running 120 frames; it is read as the ROM path, which the later "
       "'demo.sfc' replaces"},
      {{"--headless", "abc", "--frames", "50"},
       &CmdlineOptions::frame_limit,
       50,
       "'--headless': 'abc' is not a frame count; running 50 frames; it is read as the ROM path"},
      // A negative number is the option's value, not an option.
      {{"--headless", "-5"},
       &CmdlineOptions::frame_limit,
       120,
       "'--headless': '-5' is not a frame count; running 120 frames"},
      {{"--headless", "-5", "--frames", "0"},
       &CmdlineOptions::frame_limit,
       0,
       "'--headless': '-5' is not a frame count; running until stopped"},
      {{"--headless", "-5", "--frames", "1"},
       &CmdlineOptions::frame_limit,
       1,
       "'--headless': '-5' is not a frame count; running 1 frame"},
      {{"--headless", "99999999999999"},
       &CmdlineOptions::frame_limit,
       INT32_MAX,
       "'--headless': '99999999999999' is not a number in range; using 2147483647"},
      {{"--headless", "+40"}, &CmdlineOptions::frame_limit, 40, ""},
  };
  check_option_values(cases, sizeof cases / sizeof cases[0], true);
}

TEST(Cmdline, ValuesTheRunCannotUseAreNamed) {
  using Case = OptionValueCase;
  const Case cases[] = {
      // The configured delay stays (the start line shows it); a session
      // keeps it to 0..20. Without --netplay no session takes it.
      {{"--net-delay", "99"},
       &CmdlineOptions::net_delay,
       99,
       "'--net-delay': '99' is above 20; no netplay session is asked for (--netplay would ask for 20)"},
      {{"--net-delay", "25"},
       &CmdlineOptions::net_delay,
       25,
       "'--net-delay': '25' is above 20; no netplay session is asked for (--netplay would ask for 20)"},
      {{"--net-delay", "-3"},
       &CmdlineOptions::net_delay,
       -3,
       "'--net-delay': '-3' is below 0; no netplay session is asked for (--netplay would ask for 0)"},
      {{"--net-delay", "30x"},
       &CmdlineOptions::net_delay,
       30,
       "'--net-delay': '30x' has text after its number; using 30; no netplay session is asked for (--netplay would "
       "ask for 20)"},
      {{"--net-delay", "7x"}, &CmdlineOptions::net_delay, 7, "'--net-delay': '7x' has text after its number; using 7"},
      // Text after the number is named as the development variables' reader
      // names it; a text with no number, or one past 32 bits, is no number
      // in range.
      {{"--net-delay", "5junk"},
       &CmdlineOptions::net_delay,
       5,
       "'--net-delay': '5junk' has text after its number; using 5"},
      {{"--net-delay", "-2x"},
       &CmdlineOptions::net_delay,
       -2,
       "'--net-delay': '-2x' has text after its number; using -2; no netplay session is asked for (--netplay would "
       "ask for 0)"},
      {{"--net-delay", "junk"},
       &CmdlineOptions::net_delay,
       0,
       "'--net-delay': 'junk' is not a number in range; using 0"},  // guard
      {{"--net-delay", "99999999999x"},
       &CmdlineOptions::net_delay,
       INT32_MAX,
       "'--net-delay': '99999999999x' is not a number in range; using 2147483647; no netplay session is asked for "
       "(--netplay would ask for 20)"},  // guard
      // A lobby's match plays with the lobby's delay, whatever the order.
      {{"--net-delay", "25", "--online-host"},
       &CmdlineOptions::net_delay,
       25,
       "'--net-delay': '25' is above 20; the lobby's match plays with its own delay"},
      {{"--online-host", "--net-delay", "30x"},
       &CmdlineOptions::net_delay,
       30,
       "'--net-delay': '30x' has text after its number; using 30; the lobby's match plays with its own delay"},
      {{"--online-host", "--net-delay", "7x"},
       &CmdlineOptions::net_delay,
       7,
       "'--net-delay': '7x' has text after its number; using 7; the lobby's match plays with its own delay"},
      // A side of a direct match only asks for its delay: a guest plays
      // with the host's.
      {{"--netplay", "guest", "--net-delay", "25"},
       &CmdlineOptions::net_delay,
       25,
       "'--net-delay': '25' is above 20; this side asks for 20"},
      {{"--net-delay", "-1", "--netplay", "host"},
       &CmdlineOptions::net_delay,
       -1,
       "'--net-delay': '-1' is below 0; this side asks for 0"},
      {{"--netplay", "guest", "--net-delay", "30x"},
       &CmdlineOptions::net_delay,
       30,
       "'--net-delay': '30x' has text after its number; read as 30, so this side asks for 20"},
      {{"--netplay", "guest", "--net-delay", "7x"},
       &CmdlineOptions::net_delay,
       7,
       "'--net-delay': '7x' has text after its number; this side asks for 7"},
      {{"--net-delay", "20"}, &CmdlineOptions::net_delay, 20, ""},
      {{"--net-delay", "0"}, &CmdlineOptions::net_delay, 0, ""},
      {{"--fit-output", "-5x-5"},
       &CmdlineOptions::fit_width,
       -5,
       "'--fit-output': '-5x-5' is not a positive size; using 0x0 (no output size)"},
      {{"--fit-output", "1920x0"},
       &CmdlineOptions::fit_height,
       0,
       "'--fit-output': '1920x0' is not a positive size; using 0x0 (no output size)"},
      {{"--fit-output", "0x0"}, &CmdlineOptions::fit_width, 0, ""},
      {{"--fit-output", "1920x1080"}, &CmdlineOptions::fit_width, 1920, ""},
      // Tiles are dumped from the first frame for a frame before it; 0,
      // the default, is the first.
      {{"--dump-tiles", "t", "--dump-tiles-from", "-1"},
       &CmdlineOptions::dump_tiles_from,
       -1,
       "'--dump-tiles-from': '-1' is before the first frame; tiles are dumped from the first"},
      {{"--dump-tiles-from", "-99999999999", "--dump-tiles", "t"},
       &CmdlineOptions::dump_tiles_from,
       INT32_MIN,
       "'--dump-tiles-from': '-99999999999' is not a number in range; using -2147483648, so tiles are dumped from "
       "the first"},
      {{"--dump-tiles", "t", "--dump-tiles-from", "12x"},
       &CmdlineOptions::dump_tiles_from,
       12,
       "'--dump-tiles-from': '12x' has text after its number; using 12"},
      {{"--dump-tiles", "t", "--dump-tiles-from", "5junk"},
       &CmdlineOptions::dump_tiles_from,
       5,
       "'--dump-tiles-from': '5junk' has text after its number; using 5"},
      {{"--dump-tiles-from", "-3x", "--dump-tiles", "t"},
       &CmdlineOptions::dump_tiles_from,
       -3,
       "'--dump-tiles-from': '-3x' has text after its number; using -3, so tiles are dumped from the first"},
      {{"--dump-tiles", "t", "--dump-tiles-from", "x5"},
       &CmdlineOptions::dump_tiles_from,
       0,
       "'--dump-tiles-from': 'x5' is not a number in range; using 0"},  // guard
      {{"--dump-tiles", "t", "--dump-tiles-from", "0"}, &CmdlineOptions::dump_tiles_from, 0, ""},  // guard
      {{"--dump-tiles", "t", "--dump-tiles-from", "3"}, &CmdlineOptions::dump_tiles_from, 3, ""},  // guard
      // The presses start at frame 1 or later.
      {{"--auto-start", "0"}, &CmdlineOptions::auto_start, 0, "'--auto-start': '0' is below 1; no buttons are pressed"},
      {{"--auto-start", "-3"},
       &CmdlineOptions::auto_start,
       -3,
       "'--auto-start': '-3' is below 1; no buttons are pressed"},
      {{"--auto-start", "1"}, &CmdlineOptions::auto_start, 1, ""},
      {{"--save-state", "0"},
       &CmdlineOptions::save_state,
       0,
       "'--save-state': '0' is before the first frame (1); no quicksave is made"},
      {{"--save-state", "now"},
       &CmdlineOptions::save_state,
       0,
       "'--save-state': 'now' is not a number in range; using 0, so no quicksave is made"},
      {{"--headless", "120", "--save-state", "121"},
       &CmdlineOptions::save_state,
       121,
       "'--save-state': '121' is after the run's last frame (120; the run ends after 120 frames); no quicksave is "
       "made"},
      {{"--headless", "120", "--save-state", "120"}, &CmdlineOptions::save_state, 120, ""},
      // One frame is "1 frame".
      {{"--headless", "1", "--save-state", "5"},
       &CmdlineOptions::save_state,
       5,
       "'--save-state': '5' is after the run's last frame (1; the run ends after 1 frame); no quicksave is made"},
      {{"--frames", "1", "--load-state", "3"},
       &CmdlineOptions::load_state,
       3,
       "'--load-state': '3' is after the run's last frame (0; the run ends after 1 frame); no quicksave is loaded"},
      {{"--headless", "2", "--save-state", "5"},
       &CmdlineOptions::save_state,
       5,
       "'--save-state': '5' is after the run's last frame (2; the run ends after 2 frames); no quicksave is "
       "made"},  // guard
      // The frame limit counts whichever option set it last, after the
      // quicksave options too.
      {{"--load-state", "500", "--frames", "300"},
       &CmdlineOptions::load_state,
       500,
       "'--load-state': '500' is after the run's last frame (299; the run ends after 300 frames); no quicksave is "
       "loaded"},
      {{"--load-state", "300", "--headless"},
       &CmdlineOptions::load_state,
       300,
       "'--load-state': '300' is after the run's last frame (119; the run ends after 120 frames); no quicksave is "
       "loaded"},
      {{"--load-state", "-4"},
       &CmdlineOptions::load_state,
       -4,
       "'--load-state': '-4' is before the first frame (0); no quicksave is loaded"},
      {{"--headless", "120", "--load-state", "119"}, &CmdlineOptions::load_state, 119, ""},
      {{"--load-state", "500"}, &CmdlineOptions::load_state, 500, ""},  // no frame limit
      {{"--load-state", "0"}, &CmdlineOptions::load_state, 0, ""},
  };
  check_option_values(cases, sizeof cases / sizeof cases[0], false);
}

// --fit-output as "%dx%d" reads it: the size is the two numbers read, and
// what follows the height is named with the size used; a number past 32
// bits, or a value that is not WIDTHxHEIGHT, gives 0x0.
TEST(Cmdline, FitOutputNamesWhatItDoesNotRead) {
  struct Case {
    const char *value;
    int32_t width, height;
    const char *line;  // after "[Cmdline] Option '--fit-output': "; "" for none
  };
  const Case cases[] = {
      {"1920x1080junk", 1920, 1080, "'1920x1080junk' has text after the height; using 1920x1080"},
      {"1920x1080 ", 1920, 1080, "'1920x1080 ' has text after the height; using 1920x1080"},
      {"1920x1080x", 1920, 1080, "'1920x1080x' has text after the height; using 1920x1080"},
      {"1920x1080x720", 1920, 1080, "'1920x1080x720' has text after the height; using 1920x1080"},
      {"0x0?", 0, 0, "'0x0?' has text after the height; using 0x0 (no output size)"},
      {"-5x5!", -5, 5, "'-5x5!' has text after the height and is not a positive size; using 0x0 (no output size)"},
      {"99999999999x1080", 0, 0, "'99999999999x1080' has a number past 32 bits; using 0x0 (no output size)"},
      {"1920x99999999999", 0, 0, "'1920x99999999999' has a number past 32 bits; using 0x0 (no output size)"},
      {"-99999999999x1", 0, 0, "'-99999999999x1' has a number past 32 bits; using 0x0 (no output size)"},
      // Guards: read as before.
      {"1920X1080", 0, 0, "'1920X1080' is not WIDTHxHEIGHT; using 0x0 (no output size)"},
      {"1920 x1080", 0, 0, "'1920 x1080' is not WIDTHxHEIGHT; using 0x0 (no output size)"},
      {"1920x", 0, 0, "'1920x' is not WIDTHxHEIGHT; using 0x0 (no output size)"},
      {"x1080", 0, 0, "'x1080' is not WIDTHxHEIGHT; using 0x0 (no output size)"},
      {"1920x1080", 1920, 1080, ""},
      {" 1920x 1080", 1920, 1080, ""},
      {"+800x+600", 800, 600, ""},
      {"2147483647x1", 2147483647, 1, ""},
      {"0x0", 0, 0, ""},
  };
  for (const Case &c : cases) {
    Args args({"--fit-output", c.value});
    testing::internal::CaptureStderr();
    Parsed p = parse(args);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(p.result, 0) << c.value;
    EXPECT_EQ(p.opt.fit_width, c.width) << c.value;
    EXPECT_EQ(p.opt.fit_height, c.height) << c.value;
    EXPECT_EQ(err, c.line[0] ? std::string("[Cmdline] Option '--fit-output': ") + c.line + "\n" : "") << c.value;
  }
}

// A tile dump's first frame without a tile dump is named, in either order;
// beside --dump-tiles it is used without a line.
TEST(Cmdline, ADumpStartWithoutATileDumpIsNamed) {
  const std::string line =
      "[Cmdline] Ignoring option '--dump-tiles-from': there is no --dump-tiles folder to dump tiles into\n";
  struct Case {
    std::vector<const char *> args;
    std::string err;
  };
  const Case cases[] = {
      {{"--dump-tiles-from", "3"}, line},
      {{"--dump-tiles-from", "-1", "--headless", "3"}, line},
      {{"--dump-tiles-from", "0"}, line},
      {{"--dump-tiles-from", "3", "--dump-tiles", "t"}, ""},  // guard
      {{"--dump-tiles", "t", "--dump-tiles-from", "3"}, ""},  // guard
      {{"--dump-tiles", "t"}, ""},                            // guard
      {{"--dump-tiles-from"}, "[Cmdline] Ignoring option '--dump-tiles-from': it needs a value\n"},  // guard
  };
  expect_parse_lines(cases);
}

// A --match-action value refused says first which rule it breaks, in a line
// of its own, before the fatal line (the message below) ends the run.
TEST(Cmdline, ARefusedMatchActionSaysWhichRuleItBreaks) {
  const std::string invalid = "Invalid --match-action; expected FRAME:ACTION (maximum 16)";
  const std::string refusing = "[Cmdline] Refusing option '--match-action': ";
  struct Case {
    std::vector<const char *> args;
    std::string line;  // after `refusing`; "" for none
  };
  const std::string long_value = std::string(100, 'r');
  const std::string control_value = std::string(100, '\x01');
  std::string shown_control;
  for (int i = 0; i < 64; i++) shown_control += "\\x01";
  std::vector<const char *> seventeen;
  for (int i = 0; i < 16; i++) seventeen.insert(seventeen.end(), {"--match-action", "7:mark-drill"});
  seventeen.insert(seventeen.end(), {"--match-action", "17:rematch"});
  const Case cases[] = {
      {{"--match-action", "rematch"}, "'rematch' has no frame: FRAME:ACTION begins with the frame's digits"},
      {{"--match-action", "-1:rematch"}, "'-1:rematch' has no frame: FRAME:ACTION begins with the frame's digits"},
      {{"--match-action", " 12:rematch"}, "' 12:rematch' has no frame: FRAME:ACTION begins with the frame's digits"},
      {{"--match-action", "4294967296:rematch"}, "'4294967296:rematch' has a frame past 4294967295"},
      {{"--match-action", "99999999999999999999999:rematch"},
       "'99999999999999999999999:rematch' has a frame past 4294967295"},
      {{"--match-action", "12rematch"}, "'12rematch' has no ':' right after its frame"},
      {{"--match-action", "12 :rematch"}, "'12 :rematch' has no ':' right after its frame"},
      {{"--match-action", "12"}, "'12' has no ':' right after its frame"},
      {{"--match-action", long_value.c_str()},
       "'" + std::string(64, 'r') + "...' has no frame: FRAME:ACTION begins with the frame's digits"},
      {seventeen, "the 17th --match-action '17:rematch' is past the 16 allowed"},
      // The value stays on its line: a control character escaped, a
      // backslash doubled (a long one is cut before it is shown).
      {{"--match-action", "1\n2:rematch"}, "'1\\n2:rematch' has no ':' right after its frame"},
      {{"--match-action", "\tx\\y"}, "'\\tx\\\\y' has no frame: FRAME:ACTION begins with the frame's digits"},
      {{"--match-action", control_value.c_str()},
       "'" + shown_control + "...' has no frame: FRAME:ACTION begins with the frame's digits"},
  };
  for (const Case &c : cases) {
    Args args(c.args);
    testing::internal::CaptureStderr();
    Parsed p = parse(args);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string where = args.text.back();
    EXPECT_EQ(p.result, -1) << where;
    EXPECT_EQ(str(p.error), invalid) << where;
    EXPECT_EQ(err, refusing + c.line + "\n") << where;
  }
  // Without a value (none follows, or the next word is an option): the one
  // option whose missing value ends the run, with the line before its own
  // fatal text.
  for (const std::vector<const char *> &bare :
       {std::vector<const char *>{"--match-action"}, std::vector<const char *>{"--match-action", "--frames", "3"}}) {
    Args args(bare);
    testing::internal::CaptureStderr();
    Parsed p = parse(args);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(p.result, -1) << bare.size();
    EXPECT_EQ(str(p.error), std::string("Missing --match-action value")) << bare.size();
    EXPECT_EQ(err, refusing + "it needs a value\n") << bare.size();
  }
  // Guards: an action the table lacks has its own message and no line; the
  // sixteenth fits.
  Args unknown({"--match-action", "5:fly"});
  testing::internal::CaptureStderr();
  Parsed u = parse(unknown);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(u.result, -1);
  seventeen.resize(32);
  Args sixteen(seventeen);
  testing::internal::CaptureStderr();
  Parsed q = parse(sixteen);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(q.result, 0);
}

// A --dump-state base whose last part names a folder (empty, "." or "..")
// is refused in one line, as an empty one is: its files would be hidden
// files no one asked for ("..wram", "sub/.ppu"). A base that only begins
// or ends with dots is a file's name.
TEST(Cmdline, ADumpStateBaseNamingAFolderIsRefused) {
  for (const char *base : {".", "..", "sub/", "./", "sub/.", "sub/..", "/", "a//", "/tmp/.."}) {
    Args args({"--dump-state", base, "--headless", "3"});
    testing::internal::CaptureStderr();
    Parsed p = parse(args);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(p.result, -1) << base;
    EXPECT_EQ(p.error, nullptr) << base;  // the line says all; the run ends with exit code 1
    EXPECT_EQ(err, std::string("[Cmdline] Refusing option '--dump-state': '") + base + "' names a folder, not a file\n")
        << base;
  }
  // Guards: names of files.
  for (const char *base : {"st", "sub/st", "...", "sub/.st", "..st", "st.", "./st"}) {
    Args args({"--dump-state", base});
    testing::internal::CaptureStderr();
    Parsed p = parse(args);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << base;
    EXPECT_EQ(p.result, 0) << base;
    EXPECT_STREQ(str(p.opt.dump_state), base);
  }
}

// The command line's join says how it reads the code before the lobby takes
// it: characters left out (anything but letters, digits and '-') or a code
// cut to its first 39 are named, even when 8 or more remain, and a code too
// short for an invite code is named with the rule before the lobby's own
// line refuses it.
TEST(Cmdline, AJoinCodeIsNamedAsItIsRead) {
  const std::string option = "[Online] Option '--online-join': ";
  const std::string long_code(45, 'A');
  const std::string long_spaced = "a b " + std::string(60, 'c');
  struct Case {
    std::string typed, err;
  };
  const Case cases[] = {
      {"BAD CODE!",
       option + "'BAD CODE!' has characters other than letters, digits and '-'; they are left out: the code is "
                "'BADCODE'\n" +
           "[Online] The code 'BADCODE' has 7 characters; an invite code has at least 8, as EU-GOAL-123456\n"},
      {"eu goal 123456",
       option + "'eu goal 123456' has characters other than letters, digits and '-'; they are left out: the code "
                "is 'EUGOAL123456'\n"},
      {"ab-12", "[Online] The code 'AB-12' has 5 characters; an invite code has at least 8, as EU-GOAL-123456\n"},
      {"!", option + "'!' has characters other than letters, digits and '-'; they are left out: the code is ''\n" +
                "[Online] The code '' has 0 characters; an invite code has at least 8, as EU-GOAL-123456\n"},
      {"A", "[Online] The code 'A' has 1 character; an invite code has at least 8, as EU-GOAL-123456\n"},
      {long_code, option + "'" + long_code + "' has more than 39 letters, digits and '-'; the code is the first 39: '" +
                      std::string(39, 'A') + "'\n"},
      {long_spaced, option + "'" + long_spaced +
                        "' has characters other than letters, digits and '-', and more than 39 of those; the others "
                        "are left out and the code is the first 39: 'AB" +
                        std::string(37, 'C') + "'\n"},
      // Taken as typed: upper-cased, with no line.
      {"EU-GOAL-123456", ""},
      {"eu-goal-123456", ""},
      {std::string(39, 'B'), ""},
  };
  for (const Case &c : cases) {
    testing::internal::CaptureStderr();
    shell_note_join_code(c.typed.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err) << c.typed;
  }
}

TEST(Cmdline, HelpAndVersionFlags) {
  Args args({"--help", "--version"});
  testing::internal::CaptureStderr();
  Parsed p = parse(args);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  ASSERT_EQ(p.result, 0);
  EXPECT_EQ(p.opt.show_help, 1);
  EXPECT_EQ(p.opt.show_version, 1);

  // -h is --help, as in other command-line programs; -H and -help are not.
  Args short_form({"-h"});
  testing::internal::CaptureStderr();
  Parsed h = parse(short_form);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(h.opt.show_help, 1);
  Args others({"-H", "-help"});
  testing::internal::CaptureStderr();
  Parsed o = parse(others);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[Cmdline] Ignoring option '-H': unknown option\n[Cmdline] Ignoring option '-help': unknown option\n");
  EXPECT_EQ(o.opt.show_help, 0);
}

// The lobby options, and what they leave unused: the earlier of two lobby
// modes, --netplay beside the lobby (the arranged match sets the role) and
// an invite-code file that only a lobby host writes. Each unused option is
// named in one line, whatever the order.
TEST(Cmdline, OptionsTheLobbyLeavesUnusedAreNamed) {
  const std::string ignoring = "[Cmdline] Ignoring option ";
  struct Case {
    std::vector<const char *> args;
    LobbyMode mode;
    NetplayRole role;
    std::string err;
  };
  const Case cases[] = {
      {{"--online-host", "--online-join", "EU-GOAL-123456"},
       LOBBY_JOIN,
       NETPLAY_ROLE_NONE,
       ignoring + "'--online-host': --online-join comes after it; this side joins with the invite code\n"},
      {{"--online-join", "EU-GOAL-123456", "--online-host"},
       LOBBY_HOST,
       NETPLAY_ROLE_NONE,
       ignoring + "'--online-join': --online-host comes after it; this side hosts through the lobby\n"},
      {{"--netplay", "host", "--online-host"},
       LOBBY_HOST,
       NETPLAY_ROLE_HOST,
       ignoring + "'--netplay': --online-host arranges the match through the lobby, which sets the role\n"},
      {{"--online-join", "EU-GOAL-123456", "--netplay", "guest"},
       LOBBY_JOIN,
       NETPLAY_ROLE_GUEST,
       ignoring + "'--netplay': --online-join arranges the match through the lobby, which sets the role\n"},
      {{"--online-code-file", "code.txt"},
       LOBBY_NONE,
       NETPLAY_ROLE_NONE,
       ignoring + "'--online-code-file': the invite code is written only when hosting with --online-host\n"},
      {{"--online-code-file", "code.txt", "--online-join", "EU-GOAL-123456"},
       LOBBY_JOIN,
       NETPLAY_ROLE_NONE,
       ignoring + "'--online-code-file': the invite code is written only when hosting with --online-host\n"},
      // Used as given: no line.
      {{"--online-code-file", "code.txt", "--online-host"}, LOBBY_HOST, NETPLAY_ROLE_NONE, ""},
      {{"--online-host", "--online-host"}, LOBBY_HOST, NETPLAY_ROLE_NONE, ""},
      {{"--netplay", "guest"}, LOBBY_NONE, NETPLAY_ROLE_GUEST, ""},
  };
  for (const Case &c : cases) {
    Args args(c.args);
    std::string where;
    for (const char *a : c.args) where += std::string(a) + " ";
    testing::internal::CaptureStderr();
    Parsed p = parse(args);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(p.result, 0) << where;
    EXPECT_EQ(p.opt.lobby_mode, c.mode) << where;
    EXPECT_EQ(p.opt.netplay_role, c.role) << where;
    EXPECT_EQ(err, c.err) << where;
  }
}

// An import frame with no symbols file to import is named; in either order
// beside the file it is used without a line.
TEST(Cmdline, AnImportFrameWithoutASymbolsFileIsNamed) {
  const std::string line =
      "[Cmdline] Ignoring option '--import-password-at': there is no --import-password-symbols file to import\n";
  struct Case {
    std::vector<const char *> args;
    std::string err;
  };
  const Case cases[] = {
      {{"--import-password-at", "5"}, line},
      {{"--import-password-at", "0", "--headless", "3"}, line},
      {{"--import-password-at", "5", "--import-password-symbols", "s.bin"}, ""},
      {{"--import-password-symbols", "s.bin", "--import-password-at", "5"}, ""},
      {{"--import-password-symbols", "s.bin"}, ""},
      // Left without its value it is named for that alone.
      {{"--import-password-at"}, "[Cmdline] Ignoring option '--import-password-at': it needs a value\n"},
  };
  expect_parse_lines(cases);
}

TEST(Cmdline, OptionsAreMatchedExactly) {
  Args args({"--Headless", "--frames=30", "--continue-x", "--config"});
  Parsed p = parse(args);
  ASSERT_EQ(p.result, 0);
  EXPECT_EQ(p.opt.headless, 0);
  EXPECT_EQ(p.opt.frame_limit, -1);
  EXPECT_EQ(p.opt.continue_campaign, 0);
  EXPECT_EQ(p.opt.config_path, nullptr);
  EXPECT_EQ(p.opt.rom_path, nullptr);
}

}  // namespace
