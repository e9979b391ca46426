// Names of work RAM. Every absolute work-RAM address of a record field has
// exactly one name, declared as a `WramField` in the header of the
// subsystem that owns the record (recomp/kernel/kernel_wram.h,
// recomp/services/services_wram.h, ...); other subsystems include that
// header. The build refuses a second `WramField` for an address.
//
// Direct-page scratch cells and D-relative fields are not absolute
// addresses: they are named per record, as offsets in an enum or struct of
// that record (for example the object-page fields, or the arguments an
// append routine takes in its caller's direct page), and may share offsets
// with other records.
#pragma once
#include <cstdint>

// Offset in bank $7E (low work RAM $0000-$1FFF is also reached through the
// mirror in banks $00-$3F and $80-$BF).
using WramField = uint16_t;
