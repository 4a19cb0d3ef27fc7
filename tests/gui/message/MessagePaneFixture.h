// A running Vantrel and small ways to drive its message pane, its "To:"
// group and its lists the way the user does.
#pragma once

#include "GuiTest.h"

#include "FrameControls.h"
#include "FrameProbe.h"
#include "WindowManager.h"

#include <wx/dataobj.h>

#include <memory>

class MessagePaneTest : public VantrelGuiTest {
protected:
    void SetUp() override;

    FrameControls Controls() const { return FrameControls(Frame()); }
    // For what no user sees: the draft, the status timer.
    FrameProbe Probe() const { return FrameProbe(Frame()); }
    // The button with this label (mnemonics included) below parent, or in
    // the whole main window.
    wxWindow* Button(const wxString& label, wxWindow* parent = nullptr) const;
    // A click reaches the button's handler as a mouse click does.
    static void Click(wxWindow* button);
    void RunMenuCommand(int id);
    // Replaces the clipboard's content; the program reads it back.
    static void PutOnClipboard(wxDataObject* data);
    static void PutTextOnClipboard(const wxString& text) { PutOnClipboard(new wxTextDataObject(text)); }
    // The pane's style at the first character of the n-th occurrence of part.
    int StyleOf(const wxString& part, int occurrence = 0) const;
    // The pane's selection as characters.
    wxString Selected() const;
};

// The same under a window manager, the main window active: for what needs
// real focus, keys and mouse clicks.
class ActiveMessagePaneTest : public MessagePaneTest {
protected:
    void SetUp() override;

private:
    std::unique_ptr<ScopedWindowManager> m_windowManager;
};
