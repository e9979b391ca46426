// The for-each-player iterator and its wrappers on the canary-WRAM fixture:
// the walk over the pages (once per page, X cleared, Y handed on, the next
// page after the D a body returns with, the decimal walk), the body each
// wrapper hands to it, the list heads cleared first, the sorted player list
// and the WAI of the 8-bit wrappers.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/match_setup/setup_iterate.h"
#include "tests/recomp_setup_iterate/iterate_cart.h"
#include "tests/support/game_fixture.h"

namespace {

class IteratorTest : public GameFixture {
 protected:
  struct Call {
    uint16_t d, x, y;
  };
  std::vector<Call> calls;
  // A body that notes what it gets, leaves X = $1234 and Y + 1, and moves D
  // by `shift` on call `shift_at` (1-based).
  void note_body(uint32_t body, int shift_at = 0, uint16_t shift = 0) {
    calls.clear();
    callee_effect[body] = [this, shift_at, shift](CpuState *c) {
      calls.push_back({c->d, c->x, c->y});
      c->x = 0x1234;
      c->y = (uint16_t)(c->y + 1);
      c->a = 0xBEEF;
      if ((int)calls.size() == shift_at) c->d = (uint16_t)(c->d + shift);
    };
  }
};

// The Part's walk and its variations: D = $0500 first and $1A00 last, one
// call per page; X is 0 at every call although each body leaves $1234; Y
// goes on from body to body. A body that returns with another D moves the
// rest of the walk; with the decimal flag set ADC #$0100 steps $0900 to
// $1000 and ends at $2000.
TEST_F(IteratorTest, BodyRunsOncePerPageWithXClearedAndYHandedOn) {
  struct Row {
    const char *what;
    bool decimal;
    int shift_at;
    uint16_t shift;
    std::vector<uint16_t> pages;
  };
  auto range = [](uint16_t first, uint16_t last) {
    std::vector<uint16_t> v;
    for (uint32_t d = first; d <= last; d += 0x100) v.push_back((uint16_t)d);
    return v;
  };
  std::vector<uint16_t> decimal = range(0x0500, 0x0900);
  for (uint16_t d : range(0x1000, 0x1900)) decimal.push_back(d);
  std::vector<uint16_t> moved = {0x0500, 0x0600, 0x0700};
  for (uint16_t d : range(0x0B00, 0x1A00)) moved.push_back(d);
  const Row rows[] = {
      {"22 pages", false, 0, 0, range(0x0500, 0x1A00)},
      {"decimal", true, 0, 0, decimal},
      {"a body moves D by $0300 on its third call", false, 3, 0x0300, moved},
      {"a body moves D past the last page", false, 1, 0x1500, {0x0500}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(0, 0);
    note_body(0x83CB8D, r.shift_at, r.shift);
    cpu->pb = 0x83;  // as the JSL into bank $83 leaves it
    cpu->a = 0xCB8D;
    cpu->y = 0x0042;
    cpu->flag_d = r.decimal;
    snapshot();
    ASSERT_EQ(call_long(CODE_83CBFC_M0X0), 0u);
    ASSERT_EQ(calls.size(), r.pages.size());
    for (size_t k = 0; k < calls.size(); k++) {
      EXPECT_EQ(calls[k].d, r.pages[k]) << k;
      EXPECT_EQ(calls[k].x, 0) << k;
      EXPECT_EQ(calls[k].y, 0x0042 + k) << k;
    }
    EXPECT_EQ(cpu->a, 0);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(cpu->x, 0x1234);
    EXPECT_EQ(cpu->y, 0x0042 + r.pages.size());
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(w16(0x12FC), 0xCB8D);
    expect_changes_within({{0x12FC, 0x12FD}});
  }
}

// Each wrapper hands its own body (right behind it) to the iterator; the
// list-head wrapper clears the six words first.
TEST_F(IteratorTest, EachWrapperRunsItsBody) {
  struct Row {
    RecompFn fn;
    uint32_t body;
  };
  const Row rows[] = {
      {CODE_83CB88_M0X0, 0x83CB8D}, {bank_03_CBB5_M0X0, 0x83CBBA}, {CODE_83CBC5_M0X0, 0x83CBCA},
      {CODE_83CBE5_M0X0, 0x83CBEA}, {CODE_83CBF2_M0X0, 0x83CBF7}, {CODE_83CC19_M0X0, 0x83CC1E},
      {CODE_83CC28_M0X0, 0x83CC2D}, {CODE_83CC5C_M0X0, 0x83CC61}, {CODE_83CCBA_M0X0, 0x83CCC0},
      {CODE_83CCDC_M0X0, 0x83CCF4}, {CODE_83CD4D_M0X0, 0x83CD53},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.body);
    native(0, 0);
    note_body(r.body);
    cpu->pb = 0x83;
    bridges.clear();
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    ASSERT_EQ(calls.size(), 22u);
    for (const BridgeEvent &e : bridges) EXPECT_EQ(e.target, r.body);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(w16(0x12FC), (uint16_t)r.body);
    if (r.fn == CODE_83CCDC_M0X0) {
      for (uint32_t head : {0x0DC0u, 0x0DD8u, 0x0DECu, 0x0EC0u, 0x0ED8u, 0x0EECu}) EXPECT_EQ(w16(head), 0) << head;
      expect_changes_within({{0x12FC, 0x12FD},
                             {0x0DC0, 0x0DC1},
                             {0x0DD8, 0x0DD9},
                             {0x0DEC, 0x0DED},
                             {0x0EC0, 0x0EC1},
                             {0x0ED8, 0x0ED9},
                             {0x0EEC, 0x0EED}});
    } else {
      expect_changes_within({{0x12FC, 0x12FD}});
    }
  }
}

// The sorted player list: the body appends the pages it selects with their
// keys; the depth sort ends the list with a zero word, orders it by key
// (larger first) and clears the first key word $1DA0. A body that selects
// no page leaves the list empty.
TEST_F(IteratorTest, SortedListHoldsTheSelectedPagesByKey) {
  struct Row {
    const char *what;
    std::vector<std::pair<uint16_t, int16_t>> selected;  // page, key
    std::vector<uint16_t> order;
  };
  const Row rows[] = {
      {"no page", {}, {}},
      {"one page", {{0x1300, 0x0055}}, {0x1300}},
      {"three pages", {{0x0600, 0x0010}, {0x0900, 0x0030}, {0x1400, 0x0020}}, {0x0900, 0x1400, 0x0600}},
      {"a negative key last", {{0x0500, -4}, {0x1000, 0x0001}, {0x1A00, 0x0100}}, {0x1A00, 0x1000, 0x0500}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    native(0, 0);
    callee_effect[0x83CD1F] = [this, &r](CpuState *c) {
      for (const auto &s : r.selected) {
        if (s.first != c->d) continue;
        const uint16_t end = w16(0x001A);
        set16(end, c->d);
        set16(end + 0x60, (uint16_t)s.second);
        set16(0x001A, (uint16_t)(end + 2));
      }
    };
    snapshot();
    ASSERT_EQ(call_long(CODE_83CD0D_M0X0), 0u);
    EXPECT_EQ(w16(0x001A), 0x1D40 + 2 * r.selected.size());
    for (size_t k = 0; k < r.order.size(); k++) EXPECT_EQ(w16(0x1D40 + 2 * (uint32_t)k), r.order[k]) << k;
    EXPECT_EQ(w16(0x1D40 + 2 * (uint32_t)r.order.size()), 0) << "the end of the list";
    EXPECT_EQ(w16(0x1DA0), 0) << "the first key word";
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// With 8-bit registers each of these wrappers reads LDA #lo (and a compare
// on the JMP's bytes) and meets a WAI: it returns 0 at once with S as the
// call left it (the return address stays on the stack), B kept, the low
// byte of A as loaded, nothing run; the list-head wrapper first clears the
// low bytes of its six words.
TEST_F(IteratorTest, EightBitWrappersEndAtTheirWai) {
  struct Row {
    RecompFn fn;
    uint8_t a;
    bool heads;
  };
  const Row rows[] = {
      {CODE_83CB88_M1X1, 0x8D, false}, {bank_03_CBB5_M1X1, 0xBA, false}, {CODE_83CBC5_M1X1, 0xCA, false},
      {CODE_83CBE5_M1X1, 0xEA, false}, {CODE_83CBF2_M1X1, 0xF7, false}, {CODE_83CCBA_M1X1, 0xC0, false},
      {CODE_83CD4D_M1X1, 0x53, false}, {CODE_83CCDC_M1X1, 0xF4, true},  {CODE_83CD0D_M1X1, 0x1F, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE((int)r.a);
    native(1, 1);
    cpu->a = 0x5A77;
    cpu->y = 0x06;
    bridges.clear();
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(cpu->s, kStartS - 3);
    EXPECT_EQ(w8(kStartS), 0x80);
    EXPECT_EQ(w16(kStartS - 2), 0x9003);
    EXPECT_EQ(cpu->a, 0x5A00 | r.a);
    EXPECT_TRUE(bridges.empty());
    if (r.heads) {
      for (uint32_t head : {0x0DC0u, 0x0DD8u, 0x0DECu, 0x0EC0u, 0x0ED8u, 0x0EECu}) {
        EXPECT_EQ(w8(head), 0) << head;
        EXPECT_EQ(w8(head + 1), kCanary) << head;
      }
      expect_changes_within({{0x0DC0, 0x0DC0},
                             {0x0DD8, 0x0DD8},
                             {0x0DEC, 0x0DEC},
                             {0x0EC0, 0x0EC0},
                             {0x0ED8, 0x0ED8},
                             {0x0EEC, 0x0EEC}});
    } else {
      EXPECT_TRUE(changes().empty());
    }
  }
}

}  // namespace
