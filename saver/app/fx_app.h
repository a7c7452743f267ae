// CFxApp: the screen-saver application frame. It decides whether this instance may run, sets the dialog
// colours, loads the string table, and by the command line runs the saver (a full-screen CFxWnd or the
// window class a derived application names in m_pSaverWndClass) or shows the configuration. It knows nothing
// of any particular saver: a derived application overrides the virtual hooks, whose defaults work.
#pragma once

#include "framework/app.h"
#include "framework/cstring.h"

class CFxApp : public CWinApp {
public:
    explicit CFxApp(LPCSTR lpszAppName = nullptr);
    ~CFxApp() override;

    BOOL InitInstance() override;

    // TRUE when the command line asks for the saver: its first character, or the second behind a '-' or
    // '/', is 's' or 'S'. Nothing else is examined.
    BOOL IsSaverCommandLine();

    virtual BOOL CanStart();
    virtual BOOL PrepareStart();
    virtual void ReservedHook();
    virtual void RunSaver();
    virtual void Configure();
    virtual void LoadAppStrings();

    CString m_strPWProtectedKey;
    CString m_strIniFile;
    CString m_strPasswordSection;
    CString m_strPasswordKey;
    CString m_strMismatchText;
    CString m_strChangePasswordCaption;
    CString m_strOldPasswordText;
    CString m_strHelpFile;
    CString m_strHelpMemoryText;
    CString m_strSaverSection;
    CRuntimeClass* m_pSaverWndClass;

    DECLARE_MESSAGE_MAP()
};

// The running application object: in a program built on the frame it is always a CFxApp.
CFxApp& FrameApp();
