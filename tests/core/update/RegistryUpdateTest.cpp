/*
 * Drives the registry update from date text to installed file. The plain tests cover the date,
 * local-file and install functions by themselves. The fixture tests run RunRegistryCheck against
 * an HTTP test peer, each case with its own temporary folder, and judge both the returned outcome
 * and the files left behind. A check that ends as Newer leaves the download under a waiting name
 * and returns its date, and InstallDownloadedRegistry then needs that date to build the final
 * name. Peer and cancel flag live in the fixture, so the cases of one loop share them while
 * separate tests do not.
 */
#include "core/update/RegistryUpdate.h"

#include "core/iana/IanaRegistry.h"
#include "support/HttpPeer.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>

namespace {

// The LocalRegistry test expects the date 2019-12-27 in this file, so replacing the shipped
// registry means changing that expectation too.
const wxString kShippedRegistry = wxString(VANTREL_RESOURCES_DIR) + "/ipv4-address-space.xml";

// The leap rule is the full Gregorian one: 2000-02-29 passes because 2000 divides by 400, while
// 1900-02-29 fails because 1900 divides by 100 but not by 400. The shape is held just as strictly,
// with four, two and two digits between hyphens, so a sign, a blank or a trailing letter is
// refused. An accepted date becomes part of a file name, which is why a text with path separators
// must fail here.
TEST(RegistryDate, OnlyARealDayInTheFormYearMonthDayIsADate) {
    const struct {
        const char* text;
        bool date;
    } cases[] = {
        {"2015-03-11", true},  {"2016-02-29", true},   {"2000-02-29", true},  {"9999-12-31", true},
        {"2015-02-29", false}, {"1900-02-29", false},  {"2015-04-31", false}, {"2015-13-01", false},
        {"2015-00-10", false}, {"2015-03-00", false},  {"0000-01-01", false}, {"2015-3-11", false},
        {"15-03-11", false},   {"2015/03/11", false},  {"2015-03-11x", false}, {"", false},
        {"../../evil", false}, {"2015-03-1/", false},  {"+015-03-11", false}, {"2015-03-1 ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseRegistryDate(c.text).has_value(), c.date);
    }
    // As one character the digit brings the text to the ten characters of a date, so a length test
    // alone would let it through; the digits must be ASCII. The literal is split because a hex
    // escape takes in every hex digit after it, and \x92 would swallow the 015.
    EXPECT_FALSE(ParseRegistryDate(wxString::FromUTF8("\xef\xbc\x92" "015-03-11")));  // a full-width digit
    EXPECT_EQ(DatedRegistryName(*ParseRegistryDate("2015-03-11")), "ipv4-address-space-2015-03-11.xml");
    EXPECT_EQ(DatedRegistryName(*ParseRegistryDate("2015-03-11"), RegistryFamily::V6),
              "ipv6-unicast-address-assignments-2015-03-11.xml");
}

// An unreadable local date counts as earlier than a real one, so a broken local copy can be
// replaced. An unreadable download is not later than anything, which makes even garbage against
// garbage false. Equal dates are not earlier either.
TEST(RegistryDate, ATextThatIsNoDateIsEarlierThanEveryDate) {
    const struct {
        const char* local;
        const char* downloaded;
        bool earlier;
    } cases[] = {
        {"2015-01-06", "2015-03-11", true}, {"2015-03-11", "2015-03-11", false}, {"2015-03-12", "2015-03-11", false},
        {"2014-12-31", "2015-01-01", true}, {"", "2015-03-11", true},            {"0000-01-01", "2015-03-11", true},
        {"garbage", "garbage", false},      {"2015-01-06", "garbage", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString(c.local) + " / " + c.downloaded);
        EXPECT_EQ(IsEarlierRegistryDate(c.local, c.downloaded), c.earlier);
    }
}

// Two states are kept apart: a file that is there but is no registry gives an empty date with
// missing false, and an absent file sets missing.
TEST(LocalRegistry, IsReadFromTheConfigurationFolderOnly) {
    TempDir dir;
    ASSERT_TRUE(wxCopyFile(kShippedRegistry, dir.File("ipv4-address-space.xml")));
    ASSERT_TRUE(WriteFileText(dir.File("foreign.xml"), "<rss/>"));
    const LocalRegistry shipped = ReadLocalRegistry(dir.Path(), "ipv4-address-space.xml");
    EXPECT_FALSE(shipped.missing);
    EXPECT_EQ(shipped.date, "2019-12-27");
    EXPECT_EQ(ReadLocalRegistry(dir.Path(), "foreign.xml").date, "");
    EXPECT_FALSE(ReadLocalRegistry(dir.Path(), "foreign.xml").missing);
    EXPECT_TRUE(ReadLocalRegistry(dir.Path(), "absent.xml").missing);
    EXPECT_TRUE(ReadLocalRegistry(dir.Path() + "/sub", "../ipv4-address-space.xml").missing);
}

class RegistryCheckTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no case runs against a peer
    // that did not start.
    void SetUp() override { ASSERT_TRUE(m_peer.Running()) << m_peer.Error(); }

    // The stall limit of one second and the cap of 1u << 20 (1048576) bytes keep the silent server
    // and the endless body from holding up the run. The family is left at its default, and the
    // IPv6 test sets it afterwards.
    RegistryCheckRequest Request(const wxString& configDir, const wxString& url, const wxString& localDate) const {
        RegistryCheckRequest request;
        request.configDir = configDir;
        request.url = url;
        request.localDate = localDate;
        request.limits.stall = std::chrono::seconds(1);
        request.limits.maxBytes = 1u << 20;
        return request;
    }

    // wxDIR_DIRS makes the search descend into subfolders and wxDIR_HIDDEN adds hidden files, so a
    // stray temporary file is counted as well. The entries carry their path, which is why callers
    // strip it before comparing names.
    static wxArrayString FilesIn(const wxString& folder) {
        wxArrayString files;
        wxDir::GetAllFiles(folder, &files, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        return files;
    }

    HttpPeer m_peer;
    CancelFlag m_cancel;
};

// The outcome of each kind of download, and what it leaves in the folder:
// "latest.xml" when it is a registry that waits for the user or a foreign
// file (as it came), nothing else ever.
TEST_F(RegistryCheckTest, EachDownloadEndsTheCheckItsOwnWay) {
    // Three cases share this address and differ only in the local date, so the comparison of dates
    // alone decides between Newer and UpToDate.
    const wxString newerRegistry = m_peer.Url("/registry/2015-03-11");
    const struct {
        const char* name;
        wxString url;
        const char* localDate;
        RegistryCheckEnd end;
        bool downloadKept;
    } cases[] = {
        {"newer", newerRegistry, "2015-01-06", RegistryCheckEnd::Newer, true},
        {"equal", newerRegistry, "2015-03-11", RegistryCheckEnd::UpToDate, false},
        {"older", newerRegistry, "2016-01-01", RegistryCheckEnd::UpToDate, false},
        {"local copy missing", newerRegistry, kMissingRegistryDate, RegistryCheckEnd::Newer, true},
        {"local copy without a date", newerRegistry, "", RegistryCheckEnd::Newer, true},
        {"download without a date", m_peer.Url("/registry/none"), "2015-01-06", RegistryCheckEnd::Foreign, true},
        {"no real day", m_peer.Url("/registry/2015-02-30"), "2015-01-06", RegistryCheckEnd::Foreign, true},
        {"a path for a date", m_peer.Url("/registry/" + UrlEncoded("../../../tmp/evil")), "",
         RegistryCheckEnd::Foreign, true},
        {"foreign XML", m_peer.Url("/foreign.xml"), "2015-01-06", RegistryCheckEnd::Foreign, true},
        {"404 carrying a registry", m_peer.Url("/status/404?registry=2015-03-11"), "", RegistryCheckEnd::HttpError,
         false},
        {"500 page", m_peer.Url("/status/500"), "2015-01-06", RegistryCheckEnd::HttpError, false},
        {"redirect within http", m_peer.Url("/redirect?to=") + UrlEncoded(newerRegistry), "2015-01-06",
         RegistryCheckEnd::Newer, true},
        {"redirect to a file", m_peer.Url("/redirect?to=") + UrlEncoded("file://" + kShippedRegistry), "",
         RegistryCheckEnd::Unreachable, false},
        {"silent server", m_peer.Url("/silent"), "2015-01-06", RegistryCheckEnd::Unreachable, false},
        {"endless body", m_peer.Url("/endless"), "2015-01-06", RegistryCheckEnd::Unreachable, false},
        {"nobody listening", "http://127.0.0.1:1/registry.xml", "2015-01-06", RegistryCheckEnd::Unreachable, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that a download kept by the case before cannot be counted
        // for this one.
        TempDir configDir;
        const RegistryCheckOutcome outcome = RunRegistryCheck(Request(configDir.Path(), c.url, c.localDate), m_cancel);
        EXPECT_EQ(outcome.end, c.end) << outcome.problem;
        // The local date comes back exactly as it was passed in, even when it is empty or
        // kMissingRegistryDate.
        EXPECT_EQ(outcome.localDate, c.localDate);
        // The 404 answer carries a registry, and its empty local date would make that registry
        // count as newer. The case therefore shows that the status is judged before the body.
        if (c.end == RegistryCheckEnd::HttpError) {
            EXPECT_EQ(outcome.httpStatus, c.url.Contains("/404") ? 404 : 500);
        }
        const wxArrayString files = FilesIn(configDir.Path());
        // The size is asserted, not merely expected, because files[0] is read next.
        if (c.downloadKept) {
            ASSERT_EQ(files.size(), 1u);
            EXPECT_EQ(wxFileName(files[0]).GetFullName(), kDownloadedRegistryName);
        } else {
            // The message after << is evaluated only when the expectation fails, and then there is
            // at least one entry to name.
            EXPECT_TRUE(files.empty()) << files[0];
        }
        if (c.end == RegistryCheckEnd::Newer || c.end == RegistryCheckEnd::UpToDate) {
            EXPECT_EQ(outcome.downloadedDate, "2015-03-11");
        }
    }
}

// The IPv6 registry is checked the same way, into a download of its own;
// the other family's registry is no IPv6 registry.
TEST_F(RegistryCheckTest, TheIpv6RegistryIsCheckedAndInstalledBesideTheIpv4One) {
    const struct {
        const char* name;
        wxString url;
        RegistryCheckEnd end;
    } cases[] = {
        {"newer", m_peer.Url("/registry6/2026-01-02"), RegistryCheckEnd::Newer},
        {"equal", m_peer.Url("/registry6/2019-11-06"), RegistryCheckEnd::UpToDate},
        {"the IPv4 registry", m_peer.Url("/registry/2026-01-02"), RegistryCheckEnd::Foreign},
        {"foreign XML", m_peer.Url("/foreign.xml"), RegistryCheckEnd::Foreign},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir configDir;
        // With the local date fixed, the served file decides: 2026-01-02 is later and 2019-11-06
        // is equal. The IPv4 registry is also dated 2026-01-02, so only its family can make it
        // Foreign.
        RegistryCheckRequest request = Request(configDir.Path(), c.url, "2019-11-06");
        request.family = RegistryFamily::V6;
        const RegistryCheckOutcome outcome = RunRegistryCheck(request, m_cancel);
        EXPECT_EQ(outcome.end, c.end);
        const wxArrayString files = FilesIn(configDir.Path());
        if (c.end == RegistryCheckEnd::UpToDate) {
            EXPECT_TRUE(files.empty());
            continue;
        }
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(wxFileName(files[0]).GetFullName(), "latest-ipv6.xml");
        // A foreign file is kept too, but it has no place to be installed to, so only the Newer
        // case goes on.
        if (c.end != RegistryCheckEnd::Newer)
            continue;
        const RegistryInstallOutcome installed =
            InstallDownloadedRegistry(configDir.Path(), outcome.downloadedDate, RegistryFamily::V6);
        EXPECT_TRUE(installed.installed) << installed.problem;
        EXPECT_EQ(installed.fileName, "ipv6-unicast-address-assignments-2026-01-02.xml");
        // Loading the installed file again shows that the rename delivered a whole registry whose
        // own date agrees with the date in its name.
        IanaRegistry taken;
        EXPECT_TRUE(taken.Load(configDir.File(installed.fileName)));
        EXPECT_EQ(taken.Updated(), "2026-01-02");
    }
}

// The local date is empty, so the download counts as newer and has to be saved. The missing folder
// is not created for it; the check ends as NotSaved with a reason.
TEST_F(RegistryCheckTest, ADownloadThatCannotBeSavedSaysWhy) {
    TempDir dir;
    const RegistryCheckOutcome outcome =
        RunRegistryCheck(Request(dir.File("no-such-folder"), m_peer.Url("/registry/2015-03-11"), ""), m_cancel);
    EXPECT_EQ(outcome.end, RegistryCheckEnd::NotSaved);
    EXPECT_FALSE(outcome.problem.empty());
}

TEST(RegistryInstall, TheDownloadTakesItsDatedNameOrStaysWhereItWas) {
    TempDir dir;
    const wxString download = dir.File(kDownloadedRegistryName);
    ASSERT_TRUE(WriteFileText(download, "new"));
    ASSERT_TRUE(WriteFileText(dir.File("ipv4-address-space-2015-03-11.xml"), "old"));
    // The contents are plain words, not XML: installing relies on the earlier check and does not
    // look into the file. A file that already has the dated name is overwritten.
    const RegistryInstallOutcome done = InstallDownloadedRegistry(dir.Path(), "2015-03-11");
    EXPECT_TRUE(done.installed);
    EXPECT_EQ(done.fileName, "ipv4-address-space-2015-03-11.xml");
    EXPECT_EQ(ReadFileText(dir.File(done.fileName)), "new");
    EXPECT_FALSE(wxFileName::FileExists(download));

    // A folder holding the dated name cannot be replaced.
    ASSERT_TRUE(WriteFileText(download, "newer"));
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("ipv4-address-space-2016-01-01.xml")));
    // The file inside keeps the folder from being removed as an empty one.
    ASSERT_TRUE(WriteFileText(dir.File("ipv4-address-space-2016-01-01.xml/inside"), "x"));
    const RegistryInstallOutcome failed = InstallDownloadedRegistry(dir.Path(), "2016-01-01");
    EXPECT_FALSE(failed.installed);
    EXPECT_FALSE(failed.problem.empty());
    // After a failed install the download is still there with its content unchanged, so the
    // install can be tried again.
    EXPECT_EQ(ReadFileText(download), "newer");
}

}  // namespace
