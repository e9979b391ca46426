# Own calls: the product's code outside platform/ opens, makes, cuts,
# removes, renames and links files, and starts programs, only through the
# platform (its readers, writers, the entries that hold their rules, and
# plat_spawn / plat_run_capture). The text check (cmake/OwnWrites.cmake)
# reads the sources before they compile; this one reads what the compiled
# objects take from outside themselves, their undefined symbols (`nm -u`),
# so no spelling of a call passes it: a macro, a function pointer,
# `(fopen)(...)`, a comment or a line break before the bracket,
# `syscall(SYS_openat, ...)`, a name given with `__asm__` or bound to a
# version with `.symver`, a call into a library that does the writing
# (GLib's g_file_set_contents, zlib's gzopen, ...).
#
# What a library's objects may take is what they and the project's
# libraries it links define, and the names cmake/OwnCallsAllowed.txt lists:
# what product code may take from outside the project, grouped by the
# library that gives it, each group with a line on what it is for. No name
# there opens, makes, cuts, removes, renames or links a file at a name the
# product gives, or starts a program, but the two the list names with their
# limits. Every other name is refused, with the object, the symbol and the
# list file named; a name that does none of these goes into the list, in
# its library's group. A symbol carries no mode, so a stream opened only for
# reading counts as well: reading goes through plat_open_input and
# plat_fopen_input.
#
# A name is read as the list names it: bound to a version (NAME@VERSION,
# NAME@@VERSION), in its fortified form (__NAME_chk) or in the C library's
# __isoc99_NAME / __isoc23_NAME forms, it counts as NAME. In the list, a
# name ending in `*` stands for every name it begins (the compiler's and the
# sanitizers' runtimes), one ending in `_#` for the name with a version
# number in that place (ICU's `_72`).
# The platform's file-operation table, whose entries create, cut, remove and
# rename files (plat_file_ops, plat_system_file_ops, plat_set_file_ops,
# platform/file_write.h), the platform's own steps on a name in a folder
# standing open (plat_folder_of, plat_target_of, plat_rule_role_at,
# plat_take_off_at, plat_put_back_at, plat_remove_at, plat_remove_made_at,
# plat_tell_left_aside, plat_tell_left_before, platform/file_at.h), the
# table's lines of files left without a name (plat_roles_note_nameless,
# plat_roles_tell_nameless) and the roles lookup itself
# (plat_file_role, plat_output_role, plat_kept_role and their _at forms,
# platform/file_roles.h) are named only by the platform and the tests: a
# library above the platform that takes one of them is refused, though the
# platform defines them. Product code asks the platform's entries, whose
# results carry the role met and its reason, and its judgements by a rule
# (platform/file_judge.h).
#
# What the check cannot see, by its nature: a system call made by an inline
# `syscall` instruction (__asm__) leaves no undefined symbol. Review keeps
# those out. (A function looked up by name while the program runs needs
# dlsym or dlvsym, which the list does not hold.)
#
# Included from the top CMakeLists.txt it gives brelvar_check_own_calls(name
# TARGETS target...): once the targets' objects, and those of the project's
# libraries they link, are compiled, their symbols are read, and a refused
# one fails the build with each object and symbol named; and
# brelvar_check_linked_calls(program EXCEPT lib...): every library the build
# makes that the program links, and that has no check of its own (a library
# of generated sources), gets one. Run as a script (-DNAME -DNM -DLIST
# -DSTAMP [-DDEFINED] [-DALLOWED] -P) it reads the objects LIST names (one
# path a line), less what they and the objects or libraries DEFINED names
# define, against the list file ALLOWED (cmake/OwnCallsAllowed.txt when not
# given), and writes STAMP when none takes a refused symbol.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.20)
  foreach(v NAME NM LIST STAMP)
    if(NOT DEFINED ${v})
      message(FATAL_ERROR "OwnCalls.cmake: ${v} is not set")
    endif()
  endforeach()
  if(NOT DEFINED ALLOWED)
    set(ALLOWED "${CMAKE_CURRENT_LIST_DIR}/OwnCallsAllowed.txt")
  endif()
  file(REMOVE "${STAMP}")
  file(STRINGS "${LIST}" objects)
  list(FILTER objects EXCLUDE REGEX "^[ \t]*$")
  if(NOT objects)
    file(WRITE "${STAMP}" "")
    return()
  endif()
  set(defining "")
  if(DEFINED DEFINED AND EXISTS "${DEFINED}")
    file(STRINGS "${DEFINED}" defining)
    list(FILTER defining EXCLUDE REGEX "^[ \t]*$")
  endif()

  # The list: "[library] what it is for" opens a group; every other line
  # that is not empty or a comment is one name.
  if(NOT EXISTS "${ALLOWED}")
    message(FATAL_ERROR "[OwnCalls] The list of names product code may take, ${ALLOWED}, is missing.")
  endif()
  file(STRINGS "${ALLOWED}" lines)
  set(group "")
  set(prefixes "")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    if(line MATCHES "^\\[([^]]+)\\](.*)$")
      set(group "${CMAKE_MATCH_1}")
      string(STRIP "${CMAKE_MATCH_2}" purpose)
      if(purpose STREQUAL "")
        message(FATAL_ERROR "[OwnCalls] ${ALLOWED}: the group ${group} says nothing of what it is for.")
      endif()
    elseif(group STREQUAL "")
      message(FATAL_ERROR "[OwnCalls] ${ALLOWED}: ${line} comes before the first group.")
    elseif(line MATCHES "^(.+)\\*$")
      list(APPEND prefixes "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(.+)_#$")
      set("versioned_${CMAKE_MATCH_1}" 1)
    else()
      set("allowed_${line}" 1)
    endif()
  endforeach()

  get_filename_component(out_dir "${STAMP}" DIRECTORY)
  # own_calls_nm(out what regex arg...): the lines of `nm arg...` that match
  # the regular expression, the output read from a file a line at a time;
  # `what` names what nm reads, for the message when it cannot.
  function(own_calls_nm out what regex)
    set(output "${out_dir}/${NAME}.nm")
    execute_process(COMMAND "${NM}" ${ARGN} OUTPUT_FILE "${output}" ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "[OwnCalls] ${NM} could not read ${what}: ${err}")
    endif()
    file(STRINGS "${output}" lines REGEX "${regex}")
    file(REMOVE "${output}")
    set(${out} "${lines}" PARENT_SCOPE)
  endfunction()

  # What the objects themselves and the libraries they link define (C++
  # names read demangled, as the list gives them).
  own_calls_nm(defined "what ${NAME} and its libraries define" "^[0-9a-f]* +[A-Za-z] "
               -C -g --defined-only ${objects} ${defining})
  foreach(line IN LISTS defined)
    string(REGEX REPLACE "^[0-9a-f]* +[A-Za-z] " "" name "${line}")
    set("defined_${name}" 1)
  endforeach()
  # What they take: -A, each line names its object ("OBJECT: U SYMBOL").
  own_calls_nm(taken "the objects of ${NAME}" "^.+: +[Uvw] .+$" -A -C -u ${objects})
  set(bad "")
  foreach(hit IN LISTS taken)
    string(REGEX MATCH "^(.+): +[Uvw] (.+)$" m "${hit}")
    set(object "${CMAKE_MATCH_1}")
    set(symbol "${CMAKE_MATCH_2}")
    # The platform's own names (the file-operation table's accessors, the
    # steps on a name in a folder, the roles lookup), whoever defines them.
    if(symbol MATCHES "^plat_(file_ops|system_file_ops|set_file_ops|folder_of|target_of|rule_role_at|take_off_at|put_back_at|remove_at|remove_made_at|tell_left_aside|tell_left_before|roles_note_nameless|roles_tell_nameless|file_role|output_role|output_role_at|kept_role|kept_role_at)\\(")
      string(APPEND bad "  ${object}: ${symbol}\n")
      continue()
    endif()
    if(DEFINED "defined_${symbol}" OR DEFINED "allowed_${symbol}")
      continue()
    endif()
    # The name the list gives: without its version, fortified form or
    # __isoc prefix.
    string(REGEX REPLACE "@@?[^@]*$" "" name "${symbol}")
    if(name MATCHES "^__isoc(99|23)_(.+)$")
      set(name "${CMAKE_MATCH_2}")
    elseif(name MATCHES "^__(.+)_chk$")
      set(name "${CMAKE_MATCH_1}")
    endif()
    if(DEFINED "allowed_${name}")
      continue()
    endif()
    if(name MATCHES "^(.+)_[0-9]+$")
      if(DEFINED "versioned_${CMAKE_MATCH_1}")
        continue()
      endif()
    endif()
    set(known FALSE)
    foreach(prefix IN LISTS prefixes)
      string(FIND "${name}" "${prefix}" at)
      if(at EQUAL 0)
        set(known TRUE)
        break()
      endif()
    endforeach()
    if(NOT known)
      string(APPEND bad "  ${object}: ${symbol}\n")
    endif()
  endforeach()
  if(bad)
    message(FATAL_ERROR "[OwnCalls] ${NAME} takes names from outside the project that ${ALLOWED} does not list:\n"
                        "${bad}"
                        "Open, make, cut, remove, rename and link files, and start programs, through the "
                        "platform (platform/file_read.h, platform/file_write.h, plat_spawn and "
                        "plat_run_capture in platform/platform.h), and judge a name by a rule through "
                        "platform/file_judge.h: the platform's own steps and its roles lookup are its own. "
                        "A name that does none of these goes into the list, in the group of the library "
                        "that gives it.")
  endif()
  file(WRITE "${STAMP}" "")
  return()
endif()

# This file, which the checks run as a script, and the list it reads.
set(BRELVAR_OWN_CALLS_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")
set(BRELVAR_OWN_CALLS_ALLOWED "${CMAKE_CURRENT_LIST_DIR}/OwnCallsAllowed.txt")

# brelvar_check_own_calls(name TARGETS target... [BEFORE target...]): the
# objects of the targets (object libraries or programs) are read once they
# are compiled, again whenever one of them, one of the objects their
# libraries define names in, or the list changes. A target named in BEFORE
# (the libraries made from those objects) waits for the check, so a refused
# call stops the build before they are linked. What the objects may take
# from the project is what the project's libraries define that the targets,
# and the libraries in BEFORE, link through any chain of libraries and
# umbrellas: the rule is made at the end of the top folder, once every
# target and link is defined.
function(brelvar_check_own_calls name)
  cmake_parse_arguments(ARG "" "" "TARGETS;BEFORE" ${ARGN})
  set_property(GLOBAL PROPERTY BRELVAR_OWN_CALLS_TARGETS_${name} ${ARG_TARGETS})
  set_property(GLOBAL PROPERTY BRELVAR_OWN_CALLS_BEFORE_${name} ${ARG_BEFORE})
  # What this check covers: its targets, and the libraries made of them.
  set_property(GLOBAL APPEND PROPERTY BRELVAR_OWN_CALLS_COVERED ${ARG_TARGETS} ${ARG_BEFORE})
  get_property(late GLOBAL PROPERTY BRELVAR_OWN_CALLS_LATE)
  if(late)
    _brelvar_own_calls_rule(${name})
  else()
    # A deferred call reads its arguments when it runs: the name goes in now.
    set(call "_brelvar_own_calls_rule [[${name}]]")
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL ${call})")
  endif()
endfunction()

# _brelvar_own_calls_reach(out target...): of the targets and every target
# they link however deep (through libraries and umbrellas, aliases
# resolved), the libraries the build makes.
function(_brelvar_own_calls_reach out)
  set(seen "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo t)
    if(t MATCHES "^\\$<LINK_ONLY:(.+)>$")
      set(t "${CMAKE_MATCH_1}")
    endif()
    if(NOT TARGET "${t}")
      continue()
    endif()
    get_target_property(real "${t}" ALIASED_TARGET)
    if(real)
      set(t "${real}")
    endif()
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${t}")
    get_target_property(type "${t}" TYPE)
    set(deps "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct "${t}" LINK_LIBRARIES)
      if(direct)
        list(APPEND deps ${direct})
      endif()
    endif()
    get_target_property(iface "${t}" INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND deps ${iface})
    endif()
    # Entries of another folder come between "::@(id)" markers.
    list(FILTER deps EXCLUDE REGEX "^::@")
    list(APPEND todo ${deps})
  endwhile()
  set(libraries "")
  foreach(t IN LISTS seen)
    _brelvar_own_calls_library(library "${t}")
    if(library)
      list(APPEND libraries "${t}")
    endif()
  endforeach()
  set(${out} "${libraries}" PARENT_SCOPE)
endfunction()

# _brelvar_own_calls_library(out target): whether the target is a library
# the build makes (not imported, not an umbrella).
function(_brelvar_own_calls_library out t)
  get_target_property(imported "${t}" IMPORTED)
  get_target_property(type "${t}" TYPE)
  if(imported OR NOT type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

function(_brelvar_own_calls_rule name)
  get_property(targets GLOBAL PROPERTY BRELVAR_OWN_CALLS_TARGETS_${name})
  get_property(before GLOBAL PROPERTY BRELVAR_OWN_CALLS_BEFORE_${name})
  set(dir "${CMAKE_BINARY_DIR}/own_calls")
  set(lists "")
  set(objects "")
  foreach(t IN LISTS targets)
    string(APPEND lists "$<JOIN:$<TARGET_OBJECTS:${t}>,\n>\n")
    list(APPEND objects "$<TARGET_OBJECTS:${t}>")
  endforeach()
  file(GENERATE OUTPUT "${dir}/${name}.objects" CONTENT "${lists}")
  # The project's libraries that define what the objects may take from the
  # project: a component's libraries are made of its object library's
  # objects, which are read in their place.
  set(starts ${targets})
  foreach(t IN LISTS before)
    _brelvar_own_calls_library(library "${t}")
    if(library)
      list(APPEND starts "${t}")
    endif()
  endforeach()
  _brelvar_own_calls_reach(reached ${starts})
  set(defining "")
  foreach(t IN LISTS reached)
    string(REGEX REPLACE "_static$" "" base "${t}")
    if(TARGET "${base}_objects")
      set(t "${base}_objects")
    endif()
    if(NOT t IN_LIST targets AND NOT t IN_LIST defining)
      list(APPEND defining "${t}")
    endif()
  endforeach()
  set(defined_lists "")
  set(defined_objects "")
  foreach(t IN LISTS defining)
    string(APPEND defined_lists "$<JOIN:$<TARGET_OBJECTS:${t}>,\n>\n")
    list(APPEND defined_objects "$<TARGET_OBJECTS:${t}>")
  endforeach()
  file(GENERATE OUTPUT "${dir}/${name}.defined" CONTENT "${defined_lists}")
  add_custom_command(
    OUTPUT "${dir}/${name}.ok"
    COMMAND "${CMAKE_COMMAND}" -DNAME=${name} -DNM=${CMAKE_NM} -DLIST=${dir}/${name}.objects
            -DDEFINED=${dir}/${name}.defined -DALLOWED=${BRELVAR_OWN_CALLS_ALLOWED} -DSTAMP=${dir}/${name}.ok
            -P "${BRELVAR_OWN_CALLS_SCRIPT}"
    DEPENDS ${objects} ${defined_objects} "${dir}/${name}.objects" "${dir}/${name}.defined"
            "${BRELVAR_OWN_CALLS_SCRIPT}" "${BRELVAR_OWN_CALLS_ALLOWED}"
    COMMENT "Checking what ${name} takes from outside the project"
    VERBATIM)
  add_custom_target(own_calls_check_${name} ALL DEPENDS "${dir}/${name}.ok")
  add_dependencies(own_calls_check_${name} ${targets} ${defining})
  foreach(t IN LISTS before)
    add_dependencies(${t} own_calls_check_${name})
  endforeach()
endfunction()

# brelvar_check_linked_calls(program EXCEPT lib...): once every target of
# the build is defined (at the end of the top folder), each library the
# build makes that `program` links, through any chain of libraries and
# umbrellas, is read before the program links: one that no check covers yet
# (a library of generated sources, say) gets a check of its own. The
# libraries in EXCEPT (the platform's) are not read; libraries of the
# system (imported targets, plain names) are not the build's. The libraries
# found are listed in own_calls/<program>.linked, one a line with the check
# that covers each.
function(brelvar_check_linked_calls program)
  cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
  set_property(GLOBAL PROPERTY BRELVAR_OWN_CALLS_EXCEPT_${program} ${ARG_EXCEPT})
  # A deferred call reads its arguments when it runs: the name goes in now.
  set(call "_brelvar_check_linked_calls [[${program}]]")
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL ${call})")
endfunction()

function(_brelvar_check_linked_calls program)
  get_property(except GLOBAL PROPERTY BRELVAR_OWN_CALLS_EXCEPT_${program})
  # The checks made from here on are made at once: the targets are all there.
  set_property(GLOBAL PROPERTY BRELVAR_OWN_CALLS_LATE TRUE)
  # Every library the program links, however deep.
  _brelvar_own_calls_reach(seen "${program}")
  get_property(covered GLOBAL PROPERTY BRELVAR_OWN_CALLS_COVERED)
  set(listing "")
  foreach(t IN LISTS seen)
    if(t IN_LIST except)
      string(APPEND listing "${t} not read\n")
    elseif(t IN_LIST covered)
      string(APPEND listing "${t} read\n")
    else()
      brelvar_check_own_calls(${t} TARGETS ${t} BEFORE ${program})
      string(APPEND listing "${t} read by its own check\n")
    endif()
  endforeach()
  file(WRITE "${CMAKE_BINARY_DIR}/own_calls/${program}.linked" "${listing}")
endfunction()
