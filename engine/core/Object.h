#pragma once
// Base of everything a Ref<T> can point at: scene objects and components.
// Each object owns a life token; weak handles watch it and read empty once the
// object is destroyed, so nothing dangles.

#include <memory>

namespace orv {

class Object {
public:
    Object() : life_(std::make_shared<Object*>(this)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<Object*> LifeToken() const { return life_; }

private:
    std::shared_ptr<Object*> life_;
};

}  // namespace orv
