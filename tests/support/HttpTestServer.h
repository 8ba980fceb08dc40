// A small HTTP server of a test's own on 127.0.0.1: a thread that accepts one
// connection, keeps the request bytes, sends the given response and then
// closes, keeps the connection open for a while, or never stops sending.
#pragma once
#include <winsock2.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

namespace tvtest {

enum class HttpEnding { Close, KeepOpen, Endless };

class HttpTestServer {
 public:
  // Listens on an ephemeral port (Windows Sockets started for its life).
  HttpTestServer(std::string response, HttpEnding ending, unsigned keepOpenMs = 0);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  uint16_t Port() const { return port_; }
  // The request bytes, complete once the connection has ended (waits for it).
  std::string Request();
  size_t BytesSent() const { return sent_; }

 private:
  void Serve();
  bool Send(SOCKET client, const std::string& bytes);

  std::string response_;
  HttpEnding ending_;
  unsigned keepOpenMs_;
  bool started_ = false;
  SOCKET listener_ = INVALID_SOCKET;
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::string request_;
  std::atomic<size_t> sent_{0};
};

}  // namespace tvtest
