// A list of the main window (subjects, preambles) kept in step with its
// numbered group in the configuration file ("/Subject/<n>/Subject"). The
// list shows the stored entries in the order ReadNamedList gives them, so
// its entry k was loaded from the k-th group; every change goes to both at
// once.
#pragma once

#include "core/config/ConfigFile.h"

#include <wx/choice.h>
#include <wx/confbase.h>

#include <vector>

class StoredChoiceList {
public:
    StoredChoiceList(wxChoice* choice, wxConfigBase& config, const NamedList& list);

    wxChoice* Choice() const { return m_choice; }
    // Number of the group the selected entry was loaded from; -1 without one.
    int SelectedGroup();
    // A number no stored entry uses: the number of entries, or the first
    // free one above it.
    int NewGroup();
    // Writes text as the entry of group `number` and flushes the file.
    void Store(int number, const wxString& text);
    // Writes the whole list, entry k as group k.
    void StoreAll();
    // Removes the selected entry from the list and the file, then selects the
    // entry that took its place, or the last one.
    void DeleteSelected();
    // Shows the stored entries again and selects the first one equal to
    // text, ignoring case (none when there is no such entry).
    void ReloadAndSelect(const wxString& text);

private:
    // The group number behind each entry, in list order. A file that no
    // longer matches the list (renumbered by a save, edited by hand) gets
    // the list written to it, and the list is shown again in its order.
    std::vector<int> GroupNumbers();
    std::vector<NamedListEntry> Reload();

    wxChoice* m_choice;
    wxConfigBase& m_config;
    NamedList m_list;
};
