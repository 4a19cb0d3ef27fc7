#include "frame/ClipboardText.h"

#include "core/text/TextBytes.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

ClipboardText ReadClipboardText(size_t maxBytes) {
    ClipboardText result;
    wxClipboardLocker clipboard;
    if (!clipboard)
        return result;
    // On GTK wxDF_UNICODETEXT is UTF8_STRING and wxDF_TEXT is STRING (the
    // toolkit answers yes for the first when only the second is offered;
    // fetching it then brings no bytes and STRING is tried). The bytes are
    // decoded here: wxTextDataObject reads STRING in the locale's encoding
    // and yields an empty text for a Latin-1 byte it cannot map.
    const struct {
        wxDataFormatId format;
        wxString (*decode)(const char*, size_t);
    } targets[] = {{wxDF_UNICODETEXT, [](const char* bytes, size_t size) { return TextFromUtf8Bytes(bytes, size); }},
                   {wxDF_TEXT, TextFromLatin1Bytes}};
    for (const auto& target : targets) {
        if (!wxTheClipboard->IsSupported(target.format))
            continue;
        wxCustomDataObject data(target.format);
        if (!wxTheClipboard->GetData(data))
            continue;
        const char* bytes = static_cast<const char*>(data.GetData());
        // Some owners end the text with a NUL as C strings end; one inside
        // the text is kept (as U+FFFD), with everything after it.
        size_t size = data.GetSize();
        while (size > 0 && bytes[size - 1] == '\0')
            --size;
        // Decoding and showing cost many times the bytes in time and memory.
        if (size > maxBytes) {
            result.tooLarge = true;
            return result;
        }
        wxString text = target.decode(bytes, size);
        if (!text.empty()) {
            result.text = std::move(text);
            return result;
        }
    }
    return result;
}
