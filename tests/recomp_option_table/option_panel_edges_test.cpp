// The edge cases of the per-side option panel on the canary-WRAM fixture:
// the shared value's wrap, the cursor's wrap with its count refresh, the
// value steps and their drawing, the keys that do nothing, activation by
// item, the ready mark and the all-ready check with the yield, and the
// dispatcher's paths.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/core/recomp.h"
#include "tests/recomp_option_table/option_table_cart.h"
#include "tests/support/game_fixture.h"

uint32_t CODE_A4AAF9_M1X1(CpuState *cpu);
uint32_t bank_24_AB31_M0X1(CpuState *cpu);
uint32_t bank_24_AB46_M0X1(CpuState *cpu);
uint32_t bank_24_AB5D_M0X1(CpuState *cpu);
uint32_t bank_24_ABB3_M0X1(CpuState *cpu);
uint32_t bank_24_ABCA_M0X1(CpuState *cpu);
uint32_t bank_24_ABDF_M0X1(CpuState *cpu);
uint32_t bank_24_ABEF_M0X1(CpuState *cpu);
uint32_t bank_24_AC0D_M0X1(CpuState *cpu);

namespace {

using namespace option_table_cart;

constexpr uint32_t kSoundQueue = 0x00BF05;  // the native queue's entry site
constexpr uint32_t kKeyScanRest = 0x858158;
constexpr uint32_t kItem3Rest = 0xA4ACA0;
constexpr uint32_t kItem4Rest = 0xA4ACD7;

struct Text {
  uint32_t site;
  uint16_t a, x, y;
  bool operator==(const Text &o) const { return site == o.site && a == o.a && x == o.x && y == o.y; }
};
std::ostream &operator<<(std::ostream &os, const Text &t) {
  return os << std::hex << "{" << t.site << " a=" << t.a << " x=" << t.x << " y=" << t.y << "}";
}

// The value count byte of item i: the count table $81:EA43 runs on into
// the slot offsets at $81:EA48.
uint8_t count_of(int i) { return (uint8_t)((i < 5 ? kValueCount[i] : kSlotOffset[i - 5]) & 7); }
uint16_t slot_of(int p, int i) { return (uint16_t)(0x1500 + kSlotOffset[i] + 2 * p); }

// What item i's drawing passes to its text routine for the value v.
Text text_of(int p, int i, uint16_t v) {
  if (i < 2) return {0x058B13, 0x0001, glyph_place(p, i), (uint8_t)(v + 9)};
  if (v == 0) return {0x058DA4, 0x0205, (uint8_t)(text_place(p) - 1), 0xFF};
  return {0x058B13, 0x0005, (uint8_t)(text_place(p) - 1), 0xFA};
}

class PanelEdges : public GameFixture {
 protected:
  std::vector<uint8_t> sounds;
  std::vector<Text> texts;
  std::vector<uint32_t> sites;
  uint16_t count_at_sound = 0;
  int key = 12;  // the key index that the key scan gives
  Panel p;

  void start(const Panel &panel) {
    p = panel;
    native(0, 1);
    cpu->d = kPanel;
    cpu->pb = 0xA4;  // the handlers' bank, which the yield's JSL pushes
    for (int s = 0; s < 3; s++) {
      rom_put(0x87A65B + s, {kSides[s]});
      rom_put(0x81EA69 + s, {kRequired[s]});
    }
    for (int q = 0; q < 4; q++) {
      rom_word(0x81810A + 2 * q, kSideMask[q]);
      for (int i = 0; i < 2; i++) rom_word(0x81EA51 + 4 * q + 2 * i, (uint16_t)(0x7F00 | glyph_place(q, i)));
      rom_word(0x81EA61 + 2 * q, (uint16_t)(0x7F00 | text_place(q)));
    }
    for (int i = 0; i < 5; i++) rom_put(0x81EA43 + i, {kValueCount[i]});
    for (int i = 0; i < 9; i++) rom_put(0x81EA48 + i, {kSlotOffset[i]});
    const uint16_t handlers[13] = {0xAB5D, 0xABB3, 0xABC9, 0xABC9, 0xAB46, 0xAB31, 0xABCA,
                                   0xABDF, 0xABEF, 0xAC0D, 0xAB5B, 0xAB5C, 0xAB5C};
    for (int k = 0; k < 13; k++) rom_word(0xA4AB17 + 2 * k, handlers[k]);
    put_panel_state(wram.data(), p);
    bridges.clear();
    sounds.clear();
    texts.clear();
    sites.clear();
    callee_effect[kKeyScanRest] = [this](CpuState *c) { c->x = (uint16_t)(2 * key); };
    callee_effect[kItem3Rest] = [this](CpuState *c) { c->x = w8(c->s + 1); };
    // The glyph text's rest pulls the caller's direct page it pushed.
    callee_effect[0x858B37] = [this](CpuState *c) { c->d = w16(c->s + 1); };
    // The yield's common body: the caller's return address + 2 and bank as
    // the resume point, the yield flag of the screen.
    callee_effect[0x8586A0] = [this](CpuState *c) {
      set16(0x1446, (uint16_t)(w16(c->s + 3) + 2));
      set8(0x1448, w8(c->s + 5));
      set16(0x1406, (uint16_t)(w16(0x1406) | 0x0200));
    };
    on_block = [this](uint32_t site) {
      sites.push_back(site);
      if (site == kSoundQueue) {
        sounds.push_back((uint8_t)cpu->a);
        count_at_sound = w16(kPanel + 0x64 + 2 * p.side);
      }
      if (site == 0x058B13 || site == 0x058DA4) texts.push_back({site, cpu->a, cpu->x, cpu->y});
    };
    stop_at_block(0xFFFFFFFF, 1);  // arms the site hook
    snapshot();
  }
  uint16_t cursor() const { return w16(kPanel + 0x44 + 2 * p.side); }
  uint16_t count() const { return w16(kPanel + 0x64 + 2 * p.side); }
  bool visited(uint32_t site) const {
    for (uint32_t s : sites)
      if (s == site) return true;
    return false;
  }
  bool handed_to(uint32_t target) const {
    for (const BridgeEvent &b : bridges)
      if (b.kind == 'e' && b.target == target) return true;
    return false;
  }
  bool yielded() const { return w16(0x1446) == 0xABA8; }
};

Panel on(uint16_t side, uint16_t item, uint16_t count = 5, uint16_t value = 1) {
  Panel p;
  p.side = side;
  p.item = item;
  p.count = count;
  p.value = value;
  return p;
}

// The shared value steps 13 -> 1 up and 1 -> 13 down; every step counts.
TEST_F(PanelEdges, SharedValueWraps) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t before, after;
  } rows[] = {
      {"up", bank_24_AB31_M0X1, 7, 8},         {"up to 13", bank_24_AB31_M0X1, 12, 13},
      {"up from 13", bank_24_AB31_M0X1, 13, 1}, {"down", bank_24_AB46_M0X1, 2, 1},
      {"down from 1", bank_24_AB46_M0X1, 1, 13}, {"down from 13", bank_24_AB46_M0X1, 13, 12},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    Panel q = on(0, 0);
    q.shared = r.before;
    start(q);
    set16(kPanel + 0x6E, 0x0041);
    EXPECT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(w16(kPanel + 0x6C), r.after);
    EXPECT_EQ(w16(kPanel + 0x6E), 0x0042);
    EXPECT_EQ(sounds, std::vector<uint8_t>{0x39});
  }
}

// The cursor wraps both ways; every step refreshes the side's value count
// from the new item's entry before the sound $39 is queued.
TEST_F(PanelEdges, CursorWrapsAndRefreshesTheCount) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t side, before, after;
  } rows[] = {
      {"previous from 0", bank_24_ABCA_M0X1, 0, 0, 5}, {"previous from 2", bank_24_ABCA_M0X1, 1, 2, 1},
      {"next from 5", bank_24_ABDF_M0X1, 2, 5, 0},     {"next from 3", bank_24_ABDF_M0X1, 3, 3, 4},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(on(r.side, r.before, 7));
    EXPECT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(cursor(), r.after);
    EXPECT_EQ(count(), count_of(r.after));
    EXPECT_EQ(sounds, std::vector<uint8_t>{0x39});
    EXPECT_EQ(count_at_sound, count_of(r.after));
    EXPECT_TRUE(texts.empty());
  }
}

// Value down from 0 gives n - 1, up from n - 1 gives 0; each step writes
// the slot, queues $39 and redraws that one item.
TEST_F(PanelEdges, ValueStepsWrapAndRedraw) {
  struct Row {
    const char *name;
    RecompFn fn;
    uint16_t side, item, count, before, after;
  } rows[] = {
      {"down from 0", bank_24_ABEF_M0X1, 0, 0, 5, 0, 4},   {"down", bank_24_ABEF_M0X1, 1, 1, 3, 2, 1},
      {"up from n - 1", bank_24_AC0D_M0X1, 2, 1, 3, 2, 0}, {"up", bank_24_AC0D_M0X1, 3, 0, 5, 1, 2},
      {"item 2 up to 0", bank_24_AC0D_M0X1, 0, 2, 2, 1, 0}, {"item 2 down to 1", bank_24_ABEF_M0X1, 1, 2, 2, 0, 1},
      {"glyph past 255", bank_24_AC0D_M0X1, 1, 0, 0, 0xF9, 0}, {"value 246 up", bank_24_AC0D_M0X1, 0, 1, 7, 0xF6, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    start(on(r.side, r.item, r.count, r.before));
    EXPECT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(w16(slot_of(r.side, r.item)), r.after);
    EXPECT_EQ(sounds, std::vector<uint8_t>{0x39});
    EXPECT_EQ(texts, std::vector<Text>{text_of(r.side, r.item, r.after)});
    EXPECT_EQ(cursor(), r.item);
  }
}

// The value keys on items 3 and up change no slot, queue no sound and draw
// nothing.
TEST_F(PanelEdges, ValueKeysOnLaterItemsDoNothing) {
  for (const uint16_t item : {3, 4, 5})
    for (RecompFn fn : {bank_24_ABEF_M0X1, bank_24_AC0D_M0X1}) {
      SCOPED_TRACE(item);
      start(on(1, item, 3, 1));
      EXPECT_EQ(call_long(fn), 0u);
      EXPECT_TRUE(unchanged(0x1500, 0x1547));
      EXPECT_TRUE(sounds.empty());
      EXPECT_TRUE(texts.empty());
    }
}

// Activation: items 0-2 queue $3A then $39 and step up; item 4 runs its
// work and redraws items 0, 1 and 2 with the cursor restored; items 5 and
// up only queue $3A.
TEST_F(PanelEdges, ActivationByItem) {
  {
    SCOPED_TRACE("item 1");
    start(on(2, 1, 3, 1));
    EXPECT_EQ(call_long(bank_24_AB5D_M0X1), 0u);
    EXPECT_EQ(w16(slot_of(2, 1)), 2);
    EXPECT_EQ(sounds, (std::vector<uint8_t>{0x3A, 0x39}));
    EXPECT_EQ(texts, std::vector<Text>{text_of(2, 1, 2)});
  }
  {
    SCOPED_TRACE("item 4");
    start(on(1, 4, 3, 0));
    set16(slot_of(1, 0), 2);
    set16(slot_of(1, 1), 7);
    EXPECT_EQ(call_long(bank_24_AB5D_M0X1), 0u);
    EXPECT_TRUE(handed_to(kItem4Rest));
    EXPECT_EQ(sounds, std::vector<uint8_t>{0x3A});
    EXPECT_EQ(texts, (std::vector<Text>{text_of(1, 0, 2), text_of(1, 1, 7), text_of(1, 2, 0)}));
    EXPECT_EQ(cursor(), 4);
  }
  {
    SCOPED_TRACE("item 5");
    start(on(1, 5, 3, 1));
    EXPECT_EQ(call_long(bank_24_AB5D_M0X1), 0u);
    EXPECT_EQ(sounds, std::vector<uint8_t>{0x3A});
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(unchanged(0x1500, 0x1547));
  }
}

// Key 1: a set mark loses only that side's mask bits, the cursor stays;
// with the mark clear the cursor goes to item 3 and the count stays.
TEST_F(PanelEdges, TakeBackTheMark) {
  struct Row {
    const char *name;
    uint16_t side, ready, ready_after, cursor_after;
  } rows[] = {
      {"side 2 marked", 2, 0x01FF, 0x00FB, 1},
      {"side 2, one of its bits", 2, 0x0100, 0x0000, 1},
      {"side 1 not marked", 1, 0x00FD, 0x00FD, 3},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    Panel q = on(r.side, 1, 6);
    q.ready = r.ready;
    start(q);
    EXPECT_EQ(call_long(bank_24_ABB3_M0X1), 0u);
    EXPECT_EQ(w16(0x146A), r.ready_after);
    EXPECT_EQ(cursor(), r.cursor_after);
    EXPECT_EQ(count(), 6);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(texts.empty());
  }
}

// Item 3 marks the side; the check looks only at the low byte of the ready
// bits and only at the set's required bits; when they are all set D+$30
// counts up and the task yields with its resume point $A4:ABA8.
TEST_F(PanelEdges, AllReadyCheckAndYield) {
  struct Row {
    const char *name;
    uint16_t set, side, ready;
    bool yields;
  } rows[] = {
      {"set 0, the other side ready", 0, 1, 0x0001, true},
      {"set 0, the other side not", 0, 0, 0x0000, false},
      {"set 0, already marked", 0, 0, 0x0003, true},
      {"set 1, high bits do not count", 1, 2, 0x000B, true},
      {"set 1, high bits do not help", 1, 0, 0xFF06, false},
      {"set 1, other bits do not matter", 1, 0, 0xFFFE, true},
      {"set 2, one side", 2, 0, 0x0000, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    Panel q = on(r.side, 3);
    q.ready = r.ready;
    q.set = r.set;
    start(q);
    set16(0x1446, 0x0000);
    set16(0x1406, 0x0000);
    EXPECT_EQ(call_long(bank_24_AB5D_M0X1), 0u);
    EXPECT_TRUE(handed_to(kItem3Rest));
    EXPECT_EQ(w16(0x146A), (uint16_t)(r.ready | kSideMask[r.side]));
    EXPECT_EQ(sounds, std::vector<uint8_t>{0x3A});
    EXPECT_EQ(yielded(), r.yields);
    EXPECT_EQ(w16(kPanel + 0x30), r.yields ? 0x0042 : 0x0041);
    if (r.yields) {
      EXPECT_EQ(w8(0x1448), 0xA4);
      EXPECT_EQ(w16(kPanel + 0x38), 0x86DD);
      EXPECT_EQ(w16(kPanel + 0x3A), 0x0085);
      EXPECT_EQ(w16(0x1406) & 0x0200, 0x0200);
    }
  }
}

// The dispatcher: a side the set leaves out returns at once (no key scan,
// no sound) with a 16-bit accumulator; any other call runs the key scan,
// also without a key, and goes to the key index's handler.
TEST_F(PanelEdges, Dispatcher) {
  {
    SCOPED_TRACE("side left out");
    start(on(2, 0));
    put16(wram.data(), 0x0028 + 4, key_bit(5));
    set_widths(1, 1);
    EXPECT_EQ(call_long(CODE_A4AAF9_M1X1), 0u);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_TRUE(bridges.empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(w16(kPanel + 0x6C), 7);
  }
  const uint32_t handler[13] = {0x24AB5D, 0x24ABB3, 0x24ABC9, 0x24ABC9, 0x24AB46, 0x24AB31, 0x24ABCA,
                                0x24ABDF, 0x24ABEF, 0x24AC0D, 0x24AB5B, 0x24AB5C, 0x24AB5C};
  for (int k = 0; k < 13; k++) {
    SCOPED_TRACE(k);
    start(on(1, 5));
    key = k;
    set_widths(1, 1);
    EXPECT_EQ(call_long(CODE_A4AAF9_M1X1), 0u);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_TRUE(handed_to(kKeyScanRest));
    EXPECT_TRUE(visited(handler[k]));
  }
}

}  // namespace
