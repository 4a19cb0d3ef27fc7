// The batch window's layout: the table of messages, and below it how far
// the work on them has come, with its Cancel.
#pragma once

#include "gui/BatchList.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

class BatchWindowBase : public wxFrame {
public:
    BatchWindowBase(wxWindow* parent, const wxString& title, BatchList::CellText cellText);

    BatchList* GetList() const { return m_list; }
    wxGauge* GetGauge() const { return m_gauge; }
    wxStaticText* GetProgressText() const { return m_progressText; }
    wxButton* GetCancelButton() const { return m_cancelButton; }

protected:
    BatchList* m_list = nullptr;
    wxGauge* m_gauge = nullptr;
    wxStaticText* m_progressText = nullptr;
    wxButton* m_cancelButton = nullptr;
};
