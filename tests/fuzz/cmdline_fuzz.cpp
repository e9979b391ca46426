// Fuzz target for the command line: any argument vector must parse without
// a crash, end either with 0 or with a refusal, and leave every text
// value pointing into the vector.
//
// Input: the arguments, separated by NUL bytes. The one option that opens a
// file at once (--net-hash-log) is renamed before parsing, so the fuzzer
// never writes files of random names.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/cmdline/cmdline.h"

static bool inside(const char *p, const std::vector<char *> &argv) {
  if (!p) return true;
  for (char *a : argv)
    if (a && p >= a && p <= a + strlen(a)) return true;
  return false;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<std::string> args;
  args.emplace_back("brelvar");
  std::string cur;
  for (size_t i = 0; i < size && args.size() < 64; i++) {
    if (data[i] == 0) {
      args.push_back(cur);
      cur.clear();
    } else {
      cur += (char)data[i];
    }
  }
  if (!cur.empty()) args.push_back(cur);
  for (std::string &a : args)
    if (a == "--net-hash-log") a = "--net-hash-log-off";
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  CmdlineOptions opt;
  const char *error = nullptr;
  int r = cmdline_parse((int)args.size(), argv.data(), &opt, &error);
  // A refusal gives its message, or none when its own line said all: a name
  // of a file or folder that is empty or too long, or a --dump-state base
  // whose last part names a folder (empty, "." or "..").
  bool name_refused = false;
  static const char *const kPathOptions[] = {"--screenshot",
                                             "--dump-state",
                                             "--graphics-report",
                                             "--save-dir",
                                             "--dump-tiles",
                                             "--hd-pack",
                                             "--online-code-file",
                                             "--export-password-symbols",
                                             "--import-password-symbols",
                                             "--script",
                                             "--mods-dir"};
  for (size_t i = 1; i + 1 < args.size(); i++) {
    for (const char *o : kPathOptions)
      if (args[i] == o && (args[i + 1].empty() || args[i + 1].size() > 1023)) name_refused = true;
    if (args[i] == "--dump-state") {
      const std::string &base = args[i + 1];
      const std::string last = base.substr(base.rfind('/') == std::string::npos ? 0 : base.rfind('/') + 1);
      if (last.empty() || last == "." || last == "..") name_refused = true;
    }
  }
  if (r != 0 && (r != -1 || (error ? !*error : !name_refused))) abort();
  if (r == 0 && error) abort();
  if (r != 0) return 0;
  const char *texts[] = {opt.rom_path,
                         opt.config_path,
                         opt.save_dir,
                         opt.mods_dir,
                         opt.screenshot,
                         opt.graphics_report,
                         opt.dump_state,
                         opt.script,
                         opt.hd_pack,
                         opt.dump_tiles,
                         opt.import_password_symbols,
                         opt.export_password_symbols,
                         opt.net_bind,
                         opt.net_peer,
                         opt.online_join_code,
                         opt.online_code_file};
  for (const char *t : texts)
    if (!inside(t, argv)) abort();
  // A value never is the next option.
  for (const char *t : texts)
    if (t && t != opt.rom_path && strncmp(t, "--", 2) == 0) abort();
  if (opt.match_action_count < 0 || opt.match_action_count > MATCH_ACTION_CAP) abort();
  if (opt.capture_scale < 1 || opt.net_hash_log) abort();
  return 0;
}
