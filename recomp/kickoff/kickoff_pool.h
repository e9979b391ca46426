// The object pool that hands 64-byte direct-page records of low work RAM to
// the screen objects, and the clears of such work records: one declaration
// per native variant, and the record layout and tables they use.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

namespace kickoff_pool {

// Cartridge tables, read through the data bank at the call.
constexpr uint16_t kRecordTable = 0xEBBF;       // 48 words: the pool's records in free-list order
constexpr uint16_t kRecordTableEnd = 0x005E;    // the build's last table offset (entry 47, read only)
constexpr uint16_t kClearTable = 0xEBC5;        // 47 words: blocks cleared by $A4:D373 (the pool table from entry 3)
constexpr uint16_t kClearTableLast = 0x005C;
constexpr uint16_t kClearTableOther = 0x0056;   // where $A4:D3B5 starts in the same table
constexpr uint16_t kExtraClearTable = 0xEC1D;   // 14 words: blocks cleared by $A4:D3C5
constexpr uint16_t kExtraClearTableLast = 0x001A;

// The root record and the block that stands in for a record when the pool is empty.
constexpr uint16_t kPoolRoot = 0x1400;
constexpr uint16_t kPoolSpareRecord = 0x0F40;
constexpr uint16_t kPoolEnd = 0xFFFF;  // the free list's end mark

// The three objects the reset creates, as step address and bank.
constexpr uint16_t kRootStep = 0x8000, kRootStepBank = 0x0085;
constexpr uint16_t kFirstStep = 0xA850, kFirstStepBank = 0x008C;
constexpr uint16_t kSecondStep = 0x9D0E, kSecondStepBank = 0x00A4;
constexpr uint16_t kThirdStep = 0x9CF7, kThirdStepBank = 0x00A4;
// The step an ended object waits on while it still has descendants, and the
// step of a parked object.
constexpr uint16_t kEndWaitStep = 0xD5F3, kEndWaitStepBank = 0x00A4;
constexpr uint16_t kParkStep = 0xD645;

// PoolRecord fields (offsets from the record, which is the object's direct page).
enum PoolRecordDp : uint8_t {
  kRecField00 = 0x00,
  kRecFrames = 0x18,       // word: frame count of a parked object
  kRecField30 = 0x30,
  kRecCont = 0x32,         // word: continuation address
  kRecContBank = 0x34,     // word: continuation bank
  kRecParent = 0x36,       // word: the record that took this one
  kRecStep = 0x38,         // word: step address
  kRecStepBank = 0x3A,     // word: step bank (low byte)
  kRecPrev = 0x3C,         // byte: previous record / 32
  kRecDepth = 0x3D,        // byte: depth below the root
  kRecNext = 0x3E,         // word: next record (in use) or next free record
  // Caller's direct-page words the reset clears.
  kResetCleared54 = 0x54,
  kResetCleared50 = 0x50,
  // The root's copy of the runner's next-record pointer, read through D = $1400.
  kRootCursorPtr = 0x2A,
};

}  // namespace kickoff_pool

// The object pool.
uint32_t CODE_A4D3F3_M1X1(CpuState *cpu);
uint32_t CODE_A4D405_M0X0(CpuState *cpu);
uint32_t CODE_A4D405_M1X1(CpuState *cpu);
uint32_t CODE_A4D465_M0X1(CpuState *cpu);
uint32_t CODE_A4D465_M1X1(CpuState *cpu);
uint32_t CODE_A4D4A3_M0X0(CpuState *cpu);
uint32_t CODE_A4D4A3_M1X1(CpuState *cpu);
uint32_t CODE_A4D4FB_M1X1(CpuState *cpu);
uint32_t CODE_A4D564_M1X1(CpuState *cpu);
uint32_t CODE_A4D597_M1X1(CpuState *cpu);
uint32_t CODE_A4D5EB_M1X1(CpuState *cpu);
uint32_t CODE_A4D5EF_M1X1(CpuState *cpu);
uint32_t CODE_A4D632_M1X1(CpuState *cpu);
uint32_t bank_24_D47E_M0X0(CpuState *cpu);
uint32_t bank_24_D47E_M1X1(CpuState *cpu);
uint32_t bank_24_D580_M1X1(CpuState *cpu);
// The work record clears.
uint32_t CODE_A4D36C_M0X0(CpuState *cpu);
uint32_t CODE_A4D36C_M1X1(CpuState *cpu);
uint32_t CODE_A4D373_M0X0(CpuState *cpu);
uint32_t CODE_A4D373_M1X1(CpuState *cpu);
uint32_t CODE_A4D3B5_M1X1(CpuState *cpu);
uint32_t CODE_A4D3C5_M0X0(CpuState *cpu);
uint32_t CODE_A4D3C5_M0X1(CpuState *cpu);
uint32_t CODE_A4D3C5_M1X1(CpuState *cpu);
