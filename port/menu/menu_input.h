// What the shell's keys, controller buttons and typed text do while the
// menu is open (nothing opens it in this program, so this stays idle in
// every run). Keys are SDL scancodes, buttons SDL game-controller buttons.
#pragma once
#include <cstdint>

enum MenuOp {
  MENU_OP_NONE = 0,
  MENU_OP_UP,
  MENU_OP_DOWN,
  MENU_OP_LEFT,
  MENU_OP_RIGHT,
  MENU_OP_ACTIVATE,
  MENU_OP_BACK,
  MENU_OP_PASSWORD_BACKSPACE,
  MENU_OP_OPEN_HOOK,  // Escape on the main page: the empty open-menu hook
};

// The operation of a key on a page (the password page takes only the
// arrows, Return and Backspace).
MenuOp menu_key_op(int32_t scancode, int32_t page);
// The operation of a controller button.
MenuOp menu_button_op(int32_t button);
void menu_run_op(MenuOp op);
// A fresh key press: a pending capture takes it (Escape cancels through
// menu_back); otherwise, with the menu open, its operation runs. True when
// the menu took the key.
bool menu_handle_key(int32_t scancode);
bool menu_handle_button(int32_t button);
// Typed text on the password page.
bool menu_handle_text(const char *text);

// Held input: a key or controller button that moves the cursor (up, down,
// left, right) and stays held while the menu is open moves again after
// MENU_REPEAT_DELAY frames and then every MENU_REPEAT_PERIOD frames, until
// it is released or another key or button is pressed.
enum { MENU_REPEAT_DELAY = 20, MENU_REPEAT_PERIOD = 8 };
void menu_handle_key_up(int32_t scancode);
void menu_handle_button_up(int32_t button);
// Once per frame of the 60 Hz loop, with the touch overlay's buttons as a
// pad word (B, Y, Select, Start, Up, Down, Left, Right, A, X, L, R from bit
// 0): runs the repeat of the held key or button, then the touch buttons. A
// newly touched direction moves at once and, held, repeats like a key (the
// first of Up, Down, Left, Right that is held counts); newly touched A, X or
// Start activate, B, Y or Select go back, L moves left and R right. With
// the menu closed nothing runs and nothing held is remembered.
void menu_input_frame(uint16_t touch_word);
// Forgets the held key, button and touch state (the menu opened or closed).
void menu_input_reset(void);
