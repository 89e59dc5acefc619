// Prints what the visible top-level windows on the desktop show: for each window its class,
// caption and client rectangle, then the class, text and rectangle of each control in it, one
// tab-separated line each, in UTF-8:
//
//   window  <class>  <caption>  <left>,<top>,<width>,<height>
//   control <class>  <text>     <left>,<top>,<width>,<height>
//
// Rectangles are in screen pixels; tabs and line breaks in a text are written as \t, \r, \n.
// The end-to-end run reads the program's windows with it from outside the program, as a screen
// reader would, and finds where to click.
#include <windows.h>

#include <string>

namespace {

void Write(const std::wstring& line) {
    const std::wstring terminated = line + L"\n";
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, terminated.data(), static_cast<int>(terminated.size()),
                            nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, terminated.data(), static_cast<int>(terminated.size()),
                        bytes.data(), length, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()),
              &written, nullptr);
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// Asks a window of the program, waiting at most two seconds, so that a hung program shows as
// an empty text instead of hanging the reader.
LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 2000, &answer) ==
        0) {
        return 0;
    }
    return static_cast<LRESULT>(answer);
}

// The text through WM_GETTEXT, which the control answers itself; GetWindowText would not ask
// a window of another process.
std::wstring TextOf(HWND window) {
    const LRESULT length = Ask(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied < length ? copied : length));
    return text;
}

std::wstring Escaped(const std::wstring& text) {
    std::wstring escaped;
    for (const wchar_t c : text) {
        switch (c) {
            case L'\t':
                escaped += L"\\t";
                break;
            case L'\r':
                escaped += L"\\r";
                break;
            case L'\n':
                escaped += L"\\n";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::wstring Rectangle(const RECT& r) {
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," +
           std::to_wstring(r.right - r.left) + L"," + std::to_wstring(r.bottom - r.top);
}

std::wstring ClientRectangle(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    return Rectangle(client);
}

std::wstring WindowRectangle(HWND window) {
    RECT bounds = {};
    GetWindowRect(window, &bounds);
    return Rectangle(bounds);
}

void PrintLine(const wchar_t* kind, HWND window, const std::wstring& rectangle) {
    Write(std::wstring(kind) + L"\t" + ClassOf(window) + L"\t" + Escaped(TextOf(window)) + L"\t" +
          rectangle);
}

BOOL CALLBACK PrintControl(HWND control, LPARAM) {
    PrintLine(L"control", control, WindowRectangle(control));
    return TRUE;
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (!IsWindowVisible(window) || process == GetCurrentProcessId()) {
        return TRUE;
    }
    PrintLine(L"window", window, ClientRectangle(window));
    EnumChildWindows(window, PrintControl, 0);
    return TRUE;
}

}  // namespace

int main() {
    EnumWindows(PrintWindow, 0);
    return 0;
}
