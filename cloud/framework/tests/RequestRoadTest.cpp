/*
 * Fetches a page from a local HTTP server on a worker thread and follows the result back to the
 * test's thread. The worker turns the response or the exception into a string and posts deliver()
 * to the event queue. The test loop then runs it through process(), so `delivered` is touched by
 * one thread and needs no lock.
 */
#include "cloud/framework/lang/Event.h"
#include "cloud/framework/lang/Functor.h"
#include "cloud/framework/lang/Thread.h"
#include "cloud/framework/net/HttpRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace
{

// A service's request: a worker thread fetches, then hands the result to the
// update thread through the posted-call queue.
class Service
{
public:
    // False detaches the worker, so fetch() returns at once. The worker keeps `this`, so the
    // service must outlive the request.
    void fetch(const std::string& url) { lang::Thread(lang::Functor(&Service::run, this, url), false); }

    std::string delivered;

private:
    void run(const std::string& url)
    {
        net::HttpRequest request;
        std::string result;
        try
        {
            const net::HttpResponse response = request.get(url);
            result = std::to_string(response.status) + " " + response.body;
        }
        catch (const net::HttpRequestException& e)
        {
            result = e.what();
        }
        lang::event::post(lang::event::EXECUTE, lang::Functor(&Service::deliver, this, result));
    }

    void deliver(const std::string& result) { delivered = result; }
};

TEST(RequestRoad, WorkerResultArrivesOnTheUpdateThread)
{
    httplib::Server server;
    server.Get("/status",
               [](const httplib::Request&, httplib::Response& response) { response.set_content("up", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    Service service;
    service.fetch("http://127.0.0.1:" + std::to_string(port) + "/status");
    // Gives up after 500 rounds of 10 ms, about five seconds, so a lost result fails the test
    // instead of hanging it.
    for (int frame = 0; frame < 500 && service.delivered.empty(); ++frame)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        lang::event::process(0.01f);
    }
    EXPECT_EQ(service.delivered, "200 up");

    // Stopping makes the listening call return; without it the join would wait forever.
    server.stop();
    serving.join();
}

} // namespace
