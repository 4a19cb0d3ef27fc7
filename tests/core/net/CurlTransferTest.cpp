#include "core/net/CurlTransfer.h"

#include "support/LoopbackSocket.h"

#include <gtest/gtest.h>

#include <string>

#include <poll.h>
#include <unistd.h>

namespace {

// A setting libcurl refuses (here a TLS level that does not exist) ends
// the transfer before it connects, named in the result: a security choice
// that did not take never leaves a transfer plainer than asked.
TEST(CurlTransfer, AnOptionLibcurlRefusesEndsTheTransferBeforeItConnects) {
    uint16_t port = 0;
    const int listener = ListenOnLoopback(1, port);
    ASSERT_GE(listener, 0);
    CurlTransfer transfer;
    transfer.Set(CURLOPT_URL, ("smtp://127.0.0.1:" + std::to_string(port) + "/reporter.example.org").c_str());
    transfer.Set(CURLOPT_USE_SSL, 99L);
    transfer.Set(CURLOPT_SSL_VERIFYPEER, 1L);  // later options do not hide the refusal
    const CancelFlag never;

    const CurlTransfer::Result result = transfer.Perform(never);

    EXPECT_TRUE(result.refused);
    EXPECT_NE(result.code, CURLE_OK);
    EXPECT_EQ(result.detail.rfind("libcurl refused the option CURLOPT_USE_SSL: ", 0), 0u) << result.detail;
    pollfd knock{listener, POLLIN, 0};
    EXPECT_EQ(poll(&knock, 1, 0), 0);  // no connection is waiting to be taken
    close(listener);
}

}  // namespace
