// The campaign steps against the interpreter on the same bytes (the
// fixture: tests/support/interp_match.h): the result check, the score swap,
// the step dispatch, the counter step, the screen records and the short
// entries, on a cartridge with their tables and stand-ins for the code the
// interpreter runs after each prefix (steps_cart.h).
#include <vector>

#include "tests/recomp_campaign_steps/steps_cart.h"
#include "tests/support/interp_match.h"

namespace {

using namespace interp_match;

const std::vector<Case> &cases();

class InterpMatchTest : public InterpMatchFixture {
 protected:
  void SetUp() override {
    // Step 0's vector target: a stand-in outside the readings.
    foreign_entries = {steps_cart::kVectorTarget & 0x7FFFFF};
    InterpMatchFixture::SetUp();
  }
  void put_cartridge(CartBuilder &cart) override {
    steps_cart::put([&cart](uint32_t at, const std::vector<uint8_t> &b) { cart.put(at, b.data(), b.size()); });
  }
};

TEST_F(InterpMatchTest, NativeMatchesInterpreted) {
  for (const Case &c : cases()) check(c);
}

TEST_F(InterpMatchTest, EveryVariantOfARoutineWithAReadingHasACase) { expect_every_variant_has_a_case(cases()); }

TEST(Readings, KitSitesInTheGameCodeAreInstructionStarts) { expect_kit_sites_are_instruction_starts(); }

// The bank-$85 routines' callers: JSR or JSL from bank $85.
constexpr uint32_t kBankCaller = 0x85FE00;

// The two team records and the tie-break counts.
std::function<void(uint8_t *)> result(uint16_t word, uint16_t home, uint16_t away, uint8_t home_ties = 0,
                                      uint8_t away_ties = 0) {
  return [=](uint8_t *w) {
    put16(w, 0x0DD0, word);
    put16(w, 0x0DA2, home);
    put16(w, 0x0EA2, away);
    w[0xD442] = home_ties;
    w[0xD443] = away_ties;
  };
}
Case check16(const char *name, std::function<void(uint8_t *)> setup) {
  return Case{name, 0x85DAD6, 0, 0, 0x1234, 0x0056, 0x0078, setup};
}

// The score swap: scores, team number, series pair, kind, threshold.
std::function<void(uint8_t *)> swap(uint8_t home, uint8_t away, uint8_t threshold, uint16_t kind) {
  return [=](uint8_t *w) {
    w[0x0DA2] = home;
    w[0x0EA2] = away;
    w[0x0DA0] = 0x06;
    w[0xDC2C] = 0x5B;
    w[0x0010] = threshold;
    put16(w, 0x1648, kind);
    w[0x1285] = 0x00;
    // Above the near call: where the abandon's long return lands.
    w[0x01B0] = 0x3F;
    w[0x01B1] = 0xFE;
    w[0x01B2] = 0x85;
  };
}
Case near(Case c) {
  c.near = true;
  c.caller = kBankCaller;
  return c;
}
Case stopped(Case c, uint32_t stop) {
  c.stop = stop;
  return c;
}

// The fill loop's inputs: the count, the $0D40 bytes and the campaign values.
std::function<void(uint8_t *)> fill(uint8_t count) {
  return [=](uint8_t *w) {
    w[0x165A] = count;
    for (int k = 0; k < 256; k++) w[0x0D40 + k] = (uint8_t)(k * 3 + 1);
    for (int k = 0; k < 256; k++) w[0xDC00 + k] = (uint8_t)(0x80 + k);
  };
}

// The cup pair: the selector, the display-list offsets and their records.
std::function<void(uint8_t *)> pair(uint8_t selector, uint8_t first, uint8_t second, uint8_t third) {
  return [=](uint8_t *w) {
    w[0x0026] = selector;
    w[0x1D40] = first;
    w[0x1D42] = second;
    w[0x1D44] = third;
    for (int k = 0; k < 0x40; k++) w[0x0400 + k] = (uint8_t)(0xC0 + k);
  };
}

const std::vector<Case> &cases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> v = {
        // The result check, 16-bit.
        check16("DAD6 bit $1000: home", result(0x1800, 0, 5)),
        check16("DAD6 bit $0800: away", result(0x0800, 5, 0)),
        check16("DAD6 home higher", result(0, 0x0100, 0x00FF)),
        check16("DAD6 home lower", result(0, 0, 1)),
        check16("DAD6 level, ties level", result(0, 2, 2, 4, 4)),
        check16("DAD6 level, home fewer ties", result(0, 2, 2, 3, 5)),
        check16("DAD6 level, home more ties", result(0, 2, 2, 6, 5)),
    };
    // The 8-bit check: bit 7 set returns long; clear returns near.
    Case set8{"DAD6 8-bit, bit 7 set", 0x85DAD6, 1, 1, 0x1200, 0x05, 0x00, result(0x0080, 0, 0)};
    set8.caller = kBankCaller;
    v.push_back(set8);
    v.push_back(near(Case{"DAD6 8-bit, bit 7 clear", 0x85DAD6, 1, 1, 0x3400, 0x00, 0x00, result(0x1C35, 0, 0)}));
    Case clear_c = near(Case{"DAD6 8-bit, bit 7 clear, carry kept", 0x85DAD6, 1, 1, 0, 0, 0, result(0x0001, 0, 0)});
    clear_c.carry = true;
    v.push_back(clear_c);

    // The score swap.
    v.push_back(near(stopped(Case{"CD7B equal: exchanged", 0x85CD7B, 1, 1, 0x0008, 0x00, 0x00, swap(3, 1, 8, 0x0000)},
                             0x85CDA4)));
    v.push_back(near(stopped(Case{"CD7B higher: exchanged", 0x85CD7B, 1, 1, 0x0009, 0x02, 0x00, swap(3, 1, 8, 0x0000)},
                             0x85CDA4)));
    v.push_back(near(stopped(Case{"CD7B lower: the caller abandoned", 0x85CD7B, 1, 1, 0x0007, 0x00, 0x00,
                                  swap(3, 1, 8, 0x0000)},
                             0x85FE40)));
    // With the series bit the draws run and the stand-in rest returns the
    // second draw (0-31).
    v.push_back(near(stopped(Case{"CD7B series: the draws decide", 0x85CD7B, 1, 1, 0x0040, 0x00, 0x00,
                                  swap(3, 1, 0x10, 0x0020)},
                             0x85CDA4)));
    v.push_back(near(Case{"CE41 no series: A back", 0x85CE41, 1, 1, 0x0005, 0, 0, swap(0, 0, 8, 0x0000)}));
    v.push_back(near(
        stopped(Case{"CE41 series, negative difference", 0x85CE41, 1, 1, 0x0005, 0, 0, swap(0, 0, 8, 0x0024)},
                0x85CE68)));
    v.push_back(near(
        stopped(Case{"CE41 series, difference stored", 0x85CE41, 1, 1, 0x000C, 0, 0, swap(0, 0, 8, 0x00A4)},
                0x85CE68)));
    v.push_back(near(stopped(Case{"CDA6 series bit", 0x85CDA6, 1, 1, 0, 0, 0, swap(0, 0, 0, 0x0020)}, 0x85CDAB)));
    v.push_back(stopped(Case{"CD9B home pair", 0x85CD9B, 1, 1, 0, 0, 0, swap(0, 0, 0, 0)}, 0x85CDA4));

    // The step dispatch: step 1 returns, step 2 hands over, step 0 takes
    // its vector (a stand-in, then the pad step), a selector past the
    // table takes the table's next bytes.
    auto step = [](uint8_t selector) {
      return [=](uint8_t *w) {
        w[0x1662] = selector;
        w[0x1682] = 0x05;
        w[0x1652] = 0x10;
        put16(w, 0x0016, 0x0300);
      };
    };
    v.push_back(Case{"C8D8 step 1", 0x85C8D8, 1, 1, 0, 0, 0, step(1)});
    v.push_back(Case{"C8D8 $81: step 1 again", 0x85C8D8, 1, 1, 0, 0, 0, step(0x81)});
    v.push_back(stopped(Case{"C8D8 step 2", 0x85C8D8, 1, 1, 0, 0, 0, step(2)}, 0x85C913));
    v.push_back(Case{"C8D8 step 0", 0x85C8D8, 1, 1, 0x0077, 0, 0, step(0)});
    v.push_back(stopped(Case{"C8D8 past the table", 0x85C8D8, 1, 1, 0, 0, 0, step(3)}, 0x850CA0));
    v.push_back(Case{"C8E6 step 0", 0x85C8E6, 1, 1, 0x0011, 0x02, 0x00, step(0)});
    v.push_back(Case{"C90A step 1", 0x85C90A, 1, 1, 0, 0, 0, step(1)});
    v.push_back(stopped(Case{"C90B step 2", 0x85C90B, 1, 1, 0, 0, 0, step(2)}, 0x85C913));

    // The counter step and its branch.
    auto counter = [](uint8_t count, uint8_t word) {
      return [=](uint8_t *w) {
        w[0x1680] = count;
        w[0x0DD0] = word;
        w[0x0089] = 0xF3;
      };
    };
    v.push_back(stopped(Case{"CA23 third match", 0x85CA23, 1, 1, 0, 0x00, 0, counter(2, 0x05)}, 0x85CA34));
    v.push_back(stopped(Case{"CA23 $FF wraps", 0x85CA23, 1, 1, 0, 0x02, 0, counter(0xFF, 0x05)}, 0x85CA34));
    v.push_back(stopped(Case{"CA23 entry 2", 0x85CA23, 1, 1, 0, 0x04, 0, counter(0, 0x05)}, 0x85CA4D));
    v.push_back(stopped(Case{"CA23 bit 7 set", 0x85CA23, 1, 1, 0, 0x00, 0, counter(1, 0x90)}, 0x85CA6F));
    v.push_back(stopped(Case{"CA63 past the table", 0x85CA63, 1, 1, 0, 0x06, 0, counter(1, 0x05)}, 0x8580AD));
    v.push_back(Case{"CA62 return", 0x85CA62, 1, 1, 0, 0, 0, counter(1, 0x05)});
    v.push_back(stopped(Case{"CA46 entry 2", 0x85CA46, 1, 1, 0, 0x04, 0, counter(3, 0x05)}, 0x85CA4D));

    // The screen records. The set-up stops at the pool take (its 8-bit
    // return reads one byte higher and never comes back to $85:D135).
    auto records = [](uint8_t index, uint8_t sub) {
      return [=](uint8_t *w) {
        w[0x165C] = index;
        w[0x002C] = sub;
        w[0x00A2] = 0x10;
      };
    };
    v.push_back(stopped(Case{"D124 no sub-count", 0x85D124, 1, 1, 0x1111, 0x22, 0x33, records(0x03, 0)}, 0xA4D4A3));
    v.push_back(stopped(Case{"D124 sub-count 9", 0x85D124, 1, 1, 0x1111, 0x22, 0x33, records(0x83, 9)}, 0xA4D4A3));
    v.push_back(near(Case{"D1F0 no sub-count", 0x85D1F0, 1, 1, 0, 0, 0x44, records(0x05, 0)}));
    v.push_back(near(stopped(Case{"D1F0 sub-count 9", 0x85D1F0, 1, 1, 0, 0, 0x44, records(0x83, 9)}, 0x85D208)));
    Case page{"D25B D = $0300", 0x85D25B, 1, 1, 0xAB00, 0, 0, records(0, 0)};
    page.d = 0x0300;
    v.push_back(stopped(page, 0x85D262));
    // The conversion's 8-bit entry hands over at $85:C164, and the divide
    // behind it comes back with a 16-bit accumulator, so the interpreter
    // runs the rest of the loop: compared at that hand-over.
    v.push_back(stopped(Case{"D95B three entries", 0x85D95B, 1, 1, 0x0012, 0, 0, fill(3)}, 0x85C164));
    v.push_back(stopped(Case{"D95B one entry", 0x85D95B, 1, 1, 0x0012, 0, 0, fill(1)}, 0x85C164));
    v.push_back(stopped(Case{"D95B count 0", 0x85D95B, 1, 1, 0x0012, 0, 0, fill(0)}, 0x85C164));
    auto record = [](uint8_t row, uint8_t column) {
      return [=](uint8_t *w) {
        fill(1)(w);
        w[0x0640 + 0x1A] = row;
        w[0x0640 + 0x14] = column;
      };
    };
    Case derive{"D0A8 on a record", 0x85D0A8, 1, 1, 0, 0, 0x55, record(0, 0x10)};
    derive.d = 0x0640;
    v.push_back(stopped(derive, 0x85D0AD));
    Case field{"D225 binary", 0x85D225, 1, 1, 0, 0, 0, record(0, 0x10)};
    field.d = 0x0640;
    field.near = true;
    field.caller = kBankCaller;
    v.push_back(stopped(field, 0x85D239));
    Case field_wrap = field;
    field_wrap.name = "D225 doubled row byte wraps";
    field_wrap.setup = record(0x60, 0x40);  // row byte $90
    v.push_back(stopped(field_wrap, 0x85D239));
    Case field_dec = field;
    field_dec.name = "D225 decimal";
    field_dec.decimal = true;
    field_dec.setup = record(2, 0x19);
    v.push_back(stopped(field_dec, 0x85D239));
    v.push_back(Case{"D927 selector 5", 0x85D927, 1, 1, 0, 0, 0, pair(5, 0x00, 0x08, 0x10)});
    v.push_back(Case{"D927 same offsets", 0x85D927, 1, 1, 0, 0, 0, pair(4, 0x20, 0x20, 0x30)});
    v.push_back(Case{"D927 same positions", 0x85D927, 1, 1, 0, 0, 0, pair(9, 0x00, 0x08, 0x10)});

    // The short entries.
    auto camp = [](uint8_t w1662, uint8_t w165e) {
      return [=](uint8_t *w) {
        w[0x1662] = w1662;
        w[0x165E] = w165e;
        w[0x1656] = 0x3C;
        w[0x14A6] = 0x9A;
        w[0x1648] = 0x14;
        w[0x1652] = 0x03;
        w[0x0DA0] = 0x0A;
        w[0x00A9 + 0x04] = 0xC3;
      };
    };
    auto entry = [&](const char *name, uint32_t target, uint32_t stop, uint8_t w1662 = 0, uint8_t w165e = 0) {
      v.push_back(stopped(Case{name, target, 1, 1, 0x5A5A, 0x04, 0x07, camp(w1662, w165e)}, stop));
    };
    entry("C929 step 0", 0x85C929, 0x85C92E, 0);
    entry("C929 step 1", 0x85C929, 0x85C92E, 1);
    entry("C952", 0x85C952, 0x85C955);
    entry("C994", 0x85C994, 0x85C996);
    entry("C9AC offset 0", 0x85C9AC, 0x85C9D6, 0, 0);
    entry("C9AC offset 7", 0x85C9AC, 0x85C9B9, 0, 7);
    entry("C9E1", 0x85C9E1, 0x85C9E3);
    entry("C9F4 offset 0", 0x85C9F4, 0x85CA19, 0, 0);
    entry("C9F4 offset 7", 0x85C9F4, 0x85CA01, 0, 7);
    entry("CCA5", 0x85CCA5, 0x85CCAC);
    v.push_back(Case{"CE7C", 0x85CE7C, 1, 1, 0x1357, 0x24, 0x68, camp(0, 0)});
    v.push_back(near(Case{"CE80", 0x85CE80, 1, 1, 0x1357, 0x24, 0x68, camp(0, 0)}));
    entry("CEFD", 0x85CEFD, 0x85CEFF);
    entry("CF29", 0x85CF29, 0x85CF2B);
    entry("D505", 0x85D505, 0x85D508);
    entry("D573", 0x85D573, 0x85D576);
    entry("D590", 0x85D590, 0x85D59D);
    Case d60a{"D60A D = $1200", 0x85D60A, 1, 1, 0x5A5A, 0, 0, camp(0, 0)};
    d60a.d = 0x1200;
    v.push_back(stopped(d60a, 0x85D611));
    entry("D756", 0x85D756, 0x85D759);
    entry("D7B4", 0x85D7B4, 0x85D7B9);
    for (const bool carry : {true, false}) {
      for (const bool decimal : {false, true}) {
        Case r{carry ? (decimal ? "D88E carry, decimal" : "D88E carry") : (decimal ? "D88E decimal" : "D88E"),
               0x85D88E, 1, 1, 0x5A5A, 0x03, 0, camp(0, 0)};
        r.db = 0x7E;
        r.carry = carry;
        r.decimal = decimal;
        v.push_back(stopped(r, 0x85D898));
      }
    }
    Case r81{"D88E DB $81: the register window", 0x85D88E, 1, 1, 0x5A5A, 0x03, 0, camp(0, 0)};
    v.push_back(stopped(r81, 0x85D898));
    entry("D8B8", 0x85D8B8, 0x85D8C2);
    entry("D8FE", 0x85D8FE, 0x85D909, 0, 5);
    v.push_back(near(stopped(Case{"D8E8", 0x85D8E8, 1, 1, 0, 0, 0, camp(0, 0)}, 0x85D8EA)));
    entry("D913", 0x85D913, 0x85D918);
    entry("DA5C", 0x85DA5C, 0x85DA72);
    return v;
  }();
  return all;
}

}  // namespace
