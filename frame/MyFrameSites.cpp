// The "Sites" page's buttons.
#include "frame/MyFrame.h"

void MyFrame::OnLookUpSites(wxCommandEvent&) { m_siteRun.LookUp(); }

void MyFrame::OnStopSites(wxCommandEvent&) { m_siteRun.Stop(); }
