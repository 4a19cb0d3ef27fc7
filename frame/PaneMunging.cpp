#include "frame/PaneMunging.h"

#include "core/message/Munging.h"
#include "gui/PaneEditScope.h"
#include "gui/PanePositions.h"
#include "gui/StyledPane.h"

#include <wx/stc/stc.h>

std::vector<wxString> MungePane(wxStyledTextCtrl* pane) {
    const PaneText text(pane);
    const MungePlan plan = PlanMunge(text.View());
    if (plan.edits.empty())
        return {};
    PaneEditScope editing(pane);
    QuietPaneChanges quiet(pane);
    // The edits come in two ascending runs (headers, then the whole text),
    // each position in the text as the edits before it left it; the
    // control walks from the previous edit to the next one only.
    size_t charPos = 0;
    int bytePos = 0;
    for (const TextEdit& edit : plan.edits) {
        if (edit.pos < charPos)
            charPos = bytePos = 0;
        const int from = pane->PositionRelative(bytePos, static_cast<int>(edit.pos - charPos));
        const int to = pane->PositionRelative(from, static_cast<int>(edit.count));
        pane->SetTargetRange(from, to);
        pane->ReplaceTarget(edit.replacement);
        charPos = edit.pos + edit.replacement.length();
        bytePos = pane->GetTargetEnd();
    }
    return plan.log;
}

std::optional<wxString> MungeSelection(wxStyledTextCtrl* pane) {
    long from = 0, to = 0;
    pane->GetSelection(&from, &to);
    if (from == to)
        return std::nullopt;
    const PaneText text(pane);
    const size_t fromChar = text.CharOf(static_cast<int>(from));
    const wxString log = MungeSelectionLog(text.View(), fromChar, text.CharOf(static_cast<int>(to)));
    PaneEditScope editing(pane);
    pane->Replace(from, to, MungeMarker());
    return log;
}
