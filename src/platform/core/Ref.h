// Weak references between scene objects and components. A Ref reads as empty as soon as its
// target is marked for destruction (so "destroyed at once" holds for everyone holding a Ref),
// and of course once the target is gone.
#pragma once

#include <memory>

namespace sy {

// Shared by an object and every Ref to it; outlives the object so Refs can ask.
struct LifeToken {
    bool dying = false;
};

// Something that Refs may point at. Owners call markDying() when they schedule destruction.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<LifeToken>()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() { token_->dying = true; }

    bool dying() const { return token_->dying; }
    void markDying() { token_->dying = true; }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

private:
    std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_), raw_(other.raw_) {}

    void reset(T* target = nullptr) {
        ptr_ = target;
        token_ = target ? std::weak_ptr<LifeToken>(lifetimeOf(*target).token()) : std::weak_ptr<LifeToken>();
        raw_ = target ? lifetimeOf(*target).token().get() : nullptr;
    }

    // The target, or nullptr once it is dying or destroyed. Objects live and die on the game's
    // one thread, so an unexpired token can be read without locking it (a lock wrote the shared
    // count twice, with atomic instructions, at every read of every handle).
    T* get() const { return ptr_ && !token_.expired() && !raw_->dying ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // A hint that get() is asked soon: fetches the token it reads (the shared count sits just
    // before it, in the same allocation, which the weak handle keeps alive). Changes nothing.
    void prefetch() const {
        if (!raw_) return;
        __builtin_prefetch(raw_);
        __builtin_prefetch(reinterpret_cast<const char*>(raw_) - sizeof(long));
    }
    // True when the Ref was set at some point, even if its target is gone now.
    bool wasSet() const { return ptr_ != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U> friend class Ref;
    static const Lifetime& lifetimeOf(const T& t) { return t.lifetime(); }

    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> token_;
    const LifeToken* raw_ = nullptr;  // token_'s token, to be read only while token_ has not expired
};

}  // namespace sy
