// Work-RAM names of the match situations, the presentation sequence and the
// competition screens' task code (bank $0B). Cells another subsystem already
// names come from its header.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

namespace presentation_sequence_wram {

// ---- Competition screens ----------------------------------------------------------------
constexpr WramField kCompScreenFlag = 0x1542;    // word: cleared by the screen entry $0B:C241
constexpr WramField kCompRecordIndex = 0x1544;   // word: the record index the page set-up hands on in X
constexpr WramField kCompRecordActive = 0x1546;  // word: non-zero selects the page set-up's value 1
constexpr WramField kCompPickByte = 0xE322;      // bank $7E, byte: copied into the task by $0B:BF46

}  // namespace presentation_sequence_wram
