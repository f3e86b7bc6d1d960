/*
 * Finds the DejaVu faces on disk and hands out SDL_ttf fonts keyed by pixel size and weight. The
 * first Get runs Initialise, which settles on Ready or Failed; later calls either look in the map
 * or give up at once. Open fonts stay owned by the map.
 */
#include "engine/render/SdlFonts.h"

#include <array>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Where Linux distributions put DejaVu Sans (Debian's fonts-dejavu-core first).
constexpr std::array FONT_DIRS{
    "/usr/share/fonts/truetype/dejavu",   "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
    "/usr/share/fonts/dejavu-sans-fonts", "/usr/local/share/fonts",
};

// Sizes follow the window; a long resize could otherwise keep every size it passed through.
constexpr std::size_t MAX_OPEN_FONTS = 32;

std::filesystem::path FindFont(const char* file) {
    for (const char* dir : FONT_DIRS) {
        std::filesystem::path candidate = std::filesystem::path(dir) / file;
        // The error_code overload makes an unreadable directory count as not found instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

}  // namespace

SdlFonts::~SdlFonts() {
    for (auto& [key, font] : mFonts) TTF_CloseFont(font);
    // Tested apart from mState, which can be Failed after TTF_Init has succeeded.
    if (mTtfStarted) TTF_Quit();
}

bool SdlFonts::Initialise() {
    // Set first, so that each early return below leaves Failed behind and Get does not search and
    // log again.
    mState = State::Failed;
    mRegular = FindFont("DejaVuSans.ttf");
    mBold = FindFont("DejaVuSans-Bold.ttf");
    if (mRegular.empty()) {
        std::string dirs;
        for (const char* dir : FONT_DIRS) dirs += std::string(dirs.empty() ? "" : ", ") + dir;
        Log::Error("SdlFonts: DejaVuSans.ttf not found in {}; text is not drawn (install fonts-dejavu-core)",
                   dirs);
        return false;
    }
    if (mBold.empty()) {
        Log::Warning("SdlFonts: DejaVuSans-Bold.ttf not found beside {}; bold text uses the regular face",
                     mRegular.string());
        mBold = mRegular;
    }
    if (TTF_Init() != 0) {
        Log::Error("SdlFonts: TTF_Init failed: {}; text is not drawn", TTF_GetError());
        return false;
    }
    mTtfStarted = true;
    mState = State::Ready;
    return true;
}

TTF_Font* SdlFonts::Get(int pixelSize, bool bold) {
    if (mState == State::Fresh && !Initialise()) return nullptr;
    if (mState != State::Ready) return nullptr;
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = mFonts.find(key); it != mFonts.end()) return it->second;
    // The whole map is emptied when a 33rd font is wanted, so a pointer from an earlier Get must
    // not be kept across another call.
    if (mFonts.size() >= MAX_OPEN_FONTS) {
        for (auto& [k, font] : mFonts) TTF_CloseFont(font);
        mFonts.clear();
    }
    const std::filesystem::path& file = bold ? mBold : mRegular;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        Log::Error("SdlFonts: cannot open {} at size {}: {}", file.string(), pixelSize, TTF_GetError());
        // One font that cannot be opened ends text for all sizes, which keeps the log to a single
        // line.
        mState = State::Failed;
        return nullptr;
    }
    mFonts.emplace(key, font);
    return font;
}

}  // namespace engine
