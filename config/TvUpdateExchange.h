// The update check's one HTTP/1.0 exchange over a TCP socket, on the calling
// thread: blocking connect, then a non-blocking receive paced by short sleeps.
#pragma once
#include <string>

#include "TvUpdateHttp.h"

namespace tv {

// Windows Sockets 1.1 for the life of the program (TvConfig starts it once).
class clWinsock {
 public:
  clWinsock();
  virtual ~clWinsock();
  clWinsock(const clWinsock&) = delete;
  clWinsock& operator=(const clWinsock&) = delete;
  bool Started() const { return started_; }

 private:
  bool started_ = false;
};

struct UpdateExchangeLimits {
  unsigned inactivityMs = kUpdateInactivityMs;
  size_t maxResponseBytes = clReceiveBuffer::kDefaultLimit;
};

// Fetches the versions file. True with the body only for a status line with
// code 200; false when the socket, the look-up, the connect or the send
// fails, when no data came for the inactivity limit (even after a complete
// response), when the response outgrows the limit, without a status line or
// for any other code (`status` tells which, 0 when none was read).
bool FetchVersionsFile(const UpdateServerAddress& server, std::string& body, int* status = nullptr,
                       const UpdateExchangeLimits& limits = UpdateExchangeLimits());

}  // namespace tv
