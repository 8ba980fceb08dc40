/*
 * Parses the server setting, builds the request, collects received bytes in a bounded buffer and
 * reads back the status and body. The caller repeats Space then Commit for each receive until
 * Space returns null, then passes Bytes to ParseUpdateResponse.
 */
#include "TvUpdateHttp.h"

#include <algorithm>

namespace tv {
namespace {

char LowerAZ(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

bool ParseUpdateServer(const std::string& text, UpdateServerAddress& address) {
  const size_t colon = text.find(':');
  // Without a colon, substr takes the whole text as the host.
  address.host = text.substr(0, colon);
  // The port is reset before the checks, so a failed parse still leaves the default.
  address.port = kUpdateDefaultPort;
  if (address.host.empty()) return false;
  if (colon == std::string::npos) return true;
  const std::string digits = text.substr(colon + 1);
  // Five digits at most keeps the sum within range; "99999" then fails the 65535 test.
  if (digits.empty() || digits.size() > 5) return false;
  unsigned long port = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    port = port * 10 + unsigned(c - '0');
  }
  if (port == 0 || port > 65535) return false;
  address.port = uint16_t(port);
  return true;
}

std::string UpdateRequest(const std::string& host) {
  return std::string("GET ") + kUpdateVersionsPath + " HTTP/1.0\r\nUser-Agent: " + kUpdateUserAgent +
         "\r\nHost: " + host + "\r\n\r\n";
}

clReceiveBuffer::clReceiveBuffer(size_t limit) : bytes_(std::min(kInitialSize, limit)), limit_(limit) {}

char* clReceiveBuffer::Space(size_t& room) {
  room = 0;
  if (atLimit_) return nullptr;
  if (bytes_.size() - filled_ < kChunk) {
    // Example: 19900 filled in 20000 leaves 100 free, fewer than 128, so the size grows to
    // min(19900 + 128 + 6718, limit) = 26746.
    const size_t grown = std::min(filled_ + kChunk + (filled_ + 256) / 3, limit_);
    if (grown > bytes_.size()) bytes_.resize(grown);
  }
  room = std::min(kChunk, bytes_.size() - filled_);
  // No room only happens once the buffer has reached the limit and is full; from then on every
  // call returns null.
  if (room == 0) {
    atLimit_ = true;
    return nullptr;
  }
  return bytes_.data() + filled_;
}

// A count larger than the space given is clamped, so filled never exceeds the size.
void clReceiveBuffer::Commit(size_t count) { filled_ = std::min(filled_ + count, bytes_.size()); }

bool ParseUpdateResponse(const std::string& response, int& status, std::string& body) {
  status = 0;
  body.clear();
  const size_t headerEnd = response.find("\r\n\r\n");
  const size_t bodyStart = headerEnd == std::string::npos ? response.size() : headerEnd + 4;
  const size_t searchEnd = headerEnd == std::string::npos ? response.size() : headerEnd;
  static const char kHttp[] = "http/";
  size_t found = std::string::npos;
  // Eight characters are needed so "HTTP/1.0" fits; index 5 and index 7 may be any characters,
  // index 6 must be a dot.
  for (size_t i = 0; i + 8 <= searchEnd; ++i) {
    bool match = true;
    for (size_t k = 0; k < 5 && match; ++k) match = LowerAZ(response[i + k]) == kHttp[k];
    if (match && response[i + 6] == '.') {
      found = i;
      break;
    }
  }
  if (found == std::string::npos) return false;
  size_t at = found + 8;
  // Only one space is skipped after the version.
  if (at < response.size() && response[at] == ' ') ++at;
  const size_t lineEnd = response.find_first_of("\r\n", at);
  const std::string code = response.substr(at, lineEnd == std::string::npos ? std::string::npos : lineEnd - at);
  // The number up to the end of that line: digits first, the reason after them.
  int value = 0;
  size_t digits = 0;
  // Reading stops at the first non-digit or once the value reaches 100000, so "200 OK" gives 200.
  while (digits < code.size() && code[digits] >= '0' && code[digits] <= '9' && value < 100000)
    value = value * 10 + (code[digits++] - '0');
  // A status line without digits still returns true with status 0.
  status = digits ? value : 0;
  // A response with no header end gives an empty body.
  if (headerEnd != std::string::npos) body = response.substr(bodyStart);
  return true;
}

}  // namespace tv
