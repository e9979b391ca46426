// Work-RAM addresses owned by the sound-driver interface: the sound command
// queue and the cells of the one data channel to the sound CPU
// (SoundTransferState, $1D00-$1D35, also used as direct page $1D00).
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "recomp/kernel/kernel_wram.h"

// ---- Sound command queue (direct page, D = $0000) -------------------------------------------
constexpr WramField kSoundPending = 0x004C;     // byte: command on port 0 awaiting its echo; 0 = none
constexpr WramField kSoundReadIndex = 0x004E;   // byte: the oldest pending command
constexpr WramField kSoundWriteIndex = 0x004F;  // byte: where the next command goes
constexpr WramField kSoundRing = 0xE680;        // bank $7E: 256 bytes
constexpr uint32_t kSoundRingLong = 0x7E0000u | kSoundRing;

// ---- Sound transfer channel ------------------------------------------------------------------
constexpr WramField kSoundTransfer = 0x1D00;  // word: table entry of the transfer in progress; 0 = free

// ---- APU ports --------------------------------------------------------------------------------
constexpr uint16_t kApuPort0 = 0x2140;
constexpr uint16_t kApuPort1 = 0x2141;
constexpr uint16_t kApuPort2 = 0x2142;
constexpr uint16_t kApuPort3 = 0x2143;
constexpr WramField kSoundLastBlock = 0x1D04;       // word: sound number of the data block started last
constexpr WramField kSoundLastLine = 0x1D08;        // word: voice line started last
constexpr WramField kSoundDeferredLine = 0x1D2E;    // word: deferred voice line; 0 = none
constexpr WramField kSoundDeferredUpload = 0x1D34;  // word: deferred data-block upload; 0 = none
constexpr WramField kSoundLoadedMusic = 0x1D32;     // word: MusicTable offset of the music loaded last
// The same cells as direct page $1D00.
enum SoundDp : uint8_t {
  kSoundDpTransfer = 0x00,
  kSoundDpEntryState = 0x02,  // decompression: 0 = not set up, bit 7 = block finished
  kSoundDpLastBlock = 0x04,
  kSoundDpEntry = 0x06,       // word: read address in bank $82
  kSoundDpBase = 0x0A,        // word: base added to the block address (0)
  kSoundDpRingWrite = 0x13,   // word: the decompressor's write position
  kSoundDpChunkStart = 0x18,  // word: where the next decompression call starts
  kSoundDpChunkEnd = 0x20,    // word: end of the chunk in bank $7E (even)
  kSoundDpNextWord = 0x2A,    // word: bank-$7E address of the next word of a chunk
  kSoundDpLoadedMusic = 0x32,
  kSoundDpDeferredUpload = 0x34,
  kSoundDpLastLine = 0x08,
  kSoundDpPointer = 0x15,  // 24 bits: data pointer
  kSoundDpGroups = 0x1A,   // word: three-byte groups left of a raw transfer
  kSoundDpDeferredLine = 0x2E,
  kSoundDpKind = 0x30,  // word: 0 compressed data block, else stored bytes
};
constexpr uint16_t kVoiceLineTable = 0x9D98;   // bank $82: 3-byte pointer per line
constexpr uint16_t kMusicTable = 0x9D14;       // bank $82: 3-byte entry per piece of music
constexpr uint16_t kSoundBlockTable = 0x9D23;  // bank $82: 4-byte entry per sound data block
constexpr uint16_t kBlockMusicTable = 0x9D73;  // bank $82: music word per data block
constexpr uint16_t kNmitimen = 0x4200;
