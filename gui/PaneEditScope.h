// The message pane is read-only for the user; the program's own edits
// (paste, munging) lift that for the length of one scope.
#pragma once

#include <wx/stc/stc.h>

class PaneEditScope {
public:
    explicit PaneEditScope(wxStyledTextCtrl* pane) : m_pane(pane), m_wasReadOnly(pane->GetReadOnly()) {
        m_pane->SetReadOnly(false);
    }
    ~PaneEditScope() { m_pane->SetReadOnly(m_wasReadOnly); }
    PaneEditScope(const PaneEditScope&) = delete;
    PaneEditScope& operator=(const PaneEditScope&) = delete;

private:
    wxStyledTextCtrl* m_pane;
    bool m_wasReadOnly;
};
