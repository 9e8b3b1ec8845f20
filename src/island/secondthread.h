// Work handed to a second thread where one can be had.
#pragma once

#include <functional>
#include <future>
#include <system_error>

namespace isd {

// Starts `work` on a second thread. Where the system gives no further thread, the future is
// invalid and the caller does the work on its own thread.
inline std::future<void> onSecondThread(std::function<void()> work) {
  try {
    return std::async(std::launch::async, std::move(work));
  } catch (const std::system_error&) {
    return {};
  }
}

}  // namespace isd
