// The "Sites" page beside the message: each host the spam links to with its
// addresses, the network that hosts it and the registrar of its domain,
// each with its abuse contact and the state of its lookup, and a check box
// on each desk for whether it gets a report. A registrar that takes abuse
// only through a web form shows the form as a link the browser opens; the
// program never fetches it. The page only shows: its owner fills it and
// hears its buttons ("Look up sites", "Stop") through their ids.
#pragma once

#include "gui/SiteRow.h"

#include <wx/panel.h>

#include <vector>

class SitesPanelModel;
class wxButton;
class wxDataViewCtrl;
class wxDataViewEvent;
class wxDataViewItem;
class wxHyperlinkCtrl;
class wxStaticText;

class SitesPanel : public wxPanel {
public:
    explicit SitesPanel(wxWindow* parent);
    ~SitesPanel() override;

    // The list, in this order; the desks' ticks stay as the user left them.
    void ShowRows(std::vector<SiteRow> rows);
    const std::vector<SiteRow>& Rows() const;
    // The desks of the rows shown that are ticked, in the list's order.
    std::vector<SiteRow> TickedDesks() const;
    // As the user's click on the desk's check box does.
    void Tick(const wxString& desk, bool ticked);
    // What the lookups do now, or how they ended.
    void ShowProgress(const wxString& text);
    wxString Progress() const;
    // Stop while lookups run; "Look up sites" when offered and none runs.
    void ShowRunning(bool running, bool offerLookUp);
    // The registrar's web form of the row selected, as its link shows it;
    // empty when that row has none.
    wxString FormShown() const;
    void SelectRow(size_t row);

private:
    wxString FormOf(const wxDataViewItem& item) const;
    void OnSelected(wxDataViewEvent& event);
    void OnActivated(wxDataViewEvent& event);

    SitesPanelModel* m_model = nullptr;  // held by m_list too
    wxStaticText* m_progress = nullptr;
    wxButton* m_btnLookUp = nullptr;
    wxButton* m_btnStop = nullptr;
    wxDataViewCtrl* m_list = nullptr;
    wxHyperlinkCtrl* m_formLink = nullptr;
};
