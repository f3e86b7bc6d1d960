#include "board/BrickNumberFit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/TextMetrics.h"

namespace rebound {
namespace {

// The bold digits share one advance (about 0.7 of the size); used only when the font cannot be measured.
constexpr float DIGIT_WIDTH_PER_SIZE = 0.7f;

struct Fitted {
    std::size_t length;
    int preferred;
    float width;
    int size;
};

float WidthAt(std::size_t length, int size) {
    // Every digit is as wide as an 8, so a row of eights stands for any number of that length.
    const std::string eights(length, '8');
    if (const auto measured = engine::PreferredTextSize(eights, size, true)) return measured->x;
    return DIGIT_WIDTH_PER_SIZE * static_cast<float>(size) * static_cast<float>(length);
}

int Measure(std::size_t length, int preferred, float room) {
    int size = preferred;
    while (size > BrickNumberFit::MIN_FONT_SIZE && WidthAt(length, size) > room) --size;
    return size;
}

}  // namespace

int BrickNumberFit::FontSize(std::string_view number, int preferred, float labelWidth) {
    // A board holds two label shapes and a handful of lengths: a short list is all the memory needed.
    static std::vector<Fitted> known;
    const std::size_t length = std::max<std::size_t>(number.size(), 1);
    for (const Fitted& f : known) {
        if (f.length == length && f.preferred == preferred && f.width == labelWidth) return f.size;
    }
    const int size = Measure(length, preferred, labelWidth - 2.0f * MARGIN);
    known.push_back({length, preferred, labelWidth, size});
    return size;
}

}  // namespace rebound
