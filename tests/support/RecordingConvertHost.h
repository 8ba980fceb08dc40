// The batch converter's window as its Convert operation sees it, recorded as
// text ("hide;show;error:<text>;") for the tests of Convert. Header only: the
// test programs that use it link the batch converter's library themselves.
#pragma once
#include <string>

#include "TvBatchConvert.h"

namespace tvtest {

class clRecordingConvertHost : public tv::clConvertHost {
 public:
  void HideWindow() override { events += L"hide;"; }
  void ShowWindow() override { events += L"show;"; }
  void ReportError(const std::wstring& text) override { events += L"error:" + text + L";"; }
  std::wstring events;
};

}  // namespace tvtest
