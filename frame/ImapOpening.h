// File > Open IMAP Folder...: the account dialog, the password (the
// session's, the keyring's, or asked), the server's folders to choose from
// (the likely homes of spam first and preselected), then the chosen folder
// listed behind a progress window with Cancel. The keyring and the server
// are asked off the window's thread, so the windows stay usable; what goes
// wrong is said in a message box. The listed folder goes to the listener.
#pragma once

#include "core/mailbox/ImapAccountSettings.h"
#include "core/mailbox/ImapFolders.h"
#include "core/secret/SessionPasswords.h"
#include "frame/ImapOpeningListener.h"
#include "gui/BackgroundTask.h"
#include "gui/ProgressScope.h"

#include <memory>
#include <optional>

class ProgramContext;

class ImapOpening {
public:
    ImapOpening(wxWindow& window, ProgramContext& program, SessionPasswords& typed, ImapOpeningListener& listener);
    ImapOpening(const ImapOpening&) = delete;
    ImapOpening& operator=(const ImapOpening&) = delete;

    // Shows the account dialog and goes on from what it hands back.
    void Start();
    // True from the account dialog's OK until the folder is listed or the
    // opening has ended otherwise.
    bool IsBusy() const { return m_task.IsRunning() || m_scope != nullptr; }
    // Stops what runs, as the progress window's Cancel does.
    void Cancel();

private:
    // One opening, from the account dialog's OK on.
    struct Attempt {
        ImapAccountSettings settings;
        ImapPasswordPlace place;
        wxString password;
        bool typedNow = false;  // asked for, not yet known to be right
    };

    void AskKeyring();
    void AskPassword(const wxString& why);
    void ListFolders();
    void ChooseFolder(const ImapFolderList& list);
    void ListFolder(const ImapFolder& folder);
    // The password typed now logged in: kept for this run, and in the
    // keyring when the user wishes and it is the account's own entry.
    void KeepTypedPassword();
    void ShowProgress(const wxString& title, const wxString& what);
    void Fail(const wxString& problem);

    wxWindow& m_window;
    ProgramContext& m_program;
    SessionPasswords& m_typed;
    ImapOpeningListener& m_listener;
    std::optional<Attempt> m_attempt;
    std::unique_ptr<ProgressScope> m_scope;
    // Last members: they go first, while everything their calls touch exists.
    BackgroundTask m_keyringTask{m_window};  // a typed password being stored
    BackgroundTask m_task{m_window};         // the keyring asked, or the server
};
