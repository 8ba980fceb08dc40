#include "HttpTestServer.h"

#include <chrono>

namespace tvtest {

HttpTestServer::HttpTestServer(std::string response, HttpEnding ending, unsigned keepOpenMs)
    : response_(std::move(response)), ending_(ending), keepOpenMs_(keepOpenMs) {
  WSADATA data = {};
  started_ = WSAStartup(MAKEWORD(1, 1), &data) == 0;
  listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in place = {};
  place.sin_family = AF_INET;
  place.sin_addr.s_addr = inet_addr("127.0.0.1");
  bind(listener_, reinterpret_cast<sockaddr*>(&place), sizeof(place));
  int size = sizeof(place);
  getsockname(listener_, reinterpret_cast<sockaddr*>(&place), &size);
  port_ = ntohs(place.sin_port);
  listen(listener_, 1);
  thread_ = std::thread([this] { Serve(); });
}

HttpTestServer::~HttpTestServer() {
  stop_ = true;
  closesocket(listener_);  // ends a pending accept
  if (thread_.joinable()) thread_.join();
  if (started_) WSACleanup();
}

std::string HttpTestServer::Request() {
  if (thread_.joinable()) thread_.join();
  return request_;
}

void HttpTestServer::Serve() {
  SOCKET client = accept(listener_, nullptr, nullptr);
  if (client == INVALID_SOCKET) return;
  char chunk[512];
  while (request_.find("\r\n\r\n") == std::string::npos) {
    const int got = recv(client, chunk, sizeof(chunk), 0);
    if (got <= 0) break;
    request_.append(chunk, size_t(got));
  }
  Send(client, response_);
  if (ending_ == HttpEnding::KeepOpen) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(keepOpenMs_);
    while (!stop_ && std::chrono::steady_clock::now() < until) Sleep(20);
  } else if (ending_ == HttpEnding::Endless) {
    const std::string block(4096, 'x');
    while (!stop_ && Send(client, block)) {
    }
  }
  closesocket(client);
}

bool HttpTestServer::Send(SOCKET client, const std::string& bytes) {
  if (bytes.empty()) return true;
  const int put = send(client, bytes.data(), int(bytes.size()), 0);
  if (put > 0) sent_ += size_t(put);
  return put == int(bytes.size());
}

}  // namespace tvtest
