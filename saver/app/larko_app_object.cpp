// The program's one application object: the Larko saver.
#include "saver/app/larko_app.h"

CLarkoApp theApp;
