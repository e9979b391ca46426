# The rule every platform entry that creates, cuts, writes, removes or
# renames takes (platform/file_rule.h) cannot be left out or widened:
# planted sources, each one call with an integer, a null pointer, empty
# braces, an option's text, a set of roles or a kept rule made of a number
# in place of the rule, are each refused by the compiler; a control that
# gives every entry its rule (a kept file's from its own maker) compiles.
# Run by ctest: cmake -DSOURCE_DIR=<tree> -DWORK=<scratch folder> -DCXX=<compiler> -P this file.
cmake_policy(VERSION 3.20)
foreach(v SOURCE_DIR WORK CXX)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "rule_required_test.cmake: ${v} is not set")
  endif()
endforeach()

# Each call, RULE standing for what is given in the rule's place.
set(calls
  "plat_write_file(p, \"file\", \"x\", 1, PLAT_MODE_DEFAULT, nullptr, RULE)"
  "plat_writer_begin(&w, p, \"file\", PLAT_MODE_DEFAULT, RULE)"
  "plat_write_output_file_marked(p, \"file\", \"x\", 1, PLAT_MODE_DEFAULT, nullptr, RULE, written, &mark, &marked)"
  "plat_fopen_output(p, \"w\", {\"t\", \"test\"}, RULE, nullptr, why, sizeof why)"
  "plat_output_open(&o, p, 0, why, sizeof why, RULE)"
  "plat_write_whole_output(p, \"x\", 1, why, sizeof why, RULE)"
  "plat_remove_marked(p, &mark, nullptr, nullptr, RULE)"
  "plat_remove_marked_target(p, p, &mark, nullptr, nullptr, RULE)"
  "plat_temp_create(p, \"capture\", written, nullptr, RULE)"
  "plat_open_kept_input(p, RULE, 0, why, sizeof why)"
)
# What is given in the rule's place; the last is the control.
# A kept rule widened by a number: every role, the cartridge and the files
# read, or the three writers' sets at once (a battery writer that would
# replace the settings).
set(stand_ins "0" "nullptr" "{}" "\"--screenshot\"" "PLAT_KEEPS_BATTERY" "false" "NULL" "PlatFileRule::kept(0xffffffffu)"
              "PlatFileRule::kept(plat_role_bit(PLAT_ROLE_CARTRIDGE) | plat_role_bit(PLAT_ROLE_READ))"
              "PlatFileRule::kept(PLAT_KEEPS_BATTERY | PLAT_KEEPS_SAVES | PLAT_KEEPS_SETTINGS)"
              "PlatFileRule(PLAT_RULE_KEPT, 0xffffffffu, nullptr)")
set(control "PlatFileRule::output(\"--screenshot\")")
# Each kept maker compiles in the control as well.
set(kept_makers "PlatFileRule::kept_battery()" "PlatFileRule::kept_netplay_battery()" "PlatFileRule::kept_saves()"
                "PlatFileRule::kept_settings()")

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(head "// planted\n#include <cstddef>\n#include \"platform/file_read.h\"\n#include \"platform/file_roles.h\"\n#include \"platform/file_write.h\"\n#include \"platform/platform.h\"\n")
set(locals "  const char *p = \"x\"~ char why[64]~ char written[PLAT_PATH_CAP]~ PlatFileMark mark = {}~ bool marked = false~ PlatFileWriter w~ PlatOutputFile o~\n  (void)why~ (void)written~ (void)marked~ (void)w~ (void)o~\n")
string(REPLACE "~" ";" locals "${locals}")

# Compiles `text` as the case `name`; sets `compiled` in the caller.
function(try_compile_case name text)
  set(src "${WORK}/${name}.cpp")
  file(WRITE "${src}" "${text}")
  execute_process(COMMAND "${CXX}" -std=c++20 -fsyntax-only -I "${SOURCE_DIR}" "${src}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(rc EQUAL 0)
    set(compiled 1 PARENT_SCOPE)
  else()
    set(compiled 0 PARENT_SCOPE)
  endif()
  set(compile_errors "${err}" PARENT_SCOPE)
endfunction()

set(failures "")
set(body "")
set(i 0)
foreach(call IN LISTS calls)
  string(REPLACE "RULE" "${control}" line "${call}")
  string(APPEND body "  (void)${line}~\n")
  foreach(stand_in IN LISTS stand_ins)
    string(REPLACE "RULE" "${stand_in}" line "${call}")
    set(text "${head}void planted_${i}(void) {\n${locals}  (void)${line};\n}\n")
    string(REPLACE "~" ";" text "${text}")
    try_compile_case(case${i} "${text}")
    if(compiled)
      string(APPEND failures "  `${line}` compiles\n")
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
endforeach()
foreach(maker IN LISTS kept_makers)
  string(APPEND body "  (void)plat_write_file(p, \"file\", \"x\", 1, PLAT_MODE_DEFAULT, nullptr, ${maker})~\n")
  string(APPEND body "  (void)plat_open_kept_input(p, ${maker}, 0, why, sizeof why)~\n")
endforeach()
set(text "${head}void planted_control(void) {\n${locals}${body}}\n")
string(REPLACE "~" ";" text "${text}")
try_compile_case(control "${text}")
if(NOT compiled)
  string(APPEND failures "  the control, every entry given its rule, does not compile:\n${compile_errors}\n")
endif()

if(failures)
  message(FATAL_ERROR "A platform entry takes a call without its rule:\n${failures}")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "rule_required_test: ${i} calls without their rule refused; the control compiles")
