#include "frame/SenderChoice.h"

#include "core/config/ConfigFile.h"
#include "core/prefs/Preferences.h"
#include "core/report/SenderProfile.h"
#include "core/report/SubmissionRequest.h"
#include "dialogs/MyDialogSenderOptions.h"
#include "gui/ProgramContext.h"

#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

SenderChoice::SenderChoice(wxWindow& window, ProgramContext& program, wxComboBox* box, wxStaticText* addressLine)
    : m_window(window), m_program(program), m_box(box), m_addressLine(addressLine), m_passwords(window) {}

void SenderChoice::ShowList(const StoredChoices& senders) {
    // The box sorts its entries: the one chosen is found by its label.
    m_box->Append(senders.entries);
    if (senders.selection != wxNOT_FOUND)
        m_box->SetStringSelection(senders.entries[senders.selection]);
}

wxString SenderChoice::Label() const { return m_box->GetValue(); }

long SenderChoice::StoredPosition() const {
    if (m_box->GetSelection() == wxNOT_FOUND)
        return -1;
    return SenderLabels(*m_program.GetConfig()).Index(m_box->GetStringSelection());
}

void SenderChoice::RefreshAddressLineIfChanged() {
    if (!m_changed)
        return;
    m_changed = false;
    const wxConfigBase* config = m_program.GetConfig();
    const std::optional<wxString> address = config ? ReadFromAddress(*config, m_box->GetValue()) : std::nullopt;
    m_addressLine->SetLabel(address ? wxString::Format("<%s>", *address) : wxString());
}

void SenderChoice::RunDialog(bool edit) {
    edit = edit && m_box->GetSelection() != wxNOT_FOUND && !m_box->GetStringSelection().empty();
    const wxConfigBase& config = *m_program.GetConfig();
    SenderDialogSetup setup;
    if (edit)
        setup.edited = ReadSenderProfile(config, m_box->GetStringSelection());
    setup.reportNumbersWanted = g_iniPrefs.Bool(IE_INCLUDE_REPORT_NMBR);
    setup.submission = ReadSubmissionSettings(config);
    setup.typedPasswords = m_passwords.Typed();
    MyDialogSenderOptions dialog(&m_window, std::move(setup));
    if (dialog.ShowModal() == wxID_OK)
        Store(dialog.Result());
}

void SenderChoice::Store(const SenderDialogResult& result) {
    wxConfigBase& config = *m_program.GetConfig();
    m_passwords.Keep(result.profile, result.typedPassword);
    StoreSenderProfile(config, result.profile, result.oldLabel, g_iniPrefs.Bool(IE_INCLUDE_REPORT_NMBR));
    m_box->Clear();
    m_box->Append(SenderLabels(config));
    m_box->SetStringSelection(result.profile.label);
    m_program.SaveSettings();
    m_changed = true;
}

void SenderChoice::DeleteChosen() {
    wxConfigBase& config = *m_program.GetConfig();
    const int selection = m_box->GetSelection();
    // Nothing to delete, or no profile chosen to delete.
    if (SenderGroupCount(config) == 0 || selection == wxNOT_FOUND)
        return;
    const wxString label = m_box->GetString(selection);
    if (wxMessageBox(wxString::Format(_("Delete sender %s ?"), label), _("Confirm"),
                     wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_INFORMATION, &m_window) != wxYES)
        return;

    m_changed = true;
    DeleteSenderProfile(config, label);
    const long left = static_cast<long>(SenderGroupCount(config));
    g_iniPrefs.Long(IE_LAST_SENDER) = left > 0 ? left - 1 : -1;
    m_box->Delete(selection);
    if (left > 0 && selection > 0) {
        m_box->SetSelection(selection - 1);
        return;
    }
    m_program.SaveSettings();
    // A read-only box keeps showing its last text after losing its selection.
    m_box->SetSelection(wxNOT_FOUND);
    m_box->ChangeValue(wxString());
}
