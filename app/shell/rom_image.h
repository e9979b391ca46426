// Reading the cartridge image named on the command line, in the settings or
// chosen in the launcher.
#pragma once
#include <cstddef>
#include <cstdint>

// Reads the whole image through one descriptor: a regular file of 1 byte to
// the loader's limit. On success *image holds `*length` bytes (the caller
// frees it with free()); on failure `why` says what was wrong and *image is
// left as it was.
bool rom_image_read(const char *path, uint8_t **image, size_t *length, char *why, size_t cap);
