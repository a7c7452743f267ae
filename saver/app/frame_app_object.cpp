// The frame-only program's application object: a black saver and "Do config", the frame's defaults.
#include "saver/app/fx_app.h"

CFxApp theApp;
