/*
 * Sets up the shared one-line editor for one of three kinds of line and checks the text when the
 * user presses OK. The kind picks the title and tooltip in the constructor and is kept, because
 * the check needs it again for its icon and its rule on empty text.
 */
#include "dialogs/MyDialogSubjEdit.h"

#include <wx/button.h>
#include <wx/msgdlg.h>

namespace {

wxString TitleOf(EditedLine line) {
    switch (line) {
        case EditedLine::Subject: return _("Subject line");
        case EditedLine::Preamble: return _("Preamble Line");
        case EditedLine::AbuseString: return _("Abuse String");
    }
    return wxString();
}

}  // namespace

MyDialogSubjEdit::MyDialogSubjEdit(wxWindow* parent, EditedLine line, const wxString& text)
    : MyBaseDialogEditSubj(parent, wxID_ANY, TitleOf(line)), m_line(line) {
    if (line == EditedLine::AbuseString)
        m_text->SetToolTip(_("String to be highlighted in WhoIs results."));
    // ChangeValue sets the text without sending a text event, as SetValue would.
    m_text->ChangeValue(text);
    if (auto* ok = wxDynamicCast(FindWindow(wxID_OK), wxButton))
        ok->SetDefault();
    m_text->SetFocus();
}

// wxWidgets calls this on OK; returning false keeps the dialog open with the typed text in place.
bool MyDialogSubjEdit::TransferDataFromWindow() {
    const wxString text = m_text->GetValue();
    // A line feed would break the report's header or body apart.
    if (text.Contains("\n")) {
        wxMessageBox(_("Multi-Line Sender??"), wxString(),
                     wxOK | (m_line == EditedLine::Preamble ? wxICON_QUESTION : wxICON_EXCLAMATION), this);
        return false;
    }
    // An abuse string is looked for: an empty one is found everywhere and
    // highlights nothing.
    if (m_line == EditedLine::AbuseString && text.empty()) {
        wxMessageBox(_("Please type the text to look for: an empty one would find nothing."), wxString(),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    return true;
}
