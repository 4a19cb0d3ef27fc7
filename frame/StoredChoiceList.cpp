/*
 * Edits a choice control and its numbered configuration groups together. Before a group number is
 * used, the file is read again and compared with the control; if they differ, the control wins and
 * is written over the file. Positions and group numbers can therefore differ, and callers go
 * through that check to translate one into the other.
 */
#include "frame/StoredChoiceList.h"

#include "core/config/ConfigFile.h"

#include <algorithm>
#include <optional>

StoredChoiceList::StoredChoiceList(wxChoice* choice, wxConfigBase& config, const NamedList& list)
    : m_choice(choice), m_config(config), m_list(list) {}

std::vector<int> StoredChoiceList::GroupNumbers() {
    auto numbersIfInStep = [this]() -> std::optional<std::vector<int>> {
        const std::vector<NamedListEntry> entries = ReadNamedList(m_config, m_list);
        if (entries.size() != m_choice->GetCount())
            return std::nullopt;
        std::vector<int> numbers;
        for (size_t k = 0; k < entries.size(); ++k) {
            const int number = ListEntryNumber(entries[k].group);
            if (number < 0 || entries[k].text != m_choice->GetString(k))
                return std::nullopt;
            numbers.push_back(number);
        }
        return numbers;
    };
    if (std::optional<std::vector<int>> numbers = numbersIfInStep())
        return *numbers;

    // Entry k is written as group k; the selection follows its entry.
    const int selected = m_choice->GetSelection();
    // From here position and group number are the same, so the old selected position also names
    // the group to look for after the reload. If the reload gives groups 0, 1, 10, 2, a selection
    // of 2 moves to position 3.
    StoreAll();
    std::vector<int> numbers;
    for (const NamedListEntry& entry : Reload())
        numbers.push_back(ListEntryNumber(entry.group));
    const auto place = std::find(numbers.begin(), numbers.end(), selected);
    m_choice->SetSelection(place == numbers.end() ? wxNOT_FOUND : static_cast<int>(place - numbers.begin()));
    return numbers;
}

int StoredChoiceList::SelectedGroup() {
    const std::vector<int> numbers = GroupNumbers();
    // Read only after GroupNumbers, which may reorder the control and move the selection.
    const int selected = m_choice->GetSelection();
    return selected == wxNOT_FOUND ? -1 : numbers[selected];
}

int StoredChoiceList::NewGroup() {
    const std::vector<int> numbers = GroupNumbers();
    int number = static_cast<int>(numbers.size());
    while (std::find(numbers.begin(), numbers.end(), number) != numbers.end())
        ++number;
    // Groups 0, 1 and 3 give 4: the search starts at the count, 3, finds it taken and leaves the
    // gap at 2.
    return number;
}

// Changes the file alone. ReloadAndSelect has to follow before anything calls GroupNumbers, which
// would see the mismatch and write the control's old entries back.
void StoredChoiceList::Store(int number, const wxString& text) {
    ConfigPathScope keep(m_config);
    m_config.SetPath(wxString::Format("%s/%d", m_list.group, number));
    m_config.Write(m_list.key, text);
    m_config.Flush();
}

void StoredChoiceList::StoreAll() { WriteNamedList(m_config, m_list, m_choice->GetStrings()); }

void StoredChoiceList::DeleteSelected() {
    const std::vector<int> numbers = GroupNumbers();
    int index = m_choice->GetSelection();
    if (index != wxNOT_FOUND) {
        m_config.DeleteGroup(wxString::Format("%s/%d", m_list.group, numbers[index]));
        m_config.Flush();
        m_choice->Delete(index);
    } else {
        index = 0;
    }
    // Deleting the last of three entries leaves index 2 with a count of 2, so entry 1 is selected;
    // with no selection nothing is deleted and the first entry is selected.
    if (!m_choice->IsEmpty())
        m_choice->SetSelection(std::min(index, static_cast<int>(m_choice->GetCount()) - 1));
}

void StoredChoiceList::ReloadAndSelect(const wxString& text) {
    Reload();
    m_choice->SetSelection(m_choice->FindString(text, false));
}

std::vector<NamedListEntry> StoredChoiceList::Reload() {
    std::vector<NamedListEntry> entries = ReadNamedList(m_config, m_list);
    m_choice->Set(EntryTexts(entries));
    return entries;
}
