// Helpers shared by the launcher tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A fresh folder in the system's temporary folder for this test process,
// removed with everything in it when the process ends.
std::string test_temp_dir(void);
// Writes bytes to a file; false on failure.
bool write_file(const std::string &path, const void *data, size_t len);
// A synthetic 2 MiB cartridge image with the given 18-byte title at 0x7FC0.
std::vector<uint8_t> make_image(const char *title, uint32_t seed);
// Sets the expected digest to the image's digest.
void expect_image(const std::vector<uint8_t> &image);
