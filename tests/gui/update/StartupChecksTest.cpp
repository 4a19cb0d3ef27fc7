// The checks that run once the window is shown: the registry check when
// it is wanted and a default route exists, then the version check when it
// is wanted and has an address. Start-up never waits for them.
#include "UpdateFixture.h"

#include "app/MyApp.h"
#include "core/app/Version.h"
#include "gui/MyProgressWindow.h"

#include <wx/fileconf.h>

namespace {

wxString OwnVersionAnswer() {
    return "/text?body=" +
           UrlEncoded(wxString::Format("Latest Version: %d.%d.%d</b>", g_versionMajor, g_versionMinor, g_versionBuild));
}

}  // namespace

class StartupChecksTest : public UpdateFixture {
protected:
    struct Switches {
        bool registry = false;
        bool route = false;
        bool version = false;
        wxString registryUrl;
        wxString versionUrl;  // empty: no address
    };

    // Starts again with these settings, answering the messages told and
    // running duringChecks once the window is shown; returns when the
    // checks have ended. The route test counts its calls.
    void Restart(const Switches& switches, const std::vector<Told>& told = {},
                 const std::function<void()>& duringChecks = {}) {
        StopVantrel();
        {
            wxFileConfig file(wxString(), wxString(), ConfigFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
            file.Write("/IanaStartupCheck/Wanted", switches.registry);
            file.Write("/NewVersionCheck/Wanted", switches.version);
            file.Write("/IANA/URL", switches.registryUrl);
            file.Write("/IANA/URL6", m_peer.Url("/registry6/" + wxString(kShipped6Date)));
            file.Write("/IANA/DnsURL", m_peer.Url(DomainBootstrapPath(kShippedDnsPublication)));
            file.Write("/VersionCheck/Address", switches.versionUrl);
            file.Write("/Download/StallSeconds", 600L);
        }
        PlaceLocalRegistry("2019-12-27");
        m_routeTests = 0;
        wxGetApp().SetDefaultRouteTest([this, route = switches.route] {
            ++m_routeTests;
            return route;
        });
        Answering(told, [&] {
            ASSERT_TRUE(StartVantrel());
            if (duringChecks)
                duringChecks();
            EXPECT_TRUE(WaitFor([this] { return !FrameProbe(Frame()).Updates().IsChecking(); }, std::chrono::seconds(30)));
        });
    }

    std::vector<std::string> RequestedPaths() const {
        std::vector<std::string> paths;
        for (const HttpPeer::Request& request : m_peer.Requests())
            paths.push_back(request.path);
        return paths;
    }

    int m_routeTests = 0;
};

TEST_F(StartupChecksTest, EachCheckRunsOnlyWhenItsSwitchAndItsConditionsSaySo) {
    const std::string registry = "/registry/2019-12-27";  // the local copy's date
    const std::string registry6 = "/registry6/" + std::string(kShipped6Date);
    const std::string domains = DomainBootstrapPath(kShippedDnsPublication).utf8_string();
    const std::string version = OwnVersionAnswer().utf8_string();
    const wxString registryUrl = m_peer.Url(registry), versionUrl = m_peer.Url(OwnVersionAnswer());
    const struct {
        const char* name;
        Switches switches;
        std::vector<std::string> requests;
    } cases[] = {
        {"both, registry first", {true, true, true, registryUrl, versionUrl}, {registry, registry6, domains, version}},
        {"no default route", {true, false, false, registryUrl, versionUrl}, {}},
        {"registry not wanted", {false, true, false, registryUrl, versionUrl}, {}},
        {"version without an address", {false, true, true, registryUrl, ""}, {}},
        {"version not wanted", {false, false, false, registryUrl, versionUrl}, {}},
        {"version without a route", {false, false, true, registryUrl, versionUrl}, {version}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = m_peer.Requests().size();
        Restart(c.switches);
        std::vector<std::string> paths = RequestedPaths();
        paths.erase(paths.begin(), paths.begin() + static_cast<long>(before));
        EXPECT_EQ(paths, c.requests);
        EXPECT_EQ(m_routeTests, 1);  // every time, asked once
        EXPECT_TRUE(Frame()->IsEnabled());
        EXPECT_EQ(Controls().StatusText(1), "");
    }
}

TEST_F(StartupChecksTest, ANewerVersionIsToldAtStartUp) {
    const wxString answer = wxString::Format("Latest Version: %d.%d.%d</b>", g_versionMajor, g_versionMinor + 1, 0);
    Restart({false, true, true, "", m_peer.Url("/text?body=" + UrlEncoded(answer))},
            {{wxID_OK, wxString::Format("Version %d.%d.0 is available for download!", g_versionMajor,
                                        g_versionMinor + 1)}});
}

// Without a network the registry check ends in the log pane; the version
// check tells its libcurl error, as it does at every start.
TEST_F(StartupChecksTest, WithoutANetworkStartUpGoesOn) {
    Restart({true, true, true, "http://127.0.0.1:1/ipv4-address-space.xml", "http://127.0.0.1:1/latest"},
            {{wxID_OK, "Got error 7 from libcurl interface!"}});
    EXPECT_TRUE(Frame()->IsShown());
    EXPECT_TRUE(Frame()->IsEnabled());
    EXPECT_TRUE(Controls().LogPane()->GetValue().Contains("could not be downloaded from http://127.0.0.1:1/"))
        << Controls().LogPane()->GetValue();
}

// A silent server holds neither the start nor the windows for longer than
// the user wants: Cancel ends the registry check, and the version check follows.
TEST_F(StartupChecksTest, StartUpDoesNotWaitForAChecksServer) {
    Restart({true, true, true, m_peer.Url("/silent"), m_peer.Url(OwnVersionAnswer())}, {}, [this] {
        EXPECT_TRUE(Frame()->IsShown());
        EXPECT_TRUE(FrameProbe(Frame()).Updates().IsChecking());
        EXPECT_FALSE(Frame()->IsEnabled());
        MyProgressWindow* window = ProgressWindow();
        ASSERT_TRUE(window);
        ASSERT_TRUE(WaitFor([this] { return !m_peer.Requests().empty(); }));
        PressCancel(window);
    });
    EXPECT_EQ(RequestedPaths(), (std::vector<std::string>{"/silent", OwnVersionAnswer().utf8_string()}));
    EXPECT_TRUE(Frame()->IsEnabled());
}
