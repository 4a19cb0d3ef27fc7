#include "WhoisFixture.h"

#include "PaneStyle.h"
#include "app/MyApp.h"
#include "core/prefs/Preferences.h"
#include "core/whois/ProxyList.h"
#include "gui/PaneEditScope.h"

int WhoIsProbe::StyleOf(const wxString& part, int occurrence) const {
    return StyleOfPart(Results(), part, occurrence);
}

bool WhoisTest::Serve(const WhoisPeerOptions& options) {
    m_whoisPeer = std::make_unique<WhoisPeer>(options);
    EXPECT_TRUE(m_whoisPeer->Running()) << m_whoisPeer->Error();
    if (m_whoisPeer->Running())
        UseServer(m_whoisPeer->Entry());
    return m_whoisPeer->Running();
}

WhoisWindowSetup WhoisTest::Setup() const {
    return {*wxGetApp().GetConfig(), ConfigDir(), wxGetApp().GetAbuseStrings(), wxString()};
}

void WhoisTest::SetUp() {
    MessagePaneTest::SetUp();
    // The tests look at the highlighting as it stands after the session.
    g_iniPrefs.Bool(IE_AUTO_WHOIS_ABUSE) = true;
}

void WhoisTest::UseServer(const std::string& entry) {
    wxConfigBase& config = *wxGetApp().GetConfig();
    StoreProxy(config, "local", wxString::FromUTF8(entry));
    g_iniPrefs.Long(IE_LAST_PROXY) = ProxyHosts(config).Index(wxString::FromUTF8(entry)) + 1;
}

void WhoisTest::SelectInMessage(const wxString& text, const wxString& selected) {
    wxStyledTextCtrl* pane = Probe().Message();
    {
        PaneEditScope edit(pane);
        pane->SetText(text);
    }
    const int at = text.Find(selected);
    ASSERT_NE(at, wxNOT_FOUND);
    pane->SetSelection(pane->PositionRelative(0, at), pane->PositionRelative(0, at + selected.length()));
    ASSERT_EQ(pane->GetSelectedText(), selected);
}

MyDialogWhoIs* WhoisTest::ClickWhoIsIp() {
    Click(Probe().WhoIsIpButton());
    return Probe().WhoIsDialog();
}

MyDialogWhoIs* WhoisTest::LookUpFromMessage(const wxString& selected) {
    SelectInMessage("Received: from mail.spam.test (" + selected + ") by mx.home.test\n", selected);
    return ClickWhoIsIp();
}

bool WhoisTest::WaitForEnd(MyDialogWhoIs* dialog, std::chrono::milliseconds limit) {
    return WaitFor([dialog] { return !dialog->IsLookingUp(); }, limit);
}

bool WhoisTest::WaitForConnection(MyDialogWhoIs* dialog) {
    return WaitFor([dialog] { return !dialog->IsSessionClosed(); }, std::chrono::seconds(10));
}
