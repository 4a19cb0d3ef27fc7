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
        const char* address;
        const char* line;
    } cases[] = {
        {false, "ABC123", {"R1"}, "A", "13/04/15 10:05:09 ABC123  - R1 - A"},
        {false, "", {"R1"}, "A", "13/04/15 10:05:09   - R1 - A"},
        {false, "ABC123", {"R1", "R2"}, "A", "13/04/15 10:05:09 ABC123  - R1 - A - R2 - A"},
        {true, "ABC123", {"R1"}, "A", "13/04/15 10:05:09 ,ABC123,R1,A"},
        {true, "", {"R1"}, "A", "13/04/15 10:05:09 ,,R1,A"},
        {true, "ABC123", {"R1", "R2"}, "A", "13/04/15 10:05:09 ,ABC123,R1,A,R2,A"},
        {true, "1", {"abuse@example.net"}, "", "13/04/15 10:05:09 ,1,abuse@example.net,"},
        // A field with a comma or a quote is quoted, inner quotes doubled.
        {true, "1", {"abuse@x.net,=HYPERLINK(\"http://evil\")"}, "A",
         "13/04/15 10:05:09 ,1,\"abuse@x.net,=HYPERLINK(\"\"http://evil\"\")\",A"},
        {true, "A,1", {"say \"hi\""}, "A", "13/04/15 10:05:09 ,\"A,1\",\"say \"\"hi\"\"\",A"},
        // A field that would start a formula starts with an apostrophe.
        {true, "1", {"=HYPERLINK(\"http://evil\")"}, "A",
         "13/04/15 10:05:09 ,1,\"'=HYPERLINK(\"\"http://evil\"\")\",A"},
        {true, "-2", {"+1", "@SUM(A1)"}, "\tA", "13/04/15 10:05:09 ,'-2,'+1,'\tA,'@SUM(A1),'\tA"},
        {false, "-2", {"=1+1"}, "A", "13/04/15 10:05:09 -2  - =1+1 - A"},
        // A line break never starts a second line, in either form.
        {true, "1", {"R1"}, "1.2.3.4\r\n13/04/15 10:05:10 ,X,forged,5.6.7.8",
         "13/04/15 10:05:09 ,1,R1,\"1.2.3.4  13/04/15 10:05:10 ,X,forged,5.6.7.8\""},
        {false, "1\n", {"R1\rR2"}, "A\xe2\x80\xa8" "B", "13/04/15 10:05:09 1   - R1 R2 - A B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        IpLogLine line;
        line.Start(stamp, wxString::FromUTF8(c.number), c.csv);
        for (const char* recipient : c.recipients)
            line.AddRecipient(wxString::FromUTF8(recipient), wxString::FromUTF8(c.address));
        EXPECT_EQ(line.Text(), wxString::FromUTF8(c.line));
    }
    // Starting again forgets the previous report.
    IpLogLine line;
    line.Start(stamp, "1", true);
    line.AddRecipient("R1", "A");
    line.Start(stamp, "2", true);
    line.AddRecipient("R9", "");
    EXPECT_EQ(line.Text(), "13/04/15 10:05:09 ,2,R9,");
}
