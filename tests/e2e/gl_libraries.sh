# Sourced by the Wayland end-to-end scripts and bench/display/measure.sh. gl_libraries_of PID prints the
# OpenGL and EGL libraries, Mesa's drivers and LLVM mapped into process PID, one a line; nothing when there are
# none, as a program that draws into shared memory alone has. (libgbm and libwayland-egl are not counted:
# a program may load them without asking for a device, which alone brings in a driver.)
gl_libraries_of() {
  awk '$6 ~ /\/(libEGL|libGL|libGLX|libGLdispatch|libGLESv[12]|libOpenGL|libLLVM)[^\/]*\.so|_dri\.so/ {
    print $6 }' "/proc/$1/maps" | sort -u
}
