/*
 * Shows one picture of a tag list in a pop-up window that stays open until the user closes it.
 * View finds the picture, decodes it once to work out the window size, creates the window,
 * disables the owner and runs its own message loop. OnInitialise turns the wanted size into a
 * frame size and centres the window. OnPaint decodes the picture again on every paint and draws it
 * unscaled in the middle. OnClose only hides the window, which is what ends View's loop.
 */
#include "frmViewIDTag.h"

#include "TvAlbumArt.h"
#include "TvImageDecode.h"

void frmViewIDTag::View(HWND owner, const clTagList& tags, int number) {
  const clTagElement* picture = tv::FindPicture(tags, number);
  if (!picture) return;
  frmViewIDTag viewer(tags, number);
  {
    // This decode only sizes the window; the image is released at the end of the block.
    const tv::DecodedImage image = tv::DecodeImage(picture->data.data(), picture->data.size());
    const tv::ViewerSize size = tv::ViewerSizeFor(image.width, image.height);
    viewer.m_wanted = SIZE{size.wantedWidth, size.wantedHeight};
  }
  // m_wanted is set before Create so that OnInitialise can size the frame from it.
  if (!viewer.Create(tv::ViewerTitle(number, tv::PictureDescription(picture->name)),
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, owner, 0, 0, 0, 50, 50))
    return;
  // The owner stays disabled until the loop ends, so the viewer behaves like a modal window.
  if (owner) EnableWindow(owner, FALSE);
  const DWORD start = GetTickCount();
  MSG msg;
  // DWORD subtraction keeps the 1000 ms check right across a tick-count wrap, and the loop also
  // runs while the window is still visible.
  while (GetTickCount() - start < 1000 || IsWindowVisible(viewer.Handle())) {
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    } else {
      // Sleeps up to 50 ms or until input arrives, so the loop does not spin.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
  }
  if (owner) EnableWindow(owner, TRUE);
  viewer.Close();
}

void frmViewIDTag::OnInitialise() {
  // Adds 50 to each side of the wanted size; for a 300 x 200 picture (wanted 300 x 225) the client
  // area is 350 x 275.
  RECT frame = {0, 0, m_wanted.cx + 50, m_wanted.cy + 50};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE)));
  SetWindowPos(Handle(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CentreOnDesktop();
}

void frmViewIDTag::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Handle(), &ps);
  RECT client = {};
  GetClientRect(Handle(), &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  if (const clTagElement* picture = tv::FindPicture(m_tags, m_number)) {
    const tv::DecodedImage image = tv::DecodeImage(picture->data.data(), picture->data.size());
    if (!image.Empty()) {
      NMemoryDC source(dc);
      NSelect select(source.Get(), image.bitmap.Get());
      // With a 350-pixel-wide client and a 300-pixel picture, the left edge is (350 - 300) / 2 =
      // 25.
      BitBlt(dc, (client.right - image.width) / 2, (client.bottom - image.height) / 2, image.width, image.height,
             source.Get(), 0, 0, SRCCOPY);
    }
  }
  EndPaint(Handle(), &ps);
}

void frmViewIDTag::OnClose() { ShowWindow(Handle(), SW_HIDE); }
