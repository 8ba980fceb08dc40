// A small HTTP server of a test's own on 127.0.0.1: a process of our own
// (tv_http_server.exe) that accepts one connection, keeps the request bytes,
// sends the given response and then closes, keeps the connection open for a
// while, or never stops sending. The object starts it and stops it.
#pragma once
#include <winsock2.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "ChildProcess.h"
#include "TempFolder.h"

namespace tvtest {

enum class HttpEnding { Close, KeepOpen, Endless };

class HttpTestServer {
 public:
  // Starts the server and waits until it listens on an ephemeral port.
  HttpTestServer(std::string response, HttpEnding ending, unsigned keepOpenMs = 0);
  ~HttpTestServer();  // stops the server if it still runs
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  uint16_t Port() const { return port_; }
  // The request bytes, complete once the connection has ended (waits for it).
  std::string Request();
  // The bytes the server sent, once the connection has ended (waits for it).
  size_t BytesSent();

 private:
  void WaitForEnd();

  TempFolder folder_{L"tvhttp"};
  HANDLE stop_ = nullptr;  // named manual-reset event the server polls
  std::unique_ptr<clChild> child_;
  ChildResult result_;
  bool ended_ = false;
  uint16_t port_ = 0;
};

}  // namespace tvtest
