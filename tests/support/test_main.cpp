#include "support/child_role.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    nv::test::installIsolatedEnvironment();
    nv::test::installFreshUserPerTest();
    // Started by a test as a part of its own (a server), the program plays that part instead.
    if (const int role = nv::test::RunChildRole(); role >= 0)
        return role;
    return RUN_ALL_TESTS();
}
