#pragma once
// Accepts one connection on loopback and keeps the request exactly as it came over the wire, header order
// and empty values included (the HTTP server library drops empty ones), then answers 200 with a short body.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace rondix::test {

class RawListener {
 public:
  RawListener() {
    _fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
      throw std::runtime_error("cannot bind a loopback port");
    socklen_t len = sizeof addr;
    ::getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    ::listen(_fd, 1);
    _thread = std::thread([this] {
      int client = ::accept(_fd, nullptr, nullptr);
      if (client < 0) return;
      std::string text;
      char buffer[4096];
      while (text.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::read(client, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
      }
      _request = text;
      _done = true;  // before answering: the client may read the answer and look here at once
      const char answer[] = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
      (void)::write(client, answer, sizeof answer - 1);
      ::close(client);
    });
  }
  ~RawListener() {
    ::shutdown(_fd, SHUT_RDWR);
    ::close(_fd);
    _thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  bool Done() const { return _done; }
  // Read only once Done().
  const std::string& Request() const { return _request; }

  int port = 0;

 private:
  int _fd = -1;
  std::thread _thread;
  std::string _request;
  std::atomic<bool> _done{false};
};

}  // namespace rondix::test
