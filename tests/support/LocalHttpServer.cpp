/*
 * Answers HTTP requests from one background thread, using a table that the test fills through
 * Serve. For each connection the thread reads the request, notes its path, looks up the response
 * and closes the socket. The table and the request log are shared with the test's thread under one
 * mutex, while an atomic flag tells the worker to finish. Waits for clients are cut into short
 * polls so that the flag is noticed soon.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace testing {
namespace {

constexpr int PollMilliseconds = 50;

// One send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
// connection the client has closed into an error; without it SIGPIPE could end the test process.
// An error just drops the rest.
void SendAll(int socket, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t now = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (now <= 0)
            return;
        sent += static_cast<std::size_t>(now);
    }
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (_listener < 0)
        throw std::runtime_error("LocalHttpServer: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers running side by side do not collide;
    // getsockname below reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(_listener, 8) != 0 ||
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(_listener);
        throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
    }
    _port = ntohs(address.sin_port);
    // Started last: the socket is already listening and _port is set, so BaseUrl needs no lock.
    _thread = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The order matters: the flag ends the loops in the worker, the join waits for it, and only
    // then is the listener closed, since the worker still polls it until it returns.
    _stop = true;
    _thread.join();
    ::close(_listener);
}

void LocalHttpServer::Serve(const std::string& path, Response response) {
    const std::lock_guard lock(_mutex);
    _responses[path] = std::move(response);
}

std::string LocalHttpServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(_port);
}

std::vector<std::string> LocalHttpServer::Requests() {
    const std::lock_guard lock(_mutex);
    return _requests;
}

void LocalHttpServer::Run() {
    const auto end = std::chrono::steady_clock::now() + Lifetime;
    int connections = 0;
    while (!_stop && connections < MaxConnections && std::chrono::steady_clock::now() < end) {
        pollfd wait{_listener, POLLIN, 0};
        if (::poll(&wait, 1, PollMilliseconds) <= 0)
            continue;
        const int client = ::accept(_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        ++connections;
        Answer(client);
        ::close(client);
    }
}

void LocalHttpServer::Answer(int client) {
    std::string request;
    char buffer[1024];
    // The blank line ends the headers, and it may arrive split over several reads, so the whole
    // text is searched each time. The size limit stops a request that never ends.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384 && !_stop) {
        pollfd wait{client, POLLIN, 0};
        if (::poll(&wait, 1, PollMilliseconds) <= 0)
            continue;
        const ssize_t read = ::recv(client, buffer, sizeof buffer, 0);
        if (read <= 0)
            return;
        request.append(buffer, static_cast<std::size_t>(read));
    }
    // The path lies between the first two spaces: in "GET /a.png HTTP/1.0" start is 4 and the next
    // space is at 10, which gives the six characters "/a.png".
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    Response response;
    bool found = false;
    {
        // The response is copied so that the lock is free again before anything is sent or held
        // back; Serve and Requests need not wait for a slow client.
        const std::lock_guard lock(_mutex);
        _requests.push_back(path);
        if (const auto entry = _responses.find(path); entry != _responses.end()) {
            response = entry->second;
            found = true;
        }
    }
    if (!found)
        response = {404, "not here", 0, false};
    // Holds up the only worker thread, so no later connection is answered until the server is
    // destroyed.
    if (response.NeverAnswer) {
        while (!_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(PollMilliseconds));
        return;
    }
    // With a body of 3 bytes and a DeclaredLength of 10 the header promises 10, and the close
    // after 3 makes the answer a truncated one.
    const std::size_t length = response.DeclaredLength ? response.DeclaredLength : response.Body.size();
    SendAll(client, "HTTP/1.0 " + std::to_string(response.Status) + " X\r\nContent-Length: " + std::to_string(length) +
                        "\r\nConnection: close\r\n\r\n" + response.Body);
}

} // namespace testing
