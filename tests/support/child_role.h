#pragma once

#include <functional>

namespace nv::test {

// A part that a test has started as a process of its own (a server that its bus activates), run by
// the test program instead of its tests when NV_TEST_CHILD_ROLE names it:
//   NV_TEST_CHILD_ROLE=<name> nv_frame_tests
inline constexpr char ChildRoleVariable[] = "NV_TEST_CHILD_ROLE";

// Registers `role` under `name` (at static initialisation: the value is only for that).
bool RegisterChildRole(const char* name, std::function<int()> role);
// Runs the role that NV_TEST_CHILD_ROLE names and gives its exit status; -1 when none is named.
int RunChildRole();

} // namespace nv::test
