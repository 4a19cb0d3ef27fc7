#include "core/app/InstanceLock.h"

#include "core/config/FileOnDisk.h"

#include <wx/utils.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsUsableRuntimeDir(const wxString& dir) {
    if (!dir.StartsWith("/"))
        return false;
    struct stat info {};
    return stat(dir.fn_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           access(dir.fn_str(), W_OK | X_OK) == 0;
}

}  // namespace

wxString InstanceLockFolder(const wxString& configDir) {
    wxString runtimeDir;
    if (wxGetEnv("XDG_RUNTIME_DIR", &runtimeDir) && IsUsableRuntimeDir(runtimeDir))
        return runtimeDir;
    return configDir;
}

wxString InstanceLockName(const wxString& appName, const wxString& login) {
    return wxString::Format("%s-%s", appName, login);
}

bool RemoveStaleInstanceLock(const wxString& lockPath) {
    const FdScope file(open(lockPath.fn_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
    struct stat opened {};
    if (file.Get() < 0 || fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return false;
    // An empty file may belong to a copy starting this very moment, between
    // creating the file and locking it: the number is written only after
    // the lock is taken.
    if (opened.st_size == 0)
        return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;  // the whole file, as the holder locks it
    if (fcntl(file.Get(), F_GETLK, &probe) != 0 || probe.l_type != F_UNLCK)
        return false;
    // Only the file looked at: a copy that replaced it meanwhile keeps its own.
    struct stat named {};
    if (lstat(lockPath.fn_str(), &named) != 0 || named.st_ino != opened.st_ino || named.st_dev != opened.st_dev)
        return false;
    return unlink(lockPath.fn_str()) == 0;
}
