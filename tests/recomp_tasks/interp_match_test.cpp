// The screen task services against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h).
#include <vector>

#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

// One random step as the caller makes it: A, the carry out and the pair.
struct Draw {
  uint16_t a, older, newer;
  uint8_t c, p;
  bool operator==(const Draw &o) const {
    return a == o.a && older == o.older && newer == o.newer && c == o.c && p == o.p;
  }
};

class InterpMatchTest : public InterpMatchFixture {
 protected:
  // The side tables of bank $85 (team pages $0D00/$0E00; list bases) and
  // the tables the 8-bit openings read.
  void put_cartridge(CartBuilder &cart) override {
    cart.put(0x85D8D9, {0x00, 0x0D, 0x00, 0x0E});
    cart.put(0x85D8DD, {0x10, 0x00, 0x20, 0x00, 0xF8, 0x00, 0x30, 0x01});
    cart.put(0x85D8E5, {0x00, 0x90, 0x40, 0xFF, 0x00, 0xA0, 0xF0, 0xFF});
    cart.put(0x85D905, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88});
    // The object pool's services (another package): RTL at once.
    for (uint32_t a : {0xA4D3C5u, 0xA4D3B5u, 0xA4D597u})
      if (!all_readings().covered(a)) cart.put(a, {0x6B});
  }
  std::vector<Draw> draws(bool native, int m, int x, uint16_t older, uint16_t newer, bool chain, int steps);
};

// `steps` calls of the step (at the given widths) from an interpreted
// caller, each entered with the carry the previous one returned (`chain`)
// or with C = 0; native or all interpreted.
std::vector<Draw> InterpMatchTest::draws(bool native, int m, int x, uint16_t older, uint16_t newer, bool chain,
                                         int steps) {
  CpuState *cpu = &g_cpu;
  cpu_state_init(cpu, runtime_wram());
  g_snes->wram = cpu->wram;
  if (native) install_own_routines();
  else dispatch_set_table(nullptr, 0);
  const uint8_t call[4] = {0x22, 0xF3, 0x83, 0x85};
  memcpy(const_cast<uint8_t *>(rom_pointer(kCaller)), call, 4);
  put16(cpu->wram, 0x1FEA, older);
  put16(cpu->wram, 0x1FEC, newer);
  // Native blocks run, counted through the site hook.
  static int native_blocks;
  native_blocks = 0;
  recomp_set_site_hook([](CpuState *, uint32_t) { native_blocks++; });
  std::vector<Draw> out;
  uint8_t carry = 0;
  const uint32_t stop = kCaller + 4;
  for (int i = 0; i < steps; i++) {
    cpu->flag_e = 0;
    cpu->flag_m = (uint8_t)m;
    cpu->flag_x = (uint8_t)x;
    cpu->flag_c = chain ? carry : 0;
    cpu->x = x ? 0x34 : 0x1234;
    cpu->d = 0;
    cpu->db = 0x80;
    cpu->pb = 0x80;
    cpu->s = 0x01AF;
    cpu_pack_flags(cpu);
    if (interp_run_at(cpu, kCaller, cpu->s, &stop, 1) != 1) {
      ADD_FAILURE() << "step " << i << " did not return";
      break;
    }
    cpu_pack_flags(cpu);
    carry = cpu->flag_c;
    out.push_back({cpu->a, (uint16_t)(cpu->wram[0x1FEA] | cpu->wram[0x1FEB] << 8),
                   (uint16_t)(cpu->wram[0x1FEC] | cpu->wram[0x1FED] << 8), carry, cpu->p});
  }
  recomp_set_site_hook(nullptr);
  if (native) EXPECT_GE(native_blocks, steps) << "the step did not run natively";
  else EXPECT_EQ(native_blocks, 0);
  return out;
}

// The generator bit for bit: 10,000 successive values from several seeds,
// native against interpreted, at each width the step exists natively.
TEST_F(InterpMatchTest, RandomSequencesMatchTheInterpreterOver10000Steps) {
  struct Seed {
    uint16_t older, newer;
    bool chain;
  };
  const Seed seeds[] = {
      {0x1234, 0x2469, false}, {0x0000, 0x0001, true}, {0xFFFF, 0x8000, true}, {0xBEEF, 0x0000, false}};
  const int widths[][2] = {{0, 0}, {0, 1}, {1, 1}};
  for (const auto &w : widths) {
    for (const Seed &s : seeds) {
      SCOPED_TRACE(::testing::Message() << "M" << w[0] << "X" << w[1] << " seed $" << std::hex << s.older << "/$"
                                        << s.newer);
      const std::vector<Draw> i = draws(false, w[0], w[1], s.older, s.newer, s.chain, 10000);
      const std::vector<Draw> n = draws(true, w[0], w[1], s.older, s.newer, s.chain, 10000);
      ASSERT_EQ(i.size(), 10000u);
      ASSERT_EQ(n.size(), 10000u);
      for (size_t k = 0; k < i.size(); k++) {
        ASSERT_TRUE(n[k] == i[k]) << "step " << k << ": native A $" << std::hex << n[k].a << " pair $" << n[k].older
                                  << "/$" << n[k].newer << ", interpreted A $" << i[k].a << " pair $" << i[k].older
                                  << "/$" << i[k].newer;
      }
    }
  }
}

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

#include "tests/recomp_tasks/cases.inc"
}  // namespace
