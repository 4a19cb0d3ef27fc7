// The program version check from the menu item "CheckForUpdates", against
// a real HTTP server on loopback.
#include "UpdateFixture.h"

#include "app/MyApp.h"
#include "core/app/Version.h"
#include "gui/MyProgressWindow.h"

namespace {

const char* const kNoNewer = "No newer version found!\nYou are using the latest version available.\n\nPlease note:\n"
                             "Automatic checking for updates at startup can be\nenabled or disabled in the 'Options' dialog";

wxString VersionAnswer(int32_t major, int32_t minor, int32_t build) {
    return "/text?body=" + UrlEncoded(wxString::Format("<p><b>Latest Version: %d.%d.%d</b></p>", major, minor, build));
}

}  // namespace

class VersionCheckTest : public UpdateFixture {
protected:
    void ChooseCheckForUpdates() {
        wxCommandEvent command(wxEVT_MENU, Controls().CheckForUpdatesItem()->GetId());
        Frame()->ProcessWindowEvent(command);
        EXPECT_TRUE(WaitFor([this] { return !FrameProbe(Frame()).Updates().IsChecking(); }, std::chrono::seconds(30)));
    }
};

TEST_F(VersionCheckTest, WithNoAddressSetTheMenuItemSaysSo) {
    Answering({{wxID_OK, "No address for the version check is set."}}, [this] { ChooseCheckForUpdates(); });
    EXPECT_TRUE(m_peer.Requests().empty());
    EXPECT_EQ(Controls().StatusText(1), "");
}

TEST_F(VersionCheckTest, TheMenuItemTellsWhatTheAddressAnswered) {
    const wxString newer = wxString::Format("Version %d.%d.%d is available for download!\n\n", g_versionMajor,
                                            g_versionMinor, g_versionBuild + 1);
    const struct {
        const char* name;
        wxString address;
        wxString downloadPage;
        std::vector<Told> told;
    } cases[] = {
        {"newer build", m_peer.Url(VersionAnswer(g_versionMajor, g_versionMinor, g_versionBuild + 1)),
         "https://vantrel.example/download",
         {{wxID_OK, newer + "Visit: \"https://vantrel.example/download\" for the latest version\n\nPlease note:\n"}}},
        {"newer build, no download page", m_peer.Url(VersionAnswer(g_versionMajor, g_versionMinor, g_versionBuild + 1)),
         "", {{wxID_OK, newer + "Please note:\n"}}},
        {"newer major", m_peer.Url(VersionAnswer(g_versionMajor + 1, 0, 0)), "",
         {{wxID_OK, wxString::Format("Version %d.0.0 is available", g_versionMajor + 1)}}},
        {"the same version", m_peer.Url(VersionAnswer(g_versionMajor, g_versionMinor, g_versionBuild)), "",
         {{wxID_OK, kNoNewer}}},
        // A check that found no version says that it failed, and why; never
        // that this is the latest version.
        {"garbage", m_peer.Url("/text?body=" + UrlEncoded("<html>Latest Version: soon</html>")), "",
         {{wxID_OK, "The version check failed: the answer of " +
                        m_peer.Url("/text?body=" + UrlEncoded("<html>Latest Version: soon</html>")) +
                        " names no version"}}},
        {"error page naming a newer version",
         m_peer.Url("/status/404?body=" + UrlEncoded(wxString::Format("Latest Version: %d.0.0<", g_versionMajor + 1))),
         "", {{wxID_OK, "The version check failed: the version check address"}}},
        {"nobody listening", "http://127.0.0.1:1/latest", "",
         {{wxID_OK, "The version check failed: http://127.0.0.1:1/latest could not be asked.\n"
                    "Got error 7 from libcurl interface!"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxGetApp().GetConfig()->Write("/VersionCheck/Address", c.address);
        wxGetApp().GetConfig()->Write("/VersionCheck/DownloadPage", c.downloadPage);
        Controls().LogPane()->Clear();
        Answering(c.told, [this] { ChooseCheckForUpdates(); });
        EXPECT_TRUE(Frame()->IsEnabled());
        EXPECT_EQ(Controls().StatusText(1), "");
        // A failure is noted in the log pane as well.
        EXPECT_EQ(Controls().LogPane()->GetValue().Contains("The version check failed"),
                  c.told.front().contains.StartsWith("The version check failed"));
    }
    for (const HttpPeer::Request& request : m_peer.Requests())
        EXPECT_EQ(request.userAgent, "Vantrel");
}
