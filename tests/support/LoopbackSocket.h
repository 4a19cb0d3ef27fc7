// Sockets on 127.0.0.1 for tests that play a server themselves.
#pragma once

#include <cstdint>

// A listening socket on a port the kernel picks, with this accept backlog;
// -1 when none could be made. `port` receives the port.
int ListenOnLoopback(int backlog, uint16_t& port);

// A loopback port that nothing listens on at the moment of the call.
uint16_t FreeLoopbackPort();
