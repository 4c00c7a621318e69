// An ordered list of callbacks without arguments, the shape of the manager's ChangePlayer event.
// Subscribers keep the handle that add() returns and give it back to remove(). Firing calls
// every callback in the order added; a callback may add or remove callbacks while the list
// fires (a removed one that has not run yet does not run, an added one waits for the next fire).
// Firing costs one pass over the list and removing one binary search, however many bodies
// (dead sandbox ragdolls among them) are subscribed.
#pragma once

#include <functional>
#include <vector>

namespace sy {

class CallbackList {
public:
    using Handle = int;

    Handle add(std::function<void()> callback);
    // Removing a handle that is not in the list does nothing.
    void remove(Handle handle);
    void fire();
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        Handle handle;
        std::function<void()> callback;
    };
    std::vector<Entry> entries_;  // by increasing handle; an empty callback is a hole
    int firing_ = 0;              // nested fires in progress
    bool holes_ = false;
    Handle next_ = 1;
};

}  // namespace sy
