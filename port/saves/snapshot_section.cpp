// The native snapshot section: capture, validation, restore and the reset
// after every load. The runtime calls these under the emulation lock.
#include "port/saves/snapshot_section.h"

#include <cstdio>
#include <cstring>

#include "port/render/widescreen.h"
#include "port/render/ws_objects.h"
#include "port/saves/save_internal.h"
#include "runtime/apu/apu.h"
#include "runtime/core/bus.h"
#include "runtime/core/cpu.h"
#include "runtime/core/recomp.h"
#include "runtime/core/runtime_state.h"
#include "runtime/host/floor.h"
#include "runtime/machine/machine.h"
#include "port/common/le_bytes.h"

namespace {

// Header offsets.
enum : size_t {
  kMagic = 0,
  kVersion = 4,
  kSize = 8,
  kFrame = 12,
  // Fourteen bytes: five 16-bit registers at +0 to +8, then DB, PB, entry kind and P at +10 to
  // +13, so the flag bytes start at 16 + 14 = 30.
  kCpu = 16,    // A, X, Y, S, D, DB, PB, entry kind, P
  kFlags = 30,  // M, X, E, N, V, Z, C, I, D
  kOpenBus = 39,
  kCycles = 40,  // cpu_cycles, master_cycles, insn_start_cycles
  kIoAccesses = 64,
  kApuAccesses = 72,
  kApuAccessesSeen = 80,
  kApuSyncTime = 88,
  kFrameStart = 96,
  kInFrame = 104,
  kFastRom = 105,
  kHdmaEnable = 106,
  // The one header byte that capture gives no value of its own; it stays 0 from the memset, and
  // check refuses anything else.
  kZero = 107,
  kLinkValid = 108,
  kLinkKind = 109,
  kLinkS = 110,
  // Sixteen bytes, 112 to 127, which fill the header exactly to kSnapshotHeaderSize.
  kFingerprint = 112,
};

const char kMagicText[4] = {'Z', 'O', 'L', 'N'};

// What the last accepted section carried, kept from load_extra to after_load.
struct Pending {
  bool widescreen;  // slot table and object records
  bool cache;       // object cache
  bool fingerprint;
  uint8_t print[16];
} g_pending;

char g_message[160];
int g_refusals_logged;  // the first 16 refusals of a process are said

// Capture and restore each reuse one static buffer of 234,260 bytes, so two captures, or two
// restores, must never overlap.
uint8_t g_capture[kSnapshotSizeV4];
uint8_t g_restore[kSnapshotSizeV4];

// Returns false so that a check can refuse and leave in one statement. The message is replaced on
// each refusal, also once the log has gone quiet; text past 159 characters is cut.
bool refuse(const char *why) {
  snprintf(g_message, sizeof g_message, "%s", why);
  if (g_refusals_logged < 16) {  // a damaged file or peer must not flood the log
    g_refusals_logged++;
    fprintf(stderr, "[Save] Snapshot section refused: %s\n", why);
  }
  return false;
}

bool entry_kind_ok(uint8_t k) { return k == 0 || k == 2 || k == 3; }

// Versions 2 and 3 share one size, so the size alone cannot tell them apart; they differ in
// whether the fingerprint bytes may be used.
bool size_fits_version(uint32_t version, uint32_t size) {
  switch (version) {
    case 1: return size == kSnapshotSizeV1;
    case 2:
    case 3: return size == kSnapshotSizeV2;
    case 4: return size == kSnapshotSizeV4;
    default: return false;
  }
}

// Decides on the bytes alone and applies nothing; only the message and the refusal count change.
// The tests are ordered: the length comes first because each header read relies on it, and the
// size must match the version before the images are looked at.
bool check(const uint8_t *b, size_t size, int state_version) {
  if (!b || size < kSnapshotHeaderSize) return refuse("section shorter than its header");
  if (state_version < 5) return refuse("save states before version 5 carry no section");
  if (std::memcmp(b + kMagic, kMagicText, 4) != 0) return refuse("not a ZOLN section");
  const uint32_t version = save_get_u32(b + kVersion);
  const uint32_t declared = save_get_u32(b + kSize);
  if (version < 1 || version > kSnapshotSectionVersion) return refuse("unknown section version");
  if (!size_fits_version(version, declared)) return refuse("section size does not fit its version");
  // Restore passes the declared size itself, so this can only fail for validate, whose caller
  // gives the length separately.
  if (declared != size) return refuse("section size field differs from the bytes present");
  // Restore casts the value to int32_t, so anything with the top bit set would turn into a
  // negative frame number.
  if (save_get_u32(b + kFrame) >= 0x80000000u) return refuse("frame counter out of range");
  if (!entry_kind_ok(b[kCpu + 12])) return refuse("CPU entry kind out of range");
  for (int i = 0; i < 9; i++)
    if (b[kFlags + i] > 1) return refuse("CPU flag byte out of range");
  if (b[kInFrame] > 1 || b[kFastRom] > 1) return refuse("frame or FastROM flag out of range");
  if (b[kZero] != 0) return refuse("reserved header byte set");
  if (b[kLinkValid] > 1 || !entry_kind_ok(b[kLinkKind])) return refuse("linkage latch out of range");
  // kCycles + 8 is master_cycles. The comparison counts only inside a frame; outside one, any
  // stored start is accepted.
  if (b[kInFrame] && save_get_u64(b + kCycles + 8) < save_get_u64(b + kFrameStart))
    return refuse("machine time before the start of its frame");
  // In versions 1 and 2 bytes 112 to 127 carry no meaning and must be zero. From version 3 on they
  // hold the fingerprint, and any value passes.
  if (version <= 2) {
    for (int i = 0; i < 16; i++)
      if (b[kFingerprint + i]) return refuse("scenery fingerprint in a section that has none");
  }
  // Only 128, 4,880 and 234,260 are possible by now, so this covers versions 2 to 4. The slot
  // table has the 704 bytes from 128 to 831, the object records the 4,048 bytes from 832 to 4,879.
  if (size >= kSnapshotSizeV2) {
    if (!ws_slot_table_check(b + kSnapshotSlotTableOffset, kWsSlotTableImageSize))
      return refuse("widescreen slot-table image damaged");
    if (!ws_object_records_check(b + kSnapshotObjectRecordsOffset, kWsObjectRecordsImageSize))
      return refuse("widescreen object-record image damaged");
  }
  if (size == kSnapshotSizeV4 && !ws_object_cache_check(b + kSnapshotObjectCacheOffset, kWsObjectCacheImageSize))
    return refuse("widescreen object-cache image damaged");
  // An accepted section clears the reason left by an earlier refusal, so an empty message means
  // the last check passed.
  g_message[0] = '\0';
  return true;
}

// Fills bytes 16 to 63 of the header, apart from nothing else in it; get_cpu reads the same layout
// back, so the two must change together.
void put_cpu(uint8_t *b) {
  const CpuState &c = g_cpu;
  save_put_u16(b + kCpu, c.a);
  save_put_u16(b + kCpu + 2, c.x);
  save_put_u16(b + kCpu + 4, c.y);
  save_put_u16(b + kCpu + 6, c.s);
  save_put_u16(b + kCpu + 8, c.d);
  b[kCpu + 10] = c.db;
  b[kCpu + 11] = c.pb;
  b[kCpu + 12] = c.entry_kind;
  // Native code leaves the packed byte to be built from the flag bytes
  // (the state) where it is read: here, without touching the CPU.
  CpuState packed = c;
  cpu_pack_flags(&packed);
  b[kCpu + 13] = packed.p;
  // This order is part of the stored format and must match the pointer list in get_cpu; swapping
  // two entries in one of them would exchange flags without any check noticing.
  const uint8_t flags[9] = {c.flag_m, c.flag_x, c.flag_e, c.flag_n, c.flag_v, c.flag_z, c.flag_c, c.flag_i, c.flag_d};
  std::memcpy(b + kFlags, flags, 9);
  b[kOpenBus] = c.open_bus;
  save_put_u64(b + kCycles, c.cpu_cycles);
  save_put_u64(b + kCycles + 8, c.master_cycles);
  save_put_u64(b + kCycles + 16, c.insn_start_cycles);
}

// Runs only after check has accepted the bytes, so the flags are known to be 0 or 1 and the entry
// kind to be a permitted one. The packed P and the separate flag bytes are both taken as stored;
// neither is rebuilt from the other.
void get_cpu(const uint8_t *b) {
  CpuState &c = g_cpu;  // the work-RAM pointer stays
  c.a = le_get16(b + kCpu);
  c.x = le_get16(b + kCpu + 2);
  c.y = le_get16(b + kCpu + 4);
  c.s = le_get16(b + kCpu + 6);
  c.d = le_get16(b + kCpu + 8);
  c.db = b[kCpu + 10];
  c.pb = b[kCpu + 11];
  c.entry_kind = b[kCpu + 12];
  c.p = b[kCpu + 13];
  uint8_t *const flags[9] = {&c.flag_m, &c.flag_x, &c.flag_e, &c.flag_n, &c.flag_v,
                             &c.flag_z, &c.flag_c, &c.flag_i, &c.flag_d};
  for (int i = 0; i < 9; i++) *flags[i] = b[kFlags + i];
  c.open_bus = b[kOpenBus];
  c.cpu_cycles = save_get_u64(b + kCycles);
  c.master_cycles = save_get_u64(b + kCycles + 8);
  c.insn_start_cycles = save_get_u64(b + kCycles + 16);
}

}  // namespace

// Points into a static buffer, so the text changes with the next section checked; copy it to keep
// it.
const char *snapshot_section_message(void) { return g_message; }

void snapshot_section_reset_for_tests(void) {
  g_message[0] = '\0';
  g_refusals_logged = 0;
}

void snapshot_section_capture(void *stream) {
  uint8_t *b = g_capture;
  // Clears the previous capture, so the reserved byte is zero, and so is the fingerprint when
  // there is no machine or work RAM to take it from.
  std::memset(b, 0, sizeof g_capture);
  uint64_t frame_start = 0;
  uint8_t in_frame = 0;
  frame_clock_get(&frame_start, &in_frame);
  LinkageRecord link{};
  linkage_save(&link);

  std::memcpy(b + kMagic, kMagicText, 4);
  save_put_u32(b + kVersion, kSnapshotSectionVersion);
  save_put_u32(b + kSize, kSnapshotSizeV4);
  save_put_u32(b + kFrame, (uint32_t)g_frame_counter);
  put_cpu(b);
  save_put_u64(b + kIoAccesses, bus_io_accesses);
  save_put_u64(b + kApuAccesses, apu_port_accesses);
  save_put_u64(b + kApuAccessesSeen, apu_touch_prev_accesses());
  save_put_u64(b + kApuSyncTime, apu_last_touch_cycle);
  save_put_u64(b + kFrameStart, frame_start);
  // Stored strictly as 0 or 1, like the FastROM and link-valid bytes, because check refuses larger
  // values and the save could not be loaded again.
  b[kInFrame] = in_frame ? 1 : 0;
  b[kFastRom] = bus_fastrom & 1;
  b[kHdmaEnable] = bus_hdma_enable;
  b[kLinkValid] = link.valid ? 1 : 0;
  b[kLinkKind] = link.entry_kind;
  save_put_u16(b + kLinkS, link.entry_s);
  if (g_snes && g_snes->wram) scenery_fingerprint(g_snes->wram, b + kFingerprint);

  ws_slot_table_capture(b + kSnapshotSlotTableOffset);
  ws_object_records_capture(b + kSnapshotObjectRecordsOffset);
  ws_object_cache_capture(b + kSnapshotObjectCacheOffset);
  // The whole section goes out in one transfer; restore takes the same bytes back in two, header
  // first.
  state_visit(stream, b, sizeof g_capture);
}

int snapshot_section_validate(const uint8_t *bytes, size_t size, int state_version) {
  return check(bytes, size, state_version) ? 1 : 0;
}

// Works in two phases: read and check everything in g_restore, then apply it. A refused section
// leaves the CPU, counters and renderer records untouched, and g_pending empty, which makes
// snapshot_section_reset clear the renderer records.
void snapshot_section_restore(void *stream, int state_version) {
  g_pending = Pending{};
  uint8_t *b = g_restore;
  std::memset(b, 0, sizeof g_restore);
  state_visit(stream, b, kSnapshotHeaderSize);
  const uint32_t size = save_get_u32(b + kSize);
  // The size comes from the stream and sets the length of the next read, so it must be a known one
  // before it is used; a larger value would run past g_restore.
  if (size != kSnapshotSizeV1 && size != kSnapshotSizeV2 && size != kSnapshotSizeV4) {
    refuse("unknown section size");  // nothing more is read
    return;
  }
  // Version 1 ends with its header and needs no second read; versions 2 and 3 read 4,880 - 128 =
  // 4,752 more bytes, version 4 reads 234,132.
  if (size > kSnapshotHeaderSize) state_visit(stream, b + kSnapshotHeaderSize, size - kSnapshotHeaderSize);
  if (!check(b, size, state_version)) return;

  // Every image passed: from here on nothing can be refused.
  const uint32_t version = save_get_u32(b + kVersion);
  // Notes what this section supplies for snapshot_section_reset. A version 2 section sets only
  // widescreen; version 3 adds the fingerprint, version 4 the cache as well.
  g_pending.widescreen = size >= kSnapshotSizeV2;
  g_pending.cache = size == kSnapshotSizeV4;
  g_pending.fingerprint = version >= 3;
  if (g_pending.cache) ws_object_cache_restore(b + kSnapshotObjectCacheOffset, kWsObjectCacheImageSize);
  if (g_pending.fingerprint) std::memcpy(g_pending.print, b + kFingerprint, 16);
  if (g_pending.widescreen) {
    ws_slot_table_restore(b + kSnapshotSlotTableOffset, kWsSlotTableImageSize);
    ws_object_records_restore(b + kSnapshotObjectRecordsOffset, kWsObjectRecordsImageSize);
  }

  get_cpu(b);
  bus_io_accesses = save_get_u64(b + kIoAccesses);
  apu_port_accesses = save_get_u64(b + kApuAccesses);
  // The two values capture took from apu_touch_prev_accesses and apu_last_touch_cycle go back
  // together in one call.
  apu_touch_restore(save_get_u64(b + kApuAccessesSeen), save_get_u64(b + kApuSyncTime));
  g_frame_counter = (int32_t)save_get_u32(b + kFrame);
  frame_clock_set(save_get_u64(b + kFrameStart), b[kInFrame]);
  bus_fastrom = b[kFastRom];
  bus_hdma_enable = b[kHdmaEnable];
  LinkageRecord link{};
  link.valid = b[kLinkValid];
  link.entry_kind = b[kLinkKind];
  link.entry_s = le_get16(b + kLinkS);
  linkage_restore(&link);
}

void snapshot_section_reset(int state_version) {
  // A save state older than version 5 never reaches load_extra, so whatever
  // an earlier read left pending does not belong to it.
  const Pending p = state_version >= 5 ? g_pending : Pending{};
  // The notes serve one load only; left in place, they would make a later load without a section
  // keep records that are not its own.
  g_pending = Pending{};
  // Records the section brought were already put in place by restore, so only the missing ones are
  // cleared. After a version 3 section the slot table and object records stay and just the object
  // cache is reset.
  if (!p.widescreen) {
    ws_slot_table_clear();
    ws_object_records_clear();
  }
  if (!p.cache) ws_object_cache_reset();
  // Without a fingerprint p.print is all zeros and the second argument is false, which tells the
  // receiver to disregard the bytes.
  stadium_expect_fingerprint(p.print, p.fingerprint);
  // Comes after the clearing above, so the renderer starts from records that are either restored
  // or empty.
  if (g_snes) ws_reset_after_load(g_snes->ppu, g_snes->wram);
  interp_stats_clear();
  interp_active = 0;
}
