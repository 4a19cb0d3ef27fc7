// The batch window of an mbox of spam: every message a row, its source
// found as the window stands, a message without one marked and never
// ticked, the rows sorted by the column clicked.
#include "FrameProbe.h"
#include "GuiTest.h"

#include "batch/BatchWindow.h"
#include "core/mailbox/MboxIndex.h"
#include "frame/MyFrame.h"

#include <wx/ffile.h>

namespace {

const wxString kJunk = wxString(VANTREL_TEST_FIXTURES_DIR) + "/batch/junk.mbox";

class BatchWindowTest : public VantrelGuiTest {
protected:
    void SetUp() override {
        VantrelGuiTest::SetUp();
        ASSERT_TRUE(StartVantrel());
    }
    void TearDown() override {
        StopVantrel();
        VantrelGuiTest::TearDown();
    }

    static BatchWindow* ShownBatchWindow() {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* window = dynamic_cast<BatchWindow*>(top); window && window->IsShown())
                return window;
        return nullptr;
    }

    // The texts of one column, as the table shows them from the top.
    static std::vector<wxString> Column(const BatchWindow& window, BatchColumn column) {
        std::vector<wxString> texts;
        for (long line = 0; line < window.GetList()->GetItemCount(); ++line)
            texts.push_back(window.GetList()->GetItemText(line, static_cast<int>(column)));
        return texts;
    }

    static void ClickColumn(BatchWindow& window, BatchColumn column) {
        wxListEvent click(wxEVT_LIST_COL_CLICK, window.GetList()->GetId());
        click.SetEventObject(window.GetList());
        click.m_col = static_cast<int>(column);
        window.GetList()->GetEventHandler()->ProcessEvent(click);
    }

    void OpenJunk() const { FrameProbe(Frame()).ShowMailbox(OpenMbox(kJunk)); }
};

TEST_F(BatchWindowTest, AnMboxOpensWithEveryMessageAndItsSource) {
    OpenJunk();
    BatchWindow* window = ShownBatchWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !window->IsFindingSources(); }, std::chrono::seconds(30)));

    EXPECT_EQ(window->GetList()->GetItemCount(), 3);
    EXPECT_EQ(Column(*window, BatchColumn::Subject),
              (std::vector<wxString>{"No trace at all", wxString::FromUTF8("Crédit immédiat"), "Cheap pills"}))
        << "oldest first, the encoded words decoded";
    EXPECT_EQ(Column(*window, BatchColumn::Source), (std::vector<wxString>{"", "203.0.113.50", "185.117.42.77"}));
    EXPECT_TRUE(Column(*window, BatchColumn::Status)[0].StartsWith("no source")) << Column(*window, BatchColumn::Status)[0];
    EXPECT_EQ(window->GetProgressText()->GetLabel(), "3 messages, 1 without a source");
    EXPECT_FALSE(window->GetCancelButton()->IsEnabled());

    const size_t untraced = window->RowAt(0);
    EXPECT_FALSE(window->Batch().CanSend(untraced)) << "a message without a source is never sent";
    EXPECT_FALSE(window->Batch().Row(untraced).ticked);
}

TEST_F(BatchWindowTest, AColumnClickedSortsByItAndAgainTheOtherWay) {
    OpenJunk();
    BatchWindow* window = ShownBatchWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !window->IsFindingSources(); }, std::chrono::seconds(30)));

    ClickColumn(*window, BatchColumn::Source);
    EXPECT_EQ(Column(*window, BatchColumn::Source), (std::vector<wxString>{"", "185.117.42.77", "203.0.113.50"}));
    ClickColumn(*window, BatchColumn::Source);
    EXPECT_EQ(Column(*window, BatchColumn::Source), (std::vector<wxString>{"203.0.113.50", "185.117.42.77", ""}));
    ClickColumn(*window, BatchColumn::From);
    EXPECT_EQ(Column(*window, BatchColumn::From)[0], "Deals <deals@spam.example>");
}

// Cancel stops the finding where it is: the rows not reached stay new, and
// the window says how far it came.
TEST_F(BatchWindowTest, CancelStopsFindingTheSourcesAndKeepsWhatWasFound) {
    wxFFile junk(kJunk, "rb");
    wxString one;
    ASSERT_TRUE(junk.ReadAll(&one));
    const wxString path = ConfigDir() + "/many.mbox";
    wxFFile many(path, "wb");
    ASSERT_TRUE(many.IsOpened());
    // Enough messages that the finding is still going when Cancel is pressed.
    for (int i = 0; i < 5000; ++i)
        many.Write(one + "\n");
    many.Close();

    FrameProbe(Frame()).ShowMailbox(OpenMbox(path));
    BatchWindow* window = ShownBatchWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->GetCancelButton()->IsEnabled());
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(window->GetCancelButton());
    window->GetCancelButton()->GetEventHandler()->ProcessEvent(click);
    ASSERT_TRUE(WaitFor([&] { return !window->IsFindingSources(); }, std::chrono::seconds(30)));

    const size_t rows = window->Batch().Size();
    EXPECT_EQ(rows, 15000u);
    EXPECT_GT(window->Batch().CountOf(BatchState::New), 0u) << "rows not reached stay new";
    EXPECT_TRUE(window->GetProgressText()->GetLabel().StartsWith("Stopped: sources of "))
        << window->GetProgressText()->GetLabel();
    EXPECT_FALSE(window->GetCancelButton()->IsEnabled());
}

TEST_F(BatchWindowTest, AFileThatIsNoMailboxIsToldAndOpensNoWindow) {
    const wxString path = ConfigDir() + "/not-a-mailbox.mbox";
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened());
    file.Write(wxString("This is no mailbox.\n"));
    file.Close();
    wxTEST_DIALOG(FrameProbe(Frame()).ShowMailbox(OpenMbox(path)), ExpectMessage(wxID_OK));
    EXPECT_EQ(ShownBatchWindow(), nullptr);
}

}  // namespace
