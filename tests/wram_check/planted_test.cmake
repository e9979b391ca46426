# The work-RAM name check (tools/wram_check) on planted sources: each case is
# a map header and a source, and whether the check lets them pass; a refused
# case must name the planted file and line.
# Run by ctest: cmake -DCHECK=<wram_check> -DWORK=<scratch folder> -P this file.
cmake_policy(VERSION 3.20)
foreach(v CHECK WORK)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "planted_test.cmake: ${v} is not set")
  endif()
endforeach()

set(map "#pragma once\nconstexpr WramField kTopState = 0x0032;\nconstexpr WramField kTeam1Id = 0x0DA0, kTeam2Id = 0x0EA0;\nconstexpr WramField kSituation = 0xE52A;\nconstexpr WramField kTeam1Page = 0x0D00;\nconstexpr WramField kPadRaw = 0x0010;\n")
# name | source text (\n for lines, @ for semicolons, ! for bars; the fault is
# planted on line 2) | 1 = passes, 0 = refused [| the folder the source is in]
set(cases
  "second name|int a@\nconstexpr WramField kVoiceState = 0x0032@\n|0"
  "second name, same spelling|int a@\nconstexpr WramField kTopState = 0x0032@\n|0"
  "second name in a list|int a@\nconstexpr WramField kOther = 0x0040, kTeamNumber = 0x0DA0@\n|0"
  "second name by alias|int a@\nconstexpr WramField kState = kTopState@\n|0"
  "second name of another type|int a@\nconstexpr uint16_t kTeam1Number = 0x0DA0@\nint f(CpuState *cpu) { return rk_rd16(cpu, rk_ea_abs(cpu, kTeam1Number))@ }\n|0"
  "long constant of another type|int a@\nconstexpr uint32_t kSituationLong = 0x7EE52A@\nint f(CpuState *cpu) { return rk_rd8(cpu, rk_ea_long(kSituationLong))@ }\n|0"
  "raw index, kit|int a@\nint f(CpuState *cpu) { return rk_rd16(cpu, rk_ea_abs(cpu, 0x0032))@ }\n|0"
  "raw index, long|int a@\nint f(CpuState *cpu) { return rk_rd16(cpu, rk_ea_long(0x7E0DA0))@ }\n|0"
  "raw index, low mirror|int a@\nint f(CpuState *cpu) { return rk_rd16(cpu, rk_ea_long(0x800032))@ }\n|0"
  "raw index, buffer|int a@\nint f(const uint8_t *w) { return w[0x0032]@ }\n|0"
  "raw index, buffer offset|int a@\nint f(const uint8_t *w) { return le_get16(w + 0x0EA0)@ }\n|0"
  "raw index, helper|int a@\nint f(const uint8_t *wram) { return rd16(wram, 0x0DA0)@ }\n|0"
  "raw index, named buffer|int a@\nint f(State *st) { return st->wram[0x0032]@ }\n|0"
  "new cell|int a@\nconstexpr WramField kNewCell = 0x0044@ int f(const uint8_t *w) { return w[kNewCell] + w[0x0044]@ }\n|0"
  "the name|int a@\nint f(const uint8_t *w) { return w[kTopState] + le_get16(w + kTeam1Id)@ }\n|1"
  "a field of a named record|int a@\nconstexpr WramField kTeam1Score = kTeam1Id + 2@\n|1"
  "unnamed cell|int a@\nint f(const uint8_t *w) { return w[0x0034]@ }\n|1"
  "a value, not an address|int a@\nconstexpr uint16_t kAttribute = 0x0032@\nint f(CpuState *cpu) { rk_lda(cpu, kAttribute)@ return 0@ }\n|1"
  "a ROM table in another bank|int a@\nint f(CpuState *cpu) { return rk_rd16(cpu, rk_ea_long(0xC10032))@ }\n|1"
  "a walk from a named cell|int a@\nint f(const uint8_t *w, int i) { return w[0x0DA0 + i]@ }\n|0"
  "a record field through an index|int a@\nint f(CpuState *cpu) { return rk_rd16(cpu, rk_ea_absx(cpu, 0x0032))@ }\n|1"
  "scratch cells|int a@\nconstexpr WramField kScratch = 0x0000@\nint f(CpuState *cpu) { return rk_rd16(cpu, rk_ea_abs(cpu, 0x0000))@ }\n|1"
  "second name by long address|int a@\nconstexpr uint32_t kTeamLong = 0x7E0DA0@\n|0"
  "raw indexes in an array of another type|int a@\nconstexpr uint16_t kIds[2] = {0x0DA0, 0x0EA0}@\nint f(const uint8_t *w, int i) { return w[kIds[i]]@ }\n|0"
  "raw index in a WramField array|int a@\nconstexpr WramField kIds[2] = {0x0DA0, 0x0EA1}@\n|0"
  "raw index, parenthesised|int a@\nint f(const uint8_t *w, int k) { return le_get16(w + (0x0DA0 + 2 * k))@ }\n|0"
  "a long address built from the name|int a@\nconstexpr uint32_t kTeamLong = 0x7E0000u ! kTeam1Id@\n|1"
  "a mirror bank with the name|int a@\nint f(CpuState *cpu) { return rk_rd8(cpu, rk_ea_long(0x0F0000u ! kTopState))@ }\n|1"
  "a value handed to a helper|int a@\nbool f(const uint8_t *w) { return screen_is(w, 0x0032, 0x2C)@ }\n|1"
  "comments and strings|int a@\n// w[0x0032] and rk_ea_abs(cpu, 0x0DA0)\nconst char *s = \"w[0x0032]\"@\n|1"
  "a record base under a second name|int a@\nconstexpr uint16_t kTeamPage1 = 0x0D00@\n|0"
  "two names of an unnamed record|constexpr uint16_t kBallPage = 0x0400@\nconstexpr uint16_t kReplayBallPage = 0x0400@\n|0"
  "a record base named once|int a@\nconstexpr uint16_t kBallPage = 0x0400@\n|1"
  "a value under a record's name|int a@\nconstexpr uint16_t kCharBase = 0x5000, kTileBase = 0x0020@\n|1"
  "an alias of another type|int a@\nconstexpr uint16_t kPanel = kTopState@\n|0"
  "an alias of a scratch cell|int a@\nconstexpr uint16_t kSavedWord = kPadRaw@\n|1"
  "a file's own reader|int a@\nint f() { return w16(0x0032)@ }\n|0"
  "the port: a cell nobody names|int a@\nint f(const uint8_t *w) { return w[0x0034]@ }\n|0|port"
  "the port: a cell of bank $7F nobody names|int a@\nvoid f(uint8_t *w, const uint8_t *m) { memcpy(w + 0x18000, m, 8192)@ }\n|0|port"
  "the port: a constant of a cell nobody names|int a@\nconstexpr uint16_t kCell = 0x0034@ int f(const uint8_t *w) { return w[kCell]@ }\n|0|port"
  "the port: an array of cells nobody names|int a@\nconstexpr uint16_t kRows[2] = {0xD000, 0xD140}@ int f(const uint8_t *w, int s) { return w[kRows[s]]@ }\n|0|port"
  "the application: a cell nobody names|int a@\nint f(const uint8_t *w) { return w[0x0034]@ }\n|0|app"
  "the port: a scratch cell|int a@\nint f(const uint8_t *w) { return w[0x0018]@ }\n|1|port"
  "the port: a walk of bank $7F|int a@\nint f(const uint8_t *w, int i) { return w[0x10000 + i]@ }\n|1|port"
  "the port: the names|int a@\nint f(const uint8_t *w) { return w[kTopState] + w[kTeam1Page + 0x26]@ }\n|1|port"
  "the routines: a cell nobody names|int a@\nint f(CpuState *cpu) { return rk_rd16(cpu, rk_ea_abs(cpu, 0x0034))@ }\n|1|recomp"
  "the routines: a walk of bank $7F|int a@\nint f(CpuState *cpu) { return rk_rd16(cpu, rk_ea_longx(cpu, 0x7F0040))@ }\n|1|recomp"
)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/map.h" "${map}")
set(failures "")
set(i 0)
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" f "${c}")
  list(GET f 0 name)
  list(GET f 1 text)
  list(GET f 2 want)
  set(dir "")
  list(LENGTH f parts)
  if(parts GREATER 3)
    list(GET f 3 dir)
    set(dir "${dir}/")
  endif()
  string(REPLACE "\\n" "\n" text "${text}")
  string(REPLACE "@" ";" text "${text}")
  string(REPLACE "!" "|" text "${text}")
  set(src "${WORK}/${dir}case${i}.cpp")
  file(WRITE "${src}" "${text}")
  file(WRITE "${WORK}/case${i}.files" "${WORK}/map.h\n${src}\n")
  execute_process(COMMAND "${CHECK}" "${WORK}" "${WORK}/case${i}.files" "${WORK}/case${i}.ok"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(passed 0)
  if(rc EQUAL 0 AND EXISTS "${WORK}/case${i}.ok")
    set(passed 1)
  endif()
  if(NOT passed EQUAL want)
    string(APPEND failures "  ${name}: expected ${want}, got ${passed}\n${err}\n")
  elseif(NOT passed AND NOT err MATCHES "case${i}\\.cpp:2: ")
    string(APPEND failures "  ${name}: refused without naming the file and line:\n${err}\n")
  endif()
  math(EXPR i "${i} + 1")
endforeach()

# Sources in several files: the check runs on the map and FILES (paths under
# WORK); WANT 1 = passes, 0 = refused with WHERE ("file:line: ") named.
function(check_files label want where)
  set(list "${WORK}/map.h\n")
  foreach(f IN LISTS ARGN)
    string(APPEND list "${WORK}/${f}\n")
  endforeach()
  string(MAKE_C_IDENTIFIER "${label}" id)
  file(WRITE "${WORK}/${id}.files" "${list}")
  execute_process(COMMAND "${CHECK}" "${WORK}" "${WORK}/${id}.files" "${WORK}/${id}.ok" RESULT_VARIABLE rc
                  ERROR_VARIABLE err)
  set(passed 0)
  if(rc EQUAL 0)
    set(passed 1)
  endif()
  if(NOT passed EQUAL want)
    set(failures "${failures}  ${label}: expected ${want}, got ${passed}\n${err}\n" PARENT_SCOPE)
  elseif(NOT passed AND NOT err MATCHES "${where}")
    set(failures "${failures}  ${label}: refused without naming ${where}\n${err}\n" PARENT_SCOPE)
  endif()
endfunction()

# A header's constant counts in every source that includes it, and only
# there; the fault names the header's line.
file(WRITE "${WORK}/port/rows.h" "#pragma once\nconstexpr uint16_t kRows[2] = {0xD000, 0xD140};\n")
file(WRITE "${WORK}/port/rows.cpp" "#include \"port/rows.h\"\nint f(const uint8_t *w, int s) { return w[kRows[s]]; }\n")
check_files("a port header's array of cells nobody names" 0 "port/rows\\.h:2: " port/rows.h port/rows.cpp)
file(WRITE "${WORK}/recomp/pages.h" "#pragma once\nconstexpr uint16_t kHomeId = 0x0DA0;\n")
file(WRITE "${WORK}/recomp/uses.cpp" "#include \"recomp/pages.h\"\nint f(CpuState *cpu) { return rk_rd16(cpu, rk_ea_abs(cpu, kHomeId)); }\n")
file(WRITE "${WORK}/recomp/other.cpp" "int f(CpuState *cpu) { return rk_rd16(cpu, rk_ea_abs(cpu, kHomeId)); }\n")
check_files("an included header's constant of a named cell" 0 "recomp/pages\\.h:2: " recomp/pages.h recomp/uses.cpp)
check_files("a header the source does not include" 1 "" recomp/pages.h recomp/other.cpp)

if(failures)
  message(FATAL_ERROR "work-RAM check:\n${failures}")
endif()
message(STATUS "work-RAM check: every case as expected")
