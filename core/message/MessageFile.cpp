/*
 * Turns the configured size limit into bytes, and reads a message file under such a limit into
 * either decoded text or a reason for failure.
 */
#include "core/message/MessageFile.h"

#include "core/config/BoundedNumber.h"
#include "core/config/ConfigText.h"
#include "core/config/FileOnDisk.h"

#include <wx/config.h>
#include <wx/intl.h>

size_t ReadMessageFileLimit(const wxConfigBase& config) {
    const long mebibytes = ReadBoundedNumber(config, "/MessageFile/MaxSizeMiB", kMinMessageFileMiB,
                                             kMaxMessageFileMiB, kDefaultMessageFileMiB);
    // Shifting by 20 multiplies by 1048576, so the default 64 gives 67108864 bytes.
    return static_cast<size_t>(mebibytes) << 20;
}

MessageFileOutcome ReadMessageFile(const wxString& path, size_t maxBytes) {
    MessageFileOutcome outcome;
    const FileBytes file = ReadFileBytes(path, maxBytes);
    // Both early returns leave the text unset, which marks the read as failed.
    if (file.missing) {
        outcome.problem = _("there is no such file");
        return outcome;
    }
    if (!file.problem.empty()) {
        outcome.problem = file.problem;
        return outcome;
    }
    outcome.text = DecodeConfigBytes(file.bytes).text;
    return outcome;
}
