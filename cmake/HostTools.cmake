# When cross-compiling, the build-time tools run on the build machine: a nested build of this project for
# the host (LARKO_HOST_TOOLS_ONLY) makes them, and they are imported here under their usual target names,
# so the custom commands that run them are the same in both builds. The nested build is run on every build
# of the outer one and is up to date in a moment when nothing changed.
include(ExternalProject)

set(LARKO_HOST_TOOLS larko_rc larko_art larko_fontgen)
set(host_tools_dir ${CMAKE_BINARY_DIR}/host-tools)
set(host_tools_bin ${host_tools_dir}/bin)
set(host_tool_files)
foreach(tool ${LARKO_HOST_TOOLS})
  list(APPEND host_tool_files ${host_tools_bin}/${tool})
endforeach()

ExternalProject_Add(larko_host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${host_tools_dir}
  CMAKE_ARGS
    -DLARKO_HOST_TOOLS_ONLY=ON
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${host_tools_bin}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${LARKO_HOST_TOOLS}
  BUILD_ALWAYS TRUE
  BUILD_BYPRODUCTS ${host_tool_files}
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD TRUE)

foreach(tool ${LARKO_HOST_TOOLS})
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${host_tools_bin}/${tool})
  add_dependencies(${tool} larko_host_tools)
endforeach()
