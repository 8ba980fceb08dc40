/*
 * Installs a last-chance fault handler that, while a clCrashGuardScope is alive, writes one error
 * line to the given output, deletes every file registered through clCrashGuardedFile and ends the
 * process. The filter touches only static storage: the 16 path slots, the line buffers and the
 * module path. A slot's used field is 0 when free, 2 while Guard copies a path in and 1 once the
 * path is complete; the filter deletes only slots at 1. FormatCrashLine builds the same line into
 * a caller's buffer, and CrashLine returns it as a string.
 */
#include "TvCrashGuard.h"

#include <cwchar>

namespace {

// Everything the filter reads lives in fixed storage: after a fault the heap
// may be the very thing that broke.
const int kGuardedFiles = 16;
const size_t kGuardedPathChars = 2048;

struct GuardedSlot {
  // 0 free, 2 being filled, 1 holding a complete path.
  volatile LONG used;
  wchar_t path[kGuardedPathChars];
};

GuardedSlot g_slots[kGuardedFiles];
// Null when no scope is active; the filter then writes no line but still deletes the files.
HANDLE volatile g_errorOutput = nullptr;
volatile LONG g_utf16 = 0;
volatile LONG g_entered = 0;

// The filter's line is built here, never on the heap.
const size_t kLineChars = 512;
wchar_t g_line[kLineChars];
// Twice as wide, since a double-byte code page may need two bytes for one character.
char g_ansiLine[kLineChars * 2];
wchar_t g_modulePath[MAX_PATH];

// Fixed-capacity text: appends stop at the capacity, always zero-terminated.
struct FixedText {
  wchar_t* text;
  size_t capacity;
  size_t length;

  void Append(const wchar_t* more) {
    // Stops one short of the capacity to keep room for the terminator: with capacity 4, appending
    // "abcde" leaves "abc".
    for (; more && *more && length + 1 < capacity; ++more) text[length++] = *more;
    text[length] = 0;
  }
  void AppendHex(unsigned long long value, int digits) {
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    // Writes digits from the most significant nibble and keeps leading zeros: 0x1F with 4 digits
    // gives "001F".
    for (int i = digits - 1; i >= 0 && length + 1 < capacity; --i) text[length++] = kDigits[(value >> (4 * i)) & 0xF];
    text[length] = 0;
  }
};

void WriteAll(HANDLE handle, const void* bytes, DWORD size) {
  const char* at = static_cast<const char*>(bytes);
  while (size > 0) {
    DWORD written = 0;
    // An error or a zero-byte write ends the loop instead of spinning on a broken output.
    if (!WriteFile(handle, at, size, &written, nullptr) || written == 0) return;
    at += written;
    size -= written;
  }
}

// g_line, with a line end, to the error output.
void WriteCrashLine(size_t length) {
  HANDLE output = g_errorOutput;
  // A missing or invalid output handle means the line is dropped.
  if (!output || output == INVALID_HANDLE_VALUE) return;
  FixedText line = {g_line, kLineChars, length};
  line.Append(L"\r\n");
  if (g_utf16) {
    WriteAll(output, g_line, DWORD(line.length * sizeof(wchar_t)));
    return;
  }
  // A failed conversion returns 0, and then nothing is written. UTF-16 lines go out as raw code
  // units with no byte-order mark.
  const int n = WideCharToMultiByte(CP_ACP, 0, g_line, int(line.length), g_ansiLine, int(sizeof g_ansiLine),
                                    nullptr, nullptr);
  if (n > 0) WriteAll(output, g_ansiLine, DWORD(n));
}

// The file name of the module holding `address`, in g_modulePath; empty when unknown.
const wchar_t* ModuleNameAt(const void* address) {
  // The unchanged-refcount flag means no reference is taken that would need releasing.
  g_modulePath[0] = 0;
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(address), &module))
    return g_modulePath;
  const DWORD n = GetModuleFileNameW(module, g_modulePath, MAX_PATH);
  // A result of MAX_PATH or more means the path was cut, and it is then treated as unknown.
  if (n == 0 || n >= MAX_PATH) {
    g_modulePath[0] = 0;
    return g_modulePath;
  }
  const wchar_t* name = wcsrchr(g_modulePath, L'\\');
  return name ? name + 1 : g_modulePath;
}

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// The faulting plug-in may still hold the file open without letting it be
// deleted. The process is ending anyway: its handles onto that file are
// closed here so the delete can go through.
void CloseHandlesOnto(const wchar_t* path) {
  // Opened with no access rights and every share mode, so it can succeed while the plug-in holds
  // the file; it only reads the volume serial and file index.
  HANDLE probe = CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return;
  BY_HANDLE_FILE_INFORMATION target = {};
  const bool known = GetFileInformationByHandle(probe, &target) != FALSE;
  CloseHandle(probe);
  if (!known) return;
  // Tries every multiple of 4 from 4 below 0x40000 as a handle value, skips anything that is not a
  // disk file and closes each one whose volume and index match the target.
  for (ULONG_PTR value = 4; value < 0x40000; value += 4) {
    HANDLE handle = reinterpret_cast<HANDLE>(value);
    if (GetFileType(handle) != FILE_TYPE_DISK) continue;
    BY_HANDLE_FILE_INFORMATION information = {};
    if (GetFileInformationByHandle(handle, &information) && SameFile(information, target)) CloseHandle(handle);
  }
}

void DeleteGuardedFile(const wchar_t* path) {
  // A successful delete or a file that is already gone ends here; the handle sweep and the second
  // try come only after a refused delete.
  if (DeleteFileW(path) || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return;
  CloseHandlesOnto(path);
  DeleteFileW(path);
}

LONG WINAPI LastChanceFilter(EXCEPTION_POINTERS* pointers) {
  // A fault inside the filter itself must not loop back here.
  if (InterlockedExchange(&g_entered, 1) != 0) TerminateProcess(GetCurrentProcess(), 0);
  const EXCEPTION_RECORD* record = pointers ? pointers->ExceptionRecord : nullptr;
  const DWORD code = record ? record->ExceptionCode : 0;
  const void* address = record ? record->ExceptionAddress : nullptr;
  // Two characters are held back so that WriteCrashLine can still append CR LF before the
  // terminator.
  WriteCrashLine(tv::FormatCrashLine(g_line, kLineChars - 2, code, address, ModuleNameAt(address)));
  // Slots at 2, still being filled, are skipped, so a half-copied path is never deleted.
  for (GuardedSlot& slot : g_slots) {
    if (slot.used == 1) DeleteGuardedFile(slot.path);
  }
  // TerminateProcess on the current process does not return.
  TerminateProcess(GetCurrentProcess(), 0);
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

namespace tv {

size_t FormatCrashLine(wchar_t* out, size_t capacity, DWORD code, const void* address, const wchar_t* moduleName) {
  // The line is cut silently at the capacity; the return value is its length without the
  // terminator.
  if (!out || capacity == 0) return 0;
  FixedText text = {out, capacity, 0};
  out[0] = 0;
  text.Append(L"Error: Rendermill stopped by exception 0x");
  text.AppendHex(code, 8);
  text.Append(L" at 0x");
  // Two hex digits per pointer byte: 16 in a 64-bit build, 8 in a 32-bit one.
  text.AppendHex(reinterpret_cast<uintptr_t>(address), int(sizeof(void*) * 2));
  if (moduleName && *moduleName) {
    text.Append(L" in '");
    text.Append(moduleName);
    text.Append(L"'");
  }
  text.Append(L", conversion failed.");
  return text.length;
}

std::wstring CrashLine(DWORD code, const void* address, const std::wstring& moduleName) {
  wchar_t line[kLineChars];
  // The same text as the filter writes, without the line end.
  const size_t length = FormatCrashLine(line, kLineChars, code, address, moduleName.c_str());
  return std::wstring(line, length);
}

}  // namespace tv

clCrashGuardScope::clCrashGuardScope(HANDLE errorOutput, bool utf16Lines) {
  // The output and format are stored before the filter is installed, so the filter never sees an
  // unset output.
  g_errorOutput = errorOutput;
  g_utf16 = utf16Lines ? 1 : 0;
  previous_ = SetUnhandledExceptionFilter(LastChanceFilter);
}

clCrashGuardScope::~clCrashGuardScope() {
  // Clearing the output after restoring the filter stops a later fault from writing to this
  // handle.
  SetUnhandledExceptionFilter(previous_);
  g_errorOutput = nullptr;
}

bool clCrashGuardedFile::Guard(const std::wstring& path) {
  // An object holds at most one slot: guarding a new path first gives up the old one.
  Release();
  if (path.empty() || path.size() >= kGuardedPathChars) return false;
  for (int i = 0; i < kGuardedFiles; ++i) {
    // Claims a slot only by moving it from 0 to 2 atomically, so two threads cannot fill the same
    // slot; with all 16 slots taken, Guard returns false.
    if (InterlockedCompareExchange(&g_slots[i].used, 2, 0) != 0) continue;  // 2: being filled
    // Copies the terminator as well; the length check above keeps size plus one within 2048.
    std::wmemcpy(g_slots[i].path, path.c_str(), path.size() + 1);
    InterlockedExchange(&g_slots[i].used, 1);
    slot_ = i;
    return true;
  }
  return false;
}

void clCrashGuardedFile::Release() {
  if (slot_ < 0) return;
  // Only frees the slot; the file itself is kept.
  InterlockedExchange(&g_slots[slot_].used, 0);
  slot_ = -1;
}
