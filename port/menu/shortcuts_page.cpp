// The match-shortcuts page: fourteen rows of actions and rules, their
// editing, activation, clicks and drawing.
#include "port/menu/shortcuts_page.h"

#include <cstdio>
#include <cstring>

#include "port/menu/menu.h"
#include "port/menu/menu_saves.h"
#include "port/menu/toast.h"
#include "port/saves/save_favorite.h"

namespace {

// Presents fourteen rows through a window of thirteen: actions on matches, drills and the
// favorite, a rules preset, six single rules and Back. The rows read and write the shared
// settings, while the cursor, scroll and message live in the shared menu record. Moves, clicks and
// activation all work on the cursor's row, and shortcuts_row_text supplies both its text and its
// availability. This flag caches whether a favorite exists. It is refreshed when the page opens
// and after a save attempt, so drawing need not query the save each time; open the page through
// shortcuts_menu_open.
bool g_favorite_valid = false;
constexpr int32_t kRows = 14;

void refresh_favorite(void) {
  char scratch[128];
  g_favorite_valid = favorite_info_text(scratch, sizeof scratch);
}

const char *preset_name(int32_t p) {
  switch (p) {
    case 0: return "ORIGINAL";
    case 1: return "CLASSIC";
    case 2: return "CASUAL";
    // Catches 3 and also any value outside 0..3 in the settings.
    default: return "CUSTOM";
  }
}

// Runs an action; toasts its result and closes the menu on success when asked.
void run(bool ok, const char *done, bool close) {
  if (ok) {
    menu_toast(done, 150);
    if (close) menu_close();
  } else {
    menu_toast(shortcuts_message(), 240);
  }
}

}  // namespace

// The result also picks the row's colour when drawn. Texts are cut to 28 characters plus the
// terminator; the longest action, "Mark drill checkpoint (---)", takes 27.
bool shortcuts_row_text(int32_t row, char out[29]) {
  const NativeConfig *cfg = menu_settings();
  const MatchRules r = shortcut_rules_for_display(cfg);
  const bool original = cfg->match_preset == 0;
  static const char *const kRule[6] = {"Time", "Difficulty", "Offside", "Fouls", "Cards", "Extra time"};
  const int32_t values[6] = {r.time, r.difficulty, r.offside, r.fouls, r.cards, r.extra_time};
  bool available = true;
  const char *base = nullptr;
  switch (row) {
    case 0:
      base = "Instant rematch";
      available = shortcut_rematch_available();
      break;
    case 1:
      base = "Mark drill checkpoint";
      available = shortcut_mark_drill_available();
      break;
    case 2:
      base = "Restart drill";
      available = shortcut_drill_available();
      break;
    case 3:
      base = "Save favorite setup";
      available = shortcut_setup_available();
      break;
    case 4:
      base = "Play favorite";
      available = g_favorite_valid;
      break;
    case 5: snprintf(out, 29, "Rules: <%s>", preset_name(cfg->match_preset)); return true;
    case 6: snprintf(out, 29, "Start with selected rules"); return shortcut_setup_available();
    case 13: snprintf(out, 29, "Back"); return true;
    default: break;
  }
  if (base) {
    snprintf(out, 29, "%s%s", base, available ? "" : " (---)");
    return available;
  }
  if (row >= 7 && row <= 12) {
    // Rows 7..12 map to rule indexes 0..5; kRule, values and the arrays in shortcuts_menu_edit
    // must keep this order.
    const int32_t i = row - 7, v = values[i];
    if (original) snprintf(out, 29, "%s: original setup", kRule[i]);
    else if (i == 0) snprintf(out, 29, "Time: %d minutes", 2 * v + 3);
    else if (i == 1) menu_fit(out, 29, "Difficulty: level %d", v + 1);
    else snprintf(out, 29, "%s: %s", kRule[i], v == 0 ? "ON" : "OFF");
    return true;
  }
  out[0] = '\0';
  return false;
}

void shortcuts_menu_open(void) {
  InGameMenu *m = menu_state();
  m->page = MENU_PAGE_SHORTCUTS;
  m->scroll = 0;
  m->cursor = 0;
  refresh_favorite();
}

void shortcuts_menu_move(int32_t delta) {
  InGameMenu *m = menu_state();
  // Adding kRows keeps a step of -1 from going negative: from row 0 it gives 13, and the checks
  // below then scroll to 1 so that Back is the last visible row.
  m->cursor = (m->cursor + delta + kRows) % kRows;
  if (m->cursor < m->scroll) m->scroll = m->cursor;
  if (m->cursor >= m->scroll + 13) m->scroll = m->cursor - 12;
}

void shortcuts_menu_edit(int32_t delta) {
  InGameMenu *m = menu_state();
  NativeConfig *cfg = menu_settings();
  if (m->cursor == 5) {
    // The double remainder also wraps negative steps: 0 with delta -1 gives -1, then 3, CUSTOM.
    cfg->match_preset = ((cfg->match_preset + delta) % 4 + 4) % 4;
  } else if (m->cursor >= 7 && m->cursor <= 12) {
    // Editing starts from the rules in effect for display and stores all six, so switching to
    // CUSTOM changes one rule and carries the other five over.
    const MatchRules r = shortcut_rules_for_display(cfg);
    int32_t v[6] = {r.time, r.difficulty, r.offside, r.fouls, r.cards, r.extra_time};
    static const int32_t kRange[6] = {3, 5, 2, 2, 2, 2};
    const int32_t i = m->cursor - 7;
    // Wraps within the rule's own range: Time at 2 (7 minutes) stepped forward returns to 0 (3
    // minutes).
    v[i] = ((v[i] + delta) % kRange[i] + kRange[i]) % kRange[i];
    cfg->match_duration = v[0];
    cfg->match_difficulty = v[1];
    cfg->match_offside = v[2];
    cfg->match_fouls = v[3];
    cfg->match_cards = v[4];
    cfg->match_extra_time = v[5];
    cfg->match_preset = 3;
  } else {
    // Action rows have no value to edit, so nothing is saved.
    return;
  }
  menu_save_settings();
}

void shortcuts_menu_back(void) {
  InGameMenu *m = menu_state();
  m->page = MENU_PAGE_GAMEPLAY;
  m->scroll = 0;
  m->cursor = 2;
}

// Availability is not checked first: a greyed action is still tried, and its own result decides
// between success and the failure toast.
void shortcuts_menu_activate(void) {
  switch (menu_state()->cursor) {
    case 0: run(shortcut_instant_rematch(), "Exhibition kickoff restored", true); break;
    case 1: run(shortcut_mark_drill(shortcuts_healthy_frame()), "Drill checkpoint marked", false); break;
    case 2: run(shortcut_restart_drill(), "Drill checkpoint restored", true); break;
    case 3: {
      const bool ok = shortcut_save_favorite();
      // Done even after a failed save, so the "Play favorite" row reflects what is stored now.
      refresh_favorite();
      run(ok, "Favorite exhibition saved", false);
      break;
    }
    case 4: run(shortcut_play_favorite(), "Exhibition restored", true); break;
    case 6: run(shortcut_start_with_rules(), "Starting with selected rules", true); break;
    case 13: shortcuts_menu_back(); break;
    // Covers the preset and the six rules, where activating steps the value forward.
    default: shortcuts_menu_edit(+1); break;
  }
}

void shortcuts_menu_click(int32_t x, int32_t y, int32_t panel_left, int32_t panel_top) {
  InGameMenu *m = menu_state();
  // Thirteen rows of 12 pixels from offset 22, as drawn. An offset of 60 with scroll 1 gives 38 /
  // 12 + 1 = row 4.
  if (y >= panel_top + 22 && y < panel_top + 178) {
    const int32_t row = (y - panel_top - 22) / 12 + m->scroll;
    if (row >= kRows) return;
    m->cursor = row;
    // The strip left of offset 30 steps a value backwards; on an action row it only moves the
    // cursor.
    if (x < panel_left + 30) shortcuts_menu_edit(-1);
    else shortcuts_menu_activate();
  } else if (y >= panel_top + 190) {
    shortcuts_menu_back();
  }
}

void shortcuts_menu_draw(uint32_t *buf, int32_t width, int32_t height, int32_t x, int32_t y, OverlayTextFn draw_text) {
  if (!draw_text) return;
  const InGameMenu *m = menu_state();
  draw_text(buf, width, height, x + 48, y + 4, "MATCH SHORTCUTS", MENU_TITLE);
  for (int32_t i = 0; i < 13 && m->scroll + i < kRows; i++) {
    const int32_t row = m->scroll + i;
    char text[29];
    const bool available = shortcuts_row_text(row, text);
    const int32_t ry = y + 22 + 12 * i;
    if (row == m->cursor) {
      draw_text(buf, width, height, x + 4, ry, ">", MENU_SELECTED);
      draw_text(buf, width, height, x + 14, ry, text, MENU_SELECTED);
    } else {
      draw_text(buf, width, height, x + 14, ry, text, available ? MENU_ROW : MENU_HINT);
    }
  }
  if (m->message_frames > 0 && m->message[0]) {
    char part[29];
    snprintf(part, sizeof part, "%.28s", m->message);
    draw_text(buf, width, height, x + 8, y + 190, part, MENU_MESSAGE);
    // The length test keeps the pointer inside the text: a message of 28 characters or fewer gets
    // an empty second line.
    snprintf(part, sizeof part, "%.28s", strlen(m->message) > 28 ? m->message + 28 : "");
    draw_text(buf, width, height, x + 8, y + 205, part, MENU_MESSAGE);
  } else {
    draw_text(buf, width, height, x + 8, y + 190, "Rules: next exhibition start", MENU_INFO);
    draw_text(buf, width, height, x + 8, y + 205, "A:Set  < >:Edit  ESC:Back", MENU_HINT);
  }
}
