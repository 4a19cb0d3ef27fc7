// The sender group's buttons: new, edit and delete a sender profile.
#include "frame/MyFrame.h"

#include "app/Vantrel.h"
#include "core/config/ConfigFile.h"
#include "core/prefs/Preferences.h"
#include "core/report/SenderProfile.h"
#include "dialogs/VantrelSendConf.h"

#include <wx/msgdlg.h>

void MyFrame::OnNewSender(wxCommandEvent&) { RunSenderDialog(false); }

void MyFrame::OnEditSender(wxCommandEvent&) {
    RunSenderDialog(m_senderBox->GetSelection() != wxNOT_FOUND && !m_senderBox->GetStringSelection().empty());
}

void MyFrame::RunSenderDialog(bool edit) {
    MyDialogSenderOptions dialog(this, edit);
    dialog.WorkingPrefs() = g_iniPrefs;
    if (dialog.ShowModal() != wxID_OK)
        return;
    g_iniPrefs = dialog.WorkingPrefs();

    MyApp& app = wxGetApp();
    m_senderBox->Clear();
    m_senderBox->Append(SenderLabels(*app.GetConfig()));
    m_senderBox->SetStringSelection(dialog.GetSenderName());
    app.saveConfig(false);
    RaiseSenderChanged();
}

void MyFrame::OnDeleteSender(wxCommandEvent&) {
    MyApp& app = wxGetApp();
    wxConfigBase& config = *app.GetConfig();
    const int selection = m_senderBox->GetSelection();
    // Nothing to delete, or no profile chosen to delete.
    if (SenderGroupCount(config) == 0 || selection == wxNOT_FOUND)
        return;
    const wxString label = m_senderBox->GetString(selection);
    if (wxMessageBox(wxString::Format(_("Delete sender %s ?"), label), _("Confirm"),
                     wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_INFORMATION, this) != wxYES)
        return;

    RaiseSenderChanged();
    DeleteSenderProfile(config, label);
    const long left = static_cast<long>(SenderGroupCount(config));
    g_iniPrefs.Long(IE_LAST_SENDER) = left > 0 ? left - 1 : -1;
    m_senderBox->Delete(selection);
    if (left > 0 && selection > 0) {
        m_senderBox->SetSelection(selection - 1);
        return;
    }
    app.saveConfig(false);
    // A read-only box keeps showing its last text after losing its selection.
    m_senderBox->SetSelection(wxNOT_FOUND);
    m_senderBox->ChangeValue(wxString());
}
