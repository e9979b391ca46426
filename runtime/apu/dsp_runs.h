// Runs of S-DSP samples with nothing in between.
#pragma once
#include <cstdint>

struct Dsp;

// n samples in a row, with no register or sound-RAM write from outside
// between them: the same as n calls of dsp_generate_sample.
void dsp_generate_samples(Dsp *dsp, uint32_t n);
