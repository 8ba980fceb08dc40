#include "HttpTestServer.h"

#include <cstdlib>

#include "FileBytes.h"
#include "ProgramPaths.h"

namespace tvtest {

namespace {

const wchar_t* EndingName(HttpEnding ending) {
  switch (ending) {
    case HttpEnding::KeepOpen: return L"keepopen";
    case HttpEnding::Endless: return L"endless";
    default: return L"close";
  }
}

}  // namespace

HttpTestServer::HttpTestServer(std::string response, HttpEnding ending, unsigned keepOpenMs) {
  static LONG serial = 0;
  const std::wstring stopName = L"Local\\tvtest_http_stop_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                                std::to_wstring(InterlockedIncrement(&serial));
  stop_ = CreateEventW(nullptr, TRUE, FALSE, stopName.c_str());
  if (!folder_.Ready() || !stop_ || !WriteFileBytes(folder_ / L"response.bin", response)) return;

  ChildOptions options;
  options.program = TestPluginPath(L"tv_http_server.exe");
  // The folder without its trailing backslash: one before a closing quote would escape it.
  std::wstring folder = folder_.Path();
  folder.pop_back();
  options.arguments = L"\"" + folder_ / L"response.bin" + L"\" " + EndingName(ending) + L" " +
                      std::to_wstring(keepOpenMs) + L" \"" + folder + L"\" " + stopName + L" " +
                      std::to_wstring(GetCurrentProcessId());
  options.closeMessageBoxes = false;
  // A limit beyond the longest connection a test keeps open (45 s).
  options.safetyLimitMs = 180000;
  child_.reset(new clChild(options));
  if (!child_->Started()) return;
  // The port file appears, whole, once the server listens.
  const std::wstring portFile = folder_ / L"port.txt";
  for (int i = 0; i < 1000 && !FileExists(portFile) && child_->Running(); ++i) Sleep(10);
  port_ = uint16_t(std::atoi(ReadFileBytes(portFile).c_str()));
}

HttpTestServer::~HttpTestServer() {
  if (stop_) SetEvent(stop_);
  // The server sees the event within its polling step; one stuck in a send is
  // ended with its process.
  if (child_ && !ended_ && child_->Started() && WaitForSingleObject(child_->Process(), 5000) == WAIT_OBJECT_0)
    WaitForEnd();
  child_.reset();
  if (stop_) CloseHandle(stop_);
}

void HttpTestServer::WaitForEnd() {
  if (ended_ || !child_) return;
  ended_ = true;
  result_ = child_->Finish();
}

std::string HttpTestServer::Request() {
  WaitForEnd();
  return ReadFileBytes(folder_ / L"request.bin");
}

size_t HttpTestServer::BytesSent() {
  WaitForEnd();
  const size_t at = result_.out.find("sent ");
  return at == std::string::npos ? 0 : size_t(std::strtoull(result_.out.c_str() + at + 5, nullptr, 10));
}

}  // namespace tvtest
