// Work RAM of the cup and series campaign: its state record, the password
// codec's work words and the campaign screens. Words that other subsystems
// already name are taken from their headers; the names below are the ones no
// other subsystem gives.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/campaign.h"

namespace campaign_wram {

// The campaign block $1640-$169F and its power-on copy at $7E:DDFF.
constexpr uint16_t kCampaignBlockBytes = 0x0060;
constexpr WramField kCampaignCopy = 0xDDFF;       // bank $7E, 96 bytes: $7E:DDFF + k = $1640 + k
constexpr WramField kCampaign14AACopy = 0xD444;   // bank $7E, word: $14AA at power-on
constexpr WramField kCampaignScratch = 0xDDF3;    // bank $7E, 12 bytes cleared in front of the copy
constexpr uint16_t kCampaignScratchBytes = 12;

// Words of the running campaign that the screens read.
constexpr WramField kCampaignScreenX = 0x1658;    // byte: loaded into X by a screen entry

// The campaign register: 16 bytes, of which $1684-$168B are copied on to
// the campaign values at $7E:DC00.
constexpr WramField kCampaignRegister = 0x1684;
// Set from A and cleared when the register's copy is copied on, the first
// cleared again once the register is copied to the campaign values.
constexpr WramField kCopyMark = 0x164A;
constexpr WramField kCopyMarkClear = 0x164C;
// The campaign values and their copy, the bracket's tie for the advance:
// port/wram/campaign.h.
// Selector of the campaign step dispatch and of other screen entries.
constexpr WramField kCampaignSelector = 0x1662;
// Match counter of the current round (byte).
constexpr WramField kRoundCounter = 0x1680;
// Screen option bits: bit 2 tested by the selector test.
constexpr WramField kCampaignOptions = 0x1530;

// The campaign screens' steps.
constexpr WramField kSwapCountdown = 0x1285;   // byte: counted down by every score-swap decision
constexpr WramField kScreenFlag = 0x14A6;      // byte: its bit 7 goes into a screen entry's pushed status
constexpr WramField kScreenGroup = 0x1656;     // byte: its low four bits are taken by a screen entry
constexpr WramField kRecordCount = 0x165A;     // byte: records of the record fill loop
constexpr WramField kRecordIndex = 0x165C;     // byte: doubled into X before the record set-up
constexpr WramField kRecordKind = 0x1666;      // byte: receives X in the record set-up
constexpr WramField kStepIndex = 0x1682;       // byte: doubled into X by the third campaign step
constexpr WramField kEntryWords = 0x0D40;      // words by the selector: one per cup team-list pair
// Tie-break counts of the two sides and the team list of the cup with bit 3:
// port/wram/campaign.h.

}  // namespace campaign_wram
