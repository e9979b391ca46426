/*
 * Gives each menu test its own settings and a freshly reset menu, and writes pictures out as PNG
 * files. SetUp fills the settings, passes them to the menu through a host whose save function
 * counts calls instead of writing a file, then clears the menu state, which outlives a single
 * test. Setting g_save_fails makes that function report failure. TearDown removes the host, since
 * it points at settings that end with the fixture.
 */
#include "tests/menu/menu_test_util.h"

#include <cstring>

#include "app/input/touch_overlay.h"
#include "platform/platform.h"
#include "port/menu/toast.h"
#include "port/mods/mod_registry.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

int g_saves = 0;
bool g_save_fails = false;

namespace {
NativeConfig *g_cfg = nullptr;
int save_settings(void) {
  g_saves++;
  return g_save_fails ? 0 : 1;
}
}  // namespace

bool Picture::save_png(const std::string &path) const {
  std::vector<uint8_t> rgba((size_t)w * h * 4);
  for (size_t i = 0; i < px.size(); i++) {
    // Pixels hold red in bits 16 to 23, then green and blue; their top byte is ignored and the PNG
    // is opaque.
    rgba[i * 4 + 0] = (uint8_t)(px[i] >> 16);
    rgba[i * 4 + 1] = (uint8_t)(px[i] >> 8);
    rgba[i * 4 + 2] = (uint8_t)px[i];
    rgba[i * 4 + 3] = 0xFF;
  }
  return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

std::string shots_dir(void) {
  const std::string dir = std::string(BRELVAR_BINARY_DIR) + "/menu_shots";
  plat_mkdir_p(dir.c_str());
  return dir;
}

void MenuTest::SetUp() {
  config_defaults(&cfg_);
  g_cfg = &cfg_;
  g_saves = 0;
  g_save_fails = false;
  const MenuHost host = {&cfg_,
                         save_settings,
                         config_set_player_schema,
                         config_apply_graphics_preset,
                         config_detect_graphics_preset,
                         nullptr,
                         nullptr,
                         nullptr,
                         nullptr};
  menu_set_host(&host);
  mod_loader_reset();
  InGameMenu *m = menu_state();
  menu_reset();
  menu_set_close_callback(nullptr);
  menu_set_options_callback(nullptr);
  menu_set_margins(0, 0, 0, 0);
  menu_set_output_sizes(0, 0, 256, 224);
  menu_set_intermediate_size(0, 0);
  menu_invalidate_save_info();
  m->compose = 0;
  menu_toast("", 0);
  MenuSide *side = menu_side();
  // Fixed row counts, because the scroll positions the tests expect depend on them.
  side->graphics_rows = 22;
  side->other_rows = 15;
  side->pending_legacy_slot = -2;
  side->slot_info_slot = -2;
}

void MenuTest::TearDown() {
  menu_state()->open = 0;
  menu_set_host(nullptr);
  mod_loader_reset();
}

void MenuTest::open(int page, int cursor) {
  InGameMenu *m = menu_state();
  m->open = 1;
  m->page = page;
  m->cursor = cursor;
  m->scroll = 0;
}
