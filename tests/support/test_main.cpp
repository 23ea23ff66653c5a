#include "support/test_environment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    nv::test::installIsolatedEnvironment();
    nv::test::installFreshUserPerTest();
    return RUN_ALL_TESTS();
}
