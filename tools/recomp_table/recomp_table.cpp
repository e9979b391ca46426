// Builds the game's dispatch table and callee constants from the routines
// themselves, as a build step: every line `RECOMP_ROUTINE(name)` in a recomp/
// source becomes one variant of one entry, every `kCallee_BBAAAA` a recomp/
// source names becomes a constant with the callee's address and the native
// variants the table holds for it.
//
// Checks, each failing the build with the file and line: names parse to an
// address and variant (no banks $7E/$7F), no address and variant twice,
// recomp/variants.txt lists exactly the defined variants, and callee
// constants name a 24-bit address. (The work-RAM names have a check of
// their own, tools/wram_check.)
//
// Usage: recomp_table SOURCE_DIR LIST_FILE OUT_DIR STAMP
//   LIST_FILE  the recomp/ sources (.cpp and .h), one path a line
// An output is rewritten only when its text changes, so an edit of a
// routine's body recompiles nothing but its own file.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Routine {
  std::string addr;  // six upper-case hex digits, bit 23 clear
  int variant = 0;   // m * 2 + x
  std::string name;
  std::string file;
  int line = 0;
};

int g_errors = 0;

void fail(const std::string &file, int line, const std::string &msg) {
  if (line > 0)
    std::fprintf(stderr, "%s:%d: error: %s\n", file.c_str(), line, msg.c_str());
  else
    std::fprintf(stderr, "%s: error: %s\n", file.c_str(), msg.c_str());
  g_errors++;
}

bool read_lines(const std::string &path, std::vector<std::string> *out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out->push_back(l);
  }
  return true;
}

bool is_uhex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
bool all_uhex(const std::string &s, size_t pos, size_t n) {
  if (pos + n > s.size()) return false;
  for (size_t i = pos; i < pos + n; i++)
    if (!is_uhex(s[i])) return false;
  return true;
}
bool is_ident(char c) { return std::isalnum((unsigned char)c) || c == '_'; }

std::string hex6(unsigned v) {
  char b[16];
  std::snprintf(b, sizeof b, "%06X", v);
  return b;
}

// CODE_BBAAAA_MmXx (banks $80-$BF) or bank_BB_AAAA_MmXx (banks $00-$3F).
bool parse_name(const std::string &n, Routine *r) {
  auto widths = [&](size_t at) {
    if (n.size() != at + 5 || n[at] != '_' || n[at + 1] != 'M' || n[at + 3] != 'X') return false;
    const char m = n[at + 2], x = n[at + 4];
    if ((m != '0' && m != '1') || (x != '0' && x != '1')) return false;
    r->variant = (m - '0') * 2 + (x - '0');
    return true;
  };
  if (n.compare(0, 5, "CODE_") == 0) {
    if (!all_uhex(n, 5, 6) || !std::strchr("89AB", n[5]) || !widths(11)) return false;
    const unsigned bank = (unsigned)std::strtoul(n.substr(5, 2).c_str(), nullptr, 16) - 0x80;
    char b[8];
    std::snprintf(b, sizeof b, "%02X", bank);
    r->addr = std::string(b) + n.substr(7, 4);
    return true;
  }
  if (n.compare(0, 5, "bank_") == 0) {
    if (!all_uhex(n, 5, 2) || n[5] > '3' || n.size() < 8 || n[7] != '_' || !all_uhex(n, 8, 4) || !widths(12))
      return false;
    r->addr = n.substr(5, 2) + n.substr(8, 4);
    return true;
  }
  return false;
}

bool ends_with(const std::string &s, const char *suffix) {
  const size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Writes `text` to `path` unless the file already holds exactly it.
bool write_if_changed(const std::string &path, const std::string &text) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::stringstream ss;
      ss << in.rdbuf();
      if (ss.str() == text) return true;
    }
  }
  const std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    if (!out.good()) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

std::string rel(const std::string &src_dir, const std::string &path) {
  if (path.compare(0, src_dir.size(), src_dir) == 0 && path.size() > src_dir.size() && path[src_dir.size()] == '/')
    return path.substr(src_dir.size() + 1);
  return path;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: recomp_table SOURCE_DIR LIST_FILE OUT_DIR STAMP\n");
    return 2;
  }
  const std::string src_dir = argv[1], list_file = argv[2], out_dir = argv[3], stamp = argv[4];
  std::vector<std::string> files;
  if (!read_lines(list_file, &files)) {
    std::fprintf(stderr, "recomp_table: cannot read %s\n", list_file.c_str());
    return 1;
  }
  std::sort(files.begin(), files.end());

  std::vector<Routine> routines;
  std::set<std::string> callee_names;
  std::map<std::string, Routine> callee_where;  // first site of each name, for messages
  for (const std::string &path : files) {
    if (path.empty()) continue;
    std::vector<std::string> lines;
    if (!read_lines(path, &lines)) {
      fail(path, 0, "cannot read the file");
      continue;
    }
    const std::string shown = rel(src_dir, path);
    const bool cpp = ends_with(path, ".cpp");
    for (size_t i = 0; i < lines.size(); i++) {
      const std::string &l = lines[i];
      const int ln = (int)i + 1;
      if (cpp && l.compare(0, 15, "RECOMP_ROUTINE(") == 0) {
        size_t e = 15;
        while (e < l.size() && is_ident(l[e])) e++;
        if (e == 15 || e >= l.size() || l[e] != ')') {
          fail(shown, ln, "unparsable routine definition: " + l);
          continue;
        }
        Routine r;
        r.name = l.substr(15, e - 15);
        r.file = shown;
        r.line = ln;
        if (!parse_name(r.name, &r)) {
          fail(shown, ln,
               "routine name " + r.name +
                   " does not name an address and variant (CODE_BBAAAA_MmXx with bank $80-$BF or "
                   "bank_BB_AAAA_MmXx with bank $00-$3F)");
          continue;
        }
        routines.push_back(r);
      }
      // Callee constants, outside line comments.
      size_t at = l.find("kCallee_");
      while (at != std::string::npos && !(at + 8 < l.size() && is_uhex(l[at + 8]))) at = l.find("kCallee_", at + 1);
      if (at != std::string::npos) {
        const std::string code = l.substr(0, l.find("//"));
        for (size_t p = code.find("kCallee_"); p != std::string::npos; p = code.find("kCallee_", p + 1)) {
          size_t e = p + 8;
          while (e < code.size() && is_ident(code[e])) e++;
          if (e == p + 8) continue;
          const std::string name = code.substr(p, e - p);
          if (callee_names.insert(name).second) {
            Routine w;
            w.file = shown;
            w.line = ln;
            callee_where[name] = w;
          }
        }
      }
    }
  }

  // The table: sorted by address, then variant.
  std::sort(routines.begin(), routines.end(), [](const Routine &a, const Routine &b) {
    if (a.addr != b.addr) return a.addr < b.addr;
    if (a.variant != b.variant) return a.variant < b.variant;
    return a.name < b.name;
  });
  for (size_t i = 1; i < routines.size(); i++) {
    if (routines[i].addr == routines[i - 1].addr && routines[i].variant == routines[i - 1].variant)
      fail(routines[i].file, routines[i].line,
           "routine " + routines[i].name + ": address and variant defined twice (also " + routines[i - 1].name +
               " at " + routines[i - 1].file + ":" + std::to_string(routines[i - 1].line) + ")");
  }
  std::string decls, rows;
  unsigned count = 0;
  std::map<std::string, std::vector<std::string>> by_addr;  // address -> names by variant
  for (size_t i = 0; i < routines.size();) {
    std::vector<std::string> fn(4);
    size_t j = i;
    for (; j < routines.size() && routines[j].addr == routines[i].addr; j++) fn[routines[j].variant] = routines[j].name;
    auto f = [&](int v) { return fn[v].empty() ? std::string("nullptr") : fn[v]; };
    auto q = [&](int v) { return fn[v].empty() ? std::string("nullptr") : "\"" + fn[v] + "\""; };
    rows += "  {0x" + routines[i].addr + "u, {" + f(0) + ", " + f(1) + ", " + f(2) + ", " + f(3) + "}, 0, {" + q(0) +
            ", " + q(1) + ", " + q(2) + ", " + q(3) + "}},\n";
    by_addr[routines[i].addr] = fn;
    count++;
    i = j;
  }
  for (const Routine &r : routines) decls += "uint32_t " + r.name + "(CpuState *cpu);\n";

  // Callee constants.
  std::string callees;
  for (const std::string &cname : callee_names) {
    const Routine &w = callee_where[cname];
    if (cname.size() != 14 || !all_uhex(cname, 8, 6)) {
      fail(w.file, w.line,
           "callee constant " + cname + " does not name a 24-bit address (kCallee_BBAAAA, upper-case hex)");
      continue;
    }
    unsigned bank = (unsigned)std::strtoul(cname.substr(8, 2).c_str(), nullptr, 16);
    const unsigned addr = (unsigned)std::strtoul(cname.substr(10, 4).c_str(), nullptr, 16);
    if (bank >= 0x80 && bank < 0xC0) bank -= 0x80;
    const std::string key = hex6((bank << 16) | addr);
    std::vector<std::string> v = {"nullptr", "nullptr", "nullptr", "nullptr"};
    auto it = by_addr.find(key);
    if (it != by_addr.end())
      for (int i = 0; i < 4; i++)
        if (!it->second[i].empty()) v[i] = it->second[i];
    callees += "inline constexpr RkCallee " + cname + " = {0x" + cname.substr(8) + "u, {{" + v[0] + ", " + v[1] + ", " +
               v[2] + ", " + v[3] + "}}};\n";
  }

  // The manifest recomp/variants.txt lists the variants the game code is
  // expected to define, by subsystem; the two must agree both ways.
  const std::string manifest = src_dir + "/recomp/variants.txt";
  std::vector<std::string> mlines;
  if (!read_lines(manifest, &mlines)) {
    fail("recomp/variants.txt", 0, "the file is missing: it lists the expected routine variants");
  } else {
    std::map<std::string, int> expected;  // name -> line
    for (size_t i = 0; i < mlines.size(); i++) {
      std::string l = mlines[i];
      const int ln = (int)i + 1;
      const size_t b = l.find_first_not_of(" \t");
      if (b == std::string::npos) continue;
      l = l.substr(b, l.find_last_not_of(" \t") - b + 1);
      if (l[0] == '#') continue;
      size_t c = 0;
      while (c < l.size() && std::isdigit((unsigned char)l[c])) c++;
      if (c == 0 || c >= l.size() || l[c] != ':') {
        fail("recomp/variants.txt", ln, "line \"" + l + "\" is not \"subsystem: names\"");
        continue;
      }
      std::istringstream names(l.substr(c + 1));
      std::string n;
      while (names >> n) {
        if (!expected.emplace(n, ln).second)
          fail("recomp/variants.txt", ln, "the variant " + n + " is listed twice");
      }
    }
    std::set<std::string> defined;
    for (const Routine &r : routines) defined.insert(r.name);
    for (const auto &e : expected)
      if (!defined.count(e.first))
        fail("recomp/variants.txt", e.second, "the variant " + e.first + " is listed but not defined under recomp/");
    for (const Routine &r : routines)
      if (!expected.count(r.name))
        fail(r.file, r.line, "the variant " + r.name + " is defined but not listed in recomp/variants.txt");
  }

  if (g_errors > 0) {
    std::remove(stamp.c_str());
    std::fprintf(stderr, "[recomp_table] %d error(s): the dispatch table was not written\n", g_errors);
    return 1;
  }

  const std::string htext =
      "// Generated from the RECOMP_ROUTINE definitions and the kCallee_ names under\n// recomp/. Do not edit.\n"
      "#pragma once\n#include \"runtime/core/kit.h\"\n\n" +
      decls + "\n" + callees;
  std::string ttext = "// Generated from the RECOMP_ROUTINE definitions under recomp/. Do not edit.\n"
                      "#include \"recomp/dispatch_table.h\"\n\n" +
                      decls + "\n";
  if (count > 0) {
    ttext += "static const DispatchEntry kTable[] = {\n" + rows + "};\n";
    ttext += "const DispatchEntry *recomp_game_table(uint32_t *count) {\n  if (count) *count = " + std::to_string(count) +
             ";\n  return kTable;\n}\n";
  } else {
    ttext += "const DispatchEntry *recomp_game_table(uint32_t *count) {\n  if (count) *count = 0;\n  return nullptr;\n}\n";
  }
  if (!write_if_changed(out_dir + "/recomp/recomp_callees.h", htext) ||
      !write_if_changed(out_dir + "/recomp_dispatch_table.cpp", ttext)) {
    std::fprintf(stderr, "[recomp_table] cannot write into %s\n", out_dir.c_str());
    return 1;
  }
  std::ofstream(stamp, std::ios::trunc) << count << " entries\n";
  return 0;
}
