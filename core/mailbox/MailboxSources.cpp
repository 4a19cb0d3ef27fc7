#include "core/mailbox/MailboxSources.h"

#include "core/mailbox/MailboxReader.h"

MailboxSources FindMailboxSources(const Mailbox& mailbox, size_t maxMessageBytes, const MailHosts& myHosts,
                                  const ProviderFamilies& families, const CancelFlag& cancel,
                                  const SourceProgress& progress) {
    MailboxSources sources;
    sources.messages.reserve(mailbox.entries.size());
    MailboxReader reader(mailbox, &cancel);
    for (size_t index = 0; index < mailbox.entries.size(); ++index) {
        if (cancel.IsCancelled()) {
            sources.cancelled = true;
            break;
        }
        MessageSource source;
        const MessageFileOutcome read = reader.Read(index, maxMessageBytes);
        if (read.text)
            source.finding = FindSpamSource(std::wstring_view(read.text->data(), read.text->length()), myHosts, families);
        else
            source.problem = read.problem;
        sources.messages.push_back(std::move(source));
        if (progress)
            progress(index + 1, mailbox.entries.size());
    }
    return sources;
}
