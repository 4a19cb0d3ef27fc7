#include "core/history/SpamIdentity.h"

#include "core/mailbox/ListFields.h"

#include <glib.h>

#include <string>
#include <vector>

namespace {

// The lines of the text with their line ends (CR LF, CR or LF) taken off.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

std::string WithoutTrailingBlanks(std::string line) {
    const size_t end = line.find_last_not_of(" \t");
    line.erase(end == std::string::npos ? 0 : end + 1);
    return line;
}

std::string Sha256Hex(const std::string& bytes) {
    gchar* hex = g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()),
                                             bytes.size());
    std::string text(hex);
    g_free(hex);
    return text;
}

}  // namespace

SpamIdentity IdentifySpam(const wxString& message) {
    const wxScopedCharBuffer utf8 = message.utf8_str();
    const std::vector<std::string> lines = LinesOf(std::string(utf8.data(), utf8.length()));

    // The header ends at the first empty line (blanks alone count as empty:
    // a paste may keep them).
    size_t bodyStart = lines.size();
    std::string header;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (WithoutTrailingBlanks(lines[i]).empty()) {
            bodyStart = i + 1;
            break;
        }
        header += lines[i] + "\n";
    }
    SpamIdentity identity;
    identity.messageId = ReadListFields(header).messageId;

    std::vector<std::string> body;
    for (size_t i = bodyStart; i < lines.size(); ++i)
        body.push_back(WithoutTrailingBlanks(lines[i]));
    while (!body.empty() && body.back().empty())
        body.pop_back();
    size_t first = 0;
    while (first < body.size() && body[first].empty())
        ++first;
    if (first == body.size())
        return identity;
    std::string normalised;
    for (size_t i = first; i < body.size(); ++i)
        normalised += body[i] + "\n";
    identity.contentDigest = wxString::FromUTF8(Sha256Hex(normalised));
    return identity;
}
