#include "gui/LogClearing.h"

#include "core/log/LogFiles.h"

#include <wx/msgdlg.h>

void AskAndEmptyLog(wxWindow* parent, const wxString& dir, const wxString& name) {
    if (name.empty())
        return;
    wxMessageDialog question(parent, wxString::Format(_("Are you sure you want' to clear the\nlog file %s"), name),
                             _("Confirm"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    if (question.ShowModal() != wxID_YES)
        return;
    // A missing file stays missing; there is nothing to report.
    EmptyLogFile(dir, name);
}
