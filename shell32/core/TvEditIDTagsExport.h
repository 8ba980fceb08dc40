// The tag editor's plain export. The library that ships the pages exports it
// by name ("EditIDTags" in its .def file).
#pragma once
#include <windows.h>

extern "C" int WINAPI EditIDTags(const wchar_t* listFile);
