// The one-event commentary requests of bank $86 from $86:D84D on: their
// event words and sound commands, and the cells they read. Every cell they
// read already has its name elsewhere; the long forms for bank $7E are
// plain addresses.
#pragma once
#include <cstdint>

#include "recomp/commentary/commentary_wram_b.h"  // kSecondList ($7E:D7F4)
#include "recomp/commentary/commentary_wram.h"    // kCommentaryWriteOffset, kFoulCommentGuard
#include "recomp/kernel/kernel_wram.h"            // kLogicFrameCounter ($003A), kColdStartWords ($7E:D854)
#include "recomp/modes/modes_wram.h"              // kMatchType ($00E8), kMatchSoundSide ($17CC)
#include "recomp/script/script_wram.h"            // kMatch1E50
#include "recomp/team_panels/team_panels_wram.h"  // kBookedPlayer ($00C4)
#include "recomp/team_presentation/team_presentation_wram.h"  // kMatchWordA8 ($00A8)

namespace commentary_e {

// $7E:D854, the word behind the second list: non-zero picks the free-kick
// word over the free-kick sound.
constexpr uint32_t kFreeKickWordLong = (uint32_t)0x7E0000 | kColdStartWords;
constexpr uint32_t kSecondListLong = (uint32_t)0x7E0000 | kSecondList;

// Event words.
constexpr uint16_t kWordFreeKick = 0x000C;
constexpr uint16_t kWordPenaltyKick = 0x000F;
constexpr uint16_t kWordOffside = 0x0012;
constexpr uint16_t kWordReplay = 0x0015;
constexpr uint16_t kWordOnTheVolley = 0x0030;
constexpr uint16_t kWordAmazingKick = 0x0033;
constexpr uint16_t kWordYouWin = 0x003C;
constexpr uint16_t kWordOverTheBar = 0x004B;
constexpr uint16_t kWordPastThePost = 0x004E;
constexpr uint16_t kWordNoFoul = 0x0060;
constexpr uint16_t kWordFoul = 0x0078;
constexpr uint16_t kWordYellowCard = 0x007B;
constexpr uint16_t kWordRedCard = 0x007E;
constexpr uint16_t kWordHesOff = 0x0081;
constexpr uint16_t kWordIncredibleControl = 0x008A;
constexpr uint16_t kWordFreeKickInBox = 0x00B4;
constexpr uint16_t kWordDirectFreeKick = 0x00B7;
constexpr uint16_t kWordIndirectFreeKick = 0x00BA;
constexpr uint16_t kWordWallIsSet = 0x00BD;
constexpr uint16_t kWordPenaltyShootout = 0x00C9;
constexpr uint16_t kWordCrowdRoar = 0x00DE;

// Sound commands.
constexpr uint16_t kSoundWhistle = 0x0006;
constexpr uint16_t kSoundFreeKick = 0x0015;
constexpr uint16_t kSoundIndirectFreeKick = 0x0016;
constexpr uint16_t kSoundCard = 0x0033;
constexpr uint16_t kSoundSendingOff = 0x0041;

// The gates: the queue offset from which "No Foul" keeps quiet (two words
// queued), the first special match type, the frame counter's choice bit.
constexpr uint16_t kNoFoulQueueLimit = 0x0004;
constexpr uint16_t kSpecialMatchType = 0x0004;
constexpr uint16_t kChoiceBit = 0x0001;
// The low byte of the booking list's limit.
constexpr uint8_t kBookingLimitLow = 0x5F;

}  // namespace commentary_e
