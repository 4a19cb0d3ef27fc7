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

MyDialogHistory::MyDialogHistory(wxWindow* parent, HistorySource& source)
    : MyBaseDialogHistory(parent), m_source(source) {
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
    HistoryFilter filter = Filter();
    filter.most = kHistoryRowsShown;
    HistoryResult<std::vector<ReportRecord>> answer = m_source.List(filter);
    if (const auto* problem = std::get_if<HistoryProblem>(&answer)) {
        ShowProblem(*problem);
        return;
    }
    std::vector<ReportRecord>& rows = std::get<std::vector<ReportRecord>>(answer);
    const int64_t shown = static_cast<int64_t>(rows.size());
    if (shown < kHistoryRowsShown) {
        m_count->SetLabel(wxString::Format(wxPLURAL("%lld report", "%lld reports", shown), static_cast<long long>(shown)));
    } else {
        HistoryResult<int64_t> total = m_source.Count(filter);
        if (const auto* problem = std::get_if<HistoryProblem>(&total)) {
            ShowProblem(*problem);
            return;
        }
        m_count->SetLabel(wxString::Format(_("The newest %lld of %lld reports; the filters narrow them"),
                                           static_cast<long long>(shown),
                                           static_cast<long long>(std::get<int64_t>(total))));
    }
    m_list->SetRows(std::move(rows));
    m_export->Enable(shown > 0);
}

void MyDialogHistory::ShowProblem(const HistoryProblem& problem) {
    m_list->SetRows({});
    m_count->SetLabel(_("The history cannot be read: ") +
                      (problem.detail.empty() ? wxString(_("no history")) : problem.detail));
    m_export->Disable();
}

void MyDialogHistory::OnExport(wxCommandEvent&) {
    wxFileDialog chooser(this, _("Export the reports as CSV"), wxString(), "vantrel-history.csv",
                         _("CSV files (*.csv)|*.csv|All files|*"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (chooser.ShowModal() != wxID_OK || chooser.GetFilename().empty())
        return;
    // The folder and the name as the dialog keeps them: GetPath asks GTK's own
    // chooser, which holds nothing of a path the program set until it was shown.
    const wxString path = wxFileName(chooser.GetDirectory(), chooser.GetFilename()).GetFullPath();
    // Every report the filters let through, not only those listed.
    HistoryResult<std::vector<ReportRecord>> answer = m_source.List(Filter());
    if (const auto* problem = std::get_if<HistoryProblem>(&answer)) {
        ShowProblem(*problem);
        return;
    }
    const std::string csv = HistoryCsv(std::get<std::vector<ReportRecord>>(answer));
    if (const std::optional<FileWriteError> error = ReplaceFileContents(path, csv))
        wxMessageBox(wxString::Format(_("%s could not be written: %s"), error->path, error->reason), _("Error"),
                     wxOK | wxICON_ERROR, this);
}
