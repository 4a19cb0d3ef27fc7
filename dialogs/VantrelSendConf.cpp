#include "dialogs/VantrelSendConf.h"

#include "app/Vantrel.h"
#include "core/report/SenderProfile.h"
#include "frame/MyFrame.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

MyDialogSenderOptions::MyDialogSenderOptions(MyFrame* parent, bool isEdit)
    : MyBaseSenderDialog(parent), m_frame(parent), m_isEdit(isEdit) {}

bool MyDialogSenderOptions::TransferDataToWindow() {
    if (!m_isEdit) {
        m_port->ChangeValue("25");
    } else {
        m_oldLabel = m_frame->GetSenderBox()->GetStringSelection();
        const SenderProfile profile = ReadSenderProfile(*wxGetApp().GetConfig(), m_oldLabel);
        m_name->ChangeValue(profile.label);
        m_smtp->ChangeValue(profile.smtp);
        m_port->ChangeValue(profile.port);
        m_fromAddress->ChangeValue(profile.fromAddress);
        m_fromName->ChangeValue(profile.fromName);
        m_bcc->ChangeValue(profile.bcc);
        m_organization->ChangeValue(profile.organization);
        m_reportNumber->ChangeValue(profile.reportNumber);
    }
    m_helo->ChangeValue(wxGetHostName());
    return true;
}

bool MyDialogSenderOptions::TransferDataFromWindow() {
    SenderProfile profile;
    profile.label = m_name->GetValue();
    profile.smtp = m_smtp->GetValue();
    profile.port = m_port->GetValue();
    profile.fromAddress = m_fromAddress->GetValue();
    profile.fromName = m_fromName->GetValue();
    profile.bcc = m_bcc->GetValue();
    profile.organization = m_organization->GetValue();
    profile.reportNumber = m_reportNumber->GetValue();

    const bool numbersWanted = m_prefs.Bool(IE_INCLUDE_REPORT_NMBR);
    if (const std::optional<wxString> problem = SenderProfileProblem(profile, numbersWanted)) {
        wxMessageBox(*problem, wxString(), wxOK | wxICON_WARNING, this);
        return false;
    }
    StoreSenderProfile(*wxGetApp().GetConfig(), profile, m_oldLabel, numbersWanted);
    return true;
}
