#include "core/report/SpamMessage.h"

#include "core/report/MailEncoding.h"
#include "core/smtp/SmtpWireText.h"
#include "core/text/TextBytes.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A header line that began with a full stop would get one more on the wire.
constexpr size_t kMaxHeaderLineOctets = kMaxWireLineOctets - 1;
constexpr size_t kMaxBoundaryOctets = 70;
// Room on a header's first line for its name and one encoded word.
constexpr size_t kMaxHeaderNameOctets = 900;
// Parts within parts: real mail nests a few levels; a spam nested deeper is
// attached as text from here on, which every parser takes.
constexpr int kMaxSpamDepth = 32;

bool BeginsWithHeaderField(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] > ' ' && text[i] < 127 && text[i] != ':')
        ++i;
    return i > 0 && i < text.size() && text[i] == ':';
}

// Line ends made LF. A lone CR is a line end in the body, as the message
// pane shows it; in the header it becomes a blank, since no mail program
// takes it for the end of a field there and a field must not end early.
std::string WithPlainLineEnds(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    bool inHeader = true;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                continue;
            c = inHeader ? ' ' : '\n';
        }
        if (c == '\n' && inHeader && (plain.empty() || plain.back() == '\n'))
            inHeader = false;
        plain += c;
    }
    return plain;
}

// The pasted text as the bytes of a message: blank lines and an mbox
// "From " line before the header are no part of it.
std::string MessageBytes(const wxString& body) {
    const std::string text = Utf8Bytes(body);
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos && text.find_first_not_of(" \t\r", start) == end;
         end = text.find('\n', start))
        start = end + 1;
    if (text.compare(start, 5, "From ") == 0) {
        const size_t end = text.find('\n', start);
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return WithPlainLineEnds(text.substr(start));
}

bool IsAscii(const char* text) {
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) >= 0x80)
            return false;
    return true;
}

// The longest line of a header as written: its name, the colon and the
// first line of its raw value, or a continuation line.
size_t LongestHeaderLine(GMimeHeader* header, const char* raw) {
    size_t longest = 0;
    size_t length = std::strlen(g_mime_header_get_name(header)) + 1;
    for (const char* c = raw; *c; ++c) {
        if (*c == '\n') {
            longest = std::max(longest, length);
            length = 0;
        } else {
            ++length;
        }
    }
    return std::max(longest, length);
}

// The value folded at its blanks into lines of about 78 octets, as a raw
// value (" first\n next\n"); nothing when a word is too long for a line.
std::optional<std::string> FoldedAtBlanks(const std::string& name, const std::string& value) {
    constexpr size_t kFoldAt = 78;
    std::string raw;
    size_t column = name.size() + 1;
    for (size_t start = value.find_first_not_of(" \t"); start != std::string::npos;) {
        const size_t end = std::min(value.find_first_of(" \t", start), value.size());
        const std::string word = value.substr(start, end - start);
        if (word.size() + 1 > kMaxHeaderLineOctets)
            return std::nullopt;
        if (column > name.size() + 1 && column + 1 + word.size() > kFoldAt) {
            raw += "\n";
            column = 0;
        }
        raw += " " + word;
        column += 1 + word.size();
        start = value.find_first_not_of(" \t", end);
    }
    return raw + "\n";
}

void SetEncodedWords(GMimeHeader* header, const std::string& value) {
    wxString words = EncodedWordsOf(TextFromUtf8Bytes(value.data(), value.size()));
    words.Replace("\r\n", "\n");
    g_mime_header_set_raw_value(header, (" " + Utf8Bytes(words) + "\n").c_str());
}

// Header lines written in raw 8-bit text (no mail standard allows them
// before RFC 6532) are written again in encoded words, and lines too long
// for a mail server are folded, or encoded where there is no blank to
// fold at: GMime does both when it writes a value anew, the text staying.
// GMime keeps the tokens of a structured field (addresses) whole; one too
// long for a line is given as encoded words, as other text is. GMime's
// writer of Received fields loops for ever on some (an unclosed "["), so
// those are folded here. A field whose very name is too long for a line
// cannot go in a mail at all.
void EncodeEightBitHeaders(GMimeObject* object) {
    GMimeHeaderList* headers = g_mime_object_get_header_list(object);
    for (int i = 0; i < g_mime_header_list_get_count(headers); ++i) {
        GMimeHeader* header = g_mime_header_list_get_header_at(headers, i);
        const char* raw = g_mime_header_get_raw_value(header);
        if (!raw || (IsAscii(raw) && LongestHeaderLine(header, raw) <= kMaxHeaderLineOctets))
            continue;
        const std::string name = g_mime_header_get_name(header);
        if (name.size() > kMaxHeaderNameOctets) {
            g_mime_header_list_remove_at(headers, i--);
            continue;
        }
        const std::string value = g_mime_header_get_value(header);
        if (g_ascii_strcasecmp(name.c_str(), "Received") == 0) {
            const std::optional<std::string> folded =
                IsAscii(value.c_str()) ? FoldedAtBlanks(name, value) : std::nullopt;
            if (folded)
                g_mime_header_set_raw_value(header, folded->c_str());
            else
                SetEncodedWords(header, value);
            continue;
        }
        g_mime_header_set_value(header, nullptr, value.c_str(), "utf-8");
        raw = g_mime_header_get_raw_value(header);
        if (!raw || LongestHeaderLine(header, raw) > kMaxHeaderLineOctets)
            SetEncodedWords(header, value);
    }
}

// --- parts nested deeper than any mail program goes ------------------------

bool IsEmptyMultipart(GMimeObject* object) {
    return GMIME_IS_MULTIPART(object) && g_mime_multipart_get_count(GMIME_MULTIPART(object)) == 0;
}

// A part kept as the text it was written in, for a part that cannot stay
// a part: below the depth bound, or a multipart whose parts were cut off
// (only the text around them is left).
GObjectPtr<GMimeObject> PartAsText(GMimeObject* object) {
    std::string text;
    if (IsEmptyMultipart(object)) {
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        for (const char* piece : {g_mime_multipart_get_prologue(multipart), g_mime_multipart_get_epilogue(multipart)})
            if (piece)
                text += piece;
    } else {
        char* written = g_mime_object_to_string(object, nullptr);
        text = written ? written : "";
        g_free(written);
    }
    GObjectPtr<GMimeTextPart> part(g_mime_text_part_new_with_subtype("plain"));
    g_mime_text_part_set_text(part.get(), text.c_str());
    return GObjectPtr<GMimeObject>(GMIME_OBJECT(part.release()));
}

void BoundMessageDepth(GMimeMessage* message, int depth);

void BoundPartDepth(GMimeObject* object, int depth) {
    if (GMIME_IS_MESSAGE_PART(object)) {
        if (GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object)))
            BoundMessageDepth(inner, depth + 1);
        return;
    }
    if (!GMIME_IS_MULTIPART(object))
        return;
    GMimeMultipart* multipart = GMIME_MULTIPART(object);
    for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i) {
        GMimeObject* child = g_mime_multipart_get_part(multipart, i);
        if (depth + 1 < kMaxSpamDepth && !IsEmptyMultipart(child)) {
            BoundPartDepth(child, depth + 1);
            continue;
        }
        const GObjectPtr<GMimeObject> text = PartAsText(child);
        const GObjectPtr<GMimeObject> replaced(g_mime_multipart_replace(multipart, i, text.get()));
    }
}

void BoundMessageDepth(GMimeMessage* message, int depth) {
    GMimeObject* part = g_mime_message_get_mime_part(message);
    if (!part)
        return;
    if (depth < kMaxSpamDepth && !IsEmptyMultipart(part))
        return BoundPartDepth(part, depth);
    const GObjectPtr<GMimeObject> text = PartAsText(part);
    g_mime_message_set_mime_part(message, text.get());
}

std::string StreamBytes(GMimeStream* stream) {
    const GObjectPtr<GMimeStream> copy(g_mime_stream_mem_new());
    g_mime_stream_reset(stream);
    g_mime_stream_write_to_stream(stream, copy.get());
    g_mime_stream_reset(stream);
    const GByteArray* bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(copy.get()));
    return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

// A line a server would refuse: over 998 octets, a leading full stop
// counted, as the transport doubles it.
bool HasLineTooLongOnTheWire(std::string_view text) {
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        size_t length = end - start;
        if (length > 0 && text[end - 1] == '\r')
            --length;
        if (length + (text[start] == '.' ? 1 : 0) > kMaxWireLineOctets)
            return true;
        start = end + 1;
    }
    return false;
}

// The text around a multipart's parts, which GMime writes as it came and
// no reader shows: a line too long for a server is broken into pieces of
// 76 octets, each after the first beginning with a blank, so that none can
// read as a boundary or a full stop line.
std::string WithLinesBroken(std::string_view text) {
    constexpr size_t kPiece = 76;
    std::string broken;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(start, end - start);
        if (!HasLineTooLongOnTheWire(line)) {
            broken += line;
        } else {
            // A piece ends before a UTF-8 sequence, never inside one.
            for (size_t at = 0, next; at < line.size(); at = next) {
                next = std::min(line.size(), at + kPiece);
                while (next < line.size() && next > at + 1 && (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80)
                    --next;
                broken += (at == 0 ? "" : "\n ") + std::string(line.substr(at, next - at));
            }
        }
        start = end;
    }
    return broken;
}

// The content as it would be written (already encoded, or as it is) and
// decoded.
std::string EncodedContent(GMimeDataWrapper* content) { return StreamBytes(g_mime_data_wrapper_get_stream(content)); }

std::string DecodedContent(GMimeDataWrapper* content) {
    const GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(content, stream.get());
    return StreamBytes(stream.get());
}

// Parts whose content could not cross a 7-bit mail system as it stands
// (8-bit text, lines beyond 998 octets) get the transfer encoding that
// carries the same content safely; the others are left as they came. An
// encoded part whose lines are too long (GMime writes what came as it came)
// is encoded anew.
void MakeSevenBitSafe(GMimeObject*, GMimeObject* object, gpointer) {
    EncodeEightBitHeaders(object);
    // A multipart read without its end boundary is written without one
    // again, unless told otherwise; GMime has no setter for this, only
    // the field.
    if (GMIME_IS_MULTIPART(object)) {
        GMimeMultipart* multipart = GMIME_MULTIPART(object);
        multipart->write_end_boundary = TRUE;
        // RFC 2046 bounds a boundary to 70 characters; a longer one would
        // make its delimiter lines too long for a server. GMime makes a new
        // one: the parts stay as they are.
        const char* boundary = g_mime_multipart_get_boundary(multipart);
        if (boundary && std::strlen(boundary) > kMaxBoundaryOctets)
            g_mime_multipart_set_boundary(multipart, nullptr);
        if (const char* prologue = g_mime_multipart_get_prologue(multipart);
            prologue && HasLineTooLongOnTheWire(prologue))
            g_mime_multipart_set_prologue(multipart, WithLinesBroken(prologue).c_str());
        if (const char* epilogue = g_mime_multipart_get_epilogue(multipart);
            epilogue && HasLineTooLongOnTheWire(epilogue))
            g_mime_multipart_set_epilogue(multipart, WithLinesBroken(epilogue).c_str());
    }
    // GMime's walk stops at an attached message; its header and parts need
    // the same (the depth bound keeps this within bounds).
    if (GMIME_IS_MESSAGE_PART(object)) {
        if (GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object))) {
            EncodeEightBitHeaders(GMIME_OBJECT(inner));
            g_mime_message_foreach(inner, MakeSevenBitSafe, nullptr);
        }
        return;
    }
    if (!GMIME_IS_PART(object))
        return;
    GMimePart* part = GMIME_PART(object);
    GMimeDataWrapper* content = g_mime_part_get_content(part);
    if (!content)
        return;
    const GMimeContentEncoding current = g_mime_part_get_content_encoding(part);
    if (current == GMIME_CONTENT_ENCODING_BASE64 || current == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE ||
        current == GMIME_CONTENT_ENCODING_UUENCODE) {
        if (!HasLineTooLongOnTheWire(EncodedContent(content)))
            return;
        const GObjectPtr<GMimeStream> decoded = MemoryStream(DecodedContent(content));
        const GObjectPtr<GMimeDataWrapper> plain(
            g_mime_data_wrapper_new_with_stream(decoded.get(), GMIME_CONTENT_ENCODING_DEFAULT));
        g_mime_part_set_content(part, plain.get());
        g_mime_part_set_content_encoding(
            part, current == GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE ? current : GMIME_CONTENT_ENCODING_BASE64);
        return;
    }
    // GMime's "best" is DEFAULT (nothing to do) for content that is 7bit.
    const GMimeContentEncoding best = g_mime_part_get_best_content_encoding(part, GMIME_ENCODING_CONSTRAINT_7BIT);
    const bool sevenBit = best == GMIME_CONTENT_ENCODING_DEFAULT || best == GMIME_CONTENT_ENCODING_7BIT;
    if (!sevenBit)
        g_mime_part_set_content_encoding(part, best);
    else if (HasLineTooLongOnTheWire(DecodedContent(content)))
        g_mime_part_set_content_encoding(part, GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
}

// A text without a header (a pasted body, a fragment) becomes the text of
// a message whose only header lines describe that text.
GObjectPtr<GMimeMessage> MessageOfText(const std::string& text) {
    GObjectPtr<GMimeMessage> message(g_mime_message_new(FALSE));
    const GObjectPtr<GMimeTextPart> part(g_mime_text_part_new_with_subtype("plain"));
    g_mime_text_part_set_text(part.get(), text.c_str());
    g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(part.get()));
    return message;
}

}  // namespace

GObjectPtr<GMimeMessage> WellFormedSpamMessage(const wxString& body) {
    const std::string bytes = MessageBytes(body);
    GObjectPtr<GMimeMessage> message;
    if (BeginsWithHeaderField(bytes)) {
        const GObjectPtr<GMimeStream> stream = MemoryStream(bytes);
        const GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
        g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
        message.reset(g_mime_parser_construct_message(parser.get(), nullptr));
    }
    if (!message)
        message = MessageOfText(bytes);
    BoundMessageDepth(message.get(), 0);
    EncodeEightBitHeaders(GMIME_OBJECT(message.get()));
    g_mime_message_foreach(message.get(), MakeSevenBitSafe, nullptr);
    // GMime writes some lines back as it read them, out of reach of the
    // repairs above (a line of no field at the top of an attached message
    // within a part). Whatever still has a line no server takes goes whole
    // as the text of a message of its own, which its encoding carries.
    char* written = g_mime_object_to_string(GMIME_OBJECT(message.get()), nullptr);
    const std::string text = written ? written : "";
    g_free(written);
    if (HasLineTooLongOnTheWire(text)) {
        message = MessageOfText(text);
        g_mime_message_foreach(message.get(), MakeSevenBitSafe, nullptr);
    }
    return message;
}
