// The refresh of the local IANA registry file, from the options dialog's
// "Check Now!" (interactive) and at start-up (quiet), against a real HTTP
// server on loopback.
#include "UpdateFixture.h"

#include "app/MyApp.h"
#include "core/prefs/Preferences.h"
#include "core/update/UpdateSettings.h"
#include "gui/MyProgressWindow.h"

#include <algorithm>

#include <wx/dir.h>
#include <wx/filename.h>

namespace {

const char* const kShippedName = "ipv4-address-space.xml";
const char* const kDatedName = "ipv4-address-space-2015-03-11.xml";

}  // namespace

using IanaUpdateTest = UpdateFixture;

TEST_F(IanaUpdateTest, NewerEqualMissingAndUndatedCopies) {
    const char* const kElsewhere = "../elsewhere.xml";  // not in the folder: no copy can be made
    const wxString missingText = "Can't find file: \n" + ConfigDir() + "/\n    ../elsewhere.xml\n"
                                 "Will try to obtain the latest version from IANA";
    const Told updateDone{wxID_OK, "Updated IANA data"};
    const struct {
        const char* name;
        const char* dataFile;
        const char* localDate;  // nullptr: no local copy; "none": no <updated>
        bool quiet;
        std::vector<Told> told;
        bool updated;
        bool downloadKept;
        size_t requests;
    } cases[] = {
        {"newer, Yes", kShippedName, "2015-01-06", false,
         {{wxID_YES, "available!\n2015-01-06 - Current file date\n2015-03-11 - New file date\n\n   Update?"}, updateDone},
         true, false, 1},
        {"equal, from the options", kShippedName, "2015-03-11", false,
         {{wxID_OK, "You have the latest IANA data file!\n"}}, false, false, 1},
        {"equal, at start-up", kShippedName, "2015-03-11", true, {}, false, false, 1},
        // The shipped copy (2019-12-27) is the local one until the first update.
        {"copy not made yet", kShippedName, nullptr, false, {{wxID_OK, "You have the latest IANA data file!\n"}}, false,
         false, 1},
        {"missing copy", kElsewhere, nullptr, true,
         {{wxID_OK, missingText}, {wxID_YES, "\n0000-01-01 - Current file date\n2015-03-11 - New"}, updateDone}, true,
         false, 1},
        {"missing copy, Cancel", kElsewhere, nullptr, false, {{wxID_CANCEL, missingText}}, false, false, 0},
        {"undated copy, No", kShippedName, "none", true, {{wxID_NO, "available!\n - Current file date\n2015-03-11 - New"}},
         false, true, 1},
    };
    UseRegistryPath("/registry/2015-03-11");
    // The IPv4 file's downloads; the IPv6 file, current, is asked after it.
    const auto registryRequests = [this] {
        const auto requests = m_peer.Requests();
        return static_cast<size_t>(std::count_if(requests.begin(), requests.end(), [](const HttpPeer::Request& r) {
            return r.path.rfind("/registry/", 0) == 0;
        }));
    };
    size_t requestsBefore = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveConfigFile(kDatedName);
        RemoveConfigFile("latest.xml");
        RemoveConfigFile(kShippedName);
        g_iniPrefs.String(IE_IANA_DATAFILE) = c.dataFile;
        wxGetApp().saveConfig(false);
        Controls().LogPane()->Clear();
        PlaceLocalRegistry(c.localDate);

        RunIanaCheck(c.quiet, c.told);

        EXPECT_EQ(registryRequests() - requestsBefore, c.requests);
        requestsBefore = registryRequests();
        EXPECT_EQ(ConfigHasFile("latest.xml"), c.downloadKept);
        EXPECT_TRUE(Frame()->IsEnabled());
        if (wxString(c.dataFile) == kShippedName) {
            EXPECT_TRUE(ConfigHasFile(kShippedName));
        }
        if (c.updated) {
            EXPECT_EQ(g_iniPrefs.String(IE_IANA_DATAFILE), kDatedName);
            EXPECT_EQ(ConfigValue("/IANA/DataFile"), kDatedName);
            EXPECT_TRUE(ReadFileText(ConfigDir() + "/" + kDatedName).Contains("<updated>2015-03-11</updated>"));
            EXPECT_EQ(ConfigHasFile(c.dataFile), c.localDate != nullptr);  // the old copy stays
            EXPECT_EQ(Controls().StatusText(1), "Updated IANA data");
            EXPECT_TRUE(Controls().LogPane()->GetValue().EndsWith("Updated IANA data\n"));
            EXPECT_TRUE(Probe().StatusTimer().IsRunning());
            EXPECT_EQ(Probe().StatusTimer().GetInterval(), 50000);
        } else {
            EXPECT_EQ(g_iniPrefs.String(IE_IANA_DATAFILE), c.dataFile);
            EXPECT_EQ(ConfigValue("/IANA/DataFile"), c.dataFile);
            EXPECT_FALSE(ConfigHasFile(kDatedName));
            EXPECT_EQ(Controls().StatusText(1), "");
        }
    }
}

TEST_F(IanaUpdateTest, TheStatusNoteGoesWhenTheTimerFires) {
    PlaceLocalRegistry("2015-01-06");
    UseRegistryPath("/registry/2015-03-11");
    RunIanaCheck(true, {{wxID_YES, "Update?"}, {wxID_OK, "Updated IANA data"}});
    ASSERT_EQ(Controls().StatusText(1), "Updated IANA data");
    wxTimerEvent fired(Probe().StatusTimer());
    Frame()->ProcessWindowEvent(fired);
    EXPECT_EQ(Controls().StatusText(1), "");
}

// While the question is up, the status bar shows the whole download, not
// the last of its throttled reports; once answered, nothing of the check
// stays there.
TEST_F(IanaUpdateTest, TheQuestionStandsBesideTheWholeDownloadAndTheStatusGoesAfter) {
    PlaceLocalRegistry("2015-01-06");
    UseRegistryPath("/registry/2015-03-11?chunk=1000");
    const wxString size = wxFileName::GetHumanReadableSize(
        wxULongLong(ReadFileText(wxString(VANTREL_RESOURCES_DIR) + "/ipv4-address-space.xml").utf8_string().size()),
        "0", 1, wxSIZE_CONV_IEC);
    wxString shown;
    class StatusWhileAsked : public wxExpectModalBase<wxMessageDialog, StatusWhileAsked> {
    public:
        StatusWhileAsked(const FrameControls& probe, wxString& shown) : m_probe(probe), m_shown(shown) {}

    protected:
        int OnInvoked(wxMessageDialog*) const override {
            m_shown = m_probe.StatusText(1);
            return wxID_NO;
        }

    private:
        FrameControls m_probe;
        wxString& m_shown;
    };
    wxTEST_DIALOG(
        {
            bool ended = false;
            FrameProbe(Frame()).Updates().CheckIanaUpdate(false, [&ended](const InstalledRegistries&) { ended = true; });
            EXPECT_TRUE(WaitFor([&ended] { return ended; }, std::chrono::seconds(30)));
        },
        StatusWhileAsked(Controls(), shown));
    EXPECT_EQ(shown, "Checking for IANA updates - " + size + " of " + size);
    EXPECT_EQ(Controls().StatusText(1), "");
}

TEST_F(IanaUpdateTest, NoThenAskAgain) {
    PlaceLocalRegistry("2015-01-06");
    UseRegistryPath("/registry/2015-03-11");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        RunIanaCheck(false, {{wxID_NO, "2015-01-06 - Current file date\n2015-03-11 - New file date"}});
        EXPECT_TRUE(ConfigHasFile("latest.xml"));
        EXPECT_EQ(g_iniPrefs.String(IE_IANA_DATAFILE), kShippedName);
        EXPECT_FALSE(ConfigHasFile(kDatedName));
    }
}

// The download is renamed into place; when that fails the program keeps
// the file it has and says so, rather than pointing at a file that is not there.
TEST_F(IanaUpdateTest, ARenameThatFailsKeepsTheOldFileAndSaysSo) {
    PlaceLocalRegistry("2015-01-06");
    UseRegistryPath("/registry/2015-03-11");
    ASSERT_TRUE(wxFileName::Mkdir(ConfigDir() + "/" + kDatedName));
    ASSERT_TRUE(WriteFileText(ConfigDir() + "/" + kDatedName + "/kept", "x"));

    RunIanaCheck(false, {{wxID_YES, "Update?"},
                         {wxID_OK, wxString("could not be put in place as ") + kDatedName}});

    EXPECT_EQ(g_iniPrefs.String(IE_IANA_DATAFILE), kShippedName);
    EXPECT_EQ(ConfigValue("/IANA/DataFile"), kShippedName);
    EXPECT_TRUE(ConfigHasFile("latest.xml"));
    EXPECT_EQ(Controls().StatusText(1), "");
    EXPECT_FALSE(Controls().LogPane()->GetValue().Contains("Updated IANA data"));
}

// Error pages, foreign files, dates that are no dates, bodies without end
// and servers that are not there end the check; nothing changes. From the
// options dialog a download that did not arrive is told; at start-up only
// the log pane says it.
TEST_F(IanaUpdateTest, WhatIsNoRegistryEndsTheCheck) {
    const struct {
        const char* name;
        wxString path;
        bool quiet;
        std::vector<Told> told;
        const char* logged;
    } cases[] = {
        {"404 carrying a registry", "/status/404?registry=2015-03-11", false,
         {{wxID_OK, "HTTP status 404"}}, "could not be downloaded"},
        {"500 page", "/status/500", true, {}, "HTTP status 500"},
        {"foreign XML", "/foreign.xml", false, {}, "is not an IANA data file"},
        {"a path for a date", "/registry/" + UrlEncoded("../../../evil"), true, {}, "is not an IANA data file"},
        {"endless body", "/endless", false, {{wxID_OK, "it is larger than 8.0 MiB"}}, "it is larger than"},
        {"redirect to a file", "/redirect?to=" + UrlEncoded("file://" + ConfigFile()), true, {}, "could not be downloaded"},
    };
    PlaceLocalRegistry("2015-01-06");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Controls().LogPane()->Clear();
        UseRegistryPath(c.path);
        RunIanaCheck(c.quiet, c.told);
        EXPECT_TRUE(Controls().LogPane()->GetValue().Contains(c.logged)) << Controls().LogPane()->GetValue();
        EXPECT_EQ(g_iniPrefs.String(IE_IANA_DATAFILE), kShippedName);
        EXPECT_EQ(Controls().StatusText(1), "");
        wxArrayString files;
        wxDir::GetAllFiles(ConfigDir(), &files);
        for (const wxString& file : files)
            EXPECT_TRUE(wxFileName(file).GetName().StartsWith("ipv4-address-space") ||
                        wxFileName(file).GetName().StartsWith("ipv6-unicast-address-assignments") ||
                        wxFileName(file).GetFullName() == "latest.xml" || wxFileName(file).GetExt() == "ini" ||
                        wxFileName(file).GetFullName() == "dns.json")  // the domains' bootstrap file, as shipped
                << file;
        EXPECT_FALSE(ConfigHasFile(kDatedName));
    }
    EXPECT_FALSE(wxFileName::FileExists(ConfigDir() + "/../../../evil"));
}

TEST_F(IanaUpdateTest, ProgressShowsWhileTheWindowsWait) {
    PlaceLocalRegistry("2015-03-11");
    UseRegistryPath("/registry/2015-03-11?chunk=4096&pause=100");
    Answering({{wxID_OK, "You have the latest IANA data file!"}}, [&] {
        bool ended = false;
        FrameProbe(Frame()).Updates().CheckIanaUpdate(false, [&ended](const InstalledRegistries&) { ended = true; });
        MyProgressWindow* window = ProgressWindow();
        ASSERT_TRUE(window);
        EXPECT_FALSE(Frame()->IsEnabled());
        EXPECT_TRUE(window->IsEnabled());
        // The window goes on handling events: the status bar follows the bytes.
        EXPECT_TRUE(WaitFor([this] { return Controls().StatusText(1).Matches("Checking for IANA updates - * of *"); }))
            << Controls().StatusText(1);
        EXPECT_TRUE(FrameProbe(Frame()).Updates().IsChecking());
        EXPECT_TRUE(WaitFor([&ended] { return ended; }, std::chrono::seconds(30)));
    });
    EXPECT_TRUE(Frame()->IsEnabled());
    EXPECT_EQ(Controls().StatusText(1), "");
}

TEST_F(IanaUpdateTest, CancelEndsASilentDownloadAtOnce) {
    wxGetApp().GetConfig()->Write("/Download/StallSeconds", 600L);
    PlaceLocalRegistry("2015-01-06");
    UseRegistryPath("/silent");
    // The Cancel button, and the window manager's close request: that one
    // once only hid the window while the download went on.
    for (const bool byCloseRequest : {false, true}) {
        SCOPED_TRACE(byCloseRequest ? "close request" : "Cancel button");
        const size_t requestsBefore = m_peer.Requests().size();
        Answering({}, [&] {
            bool ended = false;
            FrameProbe(Frame()).Updates().CheckIanaUpdate(false, [&ended](const InstalledRegistries&) { ended = true; });
            MyProgressWindow* window = ProgressWindow();
            ASSERT_TRUE(window);
            ASSERT_TRUE(WaitFor([&] { return m_peer.Requests().size() > requestsBefore; }));
            EXPECT_EQ(Controls().StatusText(1), "Checking for IANA updates");

            if (byCloseRequest)
                window->Close();
            else
                PressCancel(window);

            EXPECT_TRUE(ended);
            EXPECT_FALSE(FrameProbe(Frame()).Updates().IsChecking());
            EXPECT_TRUE(Frame()->IsEnabled());
            YieldToEvents();
        });
        EXPECT_EQ(Controls().StatusText(1), "");
        EXPECT_TRUE(Controls().LogPane()->GetValue().Contains("Checking for IANA updates: cancelled\n"));
        EXPECT_FALSE(ConfigHasFile("latest.xml"));
        EXPECT_EQ(g_iniPrefs.String(IE_IANA_DATAFILE), kShippedName);
    }
}


// The IPv6 registry is refreshed beside the IPv4 one, by the same check and
// with the same question; only its own name in force changes.
TEST_F(IanaUpdateTest, TheIpv6FileIsRefreshedBesideTheIpv4One) {
    const wxString dated6 = "ipv6-unicast-address-assignments-2020-02-02.xml";
    PlaceLocalRegistry("2015-03-11");
    UseRegistryPath("/registry/2015-03-11");
    UseRegistry6Path("/registry6/2020-02-02");

    RunIanaCheck(false, {{wxID_YES, "A new version of the IANA IPv6 data file is available!\n" +
                                        wxString(kShipped6Date) + " - Current file date\n2020-02-02 - New file date"},
                         {wxID_OK, "Updated IANA IPv6 data"}});

    EXPECT_EQ(ConfigValue("/IANA/DataFile6"), dated6);
    EXPECT_TRUE(ReadFileText(ConfigDir() + "/" + dated6).Contains("<updated>2020-02-02</updated>"));
    EXPECT_TRUE(ConfigHasFile("ipv6-unicast-address-assignments.xml"));  // the old copy stays
    EXPECT_FALSE(ConfigHasFile("latest-ipv6.xml"));
    EXPECT_EQ(g_iniPrefs.String(IE_IANA_DATAFILE), kShippedName);
    EXPECT_EQ(Controls().StatusText(1), "Updated IANA IPv6 data");

    // Both current now: one message says so for both.
    RunIanaCheck(false, {{wxID_OK, "You have the latest IANA data file!\nYou have the latest IANA IPv6 data file!\n"}});
    EXPECT_EQ(ConfigValue("/IANA/DataFile6"), dated6);

    // A download that is no IPv6 registry changes nothing.
    UseRegistry6Path("/registry/2021-01-01");
    Controls().LogPane()->Clear();
    RunIanaCheck(false, {});
    EXPECT_TRUE(Controls().LogPane()->GetValue().Contains("is not an IANA IPv6 data file")) << Controls().LogPane()->GetValue();
    EXPECT_EQ(ConfigValue("/IANA/DataFile6"), dated6);
}
