#include "frame/MessageShowing.h"

#include "core/message/PreparedMessage.h"
#include "core/prefs/Preferences.h"
#include "core/report/ReportDraft.h"
#include "core/trace/MailHosts.h"
#include "frame/FrameLogs.h"
#include "frame/MessagePane.h"
#include "frame/MessagePaneInput.h"
#include "frame/NextStepHighlight.h"
#include "frame/ProviderFamiliesFile.h"
#include "frame/SiteLookupRun.h"
#include "gui/PaneEditScope.h"
#include "gui/ProgramContext.h"

#include <wx/frame.h>
#include <wx/stc/stc.h>

MessageShowing::MessageShowing(Pane pane, ProgramContext& program, FrameLogs& logs, ProviderFamiliesFile& families,
                               ReportDraft& draft, SiteLookupRun& sites, NextStepHighlight& nextStep)
    : m_pane(pane),
      m_program(program),
      m_logs(logs),
      m_families(families),
      m_draft(draft),
      m_sites(sites),
      m_nextStep(nextStep) {}

void MessageShowing::Show(const wxString& text, const wxString& status) {
    PreparedMessage prepared = PrepareMessage(text.ToStdWstring());
    Show(prepared, status);
}

void MessageShowing::Show(PreparedMessage& prepared, const wxString& status) {
    m_sites.MessageShown(prepared.utf8);  // before the pane takes the bytes
    SetPaneBytes(m_pane.message, prepared.utf8);
    m_pane.message->SetInsertionPoint(0);
    UpdateMessagePaneHint(m_pane.message, m_pane.hintStyle);
    ColorPane(m_pane.message, prepared.coloring);
    // The Received lines are all in the header: a copy of it is enough,
    // where one of a large message's whole text would cost four bytes a
    // character.
    FindSource(prepared.header, status);
    m_nextStep.Set(NextStep::WhoIsIp);
}

void MessageShowing::FindSource(const wxString& shown, const wxString& status) {
    // The source found before went with its message, or with the mail hosts of then.
    const std::wstring_view view(shown.wc_str(), shown.length());
    const auto tell = [this](const wxString& text) { m_logs.Note(text); };
    m_draft = DraftOfSource(FindSpamSource(view, ReadMailHosts(*m_program.GetConfig()), m_families.Families(tell)));
    const SourceFinding& finding = m_draft.finding;
    if (finding.source && g_iniPrefs.Bool(IE_AUTO_RECD_FROM))
        SelectCharacters(m_pane.message, view, finding.source->span.pos, finding.source->span.End());
    // The status bar has room for the short form only; the log pane takes
    // the whole reason.
    m_pane.frame.SetStatusText(status + finding.brief + (finding.source ? "" : _("; the log pane says why")), 0);
    m_logs.Note(status + finding.status + "\n" + finding.how);
}

void MessageShowing::Clear() {
    m_draft = ReportDraft();
    m_pane.frame.SetStatusText(wxString(), 0);  // it named the source of the message gone
    {
        PaneEditScope editing(m_pane.message);
        m_pane.message->ClearAll();
    }
    UpdateMessagePaneHint(m_pane.message, m_pane.hintStyle);
    m_sites.MessageShown({});
    m_nextStep.Set(NextStep::PasteMessage);
}
