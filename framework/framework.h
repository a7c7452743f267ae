// The framework's umbrella header: what a program built on it includes.
#pragma once

#include "framework/app.h"
#include "framework/cmd_target.h"
#include "framework/cstring.h"
#include "framework/dialog.h"
#include "framework/exceptions.h"
#include "framework/message_box.h"
#include "framework/message_map.h"
#include "framework/paint_dc.h"
#include "framework/point.h"
#include "framework/runtime_class.h"
#include "framework/wnd.h"
