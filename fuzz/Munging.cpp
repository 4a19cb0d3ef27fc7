// Munging a message as pasted: the edits that blank its recipients, applied
// one after the other as the pane applies them, and the log of a selection.
#include "core/message/Munging.h"
#include "fuzz/support/FuzzSupport.h"

#include <string>

namespace {

// The number at the end of a log text ("Munged line 4").
long TrailingNumber(const wxString& text) {
    long number = -1;
    const wxString digits = text.AfterLast(' ');
    return digits.ToLong(&number) ? number : -1;
}

// Line ends counted from 1, column from 0, as the selection's log names them.
wxString LineAndColumn(std::wstring_view text, size_t pos) {
    const size_t lineStart = pos == 0 ? std::wstring_view::npos : text.rfind(L'\n', pos - 1);
    const size_t column = lineStart == std::wstring_view::npos ? pos : pos - lineStart - 1;
    return wxString::Format("%zu:%zu", LineFeedsBefore(text, pos) + 1, column);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const wxString decoded = DecodedText(data, size);
    const std::wstring_view text = ViewOf(decoded);

    const MungePlan plan = PlanMunge(text);
    FUZZ_CHECK(plan.log.size() == plan.edits.size());
    // Each edit lies inside the text as the edits before it left it, on the
    // line its log names. Replaying the edits one by one costs the text's
    // length for each, so it is done where that stays small; beyond, each
    // edit is checked against the length the edits before it left, and the
    // program's own one-pass result must come to that length.
    const bool replayed = text.size() * plan.edits.size() <= (size_t{1} << 24);
    std::wstring munged(replayed ? text : std::wstring_view());
    size_t length = text.size();
    size_t counted = 0;  // line feeds before this position are in `lines`
    size_t lines = 0;
    for (size_t i = 0; i < plan.edits.size(); ++i) {
        const TextEdit& edit = plan.edits[i];
        FUZZ_CHECK(edit.pos <= length && edit.count <= length - edit.pos);
        length = length - edit.count + edit.replacement.length();
        if (!replayed)
            continue;
        // Counted on from the edit before, which left the text before it as it was.
        if (edit.pos < counted) {
            counted = 0;
            lines = 0;
        }
        lines += LineFeedsBefore(std::wstring_view(munged).substr(counted), edit.pos - counted);
        counted = edit.pos;
        FUZZ_CHECK(static_cast<size_t>(TrailingNumber(plan.log[i])) == lines);
        munged.replace(edit.pos, edit.count, edit.replacement.ToStdWstring());
    }
    const wxString onePass = MungedText(text, plan);
    FUZZ_CHECK(onePass.length() == length);
    if (replayed)
        FUZZ_CHECK(onePass.ToStdWstring() == munged);

    // A selection somewhere in the text, its first and last character named.
    if (!text.empty()) {
        const size_t from = size % text.size();
        const size_t to = from + 1 + (text.size() - from - 1) / 2;
        const wxString log = MungeSelectionLog(text, from, to);
        FUZZ_CHECK(log.EndsWith(" " + LineAndColumn(text, from) + " - " + LineAndColumn(text, to - 1)));
    }
    return 0;
}
