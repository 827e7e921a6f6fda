// Entry point of every engine test binary: the library's start-up routine
// (what the shared library runs at load), then GoogleTest. Message boxes are
// captured instead of shown, so nothing ever waits for a click.
#include <gtest/gtest.h>

#include "api/library_start.h"
#include "support/message_capture.h"

int main(int argc, char** argv) {
    velmor::LibraryAttach();
    velmor::test::CaptureMessageBoxes();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
