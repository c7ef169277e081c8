#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing {

// A small HTTP/1.0 server on 127.0.0.1 for the tests that download: it answers GETs from a table of paths, one
// connection at a time, and stops by itself after MaxConnections or Lifetime, whichever comes first, or when it
// goes out of scope. Nothing it does reaches beyond the loopback interface.
class LocalHttpServer {
public:
    struct Response {
        int Status = 200;
        std::string Body;
        // Announce this many bytes instead of the body's size (more than sent: a truncated answer).
        std::size_t DeclaredLength = 0;
        // Accept and read the request, then send nothing until the server stops.
        bool NeverAnswer = false;
    };

    static constexpr int MaxConnections = 32;
    static constexpr std::chrono::seconds Lifetime{30};

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Serve(const std::string& path, Response response);
    // "http://127.0.0.1:PORT"
    std::string BaseUrl() const;
    // The paths asked for, in order.
    std::vector<std::string> Requests();

private:
    void Run();
    void Answer(int client);

    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::mutex _mutex;
    std::map<std::string, Response> _responses;
    std::vector<std::string> _requests;
    std::thread _thread;
};

} // namespace testing
