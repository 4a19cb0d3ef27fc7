#include "core/history/HistoryProblem.h"

#include <wx/intl.h>

#include <sqlite3.h>

HistoryProblem ProblemOf(const SqliteError& error) {
    switch (error.code) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return {HistoryProblem::Kind::Damaged, error.text};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {HistoryProblem::Kind::Locked, error.text};
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
        return {HistoryProblem::Kind::Unwritable, error.text};
    default:
        return {HistoryProblem::Kind::Failed, error.text};
    }
}

wxString DescribeHistoryProblem(const HistoryProblem& problem, const wxString& path) {
    wxString what;
    switch (problem.kind) {
    case HistoryProblem::Kind::Damaged:
        what = _("The report history %s is damaged");
        break;
    case HistoryProblem::Kind::Locked:
        what = _("The report history %s is in use by another program");
        break;
    case HistoryProblem::Kind::Unwritable:
        what = _("The report history %s cannot be written");
        break;
    case HistoryProblem::Kind::Newer:
        what = _("The report history %s was written by a newer version of Vantrel");
        break;
    case HistoryProblem::Kind::Failed:
        what = _("The report history %s cannot be used");
        break;
    }
    wxString text = wxString::Format(what, path);
    if (!problem.detail.empty())
        text += " (" + problem.detail + ")";
    return text + ".\n" + _("Reports are sent and logged as before, but not kept in the history.");
}
