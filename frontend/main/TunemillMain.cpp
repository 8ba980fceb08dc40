// Tunemill.exe: the reference converter front end.
#include <windows.h>

#include "TmApp.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  return tunemill::RunTunemill(instance, GetCommandLineW(), show);
}
