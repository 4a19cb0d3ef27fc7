#include "dialogs/MyDialogHistory.h"

#include "core/config/FileOnDisk.h"
#include "core/history/HistoryCsv.h"

#include <wx/button.h>
#include <wx/dateevt.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace {

// Seconds since 1970 at the start of the day picked (the user's own
// clock), and at its last second; 0, no bound, when it is not ticked.
int64_t DayStart(const wxCheckBox* wanted, const wxDatePickerCtrl* picker) {
    const wxDateTime day = picker->GetValue();
    return wanted->IsChecked() && day.IsValid() ? static_cast<int64_t>(wxDateTime(day).ResetTime().GetTicks()) : 0;
}

int64_t DayEnd(const wxCheckBox* wanted, const wxDatePickerCtrl* picker) {
    const wxDateTime day = picker->GetValue();
    if (!wanted->IsChecked() || !day.IsValid())
        return 0;
    return static_cast<int64_t>(wxDateTime(day).ResetTime().Add(wxDateSpan::Day()).GetTicks()) - 1;
}

}  // namespace

MyDialogHistory::MyDialogHistory(wxWindow* parent, HistoryRows rows)
    : MyBaseDialogHistory(parent), m_rows(std::move(rows)) {
    m_deskFilter->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ShowRows(); });
    m_addressFilter->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ShowRows(); });
    for (auto [wanted, day] : {std::pair(m_fromWanted, m_fromDay), std::pair(m_untilWanted, m_untilDay)}) {
        wanted->Bind(wxEVT_CHECKBOX, [this, day = day](wxCommandEvent& event) {
            day->Enable(event.IsChecked());
            ShowRows();
        });
        day->Bind(wxEVT_DATE_CHANGED, [this](wxDateEvent&) { ShowRows(); });
    }
    m_export->Bind(wxEVT_BUTTON, &MyDialogHistory::OnExport, this);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_CLOSE);
    // A window of its own beside the main one: closed, it is gone.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    ShowRows();
}

HistoryFilter MyDialogHistory::Filter() const {
    return {m_deskFilter->GetValue().Trim(true).Trim(false), m_addressFilter->GetValue().Trim(true).Trim(false),
            DayStart(m_fromWanted, m_fromDay), DayEnd(m_untilWanted, m_untilDay)};
}

void MyDialogHistory::ShowRows() {
    HistoryResult<std::vector<ReportRecord>> answer = m_rows(Filter());
    if (const auto* problem = std::get_if<HistoryProblem>(&answer)) {
        m_list->SetRows({});
        m_count->SetLabel(_("The history cannot be read: ") +
                          (problem->detail.empty() ? wxString(_("no history")) : problem->detail));
    } else {
        std::vector<ReportRecord>& rows = std::get<std::vector<ReportRecord>>(answer);
        m_count->SetLabel(wxString::Format(wxPLURAL("%zu report", "%zu reports", rows.size()), rows.size()));
        m_list->SetRows(std::move(rows));
    }
    m_export->Enable(m_list->GetItemCount() > 0);
}

void MyDialogHistory::OnExport(wxCommandEvent&) {
    wxFileDialog chooser(this, _("Export the reports listed"), wxString(), "vantrel-history.csv",
                         _("CSV files (*.csv)|*.csv|All files|*"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (chooser.ShowModal() != wxID_OK || chooser.GetFilename().empty())
        return;
    // The folder and the name as the dialog keeps them: GetPath asks GTK's own
    // chooser, which holds nothing of a path the program set until it was shown.
    const wxString path = wxFileName(chooser.GetDirectory(), chooser.GetFilename()).GetFullPath();
    if (const std::optional<FileWriteError> error = ReplaceFileContents(path, HistoryCsv(m_list->Rows())))
        wxMessageBox(wxString::Format(_("%s could not be written: %s"), error->path, error->reason), _("Error"),
                     wxOK | wxICON_ERROR, this);
}
