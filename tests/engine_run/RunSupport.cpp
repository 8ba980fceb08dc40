/*
 * Builds each test's private program folder with Rendermill.exe and the test plug-ins, and writes
 * decoder sources ending in CRLF.
 */
#include "RunSupport.h"

namespace runtest {

clProgramFolder::clProgramFolder() {
  folder_.AddFromBin(L"Rendermill.exe", L"Rendermill.exe");
  folder_.AddTestPlugins();
}

std::wstring clProgramFolder::MakeSource(const std::wstring& name, const std::string& header) const {
  const std::wstring path = Work(name);
  tvtest::WriteFileBytes(path, header + "\r\n");
  return path;
}

}  // namespace runtest
