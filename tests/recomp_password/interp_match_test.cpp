// The password codec against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h), on a cartridge with every kind's
// descriptor lists and the symbol counts (password_cart.h): each routine's
// paths, the encoder for every kind, the decoder for every kind with its
// refusals, and the round trip of every kind, encoded and then decoded with
// every symbol count from 1 to 60, in both runs.
#include <set>
#include <tuple>
#include <vector>

#include "tests/recomp_password/password_cart.h"
#include "tests/support/bytes.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;
using password_cart::kind;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void put_cartridge(CartBuilder &cart) override {
    password_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

const std::vector<Case> &verified8_cases();

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) {
  std::vector<Case> all = cases();
  all.insert(all.end(), verified8_cases().begin(), verified8_cases().end());
  expect_every_variant_has_a_case(all);
}

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

using Setup = std::function<void(uint8_t *)>;

// A JSR from a caller in bank $83.
Case near83(const char *name, uint32_t target, int m, int x, uint16_t a, uint16_t xr, uint16_t y, Setup setup,
            uint32_t stop = 0) {
  Case c{name, target, m, x, a, xr, y, std::move(setup)};
  c.near = true;
  c.caller = 0x83FE00;
  c.stop = stop;
  return c;
}

Case stop_at(Case c, uint32_t stop) {
  c.stop = stop;
  return c;
}

// The check byte taken as matching where the decoder tests it (the return
// point after the verifier at `site`).
Case checked(Case c, uint32_t site) {
  c.hook_at = site;
  c.hook_action = [](CpuState *cpu) { cpu->flag_z = 1; };
  return c;
}

// A campaign of the kind word `k` with the key word $0078.
void campaign(uint8_t *w, uint16_t k, uint16_t key) {
  put16(w, 0x1648, k);
  put16(w, 0x0078, key);
  put16(w, 0x0000, 0x0008);
}

// A password as the decoder finds it: the key, the kind bytes and the rest
// of the stream stored exclusive-or the key, the check byte over the
// stored bytes (one off when `good` is false).
void password(uint8_t *w, uint8_t key, uint16_t k, int n, uint8_t seed, bool good = true) {
  w[0x1700] = key;
  w[0x1702] = (uint8_t)(k ^ key);
  w[0x1703] = (uint8_t)((k >> 8) ^ key);
  for (int i = 4; i < n; i++) w[0x1700 + i] = (uint8_t)(seed * 37 + i * 101);
  uint8_t sum = key;
  for (int i = 2; i < n; i++) sum = (uint8_t)(sum + w[0x1700 + i]);
  w[0x1701] = good ? sum : (uint8_t)(sum + 1);
}

Case decode(const char *name, int m, uint16_t count, uint16_t k, int n, bool good = true) {
  return Case{name, 0x83F674, m, m, count, 0x1111, 0x2222, [=](uint8_t *w) {
                password(w, 0x5C, k, n, (uint8_t)(k + n), good);
                w[0x03] = 0;  // the high byte of the count an 8-bit entry stores
              }};
}

// The 8-bit decoder's hand-overs by kind, with the return point after its
// verifier.
struct Path8 {
  int kind;
  uint32_t verified, hand_over;
};
const Path8 kPaths8[] = {
    {password_cart::kSeries7, 0x03F7FA, 0x83F7FE}, {password_cart::kSeries8, 0x03F819, 0x83F81D},
    {password_cart::kSeries, 0x03F7D6, 0x83F7DD},  {password_cart::kCup3, 0x03F785, 0x83F78F},
    {password_cart::kCup9, 0x03F6F7, 0x83F6FD},    {password_cart::kCup, 0x03F73C, 0x83F740},
    {password_cart::kBit1, 0x03F83B, 0x83F83F},    {password_cart::kBit10, 0x03F879, 0x83F87D},
    {password_cart::kBit12, 0x03F8AE, 0x83F8B5},
};

const std::vector<Case> &cases() {
  static const std::vector<Case> v = [] {
    std::vector<Case> c;
    // The encoder, every kind and the words that have none of its bits.
    for (int k = 0; k < password_cart::kKinds; k++) {
      const uint16_t word = kind(k).word;
      c.push_back(Case{kind(k).name, 0x83F46D, 0, 0, 0, 0, 0, [word](uint8_t *w) {
                         campaign(w, word, 0x3CA7);
                         w[0x0DA0] &= 0x7E;
                       }});
    }
    c.push_back(Case{"F46D series and cup bits", 0x83F46D, 0, 0, 0, 0, 0, [](uint8_t *w) { campaign(w, 0x0024, 0); }});
    c.push_back(Case{"F46D none of the bits", 0x83F46D, 0, 0, 0, 0, 0, [](uint8_t *w) { campaign(w, 0x0810, 0x00FF); }});
    c.push_back(Case{"F46D 8-bit", 0x83F46D, 1, 1, 0, 0, 0, [](uint8_t *w) { campaign(w, 0x0204, 0x1111); }});
    // The second pack entry.
    c.push_back(Case{"F59A", 0x83F59A, 0, 0, 0, 0x1702, 0xB451, [](uint8_t *w) { campaign(w, 0x0002, 0x4242); }});
    c.push_back(stop_at(Case{"F59A 8-bit", 0x83F59A, 1, 1, 0, 0x02, 0x40, [](uint8_t *w) { put16(w, 0x0040, 0); }},
                        0x83F5A5));
    // Pack, scramble, the value steps.
    c.push_back(near83("F5DF cup list", 0x83F5DF, 0, 0, 0, 0x1702, 0xB3A7, [](uint8_t *w) {
      put16(w, 0x0000, 0x0008);
      for (int i = 0x1700; i < 0x173C; i++) w[i] = 0;
    }));
    c.push_back(near83("F5DF mid-byte", 0x83F5DF, 0, 0, 0, 0x1705, 0xB3BB, [](uint8_t *w) { put16(w, 0x0000, 0x0003); }));
    c.push_back(near83("F5DF 8-bit", 0x83F5DF, 1, 1, 0, 0x02, 0xA7, nullptr, 0x83F5E1));
    c.push_back(near83("F618 n=37", 0x83F618, 0, 0, 37, 0, 0, nullptr));
    c.push_back(near83("F618 n=6, key 0", 0x83F618, 0, 0, 6, 0, 0, [](uint8_t *w) { w[0x1700] = 0; }));
    c.push_back(near83("F640", 0x83F640, 0, 0, 0, 0x4444, 0, [](uint8_t *w) { w[0xDDB0] = 0xFF; }));
    c.push_back(near83("F65A", 0x83F65A, 0, 0, 0, 0x4444, 0, nullptr));
    c.push_back(near83("F959", 0x83F959, 0, 0, 0, 0x4444, 0, [](uint8_t *w) {
      const uint8_t v[] = {0x7F, 0x29, 0x2A, 0x00, 0x53, 0x15};
      for (int i = 0; i < 6; i++) w[0xDDB0 + i] = v[i];
    }));
    c.push_back(near83("F97F", 0x83F97F, 0, 0, 0, 0x4444, 0, nullptr));
    c.push_back(near83("F97F 8-bit index", 0x83F97F, 0, 1, 0, 0x44, 0, [](uint8_t *w) { w[0xDE7E] = 0x3F; }));
    c.push_back(near83("F92C", 0x83F92C, 0, 0, 0, 0, 0, [](uint8_t *w) {
      w[0x1652] = 5;
      w[0xDC26] = 7;
      w[0xDC28] = 3;
      w[0xDC2A] = 5;
    }));
    c.push_back(near83("F8C7 match", 0x83F8C7, 0, 0, 11, 0, 0, [](uint8_t *w) { password(w, 0x77, 0x0004, 11, 3); }));
    c.push_back(near83("F8C7 mismatch", 0x83F8C7, 0, 0, 11, 0, 0,
                       [](uint8_t *w) { password(w, 0x77, 0x0004, 11, 3, false); }));
    c.push_back(near83("F8C7 8-bit index", 0x83F8C7, 0, 1, 11, 0, 0x03, nullptr, 0x83F8D3));
    c.push_back(near83("F8F1 bit-1 lists", 0x83F8F1, 0, 0, 0, 0x170E, 0xB460, [](uint8_t *w) {
      put16(w, 0x0000, 0x0001);
      for (int i = 0x1702; i < 0x170F; i++) w[i] = (uint8_t)(i * 29);
    }));
    // The decoder: every kind accepted, its count and check refused, the
    // kinds it does not know, and the bit-10 limit on $1646.
    for (int k = 0; k < password_cart::kKinds; k++) {
      const password_cart::KindInfo &i = kind(k);
      c.push_back(decode(i.name, 0, (uint16_t)i.symbols, i.word, i.bytes));
      c.push_back(decode("F674 wrong check", 0, (uint16_t)i.symbols, i.word, i.bytes, false));
      c.push_back(decode("F674 wrong count", 0, (uint16_t)(i.symbols + 1), i.word, i.bytes));
    }
    c.push_back(decode("F674 count 0", 0, 0, 0x0004, 11));
    c.push_back(decode("F674 series and cup bits", 0, 50, 0x0024, 37));
    c.push_back(decode("F674 none of the bits", 0, 27, 0x0810, 20));
    c.push_back(Case{"F674 bit 10, $1646 = 3", 0x83F674, 0, 0, 24, 0, 0, [](uint8_t *w) {
      password(w, 0x00, 0x0400, 18, 0);
      // The first list's third field ($1646, 2 bits) from stream bit 26 on.
      w[0x1705] |= 0x0C;
      uint8_t sum = 0;
      for (int i = 2; i < 18; i++) sum = (uint8_t)(sum + w[0x1700 + i]);
      w[0x1701] = sum;
    }});
    // The 8-bit decoder: refused at its count, and each path to its
    // hand-over with the check taken as matching.
    c.push_back(decode("F674 8-bit, count", 1, 0, 0x0004, 11));
    c.push_back(decode("F674 8-bit, no kind", 1, 27, 0x0810, 20));
    return c;
  }();
  return v;
}

// The 8-bit decoder past its count: each path to its hand-over with the
// check taken as matching, and a path refused by its check byte. Each
// calls the verifier with 8-bit index registers, which hands over at
// $83:F8D3, an instruction start of its 8-bit-index reading only.
const std::vector<Case> &verified8_cases() {
  static const std::vector<Case> v = [] {
    std::vector<Case> c;
    for (const Path8 &p : kPaths8) {
      const password_cart::KindInfo &i = kind(p.kind);
      c.push_back(stop_at(checked(decode(i.name, 1, (uint16_t)i.symbols, i.word, i.bytes), p.verified), p.hand_over));
    }
    c.push_back(decode("F674 8-bit, check", 1, 12, 0x0204, 9));
    return c;
  }();
  return v;
}

// The fixture's check looks up every hand-over PC in the readings of the
// case's entry widths; the verifier's hand-over is looked up at its own
// (16-bit accumulator, 8-bit index), and the runs compared as check does.
TEST_F(InterpMatchTest, EightBitDecoderMatchesThroughTheVerifiersHandOver) {
  for (const Case &c : verified8_cases()) {
    SCOPED_TRACE(c.name);
    const Snapshot probe = run(c, true, {});
    ASSERT_FALSE(probe.rec.sites.empty());
    EXPECT_EQ(probe.rec.sites.front(), c.target & 0x7FFFFF);
    for (uint32_t s : probe.rec.sites) EXPECT_TRUE(all_readings().is_start(s, c.m, c.x)) << std::hex << s;
    ASSERT_FALSE(probe.rec.hand_overs.empty());
    EXPECT_EQ(probe.rec.hand_overs.front(), 0x03F8D3u);
    for (uint32_t h : probe.rec.hand_overs) {
      if (h == 0x03F8D3) EXPECT_TRUE(all_readings().is_start(h, 0, 1));
      else EXPECT_EQ(h, c.stop & 0x7FFFFF);
    }
    std::set<uint32_t> hooked = {c.target & 0x7FFFFF};
    for (uint32_t s : probe.rec.sites) hooked.insert(s);
    for (uint32_t h : probe.rec.hand_overs) hooked.insert(h);
    const Snapshot i = run(c, false, hooked);
    const Snapshot n = run(c, true, hooked);
    const auto regs = [](const Snapshot &r) { return std::make_tuple(r.a, r.x, r.y, r.s, r.d, r.db, r.p); };
    EXPECT_EQ(regs(n), regs(i));
    EXPECT_TRUE(n.wram == i.wram);
    EXPECT_TRUE(n.rec.writes == i.rec.writes);
    EXPECT_EQ(n.rec.visits, i.rec.visits);
    for (uint32_t s : std::set<uint32_t>(n.rec.sites.begin(), n.rec.sites.end()))
      EXPECT_GT(i.rec.visits.count(s) ? i.rec.visits.at(s) : 0, 0) << std::hex << s;
  }
}

// Every kind encoded and its password decoded with each symbol count from
// 1 to 60, both runs native and interpreted: only the kind's own count, as
// the cartridge's table $81:E44D gives it (read through the bus, as the
// password export takes it), is accepted, and then every packed field is
// back in its stored form.
TEST_F(InterpMatchTest, RoundTripOfEveryKindForEveryCount) {
  for (int k = 0; k < password_cart::kKinds; k++) {
    const password_cart::KindInfo &info = kind(k);
    SCOPED_TRACE(info.name);
    const uint16_t symbols = bus_read8(&g_cpu, 0x81, (uint16_t)(password_cart::kSymbolCounts + k));
    EXPECT_EQ(symbols, info.symbols);
    const Case encode{"encode", 0x83F46D, 0, 0, 0, 0, 0, [k, &info](uint8_t *w) {
                        password_cart::campaign_state(w, k, 77u * (uint32_t)(k + 1),
                                                      (uint16_t)(0x9D00 | (info.bytes * 5)));
                      }};
    check(encode);
    const Snapshot encoded = run(encode, true, {});
    const std::vector<uint8_t> buffer(encoded.wram.begin() + 0x1700, encoded.wram.begin() + 0x173C);
    for (int i = info.bytes; i < 60; i++) EXPECT_EQ(buffer[(size_t)i], 0) << i;
    for (uint16_t count = 1; count <= 60; count++) {
      SCOPED_TRACE(count);
      const Case dec{"decode", 0x83F674, 0, 0, count, 0, 0, [&buffer](uint8_t *w) {
                       for (size_t i = 0; i < buffer.size(); i++) w[0x1700 + i] = buffer[i];
                     }};
      check(dec);
      const Snapshot decoded = run(dec, true, {});
      const bool accepted = (decoded.p & 0x01) == 0;
      EXPECT_EQ(accepted, count == symbols);
      if (!accepted) continue;
      for (uint32_t list : info.lists)
        for (const password_cart::Field &f : password_cart::list_at(list))
          EXPECT_EQ(decoded.wram[f.at], encoded.wram[f.at]) << std::hex << f.at;
      if (k == password_cart::kSeries) {
        for (int p = 0; p < 36; p++) EXPECT_EQ(decoded.wram[0xDC27 + 2 * p], encoded.wram[0xDC27 + 2 * p]) << p;
      }
    }
  }
}

}  // namespace
