// The "Sites" page's buttons and what its lookups tell.
#include "frame/MyFrame.h"

void MyFrame::OnLookUpSites(wxCommandEvent&) { m_siteRun.LookUp(); }

void MyFrame::OnStopSites(wxCommandEvent&) { m_siteRun.Stop(); }

void MyFrame::SiteLookupStatus(const wxString& text) { SetStatusText(text, 1); }
