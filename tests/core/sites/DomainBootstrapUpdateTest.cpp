// The refresh of the local bootstrap file from a download: what is taken,
// what leaves the local copy as it was.
#include "core/sites/DomainBootstrapUpdate.h"

#include "core/sites/DomainBootstrap.h"
#include "support/HttpPeer.h"
#include "support/PeerProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/fileconf.h>

#include <string>

namespace {

std::string Bootstrap(const std::string& publication, const std::string& base = "https://rdap.example/") {
    return R"({"publication": ")" + publication + R"(", "services": [[["com"], [")" + base + R"("]]]})";
}

TEST(DomainBootstrapUpdate, OnlyALaterBootstrapFileReplacesTheLocalCopy) {
    struct Case {
        const char* name;
        std::string local;  // empty for none
        std::string downloaded;
        DomainBootstrapUpdateEnd end;
    };
    const std::string local = Bootstrap("2026-05-01T10:00:00Z", "https://local.example/");
    const Case cases[] = {
        {"no local copy", "", Bootstrap("2026-01-01T00:00:00Z"), DomainBootstrapUpdateEnd::Installed},
        {"a later one", local, Bootstrap("2026-05-01T10:00:01Z"), DomainBootstrapUpdateEnd::Installed},
        {"a local copy that is no bootstrap file", "<html/>", Bootstrap("2026-01-01T00:00:00Z"),
         DomainBootstrapUpdateEnd::Installed},
        {"the same", local, Bootstrap("2026-05-01T10:00:00.000Z"), DomainBootstrapUpdateEnd::NotNewer},
        {"an older one", local, Bootstrap("2025-12-31T23:59:59Z"), DomainBootstrapUpdateEnd::NotNewer},
        {"no bootstrap file", local, "<html>Service unavailable</html>", DomainBootstrapUpdateEnd::Foreign},
        {"a cut one", local, Bootstrap("2027-01-01T00:00:00Z").substr(0, 60), DomainBootstrapUpdateEnd::Foreign},
        {"no date", local, Bootstrap("soon"), DomainBootstrapUpdateEnd::Foreign},
        {"no real date", local, Bootstrap("2027-02-30T00:00:00Z"), DomainBootstrapUpdateEnd::Foreign},
        {"no real time", local, Bootstrap("2027-01-01T25:00:00Z"), DomainBootstrapUpdateEnd::Foreign},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const wxString path = dir.File("dns.json");
        if (!c.local.empty()) {
            ASSERT_TRUE(WriteFileText(path, wxString::FromUTF8(c.local))) << c.name;
        }
        const DomainBootstrapUpdate update = InstallDomainBootstrap(dir.Path(), c.downloaded);
        EXPECT_EQ(update.end, c.end) << c.name << ": " << update.problem;
        const std::string now = wxFileExists(path) ? ReadPeerFile(path.utf8_string()) : std::string();
        EXPECT_EQ(now, c.end == DomainBootstrapUpdateEnd::Installed ? c.downloaded : c.local) << c.name;
        wxArrayString files;
        wxDir::GetAllFiles(dir.Path(), &files);
        EXPECT_EQ(files.size(), now.empty() ? 0u : 1u) << c.name;  // no temporary file left behind
    }
}

TEST(DomainBootstrapUpdate, AFolderThatCannotBeWrittenKeepsNothing) {
    TempDir dir;
    const DomainBootstrapUpdate update =
        InstallDomainBootstrap(dir.File("missing-folder"), Bootstrap("2026-01-01T00:00:00Z"));
    EXPECT_EQ(update.end, DomainBootstrapUpdateEnd::NotSaved);
    EXPECT_FALSE(update.problem.empty());
}

// The update check's step against an HTTP server on loopback: only a
// download that arrived whole, with a status below 400, is judged at all.
TEST(DomainBootstrapUpdate, TheRefreshDownloadsTheFileAndKeepsTheLocalCopyOnAnyFailure) {
    HttpPeer peer;
    ASSERT_TRUE(peer.Running()) << peer.Error();
    const std::string local = Bootstrap("2026-05-01T10:00:00Z", "https://local.example/");
    const std::string newer = Bootstrap("2026-06-01T00:00:00Z");
    struct Case {
        const char* name;
        wxString path;
        DomainBootstrapDownload download;
        DomainBootstrapUpdateEnd end;  // for an answered download
        long status;
    };
    const Case cases[] = {
        {"a newer file", "/text?body=" + UrlEncoded(newer), DomainBootstrapDownload::Answered,
         DomainBootstrapUpdateEnd::Installed, 200},
        {"the same file", "/text?body=" + UrlEncoded(local), DomainBootstrapDownload::Answered,
         DomainBootstrapUpdateEnd::NotNewer, 200},
        {"an error page", "/status/503", DomainBootstrapDownload::HttpError, DomainBootstrapUpdateEnd::Foreign, 503},
        {"a newer file with an error status", "/status/404?body=" + UrlEncoded(newer), DomainBootstrapDownload::HttpError,
         DomainBootstrapUpdateEnd::Foreign, 404},
        {"a body without end", "/endless", DomainBootstrapDownload::Unreachable, DomainBootstrapUpdateEnd::Foreign, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_TRUE(WriteFileText(dir.File("dns.json"), wxString::FromUTF8(local)));
        HttpLimits limits;
        limits.maxBytes = 256u << 20;  // the refresh's own bound stops the endless body
        uint64_t received = 0;
        const DomainBootstrapCheck check = RefreshDomainBootstrap(dir.Path(), peer.Url(c.path), limits, CancelFlag(),
                                                                  [&received](uint64_t bytes, uint64_t) { received = bytes; });
        EXPECT_LE(received, kMaxDomainBootstrapBytes + (64u << 10));  // past the bound by one read of libcurl's at most
        EXPECT_EQ(check.download, c.download) << check.problem;
        EXPECT_EQ(check.httpStatus, c.status);
        EXPECT_EQ(check.update.end, c.end);
        EXPECT_EQ(check.tooLarge, c.download == DomainBootstrapDownload::Unreachable);
        const bool installed = c.download == DomainBootstrapDownload::Answered && c.end == DomainBootstrapUpdateEnd::Installed;
        EXPECT_EQ(ReadPeerFile(dir.File("dns.json").utf8_string()), installed ? newer : local);
    }
}

TEST(DomainBootstrapUpdate, TheUpdateCheckAsksIanaUnlessTheSettingNamesAnotherAddress) {
    wxFileConfig config{wxString(), wxString(), wxString(), wxString(), 0};
    EXPECT_EQ(ReadDomainBootstrapUrl(config), "https://data.iana.org/rdap/dns.json");
    config.Write("/IANA/DnsURL", "  ");
    EXPECT_EQ(ReadDomainBootstrapUrl(config), "https://data.iana.org/rdap/dns.json");
    config.Write("/IANA/DnsURL", " https://mirror.example/dns.json ");
    EXPECT_EQ(ReadDomainBootstrapUrl(config), "https://mirror.example/dns.json");
}

}  // namespace
