#include "frame/MessagePaneInput.h"

#include "core/message/AddressAt.h"
#include "frame/MessageFileDropTarget.h"
#include "frame/MessagePane.h"
#include "gui/PanePositions.h"
#include "gui/StyledPane.h"

#include <wx/stc/stc.h>

namespace {

// The pane is read-only, so its editor ignores the paste keys: they paste
// as the "Paste" button does. Ctrl+A and Ctrl+C keep their usual work.
void OnKey(wxKeyEvent& event, const std::function<void()>& paste) {
    const bool ctrlV = event.GetKeyCode() == 'V' && event.GetModifiers() == wxMOD_CONTROL;
    const bool shiftInsert = event.GetKeyCode() == WXK_INSERT && event.GetModifiers() == wxMOD_SHIFT;
    if (ctrlV || shiftInsert)
        paste();
    else
        event.Skip();
}

// The editor has selected the word under the click by then: "117" of
// 185.117.42.77, "mailbox" of rita@mailbox.example. Elsewhere its word stays.
void OnDoubleClick(wxStyledTextEvent& event, wxStyledTextCtrl* pane) {
    event.Skip();
    if (event.GetPosition() < 0)
        return;  // past a line's end: no character was clicked
    const PaneText text(pane);
    const std::optional<AddressHit> address = AddressAround(text.View(), text.CharOf(event.GetPosition()));
    if (address)
        SelectCharacters(pane, text.View(), address->span.pos, address->span.End());
}

}  // namespace

void SetUpMessagePaneInput(wxStyledTextCtrl* pane, wxWindow& window, MessagePaneActions actions) {
    UseThemeColours(pane);
    LetTabLeave(pane);
    pane->Bind(wxEVT_KEY_DOWN, [paste = actions.paste](wxKeyEvent& event) { OnKey(event, paste); });
    pane->Bind(wxEVT_STC_DOUBLECLICK, [pane](wxStyledTextEvent& event) { OnDoubleClick(event, pane); });
    // Opened once the drop is over: a message box inside the drop would
    // keep the file manager waiting.
    const auto openLater = [&window, open = actions.open](const wxString& path) {
        window.CallAfter([open, path] { open(path); });
    };
    window.SetDropTarget(new MessageFileDropTarget(openLater));
    // The pane's own drop target takes only dragged text, which a read-only
    // pane refuses; it gives way to one for files.
    pane->SetDropTarget(new MessageFileDropTarget(openLater));
}

void UpdateMessagePaneHint(wxStyledTextCtrl* pane, int style) {
    ShowHintWhileEmpty(pane, _("Paste the full source of a spam message here, or drop a message file"), style);
}
