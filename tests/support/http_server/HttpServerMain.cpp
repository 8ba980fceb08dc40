// The tests' HTTP server, a process of its own on 127.0.0.1 started and
// stopped by tvtest::HttpTestServer: one connection, its request head kept,
// answered with the bytes of a file, then closed, kept open or flooded.
//
//   tv_http_server <response file> <close|keepopen|endless> <keep-open ms> <folder> <stop event> <parent id>
//
// Writes <folder>\port.txt once it listens (renamed into place, so it is never
// read half written) and <folder>\request.bin once the request head is in; on
// its way out it prints "sent <bytes>". The named event ends it early, and
// so does the end of the test that started it (a test killed by its time limit).
#include <winsock2.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

HANDLE g_stop = nullptr;
HANDLE g_parent = nullptr;

bool Stopped() {
  return (g_stop && WaitForSingleObject(g_stop, 0) == WAIT_OBJECT_0) ||
         (g_parent && WaitForSingleObject(g_parent, 0) == WAIT_OBJECT_0);
}

bool ReadWhole(const std::wstring& path, std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  char chunk[65536];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof(chunk), &got, nullptr) && got > 0) bytes.append(chunk, got);
  CloseHandle(file);
  return true;
}

bool WriteWhole(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  const bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &put, nullptr) && put == bytes.size();
  CloseHandle(file);
  return ok;
}

// Waits until the socket is readable, polling the stop event.
bool WaitReadable(SOCKET s) {
  while (!Stopped()) {
    fd_set set;
    FD_ZERO(&set);
    FD_SET(s, &set);
    timeval wait = {0, 20000};
    const int ready = select(0, &set, nullptr, nullptr, &wait);
    if (ready < 0) return false;
    if (ready > 0) return true;
  }
  return false;
}

size_t g_sent = 0;

bool Send(SOCKET client, const std::string& bytes) {
  if (bytes.empty()) return true;
  const int put = send(client, bytes.data(), int(bytes.size()), 0);
  if (put > 0) g_sent += size_t(put);
  return put == int(bytes.size());
}

void Serve(SOCKET listener, const std::string& response, const std::wstring& mode, DWORD keepOpenMs,
           const std::wstring& folder) {
  if (!WaitReadable(listener)) return;
  SOCKET client = accept(listener, nullptr, nullptr);
  if (client == INVALID_SOCKET) return;
  std::string request;
  char chunk[512];
  while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
    const int got = recv(client, chunk, sizeof(chunk), 0);
    if (got <= 0) break;
    request.append(chunk, size_t(got));
  }
  WriteWhole(folder + L"request.bin", request);
  Send(client, response);
  if (mode == L"keepopen") {
    const DWORD start = GetTickCount();
    while (!Stopped() && GetTickCount() - start < keepOpenMs) Sleep(20);
  } else if (mode == L"endless") {
    const std::string block(4096, 'x');
    while (!Stopped() && Send(client, block)) {
    }
  }
  closesocket(client);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 7) {
    std::fputs("usage: tv_http_server <response file> <close|keepopen|endless> <keep-open ms> <folder> <stop event> "
               "<parent id>\n",
               stderr);
    return 2;
  }
  std::string response;
  if (!ReadWhole(argv[1], response)) return 3;
  const std::wstring mode = argv[2];
  const DWORD keepOpenMs = DWORD(std::wcstoul(argv[3], nullptr, 10));
  const std::wstring folder = std::wstring(argv[4]) + L"\\";
  g_stop = OpenEventW(SYNCHRONIZE, FALSE, argv[5]);
  g_parent = OpenProcess(SYNCHRONIZE, FALSE, DWORD(std::wcstoul(argv[6], nullptr, 10)));

  WSADATA data = {};
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return 4;
  SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in place = {};
  place.sin_family = AF_INET;
  place.sin_addr.s_addr = inet_addr("127.0.0.1");
  int size = sizeof(place);
  if (listener == INVALID_SOCKET || bind(listener, reinterpret_cast<sockaddr*>(&place), sizeof(place)) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&place), &size) != 0 || listen(listener, 1) != 0)
    return 5;
  const std::wstring portFile = folder + L"port.txt";
  const std::wstring portPart = folder + L"port.part";
  if (!WriteWhole(portPart, std::to_string(ntohs(place.sin_port))) ||
      !MoveFileExW(portPart.c_str(), portFile.c_str(), MOVEFILE_REPLACE_EXISTING))
    return 6;

  Serve(listener, response, mode, keepOpenMs, folder);
  closesocket(listener);
  WSACleanup();
  std::printf("sent %llu\n", static_cast<unsigned long long>(g_sent));
  std::fflush(stdout);
  if (g_stop) CloseHandle(g_stop);
  if (g_parent) CloseHandle(g_parent);
  return 0;
}
