// The history's rows as a CSV file (RFC 4180: CR LF line ends, a cell with
// a comma, a quote or a line end quoted, its quotes doubled), UTF-8, with
// a header line. A spreadsheet reads a cell starting with = + - or @ as a
// formula (so do some after a tab or CR), and the cells come from spam (its Message-ID) and from desks'
// answers: such a cell gets a leading apostrophe, so it stays text.
#pragma once

#include "core/history/ReportRecord.h"

#include <string>
#include <vector>

// One cell as it stands in the file.
std::string CsvCell(const wxString& value);
std::string HistoryCsv(const std::vector<ReportRecord>& rows);
