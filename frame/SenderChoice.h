// The composer's sender group: the box of sender profiles, the From address
// line beside it, and its New, Edit and Delete, which keep the box, the
// configuration file and the account passwords in step.
#pragma once

#include "frame/ComposerLists.h"
#include "send/AccountPasswords.h"

#include <wx/string.h>

class ProgramContext;
class wxComboBox;
class wxStaticText;
class wxWindow;
struct SenderDialogResult;

class SenderChoice {
public:
    SenderChoice(wxWindow& window, ProgramContext& program, wxComboBox* box, wxStaticText* addressLine);

    AccountPasswords& Passwords() { return m_passwords; }
    // The stored profiles as the program read them at start.
    void ShowList(const StoredChoices& senders);
    // The label of the profile chosen; empty with none.
    wxString Label() const;
    // Its place among the stored profiles, the order in which start-up reads
    // them back (the box sorts by its own rules); -1 with none.
    long StoredPosition() const;

    // The address line is rebuilt on the next idle cycle.
    void MarkChanged() { m_changed = true; }
    void RefreshAddressLineIfChanged();

    // The sender dialog for a new profile, or (with edit) for the one chosen.
    void RunDialog(bool edit);
    // Deletes the profile chosen, once the user agrees.
    void DeleteChosen();

private:
    void Store(const SenderDialogResult& result);

    wxWindow& m_window;
    ProgramContext& m_program;
    wxComboBox* m_box;
    wxStaticText* m_addressLine;
    AccountPasswords m_passwords;
    // Raised at the start so the first idle cycle shows the address of the
    // sender restored from the configuration.
    bool m_changed = true;
};
