/*
 * Runs a sub-test as a routine; one stopped midway leaves the completion flag false.
 */
#include "devtools/playmode/async_test.h"

namespace game {

engine::Routine AsyncTestRunner::RunTest(AsyncTestFunction test, std::shared_ptr<AsyncTestResult> result) {
  m_complete = false;
  co_await test(*result);
  m_complete = true;
}

}  // namespace game
