#pragma once
// A stand-in for the UI module's pointer handler: a list of screen rectangles that take the
// presses landing on them (the last one listed is topmost), recording what it is told.

#include <string>
#include <vector>

#include "engine/input/UiPointerHandler.h"

namespace orv::test {

struct ScreenRect {
    Vec2 min, max;
    bool Contains(const Vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class RectUiHandler : public UiPointerHandler {
public:
    explicit RectUiHandler(std::vector<ScreenRect> rects) : rects_(std::move(rects)) {}

    bool PointerDown(int touchId, const Vec2& screen) override {
        const int index = TopmostAt(screen);
        if (index >= 0) calls.push_back("ui down " + std::to_string(touchId) + " rect " + std::to_string(index));
        return index >= 0;
    }
    void PointerMove(int touchId, const Vec2&) override { calls.push_back("ui move " + std::to_string(touchId)); }
    void PointerUp(int touchId, const Vec2&) override { calls.push_back("ui up " + std::to_string(touchId)); }
    bool IsOverUi(const Vec2& screen) const override { return TopmostAt(screen) >= 0; }

    std::vector<std::string> calls;

private:
    int TopmostAt(const Vec2& screen) const {
        for (int i = static_cast<int>(rects_.size()) - 1; i >= 0; --i)
            if (rects_[static_cast<std::size_t>(i)].Contains(screen)) return i;
        return -1;
    }

    std::vector<ScreenRect> rects_;
};

}  // namespace orv::test
