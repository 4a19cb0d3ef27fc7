#include "WhoisFixture.h"

#include "ChildWindow.h"
#include "FrameProbe.h"
#include "PaneStyle.h"
#include "app/MyApp.h"
#include "core/prefs/Preferences.h"
#include "core/whois/ProxyList.h"
#include "gui/PaneEditScope.h"

#include <typeinfo>

namespace {

template <typename T>
T* OnlyWithin(wxWindow* top) {
    T* found = ChildOf<T>(top);
    EXPECT_TRUE(found) << "no " << typeid(T).name() << " in the WhoIs window";
    return found;
}

}  // namespace

wxTextCtrl* WhoIsProbe::IpField() const { return OnlyWithin<wxTextCtrl>(d); }

wxChoice* WhoIsProbe::Servers() const { return OnlyWithin<wxChoice>(d); }

wxStyledTextCtrl* WhoIsProbe::Results() const { return OnlyWithin<wxStyledTextCtrl>(d); }

wxButton* WhoIsProbe::Button(const wxString& label) const {
    wxButton* button = ChildOf<wxButton>(d, [&label](wxButton* b) { return b->GetLabel() == label; });
    EXPECT_TRUE(button) << "no button " << label;
    return button;
}

wxSpinCtrl* WhoIsProbe::TimeoutSpin(const wxString& label) const {
    wxSpinCtrl* spin =
        ChildOf<wxSpinCtrl>(d, [&label](wxSpinCtrl* s) { return s->GetParent()->GetLabel() == label; });
    EXPECT_TRUE(spin) << "no time-out " << label;
    return spin;
}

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

WhoisWindowSetup WhoisTest::Setup() const { return FrameProbe(Frame()).WhoisSetup(wxString()); }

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
