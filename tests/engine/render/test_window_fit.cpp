// The window's size against the display: it fits the usable area (title bar included), shape kept.
#include <gtest/gtest.h>

#include "RenderTest.h"

using eng::Window;

TEST(WindowFit, ASizeLargerThanTheDisplayShrinksKeepingItsShapeAndASmallOneStays) {
    std::string err;
    if (!Window::SharedOffscreen(&err)) GTEST_SKIP() << "no video: " << err;
    Window::Mode small = Window::FitToDisplay(640, 360);
    EXPECT_EQ(small, (Window::Mode{640, 360}));
    Window::Mode big = Window::FitToDisplay(16000, 9000);
    EXPECT_LT(big.width, 16000);
    EXPECT_NEAR(double(big.width) / big.height, 16.0 / 9.0, 0.02);
    Window::Mode again = Window::FitToDisplay(big.width, big.height);
    EXPECT_EQ(again, big) << "what fits stays as it is";
}
