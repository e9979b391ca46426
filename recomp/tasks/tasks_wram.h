// Work-RAM addresses owned by the screen task services: the screen tasks'
// resume point and flag word, the random-number pair and the side indices
// of the panel screens' records.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kernel/kernel_wram.h"

// ---- Random numbers ---------------------------------------------------------------------------
constexpr WramField kRandomOlder = 0x1FEA;  // word: the older value of the pair
constexpr WramField kRandomNewer = 0x1FEC;  // word: the newer value, the last result

// ---- Screen tasks -----------------------------------------------------------------------------
constexpr WramField kScreenFlags = 0x1406;        // word: flags of the running screen
constexpr uint16_t kScreenFlagNoUpload = 0x0100;  // write the tilemap buffer, queue no upload
constexpr uint16_t kScreenFlagYielded = 0x0200;   // a screen task yielded
constexpr WramField kTaskResumePoint = 0x1446;    // word: where the yielded task goes on
constexpr WramField kTaskResumeBank = 0x1448;     // byte: its bank (stored as a word)
constexpr WramField kTaskYieldKind = 0x1460;      // word: 1, 2 or 3, by the entry used
// The yielding task's direct page.
enum TaskDp : uint8_t {
  kTaskDpContinuation = 0x38,      // word: address of the continuation routine
  kTaskDpContinuationBank = 0x3A,  // word: its bank
};

// ---- Panel screens' sides ---------------------------------------------------------------------
constexpr WramField kSideIndex = 0x1522;         // word: the side (0 or 1) being drawn, set by screen scripts
constexpr WramField kSideRecordIndex = 0x1564;   // word: record index of the side's lists
// Side tables in the data bank ($85): per side, the team record page and the
// bases of its 20-byte and 10-byte record lists.
constexpr uint16_t kSidePageTable = 0xD8D9;
constexpr uint16_t kSideList20Table = 0xD8E5;
constexpr uint16_t kSideList10Table = 0xD8E9;
// Fields of a team record page.
constexpr uint16_t kTeamControlWord = 0x00A4;    // bit 15 tested
constexpr uint16_t kTeamFormation = 0x00A6;

// ---- Screen state words cleared around the object pool's services ----------------------------
constexpr WramField kYieldAux = 0x1462;        // word: read with the yield kind by the saves
constexpr WramField kScreenWord1466 = 0x1466;  // word: cleared with the brightness
constexpr WramField kScreenWord14A8 = 0x14A8;  // word: cleared with the brightness
constexpr WramField kScreenWord1464 = 0x1464;  // word: cleared before the work records are
constexpr WramField kScreenWord140A = 0x140A;  // word: cleared before the work records are
constexpr WramField kScreenWord0054 = 0x0054;  // word: cleared before a pool record is given back

// ---- Key sounds -------------------------------------------------------------------------------
constexpr WramField kKeySoundMask = 0x1444;  // word: pad buttons that make a key sound
constexpr uint16_t kPadButtonA = 0x0080;
constexpr uint8_t kSoundKeyA = 0x3A;         // sound command: the A button's key sound
constexpr uint8_t kSoundKeyOther = 0x39;     // sound command: any other key's sound
// The input entries' direct page: the address of the pad word they read.
enum InputDp : uint8_t { kInputDpPadPointer = 0x40 };
