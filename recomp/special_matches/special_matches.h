// The routines of the special match types and the number panels that other
// code and the tests call by name.
#pragma once
#include <cstdint>

#include "runtime/core/cpu.h"

// The special match sequence, countdown clocks, digits and score panels.
uint32_t CODE_A48D51_M0X0(CpuState *cpu);  // a goal-list row's goal time
uint32_t CODE_A48DED_M0X0(CpuState *cpu);  // a goal-list row's running score
uint32_t CODE_A48E58_M0X0(CpuState *cpu);  // the score panel in row 2
uint32_t CODE_A48E8C_M0X0(CpuState *cpu);  // the score panel in row 1
uint32_t CODE_A48F1F_M0X0(CpuState *cpu);  // both scores into the team-panel map
uint32_t CODE_A48FB4_M0X0(CpuState *cpu);  // a tens digit into the team panel
uint32_t CODE_A48FB9_M0X0(CpuState *cpu);  // a digit into the team panel
uint32_t CODE_A48FD9_M0X0(CpuState *cpu);  // one resource by the match setting
uint32_t CODE_A48FEB_M0X0(CpuState *cpu);  // one or two resources
uint32_t CODE_A48CB6_M0X0(CpuState *cpu);  // draw clock 1
uint32_t bank_24_8AC0_M0X0(CpuState *cpu); // kind handler A
uint32_t bank_24_8AF1_M0X0(CpuState *cpu); // kind handler B
uint32_t bank_24_8B08_M0X0(CpuState *cpu); // kind handler C
uint32_t bank_24_8B3E_M0X0(CpuState *cpu); // one countdown step of clock 2

// Bank $0C: computed-jump entries, the special-match frame step, kick-off,
// situations, play step and presentation roll.
uint32_t CODE_8CA9A1_M0X0(CpuState *cpu);
uint32_t CODE_8CA9A1_M1X1(CpuState *cpu);
uint32_t CODE_A48BBB_M0X0(CpuState *cpu);
uint32_t CODE_A48BBB_M1X1(CpuState *cpu);
uint32_t bank_0C_AAB7_M0X0(CpuState *cpu);
uint32_t bank_0C_AABC_M0X0(CpuState *cpu);
uint32_t bank_0C_AADE_M0X0(CpuState *cpu);
uint32_t bank_24_8C54_M0X0(CpuState *cpu);
uint32_t CODE_8CAB9F_M0X0(CpuState *cpu);
uint32_t CODE_8CAB9F_M1X1(CpuState *cpu);
uint32_t CODE_8CAE2C_M0X0(CpuState *cpu);
uint32_t CODE_8CAE2C_M1X1(CpuState *cpu);
uint32_t CODE_8CAE94_M0X0(CpuState *cpu);
uint32_t CODE_8CAE94_M1X1(CpuState *cpu);
uint32_t bank_0C_AE76_M0X0(CpuState *cpu);
uint32_t CODE_8CABBE_M0X0(CpuState *cpu);
uint32_t CODE_8CABBE_M1X1(CpuState *cpu);
uint32_t bank_0C_AC38_M0X0(CpuState *cpu);
uint32_t bank_0C_AC5F_M0X0(CpuState *cpu);
uint32_t bank_0C_AC87_M0X0(CpuState *cpu);
uint32_t bank_0C_AC99_M0X0(CpuState *cpu);
uint32_t bank_0C_ACE0_M0X0(CpuState *cpu);
uint32_t bank_0C_AD1C_M0X0(CpuState *cpu);
uint32_t bank_0C_AD68_M0X0(CpuState *cpu);
uint32_t bank_0C_AD85_M0X0(CpuState *cpu);
uint32_t bank_0C_ADB3_M0X0(CpuState *cpu);
uint32_t bank_0C_ADC7_M0X0(CpuState *cpu);
uint32_t CODE_8CAE14_M0X0(CpuState *cpu);
uint32_t CODE_8CAE14_M1X1(CpuState *cpu);
uint32_t bank_0C_AE1F_M0X0(CpuState *cpu);
uint32_t bank_0C_AEBD_M0X0(CpuState *cpu);
uint32_t bank_0C_AF89_M0X0(CpuState *cpu);
uint32_t bank_0C_AF97_M0X0(CpuState *cpu);
uint32_t CODE_8CAB1B_M0X0(CpuState *cpu);
uint32_t CODE_8CAB1B_M1X1(CpuState *cpu);
uint32_t bank_0C_AB48_M0X0(CpuState *cpu);
uint32_t bank_0C_AB49_M0X0(CpuState *cpu);
uint32_t bank_0C_AB50_M0X0(CpuState *cpu);
uint32_t bank_0C_AB7A_M0X0(CpuState *cpu);
uint32_t bank_0C_AB94_M0X0(CpuState *cpu);
uint32_t bank_0C_AF25_M0X0(CpuState *cpu);
uint32_t bank_0C_AF65_M0X0(CpuState *cpu);
uint32_t bank_0C_AF76_M0X0(CpuState *cpu);
uint32_t CODE_8CAFC9_M0X0(CpuState *cpu);
uint32_t CODE_8CAFC9_M1X1(CpuState *cpu);
uint32_t CODE_8CAFE8_M0X0(CpuState *cpu);
uint32_t CODE_8CAFE8_M1X1(CpuState *cpu);
uint32_t CODE_8CB078_M0X0(CpuState *cpu);
uint32_t CODE_8CB078_M1X1(CpuState *cpu);
uint32_t CODE_8CB0A4_M1X1(CpuState *cpu);
uint32_t bank_0C_B05A_M0X0(CpuState *cpu);
uint32_t bank_0C_B05A_M1X1(CpuState *cpu);
uint32_t CODE_8C8000_M1X1(CpuState *cpu);
uint32_t bank_0C_87E5_M1X1(CpuState *cpu);
uint32_t CODE_8C87F3_M1X1(CpuState *cpu);
uint32_t CODE_8C89AA_M1X1(CpuState *cpu);
uint32_t CODE_8C89E8_M1X1(CpuState *cpu);
uint32_t CODE_8C8ACE_M1X1(CpuState *cpu);
uint32_t CODE_8C9B2C_M1X1(CpuState *cpu);
uint32_t CODE_8C9CD2_M1X1(CpuState *cpu);
uint32_t CODE_8C9CE5_M1X1(CpuState *cpu);
uint32_t CODE_8C9D18_M0X1(CpuState *cpu);
uint32_t CODE_8C9D18_M1X1(CpuState *cpu);
uint32_t CODE_8C9D83_M1X1(CpuState *cpu);
uint32_t bank_0C_9E2B_M1X1(CpuState *cpu);
uint32_t CODE_8C9E5D_M1X1(CpuState *cpu);
uint32_t CODE_8CA0A3_M1X1(CpuState *cpu);
uint32_t CODE_8CA1B6_M1X1(CpuState *cpu);
uint32_t bank_0C_A249_M1X1(CpuState *cpu);
uint32_t CODE_8CA35F_M0X1(CpuState *cpu);
uint32_t CODE_8CA35F_M1X1(CpuState *cpu);
uint32_t CODE_8CA41A_M1X1(CpuState *cpu);
uint32_t CODE_8CA455_M1X1(CpuState *cpu);
uint32_t CODE_8CA56D_M1X1(CpuState *cpu);
uint32_t CODE_8CA5DA_M1X1(CpuState *cpu);
uint32_t CODE_8CA77B_M1X1(CpuState *cpu);
uint32_t CODE_8CA7C2_M1X1(CpuState *cpu);
uint32_t CODE_8CA872_M1X1(CpuState *cpu);
uint32_t CODE_8CA95A_M1X1(CpuState *cpu);
uint32_t CODE_8CA981_M1X1(CpuState *cpu);
