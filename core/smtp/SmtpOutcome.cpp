#include "core/smtp/SmtpOutcome.h"

#include <wx/intl.h>

namespace {

wxString StepName(const SmtpOutcome& outcome) {
    switch (outcome.step) {
    case SmtpStep::Connect: return _("connecting");
    case SmtpStep::Greeting: return _("the server's greeting");
    case SmtpStep::Helo: return "HELO";
    case SmtpStep::MailFrom: return "MAIL FROM";
    case SmtpStep::RcptTo: return wxString::Format("RCPT TO: <%s>", outcome.recipient);
    case SmtpStep::Data: return "DATA";
    case SmtpStep::Content: return _("sending the report text");
    case SmtpStep::EndOfData: return _("the end of the report text");
    }
    return wxString();
}

}  // namespace

wxString DescribeSmtpFailure(const SmtpOutcome& outcome, const wxString& server, unsigned port) {
    const wxString head = _("The report was not sent.") + "\n\n";
    const wxString step = wxString::Format(_("Step: %s"), StepName(outcome)) + "\n";
    switch (outcome.failure) {
    case SmtpFailure::Cancelled:
        return head + _("Sending was cancelled.");
    case SmtpFailure::Socket:
        if (outcome.socketError.IsCancelled())
            return head + _("Sending was cancelled.");
        return head + wxString::Format(_("Could not connect to %s, port %u:"), server, port) + "\n" +
               SocketErrorText(outcome.socketError);
    case SmtpFailure::Refused:
        return head + step + _("The server answered:") + "\n" + outcome.reply;
    case SmtpFailure::Closed:
        return head + step + _("The server closed the connection.");
    case SmtpFailure::TimedOut:
        return head + step +
               wxString::Format(_("The server did not answer within %ld seconds."),
                                static_cast<long>(outcome.waited.count()));
    case SmtpFailure::ReplyTooLong:
        return head + step + _("The server's answer was too long.");
    case SmtpFailure::None: break;
    }
    return wxString();
}
