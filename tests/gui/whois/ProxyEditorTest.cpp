// The WhoIs window's server list and its editor: "New", "Edit" and
// "Delete" as the user works them, the trimming, the search by value and
// the refusals.
#include "WhoisFixture.h"

#include "app/MyApp.h"
#include "core/prefs/Preferences.h"
#include "core/whois/ProxyList.h"
#include "dialogs/MyDialogProxyEdit.h"
#include "frame/MyFrame.h"

namespace {

// Plays the editor: each attempt fills the fields and says whether to
// press OK (true) or Cancel (false); an OK the editor refuses (with its
// message box) leads to the next attempt.
class ExpectProxyEditor : public wxExpectModalBase<MyDialogProxyEdit, ExpectProxyEditor> {
public:
    using Play = std::function<bool(wxTextCtrl& name, wxTextCtrl& url, int attempt)>;
    explicit ExpectProxyEditor(Play play) : m_play(std::move(play)) {}

protected:
    int OnInvoked(MyDialogProxyEdit* editor) const override {
        editor->TransferDataToWindow();
        for (int attempt = 0;; ++attempt) {
            if (!m_play(*editor->GetNameField(), *editor->GetUrlField(), attempt))
                return wxID_CANCEL;
            if (editor->TransferDataFromWindow())
                return wxID_OK;
        }
    }

private:
    Play m_play;
};

std::vector<wxString> Entries(const wxChoice* list) {
    const wxArrayString strings = list->GetStrings();
    return std::vector<wxString>(strings.begin(), strings.end());
}

}  // namespace

class ProxyEditorTest : public WhoisTest {
protected:
    void SetUp() override {
        WhoisTest::SetUp();
        wxTEST_DIALOG(m_dialog = LookUpFromMessage("127.0.0.9"), ExpectMessage(wxID_OK, "loopback"));
        ASSERT_TRUE(m_dialog);
    }
    wxChoice* Servers() const { return WhoIsProbe(m_dialog).Servers(); }
    wxString Stored(const wxString& name) const {
        return wxGetApp().GetConfig()->Read("/Proxy/" + name + "/Proxy", "(none)");
    }
    MyDialogWhoIs* m_dialog = nullptr;
};

TEST_F(ProxyEditorTest, TheListShowsTheHostsInTheFilesOrder) {
    EXPECT_EQ(Entries(Servers()), (std::vector<wxString>{"Default - IANA", "whois.afrinic.net", "whois.apnic.net",
                                                         "whois.arin.net", "whois.geektools.com", "whois.internic.net",
                                                         "whois.lacnic.net", "whois.ripe.net"}));
    EXPECT_EQ(Servers()->GetSelection(), 0);

    // Choosing a server points at "Look it up!".
    Servers()->SetSelection(3);
    wxCommandEvent chosen(wxEVT_CHOICE, Servers()->GetId());
    chosen.SetEventObject(Servers());
    chosen.SetInt(3);
    Servers()->ProcessWindowEvent(chosen);
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::LookItUp);
}

TEST_F(ProxyEditorTest, NewTrimsBlanksStoresAtOnceAndSelectsTheNewEntry) {
    wxTEST_DIALOG(Click(WhoIsProbe(m_dialog).NewButton()),
                  ExpectProxyEditor([](wxTextCtrl& name, wxTextCtrl& url, int attempt) {
                      if (attempt == 0) {
                          EXPECT_EQ(name.GetValue(), "");
                          EXPECT_EQ(url.GetValue(), "");
                          name.ChangeValue("  my/server ");  // refused: a slash would split the group
                          url.ChangeValue(" whois.mine.example:4343 ");
                      } else {
                          EXPECT_EQ(name.GetValue(), "my/server");  // the trimmed texts stay in the fields
                          EXPECT_EQ(url.GetValue(), "whois.mine.example:4343");
                          name.ChangeValue("  mine ");
                      }
                      return true;
                  }),
                  ExpectMessage(wxID_OK, "cannot be used"));
    EXPECT_EQ(Stored("mine"), "whois.mine.example:4343");
    EXPECT_EQ(Servers()->GetStringSelection(), "whois.mine.example:4343");
    EXPECT_EQ(Servers()->GetSelection(), static_cast<int>(Servers()->GetCount()) - 1);  // last, until rebuilt
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::LookItUp);
}

TEST_F(ProxyEditorTest, TheEditorRefusesWhatCannotBeStored) {
    struct Refusal {
        const char* name;
        const char* url;
        const char* told;
    };
    for (const Refusal& c : {Refusal{"", "whois.x.example", "Please give the WhoIs server a name."},
                             Refusal{"x", "   ", "Please enter the URL (host name) of the WhoIs server."},
                             Refusal{"x", "a\nb", "Multi-Line URL is not allowed"},
                             Refusal{"..", "whois.x.example", "cannot be used"}}) {
        wxTEST_DIALOG(Click(WhoIsProbe(m_dialog).NewButton()),
                      ExpectProxyEditor([&](wxTextCtrl& name, wxTextCtrl& url, int attempt) {
                          name.ChangeValue(c.name);
                          url.ChangeValue(c.url);
                          return attempt == 0;  // OK once, then Cancel
                      }),
                      ExpectMessage(wxID_OK, c.told));
        EXPECT_FALSE(wxGetApp().GetConfig()->HasGroup("/Proxy/x"));
    }
}

TEST_F(ProxyEditorTest, EditFindsTheServerByItsHostAndRenamingKeepsTheOldOne) {
    StoreProxy(*wxGetApp().GetConfig(), "zz-twin", "whois.arin.net");
    // The window lists the servers stored when it opened.
    wxTEST_DIALOG(m_dialog = LookUpFromMessage("127.0.0.9"), ExpectMessage(wxID_OK, "loopback"));
    Servers()->SetStringSelection("whois.arin.net");
    wxTEST_DIALOG(Click(WhoIsProbe(m_dialog).EditButton()),
                  ExpectProxyEditor([](wxTextCtrl& name, wxTextCtrl& url, int) {
                      EXPECT_EQ(name.GetValue(), "arin");  // the first group with that host
                      EXPECT_EQ(url.GetValue(), "whois.arin.net");
                      url.ChangeValue("WHOIS.ARIN.EXAMPLE");
                      return true;
                  }));
    EXPECT_EQ(Stored("arin"), "WHOIS.ARIN.EXAMPLE");
    EXPECT_EQ(Stored("zz-twin"), "whois.arin.net");
    EXPECT_EQ(Servers()->GetStringSelection(), "WHOIS.ARIN.EXAMPLE");  // rebuilt, then found

    wxTEST_DIALOG(Click(WhoIsProbe(m_dialog).EditButton()),
                  ExpectProxyEditor([](wxTextCtrl& name, wxTextCtrl&, int) {
                      name.ChangeValue("arin2");
                      return true;
                  }));
    EXPECT_EQ(Stored("arin"), "WHOIS.ARIN.EXAMPLE");
    EXPECT_EQ(Stored("arin2"), "WHOIS.ARIN.EXAMPLE");
}

TEST_F(ProxyEditorTest, DeleteRemovesTheSelectedServerAndSelectsTheOneBefore) {
    const int last = static_cast<int>(Servers()->GetCount()) - 1;
    Servers()->SetSelection(last);  // whois.ripe.net
    Click(WhoIsProbe(m_dialog).DeleteButton());
    EXPECT_FALSE(wxGetApp().GetConfig()->HasGroup("/Proxy/ripe"));
    EXPECT_EQ(Stored("ripe"), "(none)");
    EXPECT_EQ(Servers()->FindString("whois.ripe.net"), wxNOT_FOUND);
    EXPECT_EQ(Servers()->GetSelection(), last - 1);

    Servers()->SetSelection(1);
    Click(WhoIsProbe(m_dialog).DeleteButton());
    EXPECT_EQ(Stored("afrinic"), "(none)");
    EXPECT_EQ(Servers()->GetSelection(), 0);

    // "Default - IANA" is no stored server: it stays.
    const size_t count = Servers()->GetCount();
    Click(WhoIsProbe(m_dialog).DeleteButton());
    EXPECT_EQ(Servers()->GetCount(), count);
    EXPECT_EQ(Servers()->GetSelection(), 0);
}
