// The competition screens' task code of bank $0B that runs natively with
// 8-bit registers: the option menu's fields in the direct page of the
// running screen task and the bank-$A4 tables it reads.
#pragma once
#include <cstdint>

namespace competition_screens {

// ---- Option menu: direct-page fields of the screen task ---------------------------------
constexpr uint8_t kMenuTableSelect = 0x42;  // 0 or 1: the second table of each pair
constexpr uint8_t kMenuCursor = 0x44;       // steps of 2
constexpr uint8_t kMenuPrevCursor = 0x46;   // the cursor before the last move or change
constexpr uint8_t kMenuWrap = 0x48;         // the last position's cursor
constexpr uint8_t kMenuBound = 0x4A;        // a forward step that reaches it wraps
constexpr uint8_t kMenuInput = 0x6B;        // the input code the dispatch was given

// Bits the 8-bit decode of the set-up's first bytes touches: TSB $F0, ORA
// $A9 and ORA ($00,X).
constexpr uint8_t kMenuSetupTsb = 0xF0;
constexpr uint8_t kMenuSetupOra = 0xA9;
constexpr uint8_t kMenuSetupPointer = 0x00;

// ---- Option menu: bank-$A4 tables (word per entry) --------------------------------------
constexpr uint32_t kMenuDisplayTable0 = 0xA4F861;  // display value of a cursor, selector 0
constexpr uint32_t kMenuDisplayTable1 = 0xA4F86D;  // selector 1
constexpr uint32_t kMenuValueTable0 = 0xA4F87D;    // the value a cursor stands for
constexpr uint32_t kMenuValueTable1 = 0xA4F889;
constexpr uint32_t kMenuCursorTable0 = 0xA4F899;   // the cursor of a value (value - 1)
constexpr uint32_t kMenuCursorTable1 = 0xA4F8A5;

// The input dispatch's jump table: 13 words in the program bank.
constexpr uint16_t kMenuInputTable = 0xC2A5;

// ---- Entry fragments: direct-page fields of the screen task -----------------------------
constexpr uint8_t kTaskPick = 0x46;    // the pick copied from $7E:E322
constexpr uint8_t kTaskPasses = 0x4A;  // compared with 2
constexpr uint8_t kTaskRow = 0x4C;     // cleared at the pick's set-up, compared with $DE
constexpr uint8_t kTaskStep = 0x50;    // the step subtracted from the BG3 scroll word

// Operands of 8-bit decodes of 16-bit bytes: TSB $D0 and AND ($AF,X) in the
// bit-10 test, SBC $60 and CMP [$A8],Y in the step compare, TSB $AD5B, LSR
// $15, STA $34 and STZ $02 in the record page's set-up.
constexpr uint8_t kFragTsb = 0xD0;
constexpr uint8_t kFragAndPointer = 0xAF;
constexpr uint8_t kFragSubtrahend = 0x60;
constexpr uint8_t kFragLongPointer = 0xA8;
constexpr uint16_t kFragTsbAbs = 0xAD5B;
constexpr uint8_t kFragShift = 0x15;
constexpr uint8_t kFragPageFlag = 0x34;
constexpr uint8_t kFragCleared = 0x02;

}  // namespace competition_screens
