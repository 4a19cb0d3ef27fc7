// A WhoIs answer as the network hands it over: cut into reads anywhere, a
// character or a CR LF split between two of them. The text must not depend
// on where the cuts fall.
#include "core/whois/AnswerDecoder.h"
#include "fuzz/support/FuzzSupport.h"

#include <string>
#include <vector>

namespace {

wxString DecodedInReads(const std::string& answer, const std::vector<size_t>& readSizes) {
    AnswerDecoder decoder;
    wxString text;
    size_t at = 0;
    for (size_t read = 0; at < answer.size(); ++read) {
        const size_t length = readSizes.empty() ? answer.size() : readSizes[read % readSizes.size()];
        text += decoder.Feed(std::string_view(answer).substr(at, length));
        at += length;
    }
    return text + decoder.Finish();
}

// Each CR LF, lone CR and lone LF of the bytes is one line end: these bytes
// are never part of a longer UTF-8 sequence, whatever surrounds them.
size_t LineEndsIn(const std::string& bytes) {
    size_t ends = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' ? i == 0 || bytes[i - 1] != '\r' : bytes[i] == '\r')
            ++ends;
    return ends;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::vector<size_t> readSizes = ConsumeReadSizes(input);
    const std::string answer = input.ConsumeRemainingBytesAsString();

    const wxString whole = DecodedInReads(answer, {});
    FUZZ_CHECK(DecodedInReads(answer, readSizes) == whole);
    FUZZ_CHECK(whole.find(wxUniChar(0)) == wxString::npos);
    FUZZ_CHECK(whole.find('\r') == wxString::npos);
    FUZZ_CHECK(LineFeedsBefore(ViewOf(whole), whole.length()) == LineEndsIn(answer));
    return 0;
}
