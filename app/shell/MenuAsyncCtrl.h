#pragma once
// The one object that survives scene changes. On its first frame it keeps itself across loads
// and starts two additive preloads: "Menu1", activated when ready, and "Main", held at 0.9
// until something allows its activation.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace orv {

template <typename T>
class TypeBuilder;
class World;
class AsyncLoad;

class MenuAsyncCtrl : public Component {
public:
    static void Reflect(TypeBuilder<MenuAsyncCtrl>& type);
    static MenuAsyncCtrl* GetInstance(const World& world);
    static MenuAsyncCtrl* GetInstance();  // in the latest world

    void Awake() override;
    void Start() override;

    // Holds `handle` back, then lets it activate once its progress reaches 0.9, logging as it goes.
    Routine LoadScene(std::shared_ptr<AsyncLoad> handle);
    void SceneActive(std::string s);

    std::shared_ptr<AsyncLoad> async_arr0;  // "Menu1"
    std::shared_ptr<AsyncLoad> async_arr1;  // "Main"
    std::shared_ptr<AsyncLoad> async_arr2;  // nothing fills this slot

private:
};

}  // namespace orv
