// What the main window shows of the sites' lookups: their state in the
// status bar's second field.
#pragma once

#include "frame/SiteLookupRun.h"

class wxFrame;

class SiteStatusView : public SiteLookupRunListener {
public:
    explicit SiteStatusView(wxFrame& frame) : m_frame(frame) {}

    void SiteLookupStatus(const wxString& text) override;

private:
    wxFrame& m_frame;
};
