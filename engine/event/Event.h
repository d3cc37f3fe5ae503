#pragma once
// An ordered list of handlers bound at compile time to member functions (or free functions).
//
//   static Event<bool> switched;
//   switched.Subscribe<&TouchBox::SetCollider>(this);
//   switched.Raise(false);
//
// Unsubscribe removes the latest registration of an equal handler (same object, same
// function) and does nothing when there is none. Raise calls the handlers in subscription
// order; a handler added during a raise is first called by the next raise, and one removed
// during a raise is not called any more.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace orv {

template <typename... Args>
class Event {
public:
    template <auto Method, typename T>
    void Subscribe(T* object) { Add(object, &MemberThunk<Method, T>); }
    template <auto Method, typename T>
    void Unsubscribe(T* object) { Remove(object, &MemberThunk<Method, T>); }

    template <void (*Function)(Args...)>
    void Subscribe() { Add(nullptr, &FreeThunk<Function>); }
    template <void (*Function)(Args...)>
    void Unsubscribe() { Remove(nullptr, &FreeThunk<Function>); }

    void Raise(Args... args) {
        if (handlers_.empty()) return;
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& handler : snapshot)
            if (Registered(handler.serial)) handler.call(handler.object, args...);
    }

    std::size_t size() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }
    void Clear() { handlers_.clear(); }

private:
    using Call = void (*)(void*, Args...);
    struct Handler {
        void* object;
        Call call;
        std::uint64_t serial;
    };

    template <auto Method, typename T>
    static void MemberThunk(void* object, Args... args) { (static_cast<T*>(object)->*Method)(args...); }
    template <void (*Function)(Args...)>
    static void FreeThunk(void*, Args... args) { Function(args...); }

    void Add(void* object, Call call) { handlers_.push_back({object, call, ++serial_}); }
    void Remove(void* object, Call call) {
        const auto latest = std::find_if(handlers_.rbegin(), handlers_.rend(), [&](const Handler& h) {
            return h.object == object && h.call == call;
        });
        if (latest != handlers_.rend()) handlers_.erase(std::next(latest).base());
    }
    bool Registered(std::uint64_t serial) const {
        return std::any_of(handlers_.begin(), handlers_.end(), [&](const Handler& h) { return h.serial == serial; });
    }

    std::vector<Handler> handlers_;
    std::uint64_t serial_ = 0;
};

}  // namespace orv
