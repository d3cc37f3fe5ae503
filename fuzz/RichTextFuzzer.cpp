// Rich-text markup and text layout: any text, with any layout settings, parses and lays out.
// The first bytes choose the settings; the rest is the text, shaped by the test font.

#include <cstddef>
#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "tests/engine/render/FakeFont.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    FuzzedDataProvider input(data, size);
    TextLayoutSettings settings;
    settings.size = {input.ConsumeFloatingPointInRange(0.0f, 2000.0f), input.ConsumeFloatingPointInRange(0.0f, 2000.0f)};
    settings.style.size = input.ConsumeFloatingPointInRange(1.0f, 512.0f);
    settings.style.bold = input.ConsumeBool();
    settings.horizontal = input.PickValueInArray({HorizontalAlign::Left, HorizontalAlign::Center, HorizontalAlign::Right});
    settings.vertical = input.PickValueInArray({VerticalAlign::Upper, VerticalAlign::Middle, VerticalAlign::Lower});
    settings.wrap = input.ConsumeBool();
    settings.richText = input.ConsumeBool();
    settings.lineSpacing = input.ConsumeFloatingPointInRange(0.5f, 3.0f);
    const std::string text = input.ConsumeRemainingBytesAsString();

    std::size_t shown = 0;
    for (const TextSpan& span : ParseRichText(text, settings.style)) {
        if (span.text.empty() || !(span.style.size > 0)) __builtin_trap();  // spans are never empty or sizeless
        shown += span.text.size();
    }
    if (shown > text.size()) __builtin_trap();  // tags only ever remove text

    test::FakeFont font;
    const TextLayout layout = LayoutText(font, text, settings);
    if (layout.lines.empty()) __builtin_trap();  // even empty text has one line
    return 0;
}
