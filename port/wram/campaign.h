// Work-RAM cells owned by the campaign (its block and the bracket) that the
// port reads or writes as well (port/wram/wram.h); the cells only the routines
// use are named in recomp/campaign/.
#pragma once
#include "port/wram/wram.h"

namespace campaign_wram {
constexpr WramField kCampaignBlock = 0x1640;  // 96 bytes: the block the power-on set-up copies
// The bracket's tie for the advance: the pointer tables' offset and the
// slot of the entry that played.
constexpr WramField kBracketTable = 0x165E;
constexpr WramField kBracketSlot = 0x1660;
// The campaign values (8 bytes, bank $7E) and their copy.
constexpr uint32_t kCampaignValues = 0x7EDC00;
constexpr uint32_t kCampaignValuesCopy = 0x7EC100;
// Nine bytes of the skills panel (bank $7E) that the skills fix fills from
// the copy.
constexpr uint32_t kSkillsPanelValues = 0x7ECD00;
// Tie-break counts of the two sides (bank $7E), compared on level scores.
constexpr uint32_t kTieBreakHome = 0x7ED442;
constexpr uint32_t kTieBreakAway = 0x7ED443;
// The team list of the cup with bit 3 (bank $7E): team index x 2, $FF empty;
// the byte after it holds the player's team.
constexpr uint32_t kCupDrawList = 0x7EDDB0;
constexpr WramField kCupPlayerTeam = 0xDDCE;
}  // namespace campaign_wram
