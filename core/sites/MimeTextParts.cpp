#include "core/sites/MimeTextParts.h"

#include "core/sites/AsciiText.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

namespace {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

void InitGMime() {
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

class PartWalk {
public:
    PartWalk(const MimeTextLimits& limits, const std::function<bool(std::string_view, bool)>& onPart)
        : limits_(limits), onPart_(onPart) {}

    // False once the walk must stop (a limit reached or onPart said so).
    bool Walk(GMimeObject* object, size_t depth) {
        if (!object || depth > limits_.depth || ++parts_ > limits_.parts)
            return false;
        if (GMIME_IS_MULTIPART(object)) {
            GMimeMultipart* multipart = GMIME_MULTIPART(object);
            for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i)
                if (!Walk(g_mime_multipart_get_part(multipart, i), depth + 1))
                    return false;
            return true;
        }
        if (GMIME_IS_MESSAGE_PART(object)) {
            GMimeMessage* attached = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
            return !attached || Walk(g_mime_message_get_mime_part(attached), depth + 1);
        }
        if (GMIME_IS_PART(object))
            return Part(GMIME_PART(object));
        return true;
    }

    bool FoundText() const { return foundText_; }

private:
    bool Part(GMimePart* part) {
        GMimeContentType* type = g_mime_object_get_content_type(GMIME_OBJECT(part));
        const bool plain = g_mime_content_type_is_type(type, "text", "plain");
        const bool html = g_mime_content_type_is_type(type, "text", "html");
        if (!plain && !html)
            return true;
        GMimeDataWrapper* content = g_mime_part_get_content(part);
        if (!content)
            return true;
        // A transfer encoding never makes a part larger than its encoded
        // bytes; a charset's conversion to UTF-8 may, so the bound is
        // checked again on what was decoded.
        const gint64 encoded = g_mime_stream_length(g_mime_data_wrapper_get_stream(content));
        if (encoded < 0 || decoded_ >= limits_.decodedBytes ||
            static_cast<size_t>(encoded) > limits_.decodedBytes - decoded_)
            return false;
        std::string text = EncodedBytes(g_mime_data_wrapper_get_stream(content), static_cast<size_t>(encoded));
        // GMime's own filters, given the whole text at once: streams
        // between them would copy it in small pieces.
        const GMimeContentEncoding encoding = g_mime_data_wrapper_get_encoding(content);
        if (encoding == GMIME_CONTENT_ENCODING_BASE64 || encoding == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE ||
            encoding == GMIME_CONTENT_ENCODING_UUENCODE)
            Filter(g_mime_filter_basic_new(encoding, FALSE), text);
        const char* charset = g_mime_content_type_get_parameter(type, "charset");
        if (charset && !EqualsNoCase(charset, "utf-8") && !EqualsNoCase(charset, "us-ascii"))
            Filter(g_mime_filter_charset_new(charset, "utf-8"), text);
        decoded_ += text.size();
        foundText_ = true;
        return onPart_(text, html);
    }

    // The part's bytes as the message holds them.
    static std::string EncodedBytes(GMimeStream* stream, size_t length) {
        std::string bytes(length, '\0');
        size_t read = 0;
        g_mime_stream_reset(stream);
        while (read < length) {
            const ssize_t got = g_mime_stream_read(stream, bytes.data() + read, length - read);
            if (got <= 0)
                break;
            read += static_cast<size_t>(got);
        }
        bytes.resize(read);
        return bytes;
    }

    // The text through one filter; a filter GMime cannot make (an unknown
    // charset) leaves it as it is.
    static void Filter(GMimeFilter* made, std::string& text) {
        if (!made)
            return;
        const GObjectPtr<GMimeFilter> filter(made);
        char* out = nullptr;
        size_t outLength = 0;
        size_t outPrespace = 0;
        g_mime_filter_complete(filter.get(), text.data(), text.size(), 0, &out, &outLength, &outPrespace);
        text.assign(out ? out : "", out ? outLength : 0);
    }

    const MimeTextLimits& limits_;
    const std::function<bool(std::string_view, bool)>& onPart_;
    size_t parts_ = 0;
    size_t decoded_ = 0;
    bool foundText_ = false;
};

// GMime reads multiparts within each other by recursion, so a message
// with more of them than the walk takes is not given to it at all.
bool HasTooManyMultiparts(std::string_view message, size_t depth) {
    static constexpr std::string_view kType = "ultipart/";  // Multipart/ or multipart/
    size_t count = 0;
    const char* const end = message.data() + message.size();
    for (const char* at = message.data();; ++at) {
        at = static_cast<const char*>(memmem(at, static_cast<size_t>(end - at), kType.data(), kType.size()));
        if (!at)
            return false;
        if (++count > 4 * depth)
            return true;
    }
}

// A pasted body read as headers would hide its links ("http://..." makes a
// field named "http"): a message has, before its first blank line, one of
// the fields every message carries.
bool HasMessageHeader(std::string_view message) {
    static constexpr std::string_view kFields[] = {"from:", "to:", "subject:", "date:", "received:",
                                                   "content-type:", "mime-version:", "message-id:", "return-path:"};
    for (size_t line = 0; line < message.size() && line < (64u << 10);) {
        const size_t end = std::min(message.find('\n', line), message.size());
        const std::string_view field = message.substr(line, end - line);
        if (field.empty() || field == "\r")
            return false;
        for (std::string_view name : kFields)
            if (StartsWithNoCase(field, name))
                return true;
        line = end + 1;
    }
    return false;
}

}  // namespace

bool ForEachMimeTextPart(std::string_view message, const MimeTextLimits& limits,
                         const std::function<bool(std::string_view text, bool html)>& onPart) {
    if (!HasMessageHeader(message) || HasTooManyMultiparts(message, limits.depth))
        return false;
    InitGMime();
    const GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(message.data(), message.size()));
    const GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    const GObjectPtr<GMimeMessage> parsed(g_mime_parser_construct_message(parser.get(), nullptr));
    if (!parsed)
        return false;
    PartWalk walk(limits, onPart);
    walk.Walk(g_mime_message_get_mime_part(parsed.get()), 0);
    return walk.FoundText();
}
