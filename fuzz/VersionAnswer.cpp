// The answer of the version-check address, as the body of an HTTP reply:
// a version is read from it only when it is written whole, and the version
// read compares as the program compares its own.
#include "core/text/TextBytes.h"
#include "core/update/VersionCheck.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<ProgramVersion> offered = ParseVersionAnswer(DecodedText(data, size));
    if (!offered)
        return 0;
    FUZZ_CHECK(offered->major >= 0 && offered->minor >= 0 && offered->build >= 0);
    // Written out again, the version reads back as itself.
    const std::optional<ProgramVersion> again = ParseVersionAnswer(
        wxString::Format("<p>Latest Version: %d.%d.%d</p>", offered->major, offered->minor, offered->build));
    FUZZ_CHECK(again && again->major == offered->major && again->minor == offered->minor &&
               again->build == offered->build);
    // Never newer than itself; against the program's own, newer one way at most.
    const ProgramVersion own = OwnProgramVersion();
    FUZZ_CHECK(!IsNewerVersion(*offered, *offered));
    FUZZ_CHECK(!(IsNewerVersion(*offered, own) && IsNewerVersion(own, *offered)));
    return 0;
}
