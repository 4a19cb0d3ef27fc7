// "Paste" and " Clear " of the message group: the clipboard's text in the
// pane, coloured, and what the window shows afterwards.
#include "MessagePaneFixture.h"

#include "ClipboardOwner.h"
#include "app/MyApp.h"
#include "core/prefs/Preferences.h"
#include "frame/MyFrame.h"
#include "gui/Ids.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// CR LF line ends and characters of two and three UTF-8 bytes before the
// things to colour, so that every position is off between bytes and characters.
const char* const kSpam =
    "Received: from unknown ([10.0.0.1]) by mx.t\xc3\xa9st\r\n"
    "Received: from relay ([10.0.0.2])\r\n"
    "From: \"J\xc3\xb6rg \xe2\x82\xac\" <sales@spam.test>\r\n"
    "To: victim@home.test\r\n"
    "\r\n"
    "Gr\xc3\xbc\xc3\x9f" "e! Buy at http://1.2.3.4.shop.test/buy?now or write to me@shop.test. Unknown\r\n";

wxString Spam() { return wxString::FromUTF8(kSpam); }

int StyleOfSlot(ColorSlot slot) { return static_cast<int>(slot); }

struct OwnerCase {
    const char* target;
    bool latin1;            // the bytes offered are the text in Latin-1, else UTF-8
    const char* message;    // UTF-8
    const char* recipient;  // UTF-8
};

void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.target; }

// Pasting text that another program offers under one X11 target only.
class ClipboardOwnerTest : public MessagePaneTest, public testing::WithParamInterface<OwnerCase> {
protected:
    std::unique_ptr<ClipboardOwner> Offer(const wxString& text) const {
        const wxScopedCharBuffer bytes = GetParam().latin1 ? text.mb_str(wxConvISO8859_1) : text.utf8_str();
        return std::make_unique<ClipboardOwner>(std::string(bytes.data(), bytes.length()), GetParam().target);
    }
};

TEST_P(ClipboardOwnerTest, BothPastesTakeTheTextWhicheverTargetIsOffered) {
    const OwnerCase& c = GetParam();
    const wxString message = wxString::FromUTF8(c.message);
    std::unique_ptr<ClipboardOwner> owner = Offer(message);
    ASSERT_TRUE(owner->Ready()) << "xclip offers no " << c.target;

    Click(Controls().PasteMessageButton());
    wxString shown = message;
    shown.Replace("\r\n", "\n");
    EXPECT_EQ(Controls().Message()->GetText(), shown);
    EXPECT_EQ(StyleOf("Received: from"), StyleOfSlot(ColorSlot::Received));
    EXPECT_EQ(StyleOf("([10.0.0.1])"), StyleOfSlot(ColorSlot::BracketedIp));
    EXPECT_EQ(StyleOf("me@shop"), StyleOfSlot(ColorSlot::Email));
    EXPECT_EQ(StyleOf(wxString::FromUTF8("Gr\xc3\xbc\xc3\x9f" "e")), StyleOfSlot(ColorSlot::Plain));
    EXPECT_TRUE(Controls().StatusText(0).StartsWith("No source found; ")) << Controls().StatusText(0);
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::WhoIsIp);

    // The "To:" group's "Paste" reads the same way, at the insertion point.
    const wxString recipient = wxString::FromUTF8(c.recipient);
    owner.reset();
    owner = Offer(recipient);
    ASSERT_TRUE(owner->Ready()) << "xclip offers no " << c.target;
    Controls().ToField()->ChangeValue("abuse@isp.test;");
    Controls().ToField()->SetInsertionPointEnd();
    Click(wxWindow::FindWindowById(ID_PASTE_RECIPIENT));
    EXPECT_EQ(Controls().ToField()->GetValue(), "abuse@isp.test;" + recipient);
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::Send);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ClipboardOwnerTest,
    testing::Values(OwnerCase{"UTF8_STRING", false,
                              "Received: from unknown ([10.0.0.1]) by mx.t\xc3\xa9st \xe2\x82\xac\r\n"
                              "Gr\xc3\xbc\xc3\x9f" "e from me@shop.test\r\n",
                              "abuse@r\xc3\xa9seau.test \xe2\x82\xac"},
                    OwnerCase{"STRING", true,
                              "Received: from unknown ([10.0.0.1]) by mx.t\xc3\xa9st \xc2\xa4\r\n"
                              "Gr\xc3\xbc\xc3\x9f" "e from me@shop.test\r\n",
                              "abuse@r\xc3\xa9seau.test"}),
    [](const auto& info) { return std::string(info.param.target); });

}  // namespace

TEST_F(MessagePaneTest, ANulInTheClipboardsTextKeepsWhatFollowsIt) {
    // Once the text ended at the first NUL and the rest of the spam was lost
    // without a word; a NUL that only ends the text, as in C, adds nothing.
    ClipboardOwner owner(std::string("Received: from x\0y ([10.0.0.1])\nme@shop.test\n\0", 46), "UTF8_STRING");
    ASSERT_TRUE(owner.Ready()) << "xclip offers no UTF8_STRING";
    Click(Controls().PasteMessageButton());
    EXPECT_EQ(Controls().Message()->GetText(), wxString(L"Received: from x\ufffdy ([10.0.0.1])\nme@shop.test\n"));
}

// The bound of a message file holds for the clipboard too: more is refused
// with the same reason before it is decoded, by both pastes, and the pane
// and the "To:" field keep what they show.
TEST_F(MessagePaneTest, AClipboardLargerThanTheBoundIsRefusedByBothPastes) {
    wxGetApp().GetConfig()->Write("/MessageFile/MaxSizeMiB", 1L);
    Frame()->ShowMessage("kept message\n");
    Controls().ToField()->ChangeValue("kept@example.net");
    const std::string large = std::string("Received: from [192.0.2.7]\n") + std::string((1 << 20) + 10, 'x');
    ClipboardOwner owner(large, "UTF8_STRING");
    ASSERT_TRUE(owner.Ready());

    const wxString told = "Can't paste the clipboard's text:\nit is larger than 1 MiB.";
    wxTEST_DIALOG(Click(Controls().PasteMessageButton()), ExpectMessage(wxID_OK, told));
    EXPECT_EQ(Controls().Message()->GetText(), "kept message\n");
    wxTEST_DIALOG(Click(Controls().PasteRecipientButton()), ExpectMessage(wxID_OK, told));
    EXPECT_EQ(Controls().ToField()->GetValue(), "kept@example.net");

    // Within the bound the text is taken.
    ClipboardOwner fits(std::string("Received: from [192.0.2.7]\n") + std::string(1 << 19, 'x'), "UTF8_STRING");
    ASSERT_TRUE(fits.Ready());
    Click(Controls().PasteMessageButton());
    EXPECT_TRUE(Controls().Message()->GetText().StartsWith("Received: from [192.0.2.7]\n"));
}

// An owner that sends its text one byte at a time, each just within the
// wait for it, once held the window for as long as it kept going; the
// whole transfer now has its deadline, and both pastes refuse a text that
// has not all come by then.
TEST_F(MessagePaneTest, AClipboardSentTooSlowlyIsRefusedAtItsDeadline) {
    Frame()->ShowMessage("kept message\n");
    Controls().ToField()->ChangeValue("kept@example.net");
    HostileClipboardOwner::Answer slow;
    slow.bytes = "Received: from [192.0.2.7]\n";  // would take 40 s
    slow.chunkSize = 1;
    slow.chunkInterval = std::chrono::milliseconds(1500);  // each wait for a chunk lasts up to 3 s
    const wxString told = "Can't paste the clipboard's text:\nthe program holding it did not send it all within 4 seconds.";
    for (const bool recipient : {false, true}) {
        SCOPED_TRACE(recipient ? "the To: group's Paste" : "the message group's Paste");
        HostileClipboardOwner owner({{"UTF8_STRING", slow}});
        ASSERT_TRUE(owner.Ready());
        wxTEST_DIALOG(Click(recipient ? Controls().PasteRecipientButton() : Controls().PasteMessageButton()),
                      ExpectMessage(wxID_OK, told));
        // The owner was still sending when the paste gave up.
        EXPECT_TRUE(owner.SentChunks(2, std::chrono::seconds(5)));
        EXPECT_EQ(Controls().Message()->GetText(), "kept message\n");
        EXPECT_EQ(Controls().ToField()->GetValue(), "kept@example.net");
    }
}

namespace {

struct PropertyCase {
    const char* name;
    std::map<std::string, HostileClipboardOwner::Answer> answers;
    const char* pasted;  // nullptr: no text
};

void PrintTo(const PropertyCase& c, std::ostream* os) { *os << c.name; }

HostileClipboardOwner::Answer Items(const char* type, int format, std::vector<uint32_t> items) {
    HostileClipboardOwner::Answer answer;
    answer.type = type;
    answer.format = format;
    answer.items = std::move(items);
    return answer;
}

HostileClipboardOwner::Answer Text(const char* type, std::string bytes, size_t chunkSize = 0) {
    HostileClipboardOwner::Answer answer;
    answer.type = type;
    answer.bytes = std::move(bytes);
    answer.chunkSize = chunkSize;
    return answer;
}

// Items whose bytes read as text, so that taken as text they would paste.
const std::vector<uint32_t> kTextLikeItems = {0x6d6f7266, 0x6f6f6620};  // "from foo"

class ClipboardPropertyTest : public MessagePaneTest, public testing::WithParamInterface<PropertyCase> {};

// Only 8-bit text types are text: data of format 32 or of type ATOM was
// once taken as text with its padding.
TEST_P(ClipboardPropertyTest, OnlyTextOfAnEightBitTextTypeIsPasted) {
    const PropertyCase& c = GetParam();
    Frame()->ShowMessage("kept message\n");
    Frame()->SetStatusText("something else", 0);
    HostileClipboardOwner owner(c.answers);
    ASSERT_TRUE(owner.Ready());
    Click(Controls().PasteMessageButton());
    if (c.pasted) {
        EXPECT_EQ(Controls().Message()->GetText(), wxString::FromUTF8(c.pasted));
    } else {
        EXPECT_EQ(Controls().Message()->GetText(), "kept message\n");
        EXPECT_EQ(Controls().StatusText(0), "Nothing pasted: the clipboard holds no text");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Properties, ClipboardPropertyTest,
    testing::Values(
        PropertyCase{"AtomsOfFormat32",
                     {{"UTF8_STRING", Items("ATOM", 32, kTextLikeItems)}, {"STRING", Items("ATOM", 32, kTextLikeItems)}},
                     nullptr},
        PropertyCase{"TextTypeOfFormat32",
                     {{"UTF8_STRING", Items("UTF8_STRING", 32, kTextLikeItems)},
                      {"STRING", Items("STRING", 32, kTextLikeItems)}},
                     nullptr},
        PropertyCase{"TextTypeOfFormat16", {{"STRING", Items("STRING", 16, {0x7266, 0x6d6f})}}, nullptr},
        PropertyCase{"AnotherType", {{"UTF8_STRING", Text("COMPOUND_TEXT", "from foo")}}, nullptr},
        PropertyCase{"AtomsThenLatin1",
                     {{"UTF8_STRING", Items("ATOM", 32, kTextLikeItems)}, {"STRING", Text("STRING", "caf\xE9\n")}},
                     "caf\xC3\xA9\n"},
        PropertyCase{"InChunksInTime",
                     {{"UTF8_STRING", Text("UTF8_STRING", "Received: from [192.0.2.7]\nGr\xC3\xBC\xC3\x9F" "e\n", 5)}},
                     "Received: from [192.0.2.7]\nGr\xC3\xBC\xC3\x9F" "e\n"},
        PropertyCase{"ChunksOfATypeThatIsNoText",
                     {{"UTF8_STRING", Text("INTEGER", "from foo and more", 4)}},
                     nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST_F(MessagePaneTest, PasteShowsTheClipboardTextColouredAndPointsToWhoIs) {
    g_iniPrefs.String(IE_URL_COLOR) = "#123456";
    PutTextOnClipboard(Spam());
    Click(Controls().PasteMessageButton());

    wxStyledTextCtrl* pane = Controls().Message();
    wxString expected = Spam();
    expected.Replace("\r\n", "\n");
    EXPECT_EQ(pane->GetText(), expected);
    EXPECT_TRUE(pane->GetReadOnly());

    EXPECT_EQ(StyleOf("Received: from"), StyleOfSlot(ColorSlot::Received));
    EXPECT_EQ(StyleOf("from relay"), StyleOfSlot(ColorSlot::Received));
    EXPECT_EQ(StyleOf("unknown"), StyleOfSlot(ColorSlot::Unknown));
    EXPECT_EQ(StyleOf("([10.0.0.1])"), StyleOfSlot(ColorSlot::BracketedIp));
    EXPECT_EQ(StyleOf("10.0.0.1])"), StyleOfSlot(ColorSlot::BracketedIp));
    EXPECT_EQ(StyleOf("sales@"), StyleOfSlot(ColorSlot::Email));
    EXPECT_EQ(StyleOf("shop.test/buy"), StyleOfSlot(ColorSlot::Url));
    EXPECT_EQ(StyleOf("now or"), StyleOfSlot(ColorSlot::Url));  // "?now" is part of the path
    EXPECT_EQ(StyleOf(" or write"), StyleOfSlot(ColorSlot::Plain));
    EXPECT_EQ(StyleOf("me@shop"), StyleOfSlot(ColorSlot::Email));
    EXPECT_EQ(StyleOf("Unknown"), StyleOfSlot(ColorSlot::Plain));
    EXPECT_EQ(StyleOf(wxString::FromUTF8("t\xc3\xa9st")), StyleOfSlot(ColorSlot::Plain));

    EXPECT_EQ(pane->StyleGetForeground(StyleOfSlot(ColorSlot::Url)), wxColour("#123456"));
    EXPECT_EQ(pane->StyleGetForeground(StyleOfSlot(ColorSlot::Received)), wxColour("#008000"));
    // Plain text and every background in the theme's colours (black on
    // white on a light desktop).
    EXPECT_EQ(pane->StyleGetForeground(StyleOfSlot(ColorSlot::Plain)),
              wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    EXPECT_EQ(pane->StyleGetBackground(StyleOfSlot(ColorSlot::Email)),
              wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));

    // Both hops come from private addresses: no source to name or select.
    EXPECT_TRUE(Controls().StatusText(0).StartsWith("No source found; ")) << Controls().StatusText(0);
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(Probe().SourceAddress(), "");
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::WhoIsIp);
    YieldToEvents();
    EXPECT_EQ(wxWindow::FindWindowById(ID_WHOIS_IP)->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(Controls().PasteMessageButton()->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
}

// The source of a spam: the host that handed it to the recipient's own
// hosts. Characters of two and three bytes and CR LF line ends come first,
// so its position is off between bytes and characters.
const char* const kSourceSpam =
    "Subject: Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac\r\n"
    "Received: from mx2.mailbox.example (mx2.mailbox.example [198.51.100.12])\r\n"
    "\tby imap.mailbox.example (Postfix) with ESMTPS id B2C3; Tue, 5 Mar 2024 10:42:19 +0000\r\n"
    "Received: from relay.spam.example (unknown [185.117.42.77])\r\n"
    "\tby mx2.mailbox.example (Postfix) with ESMTP id C3D4; Tue, 5 Mar 2024 10:42:18 +0000\r\n"
    "From: <offers@spam.example>\r\n"
    "\r\n"
    "Buy now!\r\n";

TEST_F(MessagePaneTest, PasteNamesTheSourceAndSelectsItWhenWanted) {
    const wxString said = "Source 185.117.42.77 (Received line 2)";
    PutTextOnClipboard(wxString::FromUTF8(kSourceSpam));
    g_iniPrefs.Bool(IE_AUTO_RECD_FROM) = false;
    Click(Controls().PasteMessageButton());
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(Controls().StatusText(0), said);
    EXPECT_EQ(Probe().SourceAddress(), "185.117.42.77");

    g_iniPrefs.Bool(IE_AUTO_RECD_FROM) = true;
    Click(Controls().PasteMessageButton());
    EXPECT_EQ(Selected(), "185.117.42.77");
    EXPECT_EQ(Controls().StatusText(0), said);

    // Another message takes the place of the first, and its source too.
    PutTextOnClipboard("Received: from pc ([192.168.1.5]) by mx.home.test; Tue, 5 Mar 2024 10:42:18 +0000\n");
    Click(Controls().PasteMessageButton());
    EXPECT_EQ(Selected(), "");
    EXPECT_TRUE(Controls().StatusText(0).StartsWith("No source found; ")) << Controls().StatusText(0);
    EXPECT_EQ(Probe().SourceAddress(), "");

    PutTextOnClipboard(wxString::FromUTF8(kSourceSpam));
    Click(Controls().PasteMessageButton());
    EXPECT_EQ(Probe().SourceAddress(), "185.117.42.77");
    Click(Button(" Clear "));
    EXPECT_EQ(Probe().SourceAddress(), "");
}

TEST_F(MessagePaneTest, PasteWithoutTextKeepsThePaneAndSaysSo) {
    PutTextOnClipboard(Spam());
    Click(Controls().PasteMessageButton());
    const wxString shown = Controls().Message()->GetText();
    Controls().ToField()->ChangeValue("abuse@isp.test");
    Frame()->SetNextStep(NextStep::PutAbuse);

    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    PutOnClipboard(new wxBitmapDataObject(wxBitmap(4, 4)));
    Frame()->SetStatusText("something else", 0);
    Click(Controls().PasteMessageButton());
    EXPECT_EQ(Controls().Message()->GetText(), shown);
    EXPECT_EQ(StyleOf("sales@"), StyleOfSlot(ColorSlot::Email));
    EXPECT_EQ(Controls().StatusText(0), "Nothing pasted: the clipboard holds no text");
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::PutAbuse);

    Frame()->SetStatusText("something else", 0);
    Click(wxWindow::FindWindowById(ID_PASTE_RECIPIENT));
    EXPECT_EQ(Controls().ToField()->GetValue(), "abuse@isp.test");
    EXPECT_EQ(Controls().StatusText(0), "Nothing pasted: the clipboard holds no text");
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::PutAbuse);
}

TEST_F(MessagePaneTest, ClearEmptiesAndAPasteColoursAfreshWithoutAppending) {
    PutTextOnClipboard("first text unknown\n");
    Click(Controls().PasteMessageButton());
    PutTextOnClipboard(Spam());
    Click(Controls().PasteMessageButton());
    EXPECT_FALSE(Controls().Message()->GetText().Contains("first text"));

    Click(Button(" Clear "));
    EXPECT_EQ(Controls().Message()->GetLength(), 0);
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::PasteMessage);

    Click(Controls().PasteMessageButton());
    EXPECT_EQ(StyleOf("me@shop"), StyleOfSlot(ColorSlot::Email));
    EXPECT_EQ(StyleOf("([10.0.0.2])"), StyleOfSlot(ColorSlot::BracketedIp));
}

TEST_F(MessagePaneTest, TheEmptyPaneShowsAHintOnlyWhileItHoldsNoText) {
    wxStyledTextCtrl* pane = Controls().Message();
    const auto hintShown = [pane] {
        return pane->AnnotationGetLines(0) > 0 &&
               pane->AnnotationGetText(0) ==
                   "Paste the full source of a spam message here, or drop a message file" &&
               pane->AnnotationGetVisible() != wxSTC_ANNOTATION_HIDDEN;
    };
    // Text put in moves an annotation down with its line.
    const auto hintOnAnyLine = [pane] {
        for (int line = 0; line < pane->GetLineCount(); ++line)
            if (pane->AnnotationGetLines(line) > 0)
                return true;
        return false;
    };
    EXPECT_TRUE(hintShown());
    EXPECT_EQ(pane->GetLength(), 0);  // the hint is no part of the text

    PutTextOnClipboard(Spam());
    Click(Controls().PasteMessageButton());
    EXPECT_FALSE(hintOnAnyLine());

    Click(Button(" Clear "));
    EXPECT_TRUE(hintShown());

    // Nothing on the clipboard: the pane stays empty and keeps its hint.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    PutOnClipboard(new wxBitmapDataObject(wxBitmap(4, 4)));
    Click(Controls().PasteMessageButton());
    EXPECT_TRUE(hintShown());

    PutTextOnClipboard("x\ny\n");
    Click(Controls().PasteMessageButton());
    EXPECT_FALSE(hintOnAnyLine());
}
