#include "core/sites/MimeTextParts.h"

#include "core/sites/AsciiText.h"

#include <gmime/gmime.h>

#include <algorithm>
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
        std::string copy;
        std::string_view text = EncodedBytes(g_mime_data_wrapper_get_stream(content), static_cast<size_t>(encoded), copy);
        // GMime's own filters, given the whole text at once: streams
        // between them would copy it in small pieces. Each filter holds
        // what it made until the part has been read.
        GObjectPtr<GMimeFilter> decoder;
        GObjectPtr<GMimeFilter> converter;
        const GMimeContentEncoding encoding = g_mime_data_wrapper_get_encoding(content);
        if (encoding == GMIME_CONTENT_ENCODING_BASE64 || encoding == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE ||
            encoding == GMIME_CONTENT_ENCODING_UUENCODE)
            text = Filter(g_mime_filter_basic_new(encoding, FALSE), text, decoder);
        const char* charset = g_mime_content_type_get_parameter(type, "charset");
        if (charset && !EqualsNoCase(charset, "utf-8") && !EqualsNoCase(charset, "us-ascii"))
            text = Filter(g_mime_filter_charset_new(charset, "utf-8"), text, converter);
        decoded_ += text.size();
        foundText_ = true;
        return onPart_(text, html);
    }

    // The part's bytes as the message holds them: in the parsed message's
    // own memory when the part is a piece of it, else read into `copy`.
    static std::string_view EncodedBytes(GMimeStream* stream, size_t length, std::string& copy) {
        if (GMIME_IS_STREAM_MEM(stream)) {
            const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(stream));
            const gint64 start = stream->bound_start;
            if (bytes && start >= 0 && static_cast<guint64>(start) + length <= bytes->len)
                return std::string_view(reinterpret_cast<const char*>(bytes->data) + start, length);
        }
        copy.assign(length, '\0');
        size_t read = 0;
        g_mime_stream_reset(stream);
        while (read < length) {
            const ssize_t got = g_mime_stream_read(stream, copy.data() + read, length - read);
            if (got <= 0)
                break;
            read += static_cast<size_t>(got);
        }
        copy.resize(read);
        return copy;
    }

    // The text through one filter, which `holder` keeps with its output; a
    // filter GMime cannot make (an unknown charset) leaves it as it is.
    static std::string_view Filter(GMimeFilter* made, std::string_view text, GObjectPtr<GMimeFilter>& holder) {
        if (!made)
            return text;
        holder.reset(made);
        char* out = nullptr;
        size_t outLength = 0;
        size_t outPrespace = 0;
        // A fresh filter has nothing held back to put before the input, so
        // it only reads it.
        g_mime_filter_complete(holder.get(), const_cast<char*>(text.data()), text.size(), 0, &out, &outLength,
                               &outPrespace);
        return out ? std::string_view(out, outLength) : std::string_view();
    }

    const MimeTextLimits& limits_;
    const std::function<bool(std::string_view, bool)>& onPart_;
    size_t parts_ = 0;
    size_t decoded_ = 0;
    bool foundText_ = false;
};

// A byte array over the message's own bytes, for a stream that only reads
// them: freed without them, which stay the caller's.
struct MessageBytes {
    explicit MessageBytes(std::string_view message)
        : array(g_byte_array_new_take(reinterpret_cast<guint8*>(const_cast<char*>(message.data())), message.size())) {}
    ~MessageBytes() { g_byte_array_free(array, FALSE); }
    MessageBytes(const MessageBytes&) = delete;
    MessageBytes& operator=(const MessageBytes&) = delete;
    GByteArray* array;
};

// GMime reads multiparts within each other by recursion, so a message
// with more of them than the walk takes is not given to it at all.
bool HasTooManyMultiparts(std::string_view message, size_t depth) {
    // "Multipart/" or "multipart/", found by its slash: a slash is rarer
    // in a message than any letter of the word.
    static constexpr std::string_view kType = "ultipart";
    size_t count = 0;
    for (size_t slash = message.find('/', kType.size()); slash != std::string_view::npos;
         slash = message.find('/', slash + 1))
        if (message.compare(slash - kType.size(), kType.size(), kType) == 0 && ++count > 4 * depth)
            return true;
    return false;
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
    // The stream reads the message where it stands rather than a copy.
    const MessageBytes bytes(message);
    const GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_byte_array(bytes.array));
    g_mime_stream_mem_set_owner(GMIME_STREAM_MEM(stream.get()), FALSE);
    const GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    const GObjectPtr<GMimeMessage> parsed(g_mime_parser_construct_message(parser.get(), nullptr));
    if (!parsed)
        return false;
    PartWalk walk(limits, onPart);
    walk.Walk(g_mime_message_get_mime_part(parsed.get()), 0);
    return walk.FoundText();
}
