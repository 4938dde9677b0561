// One lock shared by every instance of a plug-in inside a host process. Each
// library has its own copy (symbols are not shared between plug-ins).
#pragma once

#include <mutex>

namespace os {

std::mutex& processLock();

}  // namespace os
