// The composer's fields of one report: "To:", the abuse address, the
// subject and the preamble, with the stored lists behind the last two.
// They complete the draft for Send and go back to their start once a
// report went.
#pragma once

#include "core/report/ReportDraft.h"
#include "dialogs/MyDialogSubjEdit.h"
#include "frame/ComposerLists.h"
#include "frame/StoredChoiceList.h"

class ProgramContext;
class wxChoice;
class wxTextCtrl;
class wxWindow;

struct ComposerControls {
    wxTextCtrl* to;
    wxTextCtrl* abuseAddress;
    wxChoice* subjects;
    wxChoice* preambles;
};

class ComposerFields {
public:
    ComposerFields(wxWindow& window, ProgramContext& program, const ComposerControls& controls);

    // draft, with what the fields and the preferences in force say added:
    // the recipients, subject, preamble and the report's choices.
    ReportDraft Completed(ReportDraft draft) const;
    // Empties "To:" and the abuse address, unselects the preamble and
    // selects the first subject, for the next report.
    void Reset();

    // "abuse@" or "postmaster@" to an empty "To:", once the user agrees to
    // clear what it holds.
    void StartRecipient(const wxString& phrase);
    // The abuse address to "To:", added or in place of what it holds as the
    // preferences say. False when the user kept what "To:" holds.
    bool PutAbuseAddress();
    // Text from the clipboard into "To:" at its insertion point; the
    // automatic preamble is chosen when wanted.
    void PasteRecipient(const wxString& text);

    // The lists as the program read them at start.
    void ShowLists(const ComposerLists& lists);
    // The selections into the preferences, the whole lists into the file.
    void StoreLists();
    // New (or, with edit, the selected entry of) the subject or preamble
    // list through the line editor; the list then shows the stored line
    // selected.
    void EditLine(EditedLine line, bool edit);
    void DeleteLine(EditedLine line);

private:
    StoredChoiceList ListOf(EditedLine line) const;

    wxWindow& m_window;
    ProgramContext& m_program;
    ComposerControls m_controls;
};
