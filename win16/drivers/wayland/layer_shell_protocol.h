// The client code of wlr-layer-shell as C++ sees it: the protocol names an argument "namespace", a keyword
// of C++, which the generated header's declarations take under another name.
#pragma once

#include <wayland-client.h>

#define namespace layer_namespace
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
