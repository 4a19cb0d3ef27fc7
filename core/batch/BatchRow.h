// One message of a batch (its entry in the mailbox has the same index): the
// source found in it, the desk of that source's network and how far its report has come.
#pragma once

#include "core/mailbox/Mailbox.h"
#include "core/mailbox/MailboxSources.h"
#include "core/whois/NetworkLookups.h"

#include <wx/string.h>

#include <optional>

enum class BatchState {
    New,             // listed; its source or its desk not known yet
    ReportedBefore,  // the history holds a report of it to its desk
    LookingUp,       // its network's desk is being asked for
    Ready,           // source and desk known: it can be sent
    Sent,
    Failed,          // refused by the server or failed on the way
    NoSource,        // the Received lines gave none, or the message could not be read
    NoContact,       // its network named no desk, or its registry kept refusing
};

// "new", "reported before", ...: the state as the status column writes it.
wxString BatchStateName(BatchState state);

struct BatchRow {
    std::optional<MessageSource> source;  // none until the message has been read
    std::optional<NetworkDesk> desk;      // none until its network has been asked
    BatchState state = BatchState::New;
    bool ticked = false;  // to be reported with the selection
    // What the status column adds to the state: "reported on DATE to DESK",
    // the server's words of a failure, why there is no source or contact.
    wxString note;
};

// The source's address as the table writes it; empty without one.
wxString SourceAddressText(const BatchRow& row);
// The abuse desk's address; empty until one is known.
wxString DeskText(const BatchRow& row);
// The desk's network, "first - last"; empty until one is known.
wxString NetworkText(const BatchRow& row);
