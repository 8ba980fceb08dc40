/*
 * Performs one HTTP exchange for the versions file. It resolves the host, connects a blocking TCP
 * socket, switches it to non-blocking, sends the request, then polls recv with short sleeps until
 * the server closes. The collected bytes go to ParseUpdateResponse. clSocket closes the socket on
 * every return path, and clWinsock pairs WSAStartup with WSACleanup.
 */
#include "TvUpdateExchange.h"

#include <winsock2.h>
#include <windows.h>


namespace tv {
namespace {

// Closes its socket when it goes.
class clSocket {
 public:
  clSocket() : socket_(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)) {}
  ~clSocket() {
    if (socket_ != INVALID_SOCKET) closesocket(socket_);
  }
  clSocket(const clSocket&) = delete;
  clSocket& operator=(const clSocket&) = delete;
  SOCKET Get() const { return socket_; }

 private:
  SOCKET socket_;
};

bool IsDottedAddress(const std::string& host) {
  if (host.empty()) return false;
  for (char c : host)
    if ((c < '0' || c > '9') && c != '.') return false;
  return inet_addr(host.c_str()) != INADDR_NONE;
}

// The host's first IPv4 address, in network order.
bool LookUp(const std::string& host, in_addr& address) {
  if (IsDottedAddress(host)) {
    address.s_addr = inet_addr(host.c_str());
    return true;
  }
  const hostent* entry = gethostbyname(host.c_str());
  // Only an IPv4 entry with at least one address is accepted; only its first address is used.
  if (!entry || entry->h_addrtype != AF_INET || !entry->h_addr_list || !entry->h_addr_list[0]) return false;
  memcpy(&address, entry->h_addr_list[0], sizeof(address));
  return true;
}

bool SendAll(SOCKET socket, const std::string& bytes) {
  return send(socket, bytes.data(), int(bytes.size()), 0) == int(bytes.size());
}

// Receives until the server closes. False on a time-out, a socket error or
// a response that outgrows the buffer's limit.
bool ReceiveAll(SOCKET socket, clReceiveBuffer& buffer, unsigned inactivityMs) {
  // The inactivity clock restarts with every chunk, so only a gap of more than inactivityMs
  // without data ends the receive. Unsigned tick subtraction stays right when GetTickCount wraps.
  DWORD lastData = GetTickCount();
  for (;;) {
    size_t room = 0;
    char* place = buffer.Space(room);
    if (!place) return false;  // outgrew the limit: a server that never stops sending
    const int got = recv(socket, place, int(room), 0);
    // A zero return is the server's orderly close, the only way this loop succeeds.
    if (got == 0) return true;
    if (got > 0) {
      buffer.Commit(size_t(got));
      lastData = GetTickCount();
      continue;
    }
    // WSAEWOULDBLOCK only means no data has arrived yet on the non-blocking socket; any other
    // error ends the exchange.
    if (WSAGetLastError() != WSAEWOULDBLOCK) return false;
    if (GetTickCount() - lastData > inactivityMs) return false;
    Sleep(kUpdateRetryMs);
  }
}

}  // namespace

clWinsock::clWinsock() {
  WSADATA data;
  started_ = WSAStartup(MAKEWORD(1, 1), &data) == 0;
}

clWinsock::~clWinsock() {
  if (started_) WSACleanup();
}

bool FetchVersionsFile(const UpdateServerAddress& server, std::string& body, int* status,
                       const UpdateExchangeLimits& limits) {
  body.clear();
  if (status) *status = 0;
  clSocket socket;
  in_addr address = {};
  if (socket.Get() == INVALID_SOCKET || !LookUp(server.host, address)) return false;
  sockaddr_in place = {};
  place.sin_family = AF_INET;
  place.sin_port = htons(server.port);
  place.sin_addr = address;
  // The connect still blocks; the socket becomes non-blocking only afterwards, for the receive.
  if (connect(socket.Get(), reinterpret_cast<const sockaddr*>(&place), sizeof(place)) != 0) return false;
  u_long nonBlocking = 1;
  if (ioctlsocket(socket.Get(), FIONBIO, &nonBlocking) != 0) return false;
  if (!SendAll(socket.Get(), UpdateRequest(server.host))) return false;

  clReceiveBuffer buffer(limits.maxResponseBytes);
  if (!ReceiveAll(socket.Get(), buffer, limits.inactivityMs)) return false;
  int code = 0;
  std::string received = buffer.Bytes();
  if (!ParseUpdateResponse(received, code, body)) return false;
  if (status) *status = code;
  // The body is handed back only with a 200 status; for any other code only `status` reports what
  // was read.
  if (code != 200) body.clear();
  return code == 200;
}

}  // namespace tv
