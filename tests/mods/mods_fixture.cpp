/*
 * Builds the two inputs of a patch test, a folder of pack files and a synthetic cartridge image,
 * and runs the patcher on them. load_packs writes the files, scans the folder and enables the
 * named packs, which leaves its result in the global registry. patch then works from that
 * registry, so the packs must be loaded first. The image is filled with values that differ by team
 * or layout, so a test can tell which record a write came from or reached.
 */
#include "tests/mods/mods_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/support/scenery_files.h"

std::string make_mods_dir(void) { return make_temp_folder(); }

void remove_mods_dir(const std::string &path) { remove_temp_folder(path); }

// ASSERT_NE needs a void function and leaves only this one, so after a failed open the caller
// still carries on.
void write_text_file(const std::string &path, const std::string &text) {
  FILE *f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
}

// Every write is cut at the end of the image: the small images of the
// size checks get only what fits.
static void put(std::vector<uint8_t> &img, size_t offset, std::initializer_list<uint8_t> bytes) {
  for (uint8_t b : bytes) {
    if (offset < img.size()) img[offset] = b;
    offset++;
  }
}

static void put16(std::vector<uint8_t> &img, size_t offset, uint16_t v) {
  put(img, offset, {(uint8_t)v, (uint8_t)(v >> 8)});
}

static void fill(std::vector<uint8_t> &img, size_t offset, int value, size_t length) {
  // This test has to come first: with an offset past the end, the subtraction below would wrap
  // around to a huge length.
  if (offset >= img.size()) return;
  if (length > img.size() - offset) length = img.size() - offset;
  memset(img.data() + offset, value, length);
}

std::vector<uint8_t> make_patch_image(size_t size) {
  std::vector<uint8_t> img(size, 0x00);
  auto in = [&](size_t offset, size_t length) { return offset + length <= size; };
  // Select screen groups and the squad loader.
  put(img, lorom(0x85A566), {0xA2, 0x06});
  put(img, lorom(0x80CF2D), {0xE0, 0x48, 0x00});
  put(img, lorom(0x80CF4F), {0xE0, 0x48, 0x00});
  // Squad tables and records: team t's names are bytes of t + 1.
  for (int t = 0; t < 42; t++) {
    // Teams 36 to 41 get a zero word, as only 36 squad records exist. Records are 160 bytes apart,
    // so team 1 points to $822E.
    uint16_t word = t < 36 ? (uint16_t)(0x818E + 160 * t) : 0;
    put16(img, lorom(0x878138) + 2 * t, word);
    put16(img, lorom(0x8798AE) + 2 * t, word);
  }
  for (int t = 0; t < 36; t++) fill(img, lorom(0x87818E) + 160 * t, t + 1, 160);
  // Ratings: a pattern that shows which bytes a write touched.
  fill(img, lorom(0x8A8000), 0xA5, 140 * 42);
  // Strips: team t wears kit record t; every block carries its marks.
  for (int t = 0; t < 43; t++) {
    // The words lie two bytes below the blocks seeded next: team 0 holds $83BE, while block 0
    // starts at $83C0.
    put16(img, lorom(0x82827A) + 2 * t, (uint16_t)(0x83BE + 34 * t));
    put16(img, lorom(0x8282D0) + 2 * t, (uint16_t)(0x83BE + 34 * t));
  }
  for (int k = 0; k < 84; k++) {
    size_t block = lorom(0x8983C0) + 34 * k;
    for (int i = 0; i < 14; i += 2) put16(img, block + i, 0x0F0F);
    for (int i = 14; i < 30; i += 2) put16(img, block + i, 0x1111);
    put16(img, block + 30, 0x0120);
    put16(img, block + 32, 0x001F);
  }
  for (int t = 0; t < 42; t++) put16(img, lorom(0x81CE8A) + 2 * t, 0x1234);
  // Formation records of 31 bytes at $8B:F000 + 31t.
  if (in(lorom(0x8BEF48), 84)) {
    for (int t = 0; t < 42; t++) {
      put16(img, lorom(0x8BEF48) + 2 * t, (uint16_t)(0xF000 + 31 * t));
      fill(img, lorom(0x8BF000) + 31 * t, 0x77, 31);
    }
  }
  // Stadium tables, code and free space.
  for (int i = 0; i < 8; i++) {
    // Each layout gets its own values, for example $A3, $B3 and 113, 73 for layout 3, so a mix-up
    // of layouts shows.
    put(img, lorom(0x82FADD) + 2 * i, {(uint8_t)(0xA0 + i), (uint8_t)(0xB0 + i)});
    put(img, lorom(0x82FAED) + 2 * i, {(uint8_t)(110 + i), (uint8_t)(70 + i)});
    put(img, lorom(0x82FAFD) + i, {(uint8_t)(0xC0 + i)});
    fill(img, lorom(0x87CA9B) + 7 * i, 0xD0 + i, 7);
  }
  fill(img, lorom(0x82FB5D), 0xFF, 5 * 32);
  fill(img, lorom(0x87FAC8), 0xFF, 7 * 32);
  put(img, lorom(0x85A4FE), {0xAD, 0xA2, 0x1F, 0x29, 0x07, 0x00, 0x8D, 0x86, 0x00, 0x8D, 0xA2, 0x1F});
  // The last two bytes are $CA9B, low byte first: the address of the 7-byte records filled above.
  put(img, lorom(0x86C48A), {0x69, 0x9B, 0xCA});
  // $122042 is the end of the last instruction below, so an image gets this whole group or none of
  // it. The operands of the last four point into the stadium tables seeded above.
  if (in(0x122042, 0)) {
    put(img, lorom(0xA49F3F), {0xA9, 0x07, 0x00});
    put(img, lorom(0xA49F6C), {0xC9, 0x08, 0x00});
    put(img, lorom(0xA49F9F), {0xBF, 0xDD, 0xFA, 0x82});
    put(img, lorom(0xA4A009), {0xBF, 0xED, 0xFA, 0x82});
    put(img, lorom(0xA4A01C), {0xBF, 0xEE, 0xFA, 0x82});
    put(img, lorom(0xA4A03E), {0xBF, 0xFD, 0xFA, 0x82});
  }
  return img;
}

std::string load_packs(const std::vector<std::pair<std::string, std::string>> &files, const char *enable) {
  // Only this one folder is created, so the file names must not contain subfolders.
  std::string dir = make_mods_dir();
  for (const auto &f : files) write_text_file(dir + "/" + f.first, f.second);
  mod_scan_folder(dir.c_str());
  mod_set_enabled_list(enable);
  return dir;
}

int patch(std::vector<uint8_t> *img) {
  // Clears the counts of earlier runs, so the status afterwards belongs to this run alone.
  mod_reset_counters();
  return mod_patch_rom(img->data(), img->size());
}
