// Work RAM of the cup and series campaign: its state record, the password
// codec's work words and the campaign screens. Words that other subsystems
// already name are taken from their headers; the names below are the ones no
// other subsystem gives.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

namespace campaign_wram {

}  // namespace campaign_wram
