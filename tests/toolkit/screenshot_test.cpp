// Runs the demo program at 96 and 144 dots per inch; each run places its
// window fully on the screen and leaves a picture of it in the build tree
// (tests\screenshots\toolkit_demo_<dpi>.png) for a person to look at, and the
// pictures are checked for the colours the rows promise.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "ChildProcess.h"
#include "ProgramPaths.h"
#include "WindowCapture.h"

using namespace tvtest;

namespace {

TEST(Screenshot, DemoAt96And144DotsPerInch)
{
    Picture pictures[2];
    const int dpis[2] = {96, 144};
    for (int i = 0; i < 2; ++i) {
        const std::wstring path = ScreenshotPath(L"toolkit_demo", dpis[i]);
        DeleteFileW(path.c_str());
        ChildOptions demo;
        demo.program = TestsFolder() + L"toolkit_demo.exe";
        demo.arguments = L"--dpi " + std::to_wstring(dpis[i]) + L" --shot \"" + path + L"\"";
        demo.capture = false;
        demo.creationFlags = 0;
        const ChildResult run = RunChild(demo);
        ASSERT_TRUE(run.finished) << dpis[i];
        ASSERT_EQ(run.exitCode, 0u) << dpis[i];
        ASSERT_TRUE(ReadPng(path, pictures[i])) << dpis[i];
        // A window sticking out of the screen is captured black.
        EXPECT_GT(pictures[i].CountNotBlack(), pictures[i].width * pictures[i].height * 9 / 10) << dpis[i];
        // Link rows are blue, disabled rows light grey, the tool tip pale yellow.
        EXPECT_GT(pictures[i].Count(RGB(0, 0, 255)), 20) << dpis[i];
        EXPECT_GT(pictures[i].Count(RGB(192, 192, 192)), 20) << dpis[i];
        EXPECT_GT(pictures[i].Count(RGB(255, 255, 225)), 200) << dpis[i];
    }
    // The window fits its list, whose size follows the font: about 1.5 times as
    // large. Heights follow the font's whole-pixel height, which rounds up
    // (15 to 24 pixels with the fonts of a fresh Debian machine: 1.58).
    EXPECT_NEAR(pictures[1].width * 1.0 / pictures[0].width, 1.5, 0.08);
    EXPECT_NEAR(pictures[1].height * 1.0 / pictures[0].height, 1.5, 0.12);
    EXPECT_GT(pictures[1].Count(RGB(0, 0, 255)), pictures[0].Count(RGB(0, 0, 255)));
}

}  // namespace
