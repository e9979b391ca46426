// The rule a platform entry that creates, cuts, writes, removes or renames
// a file holds, given by its caller: an output named at start-up with its
// option (its own rows of the run's files passed over), a file the run
// keeps with its roles, the platform's own temporary, or a name the run
// makes up as it goes. Each entry asks the roles lookup (platform/
// file_roles.h) by that rule at its open and again at its last step.
//
// A rule is made only by the four makers below: no integer, null pointer
// or empty braces becomes one, so no call can leave it out. A rule made
// with nothing in it (an output with no option, a kept file with no roles)
// is refused by every entry with a result of its own (PLAT_WRITE_NO_RULE,
// PLAT_OPEN_NO_RULE, PLAT_MARKED_NO_RULE) before any system call.
#pragma once

enum PlatRuleKind : int {
  PLAT_RULE_OUTPUT = 1,     // an output named at start-up by an option or variable
  PLAT_RULE_KEPT = 2,       // a file the run keeps, in its roles (PLAT_KEEPS_BATTERY, ...)
  PLAT_RULE_TEMPORARY = 3,  // the writer's own temporary beside its target: never put at the target
  PLAT_RULE_MADE_UP = 4,    // a name the run makes up: no file with a role is written or removed there
};

class PlatFileRule {
 public:
  // `option` ("--screenshot", "ORVIK_WLOG") must outlive the call.
  static constexpr PlatFileRule output(const char *option) { return PlatFileRule(PLAT_RULE_OUTPUT, 0, option); }
  static constexpr PlatFileRule kept(unsigned keeps) { return PlatFileRule(PLAT_RULE_KEPT, keeps, nullptr); }
  static constexpr PlatFileRule temporary() { return PlatFileRule(PLAT_RULE_TEMPORARY, 0, nullptr); }
  static constexpr PlatFileRule made_up() { return PlatFileRule(PLAT_RULE_MADE_UP, 0, nullptr); }

  PlatFileRule() = delete;

  constexpr int kind() const { return kind_; }
  constexpr unsigned keeps() const { return keeps_; }
  constexpr const char *option() const { return option_; }
  // False for a rule with nothing in it: an output with no option (or an
  // empty one), a kept file with no roles.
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
