// The relative-angle lookups, the follower slots and the page words on the
// canary-WRAM fixture: the entries read, what each writes and nothing else,
// and where the 8-bit entries hand over.
#include <gtest/gtest.h>

#include "recomp/object_aiming/aim_select.h"
#include "tests/recomp_aim_select/aim_select_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace aim_select_cart;

constexpr uint16_t kMe = 0x0600;

class LookupEdgesTest : public GameFixture {
 protected:
  void tables() {
    put_tables([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  }
  // A call on the page kMe with A, after the tables and a fresh snapshot.
  uint32_t run(RecompFn fn, int m, uint16_t a, bool decimal = false) {
    native(m, m);
    cpu->d = kMe;
    cpu->a = a;
    cpu->flag_d = decimal ? 1 : 0;
    snapshot();
    return call_long(fn);
  }
  void expect_hand_over(uint32_t pc) {
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].kind, 'e');
    EXPECT_EQ(bridges[0].target & 0x7FFFFF, pc & 0x7FFFFF);
  }
};

// The sector depends only on (A - +$7E) mod 64, rounded to the nearest
// multiple of 4: 62, 63, 0 and 1 give 0, 2-5 give 1, 58-61 give 15.
TEST_F(LookupEdgesTest, SectorOfEveryDifference) {
  tables();
  for (int diff = 0; diff < 64; diff++) {
    for (uint16_t base : {0x0000, 0x0013, 0x8041}) {
      set16(kMe + 0x7E, base);
      ASSERT_EQ(run(CODE_80E46B_M0X0, 0, (uint16_t)(base + diff + 0x0400)), 0u);
      const int sector = ((diff + 2) & 63) >> 2;
      EXPECT_EQ(cpu->y, sector) << diff;
      EXPECT_EQ(cpu->a, sector_byte(sector)) << diff;
      EXPECT_EQ(w16(kMe + 0x86), sector_byte(sector)) << diff;
      EXPECT_EQ(cpu->flag_n, 0);
      expect_changes_within({{kMe + 0x86, kMe + 0x87}, {0x0100, 0x01FF}});
    }
  }
}

// The 64-entry lookup: A = +$58 reads the first byte, +$58 - 1 the last;
// the result has a zero high byte and nothing is stored.
TEST_F(LookupEdgesTest, RelativeDirectionByte) {
  tables();
  struct Row {
    uint16_t a, own;
    int index;
  };
  for (const Row &r : {Row{0x0021, 0x0021, 0}, Row{0x0020, 0x0021, 63}, Row{0x0000, 0x003F, 1}, Row{0x1234, 0x0004, 0x30}}) {
    set16(kMe + 0x58, r.own);
    ASSERT_EQ(run(CODE_80E47F_M0X0, 0, r.a), 0u);
    EXPECT_EQ(cpu->y, r.index);
    EXPECT_EQ(cpu->a, rel_dir_byte(r.index));
    expect_changes_within({{0x0100, 0x01FF}});
  }
}

// The 8-direction lookup returns the whole table word; the facing is not
// masked before the subtraction (A = 1 with facing 9 reads entry 0).
TEST_F(LookupEdgesTest, FacingWordIsWholeAndUnmasked) {
  tables();
  struct Row {
    uint16_t a, facing;
    int index;
  };
  for (const Row &r : {Row{1, 9, 0}, Row{3, 1, 2}, Row{0, 1, 7}, Row{5, 5, 0}}) {
    set16(kMe + 0x2E, r.facing);
    ASSERT_EQ(run(CODE_80E48D_M0X0, 0, r.a), 0u);
    EXPECT_EQ(cpu->y, 2 * r.index);
    EXPECT_EQ(cpu->a, facing_word(r.index));
    EXPECT_EQ(w16(kMe + 0x86), facing_word(r.index));
    EXPECT_EQ(cpu->flag_n, facing_word(r.index) >> 15);
    EXPECT_EQ(cpu->flag_c, 0);
    expect_changes_within({{kMe + 0x86, kMe + 0x87}, {0x0100, 0x01FF}});
  }
}

// With the decimal flag set the subtraction is decimal and the index comes
// from its result: $10 - $01 is $09, not $0F.
TEST_F(LookupEdgesTest, DecimalSubtractionPicksTheIndex) {
  tables();
  set16(kMe + 0x7E, 0x0001);
  set16(kMe + 0x58, 0x0001);
  set16(kMe + 0x2E, 0x0001);
  ASSERT_EQ(run(CODE_80E46B_M0X0, 0, 0x0010, true), 0u);
  EXPECT_EQ(cpu->y, (0x09 + 2) >> 2);
  ASSERT_EQ(run(CODE_80E47F_M0X0, 0, 0x0010, true), 0u);
  EXPECT_EQ(cpu->y, 0x09);
  ASSERT_EQ(run(CODE_80E48D_M0X0, 0, 0x0010, true), 0u);
  EXPECT_EQ(cpu->y, 2 * (0x09 & 7));
}

// The 8-bit heads keep B and hand over on the AND immediate's high byte.
TEST_F(LookupEdgesTest, EightBitHeadsHandOver) {
  tables();
  set16(kMe + 0x7E, 0x0039);
  set16(kMe + 0x58, 0x0030);
  set16(kMe + 0x2E, 0x0006);
  set16(kMe + 0x6C, 0x00F6);
  struct Row {
    RecompFn fn;
    uint8_t want;
    uint32_t pc;
  };
  const Row rows[] = {
      {CODE_80E46B_M1X1, (uint8_t)((((0x05 - 0x39) & 0xFF) + 2) >> 2 & 0x0F), 0x80E474},
      {CODE_80E47F_M1X1, (uint8_t)((0x05 - 0x30) & 0x3F), 0x80E484},
      {CODE_80E48D_M1X1, (uint8_t)((0x05 - 0x06) & 0x07), 0x80E492},
      {CODE_80E49B_M1X1, (uint8_t)((0x05 - 0x06) & 0x07), 0x80E4A0},
      {CODE_80E4CF_M1X1, 0x02, 0x80E4D3},
      {CODE_80E520_M1X1, 0x02, 0x80E524},
      {CODE_80E548_M1X1, 0x02, 0x80E54C},
  };
  for (const Row &r : rows) {
    bridges.clear();
    ASSERT_EQ(run(r.fn, 1, 0x7E05), 0u);
    EXPECT_EQ(cpu->a, 0x7E00 | r.want);
    expect_hand_over(r.pc);
    expect_changes_within({{0x0100, 0x01FF}});
  }
}

// ---- Follower slots --------------------------------------------------------------------------

class FollowerTest : public LookupEdgesTest {
 protected:
  // The owner: slot bits, action, facing, sprite word, position, height;
  // the three records' look words.
  void owner(uint16_t bits, uint16_t s1, uint16_t s2, uint16_t s3, uint16_t action = 0x0100,
             uint16_t height = 0x0000) {
    tables();
    set16(kMe + 0x6C, bits);
    set16(0x1BF0, s1);
    set16(0x1C20, s2);
    set16(0x1C50, s3);
    set16(kMe + 0x32, action);
    set16(kMe + 0x2E, 0x0005);
    set16(kMe + 0x04, 0x3C7F);
    set16(kMe + 0x08, 0x0123);
    set16(kMe + 0x0C, 0x0456);
    set16(kMe + 0x10, height);
  }
  // A record taken by this call.
  void expect_taken(uint16_t rec) {
    EXPECT_EQ(w16(rec + 0x00), 0x5596);
    EXPECT_EQ(w16(rec + 0x02), 0x0000);
    EXPECT_EQ(w16(rec + 0x04), 0xA040);
    EXPECT_EQ(w16(rec + 0x08), 0x0123);
    EXPECT_EQ(w16(rec + 0x0C), 0x0456);
    EXPECT_EQ(cpu->y, rec);
  }
};

// Slots are searched 1, 2, 3; the owner's +$6C gains the number only.
TEST_F(FollowerTest, FirstFreeSlotIsTaken) {
  struct Row {
    uint16_t s1, s2, s3;
    int slot;
  };
  for (const Row &r : {Row{0, 0, 0, 1}, Row{0x5596, 0, 0, 2}, Row{1, 1, 0, 3}, Row{0, 1, 0, 1}}) {
    owner(0x8C40, r.s1, r.s2, r.s3);
    ASSERT_EQ(run(CODE_80E4CF_M0X0, 0, 0x1111), 0u);
    const uint16_t rec = kRecords[r.slot];
    expect_taken(rec);
    EXPECT_EQ(w16(kMe + 0x6C), 0x8C40 | r.slot);
    expect_changes_within({{kMe + 0x6C, kMe + 0x6D}, {rec, (uint32_t)(rec + 0x0D)}, {0x0100, 0x01FF}});
  }
}

// All three in use and none held: nothing is written, A = 3, Y = $1C50's word.
TEST_F(FollowerTest, AllSlotsInUseWritesNothing) {
  owner(0x8C40, 0x5596, 0x1234, 0x0777);
  ASSERT_EQ(run(CODE_80E4CF_M0X0, 0, 0x1111), 0u);
  EXPECT_EQ(cpu->a, 3);
  EXPECT_EQ(cpu->y, 0x0777);
  expect_changes_within({{0x0100, 0x01FF}});
}

// A held slot gets only the position and the final look word, whatever the
// other records hold; the carry tells a height of $FFF0 or above.
TEST_F(FollowerTest, HeldSlotIsRefreshedOnly) {
  struct Row {
    uint16_t height;
    uint8_t carry;
  };
  for (const Row &r : {Row{0xFFF0, 1}, Row{0xFFFF, 1}, Row{0xFFEF, 0}, Row{0x0000, 0}}) {
    owner(0x0003, 0, 0, 0x0000, 0x0528, r.height);
    set16(0x1C52, 0x7777);
    set16(0x1C54, 0x8888);
    ASSERT_EQ(run(CODE_80E4CF_M0X0, 0, 0x1111), 0u);
    EXPECT_EQ(w16(0x1C50), 0x5596);
    EXPECT_EQ(w16(0x1C52), 0x7777);
    EXPECT_EQ(w16(0x1C54), 0x8888);
    EXPECT_EQ(w16(0x1C58), 0x0123);
    EXPECT_EQ(w16(0x1C5C), 0x0456);
    EXPECT_EQ(cpu->flag_c, r.carry) << r.height;
    EXPECT_EQ(cpu->x, r.height);
    EXPECT_EQ(cpu->a, 0x5596);
    EXPECT_EQ(w16(kMe + 0x6C), 0x0003);
    expect_changes_within({{0x1C50, 0x1C51}, {0x1C58, 0x1C59}, {0x1C5C, 0x1C5D}, {0x0100, 0x01FF}});
  }
}

// The look word of a take ends as $5596 whether the action's table word or
// $5592 went first.
TEST_F(FollowerTest, LookWordAlwaysEndsFinal) {
  for (uint16_t action : {0x0528, 0x0529}) {
    owner(0x0000, 0, 0, 0, action);
    ASSERT_EQ(run(CODE_80E4CF_M0X0, 0, 0), 0u);
    expect_taken(0x1BF0);
    EXPECT_EQ(cpu->x, 0x0000);  // the height word, loaded after the look
  }
}

// Freeing: the record's look word 0 and the owner's bits 0-1 cleared; the
// next take by any owner finds it free. An owner without a slot: nothing.
TEST_F(FollowerTest, FreeAndTakeAgain) {
  owner(0xF00E, 1, 0x5596, 1);
  ASSERT_EQ(run(CODE_80E548_M0X0, 0, 0x3333), 0u);
  EXPECT_EQ(w16(0x1C20), 0x0000);
  EXPECT_EQ(w16(kMe + 0x6C), 0xF00C);
  EXPECT_EQ(cpu->a, 3);
  EXPECT_EQ(cpu->y, 0x1C20);
  expect_changes_within({{0x1C20, 0x1C21}, {kMe + 0x6C, kMe + 0x6D}, {0x0100, 0x01FF}});
  native(0, 0);
  cpu->d = kMe;
  ASSERT_EQ(call_long(CODE_80E4CF_M0X0), 0u);
  EXPECT_EQ(w16(kMe + 0x6C), 0xF00E);
  EXPECT_EQ(w16(0x1C20), 0x5596);

  owner(0xF00C, 1, 1, 1);
  ASSERT_EQ(run(CODE_80E548_M0X0, 0, 0x3333), 0u);
  EXPECT_EQ(cpu->a, 0);
  EXPECT_EQ(cpu->flag_z, 1);
  expect_changes_within({{0x0100, 0x01FF}});
}

// ---- Page words ------------------------------------------------------------------------------

// $80:E2ED leaves +$0A at $FF, $80:E2E1 at 0; with 8-bit registers only
// single bytes are read and stored, and both hand over behind LDA #$0A.
TEST_F(LookupEdgesTest, PageWordsFromAPoint) {
  // The pitch-to-object conversion of another package, while it runs in
  // the interpreter: y = pitch y - $9A, x = pitch x + pitch y - $98 (bytes).
  callee_effect[0x80E19B] = [](CpuState *c) {
    uint8_t *w = c->wram;
    const uint8_t py = (uint8_t)c->y, px = (uint8_t)c->x;
    w[0x0000] = py;
    c->y = (uint8_t)(py - w[0x009A]);
    c->x = (uint8_t)(px + py - w[0x0098]);
    c->a = (uint16_t)((c->a & 0xFF00) | (uint8_t)c->x);
  };
  struct Row {
    RecompFn fn;
    uint8_t want0a, want00, want02;
  };
  const uint8_t obj_y = (uint8_t)(0x56 - 0x20), obj_x = (uint8_t)(0x34 + 0x56 - 0x10);
  for (const Row &r : {Row{CODE_80E2E1_M1X1, 0x00, obj_x, obj_y}, Row{CODE_80E2ED_M1X1, 0xFF, 0x12, 0x34}}) {
    set16(kMe + 0xCA, 0x0234);
    set16(kMe + 0xCE, 0x0156);
    set16(0x0098, 0x0110);
    set16(0x009A, 0x0020);
    set16(kMe + 0x0A, 0x5A5A);
    bridges.clear();
    native(1, 1);
    cpu->d = kMe;
    cpu->a = 0x6677;
    cpu->x = 0x12;
    cpu->y = 0x34;
    snapshot();
    ASSERT_EQ(call_long(r.fn), 0u);
    EXPECT_EQ(w8(kMe + 0x0A), r.want0a);
    EXPECT_EQ(w8(kMe + 0x08), 0x77);
    EXPECT_EQ(w8(kMe + 0x00), r.want00);
    EXPECT_EQ(w8(kMe + 0x02), r.want02);
    EXPECT_EQ(cpu->a, 0x660A);
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges.back().kind, 'e');
    EXPECT_EQ(bridges.back().target & 0x7FFFFF, 0x00E2FF);
    expect_changes_within({{kMe + 0x00, kMe + 0x00}, {kMe + 0x02, kMe + 0x02}, {kMe + 0x08, kMe + 0x08},
                           {kMe + 0x0A, kMe + 0x0A}, {0x0000, 0x0000}, {0x0100, 0x01FF}});
  }
}

}  // namespace
