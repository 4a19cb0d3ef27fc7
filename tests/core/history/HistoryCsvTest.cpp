#include "core/history/HistoryCsv.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct CellCase {
    const char* name;
    wxString value;
    std::string cell;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class CsvCellText : public testing::TestWithParam<CellCase> {};

TEST_P(CsvCellText, StandsInTheFileAsRfc4180AndSpreadsheetsWant) { EXPECT_EQ(CsvCell(GetParam().value), GetParam().cell); }

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvCellText,
    testing::Values(CellCase{"plain", "abuse@net.example", "abuse@net.example"},
                    CellCase{"empty", "", ""},
                    CellCase{"comma", "a,b", "\"a,b\""},
                    CellCase{"quotes doubled", "say \"hi\"", "\"say \"\"hi\"\"\""},
                    CellCase{"line end", "one\r\ntwo", "\"one\r\ntwo\""},
                    CellCase{"formula", "=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
                    CellCase{"plus", "+1", "'+1"},
                    CellCase{"minus", "-2+3", "'-2+3"},
                    CellCase{"at", "@SUM(A1)", "'@SUM(A1)"},
                    CellCase{"tab first", "\t=1", "'\t=1"},
                    CellCase{"at inside", "a@b", "a@b"},
                    CellCase{"UTF-8", wxString::FromUTF8("caf\xc3\xa9"), "caf\xc3\xa9"}),
    CaseName());

TEST(HistoryCsv, AHeaderLineThenARowPerReportWithCrLf) {
    ReportRecord row;
    row.reportedAt = 1798762800;  // 2027-01-01 00:20:00 UTC
    row.reportNumber = "A7";
    row.profile = "Home, office";
    row.desk = "abuse@net.example";
    row.kind = "SourceNetwork";
    row.sourceAddress = "192.0.2.7";
    row.messageId = "=cmd@spam";
    row.contentDigest = "d1";
    row.format = "ARF";
    EXPECT_EQ(HistoryCsv({row}),
              "Time (UTC),Report number,Sender,Desk,Kind,Source address,Message-ID,Content digest,Format\r\n"
              "2027-01-01 00:20:00,A7,\"Home, office\",abuse@net.example,SourceNetwork,192.0.2.7,'=cmd@spam,d1,ARF\r\n");
}

}  // namespace
