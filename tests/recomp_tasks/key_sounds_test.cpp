// Sound shims and key sounds on the canary-WRAM fixture: which command the
// key sound queues, the shims' saved registers and the direct page the
// sound commands switch to and restore.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/tasks/tasks.h"
#include "recomp/tasks/tasks_wram.h"
#include "recomp/sound/sound_wram.h"
#include "tests/support/game_fixture.h"

namespace {

class KeySoundsTest : public GameFixture {
 protected:
  void begin(int m, int x, uint16_t mask) {
    native(m, x);
    cpu->pb = 0x85;
    set16(kKeySoundMask, mask);
    set8(kSoundReadIndex, 0x10);
    set8(kSoundWriteIndex, 0x10);
    snapshot();
  }
  // The commands waiting in the ring.
  std::vector<uint8_t> queued() const {
    std::vector<uint8_t> v;
    for (uint8_t i = w8(kSoundReadIndex); i != w8(kSoundWriteIndex); i++) v.push_back(w8(kSoundRing + i));
    return v;
  }
  uint32_t near_call(RecompFn fn) {
    set8(cpu->s--, 0x90);
    set8(cpu->s--, 0x02);
    cpu->entry_kind = 2;
    return fn(cpu);
  }
};

TEST_F(KeySoundsTest, KeySoundQueuesByTheCommonBits) {
  struct Row {
    const char *what;
    uint16_t mask, pad;
    std::vector<uint8_t> sounds;
  };
  const Row rows[] = {{"A among the common bits", 0x9080, 0x1080, {kSoundKeyA}},
                      {"only Start", 0x9080, 0x1000, {kSoundKeyOther}},
                      {"no common bit", 0x4080, 0x1000, {}},
                      {"empty mask", 0x0000, 0xFFFF, {}}};
  for (const Row &r : rows) {
    SCOPED_TRACE(r.what);
    begin(0, 1, r.mask);
    cpu->a = r.pad;
    cpu->flag_v = 0;
    ASSERT_EQ(near_call(bank_05_8033_M0X1), 0u);
    EXPECT_EQ(queued(), r.sounds);
    EXPECT_EQ(cpu->a, r.pad);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->flag_v, (r.mask >> 14) & 1);
    EXPECT_EQ(cpu->flag_z, r.pad == 0);
  }
}

TEST_F(KeySoundsTest, ByteKeySoundReturnsItselfOrHandsOverWithAByteOnTheStack) {
  begin(1, 1, 0x0040);
  cpu->a = 0x1280;
  ASSERT_EQ(near_call(bank_05_8033_M1X1), 0u);
  EXPECT_TRUE(bridges.empty());
  EXPECT_EQ(cpu->s, kStartS);
  begin(1, 1, 0x00C0);
  bridges.clear();
  cpu->a = 0x1280;
  near_call(bank_05_8033_M1X1);
  ASSERT_EQ(bridges.size(), 1u);
  EXPECT_EQ(bridges[0].target, 0x85803Eu);
  EXPECT_EQ(bridges[0].s, kStartS - 3);  // the return address and one byte of A
  EXPECT_EQ(bridges[0].a, 0x1280);
}

TEST_F(KeySoundsTest, ShimsKeepTheRegistersAndQueueOnce) {
  for (uint8_t waiting : {0, 1}) {
    begin(0, 1, 0);
    if (waiting) {
      set8(kSoundRing + 0x10, kSoundKeyOther);
      set8(kSoundWriteIndex, 0x11);
    }
    cpu->a = 0x1234;
    cpu->x = 0x56;
    cpu->y = 0x78;
    cpu->d = 0x1400;
    ASSERT_EQ(call_long(CODE_85804B_M0X1), 0u);
    EXPECT_EQ(queued(), std::vector<uint8_t>{kSoundKeyOther});
    EXPECT_EQ(cpu->a, 0x1234);
    EXPECT_EQ(cpu->x, 0x56);
    EXPECT_EQ(cpu->y, 0x78);
    EXPECT_EQ(cpu->d, 0x1400);
    EXPECT_FALSE(cpu->flag_n);
    EXPECT_FALSE(cpu->flag_z);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

// The command routine calls the queue with D = 0 and restores the caller's
// D; its JSL pushes the running bank with the return address $8078.
TEST_F(KeySoundsTest, SoundCommandSwitchesTheDirectPageForTheQueue) {
  begin(0, 1, 0);
  cpu->d = 0x1400;
  ASSERT_EQ(near_call(bank_05_806D_M0X1), 0u);
  EXPECT_EQ(queued(), std::vector<uint8_t>{kSoundKeyA});
  EXPECT_EQ(cpu->d, 0x1400);
  EXPECT_EQ(cpu->a, kSoundKeyA);
  EXPECT_EQ(w8(kStartS - 2), 0x14);  // the caller's D
  EXPECT_EQ(w8(kStartS - 4), 0x85);
  EXPECT_EQ(w8(kStartS - 5), 0x80);
  EXPECT_EQ(w8(kStartS - 6), 0x78);
  // The queue's indices at $1400+ are untouched.
  EXPECT_TRUE(unchanged(0x1440, 0x145F));
}

}  // namespace
