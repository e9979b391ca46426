// The controls pages, the match-shortcuts page and the password page: their
// cursor moves, value changes, captures, typing and clicks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "port/menu/menu.h"
#include "port/menu/menu_saves.h"
#include "port/menu/password_overlay.h"
#include "port/menu/shortcuts_page.h"
#include "port/menu/toast.h"
#include "tests/menu/menu_test_util.h"

namespace {

// Drives the pages through the same calls the input code uses, such as menu_move_right and
// menu_activate, and reads results back from the shared menu state, cfg_ and the save counter
// g_saves. Each block first opens a page at a row, because the moves act on whatever row the
// cursor is on.
class PagesTest : public MenuTest {};

TEST_F(PagesTest, ControlsDeadzonesSchemasAndTouchValues) {
  open(4, 2);
  // Starts closer to the limit than one step, so the result shows clamping: 29500 stops at 30000
  // and, below, 500 stops at 0.
  cfg_.pad[0].stick_deadzone = 29500;
  menu_move_right();
  EXPECT_EQ(cfg_.pad[0].stick_deadzone, 30000);
  menu_move_right();
  EXPECT_EQ(cfg_.pad[0].stick_deadzone, 30000);
  cfg_.pad[0].stick_deadzone = 500;
  menu_move_left();
  EXPECT_EQ(cfg_.pad[0].stick_deadzone, 0);
  EXPECT_EQ(g_saves, 3);  // every change is written, also one that changed nothing
  open(4, 1);
  cfg_.pad[0].schema = 3;
  menu_move_left();
  // Left from 3 goes to 0 and then wraps to 2, so stepping does not come back to 3; a captured pad
  // binding is what sets 3.
  EXPECT_EQ(cfg_.pad[0].schema, 0);
  menu_move_left();
  EXPECT_EQ(cfg_.pad[0].schema, 2);  // CLASSIC Left gives VRX
  EXPECT_EQ(menu_state()->p1_schema, 2);
  open(6, 3);
  cfg_.touch_size[0] = 60;
  menu_move_left();
  EXPECT_EQ(cfg_.touch_size[0], 55);
  menu_move_left();
  menu_move_left();
  // Steps are 5 with a floor of 50: 60, 55, 50, and the third press stays at 50.
  EXPECT_EQ(cfg_.touch_size[0], 50);
  // A control at its default place starts from the centre the shell reports.
  MenuHost host = *menu_host();
  host.touch_centre = [](int, int32_t *x, int32_t *y) {
    *x = 437;
    *y = 500;
    return true;
  };
  menu_set_host(&host);
  open(6, 1);
  // -1 marks the default place, so the first move needs the reported centre: 437 + 25 = 462.
  // Without it the step would start from -1.
  cfg_.touch_x[0] = -1;
  menu_move_right();
  EXPECT_EQ(cfg_.touch_x[0], 462);
}

TEST_F(PagesTest, KeyCaptureIgnoresReservedKeysAndEscapeCancels) {
  open(5, 8);  // "A / Shoot"
  cfg_.key_p1_a = 27;
  menu_activate();
  ASSERT_TRUE(menu_capturing_input());
  // True means the key was taken by the capture, not that it was bound; the capture stays pending.
  EXPECT_TRUE(menu_bind_key(62));  // F5: keeps waiting
  EXPECT_TRUE(menu_bind_key(32));  // the digit 3: keeps waiting
  EXPECT_TRUE(menu_capturing_input());
  EXPECT_TRUE(menu_bind_key(38));  // the digit 9 binds
  EXPECT_EQ(cfg_.key_p1_a, 38);
  EXPECT_FALSE(menu_capturing_input());
  menu_activate();
  EXPECT_TRUE(menu_bind_key(41));  // Escape cancels
  EXPECT_EQ(cfg_.key_p1_a, 38);
  EXPECT_FALSE(menu_capturing_input());
  EXPECT_FALSE(menu_bind_key(20));  // no capture pending
}

TEST_F(PagesTest, PadCaptureNeedsAFreshPressOfTheSelectedPlayer) {
  open(4, 0);
  menu_move_right();             // player 2
  // Binding rows start at row 4, so row 4 + 8 edits bind[8].
  menu_state()->cursor = 4 + 8;  // "A / Shoot"
  menu_activate();
  ASSERT_TRUE(menu_capturing_input());
  menu_bind_pad(0, 1);  // player 1: ignored
  // The button is already down at the first report, so it does not count until a report without it
  // arrives. Otherwise the press that started the capture would bind itself.
  menu_bind_pad(1, 1);  // A held when the capture started
  menu_bind_pad(1, 1);
  EXPECT_TRUE(menu_capturing_input());
  menu_bind_pad(1, 0);
  menu_bind_pad(1, 1);
  EXPECT_FALSE(menu_capturing_input());
  // Bindings are stored as a button mask, not an index: button 0 is 1u.
  EXPECT_EQ(cfg_.pad[1].bind[8], 1u);
  EXPECT_EQ(cfg_.pad[1].schema, 3);
  // LB and RB together bind LB only.
  menu_activate();
  // The empty report is needed again, since the new capture also waits for a release.
  menu_bind_pad(1, 0);
  menu_bind_pad(1, (1u << 9) | (1u << 10));
  EXPECT_EQ(cfg_.pad[1].bind[8], 1u << 9);
}

TEST_F(PagesTest, ControlsWindowAndBack) {
  open(4, 15);
  menu_move_down();
  EXPECT_EQ(menu_state()->cursor, 16);
  // Thirteen rows fit, so showing row 16 last puts row 16 - 12 = 4 first. Row 17 below gives 5 in
  // the same way.
  EXPECT_EQ(menu_state()->scroll, 4);
  open(4, 17);
  menu_activate();
  EXPECT_EQ(menu_state()->page, 6);
  menu_back();
  EXPECT_EQ(menu_state()->page, 4);
  EXPECT_EQ(menu_state()->cursor, 17);
  EXPECT_EQ(menu_state()->scroll, 5);
}

TEST_F(PagesTest, ShortcutsRulesEditing) {
  open(3, 2);
  menu_activate();
  ASSERT_EQ(menu_state()->page, 7);
  menu_move_up();
  EXPECT_EQ(menu_state()->cursor, 13);
  // The window again holds thirteen rows: 13 - 12 = 1.
  EXPECT_EQ(menu_state()->scroll, 1);
  // ORIGINAL: Right on Time stores a custom copy with time + 1.
  open(7, 7);
  cfg_.match_preset = 0;
  cfg_.match_duration = 1;
  char row[29];
  shortcuts_row_text(7, row);
  EXPECT_STREQ(row, "Time: original setup");
  menu_move_right();
  EXPECT_EQ(cfg_.match_preset, 3);
  // The duration is an index into the choices, so 2 reads as "7 minutes" below.
  EXPECT_EQ(cfg_.match_duration, 2);
  shortcuts_row_text(7, row);
  EXPECT_STREQ(row, "Time: 7 minutes");
  // The rules row goes round the four presets, saving each time.
  open(7, 5);
  // Cleared so that only the four steps are counted. They start from preset 3, left by the edit
  // above, and end on 3 again.
  g_saves = 0;
  for (int i = 0; i < 4; i++) menu_move_right();
  EXPECT_EQ(cfg_.match_preset, 3);
  EXPECT_EQ(g_saves, 4);
  shortcuts_row_text(0, row);
  EXPECT_STREQ(row, "Instant rematch (---)");
  // A click 10 pixels from the edge on row 9 edits offside by -1.
  open(7, 0);
  cfg_.match_offside = 0;
  // The y value lands 2 pixels into row 9, with rows 12 pixels high from y 22. Stepping down from
  // 0 wraps to 1.
  shortcuts_menu_click(10, 22 + 12 * 9 + 2, 0, 0);
  EXPECT_EQ(cfg_.match_offside, 1);
  shortcuts_menu_click(50, 200, 0, 0);
  EXPECT_EQ(menu_state()->page, 3);
  // A failing action shows the shortcut message for 240 frames.
  open(7, 4);
  menu_activate();
  EXPECT_STREQ(toast_text(), shortcuts_message());
  EXPECT_EQ(toast_frames(), 240);
}

// Static members, because the callback table holds plain function pointers. All 64 bytes are
// copied whatever length is reported, which lets a test report a bad length or key; the receiver
// must have room for 64.
struct FakePasswords {
  static int exported_length;
  static uint8_t exported[64];
  static bool export_symbols(uint8_t *out, size_t *length) {
    memcpy(out, exported, 64);
    *length = (size_t)exported_length;
    return true;
  }
};
int FakePasswords::exported_length = 0;
uint8_t FakePasswords::exported[64];

class PasswordTest : public MenuTest {
 protected:
  // Resetting after the callbacks are set gives each test an empty password and the cursor at 0.
  void SetUp() override {
    MenuTest::SetUp();
    const PasswordCallbacks table = {
        password_cb_import,     FakePasswords::export_symbols, password_cb_message, password_cb_symbol_char, nullptr,
        password_cb_symbol_name};
    password_overlay_set_callbacks(&table);
    password_screen_reset();
  }
};

TEST_F(PasswordTest, CursorMovesBetweenPaletteAndActions) {
  password_set_cursor(0);
  palette_cursor_up();
  // Cells 0 to 63 form rows of eight, and 64 to 67 are the four actions below. Up from the top row
  // wraps to the actions, and each action sits under two columns: column 7 leads to 64 + 7 / 2 =
  // 67.
  EXPECT_EQ(password_cursor(), 64);
  password_set_cursor(63);
  palette_cursor_down();
  EXPECT_EQ(password_cursor(), 67);
  palette_cursor_right();
  EXPECT_EQ(password_cursor(), 64);
  palette_cursor_up();
  EXPECT_EQ(password_cursor(), 56);
}

TEST_F(PasswordTest, TypingIsCaseSensitiveAndAllOrNothing) {
  // The space is skipped, so two keys are stored, and the two cases give different keys, 21 and 0.
  EXPECT_TRUE(password_type_text("b B"));
  int32_t n = 0;
  const uint8_t *keys = password_keys(&n);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(keys[0], 21);
  EXPECT_EQ(keys[1], 0);
  // The valid B before the unknown character is not kept either; the count stays 2.
  EXPECT_FALSE(password_type_text("B@"));
  EXPECT_STREQ(password_overlay_message(), "Unknown key. Choose it from the palette.");
  password_keys(&n);
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(password_type_text(std::string(57, 'C').c_str()));
  // 2 + 57 = 59 keys leave room for one. Two more would make 61, so neither is added.
  EXPECT_FALSE(password_type_text("DD"));
  EXPECT_STREQ(password_overlay_message(), "Password is full (60 keys).");
  password_keys(&n);
  EXPECT_EQ(n, 59);
  EXPECT_FALSE(password_type_text(nullptr));
}

TEST_F(PasswordTest, ExportAndImportResults) {
  // One more than the 60 keys a password can hold.
  FakePasswords::exported_length = 61;
  password_set_cursor(66);
  EXPECT_EQ(password_screen_activate(), 0);
  EXPECT_STREQ(password_overlay_message(), "Export returned invalid password keys.");
  FakePasswords::exported_length = 3;
  // Keys run from 0 to 63, so 64 is refused even though the length is now valid.
  FakePasswords::exported[1] = 64;
  password_screen_activate();
  EXPECT_STREQ(password_overlay_message(), "Export returned invalid password keys.");
  FakePasswords::exported[1] = 5;
  password_screen_activate();
  EXPECT_STREQ(password_overlay_message(), "Password exported. Record these keys.");
  int32_t n = 0;
  password_keys(&n);
  EXPECT_EQ(n, 3);
  password_set_cursor(65);
  EXPECT_EQ(password_screen_activate(), 0);  // the context refuses
  EXPECT_STREQ(password_overlay_message(), password_cb_message());
  password_set_cursor(67);
  // 1 tells the caller to leave the screen, while 0 keeps it open.
  EXPECT_EQ(password_screen_activate(), 1);
}

TEST_F(PasswordTest, Clicks) {
  // On a 256 x 224 buffer the panel's corner is (8, 2).
  EXPECT_EQ(password_screen_click(2, 2, 256, 224), 1);
  EXPECT_EQ(password_screen_click(8 + 100, 2 + 178, 256, 224), 0);  // the gap
  EXPECT_EQ(password_cursor(), 0);
  // Cells are 24 by 12 pixels, so this is column 2 of row 1: 8 + 2 = 10. A click both moves the
  // cursor and types the key.
  EXPECT_EQ(password_screen_click(8 + 24 + 24 * 2 + 5, 2 + 80 + 12 + 5, 256, 224), 0);  // cell 10
  EXPECT_EQ(password_cursor(), 10);
  int32_t n = 0;
  EXPECT_EQ(password_keys(&n)[0], 10);
  // Action buttons are 56 pixels apart, so this is 2 pixels into the fourth.
  EXPECT_EQ(password_screen_click(8 + 8 + 56 * 3 + 2, 2 + 185, 256, 224), 1);  // Back
  // A buffer of zero width gives 0, although a click outside the panel otherwise gives 1.
  EXPECT_EQ(password_screen_click(0, 0, 0, 224), 0);
}

}  // namespace
