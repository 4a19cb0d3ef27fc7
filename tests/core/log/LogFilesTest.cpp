// Log files: appending, creating, refusing names that leave the folder,
// and the IP log line in both forms.
#include "core/log/IpLogLine.h"
#include "core/log/LogFiles.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

TEST(LogFiles, AppendCreatesThenAppendsUtf8Unchanged) {
    TempDir dir;
    const wxString text = wxString::FromUTF8("first\r\nGrüße");
    ASSERT_TRUE(AppendToLogFile(dir.Path(), "report.log", text));
    ASSERT_TRUE(AppendToLogFile(dir.Path(), "report.log", "second"));
    EXPECT_EQ(ReadFileText(dir.File("report.log")), text + "second");
}

TEST(LogFiles, RefusesNamesOutsideTheFolderAndFilesItCannotOpen) {
    TempDir dir;
    wxFileName::Mkdir(dir.File("sub"));
    for (const char* name : {"", ".", "..", "../escape.log", "sub/inner.log", "/tmp/abs.log", "sub"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(AppendToLogFile(dir.Path(), name, "x"));
    }
    EXPECT_FALSE(wxFileName::FileExists(dir.File("sub/inner.log")));
    EXPECT_FALSE(wxFileName::FileExists(dir.Path() + "/../escape.log"));
    EXPECT_FALSE(AppendToLogFile(dir.File("no-such-folder"), "report.log", "x"));
    EXPECT_EQ(LogFileDisplayPath("/d", "n.log"), "/d/n.log");
}

TEST(IpLogLine, BuildsThePlainAndTheCommaSeparatedForm) {
    const wxString stamp = "13/04/15 10:05:09 ";
    const struct {
        bool csv;
        const char* number;
        std::vector<const char*> recipients;
        const char* line;
    } cases[] = {
        {false, "ABC123", {"R1"}, "13/04/15 10:05:09 ABC123  - R1 - A"},
        {false, "", {"R1"}, "13/04/15 10:05:09   - R1 - A"},
        {false, "ABC123", {"R1", "R2"}, "13/04/15 10:05:09 ABC123  - R1 - A - R2 - A"},
        {true, "ABC123", {"R1"}, "13/04/15 10:05:09 ,ABC123,R1,A"},
        {true, "", {"R1"}, "13/04/15 10:05:09 ,,R1,A"},
        {true, "ABC123", {"R1", "R2"}, "13/04/15 10:05:09 ,ABC123,R1,A,R2,A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        IpLogLine line;
        line.Start(stamp, c.number, c.csv);
        for (const char* recipient : c.recipients)
            line.AddRecipient(recipient, "A");
        EXPECT_EQ(line.Text(), c.line);
    }
    // Starting again forgets the previous report.
    IpLogLine line;
    line.Start(stamp, "1", true);
    line.AddRecipient("R1", "A");
    line.Start(stamp, "2", true);
    line.AddRecipient("R9", "");
    EXPECT_EQ(line.Text(), "13/04/15 10:05:09 ,2,R9,");
}
