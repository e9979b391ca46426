// Shared helpers of the mods tests: a scratch mods folder written by the
// test, and a synthetic 2 MiB cartridge image seeded with the bytes the
// patcher expects at the game's table and code offsets.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_roles.h"
#include "port/mods/mod_patch_internal.h"
#include "port/mods/mod_registry.h"

// A fresh folder under the system's temporary folder, removed by the test.
std::string make_mods_dir(void);
void remove_mods_dir(const std::string &path);
void write_text_file(const std::string &path, const std::string &text);

// A 2 MiB LoROM image: $00 everywhere but the expected instructions, table
// words, strip blocks with their recognition marks, formation records and
// $FF free space, all at their measured offsets.
std::vector<uint8_t> make_patch_image(size_t size = 2 * 1024 * 1024);

inline uint16_t word_at(const std::vector<uint8_t> &img, size_t offset) {
  return (uint16_t)(img[offset] | img[offset + 1] << 8);
}

// Loads packs from texts (one file each, named in order) and enables them in
// the order given by `enable` (pack names joined by '|'). Leaves the loader
// state in the registry; returns the folder (caller removes it).
std::string load_packs(const std::vector<std::pair<std::string, std::string>> &files, const char *enable);

// Runs the patcher on the image from a reset status.
int patch(std::vector<uint8_t> *img);

// Test base: resets the loader and the table of the run's files before
// each test and removes the folder.
class ModsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat_roles_clear();
    mod_loader_reset();
  }
  void TearDown() override {
    plat_roles_clear();
    if (!dir.empty()) remove_mods_dir(dir);
  }
  std::string dir;
};
