// Window and command ids that other windows, tests and the next-step
// highlight look controls up by.
#pragma once

#include <wx/defs.h>

enum {
    ID_MAIN_FRAME = 1000,
    ID_FIND = 1001,
    ID_SEND = 1002,
    ID_MUNGE = 1003,
    ID_CLEAR_LOG = 1004,
    ID_CLEAR_IP_LOG = 1005,
    ID_SENDER_BOX = 1006,
    ID_SENDER_ADDRESS = 1007,
    ID_NEW_SENDER = 1008,
    ID_EDIT_SENDER = 1009,
    ID_TO_FIELD = 1010,
    ID_PUT_ABUSE = 1011,
    ID_ABUSE_FIELD = 1012,
    ID_CLEAR_RECIPIENT = 1013,
    ID_PASTE_RECIPIENT = 1014,
    ID_PASTE_MESSAGE = 1015,
    ID_WHOIS_IP = 1016,
    ID_MESSAGE_PANE = 1017,
    ID_STOP_WHOIS = 1035,
    ID_MUNGE_SELECTED = 1036,
    ID_SUBJECT_CHOICE = 1037,
    ID_WHOIS_DIALOG = 1031,
    ID_LOOK_IT_UP = 1032,
    ID_PUT_TO_MAIN = 1033,
    ID_PROXY_LIST = 1034,
    ID_HISTORY = 1038,
    ID_OPEN_IMAP_FOLDER = 1039,
    ID_SITES_PANEL = 1100,
    ID_SITES_LIST = 1101,
    ID_LOOK_UP_SITES = 1102,
    ID_STOP_SITES = 1103,
    ID_SITES_FORM_LINK = 1104,
};
