#include "toolkit/win32/accessibility.h"

#include <commctrl.h>
#include <oleacc.h>

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/win32/wide_text.h"

// Windows' Dynamic Annotation (IAccPropServices) would say all of this with less code, but
// wine's oleacc answers every one of its calls with E_NOTIMPL, so the controls answer
// WM_GETOBJECT themselves, with the system's object amended.
namespace keyloom::toolkit::win32 {
namespace {

// What a window's own object for a control leaves out or gets wrong. Wine's objects give
// plain static and button controls the role of a client area, where Windows' give them their
// own, so the role is always said.
struct Amendments {
    std::wstring name{};  // empty: the system's name, the control's text or its label's
    std::wstring description{};
    LONG role = 0;  // 0: the system's role
    bool invisible = false;
    std::optional<std::vector<HWND>> children{};  // none: the system's children
};

LONG Role(ControlKind kind) {
    switch (kind) {
        case ControlKind::Label:
            return ROLE_SYSTEM_STATICTEXT;
        case ControlKind::TextBox:
        case ControlKind::ReportBox:
            return ROLE_SYSTEM_TEXT;
        case ControlKind::Button:
            return ROLE_SYSTEM_PUSHBUTTON;
        case ControlKind::Image:
            return ROLE_SYSTEM_GRAPHIC;
        case ControlKind::Shape:
        case ControlKind::Timer:
            break;
    }
    return 0;
}

bool IsSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT Text(const std::wstring& text, BSTR* result) {
    if (result == nullptr) {
        return E_INVALIDARG;
    }
    *result = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *result != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The system's object for a client area, with the amendments over it; everything else is the
// system's. It keeps no pointer into the window: a screen reader may hold it after the window
// has gone, when the system's object answers for a window that is no more.
class AmendedObject final : public IAccessible, public IOleWindow {
  public:
    AmendedObject(IAccessible* system, HWND window, Amendments amendments)
        : system_(system), window_(window), amendments_(std::move(amendments)) {}
    AmendedObject(const AmendedObject&) = delete;
    AmendedObject& operator=(const AmendedObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
        } else if (iid == IID_IOleWindow) {
            *object = static_cast<IOleWindow*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
        if (window == nullptr) {
            return E_INVALIDARG;
        }
        *window = window_;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return system_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return system_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return system_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* wrongArgument) override {
        return system_->Invoke(id, iid, locale, flags, parameters, result, exception,
                               wrongArgument);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return system_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!amendments_.children) {
            return system_->get_accChildCount(count);
        }
        if (count == nullptr) {
            return E_INVALIDARG;
        }
        *count = static_cast<LONG>(amendments_.children->size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        if (!amendments_.children) {
            return system_->get_accChild(child, object);
        }
        if (object == nullptr) {
            return E_INVALIDARG;
        }
        *object = nullptr;
        const std::vector<HWND>& children = *amendments_.children;
        if (child.vt != VT_I4 || child.lVal < 1 ||
            static_cast<std::size_t>(child.lVal) > children.size()) {
            return E_INVALIDARG;
        }
        return AccessibleObjectFromWindow(children[static_cast<std::size_t>(child.lVal) - 1],
                                          static_cast<DWORD>(OBJID_CLIENT), IID_IDispatch,
                                          reinterpret_cast<void**>(object));
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (IsSelf(child) && !amendments_.name.empty()) {
            return Text(amendments_.name, name);
        }
        return system_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return system_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (IsSelf(child) && !amendments_.description.empty()) {
            return Text(amendments_.description, description);
        }
        return system_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!IsSelf(child) || amendments_.role == 0) {
            return system_->get_accRole(child, role);
        }
        if (role == nullptr) {
            return E_INVALIDARG;
        }
        role->vt = VT_I4;
        role->lVal = amendments_.role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const HRESULT result = system_->get_accState(child, state);
        if (SUCCEEDED(result) && IsSelf(child) && amendments_.invisible && state->vt == VT_I4) {
            state->lVal |= STATE_SYSTEM_INVISIBLE;
        }
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return system_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        return system_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return system_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
        return system_->get_accFocus(focus);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return system_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return system_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return system_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override {
        return system_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
        return system_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG left, LONG top, VARIANT* child) override {
        return system_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return system_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return system_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return system_->put_accValue(child, value);
    }

  private:
    ~AmendedObject() { system_->Release(); }

    IAccessible* system_;
    HWND window_;
    Amendments amendments_;
    LONG references_ = 1;
};

// 0 where the system's own answer is to be given instead: when no object could be made, or the
// screen reader could not be handed it.
LRESULT Answer(HWND window, WPARAM wParam, const Amendments& amendments) noexcept {
    IAccessible* system = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&system)))) {
        return 0;
    }
    AmendedObject* object = nullptr;
    try {
        object = new AmendedObject(system, window, amendments);
    } catch (...) {
        system->Release();
        return 0;
    }
    const LRESULT result =
        LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
    object->Release();
    return result > 0 ? result : 0;
}

LRESULT CALLBACK AnnotatedControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR data) {
    const auto* amendments = reinterpret_cast<const Amendments*>(data);
    switch (message) {
        case WM_GETOBJECT:
            if (AsksForClientArea(lParam)) {
                if (const LRESULT answer = Answer(control, wParam, *amendments); answer != 0) {
                    return answer;
                }
            }
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(control, AnnotatedControlProc, 0);
            delete amendments;
            break;
        default:
            break;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

bool AsksForClientArea(LPARAM objectId) {
    return static_cast<DWORD>(objectId) == static_cast<DWORD>(OBJID_CLIENT);
}

void AnnotateForScreenReaders(HWND control, const ControlLayout& layout) {
    auto amendments = std::make_unique<Amendments>(Amendments{
        .name = ToWide(layout.accessibleName),
        .description = ToWide(layout.accessibleDescription),
        .role = Role(layout.kind),
        .invisible = layout.decorative,
    });
    if (SetWindowSubclass(control, AnnotatedControlProc, 0,
                          reinterpret_cast<DWORD_PTR>(amendments.get()))) {
        amendments.release();
    }
}

LRESULT ClientAreaObject(HWND window, WPARAM wParam, const std::vector<HWND>& children) {
    try {
        return Answer(window, wParam, Amendments{.children = children});
    } catch (...) {
        return 0;
    }
}

}  // namespace keyloom::toolkit::win32
