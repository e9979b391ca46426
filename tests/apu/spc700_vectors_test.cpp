// Runs the public single-instruction SPC700 vectors on a flat 64 KiB bus
// (boot ROM hidden) and compares registers and RAM after one instruction.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "runtime/apu/apu.h"
#include "tests/support/testdata.h"

namespace {

// A file that cannot be opened gives an empty string, and so does one whose first read fails,
// because gzread returns a negative count and the loop ends. The caller has to treat empty as
// failure.
std::string read_gz(const std::string &path) {
  std::string out;
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) return out;
  char buf[1 << 16];
  int n;
  while ((n = gzread(f, buf, sizeof(buf))) > 0) out.append(buf, (size_t)n);
  gzclose(f);
  return out;
}

// Cases that touch the I/O page are left out: there the APU's registers
// (timers, ports, DSP address, CONTROL) answer instead of flat RAM.
bool touches_io_page(const nlohmann::json &c) {
  // Both ends are inclusive: $EF and $100 stay flat RAM, $F0 and $FF exclude the case.
  auto io = [](long a) { return a >= 0xF0 && a <= 0xFF; };
  for (const char *side : {"initial", "final"})
    for (const auto &r : c[side]["ram"])
      if (io(r[0].get<long>())) return true;
  // A bus cycle may carry a null address. It is tested first because converting null to a number
  // would throw.
  for (const auto &cyc : c["cycles"])
    if (!cyc[0].is_null() && io(cyc[0].get<long>())) return true;
  return false;
}

std::string vector_dir() { return testdata_path("spc700"); }

// Totals across the whole opcode range; each test adds its own counts, and the suite teardown
// prints them once after the last opcode.
int g_total_run, g_total_excluded;

class SpcVectors : public ::testing::TestWithParam<int> {
 public:
  static void TearDownTestSuite() {
    if (g_total_run)
      printf("[spc700 vectors] %d cases run, %d excluded (touch the I/O page $00F0-$00FF)\n", g_total_run,
             g_total_excluded);
  }
};

TEST_P(SpcVectors, Opcode) {
  int op = GetParam();
  char name[64];
  snprintf(name, sizeof(name), "/%02x.json.gz", op);
  // Probing first separates a missing vector file from one that opens but yields no text, which
  // fails the assertion below.
  FILE *probe = fopen((vector_dir() + name).c_str(), "rb");
  if (!probe) TESTDATA_MISSING("SPC700 vector " + vector_dir() + name);
  fclose(probe);
  std::string text = read_gz(vector_dir() + name);
  ASSERT_FALSE(text.empty());
  nlohmann::json cases = nlohmann::json::parse(text);

  Apu *apu = apu_new();
  ASSERT_NE(apu, nullptr);
  apu_reset(apu);
  apu->boot_rom_visible = 0;
  Spc *s = apu->spc;
  int run = 0, excluded = 0, failed = 0;
  for (const auto &c : cases) {
    if (touches_io_page(c)) {
      excluded++;
      continue;
    }
    const auto &in = c["initial"];
    const auto &fin = c["final"];
    for (const auto &r : in["ram"]) apu->ram[r[0].get<int>()] = (uint8_t)r[1].get<int>();
    s->pc = (uint16_t)in["pc"].get<int>();
    s->a = (uint8_t)in["a"].get<int>();
    s->x = (uint8_t)in["x"].get<int>();
    s->y = (uint8_t)in["y"].get<int>();
    s->sp = (uint8_t)in["sp"].get<int>();
    spc_set_psw(s, (uint8_t)in["psw"].get<int>());
    // One Apu serves all the cases of an opcode, so a halt left by the previous case must be
    // cleared before stepping.
    s->halted = 0;
    spc_step(s);
    run++;
    bool ok = s->pc == fin["pc"].get<int>() && s->a == fin["a"].get<int>() && s->x == fin["x"].get<int>() &&
              s->y == fin["y"].get<int>() && s->sp == fin["sp"].get<int>() && spc_get_psw(s) == fin["psw"].get<int>();
    for (const auto &r : fin["ram"])
      if (apu->ram[r[0].get<int>()] != r[1].get<int>()) ok = false;
    // Every failing case is counted, but only the first three are printed: with five failures the
    // log shows three and the final check reports 5.
    if (!ok && failed++ < 3) {
      ADD_FAILURE() << c["name"].get<std::string>() << ": got pc=" << s->pc << " a=" << +s->a << " x=" << +s->x
                    << " y=" << +s->y << " sp=" << +s->sp << " psw=" << +spc_get_psw(s) << "; want " << fin.dump();
    }
    // Zeroes the cells of both lists, since an instruction can write an address that only the
    // final state names. The next case then starts without these values.
    for (const auto &r : in["ram"]) apu->ram[r[0].get<int>()] = 0;
    for (const auto &r : fin["ram"]) apu->ram[r[0].get<int>()] = 0;
  }
  EXPECT_EQ(failed, 0);
  g_total_run += run;
  g_total_excluded += excluded;
  apu_free(apu);
}

// The range is half open, so it covers opcodes 0 to 255; opcode 10 reads 0a.json.gz and is named
// op0A.
INSTANTIATE_TEST_SUITE_P(AllOpcodes, SpcVectors, ::testing::Range(0, 256), [](const auto &info) {
  char n[8];
  snprintf(n, sizeof(n), "op%02X", info.param);
  return std::string(n);
});

}  // namespace
