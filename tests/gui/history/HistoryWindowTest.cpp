// The report history in the running program: a report the server accepted
// is listed in the History window and exported; the same message sent
// again to the same desk asks first; a history that cannot be opened is
// told once and the reports go on.
#include "send/SendFixture.h"

#include "core/history/ProgramHistory.h"
#include "dialogs/MyDialogHistory.h"
#include "gui/Ids.h"
#include "support/Spawn.h"

#include <nlohmann/json.hpp>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/ffile.h>

namespace {

const wxString kSpam =
    "Received: from [192.0.2.7] by mx.example.org; Sun, 3 Jan 2027 10:00:00 +0000\n"
    "Message-ID: <pills.1@spam.example>\n"
    "Subject: Cheap pills\n"
    "\n"
    "Buy now at http://pills.example/\n";

// The same spam from another mailbox: other line ends and another delivery's header.
const wxString kSameSpamElsewhere =
    "Received: from [192.0.2.7] by relay.example.com; Sun, 3 Jan 2027 11:00:00 +0000\r\n"
    "Delivered-To: other@example.com\r\n"
    "Subject: Cheap pills\r\n"
    "\r\n"
    "Buy now at http://pills.example/\r\n";

class HistoryWindowTest : public SendFixture {
protected:
    void SendSpam(const wxString& desk, const wxString& spam = kSpam) {
        FillComposer(desk, spam);
        ClickSend();
    }
    // File > History..., and the window it shows.
    MyDialogHistory* OpenHistory() {
        wxCommandEvent command(wxEVT_MENU, ID_HISTORY);
        command.SetEventObject(Frame());
        Frame()->ProcessWindowEvent(command);
        return FindHistory();
    }
    static MyDialogHistory* FindHistory() {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* history = dynamic_cast<MyDialogHistory*>(window); history && !history->IsBeingDeleted())
                return history;
        return nullptr;
    }
    static void Tick(wxCheckBox* box, bool on) {
        box->SetValue(on);
        wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
        click.SetEventObject(box);
        click.SetInt(on);
        box->ProcessWindowEvent(click);
    }
    // The rows of the CSV file as Python's csv module reads them.
    nlohmann::json ReadCsv(const wxString& path) {
        const std::string output = (m_dir.File("rows.json")).utf8_string();
        const pid_t reader = SpawnProgram("/usr/bin/python3",
                                          {std::string(VANTREL_TEST_PEERS_DIR) + "/../gui/history/read_csv.py",
                                           path.utf8_string()},
                                          {}, {}, output);
        EXPECT_GT(reader, 0);
        const std::optional<int> status = WaitForProgramEnd(reader, std::chrono::seconds(30));
        EXPECT_TRUE(status && *status == 0);
        return nlohmann::json::parse(ReadFileText(output).utf8_string(), nullptr, false);
    }

    TempDir m_dir;
};

TEST_F(HistoryWindowTest, ASentReportIsListedFilteredAndExported) {
    StoreProfile("127.0.0.1", m_peer.Port(), "=A7");
    SendSpam("Abuse@Example.net");
    ASSERT_EQ(m_peer.Mails().size(), 1u);

    MyDialogHistory* window = OpenHistory();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->IsShown());
    HistoryListCtrl* list = window->GetList();
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, HistoryListCtrl::Desk), "abuse@example.net");
    EXPECT_EQ(list->GetItemText(0, HistoryListCtrl::Address), "192.0.2.7");
    EXPECT_EQ(list->GetItemText(0, HistoryListCtrl::Number), "=A7");
    EXPECT_EQ(list->GetItemText(0, HistoryListCtrl::Sender), "Home");
    EXPECT_EQ(list->GetItemText(0, HistoryListCtrl::MessageId), "pills.1@spam.example");
    EXPECT_EQ(window->GetCount()->GetLabel(), "1 report");

    // A second report, to another desk, shows in the open window.
    SendSpam("noc@example.net");
    EXPECT_EQ(list->GetItemCount(), 2);

    window->GetDeskFilter()->SetValue("NOC@");
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, HistoryListCtrl::Desk), "noc@example.net");
    window->GetDeskFilter()->SetValue("");
    window->GetAddressFilter()->SetValue("198.51.100.");
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_FALSE(window->GetExportButton()->IsEnabled());
    window->GetAddressFilter()->SetValue("192.0.2.7");
    EXPECT_EQ(list->GetItemCount(), 2);
    // A day counts once it is ticked; the picker's own shows a day all along.
    window->GetFromDay()->SetValue(wxDateTime::Today().Add(wxDateSpan::Day()));
    window->ShowRows();
    EXPECT_EQ(list->GetItemCount(), 2);
    Tick(window->GetFromWanted(), true);
    EXPECT_TRUE(window->GetFromDay()->IsEnabled());
    EXPECT_EQ(list->GetItemCount(), 0);
    window->GetFromDay()->SetValue(wxDateTime::Today());
    window->ShowRows();  // a value set by the program sends no change event
    EXPECT_EQ(list->GetItemCount(), 2);
    Tick(window->GetUntilWanted(), true);
    window->GetUntilDay()->SetValue(wxDateTime::Today().Subtract(wxDateSpan::Day()));
    window->ShowRows();
    EXPECT_EQ(list->GetItemCount(), 0);
    window->GetUntilDay()->SetValue(wxDateTime::Today());
    window->ShowRows();
    EXPECT_EQ(list->GetItemCount(), 2);

    const wxString path = m_dir.File("history.csv");
    wxCommandEvent click(wxEVT_BUTTON, window->GetExportButton()->GetId());
    click.SetEventObject(window->GetExportButton());
    wxTEST_DIALOG(window->GetExportButton()->GetEventHandler()->ProcessEvent(click),
                  wxExpectModal<wxFileDialog>(path));
    EXPECT_TRUE(ReadFileText(path).Contains("\r\n"));
    const nlohmann::json rows = ReadCsv(path);
    ASSERT_TRUE(rows.is_array()) << rows.dump();
    ASSERT_EQ(rows.size(), 3u) << rows.dump();
    EXPECT_EQ(rows[0][3], "Desk");
    EXPECT_EQ(rows[1][3], "noc@example.net");
    EXPECT_EQ(rows[2][3], "abuse@example.net");
    EXPECT_EQ(rows[2][1], "'=A7") << "a formula is kept as text";
    EXPECT_EQ(rows[2][5], "192.0.2.7");
    EXPECT_EQ(rows[2][6], "pills.1@spam.example");
    EXPECT_EQ(rows[2][8], "Plain");

    window->Close();
    EXPECT_TRUE(WaitFor([] { return FindHistory() == nullptr; }));
}

TEST_F(HistoryWindowTest, AnExportThatCannotBeWrittenIsToldAndLeavesNoFile) {
    StoreProfile("127.0.0.1", m_peer.Port());
    SendSpam("abuse@example.net");
    MyDialogHistory* window = OpenHistory();
    ASSERT_TRUE(window);
    const wxString path = m_dir.File("no-such-folder") + "/history.csv";
    wxCommandEvent click(wxEVT_BUTTON, window->GetExportButton()->GetId());
    click.SetEventObject(window->GetExportButton());
    wxTEST_DIALOG(window->GetExportButton()->GetEventHandler()->ProcessEvent(click),
                  wxExpectModal<wxFileDialog>(path), ExpectMessage(wxID_OK, "could not be written"));
    EXPECT_FALSE(wxFileExists(path));
    window->Destroy();
}

// Until a day is ticked, every report is listed, whenever it was sent.
TEST_F(HistoryWindowTest, ReportsOfEarlierDaysAreListedWithoutADayTicked) {
    {
        ProgramHistory earlier(ConfigDir());
        ReportRecord row;
        row.reportedAt = 1577836800;  // 2020-01-01
        row.desk = "abuse@old.example";
        earlier.Record({row});
        ASSERT_FALSE(earlier.TakeWarning());
    }
    MyDialogHistory* window = OpenHistory();
    ASSERT_TRUE(window);
    ASSERT_EQ(window->GetList()->GetItemCount(), 1);
    EXPECT_EQ(window->GetList()->GetItemText(0, HistoryListCtrl::Desk), "abuse@old.example");
    EXPECT_TRUE(window->GetList()->GetItemText(0, HistoryListCtrl::Time).StartsWith("20")) << "a date, the user's clock";
    window->Destroy();
}

// A long history: the window lists the newest and says how many there
// are; the export has them all.
TEST_F(HistoryWindowTest, ALongHistoryListsTheNewestAndExportsAll) {
    const int64_t many = kHistoryRowsShown + 1;
    {
        ProgramHistory earlier(ConfigDir());
        std::vector<ReportRecord> rows(static_cast<size_t>(many));
        for (int64_t i = 0; i < many; ++i) {
            rows[static_cast<size_t>(i)].reportedAt = 1577836800 + i;
            rows[static_cast<size_t>(i)].desk = wxString::Format("abuse@net%lld.example", static_cast<long long>(i));
        }
        earlier.Record(rows);
        ASSERT_FALSE(earlier.TakeWarning());
    }
    MyDialogHistory* window = OpenHistory();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetList()->GetItemCount(), kHistoryRowsShown);
    EXPECT_EQ(window->GetList()->GetItemText(0, HistoryListCtrl::Desk),
              wxString::Format("abuse@net%lld.example", static_cast<long long>(many - 1)));
    EXPECT_EQ(window->GetCount()->GetLabel(),
              wxString::Format("The newest %lld of %lld reports; the filters narrow them",
                               static_cast<long long>(kHistoryRowsShown), static_cast<long long>(many)));

    const wxString path = m_dir.File("all.csv");
    wxCommandEvent click(wxEVT_BUTTON, window->GetExportButton()->GetId());
    click.SetEventObject(window->GetExportButton());
    wxTEST_DIALOG(window->GetExportButton()->GetEventHandler()->ProcessEvent(click),
                  wxExpectModal<wxFileDialog>(path));
    const nlohmann::json rows = ReadCsv(path);
    ASSERT_TRUE(rows.is_array()) << rows.dump();
    EXPECT_EQ(rows.size(), static_cast<size_t>(many) + 1);
    EXPECT_EQ(rows.back()[3], "abuse@net0.example");

    window->GetDeskFilter()->SetValue("net42.");
    EXPECT_EQ(window->GetList()->GetItemCount(), 1);
    EXPECT_EQ(window->GetCount()->GetLabel(), "1 report");
    window->Destroy();
}

TEST_F(HistoryWindowTest, TheSameMessageToTheSameDeskIsSentAgainOnlyWhenTheUserSaysSo) {
    StoreProfile("127.0.0.1", m_peer.Port());
    SendSpam("abuse@example.net");
    ASSERT_EQ(m_peer.Mails().size(), 1u);
    const wxString number = StoredReportNumber();

    FillComposer("abuse@example.net", kSameSpamElsewhere);
    wxTEST_DIALOG(ClickSend(), ExpectMessage(wxID_NO, "to abuse@example.net.\n\nReport again?"));
    EXPECT_EQ(m_peer.Mails().size(), 1u);
    EXPECT_EQ(StoredReportNumber(), number);
    EXPECT_EQ(Probe().ToField()->GetValue(), "abuse@example.net") << "nothing sent, the composer as it was";

    // Another desk has not had it.
    SendSpam("noc@example.net", kSameSpamElsewhere);
    EXPECT_EQ(m_peer.Mails().size(), 2u);

    FillComposer("abuse@example.net", kSpam);
    wxTEST_DIALOG(ClickSend(), ExpectMessage(wxID_YES, "Report again?"));
    EXPECT_EQ(m_peer.Mails().size(), 3u);
}

TEST_F(HistoryWindowTest, AHistoryThatCannotBeOpenedIsToldOnceAndReportsGoOn) {
    wxFFile garbage(ConfigDir() + "/history.sqlite", "wb");
    ASSERT_TRUE(garbage.IsOpened());
    garbage.Write(std::string(4096, 'x').data(), 4096);
    garbage.Close();
    StoreProfile("127.0.0.1", m_peer.Port());

    FillComposer("abuse@example.net", kSpam);
    wxTEST_DIALOG(ClickSend(), ExpectMessage(wxID_OK, "is damaged"));
    EXPECT_EQ(m_peer.Mails().size(), 1u);
    EXPECT_TRUE(IpLog().Contains("abuse@example.net"));
    EXPECT_EQ(StoredReportNumber(), "ABC124");
    EXPECT_TRUE(ReportLog().Contains("not kept in the history"));

    // Told once: the same message goes again without a question.
    SendSpam("abuse@example.net");
    EXPECT_EQ(m_peer.Mails().size(), 2u);

    MyDialogHistory* window = OpenHistory();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetList()->GetItemCount(), 0);
    EXPECT_TRUE(window->GetCount()->GetLabel().StartsWith("The history cannot be read")) << window->GetCount()->GetLabel();
    window->Destroy();
}

}  // namespace
