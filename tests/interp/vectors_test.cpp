// Runs the public single-instruction vectors (one gzip-compressed JSON file
// per opcode and mode) through the interpreter over a flat bus and compares
// every register, flag and listed RAM byte after one step.
//
// By default a deterministic sample of each file runs (every n-th case, about
// 1,000 per file); BRELVAR_ALL_VECTORS=1 runs every case. Cases whose outcome
// the core changes on purpose are left out by the rules in excluded_by(),
// each named after the difference; the counts are printed per file.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "runtime/interp/interp.h"
#include "tests/interp/flat_bus.h"
#include "tests/support/testdata.h"

namespace {

const char *vector_dir() { return BRELVAR_TESTDATA_DIR "/65816"; }

std::vector<std::string> list_vector_files() {
  std::vector<std::string> out;
  DIR *d = opendir(vector_dir());
  if (d) {
    while (dirent *e = readdir(d)) {
      std::string n = e->d_name;
      const std::string ext = ".json.gz";
      if (n.size() > ext.size() && n.compare(n.size() - ext.size(), ext.size(), ext) == 0)
        out.push_back(n.substr(0, n.size() - ext.size()));
    }
    closedir(d);
  }
  std::sort(out.begin(), out.end());
  if (out.empty()) out.push_back("none");  // one placeholder that skips
  return out;
}

bool read_gz(const std::string &path, std::string *out) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return false;
  char buf[1 << 16];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) out->append(buf, (size_t)n);
  bool ok = n == 0;
  gzclose(f);
  return ok;
}

struct VecState {
  uint16_t pc, s, a, x, y, d;
  uint8_t p, dbr, pbr, e;
  std::vector<std::pair<uint32_t, uint8_t>> ram;
};

VecState parse_state(const nlohmann::json &j) {
  VecState s;
  s.pc = j["pc"].get<uint16_t>();
  s.s = j["s"].get<uint16_t>();
  s.a = j["a"].get<uint16_t>();
  s.x = j["x"].get<uint16_t>();
  s.y = j["y"].get<uint16_t>();
  s.d = j["d"].get<uint16_t>();
  s.p = j["p"].get<uint8_t>();
  s.dbr = j["dbr"].get<uint8_t>();
  s.pbr = j["pbr"].get<uint8_t>();
  s.e = j["e"].get<uint8_t>();
  for (const auto &r : j["ram"]) s.ram.push_back({r[0].get<uint32_t>(), r[1].get<uint8_t>()});
  return s;
}

// ---- Exclusion rules -----------------------------------------------------------

enum Rule {
  kRuleEmuDirectPageWrap,
  kRuleEmuStackWrap,
  kRuleBrkIgnore,
  kRuleWaiStp,
  kRuleCount,
};
const char *const kRuleNames[kRuleCount] = {
    "emulation-mode direct-page wrap not applied",
    "emulation-mode stack kept in page 1 by 65816-only stack instructions",
    "BRK ignored (brk_ignore = 1)",
    "WAI/STP idle as core states",
};

// Direct-page bytes an instruction touches beyond its operand in emulation
// mode: -1 when the opcode has no direct-page mode; else the index register
// added (0 none, 1 X, 2 Y) and the span of bytes read there.
struct DpUse {
  int index;  // -1: not a direct-page mode
  int span;
};
DpUse dp_use(uint8_t op) {
  int lo = op & 0x0F, odd_row = (op >> 4) & 1;
  switch (lo) {
    case 0x1: return odd_row ? DpUse{0, 2} : DpUse{1, 2};   // (dp),Y : (dp,X)
    case 0x2: return odd_row ? DpUse{0, 2} : DpUse{-1, 0};  // (dp)
    case 0x5: return odd_row ? DpUse{1, 1} : DpUse{0, 1};   // dp,X : dp
    case 0x6:
      if (op == 0x96 || op == 0xB6) return {2, 1};  // dp,Y
      return odd_row ? DpUse{1, 1} : DpUse{0, 1};
    case 0x7: return {0, 3};  // [dp], [dp],Y
    case 0x4:
      if (op == 0xD4) return {0, 2};                               // PEI
      if (op == 0x44 || op == 0x54 || op == 0xF4) return {-1, 0};  // MVP, MVN, PEA
      return odd_row ? DpUse{1, 1} : DpUse{0, 1};
    default: return {-1, 0};
  }
}

// Stack bytes pushed (>0) or pulled (<0) by the 65816-only stack
// instructions, 0 for any other opcode.
int new_stack_bytes(uint8_t op) {
  switch (op) {
    case 0xF4:
    case 0xD4:
    case 0x62:
    case 0x0B:
    case 0xFC: return 2;   // PEA PEI PER PHD JSR(a,X)
    case 0x22: return 3;   // JSL
    case 0x2B: return -2;  // PLD
    case 0xAB: return -1;  // PLB
    case 0x6B: return -3;  // RTL
    default: return 0;
  }
}

int excluded_by(const VecState &in, const FlatBus &bus, bool brk_ignore) {
  uint32_t at = ((uint32_t)in.pbr << 16) | in.pc;
  uint8_t op = bus.mem[at];
  uint8_t operand = bus.mem[((uint32_t)in.pbr << 16) | (uint16_t)(in.pc + 1)];
  if (in.e) {
    DpUse u = dp_use(op);
    if (u.index >= 0 && (in.d & 0xFF) == 0) {
      int idx = u.index == 1 ? (in.x & 0xFF) : u.index == 2 ? (in.y & 0xFF) : 0;
      if (operand + idx + u.span - 1 > 0xFF) return kRuleEmuDirectPageWrap;
    }
    int n = new_stack_bytes(op);
    int sl = in.s & 0xFF;
    if ((n > 0 && sl < n - 1) || (n < 0 && sl - n > 0xFF)) return kRuleEmuStackWrap;
  }
  if (op == 0x00 && brk_ignore) return kRuleBrkIgnore;
  if (op == 0xCB || op == 0xDB) return kRuleWaiStp;
  return -1;
}

// ---- Running one case -------------------------------------------------------------

void load_state(InterpCpu *c, const VecState &in) {
  c->a = in.a;
  c->x = in.x;
  c->y = in.y;
  c->s = in.s;
  c->pc = in.pc;
  c->d = in.d;
  c->db = in.dbr;
  c->pb = in.pbr;
  c->flag_e = in.e;
  c->irq_pending = c->nmi_pending = c->waiting = c->stopped = 0;
  // Applying P also brings the state to the core's invariants: in emulation
  // mode s lies in page 1 (the chip has no other stack there) and M = X = 1;
  // with X = 1 the index high bytes are 0.
  interp_set_p(c, in.p);
}

std::string compare_state(const InterpCpu *c, const VecState &want, const FlatBus &bus) {
  char buf[512];
  std::string diff;
  auto field = [&](const char *name, unsigned got, unsigned exp) {
    if (got != exp) {
      snprintf(buf, sizeof buf, " %s=%X(want %X)", name, got, exp);
      diff += buf;
    }
  };
  field("pc", c->pc, want.pc);
  field("s", c->s, want.s);
  field("p", interp_get_p(c), want.p);
  field("a", c->a, want.a);
  field("x", c->x, want.x);
  field("y", c->y, want.y);
  field("d", c->d, want.d);
  field("dbr", c->db, want.dbr);
  field("pbr", c->pb, want.pbr);
  field("e", c->flag_e, want.e);
  for (const auto &r : want.ram) {
    if (bus.mem[r.first] != r.second) {
      snprintf(buf, sizeof buf, " [%06X]=%02X(want %02X)", r.first, bus.mem[r.first], r.second);
      diff += buf;
    }
  }
  for (const auto &w : bus.writes) {
    bool listed =
        std::any_of(want.ram.begin(), want.ram.end(), [&](const auto &r) { return r.first == (w.first & 0xFFFFFF); });
    if (!listed) {
      snprintf(buf, sizeof buf, " unexpected write [%06X]", w.first);
      diff += buf;
    }
  }
  return diff;
}

class Vectors : public ::testing::TestWithParam<std::string> {};

TEST_P(Vectors, MatchAfterOneStep) {
  const std::string stem = GetParam();
  if (stem == "none") TESTDATA_MISSING(std::string("65816 vectors in ") + vector_dir());
  std::string text;
  ASSERT_TRUE(read_gz(std::string(vector_dir()) + "/" + stem + ".json.gz", &text)) << stem;
  nlohmann::json cases = nlohmann::json::parse(text, nullptr, false);
  ASSERT_FALSE(cases.is_discarded()) << stem << ": not valid JSON";
  ASSERT_TRUE(cases.is_array());

  const size_t n = cases.size();
  const bool all = plat_env_flag("BRELVAR_ALL_VECTORS");
  const size_t stride = all ? 1 : std::max<size_t>(1, n / 1000);

  static FlatBus bus;  // 16 MB, shared by the cases of this process
  InterpCpu *cpu = interp_cpu_new(&bus, flat_read8, flat_write8);
  ASSERT_NE(cpu, nullptr);
  // Run with BRK live, as the SA-1 does, so BRK is checked like every other
  // opcode.
  interp_set_brk_ignore(cpu, 0);

  size_t run = 0, failed = 0;
  size_t excluded[kRuleCount] = {};
  for (size_t i = 0; i < n; i += stride) {
    const nlohmann::json &tc = cases[i];
    VecState in = parse_state(tc["initial"]);
    VecState want = parse_state(tc["final"]);
    for (const auto &r : in.ram) bus.mem[r.first] = r.second;
    int rule = excluded_by(in, bus, cpu->brk_ignore != 0);
    if (rule >= 0) {
      excluded[rule]++;
    } else {
      run++;
      // Once byte by byte, once with the owner serving whole words: both
      // must end in the same state.
      for (int words = 0; words < 2; words++) {
        for (const auto &r : in.ram) bus.mem[r.first] = r.second;
        bus.writes.clear();
        flat_attach(cpu, &bus, words != 0);
        load_state(cpu, in);
        int cycles = interp_step(cpu);
        std::string diff = compare_state(cpu, want, bus);
        if (cycles < 1) diff += " cycles<1";
        if (!diff.empty()) {
          if (++failed <= 10) ADD_FAILURE() << tc["name"].get<std::string>() << (words ? " (word bus):" : ":") << diff;
          break;
        }
        for (const auto &w : bus.writes) bus.mem[w.first & 0xFFFFFF] = 0;
      }
    }
    for (const auto &w : bus.writes) bus.mem[w.first & 0xFFFFFF] = 0;
    bus.writes.clear();
    for (const auto &r : in.ram) bus.mem[r.first] = 0;
    for (const auto &r : want.ram) bus.mem[r.first] = 0;
  }
  interp_cpu_free(cpu);

  std::string ex;
  for (int r = 0; r < kRuleCount; r++) {
    if (excluded[r]) ex += std::string(", excluded by \"") + kRuleNames[r] + "\": " + std::to_string(excluded[r]);
  }
  printf("[vectors] %s: %zu run, %zu failed%s\n", stem.c_str(), run, failed, ex.c_str());
  EXPECT_EQ(failed, 0u) << stem;
}

// The rules must name exactly the cases they are meant for, also for opcodes
// whose vector files are not present here.
TEST(VectorRules, ExcludeOnlyTheNamedDifferences) {
  struct Row {
    const char *name;
    uint8_t e;
    uint16_t s, d, x;
    std::vector<uint8_t> code;
    int rule;
  };
  const Row rows[] = {
      {"PHD at the page-1 edge in emulation", 1, 0x0100, 0, 0, {0x0B}, kRuleEmuStackWrap},
      {"PHD inside page 1 in emulation", 1, 0x0180, 0, 0, {0x0B}, -1},
      {"PHD at $0100 in native mode", 0, 0x0100, 0, 0, {0x0B}, -1},
      {"PHA at the page-1 edge in emulation", 1, 0x0100, 0, 0, {0x48}, -1},
      {"PLB at $01FF in emulation", 1, 0x01FF, 0, 0, {0xAB}, kRuleEmuStackWrap},
      {"RTL near the page-1 top in emulation", 1, 0x01FD, 0, 0, {0x6B}, kRuleEmuStackWrap},
      {"JSL with room in emulation", 1, 0x0102, 0, 0, {0x22, 0, 0, 0}, -1},
      {"LDA dp,X past the page end in emulation", 1, 0x01F0, 0, 0x20, {0xB5, 0xF0}, kRuleEmuDirectPageWrap},
      {"LDA dp,X with D not aligned in emulation", 1, 0x01F0, 0x0001, 0x20, {0xB5, 0xF0}, -1},
      {"LDA (dp) at $FF in emulation", 1, 0x01F0, 0, 0, {0xB2, 0xFF}, kRuleEmuDirectPageWrap},
      {"LDA dp at $FF in emulation", 1, 0x01F0, 0, 0, {0xA5, 0xFF}, -1},
      {"LDA dp,X past the page end in native mode", 0, 0x01F0, 0, 0x20, {0xB5, 0xF0}, -1},
      {"PEA $C2AE", 0, 0x01F0, 0, 0, {0xF4, 0xAE, 0xC2}, -1},
      {"PEA $C2AF", 0, 0x01F0, 0, 0, {0xF4, 0xAF, 0xC2}, -1},
      {"WAI", 0, 0x01F0, 0, 0, {0xCB}, kRuleWaiStp},
      {"STP", 1, 0x01F0, 0, 0, {0xDB}, kRuleWaiStp},
      {"BRK", 0, 0x01F0, 0, 0, {0x00, 0x00}, -1},
  };
  static FlatBus bus;
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    VecState in{};
    in.pc = 0x8000;
    in.pbr = 0x12;
    in.e = r.e;
    in.s = r.s;
    in.d = r.d;
    in.x = r.x;
    for (size_t i = 0; i < r.code.size(); i++) bus.mem[0x128000 + i] = r.code[i];
    EXPECT_EQ(excluded_by(in, bus, false), r.rule);
    for (size_t i = 0; i < r.code.size(); i++) bus.mem[0x128000 + i] = 0;
  }
}

std::string param_name(const ::testing::TestParamInfo<std::string> &info) {
  std::string s = info.param;
  std::replace(s.begin(), s.end(), '.', '_');
  return s;
}

INSTANTIATE_TEST_SUITE_P(Files, Vectors, ::testing::ValuesIn(list_vector_files()), param_name);

}  // namespace
