// Work-RAM addresses owned by the screen task services: the screen tasks'
// resume point and flag word, the random-number pair and the side indices
// of the panel screens' records.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/tasks.h"
#include "recomp/kernel/kernel_wram.h"
#include "recomp/script/script_wram.h"
#include "recomp/sprites/sprites_wram.h"

// ---- Random numbers ---------------------------------------------------------------------------
constexpr WramField kRandomOlder = 0x1FEA;  // word: the older value of the pair
constexpr WramField kRandomNewer = 0x1FEC;  // word: the newer value, the last result

// ---- Screen tasks -----------------------------------------------------------------------------
constexpr WramField kScreenFlags = 0x1406;        // word: flags of the running screen
constexpr uint16_t kScreenFlagNoUpload = 0x0100;  // write the tilemap buffer, queue no upload
constexpr uint16_t kScreenFlagYielded = 0x0200;   // a screen task yielded
// The yielding task's direct page.
enum TaskDp : uint8_t {
  kTaskDpContinuation = 0x38,      // word: address of the continuation routine
  kTaskDpContinuationBank = 0x3A,  // word: its bank
};

// ---- Panel screens' sides ---------------------------------------------------------------------
constexpr WramField kSideRecordIndex = 0x1564;  // word: record index of the side's lists
// Side tables in the data bank ($85): per side, the team record page and the
// bases of its 20-byte and 10-byte record lists.
constexpr uint16_t kSidePageTable = 0xD8D9;
constexpr uint16_t kSideList20Table = 0xD8E5;
constexpr uint16_t kSideList10Table = 0xD8E9;
// Fields of a team record page.
constexpr uint16_t kTeamControlWord = 0x00A4;  // bit 15 tested
constexpr uint16_t kTeamFormation = 0x00A6;

// ---- Screen state words cleared around the object pool's services ----------------------------
constexpr WramField kScreenWord1466 = 0x1466;  // word: cleared with the brightness
constexpr WramField kScreenWord14A8 = 0x14A8;  // word: cleared with the brightness
constexpr WramField kScreenWord1464 = 0x1464;  // word: cleared before the work records are
constexpr WramField kScreenWord140A = 0x140A;  // word: cleared before the work records are

// ---- Key sounds -------------------------------------------------------------------------------
constexpr WramField kKeySoundMask = 0x1444;  // word: pad buttons that make a key sound
constexpr uint16_t kPadButtonA = 0x0080;
constexpr uint8_t kSoundKeyA = 0x3A;      // sound command: the A button's key sound
constexpr uint8_t kSoundKeyOther = 0x39;  // sound command: any other key's sound
// The input entries' direct page: the address of the pad word they read.
enum InputDp : uint8_t { kInputDpPadPointer = 0x40 };

// ---- Pad input channels (PadChannels, at D = $1400 for the reset) ----------------------------
constexpr WramField kPadChanACompare = 0x1410;  // word: channel A input compared for the hold count
constexpr WramField kPadChanAHold = 0x1412;     // word: channel A hold count
constexpr WramField kPadChanAIdle = 0x1414;     // word: copied into the hold count while idle
constexpr WramField kPadChanAStrips = 0x1416;   // word: calls that stripped the held buttons
constexpr WramField kPadChanAKept = 0x1418;     // word: input kept by the last plain return
constexpr WramField kPadChanBLast = 0x141E;     // word: channel B input of the previous call
constexpr WramField kPadChanBSame = 0x1420;     // word: calls with unchanged channel B input
constexpr WramField kPadChanBIdle = 0x1422;
constexpr WramField kPadChanBStrips = 0x1424;
constexpr WramField kPadChanBKept = 0x1426;
constexpr WramField kPadChanHoldMask = 0x145E;  // word: held buttons that count as input
// The same record through the direct page.
enum PadChannelsDp : uint8_t {
  kPadDpSelect = 0x06,
  kPadDpAHeld = 0x0C,
  kPadDpAInput = 0x0E,
  kPadDpACompare = 0x10,
  kPadDpAHold = 0x12,
  kPadDpAIdle = 0x14,
  kPadDpAStrips = 0x16,
  kPadDpAKept = 0x18,
  kPadDpBHeld = 0x1A,
  kPadDpBInput = 0x1C,
  kPadDpBLast = 0x1E,
  kPadDpBSame = 0x20,
  kPadDpHoldMask = 0x5E,
};
