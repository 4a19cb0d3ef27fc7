#include "dialogs/MyDialogSubjEdit.h"

#include "frame/StoredChoiceList.h"

#include <wx/button.h>
#include <wx/msgdlg.h>

namespace {

void MakeOkDefault(wxDialog* dialog, wxTextCtrl* text) {
    if (auto* ok = wxDynamicCast(dialog->FindWindow(wxID_OK), wxButton))
        ok->SetDefault();
    text->SetFocus();
}

// Edit: the selected entry and the group it came from; new: a free group.
int PrepareEditor(StoredChoiceList list, bool isEdit, wxTextCtrl* text) {
    if (!isEdit)
        return list.NewGroup();
    const int group = list.SelectedGroup();
    text->SetValue(list.Choice()->GetStringSelection());
    return group;
}

// A line feed would break the report's header or body apart.
bool IsOneLine(wxWindow* parent, const wxString& text, long icon) {
    if (!text.Contains("\n"))
        return true;
    wxMessageBox(_("Multi-Line Sender??"), wxString(), wxOK | icon, parent);
    return false;
}

}  // namespace

MyDialogSubjEdit::MyDialogSubjEdit(wxWindow* parent, bool isEdit, bool textOnly)
    : MyBaseDialogEditSubj(parent, wxID_ANY, _("Subject line")), m_isEdit(isEdit), m_textOnly(textOnly) {
    MakeOkDefault(this, m_text);
}

bool MyDialogSubjEdit::TransferDataToWindow() {
    if (!m_textOnly)
        m_index = PrepareEditor(StoredChoiceList::Subjects(), m_isEdit, m_text);
    return true;
}

bool MyDialogSubjEdit::TransferDataFromWindow() {
    const wxString text = m_text->GetValue();
    if (!IsOneLine(this, text, wxICON_EXCLAMATION))
        return false;
    if (m_textOnly) {
        // The text is looked for (abuse strings): an empty one is found
        // everywhere and highlights nothing.
        if (!text.empty())
            return true;
        wxMessageBox(_("Please type the text to look for: an empty one would find nothing."), wxString(),
                     wxOK | wxICON_EXCLAMATION, this);
        return false;
    }
    StoredChoiceList::Subjects().Store(m_index, text);
    return true;
}

MyDialogPreEdit::MyDialogPreEdit(wxWindow* parent, bool isEdit)
    : MyBaseDialogEditSubj(parent), m_isEdit(isEdit) {
    SetTitle(_("Preamble Line"));
    MakeOkDefault(this, m_text);
}

bool MyDialogPreEdit::TransferDataToWindow() {
    m_index = PrepareEditor(StoredChoiceList::Preambles(), m_isEdit, m_text);
    return true;
}

bool MyDialogPreEdit::TransferDataFromWindow() {
    const wxString text = m_text->GetValue();
    if (!IsOneLine(this, text, wxICON_QUESTION))
        return false;
    StoredChoiceList::Preambles().Store(m_index, text);
    return true;
}
