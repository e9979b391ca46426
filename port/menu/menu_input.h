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
