# The hardening that Debian builds its programs with (what dpkg-buildflags gives): libc's fortified calls,
# which check the sizes of buffers that the optimiser can see; a stack protector; position-independent
# executables; and relocations made read-only once the program is loaded, every symbol bound at start.
# Nothing here is a shared library, so every object is compiled for an executable.
if(WIN32)
  return()
endif()
add_compile_options(-fPIE -fstack-protector-strong)
# _FORTIFY_SOURCE works only with optimisation, which Debug builds do not have.
add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
add_link_options(-pie -Wl,-z,relro -Wl,-z,now)
