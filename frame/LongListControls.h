// Lists of many thousand entries (subjects, preambles, senders) in GTK's
// combo boxes. Shown as a menu, a combo box keeps a menu item and a row
// reference per entry and looks each new row up among all of them, so
// filling it takes time that grows with the square of its entries, and
// showing it lays every item out again for each one. Shown as a list (a
// scrolled tree view) it takes each new row in constant time.
#pragma once

class wxChoice;

// Every combo box created afterwards drops its entries down as a list.
// Called once before the first window; later calls change nothing.
void UseListPopupsForComboBoxes();

// The control's width stops following its widest entry: otherwise the
// toolkit and GTK measure the text of every entry whenever the layout
// changes. The control keeps the size it has now (when it is still empty)
// as its minimum and takes the width its sizer gives it.
void KeepSizeIndependentOfEntries(wxChoice* control);
