// "Set Font - Spam Reporter" and "Set Font - WhoIs": the chosen font shows
// at once on the text already shown, in every style, and after a restart;
// a font without a face, a cancelled chooser and values out of range
// change nothing the toolkit cannot take.
#include "whois/WhoisFixture.h"

#include "core/prefs/Preferences.h"
#include "frame/MyFrame.h"
#include "gui/Ids.h"
#include "gui/PaneEditScope.h"

#include <wx/dcmemory.h>
#include <wx/fontdlg.h>
#include <wx/image.h>

namespace {

// Expects the font chooser; `user` looks at its data, chooses and returns
// how it ends.
class ExpectFont : public wxExpectModalBase<wxFontDialog, ExpectFont> {
public:
    explicit ExpectFont(std::function<int(wxFontData&)> user) : m_user(std::move(user)) {}

protected:
    int OnInvoked(wxFontDialog* chooser) const override { return m_user(chooser->GetFontData()); }

private:
    std::function<int(wxFontData&)> m_user;
};

// Chooses font, after checking the size the chooser starts with.
ExpectFont Choose(const wxFont& font, int initialSize) {
    return ExpectFont([font, initialSize](wxFontData& data) {
        EXPECT_EQ(data.GetInitialFont().GetPointSize(), initialSize);
        data.SetChosenFont(font);
        return wxID_OK;
    });
}

const wxString kFace = "DejaVu Sans Mono";

wxFont BoldItalic(int size) { return wxFont(wxFontInfo(size).FaceName(kFace).Bold().Italic()); }

// The style's font is the chosen one; its colour stays.
void ExpectStyleFont(wxStyledTextCtrl* pane, int style, int size, bool boldItalic = true) {
    SCOPED_TRACE(style);
    EXPECT_EQ(pane->StyleGetFaceName(style), kFace);
    EXPECT_EQ(pane->StyleGetSize(style), size);
    EXPECT_EQ(pane->StyleGetBold(style), boldItalic);
    EXPECT_EQ(pane->StyleGetItalic(style), boldItalic);
}

const char* const kMessage = "Received: from unknown ([10.0.0.1])\nTo: rn@victim.test\nSee http://spam.example/\n";

// The ink of the pane's text drawn as the pane lays out its lines, and as
// the font alone would space them: lines closer than that cut off what
// reaches the font's edges.
struct Ink {
    int asLaidOut;
    int asTheFontSpacesThem;
};

int DarkPixels(wxStyledTextCtrl* pane) {
    const wxRect area(0, 0, 600, 300);
    wxBitmap bitmap(area.width, area.height);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        pane->FormatRange(true, 0, pane->GetLength(), &memory, &memory, area, area);
    }
    const wxImage image = bitmap.ConvertToImage();
    int dark = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            dark += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 300;
    return dark;
}

Ink InkOf(wxStyledTextCtrl* pane) {
    const int ascent = pane->GetExtraAscent();
    const int descent = pane->GetExtraDescent();
    const int asLaidOut = DarkPixels(pane);
    pane->SetExtraAscent(0);
    pane->SetExtraDescent(0);
    const int plain = DarkPixels(pane);
    pane->SetExtraAscent(ascent);
    pane->SetExtraDescent(descent);
    return {asLaidOut, plain};
}

// Underscores at the bottom of one line, accents at the top of the next.
const char* const kEdges = "________ ____\n\xC3\x89\xC3\x89\xC3\x89 \xC3\x82\xC3\x82 gjpqy_\n________ \xC3\x85\xC3\x85\n";

}  // namespace

class FontsTest : public WhoisTest {
protected:
    void SetMessageFont() { RunMenuCommand(Probe().FontMessageItem()->GetId()); }
    void SetWhoIsFont() { RunMenuCommand(Probe().FontWhoIsItem()->GetId()); }
    struct Stored {
        wxString face;
        int32_t size, weight, style;
    };
    static Stored MessageFont() {
        return {g_iniPrefs.String(IE_FONT_VANTREL_NAME), g_iniPrefs.Long(IE_FONT_VANTREL_SIZE),
                g_iniPrefs.Long(IE_FONT_VANTREL_WEIGHT), g_iniPrefs.Long(IE_FONT_VANTREL_STYLE)};
    }
};

TEST_F(FontsTest, TheMessageFontShowsAtOnceInEveryStyleAndAfterARestart) {
    Frame()->ShowMessage(kMessage);
    Click(wxWindow::FindWindowById(ID_MUNGE, Frame()));
    wxStyledTextCtrl* pane = Probe().Message();
    const wxColour urlColour = pane->StyleGetForeground(StyleOf("http://spam.example/"));
    const int styles[] = {wxSTC_STYLE_DEFAULT,          StyleOf("Received: from"), StyleOf("unknown"),
                          StyleOf("([10.0.0.1])"),      StyleOf("http://spam.example/"),
                          StyleOf("**Deleted**"),       StyleOf("See")};

    wxTEST_DIALOG(SetMessageFont(), Choose(BoldItalic(12), 8));
    const Stored stored = MessageFont();
    EXPECT_EQ(stored.face, kFace);
    EXPECT_EQ(stored.size, 12);
    EXPECT_EQ(stored.weight, 92);
    EXPECT_EQ(stored.style, 93);
    for (int style : styles)
        ExpectStyleFont(pane, style, 12);
    EXPECT_EQ(pane->StyleGetForeground(StyleOf("http://spam.example/")), urlColour);
    EXPECT_EQ(pane->StyleGetForeground(MyFrame::kMungedStyle), *wxRED);
    EXPECT_EQ(g_iniPrefs.Long(IE_FONT_WHOIS_SIZE), 8) << "the other font stays";

    // The empty pane's hint, in its own slanted style, takes it too.
    Click(Button(" Clear "));
    ASSERT_GT(pane->AnnotationGetLines(0), 0);
    ExpectStyleFont(pane, pane->AnnotationGetStyle(0), 12);
    // An upright font leaves the hint slanted.
    wxTEST_DIALOG(SetMessageFont(), Choose(wxFont(wxFontInfo(10).FaceName(kFace)), 12));
    EXPECT_EQ(pane->StyleGetSize(MyFrame::kHintStyle), 10);
    EXPECT_TRUE(pane->StyleGetItalic(MyFrame::kHintStyle));
    EXPECT_FALSE(pane->StyleGetItalic(wxSTC_STYLE_DEFAULT));

    wxTEST_DIALOG(SetMessageFont(), Choose(BoldItalic(12), 10));
    StopVantrel();
    ASSERT_TRUE(StartVantrel());
    ExpectStyleFont(Probe().Message(), wxSTC_STYLE_DEFAULT, 12);
    Frame()->ShowMessage(kMessage);
    ExpectStyleFont(Probe().Message(), StyleOf("http://spam.example/"), 12);
}

TEST_F(FontsTest, NoFaceCancelAndValuesOutOfRangeLeaveTheToolkitSafe) {
    const Stored before = MessageFont();
    wxTEST_DIALOG(SetMessageFont(), ExpectFont([](wxFontData& data) {
                      data.SetChosenFont(wxNullFont);
                      return wxID_OK;
                  }),
                  ExpectMessage(wxID_OK, "You must select a font"));
    wxTEST_DIALOG(SetMessageFont(), ExpectFont([](wxFontData& data) {
                      data.SetChosenFont(BoldItalic(20));
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(MessageFont().face, before.face);
    EXPECT_EQ(MessageFont().size, before.size);
    EXPECT_EQ(MessageFont().weight, before.weight);
    EXPECT_EQ(MessageFont().style, before.style);

    // Numbers from a hand-edited file: the chooser starts from the defaults.
    g_iniPrefs.String(IE_FONT_VANTREL_NAME) = "";
    g_iniPrefs.Long(IE_FONT_VANTREL_SIZE) = 5000;
    g_iniPrefs.Long(IE_FONT_VANTREL_WEIGHT) = 3;
    g_iniPrefs.Long(IE_FONT_VANTREL_STYLE) = 0;
    wxTEST_DIALOG(SetMessageFont(), ExpectFont([](wxFontData& data) {
                      const wxFont initial = data.GetInitialFont();
                      EXPECT_EQ(initial.GetPointSize(), 8);
                      EXPECT_EQ(initial.GetWeight(), wxFONTWEIGHT_NORMAL);
                      EXPECT_EQ(initial.GetStyle(), wxFONTSTYLE_NORMAL);
                      // A size typed far beyond what a pane can show.
                      data.SetChosenFont(wxFont(wxFontInfo(400).FaceName(kFace)));
                      return wxID_OK;
                  }));
    EXPECT_EQ(MessageFont().size, 8);
    EXPECT_EQ(MessageFont().face, kFace);
    EXPECT_EQ(Probe().Message()->StyleGetSize(wxSTC_STYLE_DEFAULT), 8);
}

TEST_F(FontsTest, TheWhoIsFontReachesAnOpenWindowAtOnce) {
    // No window: only the preferences change.
    const int messageSize = Probe().Message()->StyleGetSize(wxSTC_STYLE_DEFAULT);
    wxTEST_DIALOG(SetWhoIsFont(), Choose(BoldItalic(14), 8));
    EXPECT_EQ(g_iniPrefs.String(IE_FONT_WHOIS_NAME), kFace);
    EXPECT_EQ(g_iniPrefs.Long(IE_FONT_WHOIS_SIZE), 14);
    EXPECT_EQ(g_iniPrefs.Long(IE_FONT_WHOIS_WEIGHT), 92);
    EXPECT_EQ(g_iniPrefs.Long(IE_FONT_WHOIS_STYLE), 93);
    EXPECT_EQ(Probe().Message()->StyleGetSize(wxSTC_STYLE_DEFAULT), messageSize);

    MyDialogWhoIs* dialog = nullptr;
    wxTEST_DIALOG(dialog = LookUpFromMessage("127.0.0.1"), ExpectMessage(wxID_OK, "loopback"));
    ASSERT_TRUE(dialog);
    wxStyledTextCtrl* results = WhoIsProbe(dialog).Results();
    ASSERT_GT(results->GetLength(), 0);
    ExpectStyleFont(results, results->GetStyleAt(0), 14);

    wxTEST_DIALOG(SetWhoIsFont(), Choose(wxFont(wxFontInfo(11).FaceName(kFace)), 14));
    ExpectStyleFont(results, results->GetStyleAt(0), 11, false);
    ExpectStyleFont(results, wxSTC_STYLE_DEFAULT, 11, false);
}

// Both panes show every line whole, whatever the font's size: no underscore
// or accent is cut off by lines drawn closer than the font spaces them.
TEST_F(FontsTest, BothPanesShowUnderscoresAndAccentsWhole) {
    MyDialogWhoIs* whois = nullptr;
    wxTEST_DIALOG(whois = LookUpFromMessage("127.0.0.9"), ExpectMessage(wxID_OK, "loopback"));
    wxStyledTextCtrl* results = WhoIsProbe(whois).Results();
    for (const int size : {8, 9, 12, 18, 22}) {
        SCOPED_TRACE(size);
        wxTEST_DIALOG(SetMessageFont(), ExpectFont([size](wxFontData& data) {
                          data.SetChosenFont(wxFont(wxFontInfo(size).FaceName("DejaVu Sans")));
                          return wxID_OK;
                      }));
        Frame()->ShowMessage(wxString::FromUTF8(kEdges));
        const Ink message = InkOf(Probe().Message());
        EXPECT_EQ(message.asLaidOut, message.asTheFontSpacesThem) << "the message pane";

        wxTEST_DIALOG(SetWhoIsFont(), ExpectFont([size](wxFontData& data) {
                          data.SetChosenFont(wxFont(wxFontInfo(size).FaceName("DejaVu Sans Mono")));
                          return wxID_OK;
                      }));
        {
            PaneEditScope edit(results);
            results->SetText(wxString::FromUTF8(kEdges));
        }
        const Ink answer = InkOf(results);
        EXPECT_EQ(answer.asLaidOut, answer.asTheFontSpacesThem) << "the WhoIs results";
    }
}
