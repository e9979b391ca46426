// The commentary queue and its director on the canary-WRAM fixture: what a
// submission stores and what its gates keep out, a queue that fills up,
// the director's count-down, its take of a word (with and without a voice
// line) and the pace of the waits, the drop of the oldest word, the
// emptying, and the three checks the requests make. The voice-line
// command runs natively; its entry block is counted with the A it gets.
#include <gtest/gtest.h>

#include <vector>

#include "tests/recomp_commentary_c/commentary_c_cart.h"
#include "tests/support/game_fixture.h"

uint32_t bank_06_D482_M0X0(CpuState *cpu);
uint32_t bank_06_D4A9_M0X0(CpuState *cpu);
uint32_t CODE_86D4B9_M0X0(CpuState *cpu);
uint32_t CODE_86D4B9_M0X1(CpuState *cpu);
uint32_t bank_06_DB56_M0X0(CpuState *cpu);
uint32_t CODE_86D46D_M0X0(CpuState *cpu);
uint32_t CODE_86D464_M0X0(CpuState *cpu);
uint32_t bank_06_D709_M0X0(CpuState *cpu);
uint32_t bank_06_D719_M1X1(CpuState *cpu);
uint32_t bank_06_D74D_M1X1(CpuState *cpu);

namespace {

using namespace commentary_c_cart;

constexpr uint16_t kQueue = 0x14A0;
constexpr uint16_t kOffset = 0x17A2;
constexpr uint16_t kWait = 0x17A6;
constexpr uint16_t kIdle = 0x17A8;
constexpr uint16_t kLast = 0x14EA;
constexpr uint16_t kTrailer = 0x00AB;

class QueueTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    commentary_c_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); },
                           [](uint32_t) { return true; });
    set16(0x1E56, 0);
    set16(0x17C4, 0);
    snapshot();
  }
  uint32_t near86(RecompFn fn, int m = 0, int x = 0) {
    native(m, x);
    cpu->pb = 0x86;
    return call_near(fn);
  }
  uint32_t long86(RecompFn fn, int m = 0, int x = 0) {
    native(m, x);
    cpu->pb = 0x86;
    return call_long(fn);
  }
  void submit(uint16_t word) {
    native(0, 0);
    cpu->a = word;
    cpu->pb = 0x86;
    ASSERT_EQ(call_near(bank_06_D4A9_M0X0), 0u);
  }
  void queue(std::initializer_list<uint16_t> words) {
    for (int i = 0; i < 24; i++) set16(kQueue + 2 * i, 0);
    int i = 0;
    for (uint16_t w : words) set16(kQueue + 2 * i++, w);
    set16(kOffset, (uint16_t)(2 * i));
  }
  std::vector<uint16_t> slots() const {
    std::vector<uint16_t> v;
    for (int i = 0; i < 24; i++) v.push_back(w16(kQueue + 2 * i));
    return v;
  }
  // One director frame; returns the voice lines it asked for.
  std::vector<uint16_t> director_frame(RecompFn fn = CODE_86D4B9_M0X0, int x = 0) {
    std::vector<uint16_t> lines;
    stop_at_block(0xFFFFFFFF, 1);
    on_block = [&](uint32_t site) {
      if (site == 0x00BFAE) lines.push_back(cpu->a);
    };
    native(0, x);
    cpu->pb = 0x86;
    cpu->db = 0x7F;
    EXPECT_EQ(call_long(fn), 0u);
    EXPECT_EQ(cpu->db, 0x7F);
    on_block = nullptr;
    return lines;
  }
};

// ---- Push and submission ---------------------------------------------------------------------

TEST_F(QueueTest, SubmissionQueuesTheWordAndTheTrailerUnlessGated) {
  struct Row {
    const char *what;
    uint16_t option, mute;
    bool queued;
  };
  const Row rows[] = {
      {"open", 0, 0, true},
      {"muted", 0, 1, false},
      {"muted by the high byte only", 0, 0x0100, false},
      {"commentary off", 0x0001, 0, false},
      {"off and muted", 0x8000, 0x8000, false},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    queue({});
    set16(0x1E56, r.option);
    set16(0x17C4, r.mute);
    snapshot();
    submit(0x0066);
    EXPECT_EQ(w16(kLast), 0x0066);
    if (r.queued) {
      EXPECT_EQ(w16(kQueue), 0x0066);
      EXPECT_EQ(w16(kQueue + 2), kTrailer);
      EXPECT_EQ(w16(kOffset), 4);
      EXPECT_EQ(w16(kIdle), 0x0200);
      EXPECT_EQ(cpu->a, 0x0200);
      EXPECT_EQ(cpu->y, 4);
      expect_changes_within({{kQueue, kQueue + 3}, {kOffset, kOffset + 1}, {kIdle, kIdle + 1}, {kLast, kLast + 1}});
    } else {
      EXPECT_EQ(cpu->a, kTrailer);  // A unchanged by the refused second push
      EXPECT_EQ(cpu->y, r.option ? r.option : r.mute);
      expect_changes_within({{kLast, kLast + 1}});
    }
  }
}

TEST_F(QueueTest, AFullQueueOverwritesItsLastSlot) {
  queue({});
  for (int i = 0; i < 12; i++) submit((uint16_t)(3 * i + 3));
  EXPECT_EQ(w16(kOffset), 0x0030);
  for (int i = 0; i < 12; i++) {
    EXPECT_EQ(w16(kQueue + 4 * i), 3 * i + 3);
    EXPECT_EQ(w16(kQueue + 4 * i + 2), kTrailer);
  }
  // The thirteenth: its word goes into $14CE and $00AB over it.
  std::vector<uint16_t> seen;
  stop_at_block(0xFFFFFFFF, 1);
  on_block = [&](uint32_t site) {
    if (site == 0x06D49A) seen.push_back(cpu->y);
  };
  submit(0x0099);
  EXPECT_EQ(seen, (std::vector<uint16_t>{0x2E, 0x2E}));
  EXPECT_EQ(w16(kOffset), 0x0030);
  EXPECT_EQ(w16(0x14CE), kTrailer);
  EXPECT_EQ(w16(0x14CC), 3 * 11 + 3);
  EXPECT_EQ(w16(kLast), 0x0099);
}

// The full test is unsigned: an offset past $30 (left by other code) also
// takes the last slot, and the offset becomes $30.
TEST_F(QueueTest, PushOffsetTestIsUnsigned) {
  const uint16_t offsets[] = {0x002E, 0x0030, 0x0032, 0x7FFE, 0x8000, 0xFFFE};
  for (uint16_t off : offsets) {
    SCOPED_TRACE(off);
    SetUp();
    queue({});
    set16(kOffset, off);
    snapshot();
    cpu->a = 0x0042;
    native(0, 0);
    cpu->a = 0x0042;
    cpu->pb = 0x86;
    ASSERT_EQ(call_near(bank_06_D482_M0X0), 0u);
    EXPECT_EQ(w16(0x14CE), 0x0042);
    EXPECT_EQ(w16(kOffset), 0x0030);
  }
}

// ---- Director --------------------------------------------------------------------------------

TEST_F(QueueTest, DirectorIdleChangesNothing) {
  queue({});
  set16(kWait, 0);
  snapshot();
  EXPECT_TRUE(director_frame().empty());
  EXPECT_EQ(w16(kWait), 0);
  expect_changes_within({});
}

// The wait word's count-down branches on bit 15 of wait - 1.
TEST_F(QueueTest, DirectorCountDownByTheWaitWord) {
  struct Row {
    uint16_t wait;
    bool takes;
    uint16_t after;
  };
  const Row rows[] = {
      {1, false, 0},      {5, false, 4},      {0x00FF, false, 0x00FE}, {0x0100, false, 0},
      {0x7FFF, false, 0}, {0x8000, false, 0}, {0x8001, true, 0},       {0xFFFF, true, 0},
      {0, true, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.wait);
    SetUp();
    queue({0x0066, kTrailer});
    set16(kWait, r.wait);
    const std::vector<uint16_t> lines = director_frame();
    if (r.takes) {
      EXPECT_EQ(lines, (std::vector<uint16_t>{record_line(0x22)}));
      EXPECT_EQ(w16(kWait), record_wait(0x22));
      EXPECT_EQ(w16(kQueue), kTrailer);
      EXPECT_EQ(w16(kOffset), 2);
    } else {
      EXPECT_TRUE(lines.empty());
      EXPECT_EQ(w16(kWait), r.after);
      EXPECT_EQ(w16(kQueue), 0x0066);
      EXPECT_EQ(w16(kOffset), 4);
    }
  }
}

// A run-out wait of $8001 or more stays while the queue is empty.
TEST_F(QueueTest, DirectorKeepsARunOutWaitOnAnEmptyQueue) {
  queue({});
  set16(kWait, 0x9000);
  snapshot();
  EXPECT_TRUE(director_frame().empty());
  expect_changes_within({});
}

TEST_F(QueueTest, DirectorTakesTheOldestWord) {
  struct Row {
    const char *what;
    uint16_t word;
    RecompFn fn;
    int x;
    int record;
  };
  const Row rows[] = {
      {"a line (bits 10-15 dropped)", 0x0009, CODE_86D4B9_M0X0, 0, 3},
      {"a silent record (bits 10-15 set)", 0x0018, CODE_86D4B9_M0X0, 0, 8},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    queue({r.word, 0x0039, 0x003C});
    set16(kWait, 0);
    const std::vector<uint16_t> lines = director_frame(r.fn, r.x);
    if (record_line(r.record))
      EXPECT_EQ(lines, (std::vector<uint16_t>{record_line(r.record)}));
    else
      EXPECT_TRUE(lines.empty());
    EXPECT_EQ(w16(kWait), record_wait(r.record));
    EXPECT_EQ(slots()[0], 0x0039);
    EXPECT_EQ(slots()[1], 0x003C);
    EXPECT_EQ(slots()[2], 0);
    EXPECT_EQ(w16(kOffset), 4);
  }
}

// With an 8-bit index the head is read as a byte: $0166 takes record $22.
// The drop's 8-bit-index copy hands over at once (the interpreter runs it).
TEST_F(QueueTest, DirectorWithAByteIndexUsesTheHeadsLowByte) {
  queue({0x0166, 0x0039});
  set16(kWait, 0);
  std::vector<uint16_t> lines;
  stop_at_block(0x06D4E4, 1);
  on_block = [&](uint32_t site) {
    if (site == 0x00BFAE) lines.push_back(cpu->a);
  };
  native(0, 1);
  cpu->pb = 0x86;
  call_long(CODE_86D4B9_M0X1);
  EXPECT_EQ(lines, (std::vector<uint16_t>{record_line(0x22)}));
  EXPECT_EQ(w16(kWait), record_wait(0x22));
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges.back().kind, 'e');
  EXPECT_EQ(bridges.back().target & 0x7FFFFF, 0x06DB58u);
}

TEST_F(QueueTest, DirectorOnAFullQueueKeepsTheOrder) {
  queue({});
  for (int i = 0; i < 24; i++) set16(kQueue + 2 * i, (uint16_t)(3 * i + 3));
  set16(kOffset, 0x0030);
  set16(kWait, 0);
  director_frame();
  for (int i = 0; i < 23; i++) EXPECT_EQ(slots()[i], 3 * i + 6);
  EXPECT_EQ(w16(0x14CE), 0);
  EXPECT_EQ(w16(kOffset), 0x002E);
}

// A word left at the head with the offset 0 (a byte store of other code)
// is still taken, and the offset stays 0.
TEST_F(QueueTest, DirectorTakesAHeadWithNoOffset) {
  queue({});
  set16(kQueue, 0x0009);
  set16(kWait, 0);
  EXPECT_EQ(director_frame(), (std::vector<uint16_t>{record_line(3)}));
  EXPECT_EQ(w16(kOffset), 0);
  EXPECT_EQ(w16(kQueue), 0);
}

// With a wait of w the next word goes w + 1 frames after this one; with
// 0 on the next frame.
TEST_F(QueueTest, DirectorPacesWordsByTheirWaits) {
  struct Row {
    int record;  // of the first word: its wait is record AND 3
    int frames;  // frames after the first take until the second
  };
  const Row rows[] = {{0x21, 2}, {0x22, 3}, {0x23, 4}, {0x24, 1}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.record);
    SetUp();
    queue({(uint16_t)(3 * r.record), 0x0009});
    set16(kWait, 0);
    ASSERT_EQ(director_frame().size(), record_line(r.record) ? 1u : 0u);
    int n = 0;
    while (w16(kQueue) == 0x0009 && n < 10) {
      director_frame();
      n++;
    }
    EXPECT_EQ(n, r.frames);
  }
}

// ---- Drop of the oldest and the emptying ---------------------------------------------------------

TEST_F(QueueTest, DropOfTheOldest) {
  struct Row {
    uint16_t offset;
    uint16_t want;
  };
  const Row rows[] = {{0, 0}, {2, 0}, {6, 4}, {0x30, 0x2E}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.offset);
    SetUp();
    for (int i = 0; i < 24; i++) set16(kQueue + 2 * i, (uint16_t)(i + 1));
    set16(kOffset, r.offset);
    snapshot();
    ASSERT_EQ(near86(bank_06_DB56_M0X0), 0u);
    for (int i = 0; i < 23; i++) EXPECT_EQ(slots()[i], i + 2);
    EXPECT_EQ(w16(0x14CE), 0);
    EXPECT_EQ(w16(kOffset), r.want);
    EXPECT_EQ(cpu->x, r.want);
    EXPECT_EQ(cpu->y, 0x002E);
    expect_changes_within({{kQueue, 0x14CF}, {kOffset, kOffset + 1}});
  }
}

TEST_F(QueueTest, EmptyingAndResetClearEverySlot) {
  for (RecompFn fn : {CODE_86D46D_M0X0, CODE_86D464_M0X0}) {
    SetUp();
    set16(kWait, 0x0040);
    set16(kIdle, 0x8000);
    snapshot();
    ASSERT_EQ(long86(fn), 0u);
    EXPECT_TRUE(all_bytes(kQueue, 0x14CF, 0));
    EXPECT_EQ(w16(kOffset), 0);
    EXPECT_EQ(cpu->x, 0x0030);
    if (fn == CODE_86D464_M0X0) {
      EXPECT_EQ(w16(kWait), 0);
      EXPECT_EQ(w16(kIdle), 0x0200);
      expect_changes_within({{kQueue, 0x14CF}, {kOffset, kOffset + 1}, {kWait, kWait + 1}, {kIdle, kIdle + 1}});
    } else {
      expect_changes_within({{kQueue, 0x14CF}, {kOffset, kOffset + 1}});
    }
  }
}

// ---- The checks before a request comments ---------------------------------------------------------

TEST_F(QueueTest, QueueChecks) {
  struct Row {
    uint16_t offset, play, over;
    uint16_t busy;   // $86:D709 (words)
    uint8_t idle;    // $86:D719 (bytes)
    uint8_t quiet;   // $86:D74D (bytes)
  };
  const Row rows[] = {
      {0, 0, 0, 0, 0, 0},
      {2, 0, 0, 0, 2, 2},
      {3, 0x1234, 0, 1, 0x37, 3},
      {4, 0, 5, 1, 4, 4},
      {0, 0x8000, 7, 0x8000, 0, 7},
      {0, 0x0100, 0x0100, 0x0100, 0, 0},
      {0x0100, 0x7FFF, 9, 1, 0xFF, 0xFF},
      {0, 0, 0x0201, 0, 0, 1},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(testing::Message() << r.offset << " " << r.play << " " << r.over);
    SetUp();
    set16(kOffset, r.offset);
    set16(0x00BC, r.play);
    set16(0x14DE, r.over);
    snapshot();
    ASSERT_EQ(near86(bank_06_D709_M0X0), 0u);
    EXPECT_EQ(cpu->a, r.busy);
    EXPECT_EQ(cpu->flag_z, r.busy == 0);
    ASSERT_EQ(near86(bank_06_D719_M1X1, 1, 1), 0u);
    EXPECT_EQ((uint8_t)cpu->a, r.idle);
    EXPECT_EQ(cpu->flag_z, r.idle == 0);
    ASSERT_EQ(near86(bank_06_D74D_M1X1, 1, 1), 0u);
    EXPECT_EQ((uint8_t)cpu->a, r.quiet);
    EXPECT_EQ(cpu->flag_z, r.quiet == 0);
    expect_changes_within({});
  }
}

}  // namespace
