// The toolkit's own counts of GDI objects and device contexts see what the
// toolkit holds (Wine's GetGuiResources reports 0), so a leak shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "NGdi.h"
#include "TkTestSupport.h"

using namespace tktest;
using namespace tvtest;

namespace {

struct Counts {
    long objects;
    long dcs;
};
Counts Now() { return {NLiveGdiObjects(), NLiveDeviceContexts()}; }

// What an action leaves behind, by the toolkit's counts.
Counts LeftBehind(const std::function<void()>& action)
{
    const Counts before = Now();
    action();
    const Counts after = Now();
    return {after.objects - before.objects, after.dcs - before.dcs};
}

TEST(GdiCounts, ADeliberateLeakIsSeen)
{
    std::unique_ptr<NMemoryDC> leakedDC;
    std::unique_ptr<NWindowDC> leakedWindowDC;
    std::unique_ptr<NBrush> leakedBrush;
    Counts left = LeftBehind([&] {
        leakedDC = std::make_unique<NMemoryDC>(nullptr);
        leakedWindowDC = std::make_unique<NWindowDC>(nullptr);
        leakedBrush = std::make_unique<NBrush>(CreateSolidBrush(RGB(1, 2, 3)));
    });
    EXPECT_EQ(left.dcs, 2);
    EXPECT_EQ(left.objects, 1);
    left = LeftBehind([&] {
        leakedDC.reset();
        leakedWindowDC.reset();
        leakedBrush.reset();
    });
    EXPECT_EQ(left.dcs, -2);
    EXPECT_EQ(left.objects, -1);
}

TEST(GdiCounts, AValueListsRowBufferIsCountedWhileTheListLives)
{
    OwnerWindow owner;
    ASSERT_TRUE(owner.Open());
    const Counts before = Now();
    {
        RecordingList list;
        owner.list = &list;
        ASSERT_TRUE(list.Create(false, owner.Handle(), 21, 5, 5, 250, 150, 6, 100));
        for (int i = 0; i < 4; ++i) {
            NValueRow row;
            row.kind = i % 2 ? nrkCheck : nrkPlain;
            row.name = L"Row";
            row.value = L"1";
            list.AddRow(row);
        }
        RedrawWindow(list.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        Pump();
        // The list keeps one memory DC for drawing its rows.
        EXPECT_EQ(NLiveDeviceContexts(), before.dcs + 1);
        list.Clear();
        owner.list = nullptr;
    }
    Pump();
    EXPECT_EQ(NLiveDeviceContexts(), before.dcs);
    EXPECT_EQ(NLiveGdiObjects(), before.objects);
    owner.Close();
}

}  // namespace
