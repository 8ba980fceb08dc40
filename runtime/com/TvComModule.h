// The server library's process-wide state: its module handle, and the count
// of live objects and server locks that decides whether COM may unload it.
#pragma once
#include <windows.h>

#include <string>

namespace tv {

// Recorded from DllMain when the library is loaded.
void SetComModule(HMODULE module);
HMODULE ComModule();
// The full path of a module's file; empty when it cannot be had.
std::wstring ModuleFilePath(HMODULE module);
std::wstring ComModulePath();

// Every object and class factory the library hands out counts itself here
// for its whole life.
void ObjectCreated();
void ObjectDestroyed();
// IClassFactory::LockServer.
void LockServer(bool lock);
long LiveObjectCount();
long ServerLockCount();
// No live object and no server lock: what DllCanUnloadNow asks.
bool ComModuleIdle();

}  // namespace tv
