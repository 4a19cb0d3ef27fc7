#include "core/whois/WhoisLookup.h"

#include "core/log/TimeStamps.h"
#include "core/smtp/EnvelopeAddress.h"
#include "core/text/VisibleText.h"
#include "core/net/HttpGetRequest.h"
#include "core/whois/AnswerRange.h"
#include "core/whois/RdapAnswer.h"
#include "core/whois/RdapJson.h"
#include "core/whois/WhoisSession.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/uri.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The moment in the session's lines: "15/12/26 07:08:45".
wxString Now() {
    wxString stamp = SessionTimeStamp(wxDateTime::Now());
    return stamp.Trim();
}

wxString Quoted(const wxString& words) { return "\"" + words + "\""; }

// The host of an https address, for the status bar.
wxString HostOf(const wxString& url) { return wxURI(url).GetServer(); }

// A referral leads to a WhoIs service only: port 43, rwhois's 4321, or a
// port no system service has (above 1023). A name in an answer must not
// make the lookup send its query to a mail server or anything else.
constexpr long kHttpTooManyRequests = 429;

bool IsWhoisServicePort(uint16_t port) { return port == kWhoisPort || port == 4321 || port > 1023; }

class Lookup : private WhoisSessionObserver {
public:
    Lookup(const WhoisLookupRequest& request, WhoisLookupObserver& observer, const CancelFlag& cancel)
        : m_request(request), m_plan(request.plan), m_observer(observer), m_cancel(cancel) {}

    WhoisLookupOutcome Run() {
        m_outcome.lookedUp = m_plan.address ? m_plan.address->ToString() : m_plan.query;
        const wxString waiting = _("Waiting for Whois server ") + m_plan.selectedEntry + _(" ...");
        m_observer.Progress(VisibleText(waiting));
        Say(waiting);
        const bool endedByRdap = m_plan.rdapWanted && AskRdap();
        if (!endedByRdap)
            AskPort43();
        if (m_outcome.end == WhoisLookupEnd::Cancelled)
            return m_outcome;
        Conclude();
        return m_outcome;
    }

private:
    // The program's own text: one LF for each line end, every character visible.
    void Say(const wxString& text) {
        wxString lines = text;
        lines.Replace("\r\n", "\n");
        lines.Replace("\r", "\n");
        Show(VisibleText(lines));
    }

    void Show(const wxString& text) {
        if (text.empty())
            return;
        m_text.append(text.wc_str(), text.length());
        m_observer.Append(text);
    }

    // range: of the answer the contact came from, when it holds the address asked.
    void TakeContact(const WhoisContact& contact, size_t offset, const wxString& source,
                     const std::optional<NetworkRange>& range) {
        m_contact = contact;
        m_contact->pos += offset;
        m_contactSource = source;
        m_contactRange.reset();
        if (range && m_plan.address && range->Contains(*m_plan.address) && IsNetworkSized(*range))
            m_contactRange = range;
    }

    // True when the lookup ends here: RDAP gave the contact, or the user
    // stopped it.
    bool AskRdap() {
        const wxString port43 = ServerText(m_plan.server);
        // The plan names https services only; a plan made otherwise gets no
        // plain-http request either.
        if (!m_plan.rdapBase.Lower().StartsWith("https://") || !m_plan.address) {
            Say(wxString::Format(_("\nRDAP: the registry names no https service for this address; asking %s on port 43\n"),
                                 port43));
            return false;
        }
        const wxString url = RdapAddressUrl(m_plan.rdapBase, *m_plan.address);
        const wxString host = HostOf(url);
        Say(_("\nAsking RDAP: ") + url + "\n");
        m_observer.Progress(wxString::Format(_("Asking %s (RDAP) ..."), host));

        const HttpLimits limits = RdapHttpLimits(m_request.timeouts, m_request.answerLimit);
        HttpGetOptions options;
        options.caFile = m_request.caFile;
        options.accept = kRdapMediaType;
        const auto progress = [&](uint64_t received, uint64_t expected) {
            m_observer.Progress(wxString::Format(_("Asking %s (RDAP) ... %s"), host, DownloadedText(received, expected)));
        };
        const PacedService service = RdapService(host);
        if (m_request.pace) {
            const RegistryPace::Turn turn = m_request.pace->TakeTurn(service, m_cancel);
            if (turn == RegistryPace::Turn::Cancelled) {
                m_outcome.end = WhoisLookupEnd::Cancelled;
                return true;
            }
            if (turn == RegistryPace::Turn::BackedOff) {
                Say(wxString::Format(_("RDAP: %s asked for a pause in its queries: asking %s on port 43\n"), host,
                                     port43));
                return false;
            }
        }
        m_observer.ConnectionOpen(true);
        const HttpGetRequest get(url, limits, m_cancel, progress, options);
        m_observer.ConnectionOpen(false);
        if (get.Cancelled()) {
            m_outcome.end = WhoisLookupEnd::Cancelled;
            return true;
        }
        if (m_request.pace && get.HttpStatus() == kHttpTooManyRequests)
            m_request.pace->BackOff(service, get.RetryAfter());

        wxString failure;
        if (get.TooLarge())
            failure = wxString::Format(_("the answer is larger than %zu bytes"), m_request.answerLimit);
        else if (get.Result() != CURLE_OK)
            failure = VisibleText(wxString::FromUTF8(get.Detail()));
        else if (get.HttpStatus() >= 400 || get.HttpStatus() == 0)
            failure = wxString::Format(_("HTTP status %ld"), get.HttpStatus());
        if (failure.empty()) {
            const RdapReading reading = ReadRdapAnswer(get.Body(), m_cancel);
            if (reading.stopped) {
                m_outcome.end = WhoisLookupEnd::Cancelled;
                return true;
            }
            if (!reading.readable) {
                failure = reading.problem;
            } else {
                const wxString from = wxString::FromUTF8(get.FinalUrl());
                if (!from.empty() && from != url)
                    Say(_("Answered by: ") + from + "\n");
                const size_t offset = m_text.size();
                Show(reading.text);
                m_answered = true;
                if (reading.contact) {
                    TakeContact(*reading.contact, offset, wxString::Format(_("RDAP, %s"), HostOf(from.empty() ? url : from)),
                                reading.range);
                    return true;
                }
                failure = _("no entity has the role \"abuse\"");
            }
        }
        Say(wxString::Format(_("RDAP gave no abuse contact (%s): asking %s on port 43\n"), failure, port43));
        return false;
    }

    void AskPort43() {
        WhoisServer server = m_plan.server;
        bool rwhois = false;
        std::vector<WhoisServer> asked;
        for (int hop = 0;; ++hop) {
            if (hop > 0) {
                const wxString following = _("Following referral to ") + ServerText(server);
                m_observer.Progress(VisibleText(following + " ..."));
                Say(following + "\n");
            }
            asked.push_back(server);
            const std::optional<WhoisAnswerReading> reading = AskServer(server, rwhois, hop == 0);
            if (!reading)
                return;
            if (!reading->referral)
                return;
            const WhoisServer next = *reading->referral;
            if (!IsWhoisServicePort(next.port)) {
                Say(wxString::Format(_("Not following the referral to %s: port %u is no WhoIs service (only 43, 4321 "
                                       "and ports above 1023 are followed)\n"),
                                     ServerText(next), unsigned{next.port}));
                return;
            }
            for (const WhoisServer& before : asked)
                if (before == next) {
                    Say(wxString::Format(_("Not following the referral to %s: it was asked already\n"), ServerText(next)));
                    return;
                }
            if (hop == kMaxReferralHops) {
                Say(wxString::Format(_("Not following the referral to %s: at most %d referrals are followed\n"),
                                     ServerText(next), kMaxReferralHops));
                return;
            }
            server = next;
            rwhois = reading->referralIsRwhois;
        }
    }

    // One session; the reading of its answer when it came whole.
    std::optional<WhoisAnswerReading> AskServer(const WhoisServer& server, bool rwhois, bool first) {
        m_server = server;
        WhoisSessionRequest session;
        session.server = server;
        session.query = m_request.registries.IsArin(server)    ? "n + " + m_plan.query
                        : m_request.registries.IsJpnic(server) ? m_plan.query + "/e"  // its English answer
                                                               : m_plan.query;
        session.timeouts = m_request.timeouts;
        session.answerLimit = m_request.answerLimit;
        session.rwhois = rwhois;
        session.askedAlready = m_askedAddresses;
        const wxString name = ServerText(server);
        const PacedService service = WhoisService(server, m_request.registries);
        if (m_request.pace) {
            const RegistryPace::Turn turn = m_request.pace->TakeTurn(service, m_cancel);
            if (turn == RegistryPace::Turn::Cancelled) {
                m_outcome.end = WhoisLookupEnd::Cancelled;
                return std::nullopt;
            }
            if (turn == RegistryPace::Turn::BackedOff) {
                m_failure = wxString::Format(_("%s asked for a pause in its queries: the address is asked again later"),
                                             name);
                Say(m_failure + "\n");
                m_askAgainAt = m_request.pace->PausedUntil(service);
                return std::nullopt;
            }
        }
        m_answerStart = m_text.size();
        const WhoisOutcome outcome = RunWhoisSession(session, *this, m_cancel);
        m_observer.ConnectionOpen(false);
        if (!outcome.address.empty() && outcome.end != WhoisEnd::AskedAlready)
            m_askedAddresses.push_back({outcome.address, server.port});
        const size_t answerEnd = m_text.size();
        switch (outcome.end) {
        case WhoisEnd::Cancelled: m_outcome.end = WhoisLookupEnd::Cancelled; return std::nullopt;
        case WhoisEnd::AskedAlready:
            Say(wxString::Format(_("Not asking %s: it is %s, which was asked already\n"), name,
                                 ServerText({outcome.address, server.port})));
            return std::nullopt;
        case WhoisEnd::LookupFailed: {
            const wxString text = _("Can't find WhoIs Server: '") + server.host + "'";
            Say(text + "\n");
            if (first) {
                m_outcome.alert = VisibleText(text);
                if (!m_answered)
                    m_outcome.end = WhoisLookupEnd::ServerNotFound;
            }
            m_failure = wxString::Format(_("The WhoIs server %s was not found"), name);
            return std::nullopt;
        }
        case WhoisEnd::ConnectFailed:
            if (outcome.error.code == ETIMEDOUT)
                Say(wxString::Format(_("\nNo connection within %lld seconds.\n"),
                                     static_cast<long long>(
                                         std::min(m_request.timeouts.connect, m_request.timeouts.total).count())));
            else if (!first)
                Say("\n" + SocketErrorText(outcome.error));
            m_failure = wxString::Format(_("%s could not be reached: %s"), name,
                                         SocketErrorText(outcome.error).Strip(wxString::trailing));
            if (first)
                m_outcome.alert = m_failure;
            SayClosed();
            return std::nullopt;
        case WhoisEnd::ReplyTimedOut:
            Say(wxString::Format(_("\nThe server sent nothing for %lld seconds: the session ends here.\n"),
                                 static_cast<long long>(m_request.timeouts.reply.count())));
            break;
        case WhoisEnd::TookTooLong:
            Say(wxString::Format(_("\nThe server took longer than %lld seconds, the most one source may take: the "
                                   "session ends here.\n"),
                                 static_cast<long long>(m_request.timeouts.total.count())));
            break;
        case WhoisEnd::AnswerTooLarge:
            Say(wxString::Format(_("\nThe answer reached %zu bytes, the most kept: the rest was dropped.\n"),
                                 m_request.answerLimit));
            break;
        case WhoisEnd::ServerClosed:
            if (outcome.Cut()) {
                Say(wxString::Format(_("\nThe connection broke (%s): the answer was cut off, and no contact is taken "
                                       "from it.\n"),
                                     wxSysErrorMsgStr(outcome.error.code)));
                m_failure = wxString::Format(_("The answer of %s was cut off: the connection broke"), name);
                SayClosed();
                return std::nullopt;
            }
            break;
        }
        SayClosed();
        m_answered = true;
        const std::wstring_view answer(m_text.data() + m_answerStart, answerEnd - m_answerStart);
        WhoisAnswerReading reading = ReadWhoisAnswer(answer, m_request.abuseStrings, m_request.registries);
        // Registries refuse for their limits: a number of queries a minute, of objects a day.
        if (m_request.pace && !reading.refusal.empty()) {
            m_request.pace->BackOff(service, std::nullopt);
            m_askAgainAt = m_request.pace->PausedUntil(service);
        }
        if (reading.contact)
            TakeContact(*reading.contact, m_answerStart,
                        reading.contactFromRemarks ? wxString::Format(_("%s, in its remarks"), name) : name,
                        m_plan.address ? ReadAnswerRange(answer, *m_plan.address) : std::nullopt);
        m_last = reading;
        m_lastServer = name;
        m_failure.clear();
        return reading;
    }

    void SayClosed() {
        Say(_("\nClosing connection\n"));
        Say(wxString::Format(_("WhoIs Session Closed: %.24s. +++++++++++++++\n"), Now()));
    }

    // The session's events, on this thread.
    void Resolved(const wxString& dottedAddress) override {
        Say(wxString::Format(_("WhoIs Session started: %.24s. +++++++++++++++\n"), Now()));
        Say(wxString::Format(_("Contacting Whois proxy: %s at %s\n"), m_server.host, dottedAddress));
    }
    void Connected() override {
        Say(wxString::Format(_("Connected: %.24s. +++++++++++++++\n"), Now()));
        m_observer.ConnectionOpen(true);
        m_answerStart = m_text.size();
    }
    void Received(const wxString& text) override { Show(text); }

    // The status text, and a results line when there is no contact.
    void Conclude() {
        if (m_contact) {
            m_outcome.contact.emplace(*m_contact);
            m_outcome.range = m_contactRange;
            m_outcome.statusText =
                wxString::Format(_("Abuse contact: %s (from %s)"), m_contact->address, m_contactSource);
            return;
        }
        m_outcome.askAgainAt = m_askAgainAt;
        wxString said;
        if (!m_failure.empty())
            said = m_failure;
        else if (!m_last)
            said = _("No abuse contact was found");
        else if (m_last->refusedContact)
            said = wxString::Format(_("The abuse contact \"%s\" of %s cannot be used: %s"),
                                    QuotedText(m_last->refusedContact->address, kQuotedAddressChars), m_lastServer,
                                    m_last->refusedBecause);
        else if (!m_last->refusal.empty())
            said = wxString::Format(_("%s refused the query: %s"), m_lastServer, Quoted(m_last->refusal));
        else if (!m_last->notManagedHere.empty())
            said = wxString::Format(_("%s does not manage this address: %s"), m_lastServer,
                                    Quoted(m_last->notManagedHere));
        else if (!m_last->noContactRegistered.empty())
            said = wxString::Format(_("No abuse contact: %s says %s"), m_lastServer,
                                    Quoted(m_last->noContactRegistered));
        else if (m_last->notResponsible && m_last->referral)
            said = wxString::Format(_("%s refers to %s, which gave no answer"), m_lastServer,
                                    ServerText(*m_last->referral));
        else if (!m_last->notFound.empty())
            said = wxString::Format(_("%s has no record of this address: %s"), m_lastServer, Quoted(m_last->notFound));
        else
            said = wxString::Format(_("No abuse contact found in the answer of %s"), m_lastServer);
        m_outcome.statusText = said;
        // A server not found has said so in its own line already.
        if (m_outcome.end != WhoisLookupEnd::ServerNotFound)
            Say(said + "\n");
    }

    const WhoisLookupRequest& m_request;
    const WhoisLookupPlan& m_plan;
    WhoisLookupObserver& m_observer;
    const CancelFlag& m_cancel;

    std::wstring m_text;  // everything appended, as the window's pane holds it from the lookup's start
    WhoisLookupOutcome m_outcome;
    bool m_answered = false;  // some source answered: there is something to highlight

    WhoisServer m_server;  // being asked
    std::vector<WhoisServer> m_askedAddresses;  // the servers asked, by the addresses their names led to
    size_t m_answerStart = 0;
    std::optional<WhoisAnswerReading> m_last;
    wxString m_lastServer;
    wxString m_failure;  // why the last server gave no answer to read

    std::optional<WhoisContact> m_contact;
    wxString m_contactSource;
    std::optional<NetworkRange> m_contactRange;
    std::optional<SteadyClock::time_point> m_askAgainAt;  // a WhoIs server refused or was paused
};

}  // namespace

WhoisLookupOutcome RunWhoisLookup(const WhoisLookupRequest& request, WhoisLookupObserver& observer,
                                  const CancelFlag& cancel) {
    return Lookup(request, observer, cancel).Run();
}
