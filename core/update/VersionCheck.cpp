#include "core/update/VersionCheck.h"

#include "core/text/TextBytes.h"

#include <limits>

namespace {

// Whole decimal numbers only: a sign, a blank or a letter makes the part
// unreadable rather than a number that might compare as newer.
std::optional<int32_t> VersionPart(const wxString& text) {
    if (text.empty() || text.length() > 10 || text.find_first_not_of("0123456789") != wxString::npos)
        return std::nullopt;
    unsigned long value = 0;
    if (!text.ToULong(&value) || value > static_cast<unsigned long>(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

std::optional<ProgramVersion> ParseVersionAnswer(const wxString& answer) {
    const size_t label = answer.find("Latest Version");
    if (label == wxString::npos)
        return std::nullopt;
    const size_t colon = answer.find(':', label);
    if (colon == wxString::npos)
        return std::nullopt;
    wxString text = answer.Mid(colon + 1).BeforeFirst('<');
    text.Trim().Trim(false);
    const wxString rest = text.AfterFirst('.');
    const std::optional<int32_t> major = VersionPart(text.BeforeFirst('.'));
    const std::optional<int32_t> minor = VersionPart(rest.BeforeFirst('.'));
    const std::optional<int32_t> build = VersionPart(rest.AfterFirst('.'));
    if (!major || !minor || !build)
        return std::nullopt;
    return ProgramVersion{*major, *minor, *build};
}

bool IsNewerVersion(const ProgramVersion& offered, const ProgramVersion& own) {
    if (offered.major != own.major)
        return offered.major > own.major;
    if (offered.minor != own.minor)
        return offered.minor > own.minor;
    return offered.build > own.build;
}

VersionCheckOutcome RunVersionCheck(const wxString& address, const HttpLimits& limits, const ProgramVersion& own,
                                    const CancelFlag& cancel, const HttpGetRequest::Progress& progress) {
    const HttpGetRequest request(address, limits, cancel, progress);
    VersionCheckOutcome outcome;
    outcome.curlCode = request.Result();
    outcome.httpStatus = request.HttpStatus();
    outcome.detail = request.Detail();
    if (request.Cancelled()) {
        outcome.end = VersionCheckEnd::Cancelled;
        return outcome;
    }
    if (request.Result() != CURLE_OK) {
        outcome.end = VersionCheckEnd::Failed;
        return outcome;
    }
    if (!request.Answered()) {
        outcome.end = VersionCheckEnd::HttpError;
        return outcome;
    }
    const std::string& body = request.Body();
    const std::optional<ProgramVersion> offered = ParseVersionAnswer(TextFromUtf8Bytes(body.data(), body.size()));
    if (!offered) {
        outcome.end = VersionCheckEnd::Unreadable;
        return outcome;
    }
    outcome.offered = *offered;
    outcome.end = IsNewerVersion(*offered, own) ? VersionCheckEnd::Newer : VersionCheckEnd::NotNewer;
    return outcome;
}
