#include "gui/HighlightColours.h"

#include "core/message/MessageColoring.h"
#include "core/whois/WhoisColoring.h"
#include "gui/ThemeColours.h"

#include <wx/settings.h>

namespace {

constexpr uint8_t Slot(ColorSlot slot) { return static_cast<uint8_t>(slot); }
constexpr uint8_t Slot(WhoisSlot slot) { return static_cast<uint8_t>(slot); }

// In the order of ColourButton.
const HighlightColour kColours[COLOUR_BUTTON_COUNT] = {
    {IE_URL_COLOR, HighlightPane::Message, Slot(ColorSlot::Url), wxTRANSLATE("Choose the \"URL\" color")},
    {IE_EMAIL_COLOR, HighlightPane::Message, Slot(ColorSlot::Email),
     wxTRANSLATE("Choose the \"E-Mail Address\" color")},
    {IE_RECVD_COLOR, HighlightPane::Message, Slot(ColorSlot::Received),
     wxTRANSLATE("Choose the \"Received from:\" color")},
    {IE_UNKNOWN_COLOR, HighlightPane::Message, Slot(ColorSlot::Unknown), wxTRANSLATE("Choose the \"Unknown\" color")},
    {IE_IP_ADDRESS_COLOR, HighlightPane::Message, Slot(ColorSlot::BracketedIp),
     wxTRANSLATE("Choose the \"Ip Address\" color")},
    {IE_ABUSE_COLOR, HighlightPane::Whois, Slot(WhoisSlot::Abuse), wxTRANSLATE("Choose the \"Abuse\" color")},
    {IE_WHOIS_EMAIL_COLOR, HighlightPane::Whois, Slot(WhoisSlot::Email),
     wxTRANSLATE("Choose the \"E-Mail Address\" color")},
    {IE_POSTMASTER_COLOR, HighlightPane::Whois, Slot(WhoisSlot::Postmaster),
     wxTRANSLATE("Choose the \"Postmaster\" color")},
    {IE_HOSTMASTER_COLOR, HighlightPane::Whois, Slot(WhoisSlot::Hostmaster),
     wxTRANSLATE("Choose the \"Hostmaster\" color")},
    {IE_WHOIS_WHOIS_COLOR, HighlightPane::Whois, Slot(WhoisSlot::Whois), wxTRANSLATE("Choose the \"WhoIS URL\" color")},
    {IE_WHOIS_REFERRAL_COLOR, HighlightPane::Whois, Slot(WhoisSlot::Referral),
     wxTRANSLATE("Choose the \"Referral URL\" color")},
};

}  // namespace

const HighlightColour& HighlightColourOf(ColourButton button) { return kColours[button]; }

wxColour StoredColour(const PrefTable& prefs, PrefIndex preference) {
    wxColour colour;
    if (colour.Set(prefs.String(preference)) || colour.Set(prefs.data[preference].dataDefault.sVal))
        return colour;
    return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
}

HighlightPalette HighlightPaletteOf(const PrefTable& prefs, HighlightPane kind) {
    HighlightPalette palette;
    for (const HighlightColour& entry : kColours)
        if (entry.pane == kind)
            palette.push_back({entry.slot, StoredColour(prefs, entry.preference)});
    return palette;
}

void PaintHighlightColours(wxStyledTextCtrl* pane, const HighlightPalette& palette) {
    const wxColour background = pane->StyleGetBackground(wxSTC_STYLE_DEFAULT);
    for (const SlotColour& entry : palette) {
        const wxColour colour = ReadableColour(entry.colour, background);
        if (pane->StyleGetForeground(entry.slot) != colour)
            pane->StyleSetForeground(entry.slot, colour);
    }
}

void PaintHighlightColours(wxStyledTextCtrl* pane, HighlightPane kind) {
    PaintHighlightColours(pane, HighlightPaletteOf(g_iniPrefs, kind));
}
