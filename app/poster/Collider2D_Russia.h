#pragma once
// A group hotspot: plays and stops its member hotspots together with itself, and speaks its
// country's name during the flag quiz too.

#include <vector>

#include "app/poster/Hotspot2D.h"

namespace orv {

template <typename T>
class TypeBuilder;
class Collider2D;

class Collider2D_Russia : public Hotspot2D {
public:
    static void Reflect(TypeBuilder<Collider2D_Russia>& type);

    Collider2D_Russia();

    std::vector<Ref<Collider2D>> Togather;  // the members of the group

private:
    void PlayMembers() override;
    void StopMembers() override;
};

}  // namespace orv
