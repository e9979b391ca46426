// Work RAM of the cup and series campaign: its state record, the password
// codec's work words and the campaign screens. Words that other subsystems
// already name are taken from their headers; the names below are the ones no
// other subsystem gives.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"

namespace campaign_wram {

// The campaign register: 16 bytes, of which $1684-$168B are copied on to
// the campaign values at $7E:DC00.
constexpr WramField kCampaignRegister = 0x1684;
// Set from A and cleared when the register's copy is copied on, the first
// cleared again once the register is copied to the campaign values.
constexpr WramField kCopyMark = 0x164A;
constexpr WramField kCopyMarkClear = 0x164C;
// The campaign values (8 bytes, bank $7E) and their copy.
constexpr uint32_t kCampaignValues = 0x7EDC00;
constexpr uint32_t kCampaignValuesCopy = 0x7EC100;
// The bracket's tie for the advance: the pointer tables' offset and the
// slot of the entry that played.
constexpr WramField kBracketTable = 0x165E;
constexpr WramField kBracketSlot = 0x1660;
// Selector of the campaign step dispatch and of other screen entries.
constexpr WramField kCampaignSelector = 0x1662;
// Match counter of the current round (byte).
constexpr WramField kRoundCounter = 0x1680;
// Screen option bits: bit 2 tested by the selector test.
constexpr WramField kCampaignOptions = 0x1530;

}  // namespace campaign_wram
