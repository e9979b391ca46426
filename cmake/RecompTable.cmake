# Builds the game's dispatch table from the routines themselves: every line
# `RECOMP_ROUTINE(name)` in a recomp/ source becomes one variant of one entry,
# and every `kCallee_BBAAAA` a recomp/ source names a constant with the
# callee's address and the native variants the table holds for it (none yet
# for a routine still interpreted: its calls go through the bridges until its
# variants land, with no edit at the call site).
#
# A build step, not the configure step: the generator (tools/recomp_table)
# reads every recomp/ source whenever one changes, checks the names (they
# parse to an address and variant, no duplicates, no banks $7E/$7F),
# recomp/variants.txt against the definitions and the callee constants, and
# rewrites its two outputs only when their text changes: editing the body of
# a routine recompiles that file alone. (The work-RAM names are checked by
# tools/wram_check, cmake/WramCheck.cmake.)
file(GLOB_RECURSE _recomp_inputs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/recomp/*.cpp" "${CMAKE_SOURCE_DIR}/recomp/*.h")
set(_gen "${CMAKE_BINARY_DIR}/generated")
file(MAKE_DIRECTORY "${_gen}/recomp")
string(REPLACE ";" "\n" _list_text "${_recomp_inputs}")
brelvar_write_if_changed("${_gen}/recomp_sources.txt" "${_list_text}\n")

add_executable(recomp_table "${CMAKE_SOURCE_DIR}/tools/recomp_table/recomp_table.cpp")
# A host tool: no sanitizers, whatever the build.
set_target_properties(recomp_table PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
if(BRELVAR_SANITIZE)
  target_compile_options(recomp_table PRIVATE -fno-sanitize=all)
  target_link_options(recomp_table PRIVATE -fno-sanitize=all)
endif()

add_custom_command(
  OUTPUT "${_gen}/recomp_table.stamp"
  BYPRODUCTS "${_gen}/recomp/recomp_callees.h" "${_gen}/recomp_dispatch_table.cpp"
  COMMAND recomp_table "${CMAKE_SOURCE_DIR}" "${_gen}/recomp_sources.txt" "${_gen}" "${_gen}/recomp_table.stamp"
  DEPENDS recomp_table ${_recomp_inputs} "${_gen}/recomp_sources.txt" "${CMAKE_SOURCE_DIR}/recomp/variants.txt"
  COMMENT "Generating the game's dispatch table"
  VERBATIM)
add_custom_target(recomp_table_gen DEPENDS "${_gen}/recomp_table.stamp")
target_sources(recomp_objects PRIVATE "${_gen}/recomp_dispatch_table.cpp")
brelvar_includes(recomp "${_gen}")
add_dependencies(recomp_objects recomp_table_gen)

# Every routine definition has its address ($BB:AAAA) in the comment above
# it (scripts/check_routine_comments.sh names each one that has not).
add_custom_command(
  OUTPUT "${_gen}/routine_comments.ok"
  COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/check_routine_comments.sh" "${CMAKE_SOURCE_DIR}"
  COMMAND "${CMAKE_COMMAND}" -E touch "${_gen}/routine_comments.ok"
  DEPENDS ${_recomp_inputs} "${CMAKE_SOURCE_DIR}/scripts/check_routine_comments.sh"
  COMMENT "Checking the address comments of the routines"
  VERBATIM)
add_custom_target(routine_comment_check DEPENDS "${_gen}/routine_comments.ok")
add_dependencies(recomp_objects routine_comment_check)
