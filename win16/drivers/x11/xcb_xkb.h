// XCB's XKB header for C++: one of its structures has a field named `explicit`, a C++ keyword, which is
// renamed while the header is read.
#pragma once

#define explicit explicit_components
#include <xcb/xkb.h>
#undef explicit
