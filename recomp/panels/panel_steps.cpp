// Panel steps of bank $86: the mode tables' helpers, the cursor steps, the
// repeat timers and the small steps. The game runs them with 16-bit
// registers and a panel's page as direct page; they have no bodies for
// those widths here, and their 8-bit entries (which the game never makes)
// hand the routine to the interpreter at once.
#include "recomp/common/kit_extra.h"
#include "recomp/panels/panels.h"

// ---- Mode tables and helpers ----
// $86:A659, one of the mode tables and helpers: mode against 2 (8-bit entry:
// the interpreter).
RECOMP_ROUTINE(bank_06_A659_M1X1) { RK_ENTER_HAND_OVER(0x86A659); }  // mode against 2
// $86:A68D, one of the mode tables and helpers: loader (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_A68D_M1X1) { RK_ENTER_HAND_OVER(0x86A68D); }  // loader
// $86:A88C, one of the mode tables and helpers: page $12A0, $154A against 11
// (8-bit entry: the interpreter).
RECOMP_ROUTINE(bank_06_A88C_M1X1) { RK_ENTER_HAND_OVER(0x86A88C); }  // page $12A0, $154A against 11
// $86:A95D, one of the mode tables and helpers: mode table $A964 (8-bit entry:
// the interpreter).
RECOMP_ROUTINE(bank_06_A95D_M1X1) { RK_ENTER_HAND_OVER(0x86A95D); }  // mode table $A964
// $86:A96E, one of the mode tables and helpers: both cursors compared (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(bank_06_A96E_M1X1) { RK_ENTER_HAND_OVER(0x86A96E); }  // both cursors compared
// $86:A991, one of the mode tables and helpers: empty entry (RTS) (8-bit entry:
// the interpreter).
RECOMP_ROUTINE(bank_06_A991_M1X1) { RK_ENTER_HAND_OVER(0x86A991); }  // empty entry (RTS)
// $86:ABA1, one of the mode tables and helpers: mode table $ABA8 (8-bit entry:
// the interpreter).
RECOMP_ROUTINE(CODE_86ABA1_M1X1) { RK_ENTER_HAND_OVER(0x86ABA1); }   // mode table $ABA8
// $86:ABB2, one of the mode tables and helpers: display, modes 0 and 2 (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(bank_06_ABB2_M1X1) { RK_ENTER_HAND_OVER(0x86ABB2); }  // display, modes 0 and 2
// $86:ABD0, one of the mode tables and helpers: empty entry (RTL) (8-bit entry:
// the interpreter).
RECOMP_ROUTINE(bank_06_ABD0_M1X1) { RK_ENTER_HAND_OVER(0x86ABD0); }  // empty entry (RTL)
// $86:ABD1, one of the mode tables and helpers: near form of $86:ABD6 (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(bank_06_ABD1_M1X1) { RK_ENTER_HAND_OVER(0x86ABD1); }  // near form of $86:ABD6
// $86:ABD6, one of the mode tables and helpers: mode table $ABDD (8-bit entry:
// the interpreter).
RECOMP_ROUTINE(CODE_86ABD6_M1X1) { RK_ENTER_HAND_OVER(0x86ABD6); }   // mode table $ABDD
// $86:ABE7, one of the mode tables and helpers: phase + $23 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_ABE7_M1X1) { RK_ENTER_HAND_OVER(0x86ABE7); }  // phase + $23
// $86:AC01, one of the mode tables and helpers: the phase (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_AC01_M1X1) { RK_ENTER_HAND_OVER(0x86AC01); }  // the phase

// ---- Cursor steps ----
// $86:9CA6, one of the cursor steps: into phase 1 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_869CA6_M1X1) { RK_ENTER_HAND_OVER(0x869CA6); }   // into phase 1
// $86:9D2B, one of the cursor steps: back to phase 0 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_869D2B_M1X1) { RK_ENTER_HAND_OVER(0x869D2B); }   // back to phase 0
// $86:9EDA, one of the cursor steps: backward by phase (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_869EDA_M1X1) { RK_ENTER_HAND_OVER(0x869EDA); }   // backward by phase
// $86:9F7E, one of the cursor steps: forward by phase (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_869F7E_M1X1) { RK_ENTER_HAND_OVER(0x869F7E); }   // forward by phase
// $86:9F8F, one of the cursor steps: after a move (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_869F8F_M1X1) { RK_ENTER_HAND_OVER(0x869F8F); }   // after a move
// $86:A027, one of the cursor steps: forward, phase 1 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_86A027_M1X1) { RK_ENTER_HAND_OVER(0x86A027); }   // forward, phase 1
// $86:AE7D, one of the cursor steps: next step $86:AC89 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_86AE7D_M1X1) { RK_ENTER_HAND_OVER(0x86AE7D); }   // next step $86:AC89
// $86:9EE5, one of the cursor steps: backward, phase 0 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_9EE5_M1X1) { RK_ENTER_HAND_OVER(0x869EE5); }  // backward, phase 0
// $86:9EEE, one of the cursor steps: backward move (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_9EEE_M1X1) { RK_ENTER_HAND_OVER(0x869EEE); }  // backward move
// $86:9F67, one of the cursor steps: backward, phase 1 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_9F67_M1X1) { RK_ENTER_HAND_OVER(0x869F67); }  // backward, phase 1
// $86:9F89, one of the cursor steps: forward, phase 0 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_9F89_M1X1) { RK_ENTER_HAND_OVER(0x869F89); }  // forward, phase 0
// $86:9FBB, one of the cursor steps: forward move (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_9FBB_M1X1) { RK_ENTER_HAND_OVER(0x869FBB); }  // forward move
// $86:AA89, one of the cursor steps: cursor of the command (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_AA89_M1X1) { RK_ENTER_HAND_OVER(0x86AA89); }  // cursor of the command
// $86:AB4F, one of the cursor steps: candidate's acceptance (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_AB4F_M1X1) { RK_ENTER_HAND_OVER(0x86AB4F); }  // candidate's acceptance

// ---- Repeat timers ----
// $86:B0B2, one of the repeat timers: down-counter (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_86B0B2_M1X1) { RK_ENTER_HAND_OVER(0x86B0B2); }  // down-counter
// $86:B12C, the roster panel's up-counter. The game enters it with 16-bit
// A, so this entry is never selected; the bridge's correction attached to
// $86:B12C fires once, in the interpreter, which starts here.
RECOMP_ROUTINE(CODE_86B12C_M1X1) { RK_ENTER_HAND_OVER(0x86B12C); }
// $86:B178: a panel step: up-counter, command cleared (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_86B178_M1X1) { RK_ENTER_HAND_OVER(0x86B178); }  // up-counter, command cleared

// ---- Small panel steps ----
// $86:9C17, one of the small panel steps: no uploads, entry A kept (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(CODE_869C17_M1X1) { RK_ENTER_HAND_OVER(0x869C17); }  // no uploads, entry A kept
// $86:9CE5: a small panel step (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_869CE5_M1X1) { RK_ENTER_HAND_OVER(0x869CE5); }
// $86:A05B, one of the small panel steps: slot 0 only (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_86A05B_M1X1) { RK_ENTER_HAND_OVER(0x86A05B); }  // slot 0 only
// $86:A0CF, one of the small panel steps: slot 1 only, back to slot 0 (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(CODE_86A0CF_M1X1) { RK_ENTER_HAND_OVER(0x86A0CF); }  // slot 1 only, back to slot 0
// $86:A1C2: a small panel step (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86A1C2_M1X1) { RK_ENTER_HAND_OVER(0x86A1C2); }
// $86:A1DB: the long entry of the panel step $86:A1DF (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_86A1DB_M1X1) { RK_ENTER_HAND_OVER(0x86A1DB); }
// $86:A268: the long entry of the panel step $86:A26C (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_86A268_M1X1) { RK_ENTER_HAND_OVER(0x86A268); }
// $86:A30D: a small panel step (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86A30D_M1X1) { RK_ENTER_HAND_OVER(0x86A30D); }
// $86:A362: a small panel step (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86A362_M1X1) { RK_ENTER_HAND_OVER(0x86A362); }
// $86:A3CC: a small panel step (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86A3CC_M1X1) { RK_ENTER_HAND_OVER(0x86A3CC); }
// $86:A3F3: a small panel step (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86A3F3_M1X1) { RK_ENTER_HAND_OVER(0x86A3F3); }
// $86:A420, one of the small panel steps: the other side, command kept (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(CODE_86A420_M1X1) { RK_ENTER_HAND_OVER(0x86A420); }  // the other side, command kept
// $86:A45F, one of the small panel steps: the other side (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_86A45F_M1X1) { RK_ENTER_HAND_OVER(0x86A45F); }  // the other side
// $86:A4A4, one of the small panel steps: no routine start: cartridge code
// (8-bit entry: the interpreter).
RECOMP_ROUTINE(CODE_86A4A4_M1X1) { RK_ENTER_HAND_OVER(0x86A4A4); }  // no routine start: cartridge code
// $86:A69E: the long entry of both halves of a panel, $86:A6A2 (8-bit entry:
// the interpreter).
RECOMP_ROUTINE(CODE_86A69E_M1X1) { RK_ENTER_HAND_OVER(0x86A69E); }
// $86:AB74, one of the small panel steps: script $87:AF30 unless gated (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(CODE_86AB74_M1X1) { RK_ENTER_HAND_OVER(0x86AB74); }  // script $87:AF30 unless gated
// $86:AE20: a small panel step: X := the side, Y := +$4A (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_86AE20_M1X1) { RK_ENTER_HAND_OVER(0x86AE20); }
// $86:B112: the long entry of the side value helper $86:B2A5 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(CODE_86B112_M1X1) { RK_ENTER_HAND_OVER(0x86B112); }
// $86:A1DF: a small panel step (8-bit entry: the interpreter).
RECOMP_ROUTINE(bank_06_A1DF_M1X1) { RK_ENTER_HAND_OVER(0x86A1DF); }
// $86:A26C: a small panel step (8-bit entry: the interpreter).
RECOMP_ROUTINE(bank_06_A26C_M1X1) { RK_ENTER_HAND_OVER(0x86A26C); }
// $86:A437: a helper of the panel step $86:A420 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_A437_M1X1) { RK_ENTER_HAND_OVER(0x86A437); }
// $86:A6A2, one of the small panel steps: both halves of a panel (8-bit entry:
// the interpreter).
RECOMP_ROUTINE(bank_06_A6A2_M1X1) { RK_ENTER_HAND_OVER(0x86A6A2); }  // both halves of a panel
// $86:A6F5: a helper of both halves of a panel, $86:A6A2 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_A6F5_M1X1) { RK_ENTER_HAND_OVER(0x86A6F5); }
// $86:A754: a helper of both halves of a panel, $86:A6A2 (8-bit entry: the
// interpreter).
RECOMP_ROUTINE(bank_06_A754_M1X1) { RK_ENTER_HAND_OVER(0x86A754); }
