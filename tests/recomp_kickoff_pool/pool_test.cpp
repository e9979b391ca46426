// The object pool and the work record clears on the canary-WRAM fixture: the
// list and free list the reset and the build leave, the first-child take at
// the list's ends and from a full pool, the field clear by width, and what
// the two clears wipe and keep.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/kickoff/kickoff_pool.h"
#include "recomp/kickoff/kickoff_wram.h"
#include "tests/recomp_kickoff_pool/pool_cart.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace kickoff_pool;
using pool_cart::InUse;
using pool_cart::kCursorWord;
using pool_cart::kRecords;
using pool_cart::record;

class PoolTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    pool_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    native(0, 0);
  }
  void lay(const std::vector<InUse> &list, uint16_t cursor = kPoolRoot) { pool_cart::lay(wram.data(), list, cursor); }

  // The records in use from the root on, by their +$3E links, each checked
  // against its successor's previous index.
  std::vector<uint16_t> list() const {
    std::vector<uint16_t> out;
    uint16_t at = kPoolRoot;
    for (int n = 0; n < 64; n++) {
      const uint16_t next = w16(at + kRecNext);
      EXPECT_EQ(w8(next + kRecPrev), (uint8_t)(at >> 5)) << "previous index of $" << std::hex << next;
      if (next == kPoolRoot) break;
      out.push_back(next);
      at = next;
    }
    return out;
  }
  std::vector<uint16_t> free_list() const {
    std::vector<uint16_t> out;
    for (uint16_t at = w16(kPoolFreeHead); at != kPoolEnd && out.size() < 64; at = w16(at + kRecNext)) out.push_back(at);
    return out;
  }
  // A take from the creator D: A = step, X = bank.
  uint32_t take(uint16_t creator, uint16_t step, uint16_t bank) {
    native(0, 0);
    cpu->d = creator;
    cpu->a = step;
    cpu->x = bank;
    cpu->y = 0x7777;
    return call_long(CODE_A4D4A3_M0X0);
  }
};

// The reset leaves the root with its three objects in the reverse order of
// the takes, 44 records free from table entry 3 on, $1408 and the word the
// cleared cursor pointer names ($0000) as they were, and the caller's
// direct-page words +$50/+$54 cleared.
TEST_F(PoolTest, ResetBuildsTheListAndTheFreeList) {
  lay({{0, 1}, {1, 2}}, record(1));
  set16(kPoolKeptWord, 0xBEEF);
  set16(0x0000, 0x4321);
  cpu->d = 0x0300;
  set16(0x0350, 0xAAAA);
  set16(0x0354, 0xBBBB);
  ASSERT_EQ(call_long(CODE_A4D405_M0X0), 0u);
  EXPECT_EQ(w16(kPoolKeptWord), 0xBEEF);
  EXPECT_EQ(w16(0x0000), 0x4321);
  EXPECT_EQ(w16(0x0350), 0);
  EXPECT_EQ(w16(0x0354), 0);
  EXPECT_EQ(cpu->d, 0x0300);
  EXPECT_EQ(cpu->s, kStartS);
  EXPECT_EQ(cpu->y, 0x0000);  // the cursor pointer after the fill
  // The root's previous index (depth 0 above it) names the last record of
  // the list, the first one taken.
  EXPECT_EQ(w16(kPoolRoot + kRecPrev), record(0) >> 5);
  EXPECT_EQ(w16(kPoolRoot + kRecStep), kRootStep);
  EXPECT_EQ(w16(kPoolRoot + kRecStepBank), kRootStepBank);
  EXPECT_EQ(w16(kPoolRoot + kRecCont), kRootStep);
  EXPECT_EQ(w16(kPoolRoot + kRecContBank), kRootStepBank);
  EXPECT_EQ(list(), (std::vector<uint16_t>{record(2), record(1), record(0)}));
  const uint16_t steps[3][2] = {{kThirdStep, kThirdStepBank}, {kSecondStep, kSecondStepBank}, {kFirstStep, kFirstStepBank}};
  for (int k = 0; k < 3; k++) {
    const uint16_t r = record(2 - k);
    EXPECT_EQ(w16(r + kRecStep), steps[k][0]);
    EXPECT_EQ(w16(r + kRecStepBank), steps[k][1]);
    EXPECT_EQ(w16(r + kRecParent), kPoolRoot);
    EXPECT_EQ(w8(r + kRecDepth), 1);
  }
  EXPECT_EQ(w16(kPoolInUse), 3);
  std::vector<uint16_t> expected;
  for (int k = 3; k < kRecords; k++) expected.push_back(record(k));
  EXPECT_EQ(free_list(), expected);
}

// With no objects the root is its own successor and predecessor: the build
// alone (near call) links all 47 records, reads entry 47 and drops it, and
// writes nothing but the links, the step words, the head and the count.
TEST_F(PoolTest, BuildLinksFortySevenRecords) {
  snapshot();
  ASSERT_EQ(call_near(bank_24_D47E_M0X0), 0u);
  std::vector<uint16_t> expected;
  for (int k = 0; k < kRecords; k++) expected.push_back(record(k));
  EXPECT_EQ(free_list(), expected);
  EXPECT_EQ(w16(record(kRecords - 1) + kRecNext), kPoolEnd);
  EXPECT_EQ(w16(kPoolInUse), 0);
  for (int k = 0; k < kRecords; k++) {
    EXPECT_EQ(w16(record(k) + kRecStep), 0);
    EXPECT_EQ(w16(record(k) + kRecStepBank), 0);
  }
  EXPECT_EQ(w16(pool_cart::kEntry47 + kRecNext), (uint16_t)(kCanary * 0x101));
  EXPECT_EQ(cpu->d, 0);
  for (const WramChange &c : changes()) {
    const uint16_t field = (uint16_t)(c.offset & 0x3F);
    const bool link = field == kRecStep || field == kRecStep + 1 || field == kRecStepBank ||
                      field == kRecStepBank + 1 || field == kRecNext || field == kRecNext + 1;
    const bool global = (c.offset >= kPoolInUse && c.offset <= kPoolInUse + 1) ||
                        (c.offset >= kPoolFreeHead && c.offset <= kPoolFreeHead + 1);
    const bool stack = c.offset >= 0x0100 && c.offset <= kStartS;
    EXPECT_TRUE((c.offset >= 0x1440 && link) || global || stack) << std::hex << c.offset;
  }
}

// After a reset 44 takes succeed; the next finds the pool empty and changes
// nothing: carry set, X = $0F40, A = the negative head, Y and D unchanged.
TEST_F(PoolTest, FortyFourTakesThenTheSpareRecord) {
  ASSERT_EQ(call_long(CODE_A4D405_M0X0), 0u);
  set16(kPoolCursorPtr, kCursorWord);
  for (int n = 0; n < kRecords - 3; n++) {
    ASSERT_EQ(take(kPoolRoot, 0x1000, 0x0099), 0u);
    ASSERT_EQ(cpu->flag_c, 0) << n;
    EXPECT_EQ(cpu->x, record(3 + n));
    EXPECT_EQ(cpu->a, 0);
  }
  EXPECT_EQ(w16(kPoolInUse), kRecords);
  EXPECT_EQ(w16(kPoolFreeHead), kPoolEnd);
  snapshot();
  ASSERT_EQ(take(record(0), 0x2000, 0x0099), 0u);
  EXPECT_EQ(cpu->flag_c, 1);
  EXPECT_EQ(cpu->x, kPoolSpareRecord);
  EXPECT_EQ(cpu->a, kPoolEnd);
  EXPECT_EQ(cpu->y, 0x7777);
  EXPECT_EQ(cpu->d, record(0));
  EXPECT_EQ(cpu->s, kStartS);
  expect_changes_within({{0x0100, kStartS}});
}

// A first-child take links the new record right after its creator, one
// level deeper, fills its step, parent and +$00/+$30, and always points the
// runner's next-record word at it. From the last record the root's previous
// index names the new record.
TEST_F(PoolTest, FirstChildTakeLinksAfterTheCreator) {
  const std::vector<InUse> tree = {{0, 1}, {1, 2}, {2, 1}};
  struct Row {
    const char *name;
    uint16_t creator;
    uint8_t depth;
    std::vector<uint16_t> after;
  };
  const uint16_t n = record(3);
  const Row rows[] = {
      {"root", kPoolRoot, 1, {n, record(0), record(1), record(2)}},
      {"middle", record(0), 2, {record(0), n, record(1), record(2)}},
      {"last", record(2), 2, {record(0), record(1), record(2), n}},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    lay(tree, record(1));
    set16(n + 0x00, 0x1111);
    set16(n + 0x30, 0x3333);
    ASSERT_EQ(take(r.creator, 0xC123, 0x0086), 0u);
    EXPECT_EQ(cpu->flag_c, 0);
    EXPECT_EQ(cpu->x, n);
    EXPECT_EQ(cpu->a, 0);
    EXPECT_EQ(cpu->y, 0x7777);
    EXPECT_EQ(cpu->d, r.creator);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(list(), r.after);
    EXPECT_EQ(w8(n + kRecDepth), r.depth);
    EXPECT_EQ(w16(n + kRecStep), 0xC123);
    EXPECT_EQ(w16(n + kRecStepBank), 0x0086);
    EXPECT_EQ(w16(n + kRecParent), r.creator);
    EXPECT_EQ(w16(n + 0x00), 0);
    EXPECT_EQ(w16(n + 0x30), 0);
    EXPECT_EQ(w16(kCursorWord), n);
    EXPECT_EQ(w16(kPoolInUse), 4);
    EXPECT_EQ(w16(kPoolFreeHead), record(4));
  }
  EXPECT_EQ(w8(kPoolRoot + kRecPrev), n >> 5);  // the last row: the root's predecessor
}

// The field clear: words with a 16-bit accumulator, low bytes with an 8-bit
// one, and only the twelve fields.
TEST_F(PoolTest, FieldClearByWidth) {
  const uint8_t fields[] = {0x00, 0x02, 0x04, 0x06, 0x08, 0x0A, 0x0C, 0x0E, 0x10, 0x32, 0x12, 0x1E};
  for (int m = 0; m < 2; m++) {
    SCOPED_TRACE(m);
    SetUp();
    native(m, 1);
    cpu->d = 0x1480;
    snapshot();
    ASSERT_EQ(call_long(m ? CODE_A4D465_M1X1 : CODE_A4D465_M0X1), 0u);
    for (uint8_t f : fields) {
      EXPECT_EQ(w8(0x1480 + f), 0) << (int)f;
      EXPECT_EQ(w8(0x1481 + f), m ? kCanary : 0) << (int)f;
    }
    int cleared = 0;
    for (const WramChange &c : changes()) cleared += c.offset >= 0x1480 && c.offset < 0x14C0;
    EXPECT_EQ(cleared, m ? 12 : 24);
    EXPECT_EQ(cpu->d, 0x1480);
  }
}

// ---- The work record clears ------------------------------------------------------------

class ClearTest : public PoolTest {
 protected:
  // Fills every block of both tables with a mark so the kept words show.
  void mark_blocks() {
    for (int k = 3; k < kRecords; k++) fill(record(k), record(k) + 0x3F, 0x5A);
    for (int k = 0; k < 14; k++) fill(pool_cart::extra_block(k), pool_cart::extra_block(k) + 0x3F, 0x5A);
  }
  bool zero(uint16_t first, uint16_t last) const { return all_bytes(first, last, 0); }
  bool marked(uint16_t first, uint16_t last) const { return all_bytes(first, last, 0x5A); }
};

// The 47-block clear zeroes +$00-+$2E and +$32 and keeps +$30 and +$34 on
// (the list links among them); the records the reset gives away (entries
// 0-2) stay. D comes back, A holds the last block (offset 0), Y is $FFFE.
TEST_F(ClearTest, LongClearKeepsTheWordAtThirtyAndTheLinks) {
  mark_blocks();
  for (int k = 0; k < 3; k++) fill(record(k), record(k) + 0x3F, 0x5A);
  cpu->d = 0x0123;
  ASSERT_EQ(call_long(CODE_A4D373_M0X0), 0u);
  for (int k = 3; k < kRecords; k++) {
    const uint16_t r = record(k);
    EXPECT_TRUE(zero(r, r + 0x2F) && zero(r + 0x32, r + 0x33)) << k;
    EXPECT_TRUE(marked(r + 0x30, r + 0x31) && marked(r + 0x34, r + 0x3F)) << k;
  }
  for (int k = 0; k < 3; k++) EXPECT_TRUE(marked(pool_cart::extra_block(k) + 0x30, pool_cart::extra_block(k) + 0x31));
  EXPECT_TRUE(zero(pool_cart::extra_block(2), pool_cart::extra_block(2) + 0x2F));
  for (int k = 0; k < 3; k++) EXPECT_TRUE(marked(record(k), record(k) + 0x3F)) << k;
  EXPECT_EQ(cpu->d, 0x0123);
  EXPECT_EQ(cpu->a, record(3));
  EXPECT_EQ(cpu->y, 0xFFFE);
  EXPECT_EQ(cpu->s, kStartS);
}

// Both clears together: a block of both tables loses +$00-+$2E and +$32;
// blocks of the extra table only lose +$00-+$1E; X ends at $FFFE.
TEST_F(ClearTest, BothClearsInOrder) {
  mark_blocks();
  cpu->d = 0x0700;
  ASSERT_EQ(call_long(CODE_A4D36C_M0X0), 0u);
  for (int k = 0; k < 14; k++) {
    const uint16_t b = pool_cart::extra_block(k);
    SCOPED_TRACE(k);
    EXPECT_TRUE(zero(b, b + 0x1F));
    if (k < 3) {
      EXPECT_TRUE(zero(b + 0x20, b + 0x2F) && zero(b + 0x32, b + 0x33) && marked(b + 0x30, b + 0x31));
    } else {
      EXPECT_TRUE(marked(b + 0x20, b + 0x3F));
    }
  }
  EXPECT_EQ(cpu->d, 0x0700);
  EXPECT_EQ(cpu->x, 0xFFFE);
  EXPECT_EQ(cpu->a, pool_cart::extra_block(0));
}

// The table words are not tested and the data bank is the caller's: a word
// of $0000 clears the direct page of $0000, and with DB = $7E the tables are
// read from work RAM.
TEST_F(ClearTest, TablesFollowTheDataBank) {
  struct Row {
    const char *name;
    uint16_t block;
  };
  const Row rows[] = {{"zero word", 0x0000}, {"block in work RAM", 0x1840}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    cpu->db = 0x7E;
    for (int k = 0; k < 14; k++) set16(kExtraClearTable + 2 * k, r.block);
    fill(r.block, r.block + 0x3F, 0x5A);
    snapshot();
    ASSERT_EQ(call_long(CODE_A4D3C5_M0X0), 0u);
    EXPECT_TRUE(zero(r.block, r.block + 0x1F));
    expect_changes_within({{r.block, (uint32_t)r.block + 0x1F}, {0x0100, kStartS}});
  }
}

// The 8-bit prefixes hand over at the stated PCs with the stated registers.
TEST_F(PoolTest, EightBitPrefixesHandOver) {
  struct Row {
    const char *name;
    RecompFn fn;
    int m, x;
    uint32_t pc;
    uint16_t x_reg, y_reg;
    int pushed;
  };
  const Row rows[] = {
      {"D373", CODE_A4D373_M1X1, 1, 1, 0xA4D376, 0x11, 0x5C, 2},
      {"D3B5", CODE_A4D3B5_M1X1, 1, 1, 0xA4D3B8, 0x11, 0x56, 2},
      {"D3C5 8-bit index", CODE_A4D3C5_M0X1, 0, 1, 0xA4D3C8, 0x1A, 0x22, 2},
      {"D3C5", CODE_A4D3C5_M1X1, 1, 1, 0xA4D3C8, 0x1A, 0x22, 2},
      {"D564", CODE_A4D564_M1X1, 1, 1, 0xA4D568, 0xA4, 0x22, 2},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    SetUp();
    native(r.m, r.x);
    cpu->x = 0x11;
    cpu->y = 0x22;
    ASSERT_EQ(call_long(r.fn), 0u);
    ASSERT_FALSE(bridges.empty());
    EXPECT_EQ(bridges.back().target, r.pc);
    EXPECT_EQ(bridges.back().xr, r.x_reg);
    EXPECT_EQ(bridges.back().y, r.y_reg);
    EXPECT_EQ(bridges.back().s, (uint16_t)(kStartS - 3 - r.pushed));
  }
}

}  // namespace
