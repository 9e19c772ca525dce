#include <gtest/gtest.h>

#include <stdlib.h>

int main(int argc, char** argv) {
#ifdef MORV_SOURCE_DIR
    // Tests that start the room server find it in the source tree this build was configured from, wherever
    // the build folder is; a folder given by hand still wins.
    setenv("MORV_ROOM_SERVER_DIR", MORV_SOURCE_DIR "/server", 0);
    // The layer check reads the sources of that same tree.
    setenv("MORV_SOURCE_DIR", MORV_SOURCE_DIR, 0);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
