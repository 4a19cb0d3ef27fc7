#include "frame/ComposerFields.h"

#include "core/prefs/Preferences.h"
#include "core/report/Recipients.h"
#include "core/report/ReportSummary.h"
#include "gui/ProgramContext.h"

#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace {

bool UserAgreesToClear() {
    return wxMessageBox(_("Clear the existing text?"), _("Notice"), wxYES_NO | wxICON_QUESTION) == wxYES;
}

}  // namespace

ComposerFields::ComposerFields(wxWindow& window, ProgramContext& program, const ComposerControls& controls)
    : m_window(window), m_program(program), m_controls(controls) {}

ReportDraft ComposerFields::Completed(ReportDraft draft) const {
    const wxConfigBase& config = *m_program.GetConfig();
    draft.to = SplitRecipients(FirstLine(m_controls.to->GetValue()), g_iniPrefs.Bool(IE_MULTIPLE_RECIPIENTS));
    draft.subject = m_controls.subjects->GetStringSelection();
    if (m_controls.preambles->GetSelection() != wxNOT_FOUND)
        draft.preamble = m_controls.preambles->GetStringSelection();
    ReportChoices& choices = draft.choices;
    choices.reportNumbersWanted = g_iniPrefs.Bool(IE_INCLUDE_REPORT_NMBR);
    if (g_iniPrefs.Bool(IE_ADD_MSG_HEADER_DIVIDER))
        choices.divider = g_iniPrefs.String(IE_DIVIDER_TEXT);
    choices.summaryWanted = ReadSummaryWanted(config);
    // Read from the file, not the table: an options change counts once saved.
    wxString autoMunge;
    config.Read(g_iniPrefs.PathOf(IE_AUTO_MUNGE_ON_SEND), &autoMunge, "0");
    choices.munge = autoMunge == "1";
    choices.multipleRecipients = g_iniPrefs.Bool(IE_MULTIPLE_RECIPIENTS);
    choices.ipLogCsv = g_iniPrefs.Bool(IE_IPLOGFILE_CSV);
    return draft;
}

void ComposerFields::Reset() {
    m_controls.to->Clear();
    m_controls.preambles->SetSelection(wxNOT_FOUND);
    if (m_controls.subjects->GetCount() > 0)
        m_controls.subjects->SetSelection(0);
    m_controls.abuseAddress->Clear();
}

void ComposerFields::StartRecipient(const wxString& phrase) {
    wxTextCtrl* to = m_controls.to;
    if (!to->IsEmpty()) {
        if (!UserAgreesToClear())
            return;
        to->Clear();
    }
    to->SetFocus();
    to->AppendText(phrase);
}

bool ComposerFields::PutAbuseAddress() {
    wxTextCtrl* to = m_controls.to;
    const wxString address = m_controls.abuseAddress->GetValue();
    const wxString current = to->GetValue();
    if (g_iniPrefs.Bool(IE_MULTIPLE_RECIPIENTS)) {
        to->AppendText(current.empty() ? address : ";" + address);
    } else if (current.empty() || current == "abuse@" || current == "postmaster@") {
        // A typed "abuse@" and a domain in the abuse field make one address.
        to->AppendText(address);
    } else {
        if (g_iniPrefs.Bool(IE_OVERWRITE_CONFIRM) && !UserAgreesToClear())
            return false;
        to->Clear();
        to->AppendText(address);
    }
    return true;
}

void ComposerFields::PasteRecipient(const wxString& text) {
    m_controls.to->WriteText(text);  // at the insertion point, over a selection
    m_controls.to->SetFocus();
    wxChoice* preambles = m_controls.preambles;
    if (g_iniPrefs.Bool(IE_AUTO_PREAMBLE_WANTED))
        preambles->SetSelection(preambles->FindString(g_iniPrefs.String(IE_AUTO_PREAMBLE_STRING)));
}

void ComposerFields::ShowLists(const ComposerLists& lists) {
    for (auto [choice, stored] :
         {std::pair{m_controls.subjects, &lists.subjects}, {m_controls.preambles, &lists.preambles}}) {
        choice->Append(stored->entries);
        if (stored->selection != wxNOT_FOUND)
            choice->SetSelection(stored->selection);
    }
}

void ComposerFields::StoreLists() {
    g_iniPrefs.Long(IE_LAST_SUBJECT) = m_controls.subjects->GetSelection();
    g_iniPrefs.Long(IE_LAST_PREAMBLE) = m_controls.preambles->GetSelection();
    ListOf(EditedLine::Subject).StoreAll();
    ListOf(EditedLine::Preamble).StoreAll();
}

StoredChoiceList ComposerFields::ListOf(EditedLine line) const {
    return line == EditedLine::Subject ? StoredChoiceList(m_controls.subjects, *m_program.GetConfig(), kSubjectList)
                                       : StoredChoiceList(m_controls.preambles, *m_program.GetConfig(), kPreambleList);
}

void ComposerFields::EditLine(EditedLine line, bool edit) {
    StoredChoiceList list = ListOf(line);
    if (edit && list.Choice()->GetSelection() == wxNOT_FOUND)
        return;
    // Taken before the editor opens: the file may be put back in step first.
    const int group = edit ? list.SelectedGroup() : list.NewGroup();
    const wxString shown = edit ? list.Choice()->GetStringSelection() : wxString();
    MyDialogSubjEdit editor(&m_window, line, shown);
    if (editor.ShowModal() != wxID_OK)
        return;
    const wxString text = editor.GetFirstLine();
    list.Store(group, text);
    list.ReloadAndSelect(text);
}

void ComposerFields::DeleteLine(EditedLine line) { ListOf(line).DeleteSelected(); }
