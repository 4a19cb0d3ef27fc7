#include "dialogs/MyDialogProxyEdit.h"

#include "core/whois/ProxyList.h"

#include <wx/button.h>
#include <wx/msgdlg.h>

MyDialogProxyEdit::MyDialogProxyEdit(wxWindow* parent, const wxString& name, const wxString& host)
    : MyBaseDialogEditProxy(parent) {
    m_name->ChangeValue(name);
    m_url->ChangeValue(host);
    if (auto* ok = wxDynamicCast(FindWindow(wxID_OK), wxButton))
        ok->SetDefault();
    // Else the toolkit gives the focus to OK, and the first blank typed
    // would close the editor.
    m_name->SetFocus();
}

bool MyDialogProxyEdit::TransferDataFromWindow() {
    const wxString name = TrimBlanks(m_name->GetValue());
    const wxString host = TrimBlanks(m_url->GetValue());
    m_name->ChangeValue(name);
    m_url->ChangeValue(host);
    if (const std::optional<wxString> refusal = ProxyEditRefusal(name, host)) {
        wxMessageBox(*refusal, wxString(), wxOK | wxICON_WARNING, this);
        return false;
    }
    return true;
}
