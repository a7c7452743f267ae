// This saver's application class.
#include "saver/app/larko_app.h"

#include "saver/pursuit/larko_wnd.h"

// Makes CLarkoWnd the window class that RunSaver creates, set before InitInstance can run.
BEGIN_MESSAGE_MAP(CLarkoApp, CFxApp)
END_MESSAGE_MAP()

CLarkoApp::CLarkoApp(LPCSTR lpszAppName) : CFxApp(lpszAppName) { m_pSaverWndClass = RUNTIME_CLASS(CLarkoWnd); }

CLarkoApp::~CLarkoApp() = default;
