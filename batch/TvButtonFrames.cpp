/*
 * Paints the four looks of a picture button (normal, hover, pressed, disabled) into one bitmap
 * strip at 48-pixel steps. MakeCaptionedButtonFrames fills the strip with the key colour.
 * DrawFrame then adds the rounded face for hover and pressed, the glyph copied without its magenta
 * pixels, and the caption. CaptionHeightFitting finds one height that every caption fits, for the
 * caller to pass in so the buttons share one caption size.
 */
#include "TvButtonFrames.h"

#include "NFonts.h"
#include "NGdi.h"
#include "NMsImgDLL.h"

namespace tv {
namespace {

// Magenta serves as the key twice: for the glyph's own background when it is copied, and for the
// strip's unpainted pixels.
constexpr COLORREF kKey = RGB(255, 0, 255);

void DrawFrame(HDC dc, HDC glyphDc, int left, int frame, const std::wstring& caption, HFONT font) {
  const int w = kButtonFrameWidth, h = kButtonFrameHeight;
  if (frame == 1 || frame == 2) {  // hover and pressed: a soft rounded face
    NBrush face(CreateSolidBrush(frame == 1 ? RGB(218, 232, 250) : RGB(190, 210, 238)));
    NPen edge(CreatePen(PS_SOLID, 1, frame == 1 ? RGB(120, 160, 215) : RGB(80, 120, 190)));
    NSelect selectBrush(dc, face.Get());
    NSelect selectPen(dc, edge.Get());
    RoundRect(dc, left + 1, 1, left + w - 1, h - 1, 6, 6);
  }
  // Pressed moves the glyph and the caption one pixel right and down.
  const int shift = frame == 2 ? 1 : 0;
  // Centres the 24x24 glyph: (48 - 24) / 2 = 12 pixels from the frame's left edge, 3 from the top.
  NMsImgDLL::Shared().TransparentBlt(dc, left + (w - 24) / 2 + shift, 3 + shift, 24, 24, glyphDc, 0, 0, 24, 24, kKey);
  NSelect selectFont(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, frame == 3 ? RGB(160, 160, 160) : RGB(0, 0, 0));
  // The caption band runs from y 29 to 46, below the glyph's bottom at 3 + 24 = 27. Frame 3 draws
  // grey text instead of black.
  RECT text = {left + shift, 29 + shift, left + w + shift, h - 2 + shift};
  DrawTextW(dc, caption.c_str(), -1, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// Without smoothing: soft text edges would blend into the key colour.
HFONT CaptionFont(int height) {
  return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, NDefaultFontFace().c_str());
}

}  // namespace

int CaptionHeightFitting(const std::vector<std::wstring>& captions) {
  NWindowDC screen(nullptr);
  int height = 12;
  // Tries heights 12, 11 and 10. If none of them fits, the loop ends at 9 without testing it, and
  // 9 is returned anyway.
  for (; height > 9; --height) {
    NFont font(CaptionFont(height));
    NSelect select(screen.Get(), font.Get());
    bool fits = true;
    for (const std::wstring& caption : captions) {
      SIZE extent = {};
      GetTextExtentPoint32W(screen.Get(), caption.c_str(), int(caption.size()), &extent);
      // Leaves a 6-pixel margin: a caption up to 42 pixels wide fits in a 48-pixel frame.
      fits = fits && extent.cx <= kButtonFrameWidth - 6;
    }
    if (fits) break;
  }
  return height;
}

HBITMAP MakeCaptionedButtonFrames(HINSTANCE resources, int glyphId, const std::wstring& caption, int captionHeight) {
  NBitmap glyph(static_cast<HBITMAP>(LoadImageW(resources, MAKEINTRESOURCEW(glyphId), IMAGE_BITMAP, 0, 0, 0)));
  if (!glyph) return nullptr;
  NWindowDC screen(nullptr);
  // Made compatible with the screen so that its colour depth matches the display; the caller owns
  // the returned bitmap.
  HBITMAP frames = CreateCompatibleBitmap(screen.Get(), kButtonFrameWidth * 4, kButtonFrameHeight);
  if (!frames) return nullptr;
  NMemoryDC memory(screen.Get());
  NMemoryDC glyphDc(screen.Get());
  NSelect selectFrames(memory.Get(), frames);
  NSelect selectGlyph(glyphDc.Get(), glyph.Get());
  RECT all = {0, 0, kButtonFrameWidth * 4, kButtonFrameHeight};
  NBrush key(CreateSolidBrush(kKey));
  // Every pixel that the frames leave unpainted stays magenta and shows through the button.
  FillRect(memory.Get(), &all, key.Get());
  NFont font(CaptionFont(captionHeight));
  for (int frame = 0; frame < 4; ++frame)
    DrawFrame(memory.Get(), glyphDc.Get(), frame * kButtonFrameWidth, frame, caption, font.Get());
  // Locals are destroyed in reverse order of declaration, so each selection ends before its DC
  // does.
  return frames;
}

}  // namespace tv
