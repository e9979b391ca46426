// The README's reference keeps up with the program: every command-line
// option the parser takes, every settings key the settings file holds and
// every SNES_NET_* / RNET_* variable the online code reads is named there.
#include <gtest/gtest.h>

#include <algorithm>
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

// The rule --help gives before its rows (how a value is taken, what an
// option without one does, and the one option that ends the run for it)
// stands word for word at the head of the README's option section.
TEST(ReadmeReference, TheHelpsRuleForValuesIsTheReadmes) {
  const auto words = [](const std::string &text) {
    std::istringstream in(text);
    std::string joined;
    for (std::string w; in >> w;) joined += (joined.empty() ? "" : " ") + w;
    return joined;
  };
  std::string readme = source("README.md");
  const size_t from = readme.find("## Command-line options");
  ASSERT_NE(from, std::string::npos);
  readme = readme.substr(from, readme.find("\n| option", from) - from);
  readme.erase(std::remove(readme.begin(), readme.end(), '`'), readme.end());
  const std::string folder = make_test_folder("readme_help_rule");
  const RunResult help =
      finish_program(start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", folder, {"--help"}), folder, 30000);
  ASSERT_EQ(help.exit_code, 0) << help.err;
  const size_t usage_end = help.out.find('\n'), rows = help.out.find("\n  --");
  ASSERT_TRUE(usage_end != std::string::npos && rows != std::string::npos && usage_end < rows) << help.out;
  const std::string rule = words(help.out.substr(usage_end, rows - usage_end));
  EXPECT_NE(rule.find("or one left without its value, is ignored with a warning line, but for --match-action: without "
                      "its value it ends the run (exit code 1)."),
            std::string::npos)
      << rule;
  EXPECT_NE(words(readme).find(rule), std::string::npos) << rule;
}

namespace {

struct OptionRow {
  std::string option, text;
};

// The README's option table, row by row: the cells as a reader sees them
// (backticks dropped, "\|" a bar).
std::vector<OptionRow> readme_option_rows(const std::string &readme) {
  std::vector<OptionRow> rows;
  const size_t from = readme.find("## Command-line options");
  if (from == std::string::npos) return rows;
  const size_t to = readme.find("\n## ", from + 1);
  std::istringstream lines(readme.substr(from, to - from));
  bool header = true;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] != '|') continue;
    std::vector<std::string> cells;
    std::string cell;
    for (size_t i = 1; i < line.size(); i++) {
      if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
        cell += '|';
        i++;
      } else if (line[i] == '|') {
        cells.push_back(cell);
        cell.clear();
      } else if (line[i] != '`') {
        cell += line[i];
      }
    }
    for (std::string &c : cells) {
      const size_t first = c.find_first_not_of(' '), last = c.find_last_not_of(' ');
      c = first == std::string::npos ? "" : c.substr(first, last - first + 1);
    }
    // The header and the line under it.
    if (header || (cells.size() == 2 && cells[0].find_first_not_of('-') == std::string::npos)) {
      header = false;
      continue;
    }
    rows.push_back({cells.size() > 0 ? cells[0] : "", cells.size() > 1 ? cells[1] : ""});
    if (cells.size() != 2) rows.back().text = "(a row of " + std::to_string(cells.size()) + " cells)";
  }
  return rows;
}

// --help's rows: the option on a line indented by two blanks, what it does
// on the next, indented by six.
std::vector<OptionRow> help_option_rows(const std::string &help) {
  std::vector<OptionRow> rows;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("      ", 0) == 0) {
      if (!rows.empty() && rows.back().text.empty()) rows.back().text = line.substr(6);
      else rows.push_back({"(no option)", line.substr(6)});
    } else if (line.rfind("  ", 0) == 0) {
      rows.push_back({line.substr(2), ""});
    }
  }
  return rows;
}

}  // namespace

// Each cell of the README's option table says what --help says of the same
// option, word for word, and the two list the options in the same order.
TEST(ReadmeReference, OptionTableCellsAreTheHelpRows) {
  const std::vector<OptionRow> readme = readme_option_rows(source("README.md"));
  const std::string folder = make_test_folder("readme_help_rows");
  const RunResult help =
      finish_program(start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", folder, {"--help"}), folder, 30000);
  ASSERT_EQ(help.exit_code, 0) << help.err;
  const std::vector<OptionRow> rows = help_option_rows(help.out);
  EXPECT_GE(rows.size(), 30u) << help.out;
  EXPECT_EQ(readme.size(), rows.size());
  for (size_t i = 0; i < readme.size() || i < rows.size(); i++) {
    const OptionRow none = {"(none)", "(none)"};
    const OptionRow &r = i < readme.size() ? readme[i] : none, &h = i < rows.size() ? rows[i] : none;
    SCOPED_TRACE("row " + std::to_string(i + 1) + ": " + r.option);
    EXPECT_EQ(r.option, h.option);
    EXPECT_EQ(r.text, h.text);
  }
}

// Every option the parser takes has a row whose option cell names it: an
// option named only inside another's text (as a scale factor in the
// screenshot's row) leaves its own limits unsaid.
TEST(ReadmeReference, EveryOptionHasAHelpRowOfItsOwn) {
  const std::set<std::string> parsed = names_in({"app/cmdline/cmdline.cpp"}, "\"(--[a-z0-9-]+)\"");
  EXPECT_GE(parsed.size(), 30u);
  const std::string folder = make_test_folder("readme_help_own_rows");
  const RunResult help =
      finish_program(start_program(std::string(BRELVAR_BINARY_DIR) + "/brelvar", folder, {"--help"}), folder, 30000);
  ASSERT_EQ(help.exit_code, 0) << help.err;
  const std::vector<OptionRow> rows = help_option_rows(help.out);
  const std::regex option("(--[a-z0-9][a-z0-9-]*)");
  std::set<std::string> in_cells;
  for (const OptionRow &r : rows)
    for (auto it = std::sregex_iterator(r.option.begin(), r.option.end(), option); it != std::sregex_iterator(); ++it)
      in_cells.insert((*it)[1].str());
  for (const std::string &n : parsed) EXPECT_TRUE(in_cells.count(n)) << n << " has no row of its own in --help";
}
