// The main window under a real window manager at its smallest size: every
// group and every control in it is visible, unclipped and usable.
#include "GuiTest.h"

#include "FrameProbe.h"
#include "WindowManager.h"

#include <wx/statbox.h>

#include <sstream>
#include <vector>

namespace {

// A window's rectangle on the screen. For a group box the toolkit reports
// the screen position of its inside, below the label, with the size of the
// whole box; its position in its parent is the box's own.
wxRect ScreenRectOf(wxWindow* window) {
    if (dynamic_cast<wxStaticBox*>(window))
        return wxRect(window->GetParent()->ClientToScreen(window->GetPosition()), window->GetSize());
    return window->GetScreenRect();
}

std::string Describe(wxWindow* window) {
    std::ostringstream out;
    const wxRect r = ScreenRectOf(window);
    out << window->GetClassInfo()->GetClassName() << " \"" << window->GetLabel().utf8_string() << "\" at ("
        << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
    return out.str();
}

// Every shown descendant of `parent`.
void CollectShown(wxWindow* parent, std::vector<wxWindow*>& out) {
    for (wxWindow* child : parent->GetChildren()) {
        if (!child->IsShown())
            continue;
        out.push_back(child);
        CollectShown(child, out);
    }
}

// The panel that holds the rows: the message pane is a page beside the
// "Sites" page.
wxWindow* MainPanel(const FrameProbe& probe) {
    return probe.Message()->GetGrandParent();
}

// Every group and control of the main window's panel lies inside the client
// area, unclipped and without overlap, and the panes show whole lines.
void ExpectUsableLayout(const FrameProbe& probe) {
    wxWindow* panel = MainPanel(probe);
    const wxRect client = panel->GetScreenRect();
    std::vector<wxWindow*> shown;
    CollectShown(panel, shown);
    std::vector<wxWindow*> controls;
    int groups = 0;
    for (wxWindow* window : shown) {
        SCOPED_TRACE(Describe(window));
        EXPECT_TRUE(client.Contains(ScreenRectOf(window))) << "outside the client area";
        if (auto* box = dynamic_cast<wxStaticBox*>(window)) {
            ++groups;
            for (wxWindow* inside : box->GetChildren())
                EXPECT_TRUE(ScreenRectOf(box).Contains(ScreenRectOf(inside))) << Describe(inside);
            continue;
        }
        controls.push_back(window);
        const wxSize best = window->GetBestSize();
        if (window != probe.Message() && window != probe.Message()->GetParent() && window != probe.LogPane() &&
            window != probe.SenderAddress()) {
            EXPECT_GE(window->GetSize().y, best.y) << "squeezed";
            EXPECT_GE(window->GetSize().x, best.x) << "label clipped";
        }
    }
    EXPECT_EQ(groups, 7) << "From, To, Abuse Address, Subject, Message Preamble, Message and the log";
    // The pages and the list of them lie inside their book.
    const auto within = [](wxWindow* a, wxWindow* b) { return a->IsDescendant(b) || b->IsDescendant(a); };
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(!within(controls[i], controls[j]) && controls[i]->GetScreenRect().Intersects(controls[j]->GetScreenRect()))
                << Describe(controls[i]) << " overlaps " << Describe(controls[j]);

    // The panes show whole lines: a few of the message, two of the log.
    EXPECT_GE(probe.Message()->GetClientSize().y, 3 * probe.Message()->TextHeight(0));
    EXPECT_GE(probe.LogPane()->GetSize().y, 2 * probe.LogPane()->GetCharHeight());
    EXPECT_GE(probe.LogPane()->GetSize().x, client.width / 2);
}

}  // namespace

using WindowLayoutTest = VantrelGuiTest;

TEST_F(WindowLayoutTest, EveryGroupIsUsableAtTheMinimumSizeUnderAWindowManager) {
    ScopedWindowManager windowManager;
    ASSERT_TRUE(windowManager.IsRunning()) << "openbox did not start (scripts/install-deps.sh installs it)";
    ASSERT_TRUE(StartVantrel());
    MyFrame* frame = Frame();
    FrameProbe probe(frame);
    wxWindow* panel = MainPanel(probe);
    const wxSize minimum = frame->GetMinSize();
    frame->SetSize(minimum);
    // Settled: framed by the window manager (the title bar comes out of the
    // minimum size) and laid out in the client area that is left, for
    // several rounds in a row: mapping a window passes through layouts of an
    // empty size.
    const auto laidOut = [&] {
        return frame->IsShown() && frame->GetSize() == minimum && frame->GetClientSize().y < minimum.y &&
               panel->GetSize() == frame->GetClientSize() && probe.SenderBox()->GetSize().y > 0 &&
               probe.Message()->GetSize().y > 0;
    };
    int roundsLaidOut = 0;
    ASSERT_TRUE(WaitFor([&] {
        roundsLaidOut = laidOut() ? roundsLaidOut + 1 : 0;
        return roundsLaidOut >= 5;
    })) << "frame " << frame->GetSize().x << " x " << frame->GetSize().y;

    // The highlight draws a label bold; no step may clip or re-wrap a row.
    for (NextStep step : {NextStep::PasteMessage, NextStep::WhoIsIp, NextStep::PutAbuse, NextStep::Send}) {
        SCOPED_TRACE(static_cast<int>(step));
        frame->SetNextStep(step);
        YieldToEvents();
        frame->Layout();
        panel->Layout();
        YieldToEvents();
        ExpectUsableLayout(probe);
    }
}

// The height the window gains goes to the message pane, which holds what
// the user reads; the report log keeps a modest share of it.
TEST_F(WindowLayoutTest, TheSpareHeightGoesToTheMessagePane) {
    ScopedWindowManager windowManager;
    ASSERT_TRUE(windowManager.IsRunning()) << "openbox did not start (scripts/install-deps.sh installs it)";
    ASSERT_TRUE(StartVantrel());
    MyFrame* frame = Frame();
    FrameProbe probe(frame);
    ASSERT_TRUE(WaitFor([&] { return frame->IsShownOnScreen(); }));
    frame->Maximize();
    ASSERT_TRUE(WaitFor([&] { return frame->IsMaximized() && frame->GetSize().y > 900; }));
    WaitFor([] { return false; }, std::chrono::milliseconds(500));  // laid out in the new size

    const int message = probe.Message()->GetClientSize().y;
    const int log = probe.LogPane()->GetSize().y;
    EXPECT_GE(message, 4 * log) << message << " of the message, " << log << " of the log";
    EXPECT_GE(log, 3 * probe.LogPane()->GetCharHeight());
}
