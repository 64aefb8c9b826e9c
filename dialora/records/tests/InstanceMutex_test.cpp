// A session where the single-instance mutex cannot be had: its name is taken
// by an object of another kind (as another user's object would be refused).
#include <gtest/gtest.h>

#include "InstanceManager.h"

namespace dialora {
namespace {

TEST(InstanceMutex, AMutexThatCannotBeHadStillLetsTheProgramStart) {
  const HANDLE squatter = CreateEventA(nullptr, TRUE, FALSE, InstanceMutexName);
  ASSERT_NE(squatter, nullptr);
  ASSERT_EQ(CreateMutexA(nullptr, TRUE, InstanceMutexName), nullptr);
  EXPECT_NO_THROW(InitInstanceManager());
  // Nothing was handed anywhere: this copy goes on as one of its own.
  EXPECT_EQ(InstanceWindow(), nullptr);
  DoneInstanceManager();
  CloseHandle(squatter);
}

}  // namespace
}  // namespace dialora
