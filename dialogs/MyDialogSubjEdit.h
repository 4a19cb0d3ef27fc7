// The one-line editors of the subject and preamble lists; the subject
// editor also serves as a plain text editor (abuse strings).
#pragma once

#include "gui/MyBaseDialogEditSubj.h"

class MyDialogSubjEdit : public MyBaseDialogEditSubj {
public:
    // textOnly: edit the text box the caller filled, which may not be left
    // empty; nothing is stored.
    MyDialogSubjEdit(wxWindow* parent, bool isEdit, bool textOnly);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    bool m_isEdit;
    bool m_textOnly;
    int m_index = -1;  // the stored group OK writes
};

class MyDialogPreEdit : public MyBaseDialogEditSubj {
public:
    MyDialogPreEdit(wxWindow* parent, bool isEdit);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    bool m_isEdit;
    int m_index = -1;
};
