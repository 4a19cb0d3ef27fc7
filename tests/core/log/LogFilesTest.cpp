// Log files: appending, creating, refusing names that leave the folder,
// a full disk, and the IP log line in both forms.
#include "core/log/IpLogLine.h"
#include "core/log/LogFiles.h"

#include "support/FileSizeLimit.h"
#include "support/NamedPipe.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

// A tiny tmpfs mounted over a temporary folder for the length of a test,
// filled to the last page; mounting needs root (the tests run as root).
class FullTmpfs {
public:
    FullTmpfs() : m_mounted(mount("tmpfs", m_dir.Path().utf8_str(), "tmpfs", 0, "size=64k") == 0) {
        m_error = m_mounted ? 0 : errno;
    }
    ~FullTmpfs() {
        if (m_mounted)
            umount2(m_dir.Path().utf8_str(), MNT_DETACH);
    }
    FullTmpfs(const FullTmpfs&) = delete;
    FullTmpfs& operator=(const FullTmpfs&) = delete;

    bool Mounted() const { return m_mounted; }
    wxString Error() const { return wxSysErrorMsgStr(m_error); }
    const wxString& Path() const { return m_dir.Path(); }
    // Takes every free page with a file of its own.
    void Fill() const {
        wxLogNull quiet;
        wxFile filler(m_dir.File("filler"), wxFile::write);
        const std::string page(4096, 'f');
        while (filler.Write(page.data(), page.size()) > 0) {
        }
    }

private:
    TempDir m_dir;
    bool m_mounted;
    int m_error = 0;
};

}  // namespace

TEST(LogFiles, AppendCreatesThenAppendsUtf8Unchanged) {
    TempDir dir;
    const wxString text = wxString::FromUTF8("first\r\nGrüße");
    ASSERT_TRUE(AppendToLogFile(dir.Path(), "report.log", text).Written());
    ASSERT_TRUE(AppendToLogFile(dir.Path(), "report.log", "second").Written());
    EXPECT_EQ(ReadFileText(dir.File("report.log")), text + "second");
}

TEST(LogFiles, RefusesNamesOutsideTheFolderAndFilesItCannotOpen) {
    TempDir dir;
    wxFileName::Mkdir(dir.File("sub"));
    for (const char* name : {"", ".", "..", "../escape.log", "sub/inner.log", "/tmp/abs.log", "sub"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AppendToLogFile(dir.Path(), name, "x").result, LogAppendResult::NotOpened);
    }
    EXPECT_FALSE(wxFileName::FileExists(dir.File("sub/inner.log")));
    EXPECT_FALSE(wxFileName::FileExists(dir.Path() + "/../escape.log"));
    EXPECT_EQ(AppendToLogFile(dir.File("no-such-folder"), "report.log", "x").result, LogAppendResult::NotOpened);
    EXPECT_EQ(LogFileDisplayPath("/d", "n.log"), "/d/n.log");
}

TEST(LogFiles, OnlyAnExistingFileCountsAsAUsableReportLog) {
    TempDir dir;
    ASSERT_TRUE(WriteFileText(dir.File("report.log"), "kept"));
    wxFileName::Mkdir(dir.File("folder.log"));
    EXPECT_TRUE(CanOpenLogFile(dir.Path(), "report.log"));
    EXPECT_FALSE(CanOpenLogFile(dir.Path(), "folder.log"));
    EXPECT_FALSE(CanOpenLogFile(dir.Path(), "missing.log"));
    EXPECT_FALSE(CanOpenLogFile(dir.Path(), "../report.log"));
    EXPECT_FALSE(wxFileName::FileExists(dir.File("missing.log")));
    EXPECT_EQ(ReadFileText(dir.File("report.log")), "kept");
}

// A folder, a named pipe or a device in place of a log counts as unusable
// and is never opened: a pipe nobody reads held the open, and with it the
// start of the program and every logged line.
TEST(LogFiles, OnlyARegularFileIsOpenedAsALog) {
    TempDir dir;
    const NamedPipe pipe(dir.File("pipe.log"));
    ASSERT_TRUE(pipe.Made());
    wxFileName::Mkdir(dir.File("folder.log"));
    ASSERT_EQ(symlink("/dev/null", dir.File("device.log").utf8_str()), 0);
    for (const char* name : {"pipe.log", "folder.log", "device.log"}) {
        SCOPED_TRACE(name);
        bool usable = true;
        LogAppendOutcome appended;
        bool emptied = true;
        EXPECT_TRUE(pipe.FinishesWithin(std::chrono::seconds(5), [&] {
            usable = CanOpenLogFile(dir.Path(), name);
            appended = AppendToLogFile(dir.Path(), name, "line\r\n");
            emptied = EmptyLogFile(dir.Path(), name);
        }));
        EXPECT_FALSE(usable);
        EXPECT_EQ(appended.result, LogAppendResult::NotOpened);
        EXPECT_FALSE(emptied);
    }
}

// A write the system refuses part-way (here: past the file size this
// process may write) is reported, and what it left is taken back.
TEST(LogFiles, AWriteRefusedPartWayIsReportedAndLeavesNoHalfLine) {
    TempDir dir;
    ASSERT_TRUE(AppendToLogFile(dir.Path(), "ip.log", "old line\r\n").Written());
    LogAppendOutcome outcome;
    {
        const FileSizeLimit limit(16);
        ASSERT_TRUE(limit.InForce());
        outcome = AppendToLogFile(dir.Path(), "ip.log", "a line longer than the limit\r\n");
    }
    EXPECT_EQ(outcome.result, LogAppendResult::NotWritten);
    EXPECT_EQ(outcome.reason, wxSysErrorMsgStr(EFBIG));
    EXPECT_EQ(ReadFileText(dir.File("ip.log")), "old line\r\n");
}

TEST(LogFiles, AFullDiskIsReportedAndLeavesNoHalfLine) {
    FullTmpfs disk;
    if (!disk.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Error().utf8_string();
    ASSERT_TRUE(AppendToLogFile(disk.Path(), "ip.log", "old line\r\n").Written());
    disk.Fill();

    // The log's own page still has room for the start of this text only.
    const wxString longLine = wxString('x', 10000) + "\r\n";
    const LogAppendOutcome outcome = AppendToLogFile(disk.Path(), "ip.log", longLine);
    EXPECT_EQ(outcome.result, LogAppendResult::NotWritten);
    EXPECT_EQ(outcome.reason, wxSysErrorMsgStr(ENOSPC));
    EXPECT_EQ(ReadFileText(disk.Path() + "/ip.log"), "old line\r\n");

    EXPECT_EQ(AppendToLogFile(disk.Path(), "new.log", "x").result, LogAppendResult::NotWritten);
    wxRemoveFile(disk.Path() + "/filler");
    EXPECT_TRUE(AppendToLogFile(disk.Path(), "ip.log", "next line\r\n").Written());
    EXPECT_EQ(ReadFileText(disk.Path() + "/ip.log"), "old line\r\nnext line\r\n");
}

TEST(LogFiles, EmptyingAndSizeOnlyTouchAnExistingFileInTheFolder) {
    TempDir dir;
    TempDir elsewhere;
    ASSERT_TRUE(WriteFileText(dir.File("Report.log"), "twelve bytes"));
    ASSERT_TRUE(WriteFileText(elsewhere.File("other.log"), "kept"));
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("folder.log")));

    ASSERT_TRUE(LogFileSize(dir.Path(), "Report.log").has_value());
    EXPECT_EQ(*LogFileSize(dir.Path(), "Report.log"), 12u);
    EXPECT_TRUE(EmptyLogFile(dir.Path(), "Report.log"));
    EXPECT_EQ(*LogFileSize(dir.Path(), "Report.log"), 0u);
    // The next text goes to the start of the emptied file.
    EXPECT_TRUE(AppendToLogFile(dir.Path(), "Report.log", "again").Written());
    EXPECT_EQ(ReadFileText(dir.File("Report.log")), "again");

    // Nothing is made, and nothing outside the folder is reached.
    const wxString outside = "../" + wxFileName(elsewhere.Path()).GetFullName() + "/other.log";
    for (const wxString& name : {wxString("missing.log"), wxString(""), outside, wxString("folder.log")}) {
        SCOPED_TRACE(name.utf8_string());
        EXPECT_FALSE(EmptyLogFile(dir.Path(), name));
        EXPECT_FALSE(LogFileSize(dir.Path(), name).has_value());
    }
    EXPECT_FALSE(wxFileName::Exists(dir.File("missing.log")));
    EXPECT_EQ(ReadFileText(elsewhere.File("other.log")), "kept");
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
