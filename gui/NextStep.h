// The next-step highlight: the control the main window points the user at.
#pragma once

// The control the user should use next; the step's number is its place in
// the road of one report.
enum class NextStep {
    PasteMessage,  // "Paste" of the message group
    WhoIsIp,       // "&WhoIs\nIP"
    LookItUp,      // "Look it up!" of the WhoIs dialog
    PutToMain,     // "Put to &Main" of the WhoIs dialog
    PutAbuse,      // "Put" of the abuse address
    Send,          // "&Send"
};
