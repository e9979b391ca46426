// Two 8-bit entries that make the first byte of a record the direct page.
// $80:F584 takes the record at Y and keeps its address in $1458; $80:F5F2
// takes it up from there. Both leave D (and $80:F5F2 also Y) pushed for the
// rest of the routine, which the interpreter runs.
#include "recomp/common/kit_extra.h"
#include "recomp/object_aiming/aim_contact.h"
#include "recomp/object_aiming/object_aiming_wram.h"
#include "runtime/core/kit.h"

using namespace aim_contact;

// $80:F584: D saved, the record address kept, D = B:(the record's first
// byte), A = the record's byte +$03; the interpreter goes on at $80:F591.
RECOMP_ROUTINE(CODE_80F584_M1X1) {
  RK_ENTER(0x00F584, 4 + 4 + 4 + 2 + 4 + 2);
  rk_phd(cpu);
  rk_sty_at(cpu, rk_ea_abs(cpu, kDescriptorRecord));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_tcd(cpu);
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0003));
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x80F591);
}

// $80:F5F2: D saved, the byte $0018 cleared, the kept record address into
// Y, D = B:(the record's first byte), Y pushed, A = the byte +$0F of the new
// direct page; the interpreter goes on at $80:F602.
RECOMP_ROUTINE(CODE_80F5F2_M1X1) {
  RK_ENTER(0x00F5F2, 4 + 4 + 4 + 4 + 2 + 3 + 3 + 2);
  rk_phd(cpu);
  rk_stz_at(cpu, rk_ea_abs(cpu, kWindowCell18));
  rk_ldy_at(cpu, rk_ea_abs(cpu, kDescriptorRecord));
  rk_lda_at(cpu, rk_ea_absy(cpu, 0x0000));
  rk_tcd(cpu);
  rk_phy(cpu);
  rk_lda_at(cpu, rk_ea_dp(cpu, kDescriptorByteF));
  rk_and_imm(cpu, 0xFF);
  RK_HAND_OVER(0x80F602);
}
