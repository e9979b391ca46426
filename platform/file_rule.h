// The rule a platform entry that creates, cuts, writes, removes or renames
// a file holds, given by its caller: an output named at start-up with its
// option (its own rows of the run's files passed over), a file the run
// keeps with its roles, the platform's own temporary, or a name the run
// makes up as it goes. Each entry asks the roles lookup (platform/
// file_roles.h) by that rule at its open and again at its last step.
//
// A rule is made only by the makers below: no integer, null pointer or
// empty braces becomes one, so no call can leave it out. A kept file's rule
// is one of four sets of roles exactly, each with its own maker (the
// personal battery save and its backup, the netplay folder's battery save
// and its backup, the save folder's files, the settings): no number a
// caller gives reaches a rule, so no writer of one set can be widened to
// pass over another set's files, the cartridge or a file the run reads. An
// output with no option (or an empty one) is refused by every entry with a
// result of its own (PLAT_WRITE_NO_RULE, PLAT_OPEN_NO_RULE,
// PLAT_MARKED_NO_RULE) before any system call.
#pragma once

#include "platform/file_roles.h"

enum PlatRuleKind : int {
  PLAT_RULE_OUTPUT = 1,     // an output named at start-up by an option or variable
  PLAT_RULE_KEPT = 2,       // a file the run keeps, in the roles of its maker (kept_battery(), ...)
  PLAT_RULE_TEMPORARY = 3,  // the writer's own temporary beside its target: never put at the target
  PLAT_RULE_MADE_UP = 4,    // a name the run makes up: no file with a role is written or removed there
};

class PlatFileRule {
 public:
  // `option` ("--screenshot", "ORVIK_WLOG") must outlive the call.
  static constexpr PlatFileRule output(const char *option) { return PlatFileRule(PLAT_RULE_OUTPUT, 0, option); }
  // The writers of the files the run keeps, each in its own roles: the
  // battery save of the personal save folder and its backup; the netplay
  // folder's (a guest's session) and its backup; the save folder's files
  // (the quicksave, the slots and the favourite match, the campaign
  // autosaves); the settings.
  static constexpr PlatFileRule kept_battery() { return PlatFileRule(PLAT_RULE_KEPT, PLAT_KEEPS_BATTERY, nullptr); }
  static constexpr PlatFileRule kept_netplay_battery() {
    return PlatFileRule(PLAT_RULE_KEPT, PLAT_KEEPS_NET_BATTERY, nullptr);
  }
  static constexpr PlatFileRule kept_saves() { return PlatFileRule(PLAT_RULE_KEPT, PLAT_KEEPS_SAVES, nullptr); }
  static constexpr PlatFileRule kept_settings() { return PlatFileRule(PLAT_RULE_KEPT, PLAT_KEEPS_SETTINGS, nullptr); }
  static constexpr PlatFileRule temporary() { return PlatFileRule(PLAT_RULE_TEMPORARY, 0, nullptr); }
  static constexpr PlatFileRule made_up() { return PlatFileRule(PLAT_RULE_MADE_UP, 0, nullptr); }

  PlatFileRule() = delete;

  constexpr int kind() const { return kind_; }
  constexpr unsigned keeps() const { return keeps_; }
  constexpr const char *option() const { return option_; }
  // False for a rule with nothing in it: an output with no option (or an
  // empty one).
  constexpr bool holds() const {
    if (kind_ == PLAT_RULE_OUTPUT) return option_ && *option_;
    if (kind_ == PLAT_RULE_KEPT) return keeps_ != 0;
    return kind_ == PLAT_RULE_TEMPORARY || kind_ == PLAT_RULE_MADE_UP;
  }

 private:
  constexpr PlatFileRule(int kind, unsigned keeps, const char *option) : kind_(kind), keeps_(keeps), option_(option) {}
  int kind_;
  unsigned keeps_;
  const char *option_;
};
