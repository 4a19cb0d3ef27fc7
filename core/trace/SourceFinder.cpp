#include "core/trace/SourceFinder.h"

#include "core/trace/ReceivedFields.h"
#include "core/trace/ReceivedHop.h"
#include "core/trace/RegisteredDomain.h"

#include <wx/intl.h>

namespace {

// RFC 5321 (section 6.3) takes a hundred Received lines for a mail loop;
// no way of one message through the recipient's own hosts is longer.
constexpr int kMostReceivedLines = 100;

bool IsLocalHostName(const wxString& name) {
    return name == L"localhost" || name == L"localhost.localdomain";
}

// The hosts that count as the user's own: the setting, or, while it is
// empty, the first receiving host and the hosts of its registered domain.
class OwnHosts {
public:
    explicit OwnHosts(const MailHosts& setting) : m_setting(setting) {}

    // Under the empty setting the first line written by a mail host (not a
    // mailbox collection on the user's own computer) names them.
    void Learn(const ReceivedHop& hop) {
        if (!m_setting.IsEmpty() || m_known || hop.fetched || IsLocalHostName(hop.byHost))
            return;
        if (hop.byAddress && ScopeOf(*hop.byAddress) == AddressScope::Loopback)
            return;
        if (hop.byHost.empty() && !hop.byAddress)
            return;
        m_known = true;
        m_host = hop.byHost;
        m_address = hop.byAddress;
        m_domain = RegisteredDomainOf(hop.byHost);  // none when the host is named by its address
    }

    bool HasName(const wxString& name) const {
        if (name.empty())
            return false;
        if (!m_setting.IsEmpty())
            return m_setting.HasName(name);
        if (!m_known)
            return false;
        return name == m_host || (!m_domain.empty() && RegisteredDomainOf(name) == m_domain);
    }

    bool HasAddress(const IpAddress& address) const {
        if (!m_setting.IsEmpty())
            return m_setting.HasAddress(address);
        return m_known && m_address && *m_address == address;
    }

private:
    const MailHosts& m_setting;
    bool m_known = false;
    wxString m_host;
    std::optional<IpAddress> m_address;
    wxString m_domain;
};

bool IsInternal(AddressScope scope) {
    switch (scope) {
    case AddressScope::Loopback:
    case AddressScope::Private:
    case AddressScope::LinkLocal:
    case AddressScope::UniqueLocal:
    case AddressScope::SharedNat:
        return true;
    default:
        return false;
    }
}

// Addresses no mail can come from: a trusted host that wrote one wrote
// nothing to report.
bool CannotSend(AddressScope scope) {
    return scope == AddressScope::Unspecified || scope == AddressScope::Multicast || scope == AddressScope::Reserved;
}

// Did the host that wrote `hop` take the message from a host of the
// user's own way? `below` is the next line down, when there is one.
bool SenderIsTrusted(const ReceivedHop& hop, const std::optional<ReceivedHop>& below, const OwnHosts& own) {
    if (hop.authenticated)
        return true;
    if (hop.fromAddress && (IsInternal(ScopeOf(*hop.fromAddress)) || own.HasAddress(*hop.fromAddress)))
        return true;
    if (!hop.fromAddress && IsLocalHostName(hop.fromName))
        return true;
    if (!own.HasName(hop.fromName))
        return false;
    if (hop.fromNameChecked)
        return true;
    // A name the sender gave itself counts once the line below bears it
    // out: one of the user's hosts wrote it, or a host at this very address.
    return below && (own.HasName(below->byHost) ||
                     (below->byAddress && hop.fromAddress && *below->byAddress == *hop.fromAddress));
}

wxString HandedTo(const ReceivedHop& hop) {
    wxString text = hop.byHost.empty() ? wxString(_("handed over")) : wxString::Format(_("handed to %s"), hop.byHost);
    if (hop.date)
        text += wxString::Format(_(" at %s"), TimeAsWritten(*hop.date));
    return text;
}

// `why` for the user; `reportWhy` for the abuse desk where it must be put otherwise.
SourceFinding NoSource(const wxString& why, const wxString& reportWhy = wxString()) {
    SourceFinding finding;
    finding.status = wxString::Format(_("No source found: %s"), why);
    finding.how = wxString::Format(_("No source address was found: %s."), reportWhy.empty() ? why : reportWhy);
    return finding;
}

}  // namespace

SourceFinding FindSpamSource(std::wstring_view text, const MailHosts& myHosts) {
    ReceivedFieldReader reader(text);
    int number = 0;
    auto read = [&]() -> std::optional<ReceivedHop> {
        const std::optional<FieldSpan> field = reader.Next();
        if (!field)
            return std::nullopt;
        return ParseReceivedHop(text, *field, ++number);
    };

    OwnHosts own(myHosts);
    std::optional<ReceivedHop> below = read();
    if (!below)
        return NoSource(_("the message has no Received lines"));
    while (below) {
        const ReceivedHop hop = std::move(*below);
        if (hop.number > kMostReceivedLines)
            return NoSource(wxString::Format(_("more than %d Received lines, as only a mail loop makes, lie within "
                                               "your own mail hosts, private networks and logins"),
                                             kMostReceivedLines),
                            wxString::Format(_("more than %d Received lines, as only a mail loop makes, lie within "
                                               "the recipient's own mail hosts, private networks and logins"),
                                             kMostReceivedLines));
        below = read();
        own.Learn(hop);
        if (!hop.hasFrom || hop.fetched || SenderIsTrusted(hop, below, own))
            continue;

        if (!hop.fromAddress)
            return NoSource(wxString::Format(_("Received line %d does not say from which address %s took the message"),
                                             hop.number, hop.byHost.empty() ? wxString(_("the host")) : hop.byHost));
        if (CannotSend(ScopeOf(*hop.fromAddress)))
            return NoSource(wxString::Format(_("Received line %d gives %s, an address no mail comes from"), hop.number,
                                             hop.fromAddress->ToString()));
        SourceFinding finding;
        SpamSource& source = finding.source.emplace(SpamSource{*hop.fromAddress, hop.fromAddressSpan, hop.number,
                                                               hop.byHost, hop.date, hop.recipient});
        finding.status = wxString::Format(_("Source %s: %s (Received line %d)"), source.address.ToString(),
                                          HandedTo(hop), hop.number);
        finding.how = wxString::Format(
            _("Received line %d is the first, from the top, in which a mail host of the recipient took the message "
              "from an address outside the recipient's own hosts, private networks and logins; "
              "the lines below it may be forged and were not used."),
            hop.number);
        return finding;
    }
    return NoSource(
        wxString::Format(_("all %d Received lines lie within your own mail hosts, private networks, logins and "
                           "mailbox collections"),
                         number),
        wxString::Format(_("all %d Received lines lie within the recipient's own mail hosts, private networks, "
                           "logins and mailbox collections"),
                         number));
}
