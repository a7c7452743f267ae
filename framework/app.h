// CWinApp: the application object, its start-up members and the message loop; AfxWinMain drives it.
#pragma once

#include <string>

#include "framework/cmd_target.h"
#include "framework/message_box.h"  // the framework's message boxes take the application's name
#include "framework/message_map.h"
#include "win16/user/user.h"

class CWnd;

// The string the framework looks for as the application's title when the object names none.
inline constexpr UINT AFX_IDS_APP_TITLE = 0xE000;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // Constructing the object makes it the current application (AfxGetApp); there is one per program.
    // A null name is replaced at start-up (AfxWinMain) by the module's title string, else the executable's
    // file name without directory and extension. The object does not own what m_pszAppName points at.
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    LPCSTR m_pszAppName;
    LPCSTR m_pszExeName = nullptr;  // the executable's file name without directory and extension
    HINSTANCE m_hInstance;
    HINSTANCE m_hPrevInstance;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;

    // Called by AfxWinMain for the first instance only; the default does nothing and returns TRUE.
    virtual BOOL InitApplication();
    // TRUE runs the message loop; FALSE ends the program after ExitInstance. The default returns TRUE.
    virtual BOOL InitInstance();
    // GetMessage / TranslateMessage / DispatchMessage until WM_QUIT, with OnIdle whenever the queue is
    // empty; returns ExitInstance's result.
    virtual int Run();
    // Drops the temporary window objects; returns FALSE (no more idle work wanted).
    virtual BOOL OnIdle(LONG lCount);
    // The program's exit code: the WM_QUIT's code once Run has ended, otherwise 0.
    virtual int ExitInstance();

    // Every dialog box of the program: background clrCtlBk, text clrCtlText in its static texts, buttons
    // and check boxes.
    void SetDialogBkColor(COLORREF clrCtlBk = RGB(192, 192, 192), COLORREF clrCtlText = RGB(0, 0, 0));

protected:
    MSG m_msgCur;

private:
    friend int AfxWinMain(HINSTANCE, HINSTANCE, LPSTR, int);
    friend LPCSTR AfxGetAppName();
    std::string m_strExeName;
    std::string m_strDerivedAppName;
    // The application name as it stood when AfxWinMain started; later changes of m_pszAppName leave it.
    std::string m_strStartupAppName;
    bool m_bStarted = false;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The application's name as it stood at start-up (m_pszAppName when AfxWinMain began, before InitInstance
// could change it); m_pszAppName before AfxWinMain runs; null when there is no application object.
LPCSTR AfxGetAppName();
// The program's instance: the application's once AfxWinMain stored it, else the platform's.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();

// The framework's entry, called by WinMain: stores the start-up values in the application object, derives
// its names, calls InitApplication (first instance only) and InitInstance, then Run or ExitInstance.
// Returns the program's exit code; -1 when there is no application object.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
