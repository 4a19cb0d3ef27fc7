// The highlight colours: which preference paints which part of the message
// pane or of the WhoIs results, and which button of the options dialog
// chooses it. One table serves both panes and the options dialog.
#pragma once

#include "core/prefs/Preferences.h"

#include <wx/colour.h>
#include <wx/stc/stc.h>

#include <cstdint>
#include <vector>

// The colour buttons of the options dialog's "Colors" page, in page order.
enum ColourButton {
    COLOUR_URL,
    COLOUR_EMAIL,
    COLOUR_RECVD,
    COLOUR_UNKNOWN,
    COLOUR_IP_ADDRESS,
    COLOUR_ABUSE,
    COLOUR_WHOIS_EMAIL,
    COLOUR_POSTMASTER,
    COLOUR_HOSTMASTER,
    COLOUR_WHOIS_URL,
    COLOUR_REFERRAL,
    COLOUR_BUTTON_COUNT
};

// The two panes that highlight text.
enum class HighlightPane { Message, Whois };

struct HighlightColour {
    PrefIndex preference;  // where the colour is stored
    HighlightPane pane;
    uint8_t slot;          // the pane's slot it paints (ColorSlot, WhoisSlot): its style number
    const char* chooserTitle;  // untranslated
};

// The colour of a button, in the order of ColourButton.
const HighlightColour& HighlightColourOf(ColourButton button);

// The colour stored for preference in prefs. A colour the parser rejects
// (a hand-edited file) gives the entry's default colour; only with that
// rejected too is the text left in the plain text colour.
wxColour StoredColour(const PrefTable& prefs, PrefIndex preference);

// The colours of one pane's highlighted styles, as the preferences hold them:
// a value a window is given, so it reads no preferences itself.
struct SlotColour {
    uint8_t slot;
    wxColour colour;
};
using HighlightPalette = std::vector<SlotColour>;
HighlightPalette HighlightPaletteOf(const PrefTable& prefs, HighlightPane kind);

// Gives every highlighted style of the pane its colour from the palette,
// readable on the pane's background (ReadableColour: the stored value stays
// as the user chose it). Only a colour that changed is set: setting one
// makes the pane lay out its lines again.
void PaintHighlightColours(wxStyledTextCtrl* pane, const HighlightPalette& palette);
// The same with the palette of the preferences in force.
void PaintHighlightColours(wxStyledTextCtrl* pane, HighlightPane kind);
