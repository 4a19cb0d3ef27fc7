// A running Vantrel and ways to drive its WhoIs window the way the user
// does: an address selected in the message, "&WhoIs\nIP", the dialog's
// buttons, a WhoIs responder on loopback as the chosen server.
#pragma once

#include "message/MessagePaneFixture.h"

#include "dialogs/MyDialogWhoIs.h"
#include "support/WhoisPeer.h"

#include <memory>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

// The WhoIs window's controls as the user finds them: by their labels, or
// as the only control of their kind.
struct WhoIsProbe {
    explicit WhoIsProbe(MyDialogWhoIs* dialog) : d(dialog) {}
    MyDialogWhoIs* d;

    wxTextCtrl* IpField() const;
    wxChoice* Servers() const;
    wxStyledTextCtrl* Results() const;
    wxSpinCtrl* ConnectSpin() const { return TimeoutSpin("Connect Timeout (sec)"); }
    wxSpinCtrl* ReplySpin() const { return TimeoutSpin("Reply Timeout (sec)"); }
    wxButton* LookItUpButton() const { return Button("Look it up!"); }
    wxButton* PutToMainButton() const { return Button("Put to &Main"); }
    wxButton* StopButton() const { return Button("&Stop Lookup"); }
    wxButton* NewButton() const { return Button("New"); }
    wxButton* EditButton() const { return Button("Edit"); }
    wxButton* DeleteButton() const { return Button("Delete"); }
    wxString Text() const { return Results()->GetText(); }
    bool SessionClosed() const { return d->IsSessionClosed(); }
    // The button labelled label; fails the test when there is none.
    wxButton* Button(const wxString& label) const;
    // The spin in the box labelled label.
    wxSpinCtrl* TimeoutSpin(const wxString& label) const;
    // The style of the results at the first character of the n-th part.
    int StyleOf(const wxString& part, int occurrence = 0) const;
};

class WhoisTest : public MessagePaneTest {
protected:
    // What the main window gives a WhoIs window it opens with nothing selected.
    WhoisWindowSetup Setup() const;
    void SetUp() override;

    // A server "local" with this entry, chosen for the next window.
    void UseServer(const std::string& entry);
    // Starts a WhoIs responder (Peer()) and makes it that server; false
    // when it did not start.
    bool Serve(const WhoisPeerOptions& options);
    WhoisPeer& Peer() const { return *m_whoisPeer; }
    // Shows text in the message pane with `selected` selected.
    void SelectInMessage(const wxString& text, const wxString& selected);
    // Presses "&WhoIs\nIP"; the window it opens.
    MyDialogWhoIs* ClickWhoIsIp();
    // Selects text in the message and presses "&WhoIs\nIP".
    MyDialogWhoIs* LookUpFromMessage(const wxString& selected);
    // Waits until the window's session has ended.
    static bool WaitForEnd(MyDialogWhoIs* dialog, std::chrono::milliseconds limit = std::chrono::seconds(20));
    // Waits until the window's connection stands.
    static bool WaitForConnection(MyDialogWhoIs* dialog);

private:
    std::unique_ptr<WhoisPeer> m_whoisPeer;
};
