// The "GetAudioInf" answer reader (the shell's side of the information
// helper's answer file), and the pop-up text answer: any bytes read without a
// fault; an answer read and written again gives the same bytes.
#include "FuzzSupport.h"
#include "TvAudioInfoAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tv::AudioInfoAnswer answer;
  if (tv::ReadAudioInfoAnswer(data, size, answer)) {
    const std::vector<std::uint8_t> written = tv::WriteAudioInfoAnswer(answer);
    FUZZ_CHECK(written == std::vector<std::uint8_t>(data, data + size));
  }
  const std::wstring popup = tv::ReadPopupAnswerUtf16(data, size);
  const std::vector<std::uint8_t> back = tv::PopupAnswerUtf16(popup);
  FUZZ_CHECK(tv::ReadPopupAnswerUtf16(back.data(), back.size()) == popup);
  (void)tv::PopupAnswerUtf8(popup);
  return 0;
}
