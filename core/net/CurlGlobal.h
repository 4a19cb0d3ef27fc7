// libcurl's process-wide set-up and clean-up. They are not safe while other
// threads run (they set up the TLS library, among others), so main() makes
// them, first thing, on the main thread, before the toolkit or any lookup
// starts a thread, and undoes them after everything else has ended. Should
// the set-up fail, libcurl tries it again at the first transfer, and a
// transfer it cannot set up fails (CurlTransfer says so).
#pragma once

class CurlGlobalScope {
public:
    CurlGlobalScope();
    ~CurlGlobalScope();
    CurlGlobalScope(const CurlGlobalScope&) = delete;
    CurlGlobalScope& operator=(const CurlGlobalScope&) = delete;

private:
    bool m_initialised;
};
