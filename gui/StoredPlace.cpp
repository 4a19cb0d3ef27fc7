#include "gui/StoredPlace.h"

#include <wx/display.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

FrameRect FitToDisplay(const FrameRect& stored, const wxSize& minimum) {
    const int index = wxDisplay::GetFromPoint(wxPoint(stored.CentreX(), stored.CentreY()));
    const wxRect area = index == wxNOT_FOUND ? wxDisplay().GetClientArea()
                                             : wxDisplay(static_cast<unsigned>(index)).GetClientArea();
    return FitFrameRect(stored, {area.x, area.y, area.width, area.height}, minimum.x, minimum.y);
}

void KeepPlaceWhenShown(wxTopLevelWindow& window) {
    window.Bind(wxEVT_SHOW, [&window](wxShowEvent& event) {
        event.Skip();
        // The toolkit sends this as it maps the window, before the window
        // manager's placement comes back, so the position is still the one
        // the program set. The request goes past the toolkit, which takes
        // the window to be there already.
        if (event.IsShown()) {
            const wxPoint place = window.GetPosition();
            gtk_window_move(GTK_WINDOW(window.GetHandle()), place.x, place.y);
        }
    });
}
