#pragma once
// A test component that writes every press, release and trigger entry its object receives into
// one shared, ordered list ("down A", "up A", "enter A B"), and can react to each.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace orv::test {

class EventRecorder : public Component {
public:
    static std::vector<std::string>& events();

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnTriggerEnter(BoxCollider& other) override;

    std::function<void()> react;  // runs after each recorded event

private:
    void Record(std::string event);
};

}  // namespace orv::test
