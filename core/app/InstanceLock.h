// The single-instance lock's place and the clearing of a lock that no
// running copy holds any longer.
#pragma once

#include <wx/string.h>

// The folder for the lock: $XDG_RUNTIME_DIR when it is usable (an absolute
// path to a folder of this user's that can be written), because that folder
// is emptied at logout and no lock can outlive a login there; else the
// configuration folder.
wxString InstanceLockFolder(const wxString& configDir);

// The lock's name for a program and a login ("Vantrel-alice").
wxString InstanceLockName(const wxString& appName, const wxString& login);

// A running copy holds a record lock on its lock file as long as it runs.
// A lock file with content that nobody holds was left by a copy that died,
// whichever process now carries the number written in it: it is removed.
// Returns true when a stale lock was removed.
bool RemoveStaleInstanceLock(const wxString& lockPath);
