// The README's reference keeps up with the program: every command-line
// option the parser takes, every settings key the settings file holds and
// every SNES_NET_* / RNET_* variable the online code reads is named there.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/shell/process.h"

namespace {

std::string source(const std::string &relative) { return read_file(std::string(BRELVAR_SOURCE_DIR) + "/" + relative); }

// Every first capture group of `pattern` in the given sources.
std::set<std::string> names_in(const std::vector<std::string> &files, const std::string &pattern) {
  std::set<std::string> out;
  const std::regex re(pattern);
  for (const std::string &f : files) {
    const std::string text = source(f);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
      out.insert((*it)[1].str());
  }
  return out;
}

// The .cpp files below a source folder.
std::vector<std::string> sources_below(const std::string &folder) {
  std::vector<std::string> out;
  const std::filesystem::path root = std::string(BRELVAR_SOURCE_DIR);
  for (const auto &e : std::filesystem::recursive_directory_iterator(root / folder))
    if (e.path().extension() == ".cpp") out.push_back(std::filesystem::relative(e.path(), root).string());
  return out;
}

}  // namespace

TEST(ReadmeReference, NamesEveryOptionSettingAndNetworkVariable) {
  const std::string readme = source("README.md");
  ASSERT_FALSE(readme.empty());
  struct Group {
    const char *what;
    std::vector<std::string> files;
    std::string pattern;
  } groups[] = {
      {"command-line option", {"app/cmdline/cmdline.cpp"}, "\"(--[a-z0-9-]+)\""},
      {"settings key", {"app/config/config.cpp"}, "add_key\\(\"([a-z0-9_]+)\""},
      {"network variable", sources_below("net"), "\"((SNES_NET|RNET)_[A-Z0-9_]+)\""},
  };
  for (const Group &g : groups) {
    const std::set<std::string> names = names_in(g.files, g.pattern);
    EXPECT_FALSE(names.empty()) << g.what;
    for (const std::string &n : names) {
      // Read-only spellings kept for older settings files are not offered.
      if (n == "active_mod_pack" || n == "hd_texture_pack") continue;
      EXPECT_NE(readme.find("`" + n), std::string::npos) << g.what << " " << n << " is not in the README";
    }
  }
}

// The README's option table and --help are the same reference: both name
// the same options.
TEST(ReadmeReference, OptionTableAndHelpNameTheSameOptions) {
  const std::string readme = source("README.md");
  const size_t from = readme.find("## Command-line options");
  ASSERT_NE(from, std::string::npos);
  const size_t to = readme.find("\n## ", from + 1);
  std::string table;
  std::istringstream lines(readme.substr(from, to - from));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] == '|') table += line + "\n";
  const std::string folder = make_test_folder("readme_help");
  const RunResult help =
      finish_program(start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", folder, {"--help"}), folder, 30000);
  ASSERT_EQ(help.exit_code, 0) << help.err;
  const std::regex option("(--[a-z0-9][a-z0-9-]*)");
  auto options = [&](const std::string &text) {
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
      out.insert((*it)[1].str());
    return out;
  };
  const std::set<std::string> in_readme = options(table), in_help = options(help.out);
  EXPECT_GE(in_help.size(), 30u);
  EXPECT_EQ(in_readme, in_help);
}
