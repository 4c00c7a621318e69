#include "sandbox/CallbackList.h"

#include <algorithm>

namespace sy {

CallbackList::Handle CallbackList::add(std::function<void()> callback) {
    entries_.push_back({next_, std::move(callback)});
    return next_++;
}

void CallbackList::remove(Handle handle) {
    std::erase_if(entries_, [handle](const Entry& e) { return e.handle == handle; });
}

void CallbackList::fire() {
    // Walk a snapshot of the handles so callbacks may change the list.
    std::vector<Handle> order;
    order.reserve(entries_.size());
    for (auto& e : entries_) order.push_back(e.handle);
    for (Handle h : order) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [h](const Entry& e) { return e.handle == h; });
        if (it == entries_.end()) continue;
        auto callback = it->callback;  // a copy: the callback may remove itself
        callback();
    }
}

}  // namespace sy
