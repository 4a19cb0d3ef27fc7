// The registry check's last step: IANA's RDAP bootstrap file for domains,
// downloaded beside the registry files from a real HTTP server on loopback
// and taken only when it arrives whole, is a bootstrap file and is newer.
#include "UpdateFixture.h"

#include "app/MyApp.h"
#include "gui/MyProgressWindow.h"

using DomainBootstrapRefreshTest = UpdateFixture;

// One case after another on the same configuration folder: what one
// installed is the local copy the next is judged against.
TEST_F(DomainBootstrapRefreshTest, ANewerFileIsTakenAndAnyOtherLeavesTheLocalCopy) {
    const wxString shipped = ReadFileText(wxString(VANTREL_RESOURCES_DIR) + "/dns.json");
    ASSERT_TRUE(shipped.Contains(kShippedDnsPublication));
    const wxString newer = DomainBootstrapText("2030-01-01T00:00:00Z");
    const wxString installed = "Updated the RDAP bootstrap file for domains";
    const struct {
        const char* name;
        wxString path;
        bool quiet;
        std::vector<Told> told;
        wxString file;  // the local copy afterwards
        wxString logged;  // in the log pane; empty: nothing about the file
        wxString note;  // status field 1 afterwards
    } cases[] = {
        {"the shipped copy is current", DomainBootstrapPath(kShippedDnsPublication), true, {}, shipped, "", ""},
        {"a newer file", DomainBootstrapPath("2030-01-01T00:00:00Z"), true, {}, newer,
         installed + " (published 2030-01-01T00:00:00Z)\n", installed},
        {"an older file", DomainBootstrapPath("2029-12-31T23:59:59Z"), true, {}, newer, "", ""},
        {"no bootstrap file", "/text?body=" + UrlEncoded("<html><body>Moved</body></html>"), true, {}, newer,
         "is not an RDAP bootstrap file for domains: ", ""},
        {"a newer file behind an error status", "/status/500?body=" + UrlEncoded(DomainBootstrapText("2031-01-01T00:00:00Z")),
         false, {{wxID_OK, "could not be downloaded from"}}, newer, "the server answered with HTTP status 500\n", ""},
    };
    UseRegistryPath("/registry/2019-12-27");  // the registries are current
    PlaceLocalRegistry("2019-12-27");
    RemoveConfigFile("dns.json");  // the shipped copy stands in until the first check
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseDomainBootstrapPath(c.path);
        Probe().LogPane()->Clear();

        RunIanaCheck(c.quiet, c.told);

        EXPECT_EQ(ReadFileText(ConfigDir() + "/dns.json"), c.file);
        const wxString log = Probe().LogPane()->GetValue();
        if (c.logged.empty()) {
            EXPECT_FALSE(log.Contains("bootstrap")) << log;
        } else {
            EXPECT_TRUE(log.Contains(c.logged)) << log;
        }
        EXPECT_EQ(Probe().StatusText(1), c.note);
        EXPECT_TRUE(Frame()->IsEnabled());
    }
    const wxString asked = m_peer.Requests().back().path;
    EXPECT_TRUE(asked.StartsWith("/status/500")) << asked;  // each check asked for the file last
}

// A server that holds the file's download holds nothing else: Cancel ends
// the check there, and the local copy stays.
TEST_F(DomainBootstrapRefreshTest, CancelEndsASilentDownloadAndKeepsTheLocalCopy) {
    wxGetApp().GetConfig()->Write("/Download/StallSeconds", 600L);
    UseRegistryPath("/registry/2019-12-27");
    PlaceLocalRegistry("2019-12-27");
    UseDomainBootstrapPath("/silent");
    const wxString local = DomainBootstrapText("2030-01-01T00:00:00Z");
    ASSERT_TRUE(WriteFileText(ConfigDir() + "/dns.json", local));
    Answering({}, [&] {
        bool ended = false;
        FrameProbe(Frame()).Updates().CheckIanaUpdate(false, [&ended](const InstalledRegistries&) { ended = true; });
        ASSERT_TRUE(WaitFor([&] { return !m_peer.Requests().empty() && m_peer.Requests().back().path == "/silent"; }));
        MyProgressWindow* window = ProgressWindow();
        ASSERT_TRUE(window);
        PressCancel(window);
        EXPECT_TRUE(ended);
        EXPECT_FALSE(FrameProbe(Frame()).Updates().IsChecking());
        EXPECT_TRUE(Frame()->IsEnabled());
        YieldToEvents();
    });
    EXPECT_TRUE(Probe().LogPane()->GetValue().Contains("Checking for IANA updates: cancelled\n"));
    EXPECT_EQ(ReadFileText(ConfigDir() + "/dns.json"), local);
}
