# larko_add_resources(TARGET SCRIPT [DEPENDS files-or-targets...] [INCLUDE dirs...])
# Compiles a resource script with the project's resource compiler and links the result into TARGET.
# Scripts are looked up relative to the including file, then the script's directory, then each INCLUDE
# directory. The compiler writes a depfile, so that editing an #included script or a .bmp/.ico it embeds
# re-runs it; DEPENDS is still needed for files that another build step generates.
function(larko_add_resources target script)
  cmake_parse_arguments(ARG "" "" "DEPENDS;INCLUDE" ${ARGN})
  get_filename_component(script_abs ${script} ABSOLUTE)
  get_filename_component(script_dir ${script_abs} DIRECTORY)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(depfile ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.d)
  set(include_args -I ${script_dir})
  foreach(dir ${ARG_INCLUDE})
    list(APPEND include_args -I ${dir})
  endforeach()
  add_custom_command(
    OUTPUT ${out}
    COMMAND larko_rc ${include_args} -o ${out} --depfile ${depfile} ${script_abs}
    DEPENDS larko_rc ${script_abs} ${ARG_DEPENDS}
    DEPFILE ${depfile}
    COMMENT "Compiling resources ${script}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
