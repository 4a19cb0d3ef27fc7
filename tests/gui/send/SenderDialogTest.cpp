// The sender group's "New", "Edit" and "Delete" with the real dialog: the
// checks in their order, storing, renaming and what the box selects.
#include "GuiTest.h"

#include "FrameControls.h"
#include "app/MyApp.h"
#include "core/prefs/Preferences.h"
#include "core/report/SenderProfile.h"
#include "dialogs/MyDialogSenderOptions.h"
#include "gui/Ids.h"
#include "support/PrivateKeyring.h"
#include "support/SmtpPeer.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/stattext.h>

#include <functional>

namespace {

wxTextCtrl* Field(wxWindow* dialog, int id) { return wxStaticCast(dialog->FindWindow(id), wxTextCtrl); }

// Plays the user's part in the sender dialog: the dialog is filled as on
// showing, `play` types and presses OK (TransferDataFromWindow) as often as
// it likes and returns the button that closed it.
class ExpectSenderDialog : public wxExpectModalBase<MyDialogSenderOptions, ExpectSenderDialog> {
public:
    explicit ExpectSenderDialog(std::function<int(MyDialogSenderOptions&)> play) : m_play(std::move(play)) {}

protected:
    int OnInvoked(MyDialogSenderOptions* dialog) const override {
        dialog->TransferDataToWindow();
        return m_play(*dialog);
    }

private:
    std::function<int(MyDialogSenderOptions&)> m_play;
};

void Type(wxWindow* dialog, int id, const wxString& text) { Field(dialog, id)->ChangeValue(text); }

void ChooseSecurity(wxWindow* dialog, int choice) {
    auto* security = wxStaticCast(dialog->FindWindow(ID_SENDER_SECURITY), wxChoice);
    security->SetSelection(choice);
    wxCommandEvent chosen(wxEVT_CHOICE, ID_SENDER_SECURITY);
    chosen.SetInt(choice);
    chosen.SetEventObject(security);
    security->GetEventHandler()->ProcessEvent(chosen);
}

void PressTest(MyDialogSenderOptions& dialog) {
    wxWindow* test = dialog.FindWindow(ID_SENDER_TEST);
    wxCommandEvent click(wxEVT_BUTTON, ID_SENDER_TEST);
    click.SetEventObject(test);
    test->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(WaitFor([&dialog] { return !dialog.IsTesting(); }, std::chrono::seconds(30)));
}

// Name, server and From address: what every profile needs.
void TypeAccount(wxWindow* d, unsigned port, int security, const wxString& password) {
    Type(d, ID_SENDER_NAME, "Work");
    Type(d, ID_SENDER_SMTP, "127.0.0.1");
    Type(d, ID_SENDER_FROM_ADDRESS, " <me@example.org> ");
    Type(d, ID_SENDER_REPORT_NUMBER, "R-1");
    ChooseSecurity(d, security);
    Type(d, ID_SENDER_PORT, wxString::Format("%u", port));
    Type(d, ID_SENDER_USER, "rita");
    Type(d, ID_SENDER_PASSWORD, password);
}

SenderProfile Profile(const wxString& label, const wxString& reportNumber = "R-1") {
    SenderProfile p;
    p.label = label;
    p.smtp = "smtp.example.org";
    p.port = "25";
    p.fromAddress = label.Lower() + "@example.org";
    p.reportNumber = reportNumber;
    return p;
}

}  // namespace

class SenderDialogTest : public VantrelGuiTest {
protected:
    void SetUp() override {
        VantrelGuiTest::SetUp();
        ASSERT_TRUE(StartVantrel());
    }
    void Click(wxButton* button) {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
    void ClickSenderButton(const wxString& label) {
        for (wxWindow* sibling : Controls().SenderBox()->GetParent()->GetChildren()) {
            auto* button = dynamic_cast<wxButton*>(sibling);
            if (button && button->GetLabel() == label)
                return Click(button);
        }
        ADD_FAILURE() << "no sender button " << label;
    }
    // Profiles stored the way the dialog stores them, listed in the box.
    void StoreProfiles(std::initializer_list<const char*> labels) {
        for (const char* label : labels)
            StoreSenderProfile(*wxGetApp().GetConfig(), Profile(label), wxString(), true);
        for (const char* label : labels)
            Controls().SenderBox()->Append(label);
    }
    wxArrayString Listed() const { return Controls().SenderBox()->GetStrings(); }
    FrameControls Controls() const { return FrameControls(Frame()); }
};

TEST_F(SenderDialogTest, NewChecksTheFieldsInOrderThenStoresAndSelectsTheProfile) {
    g_iniPrefs.Bool(IE_INCLUDE_REPORT_NMBR) = true;
    const auto play = [](MyDialogSenderOptions& d) {
        EXPECT_EQ(Field(&d, ID_SENDER_PORT)->GetValue(), "25");
        EXPECT_EQ(Field(&d, ID_SENDER_HELO)->GetValue(), wxGetHostName());
        EXPECT_FALSE(Field(&d, ID_SENDER_HELO)->IsEnabled());
        for (int id : {ID_SENDER_NAME, ID_SENDER_SMTP, ID_SENDER_FROM_ADDRESS, ID_SENDER_FROM_NAME, ID_SENDER_BCC,
                       ID_SENDER_ORGANIZATION, ID_SENDER_REPORT_NUMBER})
            EXPECT_EQ(Field(&d, id)->GetValue(), "") << id;
        Type(&d, ID_SENDER_PORT, "");

        EXPECT_FALSE(d.TransferDataFromWindow());  // "Missing 'Sender name'!"
        Type(&d, ID_SENDER_NAME, "Home/Work");
        EXPECT_FALSE(d.TransferDataFromWindow());  // the "/"
        Type(&d, ID_SENDER_NAME, "Home");
        EXPECT_FALSE(d.TransferDataFromWindow());  // "Missing 'Server'!"
        Type(&d, ID_SENDER_SMTP, "smtp.example.org");
        EXPECT_FALSE(d.TransferDataFromWindow());  // "Missing 'Port'!"
        Type(&d, ID_SENDER_PORT, "587");
        EXPECT_FALSE(d.TransferDataFromWindow());  // "Missing 'From' address!"
        Type(&d, ID_SENDER_FROM_ADDRESS, "me@example.org");
        EXPECT_FALSE(d.TransferDataFromWindow());  // "Missing report #!"
        Type(&d, ID_SENDER_REPORT_NUMBER, "R-");
        EXPECT_FALSE(d.TransferDataFromWindow());  // must end in a digit
        Type(&d, ID_SENDER_REPORT_NUMBER, "R-1");
        Type(&d, ID_SENDER_ORGANIZATION, "Example Org");
        EXPECT_TRUE(d.TransferDataFromWindow());
        return wxID_OK;
    };
    wxTEST_DIALOG(ClickSenderButton("New"), ExpectSenderDialog(play),
                  ExpectMessage(wxID_OK, "Missing 'Sender name'!"),
                  ExpectMessage(wxID_OK, "A sender name cannot contain '/'"),
                  ExpectMessage(wxID_OK, "Missing 'Server'!"), ExpectMessage(wxID_OK, "Missing 'Port'!"),
                  ExpectMessage(wxID_OK, "Missing 'From' address!"), ExpectMessage(wxID_OK, "Missing report #!"),
                  ExpectMessage(wxID_OK, "The 'Report #' MUST have at least one\n"
                                         "numeric character at the end of the string!"));

    EXPECT_EQ(Listed(), wxArrayString(1, "Home"));
    EXPECT_EQ(Controls().SenderBox()->GetValue(), "Home");
    wxFileConfig file(wxString(), wxString(), ConfigFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    const SenderProfile stored = ReadSenderProfile(file, "Home");
    EXPECT_EQ(stored.label, "Home");
    EXPECT_EQ(stored.port, "587");
    EXPECT_EQ(stored.organization, "Example Org");
    EXPECT_EQ(stored.reportNumber, "R-1");
    YieldToEvents();
    EXPECT_EQ(Controls().SenderAddress()->GetLabel(), "<me@example.org>");
}

TEST_F(SenderDialogTest, EditingTheNameReplacesTheOldProfile) {
    g_iniPrefs.Bool(IE_INCLUDE_REPORT_NMBR) = false;
    StoreProfiles({"Alpha", "Beta"});
    Controls().SenderBox()->SetStringSelection("Alpha");

    const auto play = [](MyDialogSenderOptions& d) {
        EXPECT_EQ(Field(&d, ID_SENDER_NAME)->GetValue(), "Alpha");
        EXPECT_EQ(Field(&d, ID_SENDER_FROM_ADDRESS)->GetValue(), "alpha@example.org");
        EXPECT_EQ(Field(&d, ID_SENDER_REPORT_NUMBER)->GetValue(), "R-1");
        Type(&d, ID_SENDER_NAME, "Gamma");
        Type(&d, ID_SENDER_REPORT_NUMBER, "ignored while numbers are off");
        EXPECT_TRUE(d.TransferDataFromWindow());
        return wxID_OK;
    };
    wxTEST_DIALOG(ClickSenderButton("Edit"), ExpectSenderDialog(play));

    wxConfigBase& config = *wxGetApp().GetConfig();
    EXPECT_FALSE(config.HasGroup("/Sender/Alpha"));
    EXPECT_EQ(ReadSenderProfile(config, "Gamma").fromAddress, "alpha@example.org");
    EXPECT_EQ(ReadSenderProfile(config, "Gamma").reportNumber, "R-1");
    EXPECT_EQ(Listed(), (wxArrayString{2, std::array<const char*, 2>{"Beta", "Gamma"}.data()}));
    EXPECT_EQ(Controls().SenderBox()->GetValue(), "Gamma");
}

TEST_F(SenderDialogTest, CancelChangesNothing) {
    StoreProfiles({"Alpha"});
    Controls().SenderBox()->SetStringSelection("Alpha");
    const auto play = [](MyDialogSenderOptions& d) {
        Type(&d, ID_SENDER_NAME, "Other");
        return wxID_CANCEL;
    };
    wxTEST_DIALOG(ClickSenderButton("Edit"), ExpectSenderDialog(play));
    EXPECT_TRUE(wxGetApp().GetConfig()->HasGroup("/Sender/Alpha"));
    EXPECT_FALSE(wxGetApp().GetConfig()->HasGroup("/Sender/Other"));
    EXPECT_EQ(Listed(), wxArrayString(1, "Alpha"));
}

TEST_F(SenderDialogTest, TheReportFormatIsChosenPerProfileAndStoredByName) {
    StoreProfiles({"Alpha"});
    Controls().SenderBox()->SetStringSelection("Alpha");
    wxConfigBase& config = *wxGetApp().GetConfig();
    const auto choose = [](int shown, int chosen) {
        return [shown, chosen](MyDialogSenderOptions& d) {
            auto* format = wxStaticCast(d.FindWindow(ID_SENDER_FORMAT), wxChoice);
            EXPECT_EQ(format->GetCount(), 2u);
            EXPECT_EQ(format->GetSelection(), shown);
            format->SetSelection(chosen);
            EXPECT_TRUE(d.TransferDataFromWindow());
            return wxID_OK;
        };
    };
    // A profile stored before formats existed reads as Plain, the first entry.
    config.DeleteEntry("/Sender/Alpha/Format");
    wxTEST_DIALOG(ClickSenderButton("Edit"), ExpectSenderDialog(choose(0, 1)));
    EXPECT_EQ(config.Read("/Sender/Alpha/Format", wxString()), "ARF");
    EXPECT_EQ(ReadSenderProfile(config, "Alpha").format, ReportFormat::Arf);

    wxTEST_DIALOG(ClickSenderButton("Edit"), ExpectSenderDialog(choose(1, 0)));
    EXPECT_EQ(config.Read("/Sender/Alpha/Format", wxString()), "Plain");

    // A value written by hand that names no format shows Plain.
    config.Write("/Sender/Alpha/Format", "XML");
    wxTEST_DIALOG(ClickSenderButton("Edit"), ExpectSenderDialog(choose(0, 0)));
    EXPECT_EQ(config.Read("/Sender/Alpha/Format", wxString()), "Plain");
}

TEST_F(SenderDialogTest, DeleteSelectsAsTheUserExpects) {
    StoreProfiles({"A", "B", "C"});

    // No or Cancel: nothing changes.
    Controls().SenderBox()->SetStringSelection("B");
    wxTEST_DIALOG(ClickSenderButton("Delete"), ExpectMessage(wxID_NO, "Delete sender B ?"));
    wxTEST_DIALOG(ClickSenderButton("Delete"), ExpectMessage(wxID_CANCEL, "Delete sender B ?"));
    EXPECT_EQ(Listed().size(), 3u);

    // The second of three: the first is selected.
    wxTEST_DIALOG(ClickSenderButton("Delete"), ExpectMessage(wxID_YES, "Delete sender B ?"));
    EXPECT_FALSE(wxGetApp().GetConfig()->HasGroup("/Sender/B"));
    EXPECT_EQ(Listed(), (wxArrayString{2, std::array<const char*, 2>{"A", "C"}.data()}));
    EXPECT_EQ(Controls().SenderBox()->GetValue(), "A");
    EXPECT_EQ(g_iniPrefs.Long(IE_LAST_SENDER), 1);

    // The first: nothing is selected and the preferences reach the file.
    wxTEST_DIALOG(ClickSenderButton("Delete"), ExpectMessage(wxID_YES, "Delete sender A ?"));
    EXPECT_EQ(Listed(), wxArrayString(1, "C"));
    EXPECT_EQ(Controls().SenderBox()->GetValue(), "");
    wxFileConfig file(wxString(), wxString(), ConfigFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(file.ReadLong("/LastSender/Sender", 99), 0);

    // Without a selection nothing is removed and nothing is asked.
    ClickSenderButton("Delete");
    EXPECT_TRUE(wxGetApp().GetConfig()->HasGroup("/Sender/C"));
}

class SenderAccountTest : public SenderDialogTest {
protected:
    PrivateKeyring m_keyring;
};

TEST_F(SenderAccountTest, SecurityFillsTheUsualPortAndThePasswordGoesToTheKeyringOnly) {
    ASSERT_TRUE(m_keyring.Running()) << m_keyring.Error();
    const auto play = [](MyDialogSenderOptions& d) {
        EXPECT_TRUE(wxStaticCast(d.FindWindow(ID_SENDER_KEYRING), wxCheckBox)->GetValue());
        ChooseSecurity(&d, 1);
        EXPECT_EQ(Field(&d, ID_SENDER_PORT)->GetValue(), "587");
        ChooseSecurity(&d, 2);
        EXPECT_EQ(Field(&d, ID_SENDER_PORT)->GetValue(), "465");
        Type(&d, ID_SENDER_PORT, "2525");
        ChooseSecurity(&d, 1);
        EXPECT_EQ(Field(&d, ID_SENDER_PORT)->GetValue(), "2525");  // the user's own port stays
        TypeAccount(&d, 465, 2, "s3cret-pass");
        EXPECT_TRUE(d.TransferDataFromWindow());
        return wxID_OK;
    };
    wxTEST_DIALOG(ClickSenderButton("New"), ExpectSenderDialog(play));

    // Stored off the window's thread.
    EXPECT_TRUE(WaitFor([this] { return m_keyring.Lookup("127.0.0.1", "rita") == std::optional<std::string>("s3cret-pass"); }));
    wxFileConfig file(wxString(), wxString(), ConfigFile(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    const SenderProfile stored = ReadSenderProfile(file, "Work");
    EXPECT_EQ(stored.security, SmtpSecurity::Tls);
    EXPECT_EQ(stored.port, "465");
    EXPECT_EQ(stored.user, "rita");
    EXPECT_TRUE(stored.passwordInKeyring);
    EXPECT_EQ(file.Read("/Sender/Work/FromAddress", ""), "me@example.org");
    wxArrayString files;
    wxDir::GetAllFiles(ConfigDir(), &files);
    ASSERT_FALSE(files.empty());
    for (const wxString& path : files)
        EXPECT_FALSE(ReadFileText(path).Contains("s3cret-pass")) << path;
}

TEST_F(SenderAccountTest, TestSaysInPlainWordsWhatWorkedAndWhatFailed) {
    SmtpPeer peer({SmtpPeerOptions::Security::StartTls, "rita", "s3cret-pass"});
    ASSERT_TRUE(peer.Running()) << peer.Error();
    wxGetApp().GetConfig()->Write("/Tls/CaFile", wxString::FromUTF8(peer.CaFile()));
    const unsigned port = peer.Port();
    const auto play = [port](MyDialogSenderOptions& d) {
        TypeAccount(&d, port, 1, "s3cret-pass");
        PressTest(d);
        Type(&d, ID_SENDER_PASSWORD, "guessed");
        PressTest(d);
        return wxID_CANCEL;
    };
    wxTEST_DIALOG(ClickSenderButton("New"), ExpectSenderDialog(play),
                  ExpectMessage(wxID_OK, wxString::Format("Vantrel reached 127.0.0.1 on port %u, switched to an "
                                                          "encrypted connection (STARTTLS), and the server answered "
                                                          "its hello and accepted the login of rita.",
                                                          port)),
                  ExpectMessage(wxID_OK, "The test of the account failed.\n\nThe server 127.0.0.1 did not "
                                         "accept the user name or password."));
    EXPECT_TRUE(peer.Mails().empty());
    EXPECT_FALSE(wxGetApp().GetConfig()->HasGroup("/Sender/Work"));
}

// "Test" asks the keyring off the window's thread: a keyring that hangs
// leaves the dialog answering, and closing it ends the wait.
// The only Secret Service on the test's bus is one that never answers.
class HungKeyringDialogTest : public SenderDialogTest {
protected:
    HungKeyring m_hung;
};

TEST_F(HungKeyringDialogTest, TestLeavesTheDialogAnswering) {
    ASSERT_TRUE(m_hung.Running()) << m_hung.Error();
    const auto play = [](MyDialogSenderOptions& d) {
        TypeAccount(&d, 587, 1, "");
        wxWindow* test = d.FindWindow(ID_SENDER_TEST);
        wxCommandEvent click(wxEVT_BUTTON, ID_SENDER_TEST);
        click.SetEventObject(test);
        test->GetEventHandler()->ProcessEvent(click);
        // The dialog goes on handling its events while the keyring is silent.
        EXPECT_FALSE(WaitFor([&d] { return !d.IsTesting(); }, std::chrono::seconds(1)));
        EXPECT_FALSE(test->IsEnabled());
        EXPECT_EQ(wxStaticCast(d.FindWindow(ID_SENDER_NOTE), wxStaticText)->GetLabel(),
                  "Asking the desktop keyring for the password ...");
        return wxID_CANCEL;
    };
    wxTEST_DIALOG(ClickSenderButton("New"), ExpectSenderDialog(play));
    EXPECT_FALSE(wxGetApp().GetConfig()->HasGroup("/Sender/Work"));
}
