// The server editor, and the WhoIs window's "New", "Edit" and "Delete"
// that use it.
#include "dialogs/VantrelProxyEdit.h"

#include "app/Vantrel.h"
#include "core/whois/ProxyList.h"
#include "dialogs/VantrelWhoIs.h"
#include "frame/MyFrame.h"

#include <wx/button.h>
#include <wx/msgdlg.h>

MyDialogProxyEdit::MyDialogProxyEdit(MyDialogWhoIs* parent, bool isEdit)
    : MyBaseDialogEditProxy(parent), m_whoisDialog(parent), m_isEdit(isEdit) {
    MakeOkDefault();
}

void MyDialogProxyEdit::MakeOkDefault() {
    if (auto* ok = wxDynamicCast(FindWindow(wxID_OK), wxButton))
        ok->SetDefault();
    // Else the toolkit gives the focus to OK, and the first blank typed
    // would close the editor.
    m_name->SetFocus();
}

bool MyDialogProxyEdit::TransferDataToWindow() {
    const wxChoice* list = m_whoisDialog->GetProxyList();
    if (m_isEdit && list->GetSelection() != wxNOT_FOUND) {
        const wxString host = list->GetStringSelection();
        m_url->ChangeValue(host);
        if (const std::optional<wxString> name = ProxyNameOf(*wxGetApp().GetConfig(), host))
            m_name->ChangeValue(*name);
    }
    MakeOkDefault();
    return true;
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
    StoreProxy(*wxGetApp().GetConfig(), name, host);
    wxGetApp().GetMainFrame()->SetNextStep(NextStep::LookItUp);
    return true;
}

void MyDialogWhoIs::OnNewProxy(wxCommandEvent&) {
    MyDialogProxyEdit editor(this, false);
    if (editor.ShowModal() != wxID_OK)
        return;
    // Not rebuilt: the new server stays last until the list is filled again.
    const wxString host = editor.GetFirstUrlLine();
    if (host.empty())
        return;
    m_proxyList->SetSelection(m_proxyList->Append(host));
    m_frame->SetNextStep(NextStep::LookItUp);
}

void MyDialogWhoIs::OnEditProxy(wxCommandEvent&) {
    MyDialogProxyEdit editor(this, m_proxyList->GetSelection() != wxNOT_FOUND);
    if (editor.ShowModal() != wxID_OK)
        return;
    const wxString host = editor.GetUrl();
    FillProxyList();
    const int entry = m_proxyList->FindString(host, false);
    if (entry != wxNOT_FOUND)
        m_proxyList->SetSelection(entry);
}

void MyDialogWhoIs::OnDeleteProxy(wxCommandEvent&) {
    const int selection = m_proxyList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    wxConfigBase& config = *wxGetApp().GetConfig();
    if (ProxyHosts(config).empty())
        return;
    if (DeleteProxyByHost(config, m_proxyList->GetString(selection)))
        m_proxyList->Delete(selection);
    if (!m_proxyList->IsEmpty())
        m_proxyList->SetSelection(selection > 0 ? selection - 1 : 0);
}
