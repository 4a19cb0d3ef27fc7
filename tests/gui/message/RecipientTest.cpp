// The "To:" group: "Put", "Clear", "Paste", "abuse@" and "postmaster@".
#include "MessagePaneFixture.h"

#include "core/prefs/Preferences.h"
#include "frame/MyFrame.h"
#include "gui/Ids.h"
#include "support/CaseName.h"

namespace {

struct PutCase {
    const char* name;
    bool multiple;
    bool confirm;
    const char* before;
    int answer;  // to "Clear the existing text?"; 0 when no question may come
    const char* after;
    NextStep nextStep;
};

void PrintTo(const PutCase& c, std::ostream* os) { *os << c.name; }

class PutTest : public MessagePaneTest, public testing::WithParamInterface<PutCase> {};

TEST_P(PutTest, PutsTheAbuseAddressIntoTo) {
    const PutCase& c = GetParam();
    g_iniPrefs.Bool(IE_MULTIPLE_RECIPIENTS) = c.multiple;
    g_iniPrefs.Bool(IE_OVERWRITE_CONFIRM) = c.confirm;
    Controls().ToField()->ChangeValue(c.before);
    Controls().AbuseField()->ChangeValue(wxString(c.before) == "abuse@" ? "isp.test" : "abuse@isp.test");
    Frame()->SetNextStep(NextStep::PutAbuse);

    wxWindow* put = wxWindow::FindWindowById(ID_PUT_ABUSE);
    if (c.answer) {
        wxTEST_DIALOG(Click(put), ExpectMessage(c.answer, "Clear the existing text?"));
    } else {
        Click(put);
    }
    EXPECT_EQ(Controls().ToField()->GetValue(), c.after);
    EXPECT_EQ(FrameProbe(Frame()).Step(), c.nextStep);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PutTest,
    testing::Values(
        PutCase{"several recipients appended", true, true, "old@x.test", 0, "old@x.test;abuse@isp.test", NextStep::Send},
        PutCase{"several recipients, empty field", true, false, "", 0, "abuse@isp.test", NextStep::Send},
        PutCase{"replaced without question", false, false, "old@x.test", 0, "abuse@isp.test", NextStep::Send},
        PutCase{"replaced after yes", false, true, "old@x.test", wxID_YES, "abuse@isp.test", NextStep::Send},
        PutCase{"kept after no", false, true, "old@x.test", wxID_NO, "old@x.test", NextStep::PutAbuse},
        PutCase{"typed abuse@ completed", false, true, "abuse@", 0, "abuse@isp.test", NextStep::Send}),
    CaseName());

TEST_F(MessagePaneTest, AbuseAtAsksBeforeClearingEvenWithoutOverwriteConfirm) {
    g_iniPrefs.Bool(IE_OVERWRITE_CONFIRM) = false;
    Controls().ToField()->ChangeValue("old@x.test");
    wxTEST_DIALOG(Click(Button("abuse@")), ExpectMessage(wxID_NO, "Clear the existing text?"));
    EXPECT_EQ(Controls().ToField()->GetValue(), "old@x.test");

    wxTEST_DIALOG(Click(Button("postmaster@")), ExpectMessage(wxID_YES, "Clear the existing text?"));
    EXPECT_EQ(Controls().ToField()->GetValue(), "postmaster@");

    Click(wxWindow::FindWindowById(ID_CLEAR_RECIPIENT));
    EXPECT_EQ(Controls().ToField()->GetValue(), "");
    Click(Button("abuse@"));  // an empty field: no question
    EXPECT_EQ(Controls().ToField()->GetValue(), "abuse@");
}

TEST_F(MessagePaneTest, PastedRecipientSelectsTheAutomaticPreamble) {
    wxChoice* preambles = Controls().Preambles();
    preambles->Append("Hello");
    preambles->Append("Dear abuse team");
    preambles->SetSelection(0);
    g_iniPrefs.Bool(IE_AUTO_PREAMBLE_WANTED) = true;
    g_iniPrefs.String(IE_AUTO_PREAMBLE_STRING) = "dear ABUSE team";

    PutTextOnClipboard("abuse@isp.test");
    Click(wxWindow::FindWindowById(ID_PASTE_RECIPIENT));
    EXPECT_TRUE(WaitFor([&] { return Controls().ToField()->GetValue() == "abuse@isp.test"; }))
        << Controls().ToField()->GetValue();
    EXPECT_EQ(preambles->GetSelection(), 1);
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::Send);

    g_iniPrefs.String(IE_AUTO_PREAMBLE_STRING) = "no such preamble";
    Click(wxWindow::FindWindowById(ID_PASTE_RECIPIENT));
    EXPECT_EQ(preambles->GetSelection(), wxNOT_FOUND);
}

}  // namespace
