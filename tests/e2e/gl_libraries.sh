# Sourced by the Wayland end-to-end scripts and bench/display/measure.sh. gl_libraries_of PID prints the
# OpenGL and EGL libraries, Mesa's drivers and LLVM mapped into process PID, one a line; nothing when there are
# none, as a program that draws into shared memory alone has. (libgbm and libwayland-egl are not counted:
# Debian's SDL2 needs them at load time, and they bring in no driver until asked for a device.)
gl_libraries_of() {
  awk '$6 ~ /\/(libEGL|libGL|libGLX|libGLdispatch|libGLESv[12]|libOpenGL|libLLVM)[^\/]*\.so|_dri\.so/ {
    print $6 }' "/proc/$1/maps" | sort -u
}
