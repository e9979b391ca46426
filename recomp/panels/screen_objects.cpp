// Screen-object creation: a record taken from the object pool right after
// the creator's record, filled with the three creation words, the stream
// start and the flag word, run from then on by the handler $86:8092.
#include "recomp/common/kit_extra.h"
#include "recomp/panels/panels.h"
#include "recomp/panels/panels_wram.h"

namespace {

// $86:8006 onward: A, X, Y are the creation words, D the creator's record.
uint32_t create_object(CpuState *cpu, const char *name, uint32_t entry) {
  RK_ENTER_AS(name, entry, entry == 0x068000 ? 3 + 3 : 4 + 4 + 3 + 3);
  if (entry == 0x068000) {
    rk_ldx(cpu, 0x0000);
    rk_ldy(cpu, 0x0000);
    RK_BLOCK(0x068006, 4 + 4 + 3 + 3);  // runs on into $86:8006
  }
  rk_pha(cpu);
  rk_phx(cpu);
  rk_lda(cpu, kObjHandler);
  rk_ldx(cpu, kObjHandlerBank);
  RK_JSL_RET(0x800E, kCallee_A4D4A3, 5 + 6);  // take the pool record: X = it
  rk_pla(cpu);                                // the creator's X
  RK_JSR_RET(0x8013, kCallee_868036, 6);
  RK_JSR_RET(0x8016, kCallee_868047, 5 + 6 + 6 + 6 + 6 + 6 + 3 + 6 + 3 + 6 + 7);
  rk_pla(cpu);  // the creator's A
  rk_sta_at(cpu, rk_ea_absx(cpu, kObjParam));
  rk_sta_at(cpu, rk_ea_absx(cpu, kObjParamCopy));
  rk_stz_at(cpu, rk_ea_absx(cpu, kObjNumber));
  rk_stz_at(cpu, rk_ea_absx(cpu, kObjFlagsCopy02));
  rk_stz_at(cpu, rk_ea_absx(cpu, kObjWord10));
  rk_lda(cpu, kObjScreenBaseStart);
  rk_sta_at(cpu, rk_ea_absx(cpu, kObjScreenBase));
  rk_lda(cpu, kObjFlagsStart);
  rk_sta_at(cpu, rk_ea_absx(cpu, kObjFlags));
  RK_RTL(0x8035);
}

}  // namespace

// $86:8000: creates a screen object with the X and Y words 0.
RECOMP_ROUTINE(CODE_868000_M0X0) { return create_object(cpu, __func__, 0x068000); }
// $86:8006: creates a screen object from the creator's A, X and Y.
RECOMP_ROUTINE(CODE_868006_M0X0) { return create_object(cpu, __func__, 0x068006); }
// The 8-bit entries of both: the game never makes them; the interpreter runs them.
// $86:8000 with 8-bit registers.
RECOMP_ROUTINE(CODE_868000_M1X1) { RK_ENTER_HAND_OVER(0x868000); }
// $86:8006: creates one screen object in the script caller's direct page (8-bit
// entry: the interpreter).
RECOMP_ROUTINE(CODE_868006_M1X1) { RK_ENTER_HAND_OVER(0x868006); }

// $86:8036: the X and Y creation words into the record X (A = X's word).
RECOMP_ROUTINE(bank_06_8036_M0X0) {
  RK_ENTER(0x068036, 6 + 6 + 2 + 6 + 6 + 6);
  rk_sta_at(cpu, rk_ea_absx(cpu, kObjPosXCopy));
  rk_sta_at(cpu, rk_ea_absx(cpu, kObjPosX));
  rk_tya(cpu);
  rk_sta_at(cpu, rk_ea_absx(cpu, kObjPosYCopy2));
  rk_sta_at(cpu, rk_ea_absx(cpu, kObjPosY));
  rk_sta_at(cpu, rk_ea_absx(cpu, kObjPosYCopy));
  RK_RTS(0x8046);
}

// $86:8047: the byte stream's start, its counters and the word +$20.
RECOMP_ROUTINE(bank_06_8047_M0X0) {
  RK_ENTER(0x068047, 3 + 6 + 6 + 6 + 6 + 6 + 3 + 6);
  rk_lda(cpu, kObjStreamStart);
  rk_sta_at(cpu, rk_ea_absx(cpu, kObjStreamPos));
  rk_stz_at(cpu, rk_ea_absx(cpu, kObjStreamCount));
  rk_stz_at(cpu, rk_ea_absx(cpu, kObjStreamWord26));
  rk_stz_at(cpu, rk_ea_absx(cpu, kObjStreamWord24));
  rk_stz_at(cpu, rk_ea_absx(cpu, kObjStreamWord22));
  rk_lda(cpu, kObjStreamWord20Start);
  rk_sta_at(cpu, rk_ea_absx(cpu, kObjStreamWord20));
  RK_RTS(0x805F);
}

// $A4:D104: a screen object created under the caller's record, numbered as
// it; the game enters it with 16-bit registers, so its 8-bit entry runs in
// the interpreter.
RECOMP_ROUTINE(CODE_A4D104_M1X1) { RK_ENTER_HAND_OVER(0xA4D104); }
