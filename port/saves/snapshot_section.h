// The native snapshot section ("ZOLN"): the port's own state that a restored
// game needs besides the emulated machine, appended to every runtime save
// state through the host descriptor's four callbacks. It carries the
// recompiled CPU's register record, the runtime's frame clock and access
// counters, the call-linkage latch, the fingerprint of the stadium scenery
// and the widescreen renderer's three learned records as fixed images.
//
// Version 4 is written (234,260 bytes); versions 1 (128 bytes, header only),
// 2 and 3 (4,880 bytes, without the object cache) are read. A section is
// checked whole, images included, before any of it is applied.
#pragma once
#include <cstddef>
#include <cstdint>

enum : uint32_t {
  kSnapshotSectionVersion = 4,
  kSnapshotHeaderSize = 128,
  kSnapshotSizeV1 = 128,
  kSnapshotSizeV2 = 4880,  // versions 2 and 3
  kSnapshotSizeV4 = 234260,
  kSnapshotSlotTableOffset = 128,
  kSnapshotObjectRecordsOffset = 832,
  kSnapshotObjectCacheOffset = 4880,
};

// RecompHost.save_extra: writes one version-4 section through the stream (a
// record whose first member is its transfer operation).
void snapshot_section_capture(void *stream);
// RecompHost.validate_extra: 1 when the bytes form a valid section for a
// save state of this version, else 0; changes nothing.
int snapshot_section_validate(const uint8_t *bytes, size_t size, int state_version);
// RecompHost.load_extra: reads a section (the header, then the rest its size
// field gives; an unknown size stops the read at once) and applies it only
// when the whole of it is valid.
void snapshot_section_restore(void *stream, int state_version);
// RecompHost.after_load: after every load, clears what the load did not
// restore and hands the renderer and the scenery their fresh state.
void snapshot_section_reset(int state_version);
// Why the last section was refused ("" when it was accepted).
const char *snapshot_section_message(void);
// Tests only: no section refused yet, and the lines of refusals (said for
// the first 16 of a process) counted again from none.
void snapshot_section_reset_for_tests(void);

// What the section needs of the mods' stadium scenery.
// The 16-byte fingerprint of the scenery installed for the stadium in
// WRAM $1FA2 (zero without scenery).
void scenery_fingerprint(const uint8_t *wram, uint8_t out[16]);
// After a load: the scenery the snapshot was taken with (present 0: the
// snapshot carried none); the scenery is re-installed when it differs.
void stadium_expect_fingerprint(const uint8_t fingerprint[16], bool present);
