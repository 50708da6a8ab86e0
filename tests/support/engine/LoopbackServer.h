#pragma once

// An HTTP server on 127.0.0.1 for tests: add the routes to `server`, then
// Start serves them on a thread of its own until the object goes. Header
// only; the user links cpp-httplib.

#include <httplib.h>

#include <chrono>
#include <thread>

namespace Orvex::engine_test
{
struct LoopbackServer
{
    httplib::Server server;
    std::thread thread;
    int port = 0;

    // The port, once the server answers.
    int Start()
    {
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 500 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return port;
    }

    ~LoopbackServer()
    {
        server.stop();
        if (thread.joinable())
            thread.join();
    }
};

} // namespace Orvex::engine_test
