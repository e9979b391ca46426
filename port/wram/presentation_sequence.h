// Work-RAM cells owned by the presentation sequence (the competition screens)
// that the port reads or writes as well (port/wram/wram.h); the cells only the
// routines use are named in recomp/presentation_sequence/.
#pragma once
#include "port/wram/wram.h"

namespace presentation_sequence_wram {
constexpr WramField kCompScreenFlag = 0x1542;    // word: cleared by the screen entry $0B:C241
constexpr WramField kCompRecordIndex = 0x1544;   // word: the record index the page set-up hands on in X
constexpr WramField kCompRecordActive = 0x1546;  // word: non-zero selects the page set-up's value 1
}  // namespace presentation_sequence_wram
