/*
 * Gives the page's safe insets in drawing-buffer pixels. The first call builds the probe, reads it
 * and leaves it on Module with its listeners. Each call then copies the four cached numbers into a
 * C array and scales them, so asking every frame does not query the page's styles again.
 */
#include "backends/web/PageSafeArea.h"

#include <emscripten.h>

namespace orv {
namespace {

// Fills `css` with the probe's padding (left, right, top, bottom) in CSS pixels, as of the
// last start, resize or orientation change.
EM_JS(void, orv_web_safe_insets, (float* css), {
    if (!Module.orvantaSafeArea) {
        const probe = document.createElement("div");
        probe.id = "safe-area-probe";
        probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
                              "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
                              "env(safe-area-inset-bottom) env(safe-area-inset-left)";
        document.body.appendChild(probe);
        const area = {probe : probe, insets : [ 0, 0, 0, 0 ]};
        area.read = function() {
            const style = getComputedStyle(probe);
            // parseFloat turns "44px" into 44; text with no number gives NaN, which becomes 0, and
            // a negative value is raised to 0.
            area.insets = [ style.paddingLeft, style.paddingRight, style.paddingTop, style.paddingBottom ].map(
                function(value) { return Math.max(0, parseFloat(value) || 0); });
        };
        area.read();
        window.addEventListener("resize", area.read);
        window.addEventListener("orientationchange", area.read);
        Module.orvantaSafeArea = area;
    }
    HEAPF32.set(Module.orvantaSafeArea.insets, css >> 2);
});

}  // namespace

ScreenInsets PageSafeInsets(double ratio) {
    float css[4] = {0, 0, 0, 0};
    orv_web_safe_insets(css);
    // An inset of 44 CSS pixels at a ratio of 2 becomes 88.
    const auto pixels = [ratio](float value) { return static_cast<float>(value * ratio); };
    return {pixels(css[0]), pixels(css[1]), pixels(css[2]), pixels(css[3])};
}

}  // namespace orv
