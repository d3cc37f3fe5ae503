#pragma once
// A generic asynchronous single-mode scene load that reports its progress every frame and lets
// the scene activate once progress passes 0.8. The caller starts the returned routine on a
// component of its choice; the world must outlive it.

#include <functional>
#include <string>

#include "engine/routine/Routine.h"

namespace orv {

class World;

using ProgressDelegate = std::function<void(float progress)>;

class LoadSceneAsyncManager {
public:
    static Routine LoadSceneAsyncByName(World& world, std::string nextLevel, ProgressDelegate progressDelegate);
};

}  // namespace orv
