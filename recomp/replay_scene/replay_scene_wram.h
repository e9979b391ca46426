// Work RAM of the replay scene, the extra-object sprites and the player
// steps of bank $98.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

namespace replay_scene_wram {

}  // namespace replay_scene_wram
