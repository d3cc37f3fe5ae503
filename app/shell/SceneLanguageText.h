#pragma once
// A label in both languages, read in the order of the scene's language: the Text on the same
// object keeps its own words (Korean first) unless the stored language is English, when it
// shows `English` instead (the same words, English first and bold where the Korean was).

#include <string>

#include "engine/core/Component.h"

namespace orv {

template <typename T>
class TypeBuilder;

class SceneLanguageText : public Component {
public:
    static void Reflect(TypeBuilder<SceneLanguageText>& type);

    void Awake() override;

    std::string English;
};

}  // namespace orv
