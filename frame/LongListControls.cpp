#include "frame/LongListControls.h"

#include <wx/choice.h>

#include <gtk/gtk.h>

void UseListPopupsForComboBoxes() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, "combobox { -GtkComboBox-appears-as-list: true; }", -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(provider);
}

void KeepSizeIndependentOfEntries(wxChoice* control) {
    // A combo box without an entry field shows the chosen entry in a cell
    // view, which by default is as wide as the model's widest row.
    GtkWidget* shown = gtk_bin_get_child(GTK_BIN(control->GetHandle()));
    if (shown && GTK_IS_CELL_VIEW(shown))
        gtk_cell_view_set_fit_model(GTK_CELL_VIEW(shown), FALSE);
    control->SetMinSize(control->GetBestSize());
}
