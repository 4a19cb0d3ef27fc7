// A running Vantrel whose site lookups are aimed at peers on loopback: the
// names of the spam resolve through the test's own table, the registry
// file names RDAP peers for 198/8 and 203/8, and the domains' bootstrap
// file names RDAP peers for .example and .test. Its "Sites" page, its
// buttons and its rows as the user sees them.
#pragma once

#include "send/SendFixture.h"

#include "core/sites/SiteLookups.h"
#include "gui/SitesPanel.h"
#include "support/RdapPeer.h"

#include <map>
#include <memory>
#include <string>

class SitesTest : public SendFixture {
protected:
    void SetUp() override;

    // Where the lookups go: the first RDAP answer for each network
    // (198/8, 203/8) and for each domain (.example, .test); peers made here.
    struct Peers {
        RdapPeerOptions network198 = RdapPeerOptions::Answering("arin-nested.json");
        RdapPeerOptions network203 = RdapPeerOptions::Answering("apnic.json");
        RdapPeerOptions domainExample = RdapPeerOptions::Answering("domain-verisign-nested.json");
        RdapPeerOptions domainTest = RdapPeerOptions::Answering("domain-registrar-webform.json");
    };
    // Starts the peers and points the registry file, the bootstrap file and
    // the resolver at them; a fatal failure when one did not start.
    void AimLookups(const Peers& peers);
    RdapPeer& Network198() const { return *m_network198; }
    RdapPeer& Network203() const { return *m_network203; }
    RdapPeer& DomainExample() const { return *m_domainExample; }

    // The spam of tests/fixtures/sites-spam.eml, as bytes.
    static std::string SitesSpam();
    // Another program offers text on the clipboard; "Paste" takes it.
    void PasteFromClipboard(const std::string& text);
    // A click that reaches the button's handler as a mouse click does.
    static void Press(wxWindow* button);
    // Waits until the lookups have ended.
    bool WaitForLookups() const;

    SitesPanel* Panel() const;
    // The row whose site begins with `site`; null when none does.
    const SiteRow* Row(const wxString& site) const;
    wxWindow* ShownButton(wxWindowID id) const;

private:
    std::unique_ptr<RdapAuthority> m_authority;
    std::unique_ptr<RdapPeer> m_network198, m_network203, m_domainExample, m_domainTest;
};

// The names of the spam and the addresses the test's resolver gives them.
extern const std::map<wxString, wxString> kSpamHosts;
