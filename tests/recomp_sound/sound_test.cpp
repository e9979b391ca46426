// Sound-driver interface: the command queue and its per-frame sender, the
// sound reset, the end-of-frame sound step and voice-line requests, on the
// canary-WRAM fixture. APU port writes are seen through the port observer
// (plain writes and echo-waiting writes alike); an emulated sound CPU, when
// one exists, is parked and echoes every port write at once.
#include <gtest/gtest.h>

#include <vector>

#include "recomp/sound/sound.h"
#include "recomp/sound/sound_wram.h"
#include "port/bridge/fast_paths.h"
#include "runtime/apu/apu.h"
#include "tests/support/compressed_block.h"
#include "tests/support/game_fixture.h"

namespace {

struct PortWrite {
  uint8_t port, value;
  bool operator==(const PortWrite &o) const { return port == o.port && value == o.value; }
};
std::ostream &operator<<(std::ostream &os, const PortWrite &p) {
  return os << "port" << (int)p.port << "=$" << std::hex << (int)p.value;
}
std::vector<PortWrite> g_ports;
void (*g_fixture_write)(uint16_t, uint8_t);

class SoundTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    g_ports.clear();
    if (Apu *apu = apu_current()) {
      apu->ram[0x0300] = 0x2F;  // BRA to itself
      apu->ram[0x0301] = 0xFE;
      apu->spc->pc = 0x0300;
    }
    apu_set_port_observer([](uint8_t port, uint8_t value) {
      g_ports.push_back({port, value});
      if (Apu *apu = apu_current()) apu->out_ports[port & 3] = value;
    });
    // A wide exchange's high byte is echoed too (the narrow observer
    // records the low byte).
    apu_set_port_observer_wide([](uint8_t port, uint16_t value, uint8_t wide) {
      if (Apu *apu = apu_current(); apu && wide) apu->out_ports[(port + 1) & 3] = (uint8_t)(value >> 8);
    });
    // Plain port writes reach the same record (through the observer).
    g_fixture_write = dev.io_write;
    dev.io_write = [](uint16_t addr, uint8_t v) {
      g_fixture_write(addr, v);
      if (addr >= 0x2140 && addr < 0x2180) apu_port_write(addr, v);
    };
    bus_set_devices(&dev);
    // The decompressor's state table, the MvnStub as the loader's set-up
    // leaves it and the decompressor's count word as the reset's RAM clear
    // leaves it (the decompressor keeps its high byte 0), for the
    // compressed transfers.
    rom_put(kDecompressorStateTable, decompressor_state_table());
    set16(0x1E40, 0x7E54);
    set16(0x1E42, 0x6B00);
    set16(0x1D28, 0);
    native(0, 0);
    snapshot();
  }
  // A compressed block of `bytes` at `at` (literal runs, so each byte is
  // its own).
  void put_block(uint32_t at, const std::vector<uint8_t> &bytes) { rom_put(at, block_of(literal_commands(bytes))); }
  static std::vector<uint8_t> pattern(size_t n) {
    std::vector<uint8_t> v;
    for (size_t i = 0; i < n; i++) v.push_back((uint8_t)(i * 3 + 1));
    return v;
  }
  void TearDown() override {
    apu_set_port_observer(nullptr);
    apu_set_port_observer_wide(nullptr);
    GameFixture::TearDown();
  }
  // What the sound CPU shows on port n (reads of $2140 + n).
  void show(int port, uint8_t v) { reg_value[0x0140 + port] = v; }
  void queue_state(uint8_t read, uint8_t write, uint8_t pending) {
    set8(kSoundReadIndex, read);
    set8(kSoundWriteIndex, write);
    set8(kSoundPending, pending);
  }
  uint32_t queue(uint8_t cmd) {
    cpu->a = cmd;
    return call_long(CODE_80BF05_M0X0);
  }
  std::vector<uint8_t> pending() const {
    std::vector<uint8_t> out;
    for (uint8_t i = w8(kSoundReadIndex); i != w8(kSoundWriteIndex); i++) out.push_back(w8(kSoundRing + i));
    return out;
  }
};

TEST_F(SoundTest, QueueingSkipsOnlyPendingDuplicates) {
  struct Case {
    const char *name;
    uint8_t read, write, pending;
    std::vector<uint8_t> ring;  // from the read index
    uint8_t cmd;
    std::vector<uint8_t> after;
  };
  const Case cases[] = {
      {"new", 3, 5, 0, {1, 2}, 9, {1, 2, 9}},
      {"already queued", 3, 5, 0, {1, 2}, 2, {1, 2}},
      {"equal to the pending byte", 3, 3, 7, {}, 7, {7}},
      {"old byte past the write index", 3, 4, 0, {1, 9}, 9, {1, 9}},
      {"wraps the write index", 0xFF, 0xFF, 0, {}, 4, {4}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    queue_state(c.read, c.write, c.pending);
    uint8_t i = c.read;
    for (uint8_t b : c.ring) set8(kSoundRing + i++, b);
    snapshot();
    native(0, 0);
    EXPECT_EQ(queue(c.cmd), 0u);
    EXPECT_EQ(pending(), c.after);
    EXPECT_EQ(w8(kSoundPending), c.pending);
    EXPECT_TRUE(g_ports.empty());
    expect_changes_within({{kSoundWriteIndex, kSoundWriteIndex}, {kSoundRing, kSoundRing + 0xFF}});
  }
}

TEST_F(SoundTest, AFullRingDropsItsOldestCommand) {
  queue_state(0, 0, 0);
  for (int i = 1; i <= 256; i++) ASSERT_EQ(queue((uint8_t)i), 0u);  // the 256th is $00
  std::vector<uint8_t> p = pending();
  ASSERT_EQ(p.size(), 255u);
  EXPECT_EQ(p.front(), 2);  // command 1 is gone
  EXPECT_EQ(p.back(), 0);
  EXPECT_EQ(w8(kSoundReadIndex), 1);
}

TEST_F(SoundTest, QueueingKeepsTheCallersRegistersAndFlags) {
  queue_state(0, 0, 0);
  for (int m = 0; m < 2; m++) {
    native(m, m);
    cpu->a = 0xAB42;
    cpu->x = m ? 0x12 : 0x1234;
    cpu->y = m ? 0x56 : 0x5678;
    cpu->flag_c = 1;
    cpu->flag_v = 1;
    cpu_pack_flags(cpu);
    uint8_t p = cpu->p;
    EXPECT_EQ(call_long(m ? CODE_80BF05_M1X1 : CODE_80BF05_M0X0), 0u);
    EXPECT_EQ(cpu->a, 0xAB42);
    EXPECT_EQ(cpu->x, m ? 0x12 : 0x1234);
    EXPECT_EQ(cpu->y, m ? 0x56 : 0x5678);
    cpu_pack_flags(cpu);
    EXPECT_EQ(cpu->p, p);
    EXPECT_EQ(cpu->s, kStartS);
  }
  EXPECT_EQ(pending(), std::vector<uint8_t>{0x42});  // the second call found it queued
}

TEST_F(SoundTest, StartUpCommandFollowsBitZeroOfTheSettingWord) {
  const struct {
    uint16_t setting;
    uint8_t cmd;
  } cases[] = {{0x0000, 0xE9}, {0x0001, 0xE8}, {0xFFFF, 0xE8}, {0xFFFE, 0xE9}};
  for (const auto &c : cases) {
    queue_state(0, 0, 0);
    set16(kWarmBootSound, c.setting);
    native(0, 0);
    EXPECT_EQ(call_long(CODE_80BF2C_M0X0), 0u);
    EXPECT_EQ(cpu->a, c.cmd);
    EXPECT_EQ(pending(), std::vector<uint8_t>{c.cmd});
  }
}

TEST_F(SoundTest, SenderHandshakeOverFrames) {
  // Two commands queued: the first goes out, is rewritten until its echo,
  // then $00 and the second go out in the frame of the echo.
  queue_state(0, 0, 0);
  queue(0x21);
  queue(0x22);
  show(0, 0x00);
  native(0, 0);
  EXPECT_EQ(call_long(CODE_80BE95_M0X0), 0u);
  EXPECT_EQ(w8(kSoundPending), 0x21);
  EXPECT_EQ(g_ports, (std::vector<PortWrite>{{0, 0x21}}));
  EXPECT_EQ(cpu->flag_m, 0);
  EXPECT_EQ(cpu->flag_x, 0);
  call_long(CODE_80BE95_M0X0);  // no echo yet: rewritten
  EXPECT_EQ(g_ports.back(), (PortWrite{0, 0x21}));
  show(0, 0x21);
  g_ports.clear();
  call_long(CODE_80BE95_M0X0);
  EXPECT_EQ(g_ports, (std::vector<PortWrite>{{0, 0x00}, {0, 0x22}}));
  EXPECT_EQ(w8(kSoundPending), 0x22);
  EXPECT_TRUE(pending().empty());
}

TEST_F(SoundTest, AQueuedZeroIsSentWithoutWaitingForAnEcho) {
  queue_state(0, 0, 0);
  queue(0x00);
  queue(0x30);
  show(0, 0x55);
  call_long(CODE_80BE95_M0X0);
  EXPECT_EQ(w8(kSoundPending), 0);
  g_ports.clear();
  call_long(CODE_80BE95_M0X0);
  EXPECT_EQ(g_ports, (std::vector<PortWrite>{{0, 0x30}}));
}

TEST_F(SoundTest, ResetEmptiesTheQueueAndFreesTheChannel) {
  queue_state(0x10, 0x14, 0x33);
  set16(kSoundTransfer, 0x9DB6);
  for (int v = 0; v < 3; v++) {
    const RecompFn fns[3] = {CODE_80BEEC_M0X0, CODE_80BEEC_M0X1, CODE_80BEEC_M1X1};
    native(v == 2, v >= 1);
    cpu->a = 0x1234;
    g_ports.clear();
    EXPECT_EQ(call_long(fns[v]), 0u);
    EXPECT_EQ(g_ports, (std::vector<PortWrite>{{0, 0xEF}}));
    EXPECT_EQ(cpu->a, 0x12EF);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_TRUE(cpu->flag_z && cpu->flag_c && !cpu->flag_n);
    EXPECT_EQ(w8(kSoundPending), 0);
    EXPECT_EQ(w16(kSoundReadIndex), 0);
    EXPECT_EQ(w16(kSoundTransfer), 0);
  }
  queue(0x44);
  EXPECT_EQ(w8(kSoundRing + 0), 0x44);  // the next command goes to position 0
  EXPECT_EQ(w8(kSoundRing + 0x10), kCanary);
}

// ---- End-of-frame step ---------------------------------------------------------------------

TEST_F(SoundTest, EndOfFrameStepStartsDeferredWork) {
  // SoundBlockTable offsets 0 and 4: sound $34 with nothing to send (an
  // immediate upload then ends at once); offset 8: block $55.
  rom_put(0x829D23, {0x34, 0x00, 0x00, 0x00, 0x34, 0x00, 0x00, 0x00, 0x55, 0x00, 0xA0, 0x85});
  struct Case {
    const char *name;
    uint16_t transfer, upload, line;
    std::vector<PortWrite> upload_ports;  // the upload's port writes
    uint16_t transfer_after;
  };
  const std::vector<PortWrite> immediate = {{0, 0xEF}, {2, 0x34}, {3, 0x00}};
  const std::vector<PortWrite> background = {{2, 0x55}, {1, 0xFF}, {1, 0x00}};
  const Case cases[] = {
      {"busy", 0x9DB6, 0x8000, 5, {}, 0x9DB6},
      {"immediate", 0, 0x8000, 0, immediate, 0},
      {"background", 0, 0x0008, 0, background, 0x9D2B},
      {"background, then the line waits", 0, 0x0008, 10, background, 0x9D2B},
      {"immediate, then the line", 0, 0x8004, 0x0077, immediate, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    queue_state(0, 0, 0);
    set16(kSoundTransfer, c.transfer);
    set16(kSoundDeferredUpload, c.upload);
    set16(kSoundDeferredLine, c.line);
    set16(kSoundLastLine, 0x0077);
    set16(kSoundLastBlock, 0x1234);
    regs.clear();
    g_ports.clear();
    native(0, 0);
    EXPECT_EQ(call_long(CODE_80BEBA_M0X0), 0u);
    EXPECT_EQ(w16(kSoundTransfer), c.transfer_after);
    EXPECT_EQ(w16(kSoundDeferredUpload), c.transfer ? c.upload : 0);
    std::vector<PortWrite> upload(g_ports.begin(), g_ports.begin() + std::min(g_ports.size(), c.upload_ports.size()));
    EXPECT_EQ(upload, c.upload_ports);
    // A foreground upload runs with the vertical-blank interrupt off and
    // puts the game's enables back afterwards.
    bool foreground = (c.upload & 0x8000) && !c.transfer;
    if (foreground) {
      EXPECT_EQ(writes_in(0x4200, 0x4200), (std::vector<RegAccess>{{'w', 0x4200, 0x00}, {'w', 0x4200, kCanary}}));
    }
    // The immediate upload's sound number is queued after it.
    EXPECT_EQ(pending(), foreground ? std::vector<uint8_t>{0x34} : std::vector<uint8_t>{});
    // A line goes out only while the channel is free after the upload:
    // line $77 is the one started last, so it is played again.
    bool line_sent = c.line && !c.transfer && !c.transfer_after;
    std::vector<PortWrite> rest(g_ports.begin() + upload.size(), g_ports.end());
    EXPECT_EQ(rest, line_sent ? (std::vector<PortWrite>{{2, 0x77}, {1, 0xF1}, {1, 0x00}}) : std::vector<PortWrite>{});
    if (line_sent) EXPECT_EQ(w16(kSoundDeferredLine), 0);
    else EXPECT_EQ(w16(kSoundDeferredLine), c.line);
  }
}

// ---- Voice-line requests ---------------------------------------------------------------------

TEST_F(SoundTest, VoiceLineRequests) {
  rom_put(0x829D98 + 3 * 10, {0x00, 0x80, 0x83});
  rom_put(0x829D98 + 3 * 0x41, {0x10, 0x80, 0x83});
  rom_put(0x829D98 + 3 * 0x105, {0x20, 0x80, 0x83});
  rom_put(0x829D98 + 3 * 11, {0xFE, 0xFF, 0x83});
  rom_put(0x838000, {0x23, 0x01});
  rom_put(0x838010, {0x05, 0x00});
  rom_put(0x838020, {0x40, 0x00});
  rom_put(0x83FFFE, {0x02, 0x00});
  struct Case {
    const char *name;
    uint16_t line, transfer, waiting, last;
    uint8_t status;                // port 3
    std::vector<PortWrite> ports;  // empty: deferred or dropped
    uint16_t waiting_after;
    uint16_t transfer_after;
    uint32_t pointer_after;  // 24 bits, new lines only
  };
  const Case cases[] = {
      {"busy: deferred", 10, 0x9DB6, 0, 0, 0, {}, 10, 0x9DB6, 0},
      {"busy: a waiting line wins", 10, 0x9DB6, 7, 0, 0, {}, 7, 0x9DB6, 0},
      {"same line: played again", 0x77, 0, 7, 0x77, 0xC0, {{2, 0x77}, {1, 0xF1}, {1, 0x00}}, 0, 0, 0},
      {"line 0 after a clear", 0, 0, 0, 0, 0xC0, {{2, 0x00}, {1, 0xF1}, {1, 0x00}}, 0, 0, 0},
      {"$40 with bit 6: deferred", 0x40, 0, 0, 0, 0x40, {}, 0x40, 0, 0},
      {"$41 with bit 6: sent", 0x41, 0, 0, 0, 0x40, {{2, 0x41}, {1, 0xF0}, {1, 0x00}}, 0, 0x9E5B, 0x838012},
      {"$41 with bits 7 and 6: deferred", 0x41, 0, 0, 0, 0xC0, {}, 0x41, 0, 0},
      {"new line 10 drops a waiting line", 10, 0, 7, 0, 0, {{2, 0x0A}, {1, 0xF0}, {1, 0x00}}, 0, 0x9DB6, 0x838002},
      {"line $105", 0x105, 0, 0, 0, 0, {{2, 0x05}, {1, 0xF2}, {1, 0x00}}, 0, 0xA0A7, 0x838022},
      {"pointer wraps in its bank", 11, 0, 0, 0, 0, {{2, 0x0B}, {1, 0xF0}, {1, 0x00}}, 0, 0x9DB9, 0x830000},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    set16(kSoundTransfer, c.transfer);
    set16(kSoundDeferredLine, c.waiting);
    set16(kSoundLastLine, c.last);
    show(2, 0x00);
    show(3, c.status);
    snapshot();
    g_ports.clear();
    native(0, 0);
    cpu->a = c.line;
    cpu->x = 0x4321;
    EXPECT_EQ(call_long(CODE_80BFAE_M0X0), 0u);
    EXPECT_EQ(g_ports, c.ports);
    EXPECT_EQ(cpu->x, 0x4321);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(w16(kSoundDeferredLine), c.waiting_after);
    EXPECT_EQ(w16(kSoundTransfer), c.transfer_after);
    if (c.pointer_after) {
      EXPECT_EQ(w16(kSoundLastLine), c.line);
      EXPECT_EQ((uint32_t)(w16(0x1D15) | w8(0x1D17) << 16), c.pointer_after);
      EXPECT_EQ(w16(0x1D30), 1);
      expect_changes_within({{0x1D00, 0x1D01}, {0x1D08, 0x1D09}, {0x1D15, 0x1D17}, {0x1D1A, 0x1D1B}, {0x1D2E, 0x1D31}});
    } else if (c.ports.empty()) {
      EXPECT_EQ(cpu->a, c.line);  // deferred: A as given
      expect_changes_within({{0x1D2E, 0x1D2F}});
    } else {
      expect_changes_within({{0x1D2E, 0x1D2F}});
    }
  }
}

}  // namespace

namespace {

// Only the 16-bit variant reports the request to the bridge; the 8-bit one
// hands over at the range test's operand high byte.
TEST_F(SoundTest, VoiceLineVariants) {
  set16(kSoundTransfer, 0);
  set16(kSoundLastLine, 0x77);
  set16(kSoundDeferredLine, 0);
  show(3, 0xC0);
  uint64_t before = voice_line_calls();
  native(0, 1);
  cpu->a = 0x0040;
  EXPECT_EQ(call_long(CODE_80BFAE_M0X1), 0u);  // deferred by the status bits
  EXPECT_EQ(voice_line_calls(), before);
  EXPECT_EQ(w16(kSoundDeferredLine), 0x40);
  native(0, 0);
  cpu->a = 0x0040;
  EXPECT_EQ(call_long(CODE_80BFAE_M0X0), 0u);
  EXPECT_EQ(voice_line_calls(), before + 1);
  bridges.clear();
  native(1, 1);
  cpu->a = 0x0005;
  call_long(CODE_80BFAE_M1X1);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges.back().kind, 'e');
  EXPECT_EQ(bridges.back().target & 0x7FFFFF, 0x00BFBBu);
}

}  // namespace

namespace {

// ---- Block upload to the resident sound driver ------------------------------------------------

TEST_F(SoundTest, BlockUploadProtocol) {
  rom_put(0x82A000, {0x00, 0x90, 0xC5});  // $85:9000, command $F1 (bit 6 ignored)
  rom_put(0x82A003, {0x10, 0x90, 0x45});  // $85:9010, command $F0
  rom_put(0x82A006, {0x00, 0xA0, 0x05});  // 128 words
  rom_put(0x82A009, {0xFE, 0xFF, 0x05});  // data from $85:0000 on
  rom_put(0x82A00C, {0x00, 0x00, 0x05});  // nothing to send
  rom_put(0x859000, {0x06, 0x00, 0x11, 0x22, 0x33, 0x44});
  rom_put(0x859010, {0x05, 0x00, 0x55, 0x66, 0x77, 0x88});
  std::vector<uint8_t> big = {0x02, 0x01};
  for (int i = 0; i < 256; i++) big.push_back((uint8_t)i);
  rom_put(0x85A000, big);
  rom_put(0x85FFFE, {0x06, 0x00});
  struct Case {
    const char *name;
    uint16_t entry;
    uint8_t cmd;
    std::vector<uint16_t> words;
    uint8_t end_mark;
  };
  std::vector<uint16_t> many;
  for (int i = 0; i < 128; i++) many.push_back((uint16_t)(2 * i | (2 * i + 1) << 8));
  const Case cases[] = {
      {"L = 6", 0xA000, 0xF1, {0x2211, 0x4433}, 6},
      {"L = 5: the byte after the block", 0xA003, 0xF0, {0x6655, 0x8877}, 6},
      {"128 words: the end mark wraps", 0xA006, 0xF0, many, 2},
      // $85:0000 on is the low work-RAM mirror.
      {"the length word skipped within the bank", 0xA009, 0xF0, {0xAA99, 0xCCBB}, 6},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    set16(0x1D06, c.entry);
    set16(0x1D30, 1);
    set16(0x1D02, 0x5555);
    set16(0x1D0A, 0x5555);
    set16(0x0000, 0xAA99);
    set16(0x0002, 0xCCBB);
    g_ports.clear();
    native(0, 0);
    cpu->d = 0x1D00;
    EXPECT_EQ(call_near(bank_00_C08F_M0X0), 0u);
    std::vector<PortWrite> want = {{0, c.cmd}, {0, 0x00}, {1, 0xCC}};
    for (size_t i = 0; i < c.words.size(); i++) {
      want.push_back({2, (uint8_t)c.words[i]});  // this fixture's bus splits the 16-bit store low byte first
      want.push_back({3, (uint8_t)(c.words[i] >> 8)});
      want.push_back({1, (uint8_t)(2 * i)});
    }
    want.push_back({1, c.end_mark});
    want.push_back({1, 0x00});
    EXPECT_EQ(g_ports, want);
    EXPECT_EQ(w16(0x1D02), 0);
    EXPECT_EQ(w16(0x1D0A), 0);
    EXPECT_EQ((uint8_t)cpu->a, 0);
    EXPECT_TRUE(cpu->flag_z);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 0);
    EXPECT_EQ(cpu->d, 0x1D00);
  }
  // An empty entry: no port write, the cells stay.
  set16(0x1D06, 0xA00C);
  set16(0x1D02, 0x5555);
  g_ports.clear();
  native(0, 0);
  cpu->d = 0x1D00;
  EXPECT_EQ(call_near(bank_00_C08F_M0X0), 0u);
  EXPECT_TRUE(g_ports.empty());
  EXPECT_EQ(w16(0x1D02), 0x5555);
}

TEST_F(SoundTest, CompressedUploadEndsWithTheReturnedCounterPlusTwo) {
  rom_put(0x82A000, {0x00, 0x90, 0x05});
  set16(0x1D06, 0xA000);
  set16(0x1D30, 0);
  // A block of 30 bytes: one chunk that finishes it, 15 words, counters
  // 0-28; the stream returns 30, the end mark is 32.
  put_block(0x859000, pattern(30));
  g_ports.clear();
  native(0, 0);
  cpu->d = 0x1D00;
  EXPECT_EQ(call_near(bank_00_C08F_M0X0), 0u);
  ASSERT_EQ(g_ports.size(), 3u + 15 * 3 + 2);
  EXPECT_EQ(std::vector<PortWrite>(g_ports.begin(), g_ports.begin() + 3),
            (std::vector<PortWrite>{{0, 0xFE}, {0, 0x00}, {1, 0xCC}}));
  EXPECT_EQ(g_ports[3 + 14 * 3 + 2], (PortWrite{1, 0x1C}));
  EXPECT_EQ(std::vector<PortWrite>(g_ports.end() - 2, g_ports.end()), (std::vector<PortWrite>{{1, 0x20}, {1, 0x00}}));
  for (int k = 0; k < 15; k++) EXPECT_EQ(g_ports[3 + 3 * k], (PortWrite{2, (uint8_t)(6 * k + 1)})) << k;
}

}  // namespace

namespace {

// ---- Music and data uploads ---------------------------------------------------------------------

class UploadTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    rom_put(0x829D17, {0x00, 0x90, 0xC5});  // music offset 3: $85:9000, command $F1
    rom_put(0x859000, {0x06, 0x00, 0x11, 0x22, 0x33, 0x44});
    rom_put(0x829D23, {0x21, 0x34, 0x00, 0xA0});  // block 0: sound $21, a reference
    rom_put(0x829D2B, {0x22, 0x00, 0x00, 0x00});  // block 8: sound $22, nothing to send
    rom_put(0x829D73, {0x03, 0x00});              // block 0 comes with music 3
    set16(kSoundTransfer, 0);
    set16(kSoundDeferredUpload, 0);
    set16(kSoundLoadedMusic, 0);
    set8(kShadowNmitimen, 0x81);
    queue_state(0, 0, 0);
    snapshot();
    regs.clear();
    g_ports.clear();
  }
  uint32_t music(uint16_t offset) {
    native(0, 0);
    cpu->a = offset;
    return call_long(CODE_80BF76_M0X0);
  }
};

TEST_F(UploadTest, MusicLoadsOnceUntilItsOffsetIsCleared) {
  struct Case {
    const char *name;
    uint16_t offset, loaded;
  };
  // Nothing happens: no port, no interrupt switch, no cell.
  for (const Case &c : {Case{"the music loaded", 3, 3}, Case{"offset 0 with nothing loaded", 0, 0}}) {
    SCOPED_TRACE(c.name);
    set16(kSoundLoadedMusic, c.loaded);
    snapshot();
    EXPECT_EQ(music(c.offset), 0u);
    EXPECT_TRUE(g_ports.empty());
    EXPECT_TRUE(regs.empty());
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(cpu->a, c.offset);
  }
  set16(kSoundLoadedMusic, 0);
  set16(kSoundTransfer, 0x9DB6);  // a voice line being sent is cut off
  set16(kSoundDeferredUpload, 0x0008);
  queue_state(2, 5, 0x31);
  snapshot();
  EXPECT_EQ(music(3), 0u);
  const std::vector<PortWrite> want = {{0, 0xEF}, {0, 0xF1}, {0, 0x00}, {1, 0xCC}, {2, 0x11}, {3, 0x22},
                                       {1, 0x00}, {2, 0x33}, {3, 0x44}, {1, 0x02}, {1, 0x06}, {1, 0x00}};
  EXPECT_EQ(g_ports, want);
  EXPECT_EQ(writes_in(0x4200, 0x4200), (std::vector<RegAccess>{{'w', 0x4200, 0x00}, {'w', 0x4200, 0x81}}));
  EXPECT_EQ(w16(kSoundTransfer), 0);
  EXPECT_EQ(w16(kSoundLoadedMusic), 3);
  EXPECT_EQ(w16(0x1D06), 0x9D17);
  EXPECT_EQ(w16(0x1D30), 1);
  EXPECT_EQ(w16(kSoundDeferredUpload), 0x0008);  // the waiting request stays
  EXPECT_EQ(w8(kSoundPending), 0);               // the queue was reset
  EXPECT_EQ(w16(kSoundReadIndex), 0);
  EXPECT_EQ(cpu->d, 0);
  EXPECT_EQ(cpu->flag_m, 0);
  EXPECT_EQ(cpu->flag_x, 0);
  EXPECT_EQ(cpu->s, kStartS);
  expect_changes_within({{kSoundPending, kSoundPending},
                         {kSoundReadIndex, kSoundWriteIndex},
                         {0x1D00, 0x1D01},
                         {0x1D02, 0x1D03},
                         {0x1D06, 0x1D07},
                         {0x1D0A, 0x1D0B},
                         {0x1D15, 0x1D17},
                         {0x1D30, 0x1D33}});
  // The same offset again: at once; after game code clears it, loaded again.
  g_ports.clear();
  EXPECT_EQ(music(3), 0u);
  EXPECT_TRUE(g_ports.empty());
  set8(kSoundLoadedMusic, 0);
  EXPECT_EQ(music(3), 0u);
  EXPECT_EQ(g_ports, want);
}

TEST_F(UploadTest, BusyChannelDefersOneRequest) {
  struct Case {
    const char *name;
    RecompFn fn;
    uint16_t waiting, a;
    uint16_t after;
  };
  const Case cases[] = {
      {"background", CODE_80C048_M0X0, 0, 0x0008, 0x0008},
      {"background dropped", CODE_80C048_M0X0, 0x8004, 0x0008, 0x8004},
      {"immediate", CODE_80BF3A_M0X0, 0, 0x0008, 0x8008},
      {"immediate dropped", CODE_80BF3A_M0X0, 0x0004, 0x0008, 0x0004},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    set16(kSoundTransfer, 0x9DB6);
    set16(kSoundDeferredUpload, c.waiting);
    snapshot();
    g_ports.clear();
    native(0, 0);
    cpu->a = c.a;
    cpu->x = 0x1234;
    EXPECT_EQ(call_long(c.fn), 0u);
    EXPECT_EQ(w16(kSoundDeferredUpload), c.after);
    EXPECT_TRUE(g_ports.empty());
    expect_changes_within({{kSoundDeferredUpload, kSoundDeferredUpload + 1}});
  }
  // The 8-bit immediate upload leaves its routine on the request path:
  // the interpreter takes the branch that the operand's high byte makes.
  set16(kSoundDeferredUpload, 0);
  bridges.clear();
  native(1, 1);
  cpu->a = 0x08;
  call_long(CODE_80BF3A_M1X1);
  ASSERT_FALSE(bridges.empty());
  EXPECT_EQ(bridges.back().kind, 'e');
  EXPECT_EQ(bridges.back().target & 0x7FFFFF, 0x00BF71u);
  EXPECT_EQ(w16(kSoundDeferredUpload), 0);
}

TEST_F(UploadTest, BackgroundUploadAnnouncesTheBlock) {
  set16(0x1D04, 0x9999);
  native(0, 0);
  cpu->a = 0x0008;
  cpu->x = 0x1234;
  cpu->y = 0x5678;
  EXPECT_EQ(call_long(CODE_80C048_M0X0), 0u);
  EXPECT_EQ(g_ports, (std::vector<PortWrite>{{2, 0x22}, {1, 0xFF}, {1, 0x00}}));
  EXPECT_EQ(w16(kSoundTransfer), 0x9D2B);
  EXPECT_EQ(w16(0x1D06), 0x9D2C);
  EXPECT_EQ(w16(0x1D04), 0x9922);  // byte 0 alone
  for (uint32_t cell : {0x1D02u, 0x1D0Au, 0x1D30u, 0x1D34u}) EXPECT_EQ(w16(cell), 0) << std::hex << cell;
  EXPECT_EQ(cpu->x, 0x1234);
  EXPECT_EQ(cpu->y, 0x5678);
  EXPECT_EQ(cpu->d, 0);
  EXPECT_EQ(cpu->flag_m, 0);
  EXPECT_TRUE(regs.empty() || writes_in(0x4200, 0x4200).empty());  // the interrupt stays on
  // The block-move stub is set up for the block's first chunk: MVN to
  // bank $7E from bank $00, then RTL.
  EXPECT_EQ(std::vector<uint8_t>(wram.begin() + 0x1E40, wram.begin() + 0x1E44),
            (std::vector<uint8_t>{0x54, 0x7E, 0x00, 0x6B}));
  expect_changes_within({{0x1D00, 0x1D07}, {0x1D0A, 0x1D0B}, {0x1D30, 0x1D31}, {0x1D34, 0x1D35}, {0x1E40, 0x1E43}});
}

TEST_F(UploadTest, BlockWithItsMusic) {
  struct Case {
    const char *name;
    uint16_t block, loaded;
    bool music_sent;
  };
  const Case cases[] = {
      {"music 3 loaded first", 0, 0, true},
      {"music 3 already loaded", 0, 3, false},
      {"no music for the block", 8, 0, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    set16(kSoundTransfer, 0);
    set16(kSoundLoadedMusic, c.loaded);
    g_ports.clear();
    native(0, 0);
    cpu->a = c.block;
    cpu->x = 0x4321;
    EXPECT_EQ(call_long(CODE_80C035_M0X0), 0u);
    EXPECT_EQ(!g_ports.empty() && g_ports.front() == (PortWrite{0, 0xEF}), c.music_sent);
    // Then as $80:C048 with the caller's A and X.
    EXPECT_EQ(w16(kSoundTransfer), 0x9D23 + c.block);
    EXPECT_EQ(cpu->x, 0x4321);
    EXPECT_EQ(w16(kSoundLoadedMusic), c.block == 0 ? 3 : c.loaded);
    EXPECT_EQ(cpu->s, kStartS);
  }
}

}  // namespace

namespace {

// ---- Per-frame APU protocol step -----------------------------------------------------------------

class StreamTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    std::vector<uint8_t> samples;
    for (int i = 0; i < 400; i++) samples.push_back((uint8_t)(i + 1));
    rom_put(0x839000, samples);
    rom_put(0x82A000, {0x00, 0x80, 0x84});  // the reference of the block at $84:8000
  }
  // A compressed block of `bytes` pattern bytes at $84:8000, its transfer
  // not set up yet (the reference at $82:A000 in dp $06).
  void packed(size_t bytes) {
    put_block(0x848000, pattern(bytes));
    set16(0x1D02, 0);
    set16(0x1D06, 0xA000);
    set16(0x1D0A, 0);
  }
  void raw(uint16_t groups, uint8_t pending) {
    set16(kSoundTransfer, 0x9DB6);
    set16(0x1D30, 1);
    set16(0x1D1A, groups);
    set16(0x1D15, 0x9000);
    set8(0x1D17, 0x83);
    set8(kSoundPending, pending);
  }
  uint32_t step() {
    g_ports.clear();
    native(0, 0);
    return call_long(CODE_80C14F_M0X0);
  }
  // The port writes of raw groups first..last (counters 3k + 2) as the
  // slice makes them: ports 1-2 and 2-3 by 16-bit stores, the counter on
  // port 0 and again as the write of its echo wait.
  std::vector<PortWrite> groups(int first, int last, uint16_t ptr_base = 0) {
    std::vector<PortWrite> v;
    for (int k = first; k <= last; k++) {
      uint8_t b = (uint8_t)(ptr_base + 3 * (k - first) + 1);  // sample byte i is i + 1
      v.insert(v.end(), {{1, b}, {2, (uint8_t)(b + 1)}, {2, (uint8_t)(b + 1)}, {3, (uint8_t)(b + 2)}});
      v.push_back({0, (uint8_t)(3 * (k - first) + 2)});
      v.push_back({0, (uint8_t)(3 * (k - first) + 2)});  // again, as the write of its echo wait
    }
    return v;
  }
};

TEST_F(StreamTest, IdleChannelTouchesNothing) {
  set16(kSoundTransfer, 0);
  set8(kSoundPending, 0xE8);
  snapshot();
  EXPECT_EQ(step(), 0u);
  EXPECT_TRUE(g_ports.empty());
  EXPECT_TRUE(regs.empty());
  EXPECT_TRUE(changes().empty());
}

TEST_F(StreamTest, RawSlices) {
  struct Case {
    const char *name;
    uint16_t groups;
    int sent;            // groups this frame
    bool last;           // the transfer ends in this frame
    uint16_t ptr_after;  // low word of the pointer
    uint16_t groups_after;
  };
  const Case cases[] = {
      {"one group", 1, 1, true, 0x9000, 0},
      {"42 groups: the end wins over the frame limit", 42, 42, true, 0x9000, 0},
      {"43 groups", 43, 42, false, 0x907E, 1},
      {"a count of 0 is 65,536", 0, 42, false, 0x907E, 0xFFD6},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    raw(c.groups, 0);
    snapshot();
    EXPECT_EQ(step(), 0u);
    std::vector<PortWrite> want = {{1, 0xCC}};
    std::vector<PortWrite> g = groups(0, c.sent - 1);
    want.insert(want.end(), g.begin(), g.end());
    uint8_t last_counter = (uint8_t)(3 * (c.sent - 1) + 2);
    // The end mark: ports 0 and 1 := mark and 0 as one echoed exchange
    // (the observer sees port 0).
    if (c.last) want.push_back({0, (uint8_t)(last_counter + 4)});
    want.insert(want.end(), {{1, 0x00}, {0, 0x00}});
    EXPECT_EQ(g_ports, want);
    EXPECT_EQ(w16(kSoundTransfer), c.last ? 0 : 0x9DB6);
    EXPECT_EQ(w16(0x1D15), c.ptr_after);
    EXPECT_EQ(w8(0x1D17), 0x83);
    EXPECT_EQ(w16(0x1D1A), c.groups_after);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 0);
    expect_changes_within({{0x1D00, 0x1D01}, {0x1D15, 0x1D16}, {0x1D1A, 0x1D1B}});
  }
  // The 43rd group goes out in the next frame with counter 2 and end mark 6.
  raw(43, 0);
  step();
  step();
  std::vector<PortWrite> want = {{1, 0xCC}};
  std::vector<PortWrite> g = groups(0, 0, 126);
  want.insert(want.end(), g.begin(), g.end());
  want.insert(want.end(), {{0, 0x06}, {1, 0x00}, {0, 0x00}});
  EXPECT_EQ(g_ports, want);
  EXPECT_EQ(w16(kSoundTransfer), 0);
}

TEST_F(StreamTest, RawSliceSharesPortZeroWithThePendingCommand) {
  struct Case {
    const char *name;
    uint8_t port0;  // what the sound CPU shows before the slice
    uint8_t pending_after;
  };
  for (const Case &c : {Case{"taken", 0xE8, 0x00}, Case{"not yet", 0x12, 0xE8}}) {
    SCOPED_TRACE(c.name);
    raw(1, 0xE8);
    show(0, c.port0);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(w8(kSoundPending), c.pending_after);
    // Presented again after the slice only while still pending.
    EXPECT_EQ(g_ports.back(), c.pending_after ? (PortWrite{0, 0xE8}) : (PortWrite{0, 0x00}));
  }
}

// A compressed block goes out 256 bytes a frame: each slice sends the
// chunk as words with their counters on port 1 (an odd chunk with the byte
// after it), and the block's last one adds the end mark and frees the channel.
TEST_F(StreamTest, CompressedSlices) {
  struct Case {
    const char *name;
    size_t block;    // bytes in the block
    int frame;       // the frame looked at (1: the first)
    uint16_t bytes;  // the chunk it sends
    bool last;
  };
  const Case cases[] = {
      {"a full chunk of 256 bytes", 300, 1, 256, false},
      {"the block's last chunk", 256, 1, 256, true},
      {"an odd last chunk: the byte after it too", 261, 2, 5, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    packed(c.block);
    set16(kSoundTransfer, 0x9D24);
    set16(0x1D30, 0);
    set8(kSoundPending, 0xE8);
    snapshot();
    for (int f = 1; f < c.frame; f++) EXPECT_EQ(step(), 0u);
    EXPECT_EQ(step(), 0u);
    EXPECT_EQ(w16(0x1D1E), 0x0100) << "256 bytes asked for";
    const uint16_t start = (uint16_t)(0x100 * (c.frame - 1));
    std::vector<PortWrite> want = {{1, 0xCC}};
    int words = (c.bytes + 1) / 2;
    for (int k = 0; k < words; k++) {
      want.insert(want.end(),
                  {{2, w8(0x2800 + start + 2 * k)}, {3, w8(0x2801 + start + 2 * k)}, {1, (uint8_t)(2 * k)}});
      want.push_back({1, (uint8_t)(2 * k)});  // again, as the write of its echo wait
    }
    if (c.last) want.push_back({1, (uint8_t)(2 * (words - 1) + 4)});
    want.push_back({1, 0x00});
    EXPECT_EQ(g_ports, want);
    // The block's bytes in the ring, the byte after an odd chunk as the
    // set-up's clear left it.
    for (uint16_t i = 0; i < c.bytes; i++) ASSERT_EQ(w8(0x2800 + start + i), (uint8_t)((start + i) * 3 + 1)) << i;
    if (c.bytes & 1) {
      EXPECT_EQ(w8(0x2800 + start + c.bytes), 0);
    }
    EXPECT_EQ(w16(kSoundTransfer), c.last ? 0 : 0x9D24);
    EXPECT_EQ(w16(0x1D18), start + c.bytes);
    EXPECT_EQ(w8(kSoundPending), 0xE8);  // never touched
    EXPECT_EQ(cpu->d, 0);
  }
}

TEST_F(StreamTest, BlockingStreamCountsFromZeroEachPass) {
  // 1,500 bytes: passes of 1,024 and 476.
  packed(1500);
  native(1, 1);
  cpu->d = 0x1D00;
  EXPECT_EQ(call_near(bank_00_C0DB_M1X1), 0u);
  EXPECT_EQ(w16(0x1D1E), 0x0400) << "1,024 bytes asked for";
  ASSERT_EQ(g_ports.size(), 3u * (512 + 238));
  EXPECT_EQ(g_ports[3 * 511 + 2], (PortWrite{1, 0xFE}));                 // counter 2 * 511 mod 256
  EXPECT_EQ(g_ports[3 * 512 + 2], (PortWrite{1, 0x00}));                 // the second pass starts at 0
  EXPECT_EQ(g_ports[3 * 512], (PortWrite{2, (uint8_t)(1024 * 3 + 1)}));  // with the block's byte 1,024
  EXPECT_EQ(cpu->y, 0x01DC);
  EXPECT_EQ(cpu->x, 0x01DC);
  EXPECT_EQ(cpu->flag_m, 0);
  EXPECT_EQ(cpu->flag_x, 0);
  EXPECT_EQ(w16(0x1D18), 476);
  EXPECT_EQ(w8(0x1D02), 0x80);
}

}  // namespace

namespace {

// ---- Boot-ROM sound upload ------------------------------------------------------------------------

class BootUploadTest : public SoundTest {
 protected:
  static constexpr uint16_t kCtx = 0x0100;  // the loader's first context
  void SetUp() override {
    SoundTest::SetUp();
    // The loader's context as a list's start leaves it: the entry state
    // and the decompressor's base cleared, its count as the reset left it.
    set16(kCtx + 0x02, 0);
    set16(kCtx + 0x0A, 0);
    set16(kCtx + 0x28, 0);
    set16(kCtx + 0x2A, 0);  // as the ready wait leaves it
  }
  // The compressed block for $0200 that the lists reference ($82:A000).
  void packed(size_t bytes) { put_block(0x82A000, pattern(bytes)); }
  // Runs the upload from the load of $CC with the list at $82:list, in
  // the frame of the loader that hands it over: the loader called by JSL
  // from $80:9000, the caller's DB ($81) and D (0) pushed, the context busy.
  void upload(uint16_t list) {
    set16(kCtx + 0x00, 0x0002);
    set16(kCtx + 0x06, list);
    set16(kCtx + 0x2A, 0);  // as the ready wait leaves it
    g_ports.clear();
    bridges.clear();
    native(1, 1);
    for (uint8_t b : {0x80, 0x90, 0x03}) bus_write8(cpu, 0, cpu->s--, b);
    const uint16_t loader_s = cpu->s;
    for (uint8_t b : {0x81, 0x00, 0x00}) bus_write8(cpu, 0, cpu->s--, b);
    cpu->d = kCtx;
    cpu->db = 0x82;
    cpu->entry_kind = 3;
    recomp_latch_linkage(loader_s, 3);
    EXPECT_EQ(bank_00_C260_M1X1(cpu), 0u);
  }
  std::vector<uint8_t> port0() const {
    std::vector<uint8_t> v;
    for (const PortWrite &p : g_ports)
      if (p.port == 0) v.push_back(p.value);
    return v;
  }
  // The kick values: port 0 after each write of 1 to port 1 that follows a
  // destination on ports 2-3, and the jump's.
  std::vector<uint8_t> kicks() const {
    std::vector<uint8_t> v;
    for (size_t i = 0; i + 2 < g_ports.size(); i++)
      if (g_ports[i].port == 3 && g_ports[i + 1].port == 1 && g_ports[i + 2].port == 0)
        v.push_back(g_ports[i + 2].value);
    return v;
  }
};

TEST_F(BootUploadTest, KickValuesFollowTheBlockSizes) {
  auto block = [this](uint32_t at, uint16_t len) {
    std::vector<uint8_t> b = {(uint8_t)len, (uint8_t)(len >> 8)};
    for (int i = 2; i < len; i++) b.push_back((uint8_t)(i * 5));
    rom_put(at, b);
  };
  block(0x859000, 3);    // one data byte
  block(0x85A000, 257);  // 255 bytes
  block(0x85B000, 258);  // 256 bytes
  struct Case {
    const char *name;
    std::vector<uint8_t> list;
    std::vector<uint8_t> kicks;  // every block's, then the jump's
  };
  const Case cases[] = {
      {"L = 3: one byte, index 0; the next kick is 2",
       {0x00, 0x10, 0x00, 0x90, 0x85, 0x00, 0x20, 0x00, 0x90, 0x85, 0xFF, 0xFF},
       {2, 2, 2}},
      {"255 bytes: the next kick is 0",
       {0x00, 0x10, 0x00, 0xA0, 0x85, 0x00, 0x20, 0x00, 0x90, 0x85, 0xFF, 0xFF},
       {2, 0, 2}},
      {"256 bytes: the next kick is 1", {0x00, 0x10, 0x00, 0xB0, 0x85, 0xFF, 0xFF}, {2, 1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    rom_put(0x828000, c.list);
    upload(0x8000);
    // The opening: $CC and 0 on port 0, each with its echo.
    std::vector<uint8_t> p0 = port0();
    ASSERT_GE(p0.size(), 2u);
    EXPECT_EQ(p0[0], 0xCC);
    EXPECT_EQ(p0[1], 0x00);
    EXPECT_EQ(kicks(), c.kicks);
    EXPECT_EQ(p0.back(), 0x00);  // the close
    // A block's bytes go with their index.
    EXPECT_EQ(p0[3], 0x00);
    // It leaves through the loader's exit: the context idle, the caller's
    // D and DB back, the loader's return taken.
    EXPECT_EQ(w16(kCtx + 0x00), 0);
    EXPECT_EQ(cpu->d, 0);
    EXPECT_EQ(cpu->db, 0x81);
    EXPECT_EQ(cpu->s, kStartS);
    EXPECT_EQ(cpu->flag_m, 0);
    EXPECT_EQ(cpu->flag_x, 0);
  }
}

TEST_F(BootUploadTest, CompressedBlocksCountOnAcrossChunks) {
  struct Case {
    const char *name;
    size_t block;  // bytes in the block
    uint8_t kick;
    size_t bytes;  // bytes sent
  };
  const Case cases[] = {
      {"300 bytes: indices 0-255, then 0-43", 300, 45, 300},
      {"301 bytes: the last chunk rounded up to even", 301, 47, 302},
      {"two chunks: one continuous block", 1044, 21, 1044},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // A compressed entry for $0200, then a plain entry that makes the jump.
    rom_put(0x828000, {0x00, 0x02, 0x00, 0xA0, 0x82, 0x00, 0x08, 0x00, 0x90, 0x85, 0xFF, 0xFF});
    rom_put(0x859000, {0x03, 0x00, 0x77});
    packed(c.block);
    set16(kCtx + 0x02, 0);
    upload(0x8000);
    std::vector<uint8_t> p0 = port0();
    // $CC, 0, the kick, the bytes with their counters, the next kick, its
    // byte, the jump's kick, the close.
    ASSERT_EQ(p0.size(), 2 + 1 + c.bytes + 1 + 1 + 1 + 1);
    for (size_t i = 0; i < c.bytes; i++) ASSERT_EQ(p0[3 + i], (uint8_t)i) << i;
    // Each byte on port 1 before its index: the block's, then the ring's
    // next byte (cleared) after an odd one.
    std::vector<uint8_t> p1;
    for (size_t i = 0; i + 1 < g_ports.size(); i++)
      if (g_ports[i].port == 1 && g_ports[i + 1].port == 0) p1.push_back(g_ports[i].value);
    ASSERT_GE(p1.size(), 1 + c.bytes);  // the kick's $01, then the bytes
    for (size_t i = 0; i < c.bytes; i++) ASSERT_EQ(p1[1 + i], i < c.block ? (uint8_t)(i * 3 + 1) : 0) << i;
    EXPECT_EQ(p0[3 + c.bytes], c.kick);
    EXPECT_EQ(w16(kCtx + 0x06), 0x800A);  // the set-up moved past the reference, the plain entry past itself
  }
}

TEST_F(BootUploadTest, TheJumpGoesToTheLastEntrysDestination) {
  struct Case {
    const char *name;
    uint16_t list;
    uint16_t jump;
  };
  // An empty list: the word five bytes before its end marker.
  rom_put(0x828000, {0x34, 0x12, 0x00, 0x00, 0x00, 0xFF, 0xFF});
  // A list whose last entry is compressed: $0200.
  rom_put(0x829000, {0x00, 0x02, 0x00, 0xA0, 0x82, 0xFF, 0xFF});
  for (const Case &c : {Case{"empty list", 0x8005, 0x1234}, Case{"last entry compressed", 0x9000, 0x0200}}) {
    SCOPED_TRACE(c.name);
    packed(2);
    set16(kCtx + 0x02, 0);
    upload(c.list);
    // Ports 2 and 3 get the destination, port 1 0, port 0 the kick; then the close.
    ASSERT_GE(g_ports.size(), 5u);
    std::vector<PortWrite> tail(g_ports.end() - 5, g_ports.end());
    EXPECT_EQ(tail[0], (PortWrite{2, (uint8_t)c.jump}));
    EXPECT_EQ(tail[1], (PortWrite{3, (uint8_t)(c.jump >> 8)}));
    EXPECT_EQ(tail[2], (PortWrite{1, 0x00}));
    EXPECT_EQ(tail[4], (PortWrite{0, 0x00}));
  }
}

}  // namespace
