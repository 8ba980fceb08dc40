// The picture viewer: one picture of a tag list, unscaled and centred in a
// pop-up window at least 225 x 225 pixels inside a 50-pixel margin.
#pragma once
#include <windows.h>

#include "NWindow.h"
#include "clTagList.h"

class frmViewIDTag : public NWindow {
 public:
  frmViewIDTag(const clTagList& tags, int number) : m_tags(tags), m_number(number) {}

  // Shows picture `number` of the tags over `owner` (disabled meanwhile) and
  // returns when the viewer was closed (and at least 1000 ms have passed).
  // Nothing happens when the picture is missing.
  static void View(HWND owner, const clTagList& tags, int number);

  SIZE WantedSize() const { return m_wanted; }
  void OnInitialise() override;
  void OnPaint() override;
  void OnClose() override;

 private:
  const clTagList& m_tags;
  int m_number;
  SIZE m_wanted = {225, 225};
};
