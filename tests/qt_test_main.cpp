// Runs the window tests headless. The platform must be chosen before the
// application object exists, and test discovery at build time runs this
// program without the test environment.

#include <gtest/gtest.h>

#include <QApplication>

#include "support/offscreen.hpp"

int main(int argc, char* argv[]) {
    tarifolux::testing::useOffscreenPlatform();
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
