/*
 * Offers a text on the clipboard from a separate xclip process, fed through a temporary file, and
 * counts as owner once this process reads the same text back.
 */
#include "ClipboardOwner.h"

#include "GuiTest.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace {

wxString ClipboardText() {
    // Held for this one read, so xclip can take the clipboard between polls.
    wxClipboardLocker clipboard;
    wxTextDataObject data;
    if (!clipboard || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || !wxTheClipboard->GetData(data))
        return wxString();
    return data.GetText();
}

}  // namespace

ClipboardOwner::ClipboardOwner(const wxString& text) {
    const wxString file = m_dir.File("clipboard.txt");
    if (!WriteFileText(file, text) ||
        !m_xclip.Start("/usr/bin/xclip", {"xclip", "-quiet", "-selection", "clipboard", "-in", file.utf8_string()}))
        return;
    // Until xclip has taken it, the clipboard may still hold an older text.
    m_owns = WaitFor([&] { return ClipboardText() == text; });
}
