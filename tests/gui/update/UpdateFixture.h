// A running Vantrel and a real HTTP server on loopback, for the tests of
// the registry refresh and the version check.
#pragma once

#include "GuiTest.h"

#include "FrameProbe.h"
#include "support/HttpPeer.h"

#include <wx/string.h>

#include <functional>
#include <vector>

class MyProgressWindow;

// The <updated> date of the shipped IPv6 registry.
constexpr const char* kShipped6Date = "2019-11-06";
// The "publication" of the shipped RDAP bootstrap file for domains.
constexpr const char* kShippedDnsPublication = "2024-01-01T00:00:00Z";

// A bootstrap file for domains with this publication, naming one service
// for .test, and the peer's path answering it.
wxString DomainBootstrapText(const wxString& publication);
wxString DomainBootstrapPath(const wxString& publication);

// One message box a check is expected to show, and the answer to give.
struct Told {
    int answer;
    wxString contains;
};

class UpdateFixture : public VantrelGuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The local registry file (the shipped one) with this <updated> date;
    // nullptr removes it, "none" leaves <updated> out.
    void PlaceLocalRegistry(const char* date);
    // The registry addresses: a path on the peer.
    void UseRegistryPath(const wxString& path);
    void UseRegistry6Path(const wxString& path);
    // Where the check downloads the bootstrap file for domains.
    void UseDomainBootstrapPath(const wxString& path);
    // Runs the registry check until it has ended, answering the message
    // boxes in order; any other message box fails the test.
    void RunIanaCheck(bool quiet, const std::vector<Told>& told);
    // Runs code with the message boxes answered in order.
    static void Answering(const std::vector<Told>& told, const std::function<void()>& code);
    // The progress window of the running check, once it shows.
    static MyProgressWindow* ProgressWindow();
    // Presses the progress window's Cancel.
    static void PressCancel(MyProgressWindow* window);

    wxString ConfigValue(const wxString& key) const;
    bool ConfigHasFile(const wxString& name) const;
    // Removes a file of the configuration folder, if it is there.
    void RemoveConfigFile(const wxString& name) const;
    FrameProbe Probe() const { return FrameProbe(Frame()); }

    HttpPeer m_peer;
};
