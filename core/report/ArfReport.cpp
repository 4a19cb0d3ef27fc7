#include "core/report/ArfReport.h"

#include "core/app/Version.h"
#include "core/message/Munging.h"
#include "core/net/IpAddress.h"
#include "core/report/GMimeObjects.h"
#include "core/report/MailAddress.h"
#include "core/report/MailEncoding.h"
#include "core/report/ReportComposer.h"
#include "core/report/ReportContent.h"
#include "core/report/SpamMessage.h"
#include "core/text/TextBytes.h"
#include "core/trace/ReceivedHop.h"

#include <gmime/gmime.h>
#include <wx/intl.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <string>

namespace {

const char* const kLineEnd = "\r\n";
// The longest line of mail (RFC 5322 section 2.1.1), its CR LF not counted.
constexpr size_t kMaxFieldLine = 998;

void InitGMime() {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

std::string Serialized(GMimeObject* object) {
    const GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new());
    GMimeFormatOptions* options = g_mime_format_options_new();
    g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_DOS);
    g_mime_object_write_to_stream(object, options, stream.get());
    g_mime_format_options_free(options);
    const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream.get()));
    return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

bool IsAscii(const std::string& bytes) {
    for (const unsigned char byte : bytes)
        if (byte >= 0x80)
            return false;
    return true;
}

wxString FirstAddress(InternetAddressList* list) {
    if (!list || internet_address_list_length(list) == 0)
        return wxString();
    InternetAddress* address = internet_address_list_get_address(list, 0);
    if (!INTERNET_ADDRESS_IS_MAILBOX(address))
        return wxString();
    return wxString::FromUTF8(internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address)));
}

// --- the machine-readable part --------------------------------------------

// An address fit for a report field: plain ASCII, nothing that breaks a line.
bool IsReportableAddress(const wxString& address) { return address.IsAscii() && IsMailAddress(address); }

// The address Source-IP names: the source's, or the address of the sites
// a hosting network is asked about; none for a registrar.
std::optional<IpAddress> ReportedIp(const ReportDesk& desk, const SourceFinding& finding) {
    switch (desk.kind) {
    case ReportKind::SourceNetwork:
        if (finding.source)
            return finding.source->address;
        return std::nullopt;
    case ReportKind::HostingNetwork:
        return ParseIpAddress(desk.address);
    case ReportKind::Registrar:
        return std::nullopt;
    }
    return std::nullopt;
}

std::string ReportedDomainField(const wxString& written) {
    const wxString domain = HostNameOf(std::wstring_view(written.wc_str(), written.length()));
    return domain.empty() ? std::string() : "Reported-Domain: " + domain.ToStdString() + "\n";
}

// A link as a field of RFC 5965 takes it: a URI, whose characters that no
// URI holds (RFC 3986: blanks, controls, "<", non-ASCII, ...) are
// percent-encoded as UTF-8. A link too long for one line of mail is left
// out here; the readable part names it.
std::string ReportedUriField(const wxString& url) {
    static const char kHex[] = "0123456789ABCDEF";
    static const std::string kUriMarks = "-._~:/?#[]@!$&'()*+,;=%";
    std::string uri;
    for (const unsigned char byte : Utf8Bytes(url)) {
        if (byte < 0x80 && (std::isalnum(byte) || kUriMarks.find(static_cast<char>(byte)) != std::string::npos)) {
            uri += static_cast<char>(byte);
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        }
    }
    const std::string field = "Reported-Uri: " + uri;
    return uri.empty() || field.size() > kMaxFieldLine ? std::string() : field + "\n";
}

std::string FeedbackFields(const ReportFields& fields, const SourceFinding& finding, GMimeMessage* spam) {
    const ProgramVersion& v = fields.version;
    std::string text = "Feedback-Type: abuse\n";
    text += wxString::Format("User-Agent: Vantrel/%d.%d.%d\n", v.major, v.minor, v.build).ToStdString();
    text += "Version: 1\n";
    const ReportDesk& desk = fields.desk;
    if (const std::optional<IpAddress> address = ReportedIp(desk, finding))
        text += "Source-IP: " + address->ToString().ToStdString() + "\n";
    if (finding.source && finding.source->date)
        text += "Arrival-Date: " + DateAsWritten(*finding.source->date).ToStdString() + "\n";
    const std::string senderDomain = ReportedDomainField(DomainOf(FirstAddress(g_mime_message_get_from(spam))));
    const std::string registered =
        desk.kind == ReportKind::Registrar ? ReportedDomainField(desk.domain) : std::string();
    text += registered;
    if (senderDomain != registered)
        text += senderDomain;
    for (const wxString& url : desk.urls)
        text += ReportedUriField(url);
    // A munged message hides its recipient; the report must not name it.
    if (!fields.munged && !fields.body.Contains(MungeMarker())) {
        wxString recipient = finding.source ? finding.source->recipient : wxString();
        if (!IsReportableAddress(recipient))
            recipient = FirstAddress(g_mime_message_get_addresses(spam, GMIME_ADDRESS_TYPE_TO));
        if (IsReportableAddress(recipient))
            text += "Original-Rcpt-To: <" + recipient.ToStdString() + ">\n";
    }
    return text;
}

// A part of the given type holding `content` as it is, 7bit.
GObjectPtr<GMimePart> PartWithContent(const char* type, const char* subtype, const std::string& content) {
    GObjectPtr<GMimePart> part(g_mime_part_new_with_type(type, subtype));
    const GObjectPtr<GMimeStream> stream = MemoryStream(content);
    const GObjectPtr<GMimeDataWrapper> wrapper(
        g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(part.get(), wrapper.get());
    g_mime_part_set_content_encoding(part.get(), GMIME_CONTENT_ENCODING_7BIT);
    return part;
}

// --- the report ------------------------------------------------------------

std::string ReadableText(const ReportContent& content) {
    wxString text;
    for (const wxString& line : content.LeadingLines())
        text += line + "\n";
    if (text.find_first_not_of(" \t\n") == wxString::npos)
        text = _("This is a report of spam in the Abuse Reporting Format (RFC 5965); the spam is attached.") + "\n";
    return Utf8Bytes(text);
}

std::string ReportBody(const ReportFields& fields, const ReportContent& content) {
    InitGMime();
    const GObjectPtr<GMimeMultipart> report(g_mime_multipart_new_with_subtype("report"));
    g_mime_object_set_content_type_parameter(GMIME_OBJECT(report.get()), "report-type", "feedback-report");

    // UTF-8, as the plain report is written.
    const GObjectPtr<GMimePart> readable = PartWithContent("text", "plain", ReadableText(content));
    g_mime_object_set_content_type_parameter(GMIME_OBJECT(readable.get()), "charset", "utf-8");
    g_mime_part_set_content_encoding(
        readable.get(), g_mime_part_get_best_content_encoding(readable.get(), GMIME_ENCODING_CONSTRAINT_7BIT));
    g_mime_multipart_add(report.get(), GMIME_OBJECT(readable.get()));

    const GObjectPtr<GMimeMessage> spam = WellFormedSpamMessage(fields.body);
    const GObjectPtr<GMimePart> feedback =
        PartWithContent("message", "feedback-report", FeedbackFields(fields, content.finding, spam.get()));
    g_mime_multipart_add(report.get(), GMIME_OBJECT(feedback.get()));

    const GObjectPtr<GMimeMessagePart> attached(g_mime_message_part_new_with_message("rfc822", spam.get()));
    // Header text of the spam may still be 8-bit: say so, as RFC 2045 asks.
    if (!IsAscii(Serialized(GMIME_OBJECT(spam.get()))))
        g_mime_object_set_header(GMIME_OBJECT(attached.get()), "Content-Transfer-Encoding", "8bit", nullptr);
    g_mime_multipart_add(report.get(), GMIME_OBJECT(attached.get()));
    return Serialized(GMIME_OBJECT(report.get()));
}

}  // namespace

std::vector<SmtpDataLine> ComposeArfReport(const ReportFields& f) {
    const ReportContent content = ReportContentOf(f);
    const std::string body = ReportBody(f, content);

    std::vector<SmtpDataLine> lines;
    wxString progress = _("Sending headers ...");
    auto line = [&](const wxString& text) {
        lines.push_back({text + kLineEnd, progress});
        progress.clear();
    };
    line("From: " + NamedAddress(f.fromName, f.fromAddress));
    line("To: " + JoinedAddresses(f.to));
    line("Subject: " + EncodedHeaderText(content.subject));
    progress = _("Sending subject ...");
    line("X-Mailer: " + MailerName(f.version));
    line("Mime-Version: 1.0");
    line("Date: " + MailDate(f.date));
    line("Message-ID: " + f.messageId);
    if (!f.organization.empty())
        line("Organization: " + EncodedHeaderText(f.organization));
    if (f.reportNumber)
        line("X-Report-No: " + EncodedHeaderText(*f.reportNumber));

    // The multipart's own header (its Content-Type), the empty line, its parts.
    // GMime writes a multipart's prologue and epilogue with the line ends
    // they came with: every line end is made CR LF here.
    // Bytes that are no UTF-8 (a part's 8-bit text in another charset) come
    // through as their Latin-1 characters rather than emptying the report.
    std::vector<wxString> bodyLines = SplitLines(TextFromUtf8Bytes(body.data(), body.size()));
    if (!bodyLines.empty() && bodyLines.back().empty())
        bodyLines.pop_back();
    bool inBody = false;
    for (const wxString& text : bodyLines) {
        line(text);
        if (!inBody && text.empty()) {
            inBody = true;
            progress = _("Sending preamble ...");
        }
    }
    return lines;
}
