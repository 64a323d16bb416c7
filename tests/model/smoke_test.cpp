// The model loads.
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using LoadTest = ModelTest;

TEST_F(LoadTest, ModelLoads) { SUCCEED(); }

}  // namespace
}  // namespace modeltest
