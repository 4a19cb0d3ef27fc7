// Layout of the History window: the filters (a part of the desk's address,
// a part of the source address, a first and a last day, each day ticked to
// count), the list of reports, how many it shows, "Export CSV..." and
// "Close".
#pragma once

#include "gui/HistoryListCtrl.h"

#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

class wxButton;

class MyBaseDialogHistory : public wxDialog {
public:
    MyBaseDialogHistory(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = _("Report history"),
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(1000, 480),
                        long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    wxTextCtrl* GetDeskFilter() const { return m_deskFilter; }
    wxTextCtrl* GetAddressFilter() const { return m_addressFilter; }
    wxCheckBox* GetFromWanted() const { return m_fromWanted; }
    wxDatePickerCtrl* GetFromDay() const { return m_fromDay; }
    wxCheckBox* GetUntilWanted() const { return m_untilWanted; }
    wxDatePickerCtrl* GetUntilDay() const { return m_untilDay; }
    HistoryListCtrl* GetList() const { return m_list; }
    wxStaticText* GetCount() const { return m_count; }
    wxButton* GetExportButton() const { return m_export; }

protected:
    wxTextCtrl* m_deskFilter = nullptr;
    wxTextCtrl* m_addressFilter = nullptr;
    wxCheckBox* m_fromWanted = nullptr;
    wxDatePickerCtrl* m_fromDay = nullptr;
    wxCheckBox* m_untilWanted = nullptr;
    wxDatePickerCtrl* m_untilDay = nullptr;
    HistoryListCtrl* m_list = nullptr;
    wxStaticText* m_count = nullptr;
    wxButton* m_export = nullptr;
};
