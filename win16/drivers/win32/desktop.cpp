// The Win32 backend's desktop and its scale. The DPI calls are looked up at run time: Windows before 8.1 (and
// Wine before them) lacks the newer ones.
#include "win16/drivers/win32/desktop.h"

#include <algorithm>

namespace win16::backend {

namespace {

constexpr unsigned kBaseDpi = 96;
constexpr int kLeastWidth = 640, kLeastHeight = 480;

// From the Windows SDK's documented values, which older headers lack.
const HANDLE kPerMonitorAwareV2 = reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4));
constexpr int kProcessPerMonitorDpiAware = 2;
constexpr int kEffectiveDpi = 0;

template <class Function>
Function Lookup(const wchar_t* module, const char* name) {
    HMODULE m = GetModuleHandleW(module);
    if (!m) m = LoadLibraryW(module);
    return m ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(m, name))) : nullptr;
}

unsigned DpiOf(HMONITOR monitor) {
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    if (auto getDpi = Lookup<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor")) {
        UINT x = 0, y = 0;
        if (SUCCEEDED(getDpi(monitor, kEffectiveDpi, &x, &y)) && x > 0) return x;
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<unsigned>(dpi) : kBaseDpi;
}

}  // namespace

void BecomeDpiAware(HWND parent) {
    using SetContextFn = BOOL(WINAPI*)(HANDLE);
    const auto setContext = Lookup<SetContextFn>(L"user32.dll", "SetProcessDpiAwarenessContext");
    if (parent) {
        // Windows makes no child window whose awareness differs from its parent's in another process.
        using GetWindowContextFn = HANDLE(WINAPI*)(HWND);
        const auto windowContext = Lookup<GetWindowContextFn>(L"user32.dll", "GetWindowDpiAwarenessContext");
        if (setContext && windowContext)
            if (const HANDLE context = windowContext(parent)) setContext(context);
        return;
    }
    if (setContext && setContext(kPerMonitorAwareV2)) return;
    using SetAwarenessFn = HRESULT(WINAPI*)(int);
    if (auto setAwareness = Lookup<SetAwarenessFn>(L"shcore.dll", "SetProcessDpiAwareness"))
        if (SUCCEEDED(setAwareness(kProcessPerMonitorDpiAware))) return;
    SetProcessDPIAware();
}

int ScaleForDpi(unsigned dpi, int width, int height) {
    int scale = std::max(1, static_cast<int>(dpi / kBaseDpi));
    while (scale > 1 && (width / scale < kLeastWidth || height / scale < kLeastHeight)) --scale;
    return scale;
}

Desktop VirtualScreen() {
    Desktop d;
    d.x = GetSystemMetrics(SM_XVIRTUALSCREEN);
    d.y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    d.width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    d.height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    d.scale = ScaleForDpi(DpiOf(primary), d.width, d.height);
    return d;
}

Desktop ClientAreaOf(HWND parent) {
    Desktop d;
    RECT client{};
    if (!IsWindow(parent) || !GetClientRect(parent, &client)) return d;
    d.width = client.right - client.left;
    d.height = client.bottom - client.top;
    // A preview pane is far smaller than 640 x 480: its scale is the monitor's, as the picture's size there.
    d.scale = std::max(1, static_cast<int>(DpiOf(MonitorFromWindow(parent, MONITOR_DEFAULTTONEAREST)) / kBaseDpi));
    while (d.scale > 1 && d.width / d.scale < 1) --d.scale;
    return d;
}

}  // namespace win16::backend
