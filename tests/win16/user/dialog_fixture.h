// A headless session for dialog tests: a recording dialog procedure, scripted steps that run whenever the
// modal loop waits for input, and helpers that reach controls through the real input path.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/win16/drivers/headless/headless_session.h"
#include "win16/user/user.h"

namespace dialog_test {

inline constexpr UINT kEveryControl = 50;  // dialog_test.rc
inline constexpr UINT kTwoFields = 51;
inline constexpr int kName = 11, kSecret = 13, kCheck = 14, kDisabled = 15, kNumber = 16, kBar = 17, kMore = 18;
inline constexpr int kFirstField = 11, kSecondField = 12;

struct Command {
    int id;
    UINT code;
    HWND control;
    friend bool operator==(const Command&, const Command&) = default;
};

struct Scroll {
    UINT code;
    int pos;
    HWND bar;
    friend bool operator==(const Scroll&, const Scroll&) = default;
};

// What the recording procedure saw and how it answers.
struct Recorder {
    HWND dlg;
    std::vector<Command> commands;
    std::vector<Scroll> scrolls;
    std::vector<int> endOn = {IDOK, IDCANCEL};  // commands that end the dialog with their id
    BOOL initAnswer = TRUE;
    int focusAtInit = 0;  // a control the procedure gives the focus to itself
    std::vector<UINT> seen;  // every message, in order
};

inline Recorder* current = nullptr;

inline BOOL RecordingProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    Recorder& r = *current;
    r.seen.push_back(msg);
    switch (msg) {
    case WM_INITDIALOG:
        r.dlg = dlg;
        if (r.focusAtInit) SetFocus(GetDlgItem(dlg, r.focusAtInit));
        return r.initAnswer;
    case WM_COMMAND:
        r.commands.push_back({static_cast<SHORT>(wParam), HIWORD(lParam), HWND{LOWORD(lParam)}});
        for (int id : r.endOn)
            if (id == static_cast<SHORT>(wParam)) EndDialog(dlg, id);
        return TRUE;
    case WM_VSCROLL:
        r.scrolls.push_back({wParam, static_cast<SHORT>(LOWORD(lParam)), HWND{HIWORD(lParam)}});
        return TRUE;
    default:
        return FALSE;
    }
}

class DialogFixture : public ::testing::Test {
public:  // for the lambdas of case tables
    DialogFixture() { current = &rec; }
    ~DialogFixture() override { current = nullptr; }

    win16::backend::HeadlessBackend& ui() { return session.Backend(); }

    // Each step runs when the modal loop has nothing else to do, and the loop handles whatever the step
    // caused (its input, posted messages, paints) before the next one; when none is left the loop starves
    // and the dialog ends (with 0) through the quit that follows.
    void Script(std::vector<std::function<void()>> steps) {
        steps_ = std::move(steps);
        next_ = 0;
        ui().SetIdleHook([this] {
            if (next_ >= steps_.size()) return false;
            steps_[next_++]();
            // An event that changes nothing (the program already has the focus) hands control back to the
            // loop.
            win16::backend::Event nudge;
            nudge.kind = win16::backend::Event::Kind::FocusGained;
            ui().Push(nudge);
            return true;
        });
    }

    int Run(UINT id, HWND owner = HWND{}) { return DialogBox(win16::ProgramInstance(), id, owner, RecordingProc); }

    HWND Item(int id) { return GetDlgItem(rec.dlg, id); }

    POINT CentreOf(HWND hwnd) {
        RECT rc;
        GetWindowRect(hwnd, &rc);
        return {static_cast<SHORT>((rc.left + rc.right) / 2), static_cast<SHORT>((rc.top + rc.bottom) / 2)};
    }
    void ClickItem(int id) {
        POINT p = CentreOf(Item(id));
        ui().Click(p.x, p.y);
    }

    std::string Text(int id) {
        char buffer[256];
        GetDlgItemText(rec.dlg, id, buffer, sizeof buffer);
        return buffer;
    }

    // The commands of buttons, Enter and Esc (edit fields' notifications left out).
    std::vector<int> CommandIds() const {
        std::vector<int> ids;
        for (const Command& c : rec.commands)
            if (c.code == BN_CLICKED) ids.push_back(c.id);
        return ids;
    }
    int FocusId() { return GetDlgCtrlID(GetFocus()); }
    int CountCommands(int id, UINT code) const {
        int n = 0;
        for (const Command& c : rec.commands) n += c.id == id && c.code == code;
        return n;
    }

    win16::testing::HeadlessSession session;
    Recorder rec;

private:
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
};

}  // namespace dialog_test
