// The mode sound helpers, the short handlers and the single-call handlers on
// the canary-WRAM fixture.
#include <gtest/gtest.h>

#include "recomp/common/kit_extra.h"
#include "tests/recomp_kickoff_pool/pool_cart.h"
#include "tests/recomp_password/password_cart.h"
#include "tests/recomp_modes/modes_fixture.h"

namespace {

class SoundHelperTest : public ModesFixture {};

TEST_F(SoundHelperTest, OptionCommandByBitZero) {
  struct Row {
    uint16_t option;
    uint8_t want;
  };
  for (const Row &r :
       {Row{1, kSoundOptionOn}, Row{0, kSoundOptionOff}, Row{2, kSoundOptionOff}, Row{0xFFFF, kSoundOptionOn}}) {
    SCOPED_TRACE(r.option);
    SetUp();
    set16(kOptSound, r.option);
    set8(kSoundRing + 0x20, 0x11);  // a command already waiting: the reset empties the ring
    set8(kSoundWriteIndex, 0x21);
    native(0, 0);
    cpu->x = 0x4321;
    ASSERT_EQ(call_long(CODE_80B3DA_M0X0), 0u);
    EXPECT_EQ(queued(), std::vector<uint8_t>{r.want});
    EXPECT_EQ(cpu->x, 0x4321);
    EXPECT_EQ(w8(kSoundReadIndex), 0);  // the sound reset emptied the ring first
    TearDown();
  }
}

TEST_F(SoundHelperTest, QueueOnlyEntriesAddToWhatWaits) {
  // $80:B3DE adds behind a waiting command; the same command waiting
  // already adds nothing.
  set8(kSoundRing + 0x20, 0x11);
  set8(kSoundWriteIndex, 0x21);
  set16(kOptSound, 1);
  native(0, 0);
  call_long(CODE_80B3DE_M0X0);
  EXPECT_EQ(queued(), (std::vector<uint8_t>{0x11, kSoundOptionOn}));
  native(0, 0);
  call_long(CODE_80B3DE_M0X0);
  EXPECT_EQ(queued(), (std::vector<uint8_t>{0x11, kSoundOptionOn}));
  EXPECT_EQ(w8(kSoundReadIndex), 0x20);  // no reset
}

TEST_F(SoundHelperTest, LayoutCommandAndTheClearedWords) {
  for (int i = 0; i < 8; i++) rom_word(0x819244 + 2 * i, (uint16_t)(0x7700 | (0x40 + i)));
  set16(kBaseLayout, 3);
  set16(kMatchSoundStep, 0x1111);
  set16(kMatchSoundSide, 0x2222);
  set8(kSoundRing + 0x20, 0x43);  // the layout's command waits already
  set8(kSoundWriteIndex, 0x21);
  snapshot();
  native(0, 0);
  cpu->x = 0x0BCD;
  call_long(CODE_80B2E2_M0X0);
  EXPECT_EQ(queued(), std::vector<uint8_t>{0x43});
  EXPECT_EQ(w16(kMatchSoundStep), 0);
  EXPECT_EQ(w16(kMatchSoundSide), 0);
  EXPECT_EQ(cpu->y, 6);
  EXPECT_EQ(cpu->x, 0x0BCD);
  expect_changes_within({{kMatchSoundStep, kMatchSoundStep + 1}, {kMatchSoundSide, kMatchSoundSide + 1}});
  // $80:B2E8 queues layout 7's command and clears nothing.
  set16(kBaseLayout, 7);
  set16(kMatchSoundStep, 0x1111);
  native(0, 0);
  call_long(CODE_80B2E8_M0X0);
  EXPECT_EQ(queued(), (std::vector<uint8_t>{0x43, 0x47}));
  EXPECT_EQ(w16(kMatchSoundStep), 0x1111);
}

TEST_F(SoundHelperTest, MusicSixLoadedOnlyResets) {
  set8(kSoundRing + 0x20, 0x11);
  set8(kSoundWriteIndex, 0x21);
  for (RecompFn fn : {CODE_80B00F_M0X0, CODE_80B00F_M0X1, CODE_80B00F_M1X1}) {
    regs.clear();
    native(fn == CODE_80B00F_M1X1 ? 1 : 0, fn == CODE_80B00F_M0X0 ? 0 : 1);
    ASSERT_EQ(call_long(fn), 0u);
    EXPECT_TRUE(queued().empty());
    EXPECT_EQ(count_writes(0x4200), 0);  // no upload: NMI left alone
    EXPECT_EQ(w8(kSoundReadIndex), 0);   // the reset ran
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

class ShortHandlerTest : public ModesFixture {};

// The state word picks the encoder (1) or the decoder (2); both run
// natively (their entry blocks show which ran) and change only the password
// buffer, their direct-page cells and, the decoder, the campaign words it
// resets before it refuses the count 0 it is given.
TEST_F(ShortHandlerTest, PasswordStepByTheTimer) {
  enum Codec { kNone, kEncode, kDecode };
  struct Row {
    uint16_t timer;
    int m;
    Codec codec;
  };
  const Row rows[] = {{0, 0, kNone},      {3, 0, kNone},         {1, 0, kEncode},       {2, 0, kDecode},
                      {0x0101, 0, kNone}, {0x0101, 1, kEncode}, {0x0302, 1, kDecode}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.timer);
    SetUp();
    password_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
    set16(kModeTimer, r.timer);
    snapshot();
    for (int f = 0; f < 2; f++) {  // the same call on every frame
      bridges.clear();
      std::vector<uint32_t> entries;
      stop_at_block(0xFFFFFFFF, 1);
      on_block = [&entries](uint32_t site) {
        if (site == 0x03F46D || site == 0x03F674) entries.push_back(0x800000u | site);
      };
      native(r.m, r.m);
      ASSERT_EQ(call_long(r.m ? bank_00_B3C7_M1X1 : bank_00_B3C7_M0X0), 0u);
      on_block = nullptr;
      EXPECT_EQ(entries, r.codec == kEncode   ? std::vector<uint32_t>{0x83F46D}
                         : r.codec == kDecode ? std::vector<uint32_t>{0x83F674}
                                              : std::vector<uint32_t>{});
      EXPECT_TRUE(targets('c').empty());
      EXPECT_EQ(w16(kModeTimer), r.timer);
      EXPECT_EQ(cpu->s, kStartS);
      if (r.codec == kDecode) {
        EXPECT_EQ(cpu->flag_c, 1);  // refused
      }
    }
    if (r.codec == kNone) expect_changes_within({});
    if (r.codec == kEncode) expect_changes_within({{0x0000, 0x0013}, {0x1700, 0x173B}});
    if (r.codec == kDecode)
      expect_changes_within({{0x0002, 0x0003}, {0x0DA0, 0x0DA1}, {0x1640, 0x1649}, {0x1652, 0x1653},
                             {0x1656, 0x1657}, {0x167C, 0x167D}, {0x1680, 0x1683}});
    TearDown();
  }
}

TEST_F(ShortHandlerTest, PoolResetAndBackToModeZero) {
  set16(kGameMode, 11);
  // The pool reset runs natively over the pool's table; its 8-bit prelude
  // goes through the bridge.
  pool_cart::put([this](uint32_t at, const std::vector<uint8_t> &b) { rom_put(at, b); });
  native(0, 0);
  call_long(bank_00_B3EF_M0X0);
  EXPECT_EQ(targets('c'), std::vector<uint32_t>{0xA4D3F3});
  EXPECT_EQ(w16(kGameMode), 12);
  EXPECT_EQ(w16(kAttractCount), 1);
  EXPECT_EQ(cpu->s, kStartS);
  native(0, 0);
  call_long(bank_00_B3F6_M0X0);
  EXPECT_EQ(w16(kGameMode), 0);
  EXPECT_EQ(w16(kSubmode), 0);
  EXPECT_EQ(w16(kModeTimer), 0);
  EXPECT_EQ(w16(kModeFrames), 0);
  EXPECT_EQ(cpu->s, kStartS);
}

TEST_F(ShortHandlerTest, InterpretedHandlerHandsOverAtItsEntry) {
  for (RecompFn fn : {bank_00_B3FA_M0X0, bank_00_B3FA_M1X1}) {
    bridges.clear();
    native(fn == bank_00_B3FA_M1X1, fn == bank_00_B3FA_M1X1);
    call_long(fn);
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].target, 0x80B3FAu);
    EXPECT_EQ(bridges[0].entry_s, kStartS - 3);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

class SingleCallTest : public ModesFixture {};

TEST_F(SingleCallTest, EmptyModeChangesNothing) {
  native(0, 0);
  cpu->a = 0xB2D4;
  ASSERT_EQ(call_long(bank_00_B2D4_M0X0), 0u);
  EXPECT_TRUE(bridges.empty());
  EXPECT_TRUE(regs.empty());
  EXPECT_EQ(cpu->a, 0xB2D4);
  EXPECT_EQ(cpu->s, kStartS);
  expect_changes_within({});
}

TEST_F(SingleCallTest, RowsRunWholeEvenAfterAModeRequest) {
  struct Row {
    RecompFn fn;
    std::vector<uint32_t> calls;
  };
  const Row rows[] = {{bank_00_B2A2_M0X0, {0x83AFE0, 0x86D4B9, 0x80C641}},
                      {bank_00_B2B4_M0X0, {0x8BA2F2, 0x86D4B9}},
                      {bank_00_B2C2_M1X1, {0x8BAB42, 0x86D4B9}},
                      {bank_00_B2CB_M0X0, {0x8BB032}}};
  for (const Row &r : rows) {
    SetUp();
    // The first callee requests a mode. The native replay dispatcher's
    // 8-bit copy hands over at $8B:AB3B or $8B:AB4F: the request comes
    // from there.
    RecompFn volatile replay_linked = kCallee_8BAB42.variants.v[3];
    std::vector<uint32_t> requesters = {r.calls[0]};
    if (r.calls[0] == 0x8BAB42 && replay_linked != nullptr) requesters = {0x8BAB3B, 0x8BAB4F};
    // The native score-screen machine jumps through its handler table: the
    // request comes from the handler the table names (cartridge code here).
    RecompFn volatile score_linked = kCallee_8BA2F2.variants.v[0];
    if (r.calls[0] == 0x8BA2F2 && score_linked != nullptr) {
      set16(0x0072, 0);
      rom_word(0x8BA302, 0xFF00);
      requesters = {0x8BFF00};
    }
    for (uint32_t at : requesters)
      callee_effect[at] = [this](CpuState *) {
        set16(kGameMode, 1);
        set16(kAttractCount, 1);
      };
    native(r.fn == bank_00_B2C2_M1X1, r.fn == bank_00_B2C2_M1X1);
    // The native fade-out dispatcher requests the mode itself, from its
    // wait submode once the wait has run out.
    RecompFn volatile fade_linked = kCallee_8BB032.variants.v[0];
    if (r.calls[0] == 0x8BB032 && fade_linked != nullptr) {
      set16(0x0072, 1);
      set16(0x18B6, 0);
    }
    ASSERT_EQ(call_long(r.fn), 0u);
    // A callee with a native variant does not reach the bridge: only the
    // interpreted ones are listed.
    std::vector<uint32_t> want;
    RecompFn volatile linked = kCallee_80C641.variants.v[0];  // null while the callee has no native body
    RecompFn volatile flow_linked = kCallee_83AFE0.variants.v[0];
    RecompFn volatile director_linked = kCallee_86D4B9.variants.v[r.fn == bank_00_B2C2_M1X1 ? 3 : 0];
    for (uint32_t c : r.calls)
      if ((c != 0x80C641 || linked == nullptr) && (c != 0x83AFE0 || flow_linked == nullptr) &&
          (c != 0x8BAB42 || replay_linked == nullptr) && (c != 0x86D4B9 || director_linked == nullptr) &&
          (c != 0x8BA2F2 || score_linked == nullptr) && (c != 0x8BB032 || fade_linked == nullptr))
        want.push_back(c);
    EXPECT_EQ(targets('c'), want);
    EXPECT_EQ(cpu->s, kStartS);
    TearDown();
  }
}

TEST_F(SingleCallTest, LongJumpsLeaveTheStackAtTheCallersLevel) {
  struct Row {
    RecompFn fn;
    int m;
    uint32_t target;
  };
  // The resume machine $A4:A52B, native, goes on through its table: state 0
  // names a ROM routine at $A4:FF00 here (with 8-bit registers its low
  // byte, and the high byte at $0001). The interpreted mode's body $8C:B0A4
  // is native as far as its first compare and hands over at $8C:B0A8. The
  // presentation handler, native, runs the commentary director (waiting
  // here; with 8-bit registers it goes on in the interpreter) and jumps
  // through its step table: the word $FF00 names no step, read whole or
  // as its low byte under the high byte at $0001.
  const Row rows[] = {{bank_00_B2D0_M0X0, 0, 0xA4FF00},
                      {bank_00_B2D0_M1X1, 1, 0xA4FF00},
                      {bank_00_B2DA_M1X1, 1, 0x8CB0A8},
                      {bank_00_B2DE_M0X0, 0, 0x8AFF00},
                      {bank_00_B2DE_M1X1, 1, 0x8AFF00}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.target);
    SetUp();
    rom_word(0xA4A53B, 0xFF00);
    set16(0x0072, 0);
    set8(0x0001, 0xFF);
    rom_word(0x8AD49A, 0xFF00);
    set16(0x17A6, 5);
    native(r.m, r.m);
    call_long(r.fn);
    const bool director_handed_over = r.target == 0x8AFF00 && r.m == 1;
    ASSERT_EQ(bridges.size(), director_handed_over ? 2u : 1u);
    const BridgeEvent &jump = bridges.back();
    EXPECT_EQ(jump.kind, 'e');
    EXPECT_EQ(jump.target, r.target);
    EXPECT_EQ(jump.entry_s, kStartS - 3);
    EXPECT_EQ(jump.s, kStartS - 3);  // nothing pushed before the jump
    EXPECT_EQ(cpu->s, kStartS);
    TearDown();
  }
}

}  // namespace
