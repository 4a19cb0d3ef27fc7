#include "frame/MailboxWindows.h"

#include "batch/BatchWindow.h"
#include "core/mailbox/Mailbox.h"
#include "core/message/MessageFile.h"
#include "core/trace/MailHosts.h"
#include "frame/FrameLogs.h"
#include "frame/ProviderFamiliesFile.h"
#include "gui/ProgramContext.h"

#include <wx/msgdlg.h>

MailboxWindows::MailboxWindows(wxWindow& parent, ProgramContext& program, FrameLogs& logs,
                               ProviderFamiliesFile& families)
    : m_parent(parent), m_program(program), m_logs(logs), m_families(families) {}

void MailboxWindows::Show(const MailboxOpening& opening) {
    if (!opening.mailbox) {
        wxMessageBox(opening.problem, _("Notice"), wxOK | wxICON_WARNING, &m_parent);
        return;
    }
    const auto tell = [this](const wxString& text) { m_logs.Note(text); };
    auto* window = new BatchWindow(&m_parent, *opening.mailbox, ReadMailHosts(*m_program.GetConfig()),
                                   m_families.Families(tell), ReadMessageFileLimit(*m_program.GetConfig()));
    window->Show();
}
