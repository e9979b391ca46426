// The competition screens' task code of bank $0B that runs natively with
// 8-bit registers: the fields of the running screen task's direct page and
// the cartridge tables the routines read.
#pragma once
#include <cstdint>

#include "port/wram/match_setup.h"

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

// ---- Task routines: direct-page fields of the screen task -------------------------------
// The selector and the selection are the menu's $42 and $44.
constexpr uint8_t kTaskTestValue = 0x1C;     // tested by the dispatch's branches: zero, EOR 8, compare with 8
constexpr uint8_t kTaskCount = 0x60;         // leading non-zero words counted (0-4): the dispatch index
constexpr uint8_t kTaskRecord = 0x62;        // record number (times 4) into $F442 / $F472
constexpr uint8_t kTaskFirstFlag = 0x64;     // selects the first step and the first test
constexpr uint8_t kTaskSecondRecord = 0x66;  // record number, cleared before its look-up
constexpr uint8_t kTaskSecondFlag = 0x68;    // selects the second step and the second test
constexpr uint8_t kTaskPrevCount = 0x6A;     // the count before the last one
constexpr uint8_t kTaskBits = 0xA0;          // bits $88 set by the shared step
// Operands of 8-bit decodes: ASL $89 and ORA ($89) in the bit tests, CMP
// $7D22,Y and STY $85,X in the text call.
constexpr uint8_t kFragAsl = 0x89;
constexpr uint16_t kTextMisreadCompare = 0x7D22;
constexpr uint8_t kTextMisreadStore = 0x85;

// ---- Task routines: tables in the data bank ---------------------------------------------
constexpr uint16_t kTaskLimitTable = 0xF412;   // word per selector: the selection's limit
constexpr uint16_t kTaskPairTable0 = 0xF418;   // word per selection, selector 0
constexpr uint16_t kTaskPairTable1 = 0xF41E;   // selector 1
constexpr uint16_t kTaskRecordsA = 0xF442;     // 4-byte records: a word for A, a word for Y
constexpr uint16_t kTaskRecordsB = 0xF472;
constexpr uint16_t kTaskRecordsC = 0xF48A;
constexpr uint16_t kTaskPageTable = 0xF4C8;    // word per selector
constexpr uint16_t kTaskScriptTable = 0xF4F2;  // word per selector: a screen script's offset in bank $87

// The five-way dispatch's jump table: five words in the program bank.
constexpr uint16_t kTaskBranchTable = 0xCC9E;

// ---- Team colours: direct page (D as the caller has it) ---------------------------------
constexpr uint8_t kLineupSlot = 0x02;         // the line-up step's slot offset (0 or 4)
constexpr uint8_t kColourRecord = 0x08;       // a colour-data record's address in bank $89
constexpr uint8_t kColourPointer = 0x08;      // $08-$0A: the colour word's long address
constexpr uint8_t kColourPointerBank = 0x0A;
constexpr uint8_t kColourSecondSet = 0x0E;    // 1 while the team's second colour set is used

// ---- Team colours: the team records and their colour words ------------------------------
constexpr uint16_t kTeamIdField = 0x00A0;       // +$A0: team number times 2
constexpr uint16_t kTeamControlField = 0x00A4;  // +$A4: control word
constexpr uint16_t kSecondColourSet = 0x0008;   // control bit: the second colour set
constexpr uint16_t kSecondSetOffset = 0x0056;   // the second sets' table lies 86 bytes on
constexpr uint16_t kTeam1ColourWord = 0x2D98;   // bank $7E: colour $CC of the working buffer
constexpr uint16_t kTeam2ColourWord = 0x2DB8;   // colour $DC

// ---- Team colours: cartridge tables (word per team number unless stated) ----------------
constexpr uint32_t kColourByScene = 0x828274;        // record for selector $1C, by $1E58
constexpr uint32_t kColourMainRecords = 0x82827A;    // the team's main record (second sets at +$56)
constexpr uint32_t kColourSharedRecords = 0x828326;  // record for selectors $30 / $34
constexpr uint32_t kColourFirstExtra = 0x82837C;     // record for $20 / $28, 0: none
constexpr uint32_t kColourSecondExtra = 0x8283D2;    // record for $22 / $2A, 0: none
constexpr uint32_t kColourByOption = 0x828428;       // record for seven selectors, by $1E4C; 0: none
constexpr uint32_t kColourWordOffsets = 0x828459;    // byte per team and set: offset into $89:832A, 0: none
constexpr uint32_t kColourWords = 0x89832A;          // colour words

// Operands of the 8-bit decode of the option block: LDX $550F, ROR $0AD0,X
// (kLowerSymbolSprite, the cell that ROR shifts).
constexpr uint16_t kOptionMisreadLoad = 0x550F;

}  // namespace competition_screens
