/*
 * Draws album-art thumbnails and places them on the frame bitmap. MakeThumbnail fills a grey
 * square, decodes the picture, and plans its placement with PlanThumbnail. Large pictures first
 * have their border checked for darkness. MakeThumbnailFrames numbers through a tag list's
 * pictures and copies each thumbnail into a freshly loaded frame.
 */
#include "TvThumbnails.h"

#include "TvAlbumArt.h"
#include "TvImageDecode.h"
#include "TvPropText.h"
#include "TvxShellPagesResource.h"

namespace tv {

namespace {

constexpr COLORREF kThumbGrey = RGB(238, 238, 238);
constexpr int kFrameSquareX = 10;
// The square's top-left corner within the frame bitmap, in pixels.
constexpr int kFrameSquareY = 1;

NBitmap FrameBitmap(HINSTANCE resources) {
  return NBitmap(static_cast<HBITMAP>(
      LoadImageW(resources, MAKEINTRESOURCEW(IDB_TV_ART_FRAME), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

}  // namespace

NBitmap MakeThumbnail(const uint8_t* data, size_t size) {
  NWindowDC screen(nullptr);
  NBitmap square(CreateCompatibleBitmap(screen.Get(), kThumbSide, kThumbSide));
  NMemoryDC dc(screen.Get());
  // A null bitmap is returned only when the square or the DC cannot be made. A picture that fails
  // to decode still returns the grey square.
  if (!square || !dc.Get()) return NBitmap();
  NSelect selectSquare(dc.Get(), square.Get());
  NBrush grey(CreateSolidBrush(kThumbGrey));
  RECT all = {0, 0, kThumbSide, kThumbSide};
  FillRect(dc.Get(), &all, grey.Get());
  const DecodedImage image = DecodeImage(data, size);
  if (image.Empty()) return square;
  bool dark = false;
  if (image.width > kThumbSide || image.height > kThumbSide) {
    ImagePixels pixels;
    // Border darkness is tested only for pictures bigger than the square, and only when they are
    // at least 4 pixels each way and their pixels can be read back.
    dark = image.width >= 4 && image.height >= 4 && BitmapPixels(image.bitmap.Get(), pixels) &&
           BorderIsDark(pixels.bgr.data(), pixels.width, pixels.height, pixels.Stride());
  }
  const ThumbPlan plan = PlanThumbnail(image.width, image.height, dark);
  NMemoryDC source(screen.Get());
  NSelect selectImage(source.Get(), image.bitmap.Get());
  if (plan.stretch) {
    SetStretchBltMode(dc.Get(), HALFTONE);
    // The brush origin is set after choosing HALFTONE, as GDI requires for that stretch mode.
    SetBrushOrgEx(dc.Get(), 0, 0, nullptr);
    StretchBlt(dc.Get(), plan.dstX, plan.dstY, plan.dstWidth, plan.dstHeight, source.Get(), plan.srcX, plan.srcY,
               plan.srcWidth, plan.srcHeight, SRCCOPY);
  } else {
    BitBlt(dc.Get(), plan.dstX, plan.dstY, plan.dstWidth, plan.dstHeight, source.Get(), 0, 0, SRCCOPY);
  }
  return square;
}

std::vector<NBitmap> MakeThumbnailFrames(const clTagList& tags, HINSTANCE resources) {
  std::vector<NBitmap> frames;
  NWindowDC screen(nullptr);
  for (int number = 1;; ++number) {
    const clTagElement* picture = FindPicture(tags, number);
    if (!picture) break;
    // Pictures of 8 bytes or fewer are passed over, but numbering continues with the next one.
    if (picture->data.size() <= 8) continue;
    NBitmap frame = FrameBitmap(resources);
    NBitmap square = MakeThumbnail(picture->data.data(), picture->data.size());
    // If the frame bitmap will not load, the loop stops. Frames already made are kept.
    if (!frame) break;
    // A null square leaves the frame blank at that spot, but the frame is still added.
    if (square) {
      NMemoryDC to(screen.Get()), from(screen.Get());
      NSelect selectFrame(to.Get(), frame.Get());
      NSelect selectSquare(from.Get(), square.Get());
      BitBlt(to.Get(), kFrameSquareX, kFrameSquareY, kThumbSide, kThumbSide, from.Get(), 0, 0, SRCCOPY);
    }
    frames.push_back(std::move(frame));
  }
  if (frames.empty()) {
    NBitmap bare = FrameBitmap(resources);
    if (bare) frames.push_back(std::move(bare));
  }
  return frames;
}

}  // namespace tv
