// The main window's side of the WhoIs lookup: the menu's modal window, the
// modeless one of "&WhoIs\nIP" for the selected address (or, with nothing
// selected, the message's source), and its Stop. The WhoIs windows are run
// by WhoisWindowRun.
#include "frame/MyFrame.h"

#include "core/trace/IpLookupPlan.h"
#include "gui/PanePositions.h"

#include <wx/msgdlg.h>

void MyFrame::OnWhoIsLookup(wxCommandEvent&) { m_whois.RunModal(m_message->GetSelectedText()); }

void MyFrame::OnWhoIsIp(wxCommandEvent&) {
    const PaneText text(m_message);
    const IpLookupPlan plan = PlanIpLookup(text.View(), text.CharOf(m_message->GetSelectionStart()),
                                           text.CharOf(m_message->GetSelectionEnd()), m_draft.finding);
    if (plan.address.empty())
        wxMessageBox(plan.refusal, wxString(), wxOK | wxICON_WARNING, this);
    else
        m_whois.Open(plan.address);
}

void MyFrame::OnStopWhoIs(wxCommandEvent&) { m_whois.Stop(); }
