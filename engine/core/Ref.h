#pragma once
// A weak handle to a scene object or component. It reads as empty (nullptr) once
// its target has been destroyed. Copy it freely; it never owns its target.

#include <memory>
#include <type_traits>

#include "engine/diag/Assert.h"
#include "engine/core/Object.h"

namespace orv {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Reset(other.get()); }

    void Reset(T* target = nullptr) {
        target_ = target;
        life_ = target ? static_cast<const Object*>(target)->LifeToken() : std::weak_ptr<Object*>{};
    }

    T* get() const { return life_.expired() ? nullptr : target_; }
    // Access through an empty or expired Ref is a programming mistake: test the Ref first
    // wherever its target may be gone.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T* Checked() const {
        T* target = get();
        ORV_ASSERT(target != nullptr, "Ref<T> dereferenced while empty or expired");
        return target;
    }

    T* target_ = nullptr;
    std::weak_ptr<Object*> life_;
};

}  // namespace orv
