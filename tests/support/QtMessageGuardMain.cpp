// The main of every GoogleTest executable: GoogleTest's own, with Qt's warnings and criticals failing the test.
#include "QtMessageGuard.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    sarvello::test::installGTestMessageGuard();
    return RUN_ALL_TESTS();
}
