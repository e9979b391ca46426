// Entries of bank $85 whose whole routine runs in the interpreter. Their
// names give 8-bit registers (or 8-bit index registers) while their bytes
// are laid out for the 16-bit registers the game enters them with, so the
// steps known for 16-bit registers do not hold at the named widths; two
// entries ($85:A744, $85:A746) have no settled widths at all. Each hands
// over at its own entry.
#include "recomp/common/kit_extra.h"
#include "recomp/script/script.h"

// ---- Side record set-up and the side's team lookup ----
// $85:A744: clears the record's side number and runs on into $85:A746.
RECOMP_ROUTINE(CODE_85A744_M1X1) { RK_ENTER_HAND_OVER(0x85A744); }
// $85:A746: side 1 into the table reads of $85:A756.
RECOMP_ROUTINE(CODE_85A746_M1X1) { RK_ENTER_HAND_OVER(0x85A746); }
// $85:A75D: the side's fields without the clearing of $85:A756.
RECOMP_ROUTINE(CODE_85A75D_M1X1) { RK_ENTER_HAND_OVER(0x85A75D); }
// $85:A7F4 / $85:A7F6: the team block and team number of the record's side
// (or of side A).
RECOMP_ROUTINE(CODE_85A7F4_M1X1) { RK_ENTER_HAND_OVER(0x85A7F4); }
RECOMP_ROUTINE(CODE_85A7F6_M1X1) { RK_ENTER_HAND_OVER(0x85A7F6); }

// ---- Entries that continue as cartridge code ----
// $85:A456: A := 0 inside the match set-up.
RECOMP_ROUTINE(CODE_85A456_M1X1) { RK_ENTER_HAND_OVER(0x85A456); }
// $85:A526: runs the script $87:AD89, then sets ScreenFlags bit $1000.
RECOMP_ROUTINE(CODE_85A526_M1X1) { RK_ENTER_HAND_OVER(0x85A526); }
// $85:A534, $85:A73D, $85:A7D0: A := 1.
RECOMP_ROUTINE(CODE_85A534_M1X1) { RK_ENTER_HAND_OVER(0x85A534); }
RECOMP_ROUTINE(CODE_85A73D_M1X1) { RK_ENTER_HAND_OVER(0x85A73D); }
RECOMP_ROUTINE(CODE_85A7D0_M1X1) { RK_ENTER_HAND_OVER(0x85A7D0); }
// $85:A693: side 0's control word cleared, A := $8003.
RECOMP_ROUTINE(CODE_85A693_M1X1) { RK_ENTER_HAND_OVER(0x85A693); }
// $85:A6BA: on by ScreenFlags bit $0400.
RECOMP_ROUTINE(CODE_85A6BA_M1X1) { RK_ENTER_HAND_OVER(0x85A6BA); }
// $85:A797: A's low byte.
RECOMP_ROUTINE(CODE_85A797_M1X1) { RK_ENTER_HAND_OVER(0x85A797); }
// $85:A7BD / $85:A7C5: run the scripts $87:B4D7 / $87:AD86.
RECOMP_ROUTINE(CODE_85A7BD_M1X1) { RK_ENTER_HAND_OVER(0x85A7BD); }
RECOMP_ROUTINE(CODE_85A7C5_M1X1) { RK_ENTER_HAND_OVER(0x85A7C5); }

// ---- Formation lists, drawing records ----
// $85:AA33 with 8-bit index registers.
RECOMP_ROUTINE(CODE_85AA33_M0X1) { RK_ENTER_HAND_OVER(0x85AA33); }
// $85:A95B / $85:A9A0 / $85:A9A5: records A and B from the side in A (or X).
RECOMP_ROUTINE(CODE_85A95B_M1X1) { RK_ENTER_HAND_OVER(0x85A95B); }
RECOMP_ROUTINE(CODE_85A9A0_M1X1) { RK_ENTER_HAND_OVER(0x85A9A0); }
RECOMP_ROUTINE(CODE_85A9A5_M1X1) { RK_ENTER_HAND_OVER(0x85A9A5); }

// ---- $85:A987-$85:AE84 ----
RECOMP_ROUTINE(CODE_85A987_M1X1) { RK_ENTER_HAND_OVER(0x85A987); }
// $85:A9E9: a screen-script entry that reads the word at $0008 + $1280 (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(CODE_85A9E9_M1X1) { RK_ENTER_HAND_OVER(0x85A9E9); }
// $85:AAC8: a screen-script entry that sets the word $0010 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_85AAC8_M1X1) { RK_ENTER_HAND_OVER(0x85AAC8); }
// $85:AAD6: a screen-script entry that sets the word $0010 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_85AAD6_M1X1) { RK_ENTER_HAND_OVER(0x85AAD6); }
// $85:AB1B: a screen-script entry (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_85AB1B_M1X1) { RK_ENTER_HAND_OVER(0x85AB1B); }
// $85:AB5C: a screen-script entry (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_85AB5C_M1X1) { RK_ENTER_HAND_OVER(0x85AB5C); }
// $85:AC46: a screen-script entry with a long call (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_85AC46_M1X1) { RK_ENTER_HAND_OVER(0x85AC46); }
// $85:AE84: a screen-script entry that saves the direct page (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_85AE84_M1X1) { RK_ENTER_HAND_OVER(0x85AE84); }
