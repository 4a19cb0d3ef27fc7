#include "frame/ImapOpening.h"

#include "core/mailbox/ImapFolderListing.h"
#include "core/net/TlsTrust.h"
#include "dialogs/MyDialogImapAccount.h"
#include "gui/ProgramContext.h"

#include <wx/choicdlg.h>
#include <wx/confbase.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

namespace {

const wxString& OpeningTitle() {
    static const wxString title = _("Opening an IMAP folder");
    return title;
}

std::vector<SenderProfile> StoredProfiles(wxConfigBase& config) {
    std::vector<SenderProfile> profiles;
    for (const wxString& label : SenderLabels(config))
        profiles.push_back(ReadSenderProfile(config, label));
    return profiles;
}

// The keyring entry of the profile's mail account. Only a stored profile's
// label is read as one: the configuration's "[Imap] Profile" could name any
// group ("../Tls").
std::optional<PasswordKey> ProfileKeyOf(wxConfigBase& config, const wxString& label) {
    if (label.empty() || SenderLabels(config).Index(label, true) == wxNOT_FOUND)
        return std::nullopt;
    return PasswordKeyOf(ReadSenderProfile(config, label));
}

}  // namespace

ImapOpening::ImapOpening(wxWindow& window, ProgramContext& program, SessionPasswords& typed,
                         ImapOpeningListener& listener)
    : m_window(window), m_program(program), m_typed(typed), m_listener(listener) {}

void ImapOpening::Start() {
    if (IsBusy())
        return;
    wxConfigBase& config = *m_program.GetConfig();
    MyDialogImapAccount dialog(&m_window, ReadImapSettings(config), StoredProfiles(config));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const ImapAccountSettings& settings = dialog.GetSettings();
    StoreImapSettings(config, settings);
    m_attempt = Attempt{settings, ImapPasswordKey(settings, ProfileKeyOf(config, settings.profile)), wxString(), false};
    if (const std::optional<wxString> typed = m_typed.Find(m_attempt->place.key)) {
        m_attempt->password = *typed;
        ListFolders();
        return;
    }
    AskKeyring();
}

void ImapOpening::Cancel() {
    m_task.Cancel();
    m_scope.reset();
    m_attempt.reset();
    m_listener.ImapOpeningStatus(_("Opening the IMAP folder cancelled"));
}

// The keyring is asked off the window's thread, behind the progress window:
// one that hangs or waits to be unlocked holds nothing.
void ImapOpening::AskKeyring() {
    ShowProgress(OpeningTitle(), _("Asking the desktop keyring for the password ..."));
    const PasswordKey key = m_attempt->place.key;
    m_task.Start([this, key](const CancelFlag& cancel, const BackgroundTask::Post&) {
        const KeyringAnswer stored = FindPassword(key, KeyringWait{kKeyringBound, &cancel});
        return BackgroundTask::GuiCall([this, stored] {
            m_scope.reset();
            switch (stored.status) {
                case KeyringAnswer::Status::Done:
                    m_attempt->password = stored.password;
                    ListFolders();
                    return;
                case KeyringAnswer::Status::NotFound: AskPassword(wxString()); return;
                case KeyringAnswer::Status::Unavailable:
                    AskPassword(wxString::Format(_("No desktop keyring answered (%s)."), stored.error));
                    return;
                case KeyringAnswer::Status::TimedOut:
                    AskPassword(wxString::Format(_("The desktop keyring did not answer within %lld seconds."),
                                                 static_cast<long long>(kKeyringBound.count())));
                    return;
                case KeyringAnswer::Status::Cancelled: m_attempt.reset(); return;
            }
        });
    });
}

void ImapOpening::AskPassword(const wxString& why) {
    wxString prompt =
        wxString::Format(_("Password of %s on %s:"), m_attempt->settings.user, m_attempt->settings.server);
    if (!why.empty())
        prompt = why + "\n\n" + prompt;
    wxPasswordEntryDialog ask(&m_window, prompt, _("Password"));
    if (ask.ShowModal() != wxID_OK) {
        m_attempt.reset();
        m_listener.ImapOpeningStatus(_("Opening the IMAP folder cancelled"));
        return;
    }
    m_attempt->password = ask.GetValue();
    m_attempt->typedNow = true;
    ListFolders();
}

void ImapOpening::ListFolders() {
    const ImapAccount account = AccountOf(m_attempt->settings, m_attempt->password, ReadCaFile(*m_program.GetConfig()));
    ShowProgress(OpeningTitle(), wxString::Format(_("Connecting to %s and listing its folders ..."), account.server));
    m_task.Start([this, account](const CancelFlag& cancel, const BackgroundTask::Post&) {
        auto list = std::make_shared<const ImapFolderList>(ListImapFolders(account, cancel));
        return BackgroundTask::GuiCall([this, list] {
            m_scope.reset();
            if (list->cancelled) {
                m_attempt.reset();
                return;
            }
            if (!list->problem.empty()) {
                // A password kept this run that the server refuses is asked for next time.
                if (!m_attempt->typedNow)
                    m_typed.Forget(m_attempt->place.key);
                Fail(list->problem);
                return;
            }
            KeepTypedPassword();
            ChooseFolder(*list);
        });
    });
}

void ImapOpening::KeepTypedPassword() {
    if (!m_attempt->typedNow)
        return;
    const Attempt& attempt = *m_attempt;
    m_typed.Keep(attempt.place.key, attempt.password);
    if (!attempt.settings.keepPassword || attempt.place.profiles)
        return;
    m_keyringTask.Start([this, key = attempt.place.key, password = attempt.password](const CancelFlag& cancel,
                                                                                     const BackgroundTask::Post&) {
        const KeyringAnswer stored = StorePassword(key, password, KeyringWait{kKeyringBound, &cancel});
        return BackgroundTask::GuiCall([this, stored] {
            if (stored.status != KeyringAnswer::Status::Done && stored.status != KeyringAnswer::Status::Cancelled)
                m_listener.ImapOpeningStatus(
                    _("No desktop keyring answered: Vantrel keeps the IMAP password until it ends"));
        });
    });
}

void ImapOpening::ChooseFolder(const ImapFolderList& list) {
    if (list.folders.empty()) {
        Fail(_("the server lists no folder that can be opened"));
        return;
    }
    wxArrayString names;
    for (const ImapFolder& folder : list.folders)
        names.Add(folder.name);
    wxSingleChoiceDialog choose(&m_window,
                                wxString::Format(_("The folder of %s on %s to open:"), m_attempt->settings.user,
                                                 m_attempt->settings.server),
                                _("Open IMAP Folder"), names);
    choose.SetSelection(0);  // Junk or Spam, when the server has one
    if (choose.ShowModal() != wxID_OK) {
        m_attempt.reset();
        m_listener.ImapOpeningStatus(_("Opening the IMAP folder cancelled"));
        return;
    }
    ListFolder(list.folders[static_cast<size_t>(choose.GetSelection())]);
}

void ImapOpening::ListFolder(const ImapFolder& folder) {
    const ImapAccount account = AccountOf(m_attempt->settings, m_attempt->password, ReadCaFile(*m_program.GetConfig()));
    ShowProgress(OpeningTitle(), wxString::Format(_("Listing the messages of %s ..."), folder.name));
    m_task.Start([this, account, wire = folder.wire](const CancelFlag& cancel, const BackgroundTask::Post& post) {
        const ImapListProgress progress = [this, &post](size_t listed, size_t total) {
            post([this, listed, total] {
                if (m_scope)
                    m_scope->Window()->ShowStep(wxString::Format(_("%zu of %zu messages listed"), listed, total));
            });
        };
        auto opening = std::make_shared<ImapFolderOpening>(ListImapFolder(account, wire, cancel, progress));
        return BackgroundTask::GuiCall([this, opening] {
            m_scope.reset();
            m_attempt.reset();
            if (opening->cancelled)
                return;
            if (!opening->mailbox) {
                Fail(opening->problem);
                return;
            }
            m_listener.ImapFolderListed(std::move(*opening->mailbox));
        });
    });
}

void ImapOpening::ShowProgress(const wxString& title, const wxString& what) {
    m_scope.reset();
    m_scope = std::make_unique<ProgressScope>(
        &m_window, ProgressTexts{title, what, _("Stop opening the folder; nothing is changed on the server")},
        [this] { Cancel(); });
}

void ImapOpening::Fail(const wxString& problem) {
    m_attempt.reset();
    m_listener.ImapOpeningStatus(_("The IMAP folder could not be opened"));
    wxMessageBox(wxString::Format(_("The IMAP folder could not be opened:\n%s."), problem), _("Notice"),
                 wxOK | wxICON_WARNING, &m_window);
}
