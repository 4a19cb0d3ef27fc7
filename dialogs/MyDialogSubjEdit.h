// The one-line editor of the subject and preamble lists and of the abuse
// strings: it shows a line, lets the user change it, checks it and hands
// back its first line. Whoever opened it stores the line.
#pragma once

#include "gui/MyBaseDialogEditSubj.h"

// What the editor edits: its title, its tooltip and its rules.
enum class EditedLine { Subject, Preamble, AbuseString };

class MyDialogSubjEdit : public MyBaseDialogEditSubj {
public:
    // text: the line to edit; empty for a new one.
    MyDialogSubjEdit(wxWindow* parent, EditedLine line, const wxString& text = wxString());

    // A line break is refused, and so is an empty abuse string.
    bool TransferDataFromWindow() override;

private:
    EditedLine m_line;
};

// The preamble editor is the same editor, opened for a preamble line.
using MyDialogPreEdit = MyDialogSubjEdit;
