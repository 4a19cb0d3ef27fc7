// Selecting an address in the message pane: a real double-click through the
// display's input path selects the whole address, and a part of one is
// refused by "&WhoIs\nIP" as what it is.
#include "MessagePaneFixture.h"

#include "core/prefs/Preferences.h"
#include "frame/MyFrame.h"
#include "gui/PanePositions.h"

#include <wx/uiaction.h>

#include <memory>

namespace {

// Characters of two and three bytes first, so that byte and character
// positions differ everywhere below.
const wchar_t* const kMessage =
    L"Subject: Gr\u00FC\u00DFe \u20AC Deals\n"
    L"Received: from relay.spam.example (unknown [185.117.42.77])\n"
    L"\tby mx.mailbox.example (Postfix) with ESMTP id C3D4; Tue, 5 Mar 2024 10:42:18 +0000\n"
    L"Received: from x (unknown [IPv6:2001:db8:77::5e]) by relay.spam.example; Tue, 5 Mar 2024 10:42:17 +0000\n"
    L"Reply-To: rita@mailbox.example\n";

}  // namespace

class AddressSelectionTest : public ActiveMessagePaneTest {
protected:
    // Double-clicks the middle of the first occurrence of part after `after`.
    void DoubleClickOn(const wxString& part, const wxString& after = wxString()) {
        wxStyledTextCtrl* pane = Controls().Message();
        const wxString text = pane->GetText();
        const size_t from = text.find(part, after.empty() ? 0 : text.find(after));
        ASSERT_NE(from, wxString::npos) << part;
        const std::wstring_view view(text.wc_str(), text.length());
        const int byte = ByteCursor(view).ByteOf(from + part.length() / 2);
        pane->ScrollToLine(pane->LineFromPosition(byte));
        pane->SetSelection(0, 0);
        YieldToEvents();
        const wxPoint at = pane->ClientToScreen(pane->PointFromPosition(byte)) + wxPoint(2, pane->TextHeight(0) / 2);
        wxUIActionSimulator input;
        input.MouseMove(at);
        YieldToEvents();
        input.MouseDblClick();
        YieldToEvents();
    }
};

TEST_F(AddressSelectionTest, ADoubleClickSelectsTheWholeAddress) {
    g_iniPrefs.Bool(IE_AUTO_RECD_FROM) = false;
    Frame()->ShowMessage(wxString(kMessage));
    const struct {
        const char* clicked;
        const char* after;  // where to look for it
        const char* selected;
    } cases[] = {
        {"117", "", "185.117.42.77"},
        {"db8", "IPv6:", "2001:db8:77::5e"},
        {"mailbox", "rita@", "rita@mailbox.example"},
        {"relay", "", "relay"},  // no address: the editor's own word stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicked);
        DoubleClickOn(c.clicked, c.after);
        EXPECT_TRUE(WaitFor([&] { return Selected() == c.selected; })) << Selected();
    }
}

TEST_F(MessagePaneTest, WhoIsIpRefusesAPartOfAnAddressAsNotWhole) {
    Frame()->ShowMessage(wxString(kMessage));
    ASSERT_EQ(Probe().SourceAddress(), "185.117.42.77");
    wxStyledTextCtrl* pane = Controls().Message();
    const wxString text = pane->GetText();
    const size_t from = text.find("117");
    const std::wstring_view view(text.wc_str(), text.length());
    ByteCursor bytes(view);
    pane->SetSelection(bytes.ByteOf(from), bytes.ByteOf(from + 3));
    ASSERT_EQ(Selected(), "117");

    wxTEST_DIALOG(Click(Controls().WhoIsIpButton()),
                  ExpectMessage(wxID_OK, "\"117\" is not a whole IP address: it is part of \"185.117.42.77\"."));
    EXPECT_EQ(wxWindow::FindWindowById(ID_WHOIS_DIALOG), nullptr);
    // The message's source stays what the report records.
    EXPECT_EQ(Probe().SourceAddress(), "185.117.42.77");
}
