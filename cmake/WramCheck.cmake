# The work-RAM name check (tools/wram_check, docs/architecture.md): every
# .cpp/.h under recomp/, port/ and app/ is read before their libraries build
# (again whenever one changes), and the build stops on a second name for a
# work-RAM address or a raw index of a named cell, naming the file and line.
add_executable(wram_check tools/wram_check/wram_check.cpp)
set_target_properties(wram_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")
# A host tool: no sanitizers, whatever the build.
if(BRELVAR_SANITIZE)
  target_compile_options(wram_check PRIVATE -fno-sanitize=all)
  target_link_options(wram_check PRIVATE -fno-sanitize=all)
endif()
file(GLOB_RECURSE _wram_sources CONFIGURE_DEPENDS
     "${CMAKE_SOURCE_DIR}/recomp/*.h" "${CMAKE_SOURCE_DIR}/recomp/*.cpp"
     "${CMAKE_SOURCE_DIR}/port/*.h" "${CMAKE_SOURCE_DIR}/port/*.cpp"
     "${CMAKE_SOURCE_DIR}/app/*.h" "${CMAKE_SOURCE_DIR}/app/*.cpp")
list(SORT _wram_sources)
set(_wram_dir "${CMAKE_BINARY_DIR}/wram_check")
string(REPLACE ";" "\n" _wram_text "${_wram_sources}")
brelvar_write_if_changed("${_wram_dir}/sources.txt" "${_wram_text}\n")
add_custom_command(
  OUTPUT "${_wram_dir}/ok"
  COMMAND wram_check "${CMAKE_SOURCE_DIR}" "${_wram_dir}/sources.txt" "${_wram_dir}/ok"
  DEPENDS wram_check ${_wram_sources} "${_wram_dir}/sources.txt"
  COMMENT "Checking the work-RAM names of recomp/, port/ and app/"
  VERBATIM)
add_custom_target(wram_names DEPENDS "${_wram_dir}/ok")
foreach(_lib recomp port app)
  add_dependencies(${_lib}_objects wram_names)
endforeach()
