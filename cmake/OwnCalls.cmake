# Own calls: the product's code outside platform/ opens, makes, cuts,
# removes, renames and links files, and starts programs, only through the
# platform (its readers, writers, the entries that hold their rules, and
# plat_spawn / plat_run_capture). The text check (cmake/OwnWrites.cmake)
# reads the sources before they compile; this one reads what the compiled
# objects take from the system, their undefined symbols (`nm -u`), so no
# spelling of a call passes it: a macro, a function pointer, `(fopen)(...)`,
# a comment or a line break before the bracket, `syscall(SYS_openat, ...)`,
# a name given with `__asm__` or bound to a version with `.symver`.
# A symbol carries no mode, so a stream opened only for reading counts as
# well: reading goes through plat_open_input and plat_fopen_input.
#
# Refused symbols (a symbol bound to a version, NAME@VERSION or
# NAME@@VERSION, counts as NAME):
#   C library       open openat creat fopen freopen fdopen tmpfile mkstemp
#                   mkostemp mkstemps mkostemps truncate ftruncate unlink
#                   unlinkat rename renameat renameat2 link linkat symlink
#                   symlinkat remove popen syscall mkfifo mkfifoat mknod
#                   mknodat open_by_handle_at, their 64 forms (open64,
#                   fopen64, ...), the fortified ones (__open_2,
#                   __open64_2, __openat_2, __openat64_2), the internal
#                   names under them (__open, __open64, _IO_fopen,
#                   _IO_popen, _IO_fdopen, _IO_file_fopen, _IO_file_open,
#                   _IO_proc_open), and what starts a program, which may
#                   then write any file: system, posix_spawn, posix_spawnp,
#                   posix_spawn_file_actions_addopen, execl, execle, execlp,
#                   execv, execve, execvp, execvpe, execveat, fexecve
#   C++ library     std::basic_filebuf<...>::open, std::__basic_file<...>::open,
#                   the open of a file stream (basic_ifstream,
#                   basic_ofstream, basic_fstream) and its constructors that
#                   take a name; std::filesystem's remove, remove_all,
#                   rename, copy, copy_file, copy_symlink, resize_file and
#                   create_* (names read demangled)
#   SDL             SDL_RWFromFile
#   the platform    plat_file_ops, plat_system_file_ops, plat_set_file_ops:
#                   the file-operation table, whose entries create, cut,
#                   remove and rename files (platform/file_write.h), is
#                   named only by the platform and the tests
# Folders are not meant: mkdir, mkdirat and rmdir pass.
#
# What the check cannot see, by its nature: a function looked up by name
# while the program runs (dlsym, dlvsym), and a system call made by an
# inline `syscall` instruction (__asm__): neither leaves an undefined
# symbol. Review keeps those out.
#
# Included from the top CMakeLists.txt it gives brelvar_check_own_calls(name
# TARGETS target...): once the targets' objects are compiled their symbols
# are read, and a refused one fails the build with each object and symbol
# named; and brelvar_check_linked_calls(program EXCEPT lib...): every
# library the build makes that the program links, and that has no check of
# its own (a library of generated sources), gets one. Run as a script
# (-DNAME -DNM -DLIST -DSTAMP -P) it reads the objects LIST names (one path
# a line) and writes STAMP when none takes a refused symbol.

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.20)
  foreach(v NAME NM LIST STAMP)
    if(NOT DEFINED ${v})
      message(FATAL_ERROR "OwnCalls.cmake: ${v} is not set")
    endif()
  endforeach()
  file(REMOVE "${STAMP}")
  file(STRINGS "${LIST}" objects)
  list(FILTER objects EXCLUDE REGEX "^[ \t]*$")
  if(NOT objects)
    file(WRITE "${STAMP}" "")
    return()
  endif()

  set(c_names open open64 openat openat64 creat creat64 fopen fopen64 freopen freopen64 fdopen fdopen64
              tmpfile tmpfile64 mkstemp mkstemp64 mkostemp mkostemp64 mkstemps mkstemps64 mkostemps mkostemps64
              truncate truncate64 ftruncate ftruncate64 unlink unlinkat rename renameat renameat2 link linkat
              symlink symlinkat remove popen syscall mkfifo mkfifoat mknod mknodat open_by_handle_at
              __open_2 __open64_2 __openat_2 __openat64_2 __open __open64
              _IO_fopen _IO_popen _IO_fdopen _IO_file_fopen _IO_file_open _IO_proc_open
              system posix_spawn posix_spawnp posix_spawn_file_actions_addopen
              execl execle execlp execv execve execvp execvpe execveat fexecve
              SDL_RWFromFile)
  string(REPLACE ";" "|" c_alt "${c_names}")
  # The file streams' open and their constructors that take a name (the
  # default, copy and move constructors open nothing).
  set(stream "std::basic_(i|o)?fstream<.*>::(open\\(|basic_(i|o)?fstream\\((char const\\*|wchar_t const\\*"
             "|std::__cxx11::basic_string|std::basic_string|std::filesystem))")
  string(CONCAT stream ${stream})
  set(fs "std::(experimental::)?filesystem::(v1::)?(__cxx11::)?"
         "(remove|remove_all|rename|copy|copy_file|copy_symlink|resize_file|create_[a-z_]+)\\(")
  string(CONCAT fs ${fs})
  # The file-operation table's accessors (C++ names, read demangled).
  set(table "plat_(file_ops|system_file_ops|set_file_ops)\\(.*")
  # Each pattern is read apart: the regular expressions take at most nine
  # groups. A C name may be bound to a version (.symver).
  set(patterns "(${c_alt})(@@?[^ ]+)?" "std::(basic_filebuf|__basic_file)<.*>::open\\(.*" "${stream}.*" "${fs}.*"
               "${table}")

  # -A: each line names its object ("OBJECT: U SYMBOL"); -C: C++ names as
  # written. The output goes to a file read a line at a time.
  get_filename_component(out_dir "${STAMP}" DIRECTORY)
  set(symbols "${out_dir}/${NAME}.undefined")
  execute_process(COMMAND "${NM}" -A -C -u ${objects}
                  OUTPUT_FILE "${symbols}" ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "[OwnCalls] ${NM} could not read the objects of ${NAME}: ${err}")
  endif()
  set(hits "")
  foreach(symbol IN LISTS patterns)
    file(STRINGS "${symbols}" found REGEX "^.+: +[Uw] ${symbol}$")
    list(APPEND hits ${found})
  endforeach()
  file(REMOVE "${symbols}")
  if(hits)
    set(bad "")
    foreach(hit IN LISTS hits)
      string(REGEX MATCH "^(.+): +[Uw] (.+)$" m "${hit}")
      string(APPEND bad "  ${CMAKE_MATCH_1}: ${CMAKE_MATCH_2}\n")
    endforeach()
    message(FATAL_ERROR "[OwnCalls] ${NAME} calls the system's file functions on its own:\n${bad}"
                        "Open, make, cut, remove, rename and link files, and start programs, through the "
                        "platform (platform/file_read.h, platform/file_write.h, plat_spawn and "
                        "plat_run_capture in platform/platform.h).")
  endif()
  file(WRITE "${STAMP}" "")
  return()
endif()

# This file, which the checks run as a script.
set(BRELVAR_OWN_CALLS_SCRIPT "${CMAKE_CURRENT_LIST_FILE}")

# brelvar_check_own_calls(name TARGETS target...): the objects of the targets
# (object libraries or programs) are read once they are compiled, again
# whenever one of them changes. A target named in BEFORE (the libraries made
# from those objects) waits for the check, so a refused call stops the build
# before they are linked.
function(brelvar_check_own_calls name)
  cmake_parse_arguments(ARG "" "" "TARGETS;BEFORE" ${ARGN})
  set(dir "${CMAKE_BINARY_DIR}/own_calls")
  set(lists "")
  set(objects "")
  foreach(t IN LISTS ARG_TARGETS)
    string(APPEND lists "$<JOIN:$<TARGET_OBJECTS:${t}>,\n>\n")
    list(APPEND objects "$<TARGET_OBJECTS:${t}>")
  endforeach()
  file(GENERATE OUTPUT "${dir}/${name}.objects" CONTENT "${lists}")
  add_custom_command(
    OUTPUT "${dir}/${name}.ok"
    COMMAND "${CMAKE_COMMAND}" -DNAME=${name} -DNM=${CMAKE_NM} -DLIST=${dir}/${name}.objects
            -DSTAMP=${dir}/${name}.ok -P "${BRELVAR_OWN_CALLS_SCRIPT}"
    DEPENDS ${objects} "${dir}/${name}.objects" "${BRELVAR_OWN_CALLS_SCRIPT}"
    COMMENT "Checking the file calls of ${name}"
    VERBATIM)
  add_custom_target(own_calls_check_${name} ALL DEPENDS "${dir}/${name}.ok")
  add_dependencies(own_calls_check_${name} ${ARG_TARGETS})
  foreach(t IN LISTS ARG_BEFORE)
    add_dependencies(${t} own_calls_check_${name})
  endforeach()
  # What this check covers: its targets, and the libraries made of them.
  set_property(GLOBAL APPEND PROPERTY BRELVAR_OWN_CALLS_COVERED ${ARG_TARGETS} ${ARG_BEFORE})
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
  # Every target the program links, however deep.
  set(seen "")
  set(todo "${program}")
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
  list(REMOVE_ITEM seen "${program}")
  get_property(covered GLOBAL PROPERTY BRELVAR_OWN_CALLS_COVERED)
  set(listing "")
  foreach(t IN LISTS seen)
    get_target_property(imported "${t}" IMPORTED)
    get_target_property(type "${t}" TYPE)
    if(imported OR NOT type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
      continue()
    endif()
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
