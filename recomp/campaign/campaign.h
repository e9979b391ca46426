// The cup and series campaign: the password codec of bank $83 and the
// campaign's entries in bank $85 that other code and the tests call by name,
// with the cartridge tables they read.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

namespace campaign {

// Tables of the cartridge the entries read.
constexpr uint32_t kTeamByteTableA = 0x82FB0B;   // bytes by 2 x Y ($85:B27A): into direct page $1E
constexpr uint32_t kTeamByteTableB = 0x82F817;   // bytes by 2 x Y ($85:B27A): into direct page $1C
constexpr uint16_t kTeamBlockTable = 0xD8C9;     // bytes by Y in the data bank ($85:C6DF)
constexpr uint32_t kTeamBlockTableLong = 0x82F486;  // bytes by Y ($85:C6DF)
constexpr uint32_t kHalfIndexTable = 0x8BF7AB;   // bytes by A / 2 ($85:C760)
constexpr uint16_t kStepTable = 0xF7D4;          // bytes by 2 x $1662 in the data bank ($85:C231)

// The password codec's descriptor lists (bank $81) and the symbol counts.
constexpr uint32_t kSymbolCounts = 0x81E44D;     // byte per campaign index (0-23): the password's symbols

}  // namespace campaign

// The campaign block copy, the scratch clears, and the short copy entry.
uint32_t CODE_85B947_M0X0(CpuState *cpu);
uint32_t CODE_85B947_M1X1(CpuState *cpu);
uint32_t CODE_85B931_M1X1(CpuState *cpu);
uint32_t CODE_85B38F_M1X1(CpuState *cpu);
uint32_t CODE_85B38B_M1X1(CpuState *cpu);

// The cup's slot conversion (long entry and body), the divide by 6 and the
// two-step table look-up.
uint32_t CODE_85C113_M0X0(CpuState *cpu);
uint32_t CODE_85C113_M1X1(CpuState *cpu);
uint32_t bank_05_C117_M0X0(CpuState *cpu);
uint32_t bank_05_C117_M1X1(CpuState *cpu);
uint32_t bank_05_C162_M0X0(CpuState *cpu);
uint32_t bank_05_C162_M1X1(CpuState *cpu);
uint32_t bank_05_C231_M1X1(CpuState *cpu);

// The team table look-ups.
uint32_t CODE_85C6DF_M1X1(CpuState *cpu);
uint32_t CODE_85C6F5_M1X1(CpuState *cpu);
uint32_t bank_05_C760_M1X1(CpuState *cpu);
uint32_t bank_05_C174_M1X1(CpuState *cpu);

// The campaign screens' short entries.
uint32_t CODE_85B27A_M1X1(CpuState *cpu);
uint32_t CODE_85B28E_M0X1(CpuState *cpu);
uint32_t CODE_85B28E_M1X1(CpuState *cpu);
uint32_t CODE_85B2C0_M1X1(CpuState *cpu);
uint32_t CODE_85B2DE_M1X1(CpuState *cpu);
uint32_t CODE_85B375_M1X1(CpuState *cpu);
uint32_t CODE_85B3A6_M1X1(CpuState *cpu);
uint32_t CODE_85B3AB_M1X1(CpuState *cpu);
uint32_t CODE_85B918_M1X1(CpuState *cpu);
uint32_t bank_05_B91C_M1X1(CpuState *cpu);
uint32_t CODE_85B95D_M1X1(CpuState *cpu);
uint32_t CODE_85BE7C_M1X1(CpuState *cpu);
uint32_t CODE_85BEA5_M1X1(CpuState *cpu);
uint32_t CODE_85BF05_M1X1(CpuState *cpu);
uint32_t CODE_85BF4C_M1X1(CpuState *cpu);
uint32_t CODE_85BF5C_M1X1(CpuState *cpu);
uint32_t CODE_85BF87_M1X1(CpuState *cpu);
uint32_t CODE_85C001_M1X1(CpuState *cpu);
uint32_t CODE_85C037_M1X1(CpuState *cpu);
uint32_t CODE_85C058_M1X1(CpuState *cpu);
uint32_t CODE_85C0F0_M1X1(CpuState *cpu);
uint32_t CODE_85C230_M0X0(CpuState *cpu);
uint32_t CODE_85C230_M1X1(CpuState *cpu);
uint32_t CODE_85C249_M1X1(CpuState *cpu);
uint32_t CODE_85C549_M1X1(CpuState *cpu);
uint32_t CODE_85C5EA_M1X1(CpuState *cpu);
uint32_t CODE_85C675_M1X1(CpuState *cpu);
uint32_t CODE_85C77B_M1X1(CpuState *cpu);
uint32_t CODE_85C79B_M1X1(CpuState *cpu);
uint32_t CODE_85C7E4_M1X1(CpuState *cpu);

// The password codec: the encoder and its second pack entry, the decoder,
// the bit packer and unpacker, the scrambler and verifier, and the value
// steps around packing.
uint32_t CODE_83F46D_M0X0(CpuState *cpu);
uint32_t CODE_83F46D_M1X1(CpuState *cpu);
uint32_t bank_03_F59A_M0X0(CpuState *cpu);
uint32_t bank_03_F59A_M1X1(CpuState *cpu);
uint32_t CODE_83F674_M0X0(CpuState *cpu);
uint32_t CODE_83F674_M1X1(CpuState *cpu);
uint32_t bank_03_F5DF_M0X0(CpuState *cpu);
uint32_t bank_03_F5DF_M1X1(CpuState *cpu);
uint32_t bank_03_F8F1_M0X0(CpuState *cpu);
uint32_t bank_03_F618_M0X0(CpuState *cpu);
uint32_t bank_03_F8C7_M0X0(CpuState *cpu);
uint32_t bank_03_F8C7_M0X1(CpuState *cpu);
uint32_t bank_03_F640_M0X0(CpuState *cpu);
uint32_t bank_03_F65A_M0X0(CpuState *cpu);
uint32_t bank_03_F959_M0X0(CpuState *cpu);
uint32_t bank_03_F97F_M0X0(CpuState *cpu);
uint32_t bank_03_F97F_M0X1(CpuState *cpu);
uint32_t bank_03_F92C_M0X0(CpuState *cpu);
