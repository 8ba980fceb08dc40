// The "Audio Properties" page: reads every selected file through its decoder
// on a worker thread and paints the combined view (sums, averages,
// "<different>"), or one file's view with its album-art thumbnails; six
// picture buttons navigate, toggle the view and open the options menu.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "NButton.h"
#include "NButtonGroup.h"
#include "NGdi.h"
#include "NToolTip.h"
#include "NWindow.h"
#include "TvFilePageRecord.h"
#include "TvPageParts.h"
#include "TvPropRows.h"
#include "TvThread.h"

class clAudioPropPage : public NWindow {
 public:
  // `files`: full paths, sorted by the caller. Decoders are looked for beside
  // `pluginModule`; pictures, menu and templates come from `resources`.
  clAudioPropPage(std::vector<std::wstring> files, HINSTANCE resources, HMODULE pluginModule);
  ~clAudioPropPage() override;

  // The row model, for the page's own painting and for tests.
  const std::vector<tv::PropRow>& VisibleRows() const;
  bool IsSingleView() const;
  bool Done() const { return m_done; }
  bool WorkerRunning() const { return m_worker.IsRunning(); }
  HANDLE WorkerThread() const { return m_worker.Handle(); }
  int CurrentIndex() const { return m_current; }
  int PictureIndex() const { return m_pictureIndex; }
  size_t PictureCount() const { return m_pictures.size(); }
  int PictureFrameWidth() const;
  // The texts of the value tool tips as they are now.
  const std::vector<std::wstring>& ToolTipTexts() const { return m_tipTexts; }
  const std::wstring& BalloonText() const { return m_balloon.Text(); }
  bool BalloonShown() const { return m_balloon.IsShown(); }
  // The six buttons in table order: first, previous, view single, next, last, options.
  NButton& Button(int index);
  // Rows as the page drew them last: value text (fitted) and whether the more icon follows.
  struct DrawnValue {
    std::wstring label;
    std::wstring text;
    bool moreIcon = false;
    int filledSlices = 0;  // rating: half-star slices drawn from the filled star
    int emptySlices = 0;   // rating: slices drawn from the empty star
    bool notRated = false;  // rating: "Not Rated" drawn
  };
  const std::vector<DrawnValue>& DrawnValues() const { return m_drawn; }

  // Dialog units of the page to pixels.
  int DluX(int x) const { return tv::DialogUnitsX(Handle(), x); }
  int DluY(int y) const { return tv::DialogUnitsY(Handle(), y); }

  void OnInitialise() override;
  void OnDestroy() override;
  void OnPaint() override;
  void OnTimer(unsigned id, std::intptr_t userValue) override;
  void OnButtonUp(int x, int y, UINT message, int keys) override;
  void OnCommand(int id, HWND control, int notification) override;
  LRESULT MessageHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

  // Page objects alive in this process (the release callback frees them).
  static long LiveCount();

  // The page record's release callback frees the object on PSPCB_RELEASE.
  static UINT CALLBACK PageRelease(HWND window, UINT message, LPPROPSHEETPAGEW page);

  void GoFirst();
  void GoPrevious();
  void ToggleSingle();
  void GoNext();
  void GoLast();
  void ShowOptionsMenu();
  void CopyToClipboard();

 private:
  class _cmdSkipFirst;
  class _cmdSkipPrev;
  class _cmdViewSingle;
  class _cmdSkipNext;
  class _cmdSkipLast;
  class _cmdOptMenu;
  using PageButton = tv::TvPageButton<clAudioPropPage>;

  static DWORD Worker(HANDLE stopEvent, void* self);
  void Refresh();
  void RebuildToolTips();
  void PaintRows(HDC dc, const std::vector<tv::PropRow>& rows);
  void PaintRating(HDC dc, const tv::PropRow& row, int valueX, int y, DrawnValue& drawn);
  int ValueWidthPixels(const tv::PropRow& row) const;
  HFONT ValueFont();

  std::vector<std::wstring> m_files;
  tv::clLivePage m_live;  // keeps the library loaded while the page exists
  HINSTANCE m_resources;
  HMODULE m_pluginModule;
  clThread m_worker;
  std::vector<tv::PropRow> m_combined;
  std::vector<tv::PropRow> m_single;
  std::vector<NBitmap> m_pictures;
  int m_pictureIndex = 0;
  int m_current = 0;
  bool m_done = false;
  bool m_singlePushed = false;
  NBitmap m_rating;
  NFont m_font;
  NFont m_italic;
  NFont m_notRatedFont;
  NIcon m_moreIcon;
  NIcon m_picturePrevious;
  NIcon m_pictureNext;
  NIcon m_copiedIcon;
  NButtonGroup m_group;
  std::vector<PageButton*> m_buttons;
  HWND m_tips = nullptr;
  std::vector<std::wstring> m_tipTexts;
  std::vector<DrawnValue> m_drawn;
  NToolTip m_balloon;
};
