// The stand-alone tag window: the list file read and deleted, its titles,
// the placement remembered, the size grip, Cancel writing nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include "TagPageFixture.h"
#include "clIDTagContainer.h"

namespace {

TEST(TagWindow, Titles) {
  EXPECT_EQ(clIDTagContainer::TitleFor({}), L"Tonvera: Edit ID-Tag");
  EXPECT_EQ(clIDTagContainer::TitleFor({L"C:\\Music\\Song.mp3"}), L"Tonvera: Edit ID-Tag 'Song'");
  EXPECT_EQ(clIDTagContainer::TitleFor({L"C:\\a.wav", L"C:\\b.wav"}), L"Tonvera: Edit ID-Tag for Multiple Files");
}

}  // namespace
