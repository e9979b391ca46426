// Work-RAM addresses owned by the game's system services (RAM fills,
// video-mode/window/fixed-colour records, the VRAM transfer queue, the HDMA
// slot masks and descriptors, the object pages). Low WRAM addresses are
// reached through the low mirror; bank-$7E/$7F addresses say so.
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/match_setup.h"
#include "port/wram/services.h"
#include "port/wram/ball_states.h"  // kBallPage
#include "recomp/kernel/kernel_wram.h"

// ---- VRAM transfer queue --------------------------------------------------------------
constexpr WramField kVramQueueData = 0x004A;       // word: next free data byte (bank $7E)
constexpr WramField kVramQueueFirst = 0x3200;      // first entry; the empty write pointer
constexpr WramField kVramQueueDataFirst = 0x3600;  // first data byte; the empty data pointer
constexpr uint16_t kVramQueueEntrySize = 10;
// Arguments of the append routines in the caller's direct page (D-relative).
enum VramQueueArg : uint8_t {
  kVramQueueArgBank = 0x00,   // byte: source bank
  kVramQueueArgVmain = 0x01,  // byte: VMAIN bits
};

// ---- Fixed colour and the video-mode / window records ----------------------------------
// The fixed colour $1EE0 and its COLDATA bytes $1EE2-$1EE6 are fields of the
// PPU shadow record (kShadowFixedColour, kShadowColdataR/G/B, kernel_wram.h).
constexpr WramField kVideoModeLast = 0x1EEC;    // word: address of the last video-mode record
constexpr uint16_t kVideoModeDefault = 0x812A;  // default record in bank $81
constexpr uint16_t kWindowDefault = 0x8155;     // default window record in bank $81
constexpr uint8_t kRecordBank = 0x81;

// ---- HDMA slot masks and channel descriptors ---------------------------------------------
constexpr WramField kHdmaMask1 = 0x0056;         // word: slots 0-15
constexpr WramField kHdmaMask2 = 0x0058;         // word: slots 16-31
constexpr WramField kHdmaDescriptors = 0x1E00;   // 8 x 8 bytes, channel c at +8c
constexpr WramField kHdmaEnableNext = 0x1EF2;    // word: HDMAEN for the next load
constexpr WramField kHdmaLowestLoaded = 0x1EF6;  // byte: lowest channel the loader writes
constexpr WramField kHdmaStepTimer = 0x006A;     // word: boot-sequence step timer (read only here)
constexpr uint16_t kHdmaEnableTable = 0x816A;    // bank $81: byte per lowest channel
constexpr uint16_t kHdmaBitTable = 0x8172;       // bank $81: mask bits by even offset
constexpr uint16_t kHdmaSlotLists = 0x8192;      // bank $81: entry list per slot
constexpr uint16_t kHdmaSlotTimed = 0x81C8;      // bank $81: skip-while-timer flag per slot
// Direct-page scratch of the rebuild (D = 0).
constexpr uint8_t kHdmaDpPtr = 0x00;          // 24-bit pointer
constexpr uint8_t kHdmaDpFlagPtr = 0x03;      // 24-bit pointer to the byte 16 below the table
constexpr uint8_t kHdmaDpConditional = 0x06;  // word
constexpr uint8_t kHdmaDpNextChannel = 0x08;  // word
constexpr uint8_t kHdmaDpBitCount = 0x0A;     // word
constexpr uint8_t kHdmaDpDescriptor = 0x10;   // word

// ---- Fills -------------------------------------------------------------------------------
constexpr WramField kSpriteListFlag = 0x00E4;  // word the sprite builder reads
constexpr WramField kOamBufferStart = 0x01E0;
constexpr WramField kOamBufferEnd = 0x03FF;

// ---- Object pages ----------------------------------------------------------------------------
// The ball's page (kBallPage, port/wram/ball_states.h) and the 22 player
// pages from kFirstPlayerPage (port/wram/services.h): page + field is the
// byte's work-RAM offset.
constexpr int kPlayerPages = 22;
constexpr uint16_t kPageSize = 0x100;
constexpr uint16_t kObjectRecordSize = 0xA0;  // +$00..+$9F; the page top holds other records
inline constexpr uint16_t player_page(int n) { return (uint16_t)(kFirstPlayerPage + kPageSize * n); }

// Fields shared by player and ball pages (offsets from the page base).
enum ObjectField : uint16_t {
  kObjFrameHeader = 0x00,
  kObjTileWord = 0x02,
  kObjSpriteWord = 0x04,
  kObjXFrac = 0x06,
  kObjX = 0x08,
  kObjYFrac = 0x0A,
  kObjY = 0x0C,
  kObjHeightFrac = 0x0E,
  kObjHeight = 0x10,
  kObjRebasedY = 0x12,
  kObjAnimFrame = 0x14,
  kObjAnimTimer = 0x16,
  kObjAnimSeq = 0x18,
  kObjAnimStep = 0x1A,
  kObjAnimFrameWord = 0x1C,
  kObjAnimUploads = 0x20,
  kObjVelXFrac = 0x22,
  kObjVelX = 0x24,
  kObjVelYFrac = 0x26,
  kObjVelY = 0x28,
  kObjPitchX = 0x2A,
  kObjPitchY = 0x2C,
  kObjFacing = 0x2E,
  kObjBodyType = 0x30,  // player; the ball's state number on the ball page
  kObjAction = 0x32,
  kObjSpecial = 0x4C,
  kObjSpecialY = 0x4E,
  kObjTargetX = 0x50,
  kObjTargetY = 0x52,
  kObjBoxIndex = 0x54,
  kObjAppearance = 0x56,
  kObjSideNumber = 0x57,
  kObjMoveSpeed = 0x58,
  kObjAnimTable = 0x5A,
  kObjMapY = 0x5E,
  kObjMapX = 0x5F,
  kObjStatus = 0x60,
  kObjSpeed = 0x62,
  kObjInverse = 0x66,
  kObjSkill = 0x67,
  kObjSlot = 0x68,
  kObjFrameBits = 0x6C,
  kObjFlags = 0x6E,
  kObjOtherSide = 0x88,
  kObjFormationX = 0x8C,
  kObjFormationY = 0x8E,
  kObjActionParams = 0x90,
  kObjTeam = 0x9A,
  kObjControl = 0x9E,
};

// Ball-page fields of its own.
enum BallField : uint16_t {
  kBallState = 0x30,
  kBallVertVelFrac = 0x34,
  kBallVertVel = 0x36,
  kBallDirection = 0x52,
  kBallLaunchRow = 0x56,
  kBallGroundSpeed = 0x58,
  kBallLastToucher = 0x5C,
  kBallCounter = 0x6C,
  kBallCountdown = 0x84,
};

constexpr uint16_t kObjFlagMirrored = 0x0001;
constexpr uint16_t kObjFlagNoChanges = 0x0200;
constexpr uint16_t kObjFlagInReach = 0x0400;
