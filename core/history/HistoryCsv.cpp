#include "core/history/HistoryCsv.h"

#include <wx/datetime.h>

namespace {

// "2027-01-03 21:05:54", in UTC: the file goes to other machines and clocks.
wxString UtcTimeText(int64_t secondsSince1970) {
    return wxDateTime(static_cast<time_t>(secondsSince1970)).Format("%Y-%m-%d %H:%M:%S", wxDateTime::UTC);
}

}  // namespace

std::string CsvCell(const wxString& value) {
    wxString text = value;
    if (!text.empty() && wxString("=+-@\t\r").Find(text[0]) != wxNOT_FOUND)
        text.Prepend("'");
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::string cell(utf8.data(), utf8.length());
    if (cell.find_first_of(",\"\r\n") == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}


std::string HistoryCsv(const std::vector<ReportRecord>& rows) {
    std::string file = "Time (UTC),Report number,Sender,Desk,Kind,Source address,Message-ID,Content digest,Format\r\n";
    for (const ReportRecord& row : rows) {
        const wxString cells[] = {UtcTimeText(row.reportedAt), row.reportNumber, row.profile,
                                  row.desk, row.kind, row.sourceAddress, row.messageId,
                                  row.contentDigest, row.format};
        bool first = true;
        for (const wxString& cell : cells) {
            if (!first)
                file += ',';
            first = false;
            file += CsvCell(cell);
        }
        file += "\r\n";
    }
    return file;
}
