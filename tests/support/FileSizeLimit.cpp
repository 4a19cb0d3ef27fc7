#include "support/FileSizeLimit.h"

FileSizeLimit::FileSizeLimit(size_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    if (getrlimit(RLIMIT_FSIZE, &m_before) != 0 || sigaction(SIGXFSZ, &ignore, &m_signalBefore) != 0)
        return;
    rlimit limit = m_before;
    limit.rlim_cur = bytes;
    m_inForce = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    if (!m_inForce)
        sigaction(SIGXFSZ, &m_signalBefore, nullptr);
}

FileSizeLimit::~FileSizeLimit() {
    if (!m_inForce)
        return;
    setrlimit(RLIMIT_FSIZE, &m_before);
    sigaction(SIGXFSZ, &m_signalBefore, nullptr);
}
