#include "UpdateFixture.h"

#include "app/MyApp.h"
#include "core/prefs/Preferences.h"
#include "gui/MyProgressWindow.h"

#include <wx/fileconf.h>
#include <wx/filename.h>

void UpdateFixture::SetUp() {
    VantrelGuiTest::SetUp();
    ASSERT_TRUE(m_peer.Running()) << m_peer.Error();
    ASSERT_TRUE(StartVantrel());
    // The IPv6 registry at the shipped copy's date: current, unless a test says otherwise.
    UseRegistry6Path("/registry6/" + wxString(kShipped6Date));
    // And the domains' bootstrap file as published with the shipped copy.
    UseDomainBootstrapPath(DomainBootstrapPath(kShippedDnsPublication));
}

void UpdateFixture::TearDown() {
    wxGetApp().SetDefaultRouteTest(HasDefaultRoute);
    VantrelGuiTest::TearDown();
}

void UpdateFixture::PlaceLocalRegistry(const char* date) {
    const wxString path = ConfigDir() + "/" + g_iniPrefs.String(IE_IANA_DATAFILE);
    if (!date) {
        RemoveConfigFile(g_iniPrefs.String(IE_IANA_DATAFILE));
        return;
    }
    wxString registry = ReadFileText(wxString(VANTREL_RESOURCES_DIR) + "/ipv4-address-space.xml");
    ASSERT_EQ(registry.Replace("<updated>2019-12-27</updated>",
                               wxString(date) == "none" ? wxString() : "<updated>" + wxString(date) + "</updated>",
                               false),
              1u);
    ASSERT_TRUE(WriteFileText(path, registry));
}

void UpdateFixture::UseRegistryPath(const wxString& path) { g_iniPrefs.String(IE_IANA_URL) = m_peer.Url(path); }

void UpdateFixture::UseRegistry6Path(const wxString& path) {
    wxGetApp().GetConfig()->Write("/IANA/URL6", m_peer.Url(path));
}

void UpdateFixture::UseDomainBootstrapPath(const wxString& path) {
    wxGetApp().GetConfig()->Write("/IANA/DnsURL", m_peer.Url(path));
}

wxString DomainBootstrapText(const wxString& publication) {
    return R"({"publication": ")" + publication + R"(", "services": [[["test"], ["https://rdap.test/"]]]})";
}

wxString DomainBootstrapPath(const wxString& publication) {
    return "/text?body=" + UrlEncoded(DomainBootstrapText(publication));
}

void UpdateFixture::Answering(const std::vector<Told>& told, const std::function<void()>& code) {
    std::vector<ExpectMessage> expected;
    for (const Told& message : told)
        expected.emplace_back(message.answer, message.contains);
    VantrelTestHook hook(__FILE__, __LINE__, "Answering");
    for (const ExpectMessage& message : expected)
        hook.AddExpectation(message);
    code();
    hook.CheckUnmetExpectations();
}

void UpdateFixture::RunIanaCheck(bool quiet, const std::vector<Told>& told) {
    Answering(told, [&] {
        bool ended = false;
        FrameProbe(Frame()).Updates().CheckIanaUpdate(quiet, [&ended](const InstalledRegistries&) { ended = true; });
        EXPECT_TRUE(WaitFor([&ended] { return ended; }, std::chrono::seconds(30)));
    });
}

MyProgressWindow* UpdateFixture::ProgressWindow() {
    MyProgressWindow* window = nullptr;
    WaitFor([&window] {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* progress = dynamic_cast<MyProgressWindow*>(top); progress && progress->IsShown())
                window = progress;
        return window != nullptr;
    });
    return window;
}

void UpdateFixture::PressCancel(MyProgressWindow* window) {
    auto* cancel = wxStaticCast(window->FindWindow(wxID_CANCEL), wxButton);
    ASSERT_TRUE(cancel->IsEnabled());
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(cancel);
    cancel->GetEventHandler()->ProcessEvent(click);
}

wxString UpdateFixture::ConfigValue(const wxString& key) const {
    wxFileConfig file(wxString(), wxString(), ConfigFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    return file.Read(key, wxString());
}

bool UpdateFixture::ConfigHasFile(const wxString& name) const { return wxFileName::FileExists(ConfigDir() + "/" + name); }

void UpdateFixture::RemoveConfigFile(const wxString& name) const {
    if (ConfigHasFile(name)) {
        ASSERT_TRUE(wxRemoveFile(ConfigDir() + "/" + name));
    }
}
