/*
 * Picks the role lookup that judges a name from the kind of its rule, and narrows that lookup to
 * the standard streams for the two log questions.
 */
#include "platform/file_judge.h"

#include <cstdio>

int plat_judge_name(const char *path, PlatFileRule rule, PlatRoleHit *hit) {
  if (rule.holds() && rule.kind() == PLAT_RULE_KEPT) return plat_kept_role(path, rule.keeps(), hit);
  return plat_output_role(path, rule.holds() && rule.kind() == PLAT_RULE_OUTPUT ? rule.option() : nullptr, hit);
}

int plat_judge_foreign_name(const char *path, PlatFileRule rule, PlatRoleHit *hit) {
  // A kept, made-up or empty rule has no option to pass on, so it gets the ordinary judgement.
  if (!rule.holds() || rule.kind() != PLAT_RULE_OUTPUT) return plat_judge_name(path, rule, hit);
  return plat_file_role({.path = path, .own_option = rule.option()}, hit);
}

bool plat_read_is_log(int fd, const char *path, char *why, size_t cap) {
  PlatRoleHit log;
  if (plat_file_role({.path = path, .fd = fd, .look = PLAT_LOOK_STD_ONLY}, &log) == PLAT_ROLE_NONE) return false;
  // `why` stays untouched when the answer is false.
  if (why && cap) snprintf(why, cap, "%s", log.reason);
  return true;
}

bool plat_names_log(const char *path) {
  // Unlike plat_read_is_log, this look takes in pipes too.
  return plat_file_role({.path = path, .look = PLAT_LOOK_STD_ONLY | PLAT_LOOK_PIPES}, nullptr) != PLAT_ROLE_NONE;
}
