#include "dialogs/MyDialogSenderOptions.h"

#include "core/log/TimeStamps.h"
#include "core/net/ParsePort.h"
#include "core/report/MailAddress.h"
#include "core/secret/DesktopKeyring.h"
#include "core/smtp/SmtpSession.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

const SmtpSecurity kSecurityChoices[] = {SmtpSecurity::None, SmtpSecurity::StartTls, SmtpSecurity::Tls};

// A test tells its steps in the dialog and keeps the exchange to itself.
class TestObserver : public SmtpSessionObserver {
public:
    TestObserver(wxStaticText* note, const BackgroundTask::Post& post) : m_note(note), m_post(post) {}
    void Log(const wxString&) override {}
    void Progress(const wxString& text) override {
        m_post([note = m_note, text] { note->SetLabel(wxString(text).Trim()); });
    }
    std::vector<SmtpDataLine> MailText(const wxDateTime&) override { return {}; }

private:
    wxStaticText* m_note;
    const BackgroundTask::Post& m_post;
};

}  // namespace

MyDialogSenderOptions::MyDialogSenderOptions(wxWindow* parent, SenderDialogSetup setup)
    : MyBaseSenderDialog(parent), m_setup(std::move(setup)) {}

bool MyDialogSenderOptions::TransferDataToWindow() {
    SenderProfile profile;
    profile.port = wxString::Format("%u", unsigned(kDefaultSmtpPort));
    profile.passwordInKeyring = true;  // where a password typed for a new account goes
    if (m_setup.edited)
        profile = *m_setup.edited;
    m_name->ChangeValue(profile.label);
    m_smtp->ChangeValue(profile.smtp);
    m_port->ChangeValue(profile.port);
    m_fromAddress->ChangeValue(profile.fromAddress);
    m_fromName->ChangeValue(profile.fromName);
    m_bcc->ChangeValue(profile.bcc);
    m_organization->ChangeValue(profile.organization);
    m_reportNumber->ChangeValue(profile.reportNumber);
    m_format->SetSelection(static_cast<int>(profile.format));
    m_security->SetSelection(static_cast<int>(profile.security));
    m_user->ChangeValue(profile.user);
    m_password->ChangeValue(wxString());
    m_passwordInKeyring->SetValue(profile.passwordInKeyring);
    m_helo->ChangeValue(wxGetHostName());
    FitToContent();
    return true;
}

void MyDialogSenderOptions::FitToContent() {
    // What the rows need now, as the client area: the window manager's
    // frame around it may not be known yet (the toolkit learns it as the
    // window is shown), and a window size taken for the client area's would
    // lose the frame's height off the rows. Nothing is cut, and the user may
    // make it larger.
    const wxSize needed = GetSizer()->GetMinSize();
    SetMinClientSize(needed);
    const wxSize client = GetClientSize();
    SetClientSize(std::max(client.x, needed.x), std::max(client.y, needed.y));
}

SenderProfile MyDialogSenderOptions::ProfileFromFields() const {
    SenderProfile profile;
    profile.label = m_name->GetValue();
    profile.smtp = m_smtp->GetValue().Strip(wxString::both);
    profile.port = m_port->GetValue().Strip(wxString::both);
    profile.fromAddress = BareAddress(m_fromAddress->GetValue());
    profile.fromName = m_fromName->GetValue();
    profile.bcc = BareAddress(m_bcc->GetValue());
    profile.organization = m_organization->GetValue();
    profile.reportNumber = m_reportNumber->GetValue();
    profile.format = m_format->GetSelection() == static_cast<int>(ReportFormat::Arf) ? ReportFormat::Arf
                                                                                        : ReportFormat::Plain;
    const int security = m_security->GetSelection();
    profile.security = security == wxNOT_FOUND ? SmtpSecurity::None : kSecurityChoices[security];
    profile.user = m_user->GetValue().Strip(wxString::both);
    profile.passwordInKeyring = m_passwordInKeyring->GetValue() && !profile.user.empty();
    return profile;
}

bool MyDialogSenderOptions::TransferDataFromWindow() {
    const SenderProfile profile = ProfileFromFields();
    if (const std::optional<wxString> problem = SenderProfileProblem(profile, m_setup.reportNumbersWanted)) {
        wxMessageBox(*problem, wxString(), wxOK | wxICON_WARNING, this);
        return false;
    }
    m_result.profile = profile;
    m_result.oldLabel = m_setup.edited ? m_setup.edited->label : wxString();
    m_result.typedPassword = profile.user.empty() ? wxString() : m_password->GetValue();
    return true;
}

void MyDialogSenderOptions::OnSecurityChosen(wxCommandEvent&) {
    // A port the user typed stays; one of the usual ones follows the choice.
    const int security = m_security->GetSelection();
    const wxString port = m_port->GetValue().Strip(wxString::both);
    const bool usual = port.empty() || std::any_of(std::begin(kSecurityChoices), std::end(kSecurityChoices),
                                                   [&port](SmtpSecurity s) {
                                                       return port == wxString::Format("%u", unsigned(DefaultPortFor(s)));
                                                   });
    if (usual && security != wxNOT_FOUND)
        m_port->ChangeValue(wxString::Format("%u", unsigned(DefaultPortFor(kSecurityChoices[security]))));
}

std::optional<wxString> MyDialogSenderOptions::KnownPassword(const SenderProfile& profile) const {
    // A login in clear is refused by the test itself, before any password.
    if (profile.user.empty() || profile.security == SmtpSecurity::None)
        return wxString();
    if (!m_password->GetValue().empty())
        return m_password->GetValue();
    return m_setup.typedPasswords.Find(PasswordKeyOf(profile));
}

void MyDialogSenderOptions::OnTestAccount(wxCommandEvent&) {
    if (IsTesting())
        return;
    const SenderProfile profile = ProfileFromFields();
    if (profile.smtp.empty() || !ParsePort(profile.port, kDefaultSmtpPort)) {
        wxMessageBox(profile.smtp.empty() ? _("Missing 'Server'!")
                                          : wxString::Format(_("The port \"%s\" is not a number from 1 to 65535."),
                                                             profile.port),
                     wxString(), wxOK | wxICON_WARNING, this);
        return;
    }
    const std::optional<wxString> known = KnownPassword(profile);
    const bool askKeyring = !known && m_passwordInKeyring->GetValue();
    if (!known && !askKeyring) {
        AskForPassword(std::nullopt);
        return;
    }

    SmtpSessionRequest request =
        SubmissionRequest(profile, known.value_or(wxString()), m_setup.submission, SessionTimeStamp(wxDateTime::Now()));
    m_test->Disable();
    m_note->SetLabel(askKeyring ? _("Asking the desktop keyring for the password ...") : _("Testing the account ..."));
    m_testTask.Start([this, request, askKeyring, key = PasswordKeyOf(profile)](
                         const CancelFlag& cancel, const BackgroundTask::Post& post) mutable {
        // The keyring is asked here, off the window's thread: one that hangs
        // holds the dialog no longer than the bound.
        if (askKeyring) {
            const KeyringAnswer stored = FindPassword(key, KeyringWait{kKeyringBound, &cancel});
            if (stored.status != KeyringAnswer::Status::Done)
                return BackgroundTask::GuiCall([this, stored] {
                    m_test->Enable();
                    m_note->SetLabel(wxString());
                    AskForPassword(stored);
                });
            request.password = stored.password;
            post([this] { m_note->SetLabel(_("Testing the account ...")); });
        }
        TestObserver observer(m_note, post);
        const SmtpOutcome outcome = CheckSmtpAccount(request, observer, cancel);
        const wxString problem =
            outcome.Delivered() ? wxString() : DescribeSmtpProblem(outcome, request.server, request.port);
        return BackgroundTask::GuiCall(
            [this, request, passed = outcome.Delivered(), problem] { ShowTestResult(request, passed, problem); });
    });
}

void MyDialogSenderOptions::AskForPassword(const std::optional<KeyringAnswer>& stored) {
    wxString text = _("Please type the password, so the login can be tested.");
    if (stored && stored->status == KeyringAnswer::Status::Unavailable)
        text = wxString::Format(_("No desktop keyring answered (%s)."), stored->error) + "\n" + text;
    else if (stored && stored->status == KeyringAnswer::Status::TimedOut)
        text = wxString::Format(_("The desktop keyring did not answer within %lld seconds."),
                                static_cast<long long>(kKeyringBound.count())) +
               "\n" + text;
    wxMessageBox(text, _("Notice"), wxOK | wxICON_WARNING, this);
}

void MyDialogSenderOptions::ShowTestResult(const SmtpSessionRequest& request, bool passed, const wxString& problem) {
    m_test->Enable();
    m_note->SetLabel(passed ? _("The test passed.") : _("The test failed."));
    if (passed)
        wxMessageBox(DescribeSmtpCheck(request), _("Test passed"), wxOK | wxICON_INFORMATION, this);
    else
        wxMessageBox(_("The test of the account failed.") + "\n\n" + problem, _("Test failed"), wxOK | wxICON_ERROR,
                     this);
}
