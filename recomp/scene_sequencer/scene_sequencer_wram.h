// Work RAM of the scene sequencer of bank $83 and its small object
// handlers. Words that other subsystems already name are taken from their
// headers; the names below are the ones no other subsystem gives.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

namespace scene_sequencer_wram {

}  // namespace scene_sequencer_wram
