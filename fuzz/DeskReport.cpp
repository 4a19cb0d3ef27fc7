// A report to a site's desk, its name, domain, address and links as a
// hostile registry answer and spam could give them: well-formed on the
// wire in either format, read back as one mail, every Reported-Uri field a
// URI alone on its line.
#include "core/report/LineBreakCheck.h"
#include "fuzz/support/MailWireCheck.h"

#include <cctype>

namespace {

wxString ConsumeText(FuzzedDataProvider& input, size_t most) {
    const std::string bytes = input.ConsumeRandomLengthString(most);
    return DecodedText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool IsUriText(const std::string& text) {
    static const std::string kMarks = "-._~:/?#[]@!$&'()*+,;=%";
    for (const unsigned char c : text)
        if (c >= 0x80 || !(std::isalnum(c) || kMarks.find(static_cast<char>(c)) != std::string::npos))
            return false;
    return !text.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    ReportDesk desk;
    desk.kind = input.ConsumeBool() ? ReportKind::HostingNetwork : ReportKind::Registrar;
    const ReportFormat format = input.ConsumeBool() ? ReportFormat::Arf : ReportFormat::Plain;
    desk.to = {"abuse@host.example"};
    desk.name = ConsumeText(input, 300);
    desk.address = ConsumeText(input, 64);
    desk.domain = ConsumeText(input, 300);
    for (int links = input.ConsumeIntegralInRange(0, 4); links > 0; --links)
        desk.urls.push_back(ConsumeText(input, 4000));
    ReportFields fields = FuzzReportFields(input, format);
    fields.desk = desk;
    fields.summaryWanted = true;
    fields.subject = DeskSubject(desk);
    // The sender refuses a report whose fields hold a line break before it is composed.
    if (LineBreakRefusal(fields))
        return 0;

    const std::string bytes = WireBytesOf(ComposeReport(fields));
    CheckWireRules(bytes);
    const GObjectPtr<GMimeMessage> mail = ParsedMail(bytes);
    if (format == ReportFormat::Plain)
        return 0;
    // The feedback part, read back; the attached spam may hold such lines of its own.
    GMimeObject* report = g_mime_message_get_mime_part(mail.get());
    FUZZ_CHECK(report && GMIME_IS_MULTIPART(report) && g_mime_multipart_get_count(GMIME_MULTIPART(report)) == 3);
    char* written = g_mime_object_to_string(g_mime_multipart_get_part(GMIME_MULTIPART(report), 1), nullptr);
    const std::string feedback = written;
    g_free(written);
    for (size_t at = feedback.find("\nReported-Uri: "); at != std::string::npos;
         at = feedback.find("\nReported-Uri: ", at + 1)) {
        const size_t start = at + 15;
        const size_t end = feedback.find_first_of("\r\n", start);
        FUZZ_CHECK(IsUriText(feedback.substr(start, end - start)));
    }
    return 0;
}
