// Layout of the one-line editor for subjects, preambles and abuse strings:
// a text box and the OK and Cancel buttons.
#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>

class MyBaseDialogEditSubj : public wxDialog {
public:
    MyBaseDialogEditSubj(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxString(),
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(456, 116),
                         long style = wxDEFAULT_DIALOG_STYLE);

    wxTextCtrl* GetTextBox() const { return m_text; }
    // What the editor hands back after OK.
    wxString GetFirstLine() const { return m_text->GetLineText(0); }

protected:
    wxTextCtrl* m_text = nullptr;
};
