// Held input and touch buttons of the open menu: a move repeats after 20
// frames held and then every 8; touch buttons reach the six operations.
// The open flag is set by the test (nothing in the program sets it).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "port/menu/menu.h"
#include "port/menu/menu_input.h"
#include "tests/menu/menu_test_util.h"

namespace {

class RepeatTest : public MenuTest {
 protected:
  // Graphics page: 22 rows, so the cursor counts the moves (mod 22).
  void open_graphics() { open(MENU_PAGE_GRAPHICS, 0); }
  int cursor() { return menu_state()->cursor; }
};

constexpr int32_t kDown = 81, kUp = 82, kS = 22, kReturn = 40;
constexpr int32_t kPadDown = 12;
constexpr uint16_t kTouchB = 1u << 0, kTouchStart = 1u << 3, kTouchUp = 1u << 4, kTouchDown = 1u << 5,
                   kTouchLeft = 1u << 6, kTouchA = 1u << 8, kTouchL = 1u << 10, kTouchR = 1u << 11;

// The frames (1-based, after the press) on which a held move acts.
std::vector<int> moves_while_held(std::function<void()> press, std::function<void()> frame, int frames,
                                  std::function<int()> cursor) {
  std::vector<int> at;
  int last = cursor();
  press();
  if (cursor() != last) at.push_back(0);
  last = cursor();
  for (int f = 1; f <= frames; f++) {
    frame();
    if (cursor() != last) at.push_back(f);
    last = cursor();
  }
  return at;
}

TEST_F(RepeatTest, HeldKeyRepeatsAfterTwentyFramesThenEveryEight) {
  open_graphics();
  const std::vector<int> expected = {0, 20, 28, 36, 44};
  EXPECT_EQ(
      moves_while_held([] { menu_handle_key(kDown); }, [] { menu_input_frame(0); }, 50, [this] { return cursor(); }),
      expected);
  EXPECT_EQ(cursor(), 5);
  // Released: no more moves.
  menu_handle_key_up(kDown);
  for (int f = 0; f < 40; f++) menu_input_frame(0);
  EXPECT_EQ(cursor(), 5);
  // The same for a controller's D-pad.
  EXPECT_EQ(moves_while_held([] { menu_handle_button(kPadDown); }, [] { menu_input_frame(0); }, 50,
                             [this] { return cursor(); }),
            expected);
  menu_handle_button_up(kPadDown);
  EXPECT_EQ(cursor(), 10);
}

TEST_F(RepeatTest, ANewPressRestartsTheCountAndOnlyMovesRepeat) {
  open_graphics();
  menu_handle_key(kDown);
  for (int f = 0; f < 15; f++) menu_input_frame(0);
  menu_handle_key(kS);  // another down key: counted afresh
  EXPECT_EQ(cursor(), 2);
  for (int f = 0; f < 19; f++) menu_input_frame(0);
  EXPECT_EQ(cursor(), 2);
  menu_input_frame(0);
  EXPECT_EQ(cursor(), 3);
  // Releasing the first key does not stop the second.
  menu_handle_key_up(kDown);
  for (int f = 0; f < 8; f++) menu_input_frame(0);
  EXPECT_EQ(cursor(), 4);
  // Return (activate) held: acts once. On the graphics page it changes the row's value.
  menu_handle_key_up(kS);
  menu_handle_key(kReturn);
  for (int f = 0; f < 60; f++) menu_input_frame(0);
  EXPECT_EQ(cursor(), 4);
  EXPECT_EQ(g_saves, 1) << "activate ran more than once";
}

TEST_F(RepeatTest, ClosedMenuTakesNothingAndForgetsWhatWasHeld) {
  open_graphics();
  menu_handle_key(kUp);
  menu_close();
  for (int f = 0; f < 40; f++) menu_input_frame(kTouchDown | kTouchA);  // no activate either
  EXPECT_FALSE(menu_is_open());
  EXPECT_EQ(menu_state()->cursor, 21);
  // Opened again with the touch direction still held: it is not a press.
  menu_state()->open = 1;
  for (int f = 0; f < 40; f++) menu_input_frame(kTouchDown);
  EXPECT_EQ(menu_state()->cursor, 21);
}

TEST_F(RepeatTest, TouchButtonsReachTheMenu) {
  open_graphics();
  // A newly touched direction moves at once, held it repeats like a key.
  const std::vector<int> expected = {1, 21, 29};
  int f = 0;
  std::vector<int> at;
  int last = cursor();
  for (f = 1; f <= 30; f++) {
    menu_input_frame(kTouchDown);
    if (cursor() != last) at.push_back(f);
    last = cursor();
  }
  EXPECT_EQ(at, expected);
  // Up and Down together: Up counts (the first held), as a new direction.
  menu_input_frame(kTouchDown | kTouchUp);
  EXPECT_EQ(cursor(), 2);
  menu_input_frame(0);

  // A, X or Start activate (a graphics row's value steps, the settings save).
  const int saves = g_saves;
  menu_input_frame(kTouchStart);
  EXPECT_EQ(g_saves, saves + 1);
  menu_input_frame(kTouchStart);  // held: no second press
  EXPECT_EQ(g_saves, saves + 1);
  menu_input_frame(0);
  // L and R are left and right.
  const int before = g_saves;
  menu_input_frame(kTouchL);
  menu_input_frame(kTouchL | kTouchR);
  EXPECT_EQ(g_saves, before + 2);
  menu_input_frame(0);
  // B goes back: the graphics page returns to the main page.
  menu_input_frame(kTouchB);
  EXPECT_EQ(menu_state()->page, MENU_PAGE_MAIN);
  // On the main page Left touched moves nothing but is a left (row 0: nothing).
  menu_input_frame(kTouchLeft);
  EXPECT_EQ(menu_state()->page, MENU_PAGE_MAIN);
}

}  // namespace
