// Finding a control inside a window as the user finds it: by its kind and
// what it shows, not by the window's members.
#pragma once

#include <wx/window.h>

#include <functional>

// The first window of type T below parent (depth first) that is wanted.
template <class T>
T* ChildOf(wxWindow* parent, const std::function<bool(T*)>& wanted = [](T*) { return true; }) {
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* match = dynamic_cast<T*>(child); match && wanted(match))
            return match;
        if (T* inner = ChildOf<T>(child, wanted))
            return inner;
    }
    return nullptr;
}
