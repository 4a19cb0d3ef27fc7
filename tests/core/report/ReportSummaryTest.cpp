#include "core/report/ReportSummary.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

namespace {

TEST(ReportSummarySetting, IsOnUntilTheUserSwitchesItOff) {
    TempDir dir;
    const wxString path = dir.File("Vantrel.ini");
    const std::pair<const char*, bool> kStored[] = {
        {"", true}, {"[ReportSummary]\nWanted=0\n", false}, {"[ReportSummary]\nWanted=1\n", true},
        {"[ReportSummary]\nWanted=off\n", true}};
    for (const auto& [text, wanted] : kStored) {
        ASSERT_TRUE(WriteFileText(path, text));
        wxFileConfig config("Vantrel", wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        EXPECT_EQ(ReadSummaryWanted(config), wanted) << text;
    }
    {
        wxFileConfig config("Vantrel", wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        StoreSummaryWanted(config, false);
    }
    wxFileConfig again("Vantrel", wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    EXPECT_FALSE(ReadSummaryWanted(again));
}

}  // namespace
