// The rule for file-local functions in the game code: a function in an
// anonymous namespace (or a static one) under recomp/ is either a routine
// body that several variants enter through RK_ENTER_AS, or a game
// instruction sequence that the routine's bytes repeat, written with the
// kit's operand helpers. It never reaches memory through the raw bus nor
// forms an effective address itself: that is an addressing mode, and the
// kit owns every one (runtime/core/kit_operand.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The text with comments and string literals blanked (lengths kept).
std::string strip(const std::string &s) {
  std::string out = s;
  for (size_t i = 0; i < out.size(); i++) {
    if (out.compare(i, 2, "//") == 0) {
      while (i < out.size() && out[i] != '\n') out[i++] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      size_t e = out.find("*/", i + 2);
      e = e == std::string::npos ? out.size() : e + 2;
      for (; i < e; i++)
        if (out[i] != '\n') out[i] = ' ';
      i--;
    } else if (out[i] == '"') {
      for (i++; i < out.size() && out[i] != '"'; i++) {
        if (out[i] == '\\') out[i++] = ' ';
        if (i < out.size()) out[i] = ' ';
      }
    }
  }
  return out;
}

// Index one past the brace that closes the one at `open`.
size_t close_of(const std::string &s, size_t open) {
  int depth = 0;
  for (size_t i = open; i < s.size(); i++) {
    if (s[i] == '{') depth++;
    if (s[i] == '}' && --depth == 0) return i + 1;
  }
  return s.size();
}

struct Helper {
  std::string name;
  std::string head;  // return type and parameters
  std::string body;
};

// The functions defined directly in anonymous namespaces, and static ones.
std::vector<Helper> file_local_functions(const std::string &raw) {
  const std::string s = strip(raw);
  std::vector<std::pair<size_t, size_t>> regions;
  const std::regex anon(R"(namespace\s*\{)");
  for (std::sregex_iterator it(s.begin(), s.end(), anon), end; it != end; ++it) {
    size_t open = (size_t)it->position() + (size_t)it->length() - 1;
    regions.push_back({open + 1, close_of(s, open) - 1});
  }
  std::vector<Helper> out;
  const std::regex fn(R"((^|\n)([A-Za-z_][\w:<>\*& ]*?[\*& ])([A-Za-z_]\w*)\s*\(([^;{}]*)\)\s*(const\s*)?\{)");
  for (std::sregex_iterator it(s.begin(), s.end(), fn), end; it != end; ++it) {
    size_t at = (size_t)it->position(2);
    const std::string type = (*it)[2];
    bool local = type.find("static") != std::string::npos;
    for (auto [b, e] : regions) local = local || (at > b && at < e);
    if (!local || type.find("RECOMP_ROUTINE") != std::string::npos) continue;
    size_t open = (size_t)it->position() + (size_t)it->length() - 1;
    out.push_back({(*it)[3], type + "(" + std::string((*it)[4]) + ")", s.substr(open, close_of(s, open) - open)});
  }
  return out;
}

// Why the helper breaks the rule, or "" when it keeps it.
std::string breach(const Helper &h) {
  if (h.body.find("RK_ENTER_AS(") != std::string::npos) return "";  // a shared routine body
  if (std::regex_search(h.body, std::regex(R"(\bbus_(read|write)\w*\s*\()")))
    return "reaches memory through the raw bus instead of an operand helper";
  if (std::regex_search(h.head, std::regex(R"(\bRkEa\b)")) ||
      std::regex_search(h.body, std::regex(R"(\brk_ea_long24\s*\()")))
    return "forms an effective address itself";
  if (std::regex_search(h.body, std::regex(R"(cpu->(d|db|pb)\s*(\+|<<|\|))")))
    return "computes a direct-page or bank address itself";
  return "";
}

TEST(HelperRule, FindsAHelperThatReimplementsAnAddressingMode) {
  const std::string text =
      "namespace {\n"
      "// st8: a store \"bus_write8(\" in a comment does not count\n"
      "void st8(CpuState *cpu, uint8_t off, uint8_t v) { bus_write8(cpu, 0, cpu->d + off, v); }\n"
      "RkEa dp_m(CpuState *cpu, uint8_t off) { return rk_ea_dp(cpu, off); }\n"
      "uint16_t base(CpuState *cpu) { return cpu->d + 4; }\n"
      "void save(CpuState *cpu) { rk_pha(cpu); rk_phx(cpu); }\n"
      "uint32_t body(CpuState *cpu, const char *name) { RK_ENTER_AS(name, 0x8000, 2); bus_write8(cpu, 0, 1, 2); }\n"
      "}  // namespace\n"
      "static void wreg(CpuState *cpu) { bus_write8(cpu, 0, 0x2100, 0); }\n"
      "RECOMP_ROUTINE(CODE_808000_M1X1) { bus_write8(cpu, 0, 0x2100, 0); }\n";
  std::vector<Helper> hs = file_local_functions(text);
  ASSERT_EQ(hs.size(), 6u);
  std::vector<std::string> bad;
  for (const Helper &h : hs)
    if (!breach(h).empty()) bad.push_back(h.name);
  EXPECT_EQ(bad, (std::vector<std::string>{"st8", "dp_m", "base", "wreg"}));
}

TEST(HelperRule, NoFileLocalFunctionInTheGameCodeReimplementsAnAddressingMode) {
  int files = 0, helpers = 0;
  for (const auto &e : std::filesystem::recursive_directory_iterator(BRELVAR_SOURCE_DIR "/recomp")) {
    const auto ext = e.path().extension();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(e.path());
    ASSERT_TRUE(in.good()) << e.path();
    std::stringstream ss;
    ss << in.rdbuf();
    files++;
    for (const Helper &h : file_local_functions(ss.str())) {
      helpers++;
      const std::string why = breach(h);
      EXPECT_TRUE(why.empty()) << e.path().string() << ": file-local " << h.name << " " << why
                               << " (use the kit's operand helpers, or a kit helper in recomp/common/kit_extra.h)";
    }
  }
  EXPECT_GT(files, 10);
  EXPECT_GT(helpers, 10);  // the scan sees the shared bodies and sequences
}

}  // namespace
