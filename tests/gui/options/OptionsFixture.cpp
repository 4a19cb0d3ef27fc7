#include "OptionsFixture.h"

#include <gtk/gtk.h>

void OptionsProbe::Tick(wxCheckBox* box, bool on) {
    box->SetValue(on);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    click.SetInt(on);
    box->ProcessWindowEvent(click);
}

int ExpectOptions::OnInvoked(MyDialogVantrelOptions* dialog) const {
    dialog->TransferDataToWindow();
    OptionsProbe probe(dialog);
    return m_user(probe);
}

int ExpectChooser::OnInvoked(wxFileDialog* chooser) const {
    EXPECT_EQ(chooser->GetMessage().utf8_string(), m_title.utf8_string());
    EXPECT_EQ(chooser->GetDirectory().utf8_string(), m_startDir.utf8_string());
    if (m_offered) {
        EXPECT_EQ(chooser->GetFilename().utf8_string(), m_offered->utf8_string());
    }
    if (!m_path)
        return wxID_CANCEL;
    chooser->SetPath(*m_path);
    return wxID_OK;
}

int ExpectColour::OnInvoked(wxColourDialog* chooser) const {
    EXPECT_EQ(chooser->GetTitle().utf8_string(), m_title.utf8_string());
    wxColourData& data = chooser->GetColourData();
    const int answer = m_user(data);
    // OK reads the choice back from the native chooser, so that is where the
    // user's colour and custom colours go.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkColorSelection* selection = GTK_COLOR_SELECTION(
        gtk_color_selection_dialog_get_color_selection(GTK_COLOR_SELECTION_DIALOG(chooser->m_widget)));
    const wxColour picked = data.GetColour();
    const GdkRGBA rgba{picked.Red() / 255.0, picked.Green() / 255.0, picked.Blue() / 255.0, 1.0};
    gtk_color_selection_set_current_rgba(selection, &rgba);
    GdkColor palette[wxColourData::NUM_CUSTOM];
    for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i) {
        const wxColour custom = data.GetCustomColour(i);
        palette[i] = GdkColor{0, static_cast<guint16>(custom.Red() * 257), static_cast<guint16>(custom.Green() * 257),
                              static_cast<guint16>(custom.Blue() * 257)};
    }
    gchar* text = gtk_color_selection_palette_to_string(palette, wxColourData::NUM_CUSTOM);
    g_object_set(gtk_widget_get_settings(GTK_WIDGET(selection)), "gtk-color-palette", text, nullptr);
    g_free(text);
    G_GNUC_END_IGNORE_DEPRECATIONS
    return answer;
}
