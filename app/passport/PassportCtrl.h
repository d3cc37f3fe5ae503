#pragma once
// The passport scene: the count of stamps earned ("n / 21") and the way home.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class Text;

class PassportCtrl : public Component {
public:
    static void Reflect(TypeBuilder<PassportCtrl>& type);

    void Start() override;
    void Home();

    Ref<Text> Count;
};

}  // namespace orv
