// A running Vantrel and ways to drive its WhoIs window the way the user
// does: an address selected in the message, "&WhoIs\nIP", the dialog's
// buttons, a WhoIs responder on loopback as the chosen server.
#pragma once

#include "message/MessagePaneFixture.h"

#include "dialogs/MyDialogWhoIs.h"
#include "support/WhoisPeer.h"

#include <memory>

// The WhoIs window's controls, for the tests.
struct WhoIsProbe {
    explicit WhoIsProbe(MyDialogWhoIs* dialog) : d(dialog) {}
    MyDialogWhoIs* d;

    wxTextCtrl* IpField() const { return d->m_ipField; }
    wxChoice* Servers() const { return d->m_proxyList; }
    wxStyledTextCtrl* Results() const { return d->m_results; }
    wxSpinCtrl* ConnectSpin() const { return d->m_spinConnect; }
    wxSpinCtrl* ReplySpin() const { return d->m_spinReply; }
    wxButton* LookItUpButton() const { return d->m_btnLookItUp; }
    wxButton* PutToMainButton() const { return d->m_btnPutToMain; }
    wxButton* StopButton() const { return d->m_btnStopLookup; }
    wxButton* NewButton() const { return d->m_btnNewProxy; }
    wxButton* EditButton() const { return d->m_btnEditProxy; }
    wxButton* DeleteButton() const { return d->m_btnDeleteProxy; }
    wxString Text() const { return d->m_results->GetText(); }
    bool SessionClosed() const { return d->IsSessionClosed(); }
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
