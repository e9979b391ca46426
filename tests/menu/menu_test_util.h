// Shared fixture and picture helpers of the menu tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/config/config.h"
#include "port/menu/menu.h"

struct Picture {
  int w, h;
  std::vector<uint32_t> px;
  Picture(int width, int height, uint32_t fill) : w(width), h(height), px((size_t)width * height, fill) {}
  uint32_t at(int x, int y) const { return px[(size_t)y * w + x]; }
  // A row as characters: '#' for `ink`, '.' for `paper`, '?' otherwise.
  std::string row_text(int x, int y, int n, uint32_t ink, uint32_t paper) const {
    std::string s;
    for (int i = 0; i < n; i++) {
      const uint32_t v = at(x + i, y);
      s += v == ink ? '#' : v == paper ? '.' : '?';
    }
    return s;
  }
  // Writes the picture as a PNG; false on failure.
  bool save_png(const std::string &path) const;
};

// The settings a test works on, the save counter and a fresh menu.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Opens the menu on a page with the cursor on a row (the flag only tests set).
  void open(int page, int cursor);
  NativeConfig cfg_;
};
extern int g_saves;        // settings writes asked for
extern bool g_save_fails;  // make them fail
// The folder PNGs go to (<build>/menu_shots), made on first use.
std::string shots_dir(void);

extern const char *const kPlayerRows[8];   // "Player 1" of a toast, 64 pixels
extern const char *const kDisconnRows[8];  // "disconn" of a toast, 56 pixels
// Eight rows of the first ten characters of each page title.
extern const char *const kGoldenMainTitle[8];
extern const char *const kGoldenModsTitle[8];
extern const char *const kGoldenPasswordTitle[8];
extern const char *const kGoldenGameplayTitle[8];
extern const char *const kGoldenControlsTitle[8];
extern const char *const kGoldenKeyboardTitle[8];
extern const char *const kGoldenTouchTitle[8];
extern const char *const kGoldenShortcutsTitle[8];
extern const char *const kGoldenGraphicsTitle[8];
extern const char *const kGoldenPreviewTitle[8];
// The cursor mark ">" (8 pixels wide).
extern const char *const kGoldenCursorMark[8];
#include "port/menu/overlay_text.h"
