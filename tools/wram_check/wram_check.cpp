// The work-RAM name check of the build (docs/architecture.md, "The map of
// work RAM"). It reads every source of the game's layers (recomp/, port/,
// app/) and holds two rules:
//
//   - one name per address: every `WramField kName = ...` declaration (a
//     literal, another name, or a name plus a literal; arrays name each
//     element) names an address no other declaration names;
//   - no raw index of a named cell: a literal that addresses work RAM
//     (`rk_ea_abs(cpu, 0x1D08)`, `rk_ea_long(0x7E1D08)`, `w[0x0032]`,
//     `w + 0x0032`, `f(w, 0x0032)`) may not be a named address, nor may a
//     constant of another type that such a place uses.
//
// Comments and string literals are not read. Addresses are keys into the
// 128 KiB of work RAM: bank $7E offsets as they stand, bank $7F above
// $10000; long addresses of the low mirror (banks $00-$3F, $80-$BF, offsets
// below $2000) are their bank $7E cell.
//
//   wram_check ROOT LIST STAMP [PENDING]
//     LIST names one source a line (paths are shown relative to ROOT); on
//     success STAMP is written, on a fault it is removed and every fault is
//     printed as "file:line: text".
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Source {
  std::string path;
  std::vector<std::string> lines;     // comments and literals blanked
  std::vector<std::string> includes;  // the `#include "..."` paths
};

struct Decl {
  std::string name;
  uint32_t key;
  size_t file;
  int line;
};

// Blanks comments, string and character literals, keeping the line breaks.
std::string strip(const std::string &text) {
  std::string out = text;
  enum { kCode, kLine, kBlock, kStr, kChr } st = kCode;
  for (size_t i = 0; i < out.size(); i++) {
    char c = out[i];
    char n = i + 1 < out.size() ? out[i + 1] : '\0';
    switch (st) {
      case kCode:
        if (c == '/' && n == '/') {
          st = kLine;
          out[i] = ' ';
        } else if (c == '/' && n == '*') {
          st = kBlock;
          out[i] = ' ';
        } else if (c == '"') {
          st = kStr;
        } else if (c == '\'' && !(i > 0 && isxdigit((unsigned char)out[i - 1]) && isxdigit((unsigned char)n))) {
          st = kChr;  // not a digit separator
        }
        break;
      case kLine:
        if (c == '\n') st = kCode;
        else out[i] = ' ';
        break;
      case kBlock:
        if (c == '*' && n == '/') {
          out[i] = out[i + 1] = ' ';
          i++;
          st = kCode;
        } else if (c != '\n') {
          out[i] = ' ';
        }
        break;
      case kStr:
      case kChr:
        if (c == '\\' && n != '\0') {
          out[i] = ' ';
          if (n != '\n') out[i + 1] = ' ';
          i++;
        } else if (c == (st == kStr ? '"' : '\'')) {
          st = kCode;
        } else if (c == '\n') {
          st = kCode;
        } else {
          out[i] = ' ';
        }
        break;
    }
  }
  return out;
}

bool read_source(const std::string &path, Source *s) {
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return false;
  std::string text;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  fclose(f);
  for (size_t at = 0; (at = text.find("#include \"", at)) != std::string::npos;) {
    at += 10;
    size_t e = text.find('"', at);
    if (e == std::string::npos || text.find('\n', at) < e) continue;
    s->includes.push_back(text.substr(at, e - at));
  }
  text = strip(text);
  s->path = path;
  size_t start = 0;
  for (;;) {
    size_t e = text.find('\n', start);
    if (e == std::string::npos) {
      s->lines.push_back(text.substr(start));
      break;
    }
    s->lines.push_back(text.substr(start, e - start));
    start = e + 1;
  }
  return true;
}

// $0000-$001F: the scratch cells every routine borrows; their names belong
// to the record that uses them, so their raw indexes are not checked.
constexpr uint32_t kScratchEnd = 0x0020;

bool ident_char(char c) { return isalnum((unsigned char)c) || c == '_'; }

void skip_space(const std::string &l, size_t *i) {
  while (*i < l.size() && isspace((unsigned char)l[*i])) (*i)++;
}

std::string read_ident(const std::string &l, size_t *i) {
  size_t b = *i;
  while (*i < l.size() && ident_char(l[*i])) (*i)++;
  return l.substr(b, *i - b);
}

// A number literal at *i (hex, decimal; digit separators and suffixes taken).
bool read_number(const std::string &l, size_t *i, uint64_t *v, int *hex_digits) {
  size_t j = *i;
  if (j >= l.size() || !isdigit((unsigned char)l[j])) return false;
  if (j > 0 && ident_char(l[j - 1])) return false;
  int base = 10;
  if (l[j] == '0' && j + 1 < l.size() && (l[j + 1] == 'x' || l[j + 1] == 'X')) {
    base = 16;
    j += 2;
  }
  uint64_t val = 0;
  int digits = 0;
  while (j < l.size() && (isxdigit((unsigned char)l[j]) || l[j] == '\'')) {
    char c = l[j];
    if (c != '\'') {
      int d = isdigit((unsigned char)c) ? c - '0' : (tolower(c) - 'a' + 10);
      if (d >= base) break;
      val = val * base + (uint64_t)d;
      digits++;
    }
    j++;
  }
  while (j < l.size() && (l[j] == 'u' || l[j] == 'U' || l[j] == 'l' || l[j] == 'L')) j++;
  if (j < l.size() && ident_char(l[j])) return false;
  *v = val;
  *hex_digits = base == 16 ? digits : 0;
  *i = j;
  return true;
}

// How a place addresses work RAM: a 16-bit operand (work RAM below $2000,
// else work RAM or not as the data bank has it), a 24-bit address, or an
// index into the port's 128 KiB buffer.
enum Kind { kAbsOperand = 0, kLongAddress = 1, kBufferIndex = 2 };

// The work-RAM key of a 16-bit offset, a 24-bit address or a buffer index;
// false when it is no work RAM.
bool key_of(uint64_t v, int kind, uint32_t *key) {
  if (kind == kBufferIndex) {
    if (v > 0x1FFFF) return false;
    *key = (uint32_t)v;
    return true;
  }
  if (kind == kAbsOperand) {
    if (v > 0xFFFF) return false;
    *key = (uint32_t)v;
    return true;
  }
  if (v > 0xFFFFFF) return false;
  uint32_t bank = (uint32_t)(v >> 16), off = (uint32_t)(v & 0xFFFF);
  if (bank == 0x7E || bank == 0x7F) {
    *key = (bank - 0x7E) << 16 | off;
    return true;
  }
  if ((bank <= 0x3F || (bank >= 0x80 && bank <= 0xBF)) && off < 0x2000) {
    *key = off;
    return true;
  }
  return false;
}

std::string key_text(uint32_t key) {
  char b[16];
  snprintf(b, sizeof b, key > 0xFFFF ? "$7F:%04X" : "$%04X", key & 0xFFFF);
  return b;
}

struct Checker {
  std::vector<Source> files;
  std::vector<Decl> decls;
  std::map<uint32_t, size_t> by_key;  // the first declaration of an address
  std::map<std::string, uint32_t> by_name;
  struct Fault {
    size_t file;
    uint32_t key;
    std::string text;  // "file:line: ..."
  };
  std::vector<Fault> faults;
  // Literal addresses of cells no declaration names, for the rules on
  // shared cells and on the port's cells.
  struct Use {
    size_t file;
    int line;
    uint32_t key;
    bool sure;  // work RAM whatever the data bank
    std::string text;
  };
  std::vector<Use> unnamed;

  void fault(size_t f, int line, uint32_t key, const std::string &text) {
    std::string t = files[f].path + ":" + std::to_string(line) + ": " + text;
    for (const Fault &x : faults)
      if (x.text == t) return;
    faults.push_back({f, key, t});
  }

  // Evaluates `literal`, `name`, `name + literal`, `name - literal`; false
  // for anything else.
  bool eval(const std::string &e, uint32_t *key, std::string *base_name) {
    size_t i = 0;
    skip_space(e, &i);
    uint64_t v = 0;
    int hd = 0;
    uint32_t k = 0;
    base_name->clear();
    if (read_number(e, &i, &v, &hd)) {
      if (!key_of(v, false, &k)) return false;
    } else if (i < e.size() && (isalpha((unsigned char)e[i]) || e[i] == '_')) {
      std::string id = read_ident(e, &i);
      while (i + 1 < e.size() && e[i] == ':' && e[i + 1] == ':') {
        i += 2;
        id = read_ident(e, &i);
      }
      auto it = by_name.find(id);
      if (it == by_name.end()) return false;
      k = it->second;
      *base_name = id;
    } else {
      return false;
    }
    skip_space(e, &i);
    if (i < e.size() && (e[i] == '+' || e[i] == '-')) {
      char op = e[i++];
      skip_space(e, &i);
      if (!read_number(e, &i, &v, &hd)) return false;
      k = op == '+' ? k + (uint32_t)v : k - (uint32_t)v;
      base_name->clear();  // a field of the record, its own cell
      skip_space(e, &i);
    }
    if (i != e.size()) return false;
    *key = k & 0x1FFFF;
    return true;
  }

  void add_decl(const std::string &name, uint32_t key, size_t f, int line) {
    auto it = by_key.find(key);
    if (it != by_key.end()) {
      const Decl &d = decls[it->second];
      fault(f, line, key,
            "work-RAM " + key_text(key) + " named " + name + " has a name already: " + d.name + " (" +
                files[d.file].path + ":" + std::to_string(d.line) + "); use that one");
      return;
    }
    by_key[key] = decls.size();
    by_name[name] = key;
    decls.push_back({name, key, f, line});
  }

  // Every `WramField` declaration: its declarators up to the `;`.
  void collect_decls(size_t f, int pass) {
    const Source &s = files[f];
    for (size_t ln = 0; ln < s.lines.size(); ln++) {
      const std::string &l = s.lines[ln];
      size_t at = 0;
      while ((at = l.find("WramField", at)) != std::string::npos) {
        size_t i = at + 9;
        bool word = (at == 0 || !ident_char(l[at - 1])) && (i >= l.size() || !ident_char(l[i]));
        at = i;
        if (!word) continue;
        // The statement, joined across lines up to its `;`.
        std::string stmt = l.substr(i);
        size_t more = ln;
        while (stmt.find(';') == std::string::npos && more + 1 < s.lines.size() && more < ln + 40)
          stmt += " " + s.lines[++more];
        size_t semi = stmt.find(';');
        if (semi == std::string::npos) continue;
        stmt = stmt.substr(0, semi);
        size_t j = 0;
        skip_space(stmt, &j);
        if (j >= stmt.size() || !(isalpha((unsigned char)stmt[j]) || stmt[j] == '_')) continue;  // `using`, casts
        // Declarators split at the top-level commas.
        std::vector<std::string> parts;
        int depth = 0;
        size_t b = j;
        for (size_t k = j; k <= stmt.size(); k++) {
          char c = k < stmt.size() ? stmt[k] : ',';
          if (c == '(' || c == '{' || c == '[') depth++;
          if (c == ')' || c == '}' || c == ']') depth--;
          if (c == ',' && depth == 0) {
            parts.push_back(stmt.substr(b, k - b));
            b = k + 1;
          }
        }
        for (const std::string &p : parts) declarator(p, f, (int)ln + 1, pass);
      }
    }
  }

  // The name of a record's base (an object page, a team record), which the
  // routines load into D or X: it ends in Page, Record or Base, a digit
  // after it allowed (kTeamPage1).
  static bool record_name(const std::string &name) {
    size_t e = name.size();
    while (e > 0 && isdigit((unsigned char)name[e - 1])) e--;
    for (const char *s : {"Page", "Record", "Base"}) {
      size_t n = strlen(s);
      if (e > n && name.compare(e - n, n, s) == 0) return true;
    }
    return false;
  }

  // A constant of another integer type whose value is a long address in
  // bank $7E or $7F (`constexpr uint32_t kName = 0x7EDC00;`) names that cell
  // as well: no cartridge or register address lies there. So does a record
  // base of low work RAM under a record's name (`constexpr uint16_t
  // kTeam1Page = 0x0D00;`): another name for the same record is a second
  // name.
  void collect_long_decls(size_t f) {
    const Source &s = files[f];
    for (size_t ln = 0; ln < s.lines.size(); ln++) {
      const std::string &l = s.lines[ln];
      if (l.find("constexpr") == std::string::npos || l.find("WramField") != std::string::npos) continue;
      size_t i = 0;
      while ((i = l.find('k', i)) != std::string::npos) {
        if (i > 0 && ident_char(l[i - 1])) {
          i++;
          continue;
        }
        size_t j = i;
        std::string name = read_ident(l, &j);
        skip_space(l, &j);
        if (j < l.size() && l[j] == '=' && (j + 1 >= l.size() || l[j + 1] != '=')) {
          j++;
          skip_space(l, &j);
          uint64_t v;
          int hd;
          size_t vj = j;
          if (read_number(l, &vj, &v, &hd) && hd == 6 && (v >> 16 == 0x7E || v >> 16 == 0x7F) && (v & 0xFFFF) != 0) {
            size_t e = vj;
            skip_space(l, &e);
            uint32_t key;
            if ((e >= l.size() || l[e] == ',' || l[e] == ';') && key_of(v, kLongAddress, &key))
              add_decl(name, key, f, (int)ln + 1);
          } else if (hd >= 3 && v >= 0x0100 && v < 0x2000 && record_name(name)) {
            size_t e = vj;
            skip_space(l, &e);
            if (e >= l.size() || l[e] == ',' || l[e] == ';') add_decl(name, (uint32_t)v, f, (int)ln + 1);
          }
        }
        i = j > i ? j : i + 1;
      }
    }
  }

  void declarator(const std::string &p, size_t f, int line, int pass) {
    size_t i = 0;
    skip_space(p, &i);
    std::string name = read_ident(p, &i);
    if (name.empty() || name[0] != 'k') return;  // a parameter or a function's result
    skip_space(p, &i);
    bool array = false;
    if (i < p.size() && p[i] == '[') {
      array = true;
      i = p.find(']', i);
      if (i == std::string::npos) return;
      i++;
      skip_space(p, &i);
    }
    if (i >= p.size() || p[i] != '=') return;
    std::string init = p.substr(i + 1);
    if (array) {
      size_t o = init.find('{'), c = init.rfind('}');
      if (o == std::string::npos || c == std::string::npos) return;
      std::string body = init.substr(o + 1, c - o - 1);
      size_t b = 0;
      int idx = 0;
      for (size_t k = 0; k <= body.size(); k++) {
        if (k == body.size() || body[k] == ',') {
          std::string e = body.substr(b, k - b);
          b = k + 1;
          size_t t = 0;
          skip_space(e, &t);
          if (t == e.size()) continue;
          uint32_t key;
          std::string base;
          // An element that is a name (or a field of one) lists that cell;
          // a literal names its cell, unless it has a name already.
          if (pass == 1 && eval(e, &key, &base) && base.empty() && e.find('k') == std::string::npos) {
            auto it = by_key.find(key);
            if (it != by_key.end()) {
              const Decl &d = decls[it->second];
              fault(f, line, key,
                    "raw index " + key_text(key) + " in " + name + "; it is named " + d.name + " (" +
                        files[d.file].path + ":" + std::to_string(d.line) + ")");
            } else {
              add_decl(name + "[" + std::to_string(idx) + "]", key, f, line);
            }
          }
          idx++;
        }
      }
      return;
    }
    uint32_t key;
    std::string base;
    // Names first (pass 0: literals; pass 1: what builds on a name).
    size_t t = 0;
    skip_space(init, &t);
    bool literal = t < init.size() && isdigit((unsigned char)init[t]);
    if ((pass == 0) != literal) return;
    if (!eval(init, &key, &base)) return;
    if (!base.empty()) {
      fault(f, line, key, "work-RAM " + key_text(key) + " has a second name: " + name + " = " + base + "; use " + base);
      return;
    }
    add_decl(name, key, f, line);
  }

  // A helper that reads or writes the buffer at the address after it
  // (`le_get16`, `put_word`, `rd16`, `wram_word`, ...), not one that takes
  // values.
  bool accessor(const std::string &callee) {
    static const char *kParts[] = {"16",  "24", "32", "8",    "word",  "byte",  "get",
                                   "put", "rd", "wr", "read", "write", "fixed", "project"};
    for (const char *p : kParts)
      if (callee.find(p) != std::string::npos) return true;
    return false;
  }

  // The places that address work RAM by a value written in the source: the
  // value's text (a literal or a name) and whether it is a long address.
  template <typename Fn>
  void address_places(const std::string &l, Fn fn) {
    static const char *kAbs[] = {"rk_ea_abs(", "rk_ea_absx(", "rk_ea_absy("};
    static const char *kLong[] = {"rk_ea_long(", "rk_ea_longx("};
    auto after_cpu = [&](size_t i) {
      skip_space(l, &i);
      if (l.compare(i, 3, "cpu") == 0 && i + 3 < l.size() && !ident_char(l[i + 3])) {
        i += 3;
        skip_space(l, &i);
        if (i < l.size() && l[i] == ',') i++;
      }
      skip_space(l, &i);
      return i;
    };
    for (int pass = 0; pass < 2; pass++) {
      const char **set = pass == 0 ? kAbs : kLong;
      int n = pass == 0 ? 3 : 2;
      for (int k = 0; k < n; k++) {
        size_t at = 0;
        size_t len = strlen(set[k]);
        while ((at = l.find(set[k], at)) != std::string::npos) {
          if (at > 0 && ident_char(l[at - 1])) {
            at += len;
            continue;
          }
          fn(after_cpu(at + len), pass == 1 ? kLongAddress : kAbsOperand, set[k][len - 2] == 'x' || set[k][len - 2] == 'y');
          at += len;
        }
      }
    }
    // Work-RAM buffers of the port: `w`, `wram` or a name ending in `wram`,
    // indexed, offset, or handed to a helper with the address after it.
    for (size_t i = 0; i < l.size(); i++) {
      if (!ident_char(l[i]) || (i > 0 && ident_char(l[i - 1]))) continue;
      size_t e = i;
      while (e < l.size() && ident_char(l[e])) e++;
      std::string id = l.substr(i, e - i);
      bool buf =
          id == "w" || id == "wram" || (id.size() > 4 && id.compare(id.size() - 4, 4, "wram") == 0) || id == "work_ram";
      // A file's own reader of the work-RAM buffer: w8(ADDR), w16(ADDR).
      bool reader = (id == "w8" || id == "w16" || id == "w24" || id == "w32") && e < l.size() && l[e] == '(';
      if (reader) {
        size_t j = e + 1;
        skip_space(l, &j);
        fn(j, kBufferIndex, false);
      } else if (buf) {
        size_t j = e;
        skip_space(l, &j);
        if (j < l.size() && (l[j] == '[' || l[j] == '+' || l[j] == ',')) {
          bool prev_call = false;
          if (l[j] == ',') {  // get16(w, ADDR...): the buffer is an accessor's first argument
            size_t b = i;
            while (b > 0 && isspace((unsigned char)l[b - 1])) b--;
            prev_call = b > 0 && l[b - 1] == '(';
            if (prev_call) {
              size_t ce = b - 1, cb = ce;
              while (cb > 0 && ident_char(l[cb - 1])) cb--;
              prev_call = accessor(l.substr(cb, ce - cb));
            }
            if (!prev_call) {
              i = e;
              continue;
            }
          }
          if (l[j] == '+' && j + 1 < l.size() && (l[j + 1] == '+' || l[j + 1] == '=')) {
            i = e;
            continue;
          }
          bool indexed = false;
          if (l[j] == '[') {  // w[ADDR + i]: a walk from ADDR
            size_t c = l.find(']', j);
            indexed = c != std::string::npos && l.find('+', j) < c;
          }
          j++;
          skip_space(l, &j);
          while (j < l.size() && l[j] == '(') {  // w + (kBase + 2 * k)
            j++;
            skip_space(l, &j);
          }
          fn(j, kBufferIndex, indexed);
        }
      }
      i = e - 1;
    }
  }

  static bool in_port(const std::string &p) { return p.compare(0, 5, "port/") == 0 || p.compare(0, 4, "app/") == 0; }

  // The port and the application reach every cell of the game by its name;
  // a literal address of a cell nobody names yet is refused there. (In the
  // routines a literal operand of a cell only they touch is the reading's
  // own spelling.)
  void check_unnamed() {
    for (const Use &u : unnamed) {
      if (!u.sure || !in_port(files[u.file].path)) continue;
      fault(u.file, u.line, u.key,
            "work-RAM " + key_text(u.key) + " reached as " + u.text +
                "; the port names the game's cells: declare it in port/wram/<owner>.h");
    }
  }

  // Constants of other types that hold an address: a value, or the elements
  // of an array, with the file and line of the declaration.
  struct Constant {
    size_t file;
    int line;
    std::vector<uint64_t> values;
  };
  using Constants = std::map<std::string, Constant>;
  // Each header's constants, and the headers each source reaches through
  // its includes: a source uses the constants of the headers it includes as
  // well as its own.
  std::vector<Constants> header_longs, header_arrays;
  std::vector<std::vector<size_t>> reached;

  static bool is_header(const std::string &p) { return p.size() > 2 && p.compare(p.size() - 2, 2, ".h") == 0; }

  void collect_header_constants() {
    header_longs.assign(files.size(), {});
    header_arrays.assign(files.size(), {});
    std::map<std::string, size_t> by_path;
    for (size_t f = 0; f < files.size(); f++) {
      by_path[files[f].path] = f;
      if (is_header(files[f].path)) parse_constants(f, &header_longs[f], &header_arrays[f], false);
    }
    reached.assign(files.size(), {});
    for (size_t f = 0; f < files.size(); f++) {
      std::vector<bool> seen(files.size(), false);
      std::vector<size_t> todo = {f};
      seen[f] = true;
      while (!todo.empty()) {
        size_t g = todo.back();
        todo.pop_back();
        for (const std::string &inc : files[g].includes) {
          auto it = by_path.find(inc);
          if (it == by_path.end() || seen[it->second]) continue;
          seen[it->second] = true;
          reached[f].push_back(it->second);
          todo.push_back(it->second);
        }
      }
    }
  }

  // The constant `id` of the headers `f` reaches; none when they give it
  // two different values.
  const Constant *header_constant(size_t f, const std::string &id, bool array) {
    const Constant *found = nullptr;
    for (size_t h : reached[f]) {
      const Constants &m = array ? header_arrays[h] : header_longs[h];
      auto it = m.find(id);
      if (it == m.end()) continue;
      if (found && found->values != it->second.values) return nullptr;
      if (!found) found = &it->second;
    }
    return found;
  }

  void parse_constants(size_t f, Constants *longs, Constants *arrays, bool check_aliases) {
    const Source &s = files[f];
    for (size_t ln = 0; ln < s.lines.size(); ln++) {
      const std::string &l = s.lines[ln];
      if (l.find("constexpr") == std::string::npos || l.find("WramField") != std::string::npos) continue;
      // constexpr <type> kA = 0x..., kB = 0x...;
      size_t i = 0;
      while ((i = l.find('k', i)) != std::string::npos) {
        if (i > 0 && ident_char(l[i - 1])) {
          i++;
          continue;
        }
        size_t j = i;
        std::string name = read_ident(l, &j);
        skip_space(l, &j);
        if (j < l.size() && l[j] == '[') {  // kName[N] = {0x..., 0x...}: the elements
          size_t c = l.find(']', j), o = l.find('{', j), e = l.find('}', j);
          if (c != std::string::npos && o != std::string::npos && e != std::string::npos && o < e &&
              l.find('=', c) < o) {
            std::vector<uint64_t> vals;
            for (size_t k = o + 1; k < e;) {
              uint64_t v;
              int hd;
              size_t vk = k;
              if (read_number(l, &vk, &v, &hd) && hd > 0) {
                vals.push_back(v);
                k = vk;
              } else {
                k++;
              }
            }
            (*arrays)[name] = {f, (int)ln + 1, vals};
            i = e;
            continue;
          }
        }
        if (j < l.size() && l[j] == '=' && (j + 1 >= l.size() || l[j + 1] != '=')) {
          j++;
          skip_space(l, &j);
          uint64_t v;
          int hd;
          size_t vj = j;
          if (read_number(l, &vj, &v, &hd)) {
            skip_space(l, &vj);
            if (vj >= l.size() || l[vj] == ',' || l[vj] == ';') {
              (*longs)[name] = {f, (int)ln + 1, {v}};
            }
          } else if (check_aliases && vj < l.size() && (isalpha((unsigned char)l[vj]) || l[vj] == '_')) {
            // An alias: constexpr uint16_t kScreenPage = kScreenObjectPage;
            std::string id = read_ident(l, &vj);
            skip_space(l, &vj);
            auto it = by_name.find(id);
            if (it != by_name.end() && it->second >= kScratchEnd && (vj >= l.size() || l[vj] == ',' || l[vj] == ';'))
              fault(f, (int)ln + 1, it->second,
                    "work-RAM " + key_text(it->second) + " has a second name: " + name + " = " + id + "; use " + id);
          }
        }
        i = j > i ? j : i + 1;
      }
    }
  }

  void check_uses(size_t f) {
    const Source &s = files[f];
    Constants longs, arrays;
    parse_constants(f, &longs, &arrays, true);
    for (size_t ln = 0; ln < s.lines.size(); ln++) {
      const std::string &l = s.lines[ln];
      address_places(l, [&](size_t i, int kind, bool indexed) {
        uint64_t v;
        int hd;
        size_t j = i;
        uint32_t key;
        if (read_number(l, &j, &v, &hd)) {
          if (hd == 0) return;  // decimal: an offset, not an address
          if (!key_of(v, kind, &key)) return;
          size_t n = j;
          skip_space(l, &n);
          char next = n < l.size() ? l[n] : ';';
          bool whole = next == ')' || next == ']' || next == ',' || next == ';';
          if (!whole && next != '+' && next != '-') return;  // a part of a computed address
          if (!whole) indexed = true;
          // A field offset of the record the index points at, or a walk of
          // bank $7F from its start ($7F0000,X).
          if (indexed && (key & 0xFFFF) < 0x100) return;
          if (key < kScratchEnd) return;
          auto it = by_key.find(key);
          if (it == by_key.end()) {
            unnamed.push_back({f, (int)ln + 1, key, kind != kAbsOperand || key < 0x2000, l.substr(i, j - i)});
            return;
          }
          const Decl &d = decls[it->second];
          fault(f, (int)ln + 1, key,
                "raw index " + l.substr(i, j - i) + " of work-RAM " + key_text(key) + "; it is named " + d.name + " (" +
                    files[d.file].path + ":" + std::to_string(d.line) + ")");
          return;
        }
        if (i < l.size() && isalpha((unsigned char)l[i])) {
          std::string id = read_ident(l, &j);
          auto ar = arrays.find(id);
          const Constant *array = ar != arrays.end() ? &ar->second : header_constant(f, id, true);
          if (array) {
            const Constant &cn = *array;
            for (uint64_t v : cn.values) {
              if (!key_of(v, kind == kBufferIndex ? kBufferIndex : (kind == kLongAddress || v > 0xFFFF) ? kLongAddress : kAbsOperand, &key) ||
                  key < 0x100)
                continue;
              auto it = by_key.find(key);
              if (it == by_key.end()) {
                unnamed.push_back({cn.file, cn.line, key, kind != kAbsOperand || key < 0x2000, id});
                continue;
              }
              const Decl &d = decls[it->second];
              fault(cn.file, cn.line, key,
                    "constant " + id + " lists work-RAM " + key_text(key) + ", which is named " + d.name + " (" +
                        files[d.file].path + ":" + std::to_string(d.line) + "); use that name");
            }
            return;
          }
          auto lc = longs.find(id);
          const Constant *value = lc != longs.end() ? &lc->second : header_constant(f, id, false);
          if (!value) return;
          const Constant &cn = *value;
          if (!key_of(cn.values[0], kind, &key)) return;
          if (indexed && (key & 0xFFFF) < 0x100) return;
          if (key < kScratchEnd) return;
          auto it = by_key.find(key);
          if (it == by_key.end()) {
            unnamed.push_back({cn.file, cn.line, key, kind != kAbsOperand || key < 0x2000, id});
            return;
          }
          const Decl &d = decls[it->second];
          if (d.file == cn.file && d.name == id) return;
          std::string msg = "constant " + id + " addresses work-RAM " + key_text(key) + ", which is named " + d.name +
                            " (" + files[d.file].path + ":" + std::to_string(d.line) + "); use that name";
          fault(cn.file, cn.line, key, msg);
        }
      });
    }
  }
};

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: wram_check ROOT LIST STAMP\n");
    return 2;
  }
  std::string root = argv[1];
  if (!root.empty() && root.back() != '/') root += '/';
  Checker c;
  FILE *lf = fopen(argv[2], "rb");
  if (!lf) {
    fprintf(stderr, "[WramCheck] cannot read %s\n", argv[2]);
    return 2;
  }
  char line[4096];
  while (fgets(line, sizeof line, lf)) {
    size_t n = strlen(line);
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = '\0';
    if (n == 0) continue;
    Source s;
    std::string path = line;
    if (!read_source(path, &s)) {
      fprintf(stderr, "[WramCheck] cannot read %s\n", line);
      fclose(lf);
      return 2;
    }
    if (path.compare(0, root.size(), root) == 0) s.path = path.substr(root.size());
    c.files.push_back(std::move(s));
  }
  fclose(lf);
  // The owners' headers are read first, so that a fault names the second
  // declaration, not the owner's: port/wram/, then the routines' *_wram
  // headers, then every other header, then the sources.
  std::vector<size_t> order(c.files.size());
  for (size_t f = 0; f < order.size(); f++) order[f] = f;
  auto rank = [&](size_t f) {
    const std::string &p = c.files[f].path;
    const bool header = p.size() > 2 && p.compare(p.size() - 2, 2, ".h") == 0;
    if (p.find("port/wram/") != std::string::npos) return 0;
    if (header && p.compare(0, 7, "recomp/") == 0 && p.find("_wram") != std::string::npos) return 1;
    return header ? 2 : 3;
  };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rank(a) < rank(b); });
  for (size_t f : order) c.collect_decls(f, 0);
  for (size_t f : order) c.collect_long_decls(f);
  for (size_t f : order) c.collect_decls(f, 1);
  c.collect_header_constants();
  for (size_t f = 0; f < c.files.size(); f++) c.check_uses(f);
  c.check_unnamed();
  if (!c.faults.empty()) {
    remove(argv[3]);
    fprintf(
        stderr,
        "[WramCheck] every work-RAM cell has one name, declared once in its owner's map header, and is reached by it:\n");
    for (const auto &x : c.faults) fprintf(stderr, "  %s\n", x.text.c_str());
    return 1;
  }
  FILE *st = fopen(argv[3], "wb");
  if (!st) {
    fprintf(stderr, "[WramCheck] cannot write %s\n", argv[3]);
    return 2;
  }
  fclose(st);
  return 0;
}
