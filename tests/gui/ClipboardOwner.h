// Another program owning the clipboard: xclip offering a text as
// UTF8_STRING only, as many programs do. The text is on the clipboard once
// the object is built; the program ends with the object.
#pragma once

#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <wx/string.h>

class ClipboardOwner {
public:
    explicit ClipboardOwner(const wxString& text);
    // False when xclip could not start or never took the clipboard.
    bool Owns() const { return m_owns; }

private:
    TempDir m_dir;
    ChildProcess m_xclip;
    bool m_owns = false;
};
