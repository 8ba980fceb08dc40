// The update check's HTTP/1.0 exchange, as bytes: the request, the growing
// receive buffer and the response's status line and body.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tv {

constexpr const char* kUpdateUserAgent = "Tonvera Updater";
constexpr const char* kUpdateVersionsPath = "/prog_versions.txt";
constexpr uint16_t kUpdateDefaultPort = 80;
// Receive pacing: a failed receive is retried after this pause, until no
// data came for the inactivity limit.
constexpr unsigned kUpdateRetryMs = 50;
constexpr unsigned kUpdateInactivityMs = 30000;

// The server value: "host" or "host:port" (port 1..65535). False when the
// host is empty or the port is no number in range.
struct UpdateServerAddress {
  std::string host;
  uint16_t port = kUpdateDefaultPort;
};
bool ParseUpdateServer(const std::string& text, UpdateServerAddress& address);

// "GET /prog_versions.txt HTTP/1.0", the user agent and the host name only
// (no port, no proxy header), then the empty line.
std::string UpdateRequest(const std::string& host);

// The receive buffer: 20 000 bytes first, at most 128 bytes per receive,
// grown whenever fewer than 128 bytes are free (new size = filled + 128 +
// (filled + 256) / 3). It stops at a limit: the versions file is a few
// kilobytes, and a server that never stops sending must not exhaust memory.
class clReceiveBuffer {
 public:
  static constexpr size_t kInitialSize = 20000;
  static constexpr size_t kChunk = 128;
  static constexpr size_t kDefaultLimit = size_t(1) << 20;

  explicit clReceiveBuffer(size_t limit = kDefaultLimit);
  virtual ~clReceiveBuffer() = default;

  // Where the next receive writes and how much it may take (at most kChunk);
  // null once the limit is reached.
  virtual char* Space(size_t& room);
  // Counts `count` bytes written into Space.
  virtual void Commit(size_t count);
  bool AtLimit() const { return atLimit_; }
  size_t Filled() const { return filled_; }
  size_t Capacity() const { return bytes_.size(); }
  std::string Bytes() const { return std::string(bytes_.data(), filled_); }

 private:
  std::vector<char> bytes_;
  size_t filled_ = 0;
  size_t limit_;
  bool atLimit_ = false;
};

// The status code and body of a response. The header ends at the first
// "\r\n\r\n"; the status line is the first "HTTP/", any character, ".", any
// character before the body (A-Z folded), the code the number after the
// following space. False without a status line.
bool ParseUpdateResponse(const std::string& response, int& status, std::string& body);

}  // namespace tv
