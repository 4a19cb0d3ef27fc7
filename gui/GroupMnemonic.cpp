#include "gui/GroupMnemonic.h"

#include <wx/control.h>
#include <wx/statbox.h>

#include <gtk/gtk.h>

void SetGroupMnemonic(wxStaticBox* group, const wxString& label, wxWindow* field) {
    // The toolkit draws a group's caption without mnemonics; the caption
    // GTK keeps for the group takes one, and the field as its target.
    GtkWidget* caption = gtk_frame_get_label_widget(GTK_FRAME(group->GetHandle()));
    if (!caption || !GTK_IS_LABEL(caption))
        return;
    // GTK marks the mnemonic with "_", and shows "__" as one underscore.
    wxString marked = label;
    marked.Replace("_", "__");
    marked.Replace("&", "_");
    gtk_label_set_text_with_mnemonic(GTK_LABEL(caption), marked.utf8_str());
    gtk_label_set_mnemonic_widget(GTK_LABEL(caption), field->GetHandle());
}
