#include "frame/SiteStatusView.h"

#include <wx/frame.h>

void SiteStatusView::SiteLookupStatus(const wxString& text) { m_frame.SetStatusText(text, 1); }
