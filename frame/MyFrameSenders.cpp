// The sender group's buttons: new, edit and delete a sender profile, and
// storing what the sender dialog hands back.
#include "frame/MyFrame.h"

#include "core/config/ConfigFile.h"
#include "core/prefs/Preferences.h"
#include "core/report/SenderProfile.h"
#include "core/report/SubmissionRequest.h"
#include "dialogs/MyDialogSenderOptions.h"

#include <wx/msgdlg.h>

void MyFrame::OnNewSender(wxCommandEvent&) { RunSenderDialog(false); }

void MyFrame::OnEditSender(wxCommandEvent&) {
    RunSenderDialog(m_senderBox->GetSelection() != wxNOT_FOUND && !m_senderBox->GetStringSelection().empty());
}

void MyFrame::RunSenderDialog(bool edit) {
    const wxConfigBase& config = *m_program.GetConfig();
    SenderDialogSetup setup;
    if (edit)
        setup.edited = ReadSenderProfile(config, m_senderBox->GetStringSelection());
    setup.reportNumbersWanted = g_iniPrefs.Bool(IE_INCLUDE_REPORT_NMBR);
    setup.submission = ReadSubmissionSettings(config);
    setup.typedPasswords = m_passwords.Typed();
    MyDialogSenderOptions dialog(this, std::move(setup));
    if (dialog.ShowModal() != wxID_OK)
        return;
    StoreSender(dialog.Result());
}

void MyFrame::StoreSender(const SenderDialogResult& result) {
    wxConfigBase& config = *m_program.GetConfig();
    m_passwords.Keep(result.profile, result.typedPassword);
    StoreSenderProfile(config, result.profile, result.oldLabel, g_iniPrefs.Bool(IE_INCLUDE_REPORT_NMBR));
    m_senderBox->Clear();
    m_senderBox->Append(SenderLabels(config));
    m_senderBox->SetStringSelection(result.profile.label);
    m_program.SaveSettings();
    m_senderChanged = true;
}

void MyFrame::OnDeleteSender(wxCommandEvent&) {
    wxConfigBase& config = *m_program.GetConfig();
    const int selection = m_senderBox->GetSelection();
    // Nothing to delete, or no profile chosen to delete.
    if (SenderGroupCount(config) == 0 || selection == wxNOT_FOUND)
        return;
    const wxString label = m_senderBox->GetString(selection);
    if (wxMessageBox(wxString::Format(_("Delete sender %s ?"), label), _("Confirm"),
                     wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_INFORMATION, this) != wxYES)
        return;

    m_senderChanged = true;
    DeleteSenderProfile(config, label);
    const long left = static_cast<long>(SenderGroupCount(config));
    g_iniPrefs.Long(IE_LAST_SENDER) = left > 0 ? left - 1 : -1;
    m_senderBox->Delete(selection);
    if (left > 0 && selection > 0) {
        m_senderBox->SetSelection(selection - 1);
        return;
    }
    m_program.SaveSettings();
    // A read-only box keeps showing its last text after losing its selection.
    m_senderBox->SetSelection(wxNOT_FOUND);
    m_senderBox->ChangeValue(wxString());
}
