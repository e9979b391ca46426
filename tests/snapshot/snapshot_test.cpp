// The native snapshot section in whole save states of a running synthetic
// cartridge with the frame renderer on: a state taken mid-run and loaded
// again replays the same frames exactly (machine, CPU record, linkage latch,
// widescreen caches and picture); damaged sections are refused whole with
// the machine untouched; older section versions load.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "port/bridge/game_bridge.h"
#include "port/render/render.h"
#include "port/render/widescreen.h"
#include "port/render/ws_objects.h"
#include "port/saves/snapshot_section.h"
#include "runtime/apu/apu.h"
#include "runtime/core/bus.h"
#include "runtime/core/cpu.h"
#include "runtime/core/recomp.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/frame.h"
#include "runtime/host/savestate.h"
#include "runtime/ppu/ppu.h"
#include "tests/render/match_scene.h"
#include "tests/render/object_scene.h"
#include "tests/support/bytes.h"
#include "tests/support/cart_builder.h"
#include "tests/support/cart_skeleton.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A vertical blank that changes WRAM, VRAM, CGRAM and OAM every frame.
Bytes build_cart(void) {
  CartBuilder cart(CartBuilder::kLoRom, 0x20000);
  skeleton::put_reset(cart, {0xE2, 0x30}, skeleton::kKeepBank);  // native mode, SEP #$30, the idle loop
  cart.put(0x8080E0, {
                         0xE2, 0x20,        // SEP #$20
                         0xEE, 0x00, 0x02,  // INC $0200
                         0xAD, 0x00, 0x02,  // LDA $0200
                         0x8D, 0x16, 0x21,  // STA $2116
                         0x9C, 0x17, 0x21,  // STZ $2117
                         0x8D, 0x18, 0x21,  // STA $2118
                         0x8D, 0x21, 0x21,  // STA $2121
                         0x8D, 0x22, 0x21,  // STA $2122
                         0x8D, 0x22, 0x21,  // STA $2122
                         0x8D, 0x40, 0x21,  // STA $2140
                         0x40,              // RTI
                     });
  return cart.build();
}

const RecompHost kHost = {nullptr,
                          bridge_init,
                          nmi_bridge,
                          render_frame,
                          "zolt_save",
                          snapshot_section_capture,
                          snapshot_section_restore,
                          snapshot_section_reset,
                          nullptr,
                          snapshot_section_validate};

constexpr int kColumns = 71;
constexpr int kWidth = 256 + 2 * kColumns;

// Everything a resumed run must reproduce.
struct World {
  Bytes wram, vram, cgram, oam, aram, cpu, picture, slots, records, cache;
  int32_t frame;
  LinkageRecord link;
  bool operator==(const World &o) const {
    return wram == o.wram && vram == o.vram && cgram == o.cgram && oam == o.oam && aram == o.aram && cpu == o.cpu &&
           picture == o.picture && slots == o.slots && records == o.records && cache == o.cache && frame == o.frame &&
           link.valid == o.link.valid && link.entry_s == o.link.entry_s && link.entry_kind == o.link.entry_kind;
  }
};

Bytes bytes_of(const void *p, size_t n) { return Bytes((const uint8_t *)p, (const uint8_t *)p + n); }

class Snapshot : public ::testing::Test {
 protected:
  void SetUp() override {
    snapshot_section_reset_for_tests();
    rom = build_cart();
    objscene::build_rom(objects_rom);
    runtime_register_host(&kHost);
    ASSERT_NE(SnesInit(rom.data(), rom.size()), nullptr);
    machine_reset(0);
    cpu_state_init(&g_cpu, runtime_wram());
    run_reset_vector();
    RenderOptions o{};
    o.true_widescreen = 1;
    o.aspect_ratio = 2;
    o.rom = objects_rom.data();
    o.rom_size = objects_rom.size();
    render_set_options(&o);
    render_reset_stadium_key();
    ws_object_cache_reset();
    picture.assign((size_t)kWidth * 224, 0);
    frames(2);
    // A match with a runner the game froze outside the picture (stepped by
    // the renderer each frame) and one standing in the right columns.
    scene::build(g_snes->ppu, g_snes->wram, scene::Camera{{800, 800}, {600, 600}});
    uint8_t *w = g_snes->wram;
    objscene::player(w, 0, -40, 100, 1, 1, 4);
    objscene::put16(w, objscene::slot_page(0) + 0x1E, 1);
    objscene::player(w, 1, 300, 80, 3);
    // Two recorded replay frames.
    objscene::put16(w, 0x18A0, 0x0600);
    for (uint16_t i : {0x0010, 0x0012}) {
      objscene::put16(w, 0x18A4, i);
      objscene::put16(w, 0x10000 + (uint32_t)ws_replay_key(i), 0x0400);
      ws_object_cache_step(w, 0x8BAAFD);
    }
    objscene::put16(w, 0x18AA, 0x000E);
    ws_object_cache_step(w, 0x8BAE80);
    frames(3);
  }
  void TearDown() override {
    render_set_options(nullptr);
    if (g_snes && g_snes->ppu) ppu_begin_frame(g_snes->ppu, nullptr, 0, 0);
  }
  // Frames as the main loop runs them: the frame, then its picture.
  void frames(int n) {
    const uint16_t pads[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; i++) {
      run_frame(pads, 1, 0);
      render_set_frame_columns(1, kColumns);
      ppu_begin_frame(g_snes->ppu, picture.data(), kWidth * 4, kPpuRenderWholeLine | kPpuRenderNoSpriteLimits);
      render_frame();
    }
  }
  Bytes save(void) {
    size_t n = state_save_memory(nullptr, 0);
    Bytes blob(n);
    EXPECT_EQ(state_save_memory(blob.data(), blob.size()), n);
    return blob;
  }
  World world(void) {
    World s;
    s.wram = bytes_of(g_snes->wram, kWramSize);
    const PpuMemories &m = g_snes->ppu->mem;
    s.vram = bytes_of(m.vram, sizeof m.vram);
    s.cgram = bytes_of(m.cgram, sizeof m.cgram);
    s.oam = bytes_of(m.oam, sizeof m.oam);
    s.aram = bytes_of(g_snes->apu->ram, 65536);
    s.cpu = bytes_of(&g_cpu, sizeof g_cpu);
    s.picture = bytes_of(picture.data(), picture.size() * 4);
    s.slots.resize(kWsSlotTableImageSize);
    ws_slot_table_capture(s.slots.data());
    s.records.resize(kWsObjectRecordsImageSize);
    ws_object_records_capture(s.records.data());
    s.cache.resize(kWsObjectCacheImageSize);
    ws_object_cache_capture(s.cache.data());
    s.frame = g_frame_counter;
    linkage_save(&s.link);
    return s;
  }
  // The section of a blob (the last bytes).
  static size_t section_at(const Bytes &blob) { return blob.size() - kSnapshotSizeV4; }

  Bytes rom;
  RomImage objects_rom{0x100000};
  std::vector<uint32_t> picture;
};

// Quicksave, more frames, quickload, the same frames again: the same WRAM,
// VRAM, OAM, CPU state, widescreen caches and picture.
TEST_F(Snapshot, ResumedRunReplaysTheSameFrames) {
  const Bytes blob = save();
  ASSERT_EQ(Bytes(blob.begin() + (long)section_at(blob), blob.begin() + (long)section_at(blob) + 4),
            (Bytes{'Z', 'O', 'L', 'N'}));
  frames(9);
  const World first = world();
  // The stepped runner shows in the left columns: the object pass ran.
  ASSERT_EQ(ws_slot_entry(objscene::slot_page(0))->active, 1);

  ASSERT_TRUE(state_load_memory(blob.data(), blob.size())) << state_last_error();
  frames(9);
  const World second = world();
  EXPECT_TRUE(second.wram == first.wram);
  EXPECT_TRUE(second.vram == first.vram);
  EXPECT_TRUE(second.oam == first.oam);
  EXPECT_TRUE(second.cpu == first.cpu);
  EXPECT_TRUE(second.picture == first.picture);
  EXPECT_TRUE(second.slots == first.slots);
  EXPECT_TRUE(second.records == first.records);
  EXPECT_TRUE(second.cache == first.cache);
  EXPECT_TRUE(second == first);
}

// Saving, then loading what was saved, leaves the CPU record, frame
// counter, frame clock, counters and latch as they were saved; everything
// changed in between comes back.
TEST_F(Snapshot, LoadPutsTheHostStateBack) {
  recomp_latch_linkage(0x01F3, 3);  // a call latched but not yet entered
  const Bytes blob = save();
  const World saved = world();
  uint64_t start = 0;
  uint8_t in_frame = 0;
  frame_clock_get(&start, &in_frame);
  const uint64_t io = bus_io_accesses, apu = apu_port_accesses, seen = apu_touch_prev_accesses(),
                 touch = apu_last_touch_cycle;
  const uint8_t fastrom = bus_fastrom, hdma = bus_hdma_enable;

  g_cpu.a ^= 0x1234;
  g_cpu.flag_c ^= 1;
  g_cpu.master_cycles += 77;
  g_frame_counter += 5;
  recomp_latch_linkage(0x0100, 2);
  frame_clock_set(start + 99, 1);
  bus_io_accesses += 256;
  apu_port_accesses += 512;
  apu_touch_restore(seen + 3, touch + 4);
  bus_fastrom ^= 1;
  bus_hdma_enable ^= 0xFF;
  ws_slot_table_clear();
  ws_object_records_clear();
  ws_object_cache_reset();

  ASSERT_TRUE(state_load_memory(blob.data(), blob.size())) << state_last_error();
  const World loaded = world();
  EXPECT_TRUE(loaded.cpu == saved.cpu);
  EXPECT_EQ(loaded.frame, saved.frame);
  EXPECT_TRUE(loaded.slots == saved.slots);
  EXPECT_TRUE(loaded.records == saved.records);
  EXPECT_TRUE(loaded.cache == saved.cache);
  EXPECT_EQ(loaded.link.valid, 1);
  EXPECT_EQ(loaded.link.entry_s, 0x01F3);
  EXPECT_EQ(loaded.link.entry_kind, 3);
  uint64_t start2 = 0;
  uint8_t in_frame2 = 0;
  frame_clock_get(&start2, &in_frame2);
  EXPECT_EQ(start2, start);
  EXPECT_EQ(in_frame2, in_frame);
  EXPECT_EQ(bus_io_accesses, io);
  EXPECT_EQ(apu_port_accesses, apu);
  EXPECT_EQ(apu_touch_prev_accesses(), seen);
  EXPECT_EQ(apu_last_touch_cycle, touch);
  EXPECT_EQ(bus_fastrom, fastrom);
  EXPECT_EQ(bus_hdma_enable, hdma);
  EXPECT_EQ(interp_active, 0);
  // And the state saves as the same bytes again.
  EXPECT_EQ(save(), blob);
}

// A refused section says why.
TEST_F(Snapshot, RefusalGivesTheReason) {
  Bytes blob = save();
  blob[section_at(blob) + kSnapshotObjectCacheOffset + 2] = 1;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(state_load_memory(blob.data(), blob.size()));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_STREQ(snapshot_section_message(), "widescreen object-cache image damaged");
  EXPECT_NE(err.find("[Save] Snapshot section refused: widescreen object-cache image damaged"), std::string::npos);
}

// Each damaged section is refused in the dry run: nothing of it is applied,
// the machine and the caches stay as they were, and the reason is given.
TEST_F(Snapshot, DamagedSectionsAreRefused) {
  const Bytes good = save();
  const size_t s = section_at(good);
  auto put64 = [](Bytes &b, size_t at, uint64_t v) {
    for (int i = 0; i < 8; i++) b[at + i] = (uint8_t)(v >> (8 * i));
  };
  // A version-2 or -3 section: the first 4,880 bytes.
  auto shorter = [&](Bytes &b, uint32_t version) {
    b.resize(s + kSnapshotSizeV2);
    put32(b, s + 4, version);
    put32(b, s + 8, kSnapshotSizeV2);
  };
  const size_t slot = s + kSnapshotSlotTableOffset, rec = s + kSnapshotObjectRecordsOffset,
               cache = s + kSnapshotObjectCacheOffset;
  const struct {
    const char *what;
    std::function<void(Bytes &)> edit;
  } cases[] = {
      {"size field 4,880 on 234,260 bytes", [&](Bytes &b) { put32(b, s + 8, kSnapshotSizeV2); }},
      {"unknown size 5,000", [&](Bytes &b) { put32(b, s + 8, 5000); }},
      {"size 128 on a version 4", [&](Bytes &b) { b.resize(s + 128), put32(b, s + 8, 128); }},
      {"one byte short", [&](Bytes &b) { b.pop_back(); }},
      {"one byte over", [&](Bytes &b) { b.push_back(0); }},
      {"version 0", [&](Bytes &b) { put32(b, s + 4, 0); }},
      {"version 5", [&](Bytes &b) { put32(b, s + 4, 5); }},
      {"version 1 with 234,260 bytes", [&](Bytes &b) { put32(b, s + 4, 1); }},
      {"magic", [&](Bytes &b) { b[s] = 'X'; }},
      {"frame counter 2^31", [&](Bytes &b) { put32(b, s + 12, 0x80000000u); }},
      {"entry kind 1", [&](Bytes &b) { b[s + 28] = 1; }},
      {"flag C 2", [&](Bytes &b) { b[s + 36] = 2; }},
      {"in-frame 2", [&](Bytes &b) { b[s + 104] = 2; }},
      {"FastROM 2", [&](Bytes &b) { b[s + 105] = 2; }},
      {"reserved byte 107", [&](Bytes &b) { b[s + 107] = 1; }},
      {"linkage valid 2", [&](Bytes &b) { b[s + 108] = 2; }},
      {"linkage kind 1", [&](Bytes &b) { b[s + 109] = 1; }},
      {"in a frame before its start",
       [&](Bytes &b) {
         b[s + 104] = 1;
         put64(b, s + 96, 1000);
         put64(b, s + 48, 999);
       }},
      {"version 2 with a fingerprint",
       [&](Bytes &b) {
         shorter(b, 2);
         b[s + 112] = 1;
       }},
      {"slot table: reserved byte", [&](Bytes &b) { b[slot + 1] = 1; }},
      {"slot table: script position out of range", [&](Bytes &b) { b[slot + 10] = 131; }},
      {"slot table: animation index 8", [&](Bytes &b) { b[slot + 14] = 8; }},
      {"object records: ring index 8", [&](Bytes &b) { b[rec + 76] = 8; }},
      {"object records: reserved byte", [&](Bytes &b) { b[rec + 171] = 1; }},
      {"object cache: odd key", [&](Bytes &b) { b[cache] = 0x11; }},
      {"object cache: reserved bytes", [&](Bytes &b) { b[cache + 2] = 1; }},
      {"object cache: replay data beyond $7700",
       [&](Bytes &b) {
         const size_t record7 = cache + 4 + 448 * 7;  // the frame recorded at index $10
         ASSERT_EQ(b[record7 + 1], 0x04);
         b[record7 + 2] = 0x01;
         b[record7 + 3] = 0x77;
       }},
  };
  for (const auto &k : cases) {
    SCOPED_TRACE(k.what);
    Bytes blob = good;
    k.edit(blob);
    const World before = world();
    EXPECT_FALSE(state_validate_memory(blob.data(), blob.size()));
    EXPECT_FALSE(state_load_memory(blob.data(), blob.size()));
    EXPECT_STRNE(state_last_error(), "");
    EXPECT_TRUE(world() == before);
  }
  EXPECT_EQ(save(), good);
}

// Sections of versions 1 to 3 load: version 1 carries the CPU record only
// (every widescreen cache starts afresh), 2 and 3 add the slot table and
// object records (the object cache starts afresh).
TEST_F(Snapshot, OlderSectionVersionsLoad) {
  const Bytes good = save();
  const World saved = world();
  const size_t s = section_at(good);
  Bytes empty_cache(kWsObjectCacheImageSize), empty_slots(kWsSlotTableImageSize),
      empty_records(kWsObjectRecordsImageSize);
  ws_object_cache_reset();
  ws_object_cache_capture(empty_cache.data());
  ASSERT_NE(empty_cache, saved.cache);
  ASSERT_NE(empty_slots, saved.slots);
  for (uint32_t version : {1u, 2u, 3u}) {
    SCOPED_TRACE(version);
    const uint32_t size = version == 1 ? kSnapshotSizeV1 : kSnapshotSizeV2;
    Bytes blob(good.begin(), good.begin() + (long)(s + size));
    blob[s + 4] = (uint8_t)version;
    for (int i = 0; i < 4; i++) blob[s + 8 + i] = (uint8_t)(size >> (8 * i));
    g_cpu.a ^= 0x5555;
    ASSERT_TRUE(state_load_memory(blob.data(), blob.size())) << state_last_error();
    const World loaded = world();
    EXPECT_TRUE(loaded.cpu == saved.cpu);
    EXPECT_TRUE(loaded.cache == empty_cache);
    EXPECT_TRUE(loaded.slots == (version == 1 ? empty_slots : saved.slots));
    EXPECT_TRUE(loaded.records == (version == 1 ? empty_records : saved.records));
  }
}

// A section is valid only inside a save state of version 5 or later; after
// the load of an older state every widescreen cache starts afresh, whatever
// an earlier read left pending.
TEST_F(Snapshot, OlderSaveStatesResetTheCaches) {
  const Bytes good = save();
  const size_t s = section_at(good);
  EXPECT_EQ(snapshot_section_validate(good.data() + s, kSnapshotSizeV4, 5), 1);
  EXPECT_EQ(snapshot_section_validate(good.data() + s, kSnapshotSizeV4, 4), 0);
  StateVisitor v;
  state_visitor_memory(&v, const_cast<uint8_t *>(good.data()), good.size(), s, 0);
  snapshot_section_restore(&v, 8);
  EXPECT_EQ(v.position, good.size());
  snapshot_section_reset(4);
  Bytes slots(kWsSlotTableImageSize), fresh(kWsSlotTableImageSize);
  ws_slot_table_capture(slots.data());
  EXPECT_EQ(slots, fresh);
  EXPECT_EQ(g_ws.key_b, 0xFFFF);
}

// An unknown size in the header ends the read after the header.
TEST_F(Snapshot, UnknownSizeStopsTheRead) {
  Bytes blob = save();
  const size_t s = section_at(blob);
  blob[s + 8] = 0x88;  // 234,120
  const Bytes cpu = bytes_of(&g_cpu, sizeof g_cpu);
  StateVisitor v;
  state_visitor_memory(&v, blob.data(), blob.size(), s, 0);
  snapshot_section_restore(&v, 8);
  EXPECT_EQ(v.position, s + kSnapshotHeaderSize);
  EXPECT_EQ(v.error, 0);
  EXPECT_EQ(bytes_of(&g_cpu, sizeof g_cpu), cpu);
  EXPECT_STREQ(snapshot_section_message(), "unknown section size");
}

}  // namespace
