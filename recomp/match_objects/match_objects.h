// The match object driver of bank $84 and the routines of its frame pass:
// the player update orders, the control-slot steps, the pending-step
// dispatch and the object action setter; the record fields they reach and
// the routines other code and the tests call by name.
#pragma once
#include <cstdint>

#include "port/wram/match_setup.h"
#include "runtime/core/cpu.h"

namespace match_objects {
// ControlSlot fields (D = 0, X = the slot: z:$nn,x; or a:$00nn,x).
constexpr uint8_t kSlotX = 0x08;          // copy of the driven object's x
constexpr uint8_t kSlotY = 0x0C;          // copy of its y
constexpr uint8_t kSlotFlags0E = 0x0E;    // bit 13 or 12: no per-object step
constexpr uint8_t kSlotHeld = 0x12;       // pad buttons held
constexpr uint8_t kSlotPressed = 0x14;    // pad buttons newly pressed
constexpr uint8_t kSlotRelease = 0x22;    // release latch: bit 0 waits for the mask's buttons to go
constexpr uint8_t kSlotObject = 0x2C;     // the driven object's page; 0 ends the list
constexpr uint8_t kSlotControl = 0x2E;    // bit 15 computer, bit 14 layout B, bits 7/6 command state, bit 0 team
constexpr uint16_t kFirstSlot = 0x1AA0;
constexpr uint16_t kSlotSize = 0x0030;
constexpr uint16_t kSlotsEnd = 0x1B90;    // the move probe follows the fifth slot

// PlayerObject fields, through the direct page (D = the page) or abs,X.
constexpr uint8_t kObjPosX = 0x08;
constexpr uint8_t kObjPosY = 0x0C;
constexpr uint8_t kObjUpload1E = 0x1E;
constexpr uint8_t kObjActive = 0x30;
constexpr uint8_t kObjAction = 0x32;
constexpr uint8_t kObjStatusHigh = 0x5F;  // the word whose bit 15 is bit 7 of the status byte +$60
constexpr uint8_t kObjStatus = 0x60;
constexpr uint8_t kObjSlotNumber = 0x68;
constexpr uint16_t kObjPairFlags = 0x006E;  // bit 15: in the rotating pair
constexpr uint8_t kObjParam90 = 0x90;
constexpr uint8_t kObjParam92 = 0x92;
constexpr uint8_t kObjParam94 = 0x94;
constexpr uint8_t kObjTeamPage = 0x9A;
constexpr uint16_t kObjWord88 = 0x0088;     // +$88 of the restart set-up's page

// TeamRecord fields (abs,Y or z:$nn,x with the page).
constexpr uint8_t kTeamCommand = 0xD0;      // bits 0-1 command, bit 7 shown, bit 14 Select toggle
constexpr uint16_t kTeamCommandAbs = 0x00D0;
constexpr uint16_t kTeamWordF0 = 0x00F0;
constexpr uint16_t kTeamWordF2 = 0x00F2;

// The ROM tables read through the data bank.
constexpr uint16_t kActionTable = 0xBD58;   // 8-byte action records
constexpr uint16_t kStoppageFlags = 0xEC38; // a word per stoppage value: bit 14 keeps the closing step out
}  // namespace match_objects

uint32_t CODE_848000_M0X0(CpuState *cpu);
uint32_t CODE_848000_M1X1(CpuState *cpu);
uint32_t bank_04_8288_M0X0(CpuState *cpu);
uint32_t bank_04_82D5_M0X0(CpuState *cpu);
uint32_t bank_04_8322_M0X0(CpuState *cpu);
uint32_t bank_04_836F_M0X0(CpuState *cpu);
uint32_t bank_04_83BC_M0X0(CpuState *cpu);
uint32_t bank_04_8416_M0X0(CpuState *cpu);
uint32_t bank_04_84A3_M0X0(CpuState *cpu);
uint32_t bank_04_8538_M0X0(CpuState *cpu);
uint32_t CODE_848544_M0X0(CpuState *cpu);
uint32_t CODE_848544_M0X1(CpuState *cpu);
uint32_t CODE_848544_M1X1(CpuState *cpu);
uint32_t bank_04_8548_M0X0(CpuState *cpu);
uint32_t bank_04_854E_M0X0(CpuState *cpu);
uint32_t bank_04_854E_M0X1(CpuState *cpu);
uint32_t bank_04_854E_M1X1(CpuState *cpu);
uint32_t CODE_848566_M1X1(CpuState *cpu);
uint32_t bank_04_F7D9_M0X0(CpuState *cpu);
uint32_t CODE_84F80F_M0X0(CpuState *cpu);
uint32_t CODE_84F80F_M1X1(CpuState *cpu);
uint32_t bank_04_F813_M0X0(CpuState *cpu);
uint32_t bank_04_F813_M1X1(CpuState *cpu);
uint32_t bank_04_F820_M0X0(CpuState *cpu);
uint32_t bank_04_F88F_M0X0(CpuState *cpu);
uint32_t bank_04_F8F8_M0X0(CpuState *cpu);
uint32_t bank_04_F922_M0X0(CpuState *cpu);
uint32_t bank_04_F94A_M0X0(CpuState *cpu);
uint32_t bank_04_F979_M0X0(CpuState *cpu);
uint32_t bank_04_F9F7_M0X0(CpuState *cpu);
uint32_t bank_04_FA21_M0X0(CpuState *cpu);
uint32_t bank_04_FA87_M0X0(CpuState *cpu);
uint32_t bank_04_FACF_M0X0(CpuState *cpu);
uint32_t bank_04_FB1B_M0X0(CpuState *cpu);
uint32_t bank_04_FB31_M0X0(CpuState *cpu);
uint32_t bank_04_FB58_M0X0(CpuState *cpu);
uint32_t bank_04_FB5E_M0X0(CpuState *cpu);
uint32_t bank_04_FC40_M0X0(CpuState *cpu);
uint32_t bank_04_FC61_M0X0(CpuState *cpu);
uint32_t bank_04_FF8A_M0X0(CpuState *cpu);
uint32_t bank_04_F90B_M0X0(CpuState *cpu);
uint32_t bank_04_FC6B_M0X0(CpuState *cpu);
uint32_t bank_04_FC9E_M0X0(CpuState *cpu);
uint32_t bank_04_FCB8_M0X0(CpuState *cpu);
uint32_t bank_04_FD0D_M0X0(CpuState *cpu);
uint32_t bank_04_FD4B_M0X0(CpuState *cpu);
uint32_t bank_04_FD97_M0X0(CpuState *cpu);
uint32_t bank_04_FE2A_M0X0(CpuState *cpu);
uint32_t bank_04_FE47_M0X0(CpuState *cpu);
uint32_t bank_04_FF72_M0X0(CpuState *cpu);
uint32_t bank_04_FF7D_M0X0(CpuState *cpu);
