// Replacing a file atomically and through symbolic links, and reading one
// without being fooled by folders, pipes or devices.
#include "core/config/FileOnDisk.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileOnDiskTest : public ::testing::Test {
protected:
    wxString Path(const wxString& name) const { return m_dir.File(name); }

    // The target is stored exactly as given, so a relative one is resolved from the link's own
    // folder; only the link's name is placed in the test folder.
    void Link(const wxString& target, const wxString& link) {
        ASSERT_EQ(::symlink(target.fn_str(), Path(link).fn_str()), 0);
    }
    bool IsLink(const wxString& name) const {
        struct stat info {};
        // lstat looks at the link itself, where stat in Mode() follows it to the target.
        return ::lstat(Path(name).fn_str(), &info) == 0 && S_ISLNK(info.st_mode);
    }
    mode_t Mode(const wxString& name) const {
        struct stat info {};
        ::stat(Path(name).fn_str(), &info);
        // Masks out the file type and leaves the permission bits.
        return info.st_mode & 07777;
    }
    // Every file and link below the folder, so a left-over temporary file
    // shows.
    std::vector<wxString> Files() const {
        wxArrayString files;
        // The folder flag makes the search descend; folders themselves are not listed, so an empty
        // one does not show in the result.
        wxDir::GetAllFiles(m_dir.Path(), &files, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        std::vector<wxString> names;
        for (const wxString& file : files)
            names.push_back(file.Mid(m_dir.Path().length() + 1));
        // The file system returns names in no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir m_dir;
};

}  // namespace

TEST_F(FileOnDiskTest, AReplacementGoesThroughLinksToTheirTargetAndKeepsItsPermissions) {
    wxFileName::Mkdir(Path("dotfiles"));
    // A leading "*" stands for the test folder, whose absolute path is known only at run time.
    const struct {
        const char* name;
        const char* link;    // what Vantrel.ini points to ("" for a plain file)
        const char* target;  // the file that must get the content
    } cases[] = {
        {"a plain file", "", "Vantrel.ini"},
        {"an absolute link", "*/dotfiles/abs.ini", "dotfiles/abs.ini"},
        {"a relative link", "dotfiles/rel.ini", "dotfiles/rel.ini"},
        {"a chain of links", "chain1", "dotfiles/chained.ini"},
        {"a dangling link creates its target", "dotfiles/new.ini", "dotfiles/new.ini"},
    };
    Link("dotfiles/chained.ini", "chain1");  // chain1 -> dotfiles/chained.ini
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's link, not its target; symlink() fails if the name is still
        // taken.
        wxRemoveFile(Path("Vantrel.ini"));
        const wxString link = c.link;
        if (!link.empty())
            Link(link.StartsWith("*") ? m_dir.Path() + link.Mid(1) : link, "Vantrel.ini");
        ASSERT_TRUE(WriteFileText(Path(c.target), "old"));
        ::chmod(Path(c.target).fn_str(), 0640);
        // The target was created above for every case, so the dangling one has to lose it again.
        if (wxString(c.name).Contains("dangling"))
            wxRemoveFile(Path(c.target));

        EXPECT_FALSE(ReplaceFileContents(Path("Vantrel.ini"), "new \xE2\x82\xAC\n").has_value());
        EXPECT_EQ(ReadFileText(Path(c.target)), wxString::FromUTF8("new €\n"));
        // Renaming a new file over the link itself would leave a plain file here and the real
        // target unchanged.
        EXPECT_EQ(IsLink("Vantrel.ini"), !link.empty());
        // A target created anew has no earlier permissions to keep.
        if (!wxString(c.name).Contains("dangling")) {
            EXPECT_EQ(Mode(c.target), 0640u);
        }
        wxRemoveFile(Path(c.target));
    }
    // What remains is the last case's link and chain1, both without a target by now.
    EXPECT_EQ(Files(), (std::vector<wxString>{"Vantrel.ini", "chain1"}));
}

TEST_F(FileOnDiskTest, AFailedReplacementKeepsTheOldFileAndLeavesNothingBehind) {
    // Writing into a folder that is not there, and over a folder: both fail
    // for every user, root included.
    Link("missing/Vantrel.ini", "into-nowhere.ini");
    wxFileName::Mkdir(Path("folder.ini"));
    ASSERT_TRUE(WriteFileText(Path("folder.ini/keep"), "kept"));
    // The first name is a link into a missing folder, the second a folder with a file in it.
    for (const char* name : {"into-nowhere.ini", "folder.ini"}) {
        SCOPED_TRACE(name);
        const std::optional<FileWriteError> error = ReplaceFileContents(Path(name), "content");
        // Has to stop the test, because the next line dereferences the error.
        ASSERT_TRUE(error.has_value());
        EXPECT_FALSE(error->reason.empty());
    }
    // The error names the file the link leads to, not the link the caller passed.
    EXPECT_EQ(ReplaceFileContents(Path("into-nowhere.ini"), "x")->path, Path("missing/Vantrel.ini"));
    EXPECT_EQ(ReadFileText(Path("folder.ini/keep")), "kept");
    EXPECT_EQ(Files(), (std::vector<wxString>{"folder.ini/keep", "into-nowhere.ini"}));
}

TEST_F(FileOnDiskTest, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
    ASSERT_TRUE(WriteFileText(Path("file.ini"), "a=1\n"));
    Link("file.ini", "link.ini");
    Link("gone.ini", "dangling.ini");
    // Two links pointing at each other never reach a file. That is a problem, not a missing file.
    Link("loop2.ini", "loop1.ini");
    Link("loop1.ini", "loop2.ini");
    wxFileName::Mkdir(Path("folder.ini"));
    // Opening a pipe that has no writer normally waits for one, so a plain open would hang the
    // test.
    ASSERT_EQ(::mkfifo(Path("pipe.ini").fn_str(), 0600), 0);
    // A missing file is no problem, and a dangling link counts as missing. Reading /dev/zero to
    // its end would never finish, so it has to be refused by what it is.
    const struct {
        const char* name;
        const char* bytes;
        bool missing;
        bool problem;
    } cases[] = {
        {"file.ini", "a=1\n", false, false},   {"link.ini", "a=1\n", false, false},
        {"absent.ini", "", true, false},       {"dangling.ini", "", true, false},
        {"folder.ini", "", false, true},       {"pipe.ini", "", false, true},  // never blocks
        {"loop1.ini", "", false, true},        {"/dev/zero", "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = wxString(c.name).StartsWith("/") ? wxString(c.name) : Path(c.name);
        const FileBytes file = ReadFileBytes(path);
        EXPECT_EQ(file.bytes, c.bytes);
        EXPECT_EQ(file.missing, c.missing);
        EXPECT_EQ(!file.problem.empty(), c.problem) << file.problem;
    }
    EXPECT_EQ(ReadFileBytes(Path("folder.ini")).problem, "it is a folder");
}
