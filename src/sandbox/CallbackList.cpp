#include "sandbox/CallbackList.h"

#include <algorithm>

namespace sy {

CallbackList::Handle CallbackList::add(std::function<void()> callback) {
    entries_.push_back({next_, std::move(callback)});
    return next_++;
}

void CallbackList::remove(Handle handle) {
    // Handles grow with every add and removal keeps the order, so the list is sorted by handle.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), handle,
                               [](const Entry& e, Handle h) { return e.handle < h; });
    if (it == entries_.end() || it->handle != handle) return;
    if (firing_ > 0) {
        // Mid-fire the walk holds positions in the list: leave a hole, swept when it ends.
        it->callback = nullptr;
        holes_ = true;
    } else {
        entries_.erase(it);
    }
}

void CallbackList::fire() {
    // One pass over the entries present when the fire began: those added meanwhile wait for the
    // next fire, and those removed meanwhile are holes that are skipped.
    ++firing_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!entries_[i].callback) continue;
        auto callback = entries_[i].callback;  // a copy: the callback may remove itself
        callback();
    }
    if (--firing_ == 0 && holes_) {
        std::erase_if(entries_, [](const Entry& e) { return !e.callback; });
        holes_ = false;
    }
}

}  // namespace sy
