// Machine save states on a running synthetic cartridge: round trips, older
// versions, and damaged blobs that must leave the machine untouched.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/file_roles.h"
#include "platform/platform.h"
#include "port/bridge/game_bridge.h"
#include "runtime/apu/apu.h"
#include "runtime/coproc/coproc.h"
#include "runtime/core/cpu.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/frame.h"
#include "runtime/host/savestate.h"
#include "runtime/machine/cart.h"
#include "runtime/machine/dma.h"
#include "runtime/ppu/ppu.h"
#include "tests/support/cart_builder.h"
#include "tests/support/cart_skeleton.h"
#include "tests/support/sound_timing.h"
#include "tests/support/temp_dir.h"

namespace {

// A cartridge whose vertical blank changes WRAM, VRAM, CGRAM and OAM every
// frame, so a restored state that is off shows up in the next frames.
std::vector<uint8_t> build_cart(void) {
  CartBuilder cart(CartBuilder::kLoRom, 0x20000);
  skeleton::put_reset(cart, {0xE2, 0x30}, skeleton::kKeepBank);  // native mode, SEP #$30, the idle loop
  cart.put(0x8080E0, {
                         0xE2, 0x20,        // SEP #$20
                         0xEE, 0x00, 0x02,  // INC $0200
                         0xAD, 0x00, 0x02,  // LDA $0200
                         0x8D, 0x16, 0x21,  // STA $2116 (VRAM address = counter)
                         0x9C, 0x17, 0x21,  // STZ $2117
                         0x8D, 0x18, 0x21,  // STA $2118
                         0x8D, 0x21, 0x21,  // STA $2121 (CGRAM address)
                         0x8D, 0x22, 0x21,  // STA $2122
                         0x8D, 0x22, 0x21,  // STA $2122
                         0x8D, 0x02, 0x21,  // STA $2102 (OAM address)
                         0x9C, 0x03, 0x21,  // STZ $2103
                         0x8D, 0x04, 0x21,  // STA $2104
                         0x8D, 0x04, 0x21,  // STA $2104
                         0x8D, 0x40, 0x21,  // STA $2140 (APU port 0)
                         0x40,              // RTI
                     });
  return cart.build();
}

void write_text(const std::string &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }
std::string read_text(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct HostSection {
  uint8_t bytes[6] = {'H', 'O', 'S', 'T', 0, 0};
};
HostSection g_host_section;
int g_after_loads = 0;

// The host section carries what the port's own snapshot section would: the
// CPU state and the frame counter, then a marker.
void host_section(void *v) {
  uint8_t *wram = g_cpu.wram;
  state_visit(v, &g_cpu, sizeof g_cpu);
  g_cpu.wram = wram;
  state_visit(v, &g_frame_counter, sizeof g_frame_counter);
  state_visit(v, g_host_section.bytes, sizeof g_host_section.bytes);
}
void host_save(void *v) { host_section(v); }
void host_load(void *v, int) { host_section(v); }
constexpr size_t kHostSize = sizeof(CpuState) + sizeof(int32_t) + 6;
void host_after(int) { g_after_loads++; }

const RecompHost kHost = {nullptr,   bridge_init, nmi_bridge, nullptr, "zolt_save",
                          host_save, host_load,   host_after, nullptr, nullptr};

struct Snapshot {
  std::vector<uint8_t> wram, vram, cgram, oam, aram;
  uint16_t s;
  int32_t frame;
  bool operator==(const Snapshot &o) const {
    return wram == o.wram && vram == o.vram && cgram == o.cgram && oam == o.oam && aram == o.aram && s == o.s &&
           frame == o.frame;
  }
};

Snapshot snap(void) {
  Snapshot sn;
  sn.wram.assign(g_cpu.wram, g_cpu.wram + kWramSize);
  const PpuMemories &mem = g_snes->ppu->mem;
  sn.vram.assign((const uint8_t *)mem.vram, (const uint8_t *)mem.vram + sizeof mem.vram);
  sn.cgram.assign((const uint8_t *)mem.cgram, (const uint8_t *)mem.cgram + sizeof mem.cgram);
  sn.oam.assign(mem.oam, mem.oam + sizeof mem.oam);
  sn.aram.assign(g_snes->apu->ram, g_snes->apu->ram + 65536);
  sn.s = g_cpu.s;
  sn.frame = g_frame_counter;
  return sn;
}

class SaveStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_roles_clear();  // the files an earlier test read are no files of this one
    rom = build_cart();
    runtime_register_host(&kHost);
    ASSERT_NE(SnesInit(rom.data(), rom.size()), nullptr);
    machine_reset(0);
    cpu_state_init(&g_cpu, runtime_wram());
    run_reset_vector();
    frames(3);
  }
  void TearDown() override { plat_roles_clear(); }
  void frames(int n) {
    const uint16_t pads[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; i++) run_frame(pads, 1, 0);
  }
  std::vector<uint8_t> save(void) {
    size_t n = state_save_memory(nullptr, 0);
    std::vector<uint8_t> blob(n);
    EXPECT_EQ(state_save_memory(blob.data(), blob.size()), n);
    return blob;
  }
  std::vector<uint8_t> rom;
};

TEST_F(SaveStateTest, RoundTripReplaysTheSameFrames) {
  std::vector<uint8_t> blob = save();
  ASSERT_GT(blob.size(), 200000u);
  frames(5);
  Snapshot after_first = snap();
  g_after_loads = 0;
  ASSERT_TRUE(state_load_memory(blob.data(), blob.size())) << state_last_error();
  EXPECT_EQ(g_after_loads, 1);
  frames(5);
  Snapshot after_second = snap();
  EXPECT_TRUE(after_second.wram == after_first.wram);
  EXPECT_TRUE(after_second.vram == after_first.vram);
  EXPECT_TRUE(after_second.cgram == after_first.cgram);
  EXPECT_TRUE(after_second.oam == after_first.oam);
  EXPECT_TRUE(after_second.aram == after_first.aram);
  EXPECT_EQ(after_second.s, after_first.s);
  EXPECT_EQ(after_second.frame, after_first.frame);
}

TEST_F(SaveStateTest, FileRoundTripAndAtomicReplace) {
  std::string path = std::string(BRELVAR_BINARY_DIR) + "/savestate_test.sltr";
  ASSERT_TRUE(state_save_file(path.c_str()));
  frames(2);
  Snapshot later = snap();
  ASSERT_TRUE(state_load_file(path.c_str()));
  frames(2);
  EXPECT_TRUE(snap() == later);
  // A folder that does not exist: the save fails and reports it.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(state_save_file((std::string(BRELVAR_BINARY_DIR) + "/no/such/dir/x.sltr").c_str()));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Failed fopen for save"), std::string::npos);
}

// The state file is written through a temporary file of its own: a link
// planted where an older writer put its fixed temporary name ("<path>.tmp")
// is never followed, a target that is a link is written through it, and the
// target keeps its mode.
TEST_F(SaveStateTest, FileWriteFollowsNoPlantedLink) {
  TempDir scratch("savestate_links");
  ASSERT_TRUE(scratch.ok());
  const std::string dir = scratch.path();
  std::string path = dir + "/state.sltr", victim = dir + "/victim", real = dir + "/real.sltr";
  write_text(victim, "keep me");
  ASSERT_EQ(symlink(victim.c_str(), (path + ".tmp").c_str()), 0);
  ASSERT_TRUE(state_save_file(path.c_str())) << state_last_error();
  EXPECT_EQ(read_text(victim), "keep me");
  EXPECT_EQ(read_text(path).substr(0, 4), "SLTR");

  // A target that is a link: the file it names is replaced, the link stays.
  write_text(real, "old");
  chmod(real.c_str(), 0640);
  std::string link = dir + "/link.sltr";
  ASSERT_EQ(symlink("real.sltr", link.c_str()), 0);
  ASSERT_TRUE(state_save_file(link.c_str())) << state_last_error();
  struct stat st;
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(read_text(real).substr(0, 4), "SLTR");
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ASSERT_TRUE(state_load_file(link.c_str())) << state_last_error();

  // No temporary file is left beside any of them.
  for (const auto &e : std::filesystem::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    EXPECT_TRUE(name == "victim" || name == "state.sltr" || name == "state.sltr.tmp" || name == "real.sltr" ||
                name == "link.sltr")
        << name;
  }
}

// A save over something that is not a regular file says what stands there
// and leaves it as it is.
TEST_F(SaveStateTest, SaveOverAFileThatIsNotRegularNamesIt) {
  std::string dir = std::string(BRELVAR_BINARY_DIR) + "/savestate_not_regular";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir + "/folder");
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char *reason;
  };
  const Case cases[] = {
      {dir + "/folder", "cannot write the state file: it is a folder"},
      {dir + "/fifo", "cannot write the state file: it is a named pipe (FIFO), not a regular file"},
  };
  for (const Case &c : cases) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(state_save_file(c.path.c_str())) << c.path;
    testing::internal::GetCapturedStdout();
    EXPECT_STREQ(state_last_error(), c.reason) << c.path;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir + "/folder"));
  EXPECT_TRUE(std::filesystem::is_fifo(dir + "/fifo"));
  std::filesystem::remove_all(dir);
}

// A load that cannot even read the file says why.
TEST_F(SaveStateTest, UnreadableStateFileSaysWhy) {
  TempDir scratch("savestate_unreadable");
  ASSERT_TRUE(scratch.ok());
  const std::string dir = scratch.path();
  write_text(dir + "/short", "SLTR");
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char *reason;
  };
  const Case cases[] = {
      {dir + "/missing", "cannot open the state file"},
      {dir, "not a regular file"},
      {dir + "/fifo", "not a regular file"},
      {dir + "/short", "state size out of range"},
  };
  for (const Case &c : cases) {
    EXPECT_FALSE(state_load_file(c.path.c_str())) << c.path;
    EXPECT_NE(std::string(state_last_error()).find(c.reason), std::string::npos)
        << c.path << ": " << state_last_error();
  }
}

TEST_F(SaveStateTest, SizeQueryMatchesSave) {
  size_t n = state_save_memory(nullptr, 0);
  std::vector<uint8_t> buf(n);
  EXPECT_EQ(state_save_memory(buf.data(), n), n);
  EXPECT_EQ(state_save_memory(buf.data(), n - 1), 0u);
  EXPECT_TRUE(state_validate_memory(buf.data(), n));
}

// Builds an older version of a blob from a version-8 one.
std::vector<uint8_t> downgrade(const std::vector<uint8_t> &b8, uint32_t version, size_t machine_end) {
  // Layout tail of version 8: ... timing(40) WRAM(131072) port(4) serial(7) multitap(16) host.
  size_t multitap = machine_end - 16, serial = multitap - 7, port = serial - 4, wram = port - kWramSize,
         timing = wram - 40;
  std::vector<uint8_t> out(b8.begin(), b8.begin() + timing);
  out[4] = (uint8_t)version;
  if (version >= 6) {
    out.insert(out.end(), b8.begin() + timing, b8.begin() + wram);
  } else {
    std::vector<uint8_t> old(48, 0);
    memcpy(old.data(), &b8[timing], 4);
    memcpy(old.data() + 16, &b8[timing + 8], 32);
    out.insert(out.end(), old.begin(), old.end());
  }
  out.insert(out.end(), b8.begin() + wram, b8.begin() + serial);
  if (version >= 7) out.insert(out.end(), b8.begin() + serial, b8.begin() + multitap);
  if (version >= 5) out.insert(out.end(), b8.begin() + machine_end, b8.end());
  return out;
}

TEST_F(SaveStateTest, OlderVersionsLoad) {
  std::vector<uint8_t> b8 = save();
  size_t machine_end = b8.size() - kHostSize;
  for (uint32_t version : {4u, 5u, 6u, 7u}) {
    std::vector<uint8_t> old = downgrade(b8, version, machine_end);
    g_snes->wrio = 0x12;
    g_snes->auto_read[0] = 0x1234;
    ASSERT_TRUE(state_load_memory(old.data(), old.size())) << "version " << version << ": " << state_last_error();
    EXPECT_EQ(g_snes->wrio, 0xFF) << version;
    EXPECT_EQ(g_snes->auto_read[0], 0) << version;
  }
  // A version-4 blob ends after the WRAM port address: one more byte fails.
  std::vector<uint8_t> v4 = downgrade(b8, 4, machine_end);
  v4.push_back(0);
  EXPECT_FALSE(state_validate_memory(v4.data(), v4.size()));
}

TEST_F(SaveStateTest, DamagedBlobsLeaveTheMachineUntouched) {
  std::vector<uint8_t> good = save();
  struct Case {
    const char *what;
    std::vector<uint8_t> blob;
  };
  auto with = [&](size_t off, uint8_t v) {
    std::vector<uint8_t> b = good;
    b[off] = v;
    return b;
  };
  size_t timing = good.size() - kHostSize - 16 - 7 - 4 - kWramSize - 40;
  size_t port = good.size() - kHostSize - 16 - 7 - 4;
  std::vector<Case> cases = {
      {"7 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 7)},
      {"truncated in the APU", std::vector<uint8_t>(good.begin(), good.begin() + 1000)},
      {"truncated in WRAM", std::vector<uint8_t>(good.begin(), good.begin() + (long)(timing + 100))},
      {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"one byte over",
       [&] {
         auto b = good;
         b.push_back(0);
         return b;
       }()},
      {"magic RTLS",
       [&] {
         auto b = good;
         memcpy(b.data(), "RTLS", 4);
         return b;
       }()},
      {"version 3", with(4, 3)},
      {"version 9", with(4, 9)},
      {"beam line 300",
       [&] {
         auto b = good;
         b[timing + 2] = 0x2C;
         b[timing + 3] = 0x01;
         return b;
       }()},
      {"beam h 2000",
       [&] {
         auto b = good;
         b[timing] = 0xD0;
         b[timing + 1] = 0x07;
         return b;
       }()},
      {"WRAM port beyond 128 KB", with(port + 2, 0x05)},
  };
  // A damaged picture section header.
  {
    StateVisitor count;
    state_visitor_memory(&count, nullptr, 0, 8, 1);
    cpu_regs_serialize(g_snes->cpu_regs, &count);
    apu_serialize(
        g_snes->apu, [](void *c, void *b, size_t n) { state_visit(c, b, n); }, &count);
    dma_serialize(g_snes->dma, &count);
    cases.push_back({"picture header", with(count.position + 1, 'X')});
    // A DMA channel with an impossible transfer mode (byte 16 of channel 0).
    cases.push_back({"DMA mode 9", with(count.position - 216 + 16, 9)});
  }
  // The sound unit: APU block at 32, S-DSP block after it, SPC700 block last.
  {
    const size_t apu = 8 + 24, dsp = apu + 65576, spc = dsp + 33664;
    auto with16 = [&](size_t off, uint16_t v) {
      std::vector<uint8_t> b = good;
      b[off] = (uint8_t)v;
      b[off + 1] = (uint8_t)(v >> 8);
      return b;
    };
    const size_t voice0 = dsp + 128, global = dsp + 816;
    const uint32_t write = (uint32_t)good[dsp + 33652] | (uint32_t)good[dsp + 33653] << 8 |
                           (uint32_t)good[dsp + 33654] << 16 | (uint32_t)good[dsp + 33655] << 24;
    std::vector<uint8_t> overfull = good;
    const uint32_t read = write - 8193;
    for (int i = 0; i < 4; i++) overfull[dsp + 33656 + i] = (uint8_t)(read >> (8 * i));
    const std::vector<Case> sound = {
        {"APU boot ROM flag 2", with(apu + 65536, 2)},
        {"APU timer 0 output 16", with(apu + 65554 + 3, 16)},
        {"APU timer 2 countdown 16", with(apu + 65554 + 10, 16)},
        {"APU timer 1 enabled 2", with(apu + 65554 + 5 + 4, 2)},
        {"S-DSP voice pitch $4000", with16(voice0 + 0, 0x4000)},
        {"S-DSP voice level 2048", with16(voice0 + 76, 2048)},
        {"S-DSP envelope state 3", with(voice0 + 66, 3)},
        {"S-DSP block flags 4", with(voice0 + 48, 4)},
        {"S-DSP key-on phase 2", with(global + 2, 2)},
        {"S-DSP echo history position 8", with(global + 26, 8)},
        {"S-DSP echo length 100", with16(global + 20, 100)},
        {"S-DSP ring fill 8,193", overfull},
        {"SPC700 carry 2", with(spc + 6, 2)},
        {"SPC700 halted 2", with(spc + 14, 2)},
    };
    cases.insert(cases.end(), sound.begin(), sound.end());
  }
  // The cartridge section: a blob saved with 2 KB of battery RAM does not fit
  // this cartridge, which has none.
  {
    std::vector<uint8_t> b = good;
    const size_t cart = 8 + 24 + 65576 + 33664 + 15 + 216 + 66664;
    b.insert(b.begin() + (long)cart, 2048, 0);
    cases.push_back({"battery RAM of another size", b});
  }
  std::vector<uint8_t> big(kStateMaxSize + 1, 0);
  memcpy(big.data(), "SLTR\x08\0\0\0", 8);
  cases.push_back({"16 MiB + 1", big});

  for (const Case &c : cases) {
    Snapshot before = snap();
    CpuState cpu_before = g_cpu;
    EXPECT_FALSE(state_load_memory(c.blob.data(), c.blob.size())) << c.what;
    EXPECT_TRUE(snap() == before) << c.what;
    EXPECT_EQ(0, memcmp(&cpu_before, &g_cpu, sizeof g_cpu)) << c.what;
    EXPECT_STRNE(state_last_error(), "") << c.what;
  }
  // The machine still runs and saves the same blob as before.
  std::vector<uint8_t> again = save();
  EXPECT_EQ(again, good);
}

// The sound timing a state does not hold (the APU's port queue, its clock
// and its tie to the CPU's time line) is set by every load from the state
// alone, whether the load takes or is refused: a queue left full of writes
// stamped far ahead, or a clock from another run, never reaches past it.
TEST_F(SaveStateTest, ALoadSetsTheSoundTimingFromTheStateAlone) {
  const std::vector<uint8_t> good = save();
  std::vector<uint8_t> damaged = good;
  damaged[8 + 24 + 65536] = 2;  // the APU's boot ROM flag
  ASSERT_TRUE(state_load_memory(good.data(), good.size())) << state_last_error();
  const SoundTiming clean(g_snes->apu);
  struct Case {
    const char *what;
    const std::vector<uint8_t> &blob;
    int frames_before;  // run after the good load, before the timing is spoilt
    bool loads;
  } cases[] = {
      {"a load after more frames", good, 4, true},
      {"a refused load", damaged, 0, false},
  };
  for (const Case &c : cases) {
    ASSERT_TRUE(state_load_memory(good.data(), good.size())) << c.what << ": " << state_last_error();
    frames(c.frames_before);
    Apu *apu = g_snes->apu;
    const uint64_t ahead = apu_cpu_time(g_frame_counter + 1000, 0);
    for (uint32_t i = 0; apu_port_queue(apu, i & 3, (uint8_t)i, ahead + i); i++) {
    }
    apu->clock += 5000;
    testing::internal::CaptureStderr();
    EXPECT_EQ(state_load_memory(c.blob.data(), c.blob.size()), c.loads) << c.what;
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(SoundTiming(g_snes->apu) == clean) << c.what;
    // The machine runs on: its port writes find room in the queue.
    testing::internal::CaptureStderr();
    frames(2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("[apu]"), std::string::npos) << c.what << ": " << err;
  }
}

}  // namespace

// The SuperFX is outside save states: a capture first lets a running program
// reach its STOP, and one that never stops refuses the capture.
TEST_F(SaveStateTest, SuperFxProgramRunsToItsStopOrTheCaptureIsRefused) {
  std::vector<uint8_t> image(0x20000, 0);
  const uint8_t counts[] = {0xD1, 0xD1, 0xD1, 0x00, 0x01};  // INC R1 x3; STOP
  const uint8_t spins[] = {0x05, 0xFE, 0x01};               // BRA to itself
  memcpy(image.data() + 0x1000, counts, sizeof counts);
  memcpy(image.data() + 0x2000, spins, sizeof spins);
  ASSERT_TRUE(cart_load(g_snes->cart, kCartSuperFx, image.data(), (uint32_t)image.size(), 0x8000));
  machine_bus_refresh(g_snes);
  SuperFx *fx = g_snes->cart->superfx;
  ASSERT_NE(fx, nullptr);
  superfx_write_reg(fx, 0x301E, 0x00);
  superfx_write_reg(fx, 0x301F, 0x90);  // $00:9000
  ASSERT_TRUE(superfx_running(fx));
  EXPECT_GT(state_save_memory(nullptr, 0), 0u);
  EXPECT_FALSE(superfx_running(fx));
  EXPECT_EQ(superfx_read_reg(fx, 0x3002), 3);  // R1 low byte

  superfx_write_reg(fx, 0x301E, 0x00);
  superfx_write_reg(fx, 0x301F, 0xA0);  // $00:A000, never stops
  testing::internal::CaptureStderr();
  EXPECT_EQ(state_save_memory(nullptr, 0), 0u);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string(state_last_error()).find("SuperFX is still running"), std::string::npos);
  EXPECT_NE(err.find("[SaveState] Save refused"), std::string::npos);
}
