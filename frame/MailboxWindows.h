// The batch windows the main window opens, one for each mailbox listed:
// an mbox file, a Maildir folder or an IMAP folder.
#pragma once

class FrameLogs;
class ProgramContext;
class ProviderFamiliesFile;
class wxWindow;
struct MailboxOpening;

class MailboxWindows {
public:
    // logs: where a provider families file that cannot be read is told.
    MailboxWindows(wxWindow& parent, ProgramContext& program, FrameLogs& logs, ProviderFamiliesFile& families);

    // A window for the mailbox listed, or a message box that says why none
    // was.
    void Show(const MailboxOpening& opening);

private:
    wxWindow& m_parent;
    ProgramContext& m_program;
    FrameLogs& m_logs;
    ProviderFamiliesFile& m_families;
};
