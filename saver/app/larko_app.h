// CLarkoApp: this saver's layer over the frame. It names CLarkoWnd as the saver window.
#pragma once

#include "saver/app/fx_app.h"

class CLarkoApp : public CFxApp {
public:
    explicit CLarkoApp(LPCSTR lpszAppName = nullptr);
    ~CLarkoApp() override;

    void Configure() override;  // runs the settings dialog (saver/settings/larko_configure.cpp)

    DECLARE_MESSAGE_MAP()
};
