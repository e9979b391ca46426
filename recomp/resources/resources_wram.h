// Work-RAM addresses owned by resource loading and decompression. Blocks
// are kept per routine group (loader and decompressor here; the transfer
// routines keep theirs in transfer_wram.h).
#pragma once
#include <cstdint>

#include "recomp/common/wram.h"
#include "port/wram/resources.h"
#include "recomp/kernel/kernel_wram.h"

// ---- Resource loader, record rewrite and decompressor ---------------------------------------

// The two load contexts: direct pages of their own, the state word at +$00
// (0 = idle). Context 0 also holds the deferred-load queue at +$30-+$37.
constexpr WramField kLoadQueueSlots = 0x0132;  // three words: queued list addresses, oldest first

// The MvnStub ($1E40, named by the kernel): MVN, destination bank, source bank, RTL.
constexpr WramField kMvnStubDestBank = 0x1E41;    // byte
constexpr WramField kMvnStubSourceBank = 0x1E42;  // byte

// ROM tables the loader and the decompressor read (bank $80).
constexpr uint32_t kContextBaseTable = 0x80BE77;    // two words: direct page of each context
constexpr uint32_t kContextBufferTable = 0x80BE7D;  // two words: ring base of each context
constexpr uint32_t kDecompStateTable = 0x80BBD8;    // six words: the state routines
constexpr uint8_t kListBank = 0x82;                 // resource lists and block references

// The cells a decompression keeps in its caller's direct page.
enum DecompDp : uint8_t {
  kDecStatus = 0x02,       // byte: 0 none, set-up adds 1, $80 complete
  kDecSourceLow = 0x0A,    // word: low word of the source pointer (0)
  kDecSourceBank = 0x0C,   // byte
  kDecSource = 0x0D,       // word: next source byte
  kDecEnd = 0x0F,          // word: block end
  kDecRingBase = 0x11,     // word: B, low ten bits 0
  kDecWrite = 0x13,        // word: p, the ring write position
  kDecChunkStart = 0x18,   // word
  kDecChunkLength = 0x1A,  // word: bytes added by the call
  kDecStop = 0x1C,         // byte (incremented as a word): the limit was reached
  kDecLimit = 0x20,        // word: L
  kDecState = 0x22,        // byte (word cleared by the set-up): 0-10
  kDecValue = 0x24,        // byte: fill value
  kDecHistory = 0x25,      // word: ring position of a history copy's next byte
  kDecCount = 0x28,        // word: output (or pairs) of the command still due
  kDecCountHigh = 0x29,    // byte
  kDecEndAddress = 0x2A,   // word: B + L of a cut pair run; first part of a split copy
  kDecFit = 0x2C,          // word: bytes of a cut history copy made now
};

// The loader's cells of its context (direct page = the context).
enum LoadDp : uint8_t {
  kLoadState = 0x00,       // word: 0 idle, 2-$0C busy
  kLoadEntryState = 0x02,  // byte (cleared as a word)
  kLoadLinkFlags = 0x04,   // word: +$05 bit 6 = a link word follows the entry
  kLoadLinkByte = 0x05,
  kLoadPosition = 0x06,  // word: pointer into the list (bank $82)
  kLoadMode = 0x08,      // byte: mode byte or type byte
  kLoadBuffer = 0x11,    // word: ring base of the context
  kLoadDest = 0x15,      // 24 bits: destination of the entry
  kLoadDestHigh = 0x16,
  kLoadChunkSize = 0x1E,   // word
  kLoadChunkLimit = 0x20,  // word
  kLoadControl = 0x2A,     // word: control word of a converted entry
  kLoadRow = 0x2E,         // word: destination-table row of a work-RAM list
  kLoadQueue = 0x30,       // word: queue count (context 0)
  kLoadQueue1 = 0x32,
  kLoadQueue2 = 0x34,
  kLoadQueue3 = 0x36,
};

// The record rewrite's cells in its caller's direct page.
enum RewriteDp : uint8_t {
  kRewritePointer = 0x00,  // 24 bits: $7F:base; +$03 written as 0
  kRewriteBank = 0x02,     // word
  kRewriteBlocks = 0x08,   // word: blocks left
  kRewriteRecords = 0x0A,  // word: records left in the block
};
