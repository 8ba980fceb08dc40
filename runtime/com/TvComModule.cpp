/*
 * Holds the server library's module handle and two atomic counters, one for live objects and one
 * for server locks. ComModuleIdle reads the two counters together. Until SetComModule runs,
 * g_module is null, so ComModulePath gives the path of the process's executable.
 */
#include "TvComModule.h"

#include <atomic>
#include <vector>

namespace tv {

namespace {

HMODULE g_module = nullptr;
std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};

}  // namespace

void SetComModule(HMODULE module) { g_module = module; }

HMODULE ComModule() { return g_module; }

std::wstring ModuleFilePath(HMODULE module) {
  std::vector<wchar_t> buffer(MAX_PATH);
  // A result equal to the buffer size means the path was cut, so the buffer doubles and the call
  // runs again. The loop gives up once the buffer has reached 32768 characters.
  for (;;) {
    const DWORD length = GetModuleFileNameW(module, buffer.data(), DWORD(buffer.size()));
    if (length == 0) return std::wstring();
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    if (buffer.size() >= 32768) return std::wstring();
    buffer.resize(buffer.size() * 2);
  }
}

std::wstring ComModulePath() { return ModuleFilePath(g_module); }

void ObjectCreated() { ++g_objects; }
void ObjectDestroyed() { --g_objects; }
void LockServer(bool lock) {
  if (lock) ++g_locks;
  else --g_locks;
}
long LiveObjectCount() { return g_objects.load(); }
long ServerLockCount() { return g_locks.load(); }
bool ComModuleIdle() { return g_objects.load() == 0 && g_locks.load() == 0; }

}  // namespace tv
