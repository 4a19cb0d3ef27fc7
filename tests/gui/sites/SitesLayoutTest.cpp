// The "Sites" page in the smallest main window, under a window manager:
// its list, its buttons and its progress are inside the page, whole.
#include "sites/SitesFixture.h"

#include "WindowManager.h"
#include "frame/MyFrame.h"
#include "gui/Ids.h"

#include <wx/dataview.h>
#include <wx/uiaction.h>

#include <memory>
#include <wx/bookctrl.h>

TEST_F(SitesTest, ThePageIsUsableInTheSmallestWindow) {
    ScopedWindowManager windowManager;
    ASSERT_TRUE(windowManager.IsRunning()) << "openbox did not start (scripts/install-deps.sh installs it)";
    ASSERT_NO_FATAL_FAILURE(AimLookups(Peers()));
    ASSERT_NO_FATAL_FAILURE(PasteFromClipboard(SitesSpam()));
    ASSERT_TRUE(WaitForLookups());

    MyFrame* frame = Frame();
    const wxSize minimum = frame->GetMinSize();
    frame->SetSize(minimum);
    auto* book = wxDynamicCast(Panel()->GetParent(), wxBookCtrlBase);
    ASSERT_TRUE(book);
    book->SetSelection(static_cast<size_t>(book->FindPage(Panel())));
    auto* list = wxDynamicCast(wxWindow::FindWindowById(ID_SITES_LIST, Panel()), wxDataViewCtrl);
    ASSERT_TRUE(list);
    // Framed, laid out, and the page shown, for several rounds in a row.
    int rounds = 0;
    ASSERT_TRUE(WaitFor([&] {
        const bool settled = frame->IsShown() && frame->GetSize() == minimum &&
                             frame->GetClientSize().y < minimum.y && Panel()->IsShownOnScreen() &&
                             list->GetSize().y > 0;
        rounds = settled ? rounds + 1 : 0;
        return rounds >= 5;
    }));

    const wxRect page = Panel()->GetScreenRect();
    for (wxWindow* control : Panel()->GetChildren()) {
        if (!control->IsShown())
            continue;
        SCOPED_TRACE(control->GetLabel().utf8_string());
        EXPECT_TRUE(page.Contains(control->GetScreenRect())) << "outside the page";
        if (control != list && control->GetBestSize().x > 1) {
            EXPECT_GE(control->GetSize().x, control->GetBestSize().x) << "clipped";
            EXPECT_GE(control->GetSize().y, control->GetBestSize().y) << "squeezed";
        }
    }
    // The list shows a row under its header; the rest scroll.
    EXPECT_GE(list->GetSize().y, 2 * list->GetCharHeight());
    EXPECT_GE(list->GetSize().x, page.width / 2);
    EXPECT_TRUE(ShownButton(ID_STOP_SITES));
    EXPECT_TRUE(ShownButton(ID_LOOK_UP_SITES));
}

class ActiveSitesTest : public SitesTest {
protected:
    // The window manager first, so that the main window is framed and active.
    void SetUp() override {
        m_windowManager = std::make_unique<ScopedWindowManager>();
        ASSERT_TRUE(m_windowManager->IsRunning()) << "openbox did not start (scripts/install-deps.sh installs it)";
        SitesTest::SetUp();
    }

private:
    std::unique_ptr<ScopedWindowManager> m_windowManager;
};

// A click on a desk's check box, as the user gives it, takes the desk out
// of the reports and back.
TEST_F(ActiveSitesTest, AClickOnADesksCheckBoxTicksIt) {
    ASSERT_NO_FATAL_FAILURE(AimLookups(Peers()));
    ASSERT_NO_FATAL_FAILURE(PasteFromClipboard(SitesSpam()));
    ASSERT_TRUE(WaitForLookups());
    auto* book = wxDynamicCast(Panel()->GetParent(), wxBookCtrlBase);
    ASSERT_TRUE(book);
    book->SetSelection(static_cast<size_t>(book->FindPage(Panel())));
    auto* list = wxDynamicCast(wxWindow::FindWindowById(ID_SITES_LIST, Panel()), wxDataViewCtrl);
    ASSERT_TRUE(list);
    // Room for every row.
    Frame()->SetSize(wxSize(800, 700));
    ASSERT_TRUE(WaitFor([&] {
        return Frame()->IsActive() && list->IsShownOnScreen() && list->GetSize().y > 12 * list->GetCharHeight();
    }));

    const std::vector<SiteRow>& rows = Panel()->Rows();
    const auto boxOf = [&](size_t row) {
        const auto* model = static_cast<const wxDataViewIndexListModel*>(list->GetModel());
        const wxRect cell = list->GetItemRect(model->GetItem(static_cast<unsigned>(row)), list->GetColumn(0));
        const wxPoint at = list->GetMainWindow()->ClientToScreen(cell.GetPosition() + wxSize(cell.width / 2, cell.height / 2));
        return at;
    };
    const size_t network = static_cast<size_t>(Row("    Hosting network 198.51.100.") - rows.data());
    wxUIActionSimulator mouse;
    const auto click = [&](size_t row) {
        mouse.MouseMove(boxOf(row));
        YieldToEvents();
        mouse.MouseClick();
    };
    click(network);
    ASSERT_TRUE(WaitFor([&] { return Panel()->TickedDesks().size() == 3; }));
    click(network);
    EXPECT_TRUE(WaitFor([&] { return Panel()->TickedDesks().size() == 4; }));
}
