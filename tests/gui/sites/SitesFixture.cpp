#include "sites/SitesFixture.h"

#include "app/MyApp.h"
#include "core/prefs/Preferences.h"
#include "frame/MyFrame.h"
#include "gui/Ids.h"
#include "message/ClipboardOwner.h"

#include <wx/ffile.h>

#include <netdb.h>

// Two hosts in one network (asked once), one in another, a private one,
// and one that does not resolve (not here).
const std::map<wxString, wxString> kSpamHosts = {
    {"pharma-deals.example", "198.51.100.20"},
    {"xn--bcher-angebot-wob.example", "198.51.100.21"},
    {"shop.pill-store.test", "203.0.113.80"},
    {"bit.ly", "192.168.7.7"},
};

void SitesTest::SetUp() {
    SendFixture::SetUp();
    if (HasFatalFailure())
        return;
    // No name of a test's spam reaches the system's resolver.
    FrameProbe(Frame()).Sites().UseResolver([](const wxString& host, SteadyClock::time_point, const CancelFlag&,
                                    std::vector<IpAddress>& addresses) {
        const auto known = kSpamHosts.find(host);
        if (known == kSpamHosts.end())
            return SocketError::FromResolver(EAI_NONAME, 0);
        addresses = {*ParseIpAddress(known->second)};
        return SocketError();
    });
}

void SitesTest::AimLookups(const Peers& peers) {
    m_authority = std::make_unique<RdapAuthority>();
    const auto start = [this](const RdapPeerOptions& options) {
        auto peer = std::make_unique<RdapPeer>(*m_authority, options);
        EXPECT_TRUE(peer->Running()) << peer->Error();
        return peer;
    };
    m_network198 = start(peers.network198);
    m_network203 = start(peers.network203);
    m_domainExample = start(peers.domainExample);
    m_domainTest = start(peers.domainTest);
    ASSERT_FALSE(HasFailure());

    wxConfigBase& config = *wxGetApp().GetConfig();
    config.Write("/Tls/CaFile", m_authority->CaFile());
    const auto record = [](const char* prefix, const RdapPeer& peer) {
        return wxString("<record><prefix>") + prefix + "</prefix><description>TEST-RIR</description>"
               "<whois>whois.invalid</whois><status>ALLOCATED</status><rdap><server>" + peer.Base() +
               "</server></rdap></record>";
    };
    ASSERT_TRUE(WriteFileText(ConfigDir() + "/" + g_iniPrefs.String(IE_IANA_DATAFILE),
                              "<registry>" + record("198/8", *m_network198) + record("203/8", *m_network203) +
                                  "</registry>"));
    ASSERT_TRUE(WriteFileText(ConfigDir() + "/dns.json",
                              "{\"version\": \"1.0\", \"publication\": \"2026-11-27T20:00:01Z\", \"services\": ["
                              "[[\"example\"], [\"" + m_domainExample->Base() + "\"]],"
                              "[[\"test\"], [\"" + m_domainTest->Base() + "\"]]]}"));
}

std::string SitesTest::SitesSpam() {
    wxFFile file(VANTREL_TEST_FIXTURES_DIR "/sites-spam.eml", "rb");
    wxString text;
    EXPECT_TRUE(file.IsOpened() && file.ReadAll(&text, wxConvUTF8));
    return text.utf8_string();
}

void SitesTest::PasteFromClipboard(const std::string& text) {
    const ClipboardOwner xclip(text, "UTF8_STRING");
    ASSERT_TRUE(xclip.Ready());
    Press(wxWindow::FindWindowById(ID_PASTE_MESSAGE, Frame()));
}

void SitesTest::Press(wxWindow* button) {
    ASSERT_TRUE(button);
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

bool SitesTest::WaitForLookups() const {
    return WaitFor([this] { return !FrameProbe(Frame()).Sites().IsRunning(); }, std::chrono::seconds(30));
}

SitesPanel* SitesTest::Panel() const {
    return wxDynamicCast(wxWindow::FindWindowById(ID_SITES_PANEL, Frame()), SitesPanel);
}

const SiteRow* SitesTest::Row(const wxString& site) const {
    for (const SiteRow& row : Panel()->Rows())
        if (row.site.StartsWith(site))
            return &row;
    return nullptr;
}

wxWindow* SitesTest::ShownButton(wxWindowID id) const {
    wxWindow* button = wxWindow::FindWindowById(id, Panel());
    return button && button->IsShown() ? button : nullptr;
}
